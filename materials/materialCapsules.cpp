/*
 * Defines the six built-in material capsules and applies one to the selected object. makeRow turns
 * each table line into a MaterialCapsule whose material comes from makeCapsuleMaterial, so every
 * row carries its id and note as provenance and one disabled map per texture channel.
 * findMaterialCapsule resolves a key by id, then title, then alias. applyMaterialCapsule checks
 * the key and the edit target, pushes the snapshot through pushUndoForMaterialEdit and writes the
 * material into the active slot and the base material.
 */
#include "materials/materialCapsules.h"

#include <utility>

#include "materials/materialSlotCommands.h"
#include "materials/texturePaths.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/textureMaps.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

MaterialCapsule makeRow(const wchar_t* id, const wchar_t* title, std::int32_t r, std::int32_t g, std::int32_t b,
                        double roughness, double metallic, double alpha, double emission, const wchar_t* note) {
    // The title serves as both the material name and the capsule label.
    return MaterialCapsule{id, title, makeCapsuleMaterial(r, g, b, roughness, metallic, title, alpha, emission, id, note)};
}

}  // namespace

const std::vector<MaterialCapsule>& getMaterialCapsuleTable() {
    // Built once on first use; findMaterialCapsule hands out pointers into it.
    static const std::vector<MaterialCapsule> table{
        makeRow(L"material-blue-anodized", L"Blue Anodized Metal", 58, 122, 230, 0.22, 0.78, 1.0, 0.0,
                L"Phase 58 capsule: procedural PBR-style metadata with prepared texture channels; no external "
                L"texture files required."),
        makeRow(L"material-red-paint", L"Red Gloss Paint", 216, 38, 31, 0.18, 0.18, 1.0, 0.0,
                L"Phase 58 capsule: clean paint look; texture slots remain ready for future color/roughness maps."),
        makeRow(L"material-chrome-paint", L"Chrome Paint", 218, 226, 235, 0.08, 1.0, 1.0, 0.0,
                L"Phase 58 capsule: high metallic, low roughness; viewport shows an efficient preview "
                L"approximation."),
        makeRow(L"material-black-rubber", L"Black Rubber", 24, 25, 27, 0.82, 0.0, 1.0, 0.0,
                L"Phase 58 capsule: non-metal utility material with high roughness and prepared texture channels."),
        makeRow(L"material-frosted-glass", L"Frosted Glass", 156, 224, 255, 0.62, 0.0, 0.48, 0.0,
                L"Phase 58 capsule: transparent material metadata; true refraction remains future render-backend "
                L"work."),
        makeRow(L"material-arc-emission", L"Arc Emission Cyan", 60, 235, 255, 0.3, 0.0, 1.0, 2.4,
                L"Phase 58 capsule: viewport-safe emission boost; no actual light emission until a future "
                L"renderer/backend."),
    };
    return table;
}

Material makeCapsuleMaterial(std::int32_t r, std::int32_t g, std::int32_t b, double roughness, double metallic,
                             const std::wstring& name, double alpha, double emission, const std::wstring& capsuleId,
                             const std::wstring& capsuleNote) {
    Material material;
    material.r = r;
    material.g = g;
    material.b = b;
    material.roughness = roughness;
    material.metallic = metallic;
    material.name = name;
    material.alpha = alpha;
    material.emission = emission;
    material.capsuleId = capsuleId;
    material.capsuleLabel = name;
    material.capsuleNote = capsuleNote;
    // Cleared and rebuilt so the list holds exactly one entry per channel key, in
    // textureChannelKeys order, each disabled with an empty path.
    material.textureMaps.clear();
    for (const std::wstring& key : textureChannelKeys()) material.textureMaps.push_back(makeTextureMap(key, false, L""));
    normalizeTextureMaps(material);
    return material;
}

const MaterialCapsule* findMaterialCapsule(const std::wstring& key) {
    const std::vector<MaterialCapsule>& table = getMaterialCapsuleTable();
    // Unlike findRowByKey, the category is not matched; ids and titles are tried before any alias.
    for (const MaterialCapsule& row : table)
        if (row.id == key || row.title == key) return &row;
    static const std::pair<const wchar_t*, std::size_t> aliases[] = {
        {L"Blue", 0},   {L"Brimholt Blue", 0}, {L"RedPaint", 1}, {L"Red", 1},          {L"Paint", 1},
        {L"Chrome", 2}, {L"ChromePaint", 2},   {L"Rubber", 3},   {L"BlackRubber", 3},  {L"Glass", 4},
        {L"FrostedGlass", 4}, {L"Emissive", 5}, {L"Emission", 5},
    };
    // Each alias holds a row index into the six-row table: "Blue" gives row 0, "Glass" row 4, the
    // frosted glass.
    for (const auto& [alias, row] : aliases)
        if (key == alias) return &table[row];
    return nullptr;
}

bool applyMaterialCapsule(const std::wstring& key, bool fromCapsules) {
    const MaterialCapsule* capsule = findMaterialCapsule(key);
    if (!capsule) {
        setStatusText(L"\u25CF  Unknown material capsule: " + key);
        return false;
    }
    // The key is tested first, so an unknown key reports itself even when nothing is selected.
    if (!requireMaterialEditTarget()) return false;
    SceneObject* object = pushUndoForMaterialEdit();  // the slots come back normalised, the index clamped
    if (!object) return false;
    // A copy is normalised, leaving the shared table row untouched; the slot's previous texture
    // maps are replaced along with everything else.
    Material applied = capsule->material;
    normalizeTextureMaps(applied);
    object->materialSlots[static_cast<std::size_t>(object->activeSlotIndex)] = applied;
    object->material = std::move(applied);
    // Keeps the app-wide active slot equal to the object's index.
    appState.activeMaterialSlot = object->activeSlotIndex;
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Applied material capsule: " + capsule->title + (fromCapsules ? L" from Capsules" : L""));
    return true;
}

}  // namespace bh
