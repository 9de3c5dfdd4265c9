// Sections: scene settings, object, document.
#include "project/projectWriter.h"

#include "project/geometryJson.h"
#include "project/jsonText.h"
#include "project/materialJson.h"
#include "project/modifierJson.h"
#include "project/settingsJson.h"
#include "project/trackJson.h"
#include "scene/browserStates.h"
#include "scene/hierarchy.h"
#include "scene/timelineSettings.h"
#include "viewport/shadingMode.h"

namespace bh {
namespace {

std::string renderSettingsJson(const RenderSettings& settings) {
    JsonMembers members;
    members.add("source", jsonQuote(settings.source));
    members.add("outputWidth", jsonIntText(settings.outputWidth));
    members.add("outputHeight", jsonIntText(settings.outputHeight));
    members.add("cropCameraFrame", jsonBoolText(settings.cropCameraFrame));
    return joinOneLineObject(members);
}

std::string collectionJson(const Collection& collection) {
    JsonMembers members;
    members.add("id", jsonQuote(collection.id));
    members.add("name", jsonQuote(collection.name));
    members.add("objectIds", joinOneLineArray(collection.objectIds, jsonQuote));
    return joinOneLineObject(members);
}

std::string transformJson(const Transform& transform) {
    JsonMembers members;
    writeTransformMembers(transform, members);
    return joinBlock(members, 8, 6);
}

// The object's base material in its legacy form: colour, roughness and metallic only.
std::string legacyMaterialJson(const Material& material) {
    JsonMembers members;
    members.add("r", jsonIntText(material.r));
    members.add("g", jsonIntText(material.g));
    members.add("b", jsonIntText(material.b));
    members.add("roughness", formatJsonFixed(material.roughness));
    members.add("metallic", formatJsonFixed(material.metallic));
    return joinOneLineObject(members);
}

std::string meshSummaryJson(const MeshSummary& summary) {
    JsonMembers members;
    members.add("primitive", jsonQuote(summary.primitive));
    members.add("vertices", jsonIntText(summary.vertices));
    members.add("edges", jsonIntText(summary.edges));
    members.add("faces", jsonIntText(summary.faces));
    return joinOneLineObject(members);
}

std::string cameraJson(const CameraSettings& camera) {
    JsonMembers members;
    writeCameraMembers(camera, members);
    return joinOneLineObject(members);
}

std::string lightJson(const LightSettings& light) {
    JsonMembers members;
    writeLightMembers(light, members);
    return joinOneLineObject(members);
}

}  // namespace

// ==== scene settings ============================================================================

std::string writeTimelineSettingsJson(const TimelineSettings& settings) {
    TimelineSettings copy = settings;
    normalizeTimelineSettings(copy);
    JsonMembers members;
    members.add("schema", jsonQuote(copy.schema));
    members.add("frameStart", jsonIntText(copy.frameStart));
    members.add("frameEnd", jsonIntText(copy.frameEnd));
    members.add("currentFrame", jsonIntText(copy.currentFrame));
    members.add("fps", formatJsonFixed(copy.fps));
    members.add("loopPlayback", jsonBoolText(copy.loopPlayback));
    members.add("showTimelinePanel", jsonBoolText(copy.showTimelinePanel));
    members.add("focusObjectId", jsonQuote(copy.focusObjectId));
    members.add("bridgeMode", jsonQuote(copy.bridgeMode));
    return joinOneLineObject(members);
}

std::string writePresetBrowserJson(const PresetBrowserState& state) {
    PresetBrowserState copy = state;
    normalizePresetBrowserState(copy);
    JsonMembers members;
    members.add("schema", jsonQuote(copy.schema));
    members.add("visible", jsonBoolText(copy.visible));
    members.add("categoryFilter", jsonQuote(copy.categoryFilter));
    members.add("selectedPresetId", jsonQuote(copy.selectedPresetId));
    members.add("lastPreviewStatus", jsonQuote(copy.lastPreviewStatus));
    members.add("previewOnly", "true");  // every file says so, whatever the record holds
    return joinOneLineObject(members);
}

std::string writeCapsuleBrowserJson(const CapsuleBrowserState& state) {
    CapsuleBrowserState copy = state;
    normalizeCapsuleBrowserState(copy);
    JsonMembers members;
    members.add("schema", jsonQuote(copy.schema));
    members.add("visible", jsonBoolText(copy.visible));
    members.add("categoryFilter", jsonQuote(copy.categoryFilter));
    members.add("selectedCapsuleId", jsonQuote(copy.selectedCapsuleId));
    members.add("lastPreviewStatus", jsonQuote(copy.lastPreviewStatus));
    members.add("lastAppliedCapsuleId", jsonQuote(copy.lastAppliedCapsuleId));
    members.add("appliedCapsuleCount", jsonIntText(copy.appliedCapsuleCount));
    members.add("previewArmed", jsonBoolText(copy.previewArmed));
    return joinOneLineObject(members);
}

// ==== object ====================================================================================

namespace {

JsonMembers objectMembers(const SceneObject& object, std::int32_t activeModifierIndex) {
    JsonMembers members;
    members.add("id", jsonQuote(object.id));
    members.add("name", jsonQuote(object.name));
    members.add("kind", jsonQuote(objectKindName(object.kind)));
    members.add("collectionId", jsonQuote(object.collectionId));
    members.add("parentId", jsonQuote(object.parentId));
    members.add("visible", jsonBoolText(object.visible));
    members.add("locked", jsonBoolText(object.locked));
    members.add("importedMeshReadOnly", jsonBoolText(object.importedMeshReadOnly));
    members.add("importedMeshConvertedEditable", jsonBoolText(object.importedMeshConvertedEditable));
    members.add("importedMeshSafeSelectionOnly", jsonBoolText(object.importedMeshSafeSelectionOnly));
    members.add("importedMeshEditSafety", jsonQuote(object.importedMeshEditSafety));
    members.add("objectCapsuleId", jsonQuote(object.objectCapsuleId));
    members.add("objectCapsuleLabel", jsonQuote(object.objectCapsuleLabel));
    members.add("objectCapsuleNote", jsonQuote(object.objectCapsuleNote));
    members.add("transform", transformJson(object.transform));
    members.add("material", legacyMaterialJson(object.material));
    members.add("materialSlots", writeMaterialSlotsJson(object));
    members.add("mesh", meshSummaryJson(object.mesh));
    members.add("meshData", writeMeshDataJson(object.meshData));
    members.add("curveData", writeCurveDataJson(object.curveData));
    members.add("modifierStack", writeModifierStackJson(object, activeModifierIndex));
    members.add("camera", cameraJson(object.camera));
    members.add("light", lightJson(object.light));
    members.add("transformAnimation", writeTransformTrackJson(object));
    members.add("cameraAnimation", writeCameraTrackJson(object));
    members.add("lightAnimation", writeLightTrackJson(object));
    return members;
}

}  // namespace

std::string writeObjectJson(const SceneObject& object, std::int32_t activeModifierIndex) {
    return joinBlock(objectMembers(object, activeModifierIndex), 6, 4);
}

// ==== document ==================================================================================

std::string writeProjectJson(const Project& project, std::int32_t activeModifierIndex) {
    const Scene& scene = project.scene;
    std::string out;
    out += "{\n";
    out += "  \"app\": " + jsonQuote(project.app) + ",\n";
    out += "  \"name\": " + jsonQuote(project.name) + ",\n";
    out += "  \"phase\": " + jsonIntText(project.phase) + ",\n";
    out += "  \"schema\": " + jsonIntText(project.schema) + ",\n";

    JsonMembers sceneMembers;
    sceneMembers.add("id", jsonQuote(scene.id));
    sceneMembers.add("name", jsonQuote(scene.name));
    sceneMembers.add("activeCollectionId", jsonQuote(scene.activeCollectionId));
    sceneMembers.add("activeCameraId", jsonQuote(scene.activeCameraId));
    sceneMembers.add("viewportShadingMode", jsonQuote(shadingModeKey(scene.viewportShadingMode)));
    sceneMembers.add("renderSettings", renderSettingsJson(scene.renderSettings));
    sceneMembers.add("timelineSettings", writeTimelineSettingsJson(scene.timelineSettings));
    sceneMembers.add("presetBrowser", writePresetBrowserJson(scene.presetBrowser));
    sceneMembers.add("capsuleBrowser", writeCapsuleBrowserJson(scene.capsuleBrowser));
    out += "  \"scene\": " + joinBlock(sceneMembers, 4, 2) + ",\n";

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
