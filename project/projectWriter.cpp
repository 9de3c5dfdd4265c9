// Sections: scene settings, object, document.
#include "project/projectWriter.h"

#include "project/geometryJson.h"
#include "project/jsonFields.h"
#include "project/jsonOut.h"
#include "project/jsonText.h"
#include "project/materialJson.h"
#include "project/modifierJson.h"
#include "project/recordFields.h"
#include "project/trackJson.h"
#include "scene/browserStates.h"
#include "scene/timelineSettings.h"

namespace bh {
namespace {

// One collection as a single-line object. readProjectJson does not read this block back: it clears
// the scene's collections and builds its one main collection from the ids of the objects it reads.
void putCollectionJson(JsonOut& out, const Collection& collection) {
    JsonObjectOut line(out);
    line.addQuoted("id", collection.id);
    line.addQuoted("name", collection.name);
    line.beginMember("objectIds");
    putOneLineArray(out, collection.objectIds, [](JsonOut& to, const std::wstring& id) { to.putQuoted(id); });
    line.close();
}

// Bytes the object's block will take, about: enough that the document's string is sized once,
// not grown again and again with a copy each time (which made saving large projects slower
// than linear), and little enough to stay well within the memory the text needs anyway.
std::size_t estimateObjectBytes(const SceneObject& object) {
    // A worked size for one slot, no modifiers, no keys, 8 vertices, 12 edges and 6 quads with 4
    // indices and 4 uv indices each: 8192 + 1024 = 9216, +640 for the vertices, +240 for the edges
    // and +48 for the faces gives 10144. The loop below then adds 6 × 12 × 8 = 576, so the total
    // is 10720.
    std::size_t bytes = 8192 + 1024 * object.materialSlots.size() + 2048 * object.modifierStack.size();
    bytes += 400 * (object.transformAnimation.keyframes.size() + object.cameraAnimation.keyframes.size() +
                    object.lightAnimation.keyframes.size());
    const MeshData& mesh = object.meshData;
    bytes += 80 * mesh.vertices.size() + 56 * mesh.uvs.size() + 20 * mesh.edges.size() + 8 * mesh.faces.size();
    // This walks every face, so sizing a dense mesh costs one pass over its faces before any text
    // is written.
    for (const MeshFace& face : mesh.faces) bytes += 12 * (face.indices.size() + face.uvIndices.size());
    bytes += 240 * object.curveData.points.size();
    return bytes;
}

}  // namespace

// ===== scene settings ============================================================================

std::string writeTimelineSettingsJson(const TimelineSettings& settings) {
    // The caller's settings stay unchanged. readTimelineSettings normalises again after reading,
    // so a file edited by hand is still repaired.
    TimelineSettings copy = settings;
    normalizeTimelineSettings(copy);
    return writeFieldsOneLine<TimelineSettingsFields>(copy);
}

std::string writePresetBrowserJson(const PresetBrowserState& state) {
    PresetBrowserState copy = state;
    normalizePresetBrowserState(copy);
    // readPresetBrowser ignores the written flag and sets previewOnly itself, so a reopened
    // project always has it true.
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

void putObjectJson(JsonOut& out, const SceneObject& object, std::int32_t activeModifierIndex) {
    JsonObjectOut block(out, 6, 4);
    // The member order below must match readObjectInLayout step for step. If one block is moved,
    // added or renamed, every saved object fails the layout read and falls back to the slower
    // indexed or searched read.
    writeFields<ObjectFields>(object, block);
    block.beginMember("transform");
    JsonObjectOut transform(out, 8, 6);
    writeFields<TransformFields>(object.transform, transform);
    transform.close();
    block.beginMember("material");  // the base material's legacy form
    putFieldsOneLine<MaterialColourFields>(out, object.material);
    block.beginMember("materialSlots");
    putMaterialSlotsJson(out, object);
    block.beginMember("mesh");
    putFieldsOneLine<MeshSummaryFields>(out, object.mesh);
    block.beginMember("meshData");
    putMeshDataJson(out, object.meshData);
    block.beginMember("curveData");
    putCurveDataJson(out, object.curveData);
    block.beginMember("modifierStack");
    // Each object records the one editor-wide index, clamped to its own stack by
    // putModifierStackJson.
    putModifierStackJson(out, object, activeModifierIndex);
    block.beginMember("camera");
    putFieldsOneLine<CameraFields>(out, object.camera);
    block.beginMember("light");
    putFieldsOneLine<LightFields>(out, object.light);
    block.beginMember("transformAnimation");
    putTransformTrackJson(out, object);
    block.beginMember("cameraAnimation");
    putCameraTrackJson(out, object);
    block.beginMember("lightAnimation");
    putLightTrackJson(out, object);
    block.close();
}

std::string writeObjectJson(const SceneObject& object, std::int32_t activeModifierIndex) {
    return writeToString([&](JsonOut& out) { putObjectJson(out, object, activeModifierIndex); });
}

// ===== document ==================================================================================

namespace {

void putProjectJson(JsonOut& out, const Project& project, std::int32_t activeModifierIndex) {
    const Scene& scene = project.scene;
    JsonObjectOut document(out, 2, 0);
    // "app" is written ahead of ProjectFields. No table reads it back, so it is free to differ
    // between versions.
    document.addQuoted("app", project.app);  // for other readers; Open keeps its own
    writeFields<ProjectFields>(project, document);

    document.beginMember("scene");
    JsonObjectOut sceneBlock(out, 4, 2);
    writeFields<SceneFields>(scene, sceneBlock);
    // renderSettings is written as the record holds it. The three blocks after it are each written
    // from a normalised copy.
    sceneBlock.beginMember("renderSettings");
    putFieldsOneLine<RenderSettingsFields>(out, scene.renderSettings);
    sceneBlock.add("timelineSettings", writeTimelineSettingsJson(scene.timelineSettings));
    sceneBlock.add("presetBrowser", writePresetBrowserJson(scene.presetBrowser));
    sceneBlock.add("capsuleBrowser", writeCapsuleBrowserJson(scene.capsuleBrowser));
    sceneBlock.close();

    // The two lists have one element per line.
    document.beginMember("collections");
    // Both lists are written by hand, one element per line, with a comma after every element but
    // the last. An empty list becomes "[" followed by a newline and "  ]".
    out.put("[\n");
    for (std::size_t i = 0; i < scene.collections.size(); ++i) {
        out.put("    ");
        putCollectionJson(out, scene.collections[i]);
        out.put(i + 1 < scene.collections.size() ? ",\n" : "\n");
    }
    out.put("  ]");

    document.beginMember("objects");
    out.put("[\n");
    // Each object opens at "    {". The scan in readProjectJson starts its layout read at that
    // brace.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        out.put("    ");
        putObjectJson(out, scene.objects[i], activeModifierIndex);
        out.put(i + 1 < scene.objects.size() ? ",\n" : "\n");
    }
    out.put("  ]");
    document.close();
    out.put('\n');
}

}  // namespace

std::string writeProjectJson(const Project& project, std::int32_t activeModifierIndex) {
    // The 16384 bytes cover the document members, the scene block and the collections. Adding each
    // object's estimate lets reserve size the string once, before any text is written.
    std::size_t estimate = 16384;
    for (const SceneObject& object : project.scene.objects) estimate += estimateObjectBytes(object);
    std::string text;
    text.reserve(estimate);
    {
        JsonOut out(text);
        putProjectJson(out, project, activeModifierIndex);
    }
    return text;
}

}  // namespace bh
