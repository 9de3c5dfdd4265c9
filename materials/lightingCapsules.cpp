/*
 * Holds the five built-in lighting rigs and turns a rig into scene lights. findLightingCapsule
 * resolves a menu or browser key through findRowByKey and an alias list. applyLightingCapsule
 * checks the rig and the object budget, pushes one undo snapshot, then builds each light with
 * makeCapsuleLight (settings from lightSettingsFromSpec plus capsule provenance) and appends it.
 * The selection, unsaved mark, panel refresh and status come last, once all lights are in.
 */
#include "materials/lightingCapsules.h"

#include <utility>

#include "chrome/modalDialog.h"
#include "materials/catalogLookup.h"
#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {

LightSpec makeLightSpec(const std::wstring& name, const std::wstring& type, Vec3 position, Vec3 rotation,
                        double intensity, double range, double spotAngle, double areaSize, std::int32_t r,
                        std::int32_t g, std::int32_t b) {
    // The type is normalised here, so table rows may spell it loosely; lightSettingsFromSpec
    // normalises again because a LightSpec can also be built directly as an aggregate.
    return LightSpec{name, normalizeLightType(type), position, rotation, intensity, range, spotAngle, areaSize, r, g, b};
}

const std::vector<LightingCapsule>& getLightingCapsuleTable() {
    // A function-local static, built on the first call and kept for the program's life, so the
    // pointers findLightingCapsule returns stay valid.
    static const std::vector<LightingCapsule> table{
        {L"lighting-three-point", L"Three-Point Lighting", L"Studio",
         L"Warm key, cool fill, and controlled rim spot for general scene readability.",
         {makeLightSpec(L"Key Area", L"Area", {-3.2, 4.6, -3.6}, {-42, -36, 0}, 3.6, 16.0, 45.0, 3.2, 255, 232, 196),
          makeLightSpec(L"Fill Point", L"Point", {3.4, 2.8, -2.2}, {0, 0, 0}, 1.2, 12.0, 45.0, 1.0, 180, 210, 255),
          makeLightSpec(L"Rim Spot", L"Spot", {0, 3.1, 4.1}, {-38, 180, 0}, 2.4, 14.0, 36.0, 0.8, 220, 235, 255)}},
        {L"lighting-product-softbox", L"Product Softbox", L"Studio",
         L"Large softbox-style lights for product/material capsule previews.",
         {makeLightSpec(L"Overhead Softbox", L"Area", {0, 5.2, -2.2}, {-62, 0, 0}, 4.0, 18.0, 45.0, 5.0, 255, 245, 230),
          makeLightSpec(L"Front Fill Softbox", L"Area", {0, 2.6, -5.0}, {-20, 0, 0}, 1.6, 14.0, 45.0, 4.0, 235, 244,
                        255),
          makeLightSpec(L"Edge Spark", L"Point", {2.8, 2.0, 2.8}, {0, 0, 0}, 0.8, 8.0, 45.0, 1.0, 210, 230, 255)}},
        {L"lighting-cinematic-rim", L"Cinematic Rim Accent", L"Cinematic",
         L"Dramatic rim/key balance for silhouettes and hard-surface props.",
         {makeLightSpec(L"Cool Rim Spot", L"Spot", {0, 3.0, 4.8}, {-34, 180, 0}, 4.2, 16.0, 28.0, 0.8, 175, 210, 255),
          makeLightSpec(L"Warm Side Key", L"Spot", {-4.0, 3.4, -2.5}, {-36, -52, 0}, 2.0, 13.0, 42.0, 0.8, 255, 210,
                        165),
          makeLightSpec(L"Low Ambient Practical", L"Point", {2.4, 1.2, -1.8}, {0, 0, 0}, 0.7, 7.0, 45.0, 1.0, 255, 180,
                        120)}},
        {L"lighting-warm-interior", L"Warm Interior Glow", L"Practical",
         L"Warm practical-style lamps with a soft area lift for interior blockouts.",
         {makeLightSpec(L"Warm Practical Left", L"Point", {-2.2, 1.8, -1.7}, {0, 0, 0}, 2.2, 8.0, 45.0, 1.0, 255, 190,
                        120),
          makeLightSpec(L"Warm Practical Right", L"Point", {2.4, 1.6, 1.2}, {0, 0, 0}, 1.5, 7.0, 45.0, 1.0, 255, 205,
                        145),
          makeLightSpec(L"Ceiling Bounce", L"Area", {0, 4.3, -0.4}, {-90, 0, 0}, 1.1, 12.0, 45.0, 4.5, 255, 226, 190)}},
        {L"lighting-moonlit-blue", L"Moonlit Blue Setup", L"Night",
         L"Cool directional moonlight with blue fill and faint rim for night scenes.",
         {makeLightSpec(L"Moon Directional", L"Directional", {-3.5, 5.0, -3.5}, {-48, -38, 0}, 1.8, 80.0, 45.0, 1.0,
                        175, 205, 255),
          makeLightSpec(L"Blue Fill", L"Point", {2.6, 2.3, -3.0}, {0, 0, 0}, 0.8, 13.0, 45.0, 1.0, 95, 145, 255),
          makeLightSpec(L"Faint Horizon Rim", L"Spot", {0, 2.4, 4.5}, {-22, 180, 0}, 1.0, 16.0, 50.0, 0.8, 130, 170,
                        255)}},
    };
    return table;
}

const LightingCapsule* findLightingCapsule(const std::wstring& key) {
    // Each alias holds a row index into the table above, and findRowByKey ignores an index past
    // its end. Ids, titles and categories are tried first, so the category "Studio" returns the
    // first rig that has it, row 0.
    static const std::pair<const wchar_t*, std::size_t> aliases[] = {
        {L"ThreePoint", 0},   {L"Three-Point", 0}, {L"ProductSoftbox", 1}, {L"Softbox", 1},
        {L"CinematicRim", 2}, {L"Rim", 2},         {L"WarmInterior", 3},   {L"Interior", 3},
        {L"MoonlitBlue", 4},  {L"Moonlight", 4},
    };
    return findRowByKey(getLightingCapsuleTable(), key, aliases);
}

LightSettings lightSettingsFromSpec(const LightSpec& spec) {
    LightSettings settings;
    settings.type = normalizeLightType(spec.type);
    settings.intensity = spec.intensity;
    settings.range = spec.range;
    settings.spotAngle = spec.spotAngle;
    settings.areaSize = spec.areaSize;
    settings.r = spec.r;
    settings.g = spec.g;
    settings.b = spec.b;
    return settings;
}

SceneObject makeCapsuleLight(const LightSpec& spec, const std::wstring& title, const std::wstring& capsuleId,
                             const std::wstring& capsuleNote) {
    // createSceneObject is given the spec's type plus " Light", for example "Spot Light" for a
    // Spot spec.
    SceneObject light = createSceneObject(ObjectKind::Light, spec.type + L" Light");
    light.name = title + L" - " + spec.name;
    light.transform.position = spec.position;
    light.transform.rotation = spec.rotation;
    LightSettings& settings = light.light;
    // This assignment overwrites every light setting from the spec, so the provenance fields must
    // be set after it, not before.
    settings = lightSettingsFromSpec(spec);
    settings.capsuleId = capsuleId;
    settings.capsuleLabel = title;
    settings.capsuleNote = capsuleNote;
    // Runs last, on the fully set object, so it sees the final position, rotation and light
    // values.
    normalizeCameraAndLight(light);
    return light;
}

bool applyLightingCapsule(const std::wstring& key, bool fromCapsules) {
    const LightingCapsule* rig = findLightingCapsule(key);
    if (!rig) {
        setStatusText(L"\u25CF  Unknown lighting capsule: " + key);
        return false;
    }
    std::vector<SceneObject>& objects = appState.project.scene.objects;
    // Tested before the budget, so an empty rig is reported as such instead of passing the budget
    // test and adding nothing.
    if (rig->lights.empty()) {
        setStatusText(L"\u25CF  Lighting capsule has no bounded light specs");
        return false;
    }
    // The sum is the scene size after the addition: 254 objects plus a three-light rig give 257 >
    // 256 and are refused; 253 objects give exactly 256 and pass.
    if (objects.size() + rig->lights.size() > kCapsuleObjectBudget) {
        setStatusText(L"\u25CF  Lighting capsule blocked: scene object budget reached");
        showModalDialog(L"Lighting Capsule Blocked",
                        L"Phase 59 lighting capsules refuse to add more lights once the safe object budget is reached.",
                        L"OK", L"", false);
        return false;
    }
    // The snapshot is pushed only after every check has passed, so a refusal leaves the undo
    // history untouched, and all lights of the rig undo as one step.
    pushUndoSnapshot();
    std::wstring firstLightId;
    for (const LightSpec& spec : rig->lights) {
        SceneObject light = makeCapsuleLight(spec, rig->title, rig->id, L"Phase 59 lighting capsule: " + rig->description);
        // Records the first new light's id before it is moved; the rig holds at least one light
        // here, so the selection below is never empty.
        if (firstLightId.empty()) firstLightId = light.id;
        appendSceneObject(std::move(light));
    }
    appState.selectedObjectId = firstLightId;
    clearComponentSelection();
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Applied lighting capsule: " + rig->title + (fromCapsules ? L" from Capsules" : L""));
    return true;
}

}  // namespace bh
