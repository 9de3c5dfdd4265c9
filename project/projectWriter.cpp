// Sections: scene settings, object, document.
#include "project/projectWriter.h"

#include "project/geometryJson.h"
#include "project/jsonFields.h"
#include "project/jsonText.h"
#include "project/materialJson.h"
#include "project/modifierJson.h"
#include "project/recordFields.h"
#include "project/trackJson.h"
#include "scene/browserStates.h"
#include "scene/timelineSettings.h"

namespace bh {
namespace {

std::string collectionJson(const Collection& collection) {
    JsonMembers members;
    members.add("id", jsonQuote(collection.id));
    members.add("name", jsonQuote(collection.name));
    members.add("objectIds", joinOneLineArray(collection.objectIds, jsonQuote));
    return joinOneLineObject(members);
}

std::string transformJson(const Transform& transform) {
    JsonMembers members;
    writeFields<TransformFields>(transform, members);
    return joinBlock(members, 8, 6);
}

}  // namespace

// ===== scene settings ============================================================================

std::string writeTimelineSettingsJson(const TimelineSettings& settings) {
    TimelineSettings copy = settings;
    normalizeTimelineSettings(copy);
    return writeFieldsOneLine<TimelineSettingsFields>(copy);
}

std::string writePresetBrowserJson(const PresetBrowserState& state) {
    PresetBrowserState copy = state;
    normalizePresetBrowserState(copy);
    JsonMembers members;
    writeFields<PresetBrowserFields>(copy, members);
    members.add("previewOnly", "true");  // every file says so, whatever the record holds
    return joinOneLineObject(members);
}

std::string writeCapsuleBrowserJson(const CapsuleBrowserState& state) {
    CapsuleBrowserState copy = state;
    normalizeCapsuleBrowserState(copy);
    return writeFieldsOneLine<CapsuleBrowserFields>(copy);
}

// ===== object ====================================================================================

namespace {

JsonMembers objectMembers(const SceneObject& object, std::int32_t activeModifierIndex) {
    JsonMembers members;
    writeFields<ObjectFields>(object, members);
    members.add("transform", transformJson(object.transform));
    members.add("material", writeFieldsOneLine<MaterialColourFields>(object.material));  // the base material's legacy form
    members.add("materialSlots", writeMaterialSlotsJson(object));
    members.add("mesh", writeFieldsOneLine<MeshSummaryFields>(object.mesh));
    members.add("meshData", writeMeshDataJson(object.meshData));
    members.add("curveData", writeCurveDataJson(object.curveData));
    members.add("modifierStack", writeModifierStackJson(object, activeModifierIndex));
    members.add("camera", writeFieldsOneLine<CameraFields>(object.camera));
    members.add("light", writeFieldsOneLine<LightFields>(object.light));
    members.add("transformAnimation", writeTransformTrackJson(object));
    members.add("cameraAnimation", writeCameraTrackJson(object));
    members.add("lightAnimation", writeLightTrackJson(object));
    return members;
}

}  // namespace

std::string writeObjectJson(const SceneObject& object, std::int32_t activeModifierIndex) {
    return joinBlock(objectMembers(object, activeModifierIndex), 6, 4);
}

// ===== document ==================================================================================

std::string writeProjectJson(const Project& project, std::int32_t activeModifierIndex) {
    const Scene& scene = project.scene;
    std::string out;
    out += "{\n";
    JsonMembers head;
    head.addQuoted("app", project.app);  // for other readers; Open keeps its own
    writeFields<ProjectFields>(project, head);
    JsonMembers sceneMembers;
    writeFields<SceneFields>(scene, sceneMembers);
    sceneMembers.add("renderSettings", writeFieldsOneLine<RenderSettingsFields>(scene.renderSettings));
    sceneMembers.add("timelineSettings", writeTimelineSettingsJson(scene.timelineSettings));
    sceneMembers.add("presetBrowser", writePresetBrowserJson(scene.presetBrowser));
    sceneMembers.add("capsuleBrowser", writeCapsuleBrowserJson(scene.capsuleBrowser));
    head.add("scene", joinBlock(sceneMembers, 4, 2));
    for (const auto& [key, value] : head.items) {
        out += "  \"";
        out += key;
        out += "\": ";
        out += value;
        out += ",\n";
    }

    out += "  \"collections\": [\n";
    for (std::size_t i = 0; i < scene.collections.size(); ++i) {
        out += "    " + collectionJson(scene.collections[i]);
        out += i + 1 < scene.collections.size() ? ",\n" : "\n";
    }
    out += "  ],\n";

    out += "  \"objects\": [\n";
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        out += "    ";
        appendBlock(out, objectMembers(scene.objects[i], activeModifierIndex), 6, 4);
        out += i + 1 < scene.objects.size() ? ",\n" : "\n";
    }
    out += "  ]\n";
    out += "}\n";
    return out;
}

}  // namespace bh
