// Sections: scene, object, repair, document.
#include "project/projectReader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "modelling/importedMeshSafety.h"
#include "project/geometryJson.h"
#include "project/jsonFields.h"
#include "project/jsonIndex.h"
#include "project/jsonLayout.h"
#include "project/jsonText.h"
#include "project/materialJson.h"
#include "project/modifierJson.h"
#include "project/recordFields.h"
#include "project/trackJson.h"
#include "scene/browserStates.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/curveData.h"
#include "scene/keyframeTracks.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/modifierStack.h"
#include "scene/hierarchy.h"
#include "scene/objectMetadata.h"
#include "scene/primitiveMeshes.h"
#include "scene/renderSettings.h"
#include "scene/timelineSettings.h"
#include "scene/transformNormalForm.h"

namespace bh {
namespace {

constexpr std::int32_t kCurrentSchema = 65000;
constexpr std::int32_t kFirstSchemaWithSafeModifiers = 4700;

const wchar_t* const kLegacyModifierStatus =
    L"Preserved but disabled by Phase 46.3 import guard so very old projects cannot reopen with "
    L"camera-dependent or legacy preview distortion. Re-enable from Modifier > Stack Controls "
    L"when wanted.";

bool isLegacyPreviewModifier(const std::wstring& type) {
    return type == L"Bevel" || type == L"Solidify" || type == L"Subdivision" || type == L"Bend" ||
           type == L"Twist" || type == L"Taper" || type == L"Lattice";
}

// ===== scene =====================================================================================

void readRenderSettings(JsonView text, RenderSettings& settings) {
    readFields<RenderSettingsFields>(text, settings);
    normalizeRenderSettings(settings);
}

void readTimelineSettings(JsonView text, TimelineSettings& settings) {
    readFields<TimelineSettingsFields>(text, settings);
    normalizeTimelineSettings(settings);
}

void readPresetBrowser(JsonView text, PresetBrowserState& state) {
    readFields<PresetBrowserFields>(text, state);
    state.previewOnly = true;  // the file's own flag is not read
    normalizePresetBrowserState(state);
}

void readCapsuleBrowser(JsonView text, CapsuleBrowserState& state) {
    readFields<CapsuleBrowserFields>(text, state);
    normalizeCapsuleBrowserState(state);
}

void readScene(std::string_view sceneText, Scene& scene) {
    readFields<SceneFields>(sceneText, scene);
    if (const auto block = jsonObjectText(sceneText, "renderSettings")) readRenderSettings(*block, scene.renderSettings);
    if (const auto block = jsonObjectText(sceneText, "timelineSettings")) {
        readTimelineSettings(*block, scene.timelineSettings);
    }
    if (const auto block = jsonObjectText(sceneText, "presetBrowser")) readPresetBrowser(*block, scene.presetBrowser);
    if (const auto block = jsonObjectText(sceneText, "capsuleBrowser")) readCapsuleBrowser(*block, scene.capsuleBrowser);
}

// ===== object ====================================================================================

// An object's sections as read from its text, each absent when the text has none, installed by
// finishObject after all of them are read. The two ways of reading an object (searching its
// text, or walking it in the writer's layout) fill this the same way.
struct ObjectSections {
    std::optional<MeshData> meshData;
    std::optional<MaterialSlotsRead> materialSlots;
    std::optional<CurveData> curveData;
    std::optional<std::vector<ModifierEntry>> modifierStack;
    std::optional<TransformKeyframeTrack> transformAnimation;
    std::optional<CameraKeyframeTrack> cameraAnimation;
    std::optional<LightKeyframeTrack> lightAnimation;
};

// A new object with the reader's defaults for its own members.
SceneObject makeObjectToRead() {
    SceneObject object;
    object.id = L"obj-imported";
    object.name = L"Object";
    return object;
}

// The steps after an object's members and blocks are read: its sections installed in this
// order (the mesh before the slots that limit its faces' material indices), with the defaults
// of the sections it lacks, then the imported-mesh guard and the normal forms.
SceneObject finishObject(SceneObject&& object, ObjectSections&& sections) {
    if (!sections.meshData || !installMeshData(std::move(*sections.meshData), object)) rebuildObjectMesh(object);
    if (sections.materialSlots) installMaterialSlots(std::move(*sections.materialSlots), object);
    normalizeMaterialSlots(object);
    if ((!sections.curveData || !installCurveData(std::move(*sections.curveData), object)) &&
        object.kind == ObjectKind::Curve) {
        applyDefaultCurve(object, object.mesh.primitive == L"Curve" ? L"Line" : object.mesh.primitive);
    }
    if (sections.modifierStack) installModifierStack(std::move(*sections.modifierStack), object);

    if (isImportedGltfMesh(object)) {
        if (object.importedMeshEditSafety.empty()) applyImportedMeshEditGuard(object);
        object.importedMeshSafeSelectionOnly = object.importedMeshSafeSelectionOnly ||
                                               exceedsMeshEditBudget(object.meshData) ||
                                               isDenseMesh(object.meshData);
    }
    normalizeModifierStack(object);
    // Each track leaves here in normal form, with or without a section.
    installTransformTrack(std::move(sections.transformAnimation), object);
    installCameraTrack(std::move(sections.cameraAnimation), object);
    installLightTrack(std::move(sections.lightAnimation), object);
    return std::move(object);
}

// The object of text, each key found by the keyed readers (through text's index, when it has one).
SceneObject readObject(JsonView text) {
    SceneObject object = makeObjectToRead();
    readFields<ObjectFields>(text, object);
    normalizeObjectMetadata(object);
    if (const auto block = jsonObjectText(text, "transform")) readFields<TransformFields>(text.part(*block), object.transform);
    if (const auto block = jsonObjectText(text, "material")) {
        readMaterialMembers(text.part(*block), object.material, object.material);
    }
    if (const auto block = jsonObjectText(text, "mesh")) readFields<MeshSummaryFields>(text.part(*block), object.mesh);
    if (const auto block = jsonObjectText(text, "camera")) readFields<CameraFields>(text.part(*block), object.camera);
    if (const auto block = jsonObjectText(text, "light")) readFields<LightFields>(text.part(*block), object.light);

    ObjectSections sections;
    if (const auto cut = jsonObjectText(text, "meshData")) sections.meshData = readMeshDataSection(text.part(*cut));
    if (const auto cut = jsonObjectText(text, "materialSlots")) {
        sections.materialSlots = readMaterialSlotsSection(text.part(*cut), object.material);
    }
    if (const auto cut = jsonObjectText(text, "curveData")) sections.curveData = readCurveDataSection(text.part(*cut));
    if (const auto cut = jsonObjectText(text, "modifierStack")) {
        sections.modifierStack = readModifierStackSection(text.part(*cut));
    }
    sections.transformAnimation = readTransformTrackSection(text);
    sections.cameraAnimation = readCameraTrackSection(text);
    sections.lightAnimation = readLightTrackSection(text);
    return finishObject(std::move(object), std::move(sections));
}

// The same object read front to back in the writer's own layout (project/jsonLayout.h): the
// members in the order writeObjectJson writes them, each section read as it comes and installed
// by the same finishObject. This is how a saved file is read: one pass over the object's bytes,
// where the keyed readers would search them again for every key. Absent when the text departs
// from that layout anywhere; then nothing of it is kept.
std::optional<SceneObject> readObjectInLayout(JsonCursor& in) {
    SceneObject object = makeObjectToRead();
    ObjectSections sections;
    in.expect('{');
    JsonLayoutFields members(in);
    ObjectFields::visit(object, members);
    normalizeObjectMetadata(object);  // before the blocks, as readObject does
    members.member("transform");
    readFieldsInLayout<TransformFields>(in, object.transform);
    members.member("material");
    readMaterialInLayout(in, object.material);
    members.member("materialSlots");
    sections.materialSlots = readMaterialSlotsInLayout(in, object.material);
    members.member("mesh");
    readFieldsInLayout<MeshSummaryFields>(in, object.mesh);
    members.member("meshData");
    sections.meshData = readMeshDataInLayout(in);
    members.member("curveData");
    sections.curveData = readCurveDataInLayout(in);
    members.member("modifierStack");
    sections.modifierStack = readModifierStackInLayout(in);
    members.member("camera");
    readFieldsInLayout<CameraFields>(in, object.camera);
    members.member("light");
    readFieldsInLayout<LightFields>(in, object.light);
    members.member("transformAnimation");
    sections.transformAnimation = readTransformTrackInLayout(in);
    members.member("cameraAnimation");
    sections.cameraAnimation = readCameraTrackInLayout(in);
    members.member("lightAnimation");
    sections.lightAnimation = readLightTrackInLayout(in);
    in.expect('}');
    if (!in.ok) return {};
    return finishObject(std::move(object), std::move(sections));
}

}  // namespace

// ===== repair ====================================================================================

namespace {

// The repairs; objectsFinished says every object has just been through finishObject, so its
// tracks are in normal form (each track reader leaves its track so, and normalising again
// changes nothing) and its mesh's derived fields are made of the mesh as it stands, which
// spares a second pass over every key and every face of the file.
void finishLoad(Project& project, std::int32_t schema, bool objectsFinished) {
    Scene& scene = project.scene;
    for (SceneObject& object : scene.objects) {
        clampObjectTransform(object);
        normalizeCameraAndLight(object);
        normalizeObjectMetadata(object);
        if (object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text) {
            if (object.meshData.vertices.empty() || object.meshData.faces.empty()) rebuildObjectMesh(object);
            guardLoadedMesh(object, objectsFinished ? MeshDerivedFields::Current : MeshDerivedFields::Stale);
        }
        normalizeMaterialSlots(object);
        normalizeModifierStack(object);
        if (!objectsFinished) {
            normalizeTransformTrack(object);
            normalizeCameraTrack(object);
            normalizeLightTrack(object);
        }
        if (schema < kFirstSchemaWithSafeModifiers) {
            for (ModifierEntry& entry : object.modifierStack) {
                if (entry.enabled && isLegacyPreviewModifier(entry.type)) {
                    entry.enabled = false;
                    entry.status = kLegacyModifierStatus;
                }
            }
        }
    }
    validateActiveCamera(project, schema < kCurrentSchema);
    normalizeRenderSettings(scene.renderSettings);
    normalizeTimelineSettings(scene.timelineSettings);
    normalizePresetBrowserState(scene.presetBrowser);
    normalizeCapsuleBrowserState(scene.capsuleBrowser);
    const std::wstring& focus = scene.timelineSettings.focusObjectId;
    if (!focus.empty() && std::none_of(scene.objects.begin(), scene.objects.end(),
                                       [&](const SceneObject& o) { return o.id == focus; })) {
        scene.timelineSettings.focusObjectId.clear();
    }
    project.phase = kCurrentSchema;
    project.schema = kCurrentSchema;
}

}  // namespace

void finishProjectLoad(Project& project, std::int32_t schema) { finishLoad(project, schema, false); }

// ===== document ==================================================================================

SceneObject readProjectObject(JsonView objectText) { return readObject(objectText); }

std::optional<SceneObject> readProjectObjectInLayout(std::string_view text, std::size_t start, std::size_t& outClose) {
    JsonCursor in{text, start};
    std::optional<SceneObject> object = readObjectInLayout(in);
    if (object) outClose = in.at - 1;
    return object;
}

std::size_t computeProjectObjectCap(std::size_t textBytes) {
    return std::max(kMaxProjectObjects, textBytes / kMinProjectObjectBytes);
}

ProjectReadResult readProjectJson(std::string_view text) {
    ProjectReadResult result;
    Project& project = result.project;
    readFields<ProjectFields>(text, project);  // phase and schema default to this version's
    const std::int32_t schema = project.schema;

    Scene& scene = project.scene;
    if (const auto sceneText = jsonObjectText(text, "scene")) readScene(*sceneText, scene);
    scene.collections.clear();
    scene.objects.clear();

    // Each object is read as the scan of the object list reaches it, from its opening brace, in
    // one pass over its bytes: in the writer's own layout, as a saved file holds it; otherwise
    // through an index made of it (one pass for both the list and the index). An object that
    // can be neither (an escaped quote, broken structure, past kMaxIndexedObjectBytes) is read by
    // searching its text. One index serves every object, so its lists are allocated once.
    Collection main;  // "col-001" "Main Collection": the one collection a loaded scene has
    JsonIndex index;
    const auto add = [&](SceneObject&& object) {
        main.objectIds.push_back(object.id);
        scene.objects.push_back(std::move(object));
    };
    const ProjectObjectScan scan = scanProjectObjects(
        text, computeProjectObjectCap(text.size()),
        [&](std::size_t start) {
            std::size_t close = 0;
            if (std::optional<SceneObject> object = readProjectObjectInLayout(text, start, close)) {
                add(std::move(*object));
                return close;
            }
            if (!buildJsonIndexAt(text, start, index, close)) return std::string_view::npos;
            add(readObject(JsonView(index.text, &index)));
            return close;
        },
        [&](std::string_view objectText) { add(readObject(objectText)); });
    result.objectListClosed = scan.listClosed;
    result.objectsCapped = scan.cappedAtMax;
    // The object list decides usability: a text without one gives nothing of what was read.
    if (scan.count == 0) {
        result.project = Project{};
        return result;
    }
    scene.collections.push_back(std::move(main));
    finishLoad(project, schema, true);
    result.usable = true;
    return result;
}

}  // namespace bh
