// Sections: the parts of the text · the whole text.
#include "shell/inspectorDetails.h"

#include <algorithm>

#include "animation/timelinePanel.h"
#include "materials/materialInspectorText.h"
#include "modelling/importedMeshSafety.h"
#include "modelling/modifierCommands.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/renderSettings.h"
#include "scene/shadingMode.h"
#include "shell/browserPanels.h"

namespace bh {
namespace {

// Widens a container size to the signed integer that formatInteger takes.
std::wstring count(std::size_t n) { return formatInteger(static_cast<std::int64_t>(n)); }

// ===== The parts of the text (each ends its lines with a line feed) ==============================

void appendModeLines(std::wstring& text) {
    text += L"Mode: ";
    // Edit-mesh mode adds the component mode's name, and curve editing always shows Points. Any
    // mode value not listed reads as Object.
    switch (appState.interactionMode) {
        case InteractionMode::EditMesh:
            text += L"Edit Mesh / " + componentModeName(static_cast<std::int32_t>(appState.componentMode));
            break;
        case InteractionMode::EditCurve: text += L"Edit Curve / Points"; break;
        case InteractionMode::Object:
        default: text += L"Object"; break;
    }
    // The mode line has no line feed of its own; the line feed before "Shading" ends it.
    text += L"\nShading: " + shadingModeName(appState.project.scene.viewportShadingMode) + L"\n";
}

void appendRenderLines(std::wstring& text) {
    const RenderSettings& render = appState.project.scene.renderSettings;
    text += L"Render: ";
    // A camera source reads as Active Camera, and every other source as Viewport. The output size
    // and crop flag follow on the same line.
    text += isCameraRenderSource(render.source) ? L"Active Camera" : L"Viewport";
    text += L"  " + formatInteger(render.outputWidth) + L" x " + formatInteger(render.outputHeight);
    text += render.cropCameraFrame ? L"  crop on\n" : L"  crop off\n";
    text += L"Render status: " + appState.renderStatus + L"\n";
}

// Compares the capsule id with one fixed id. Matching objects are labelled as imports, and every
// other labelled object as a starter capsule.
bool isObjImport(const SceneObject& object) { return object.objectCapsuleId == L"phase61-obj-import"; }

void appendProvenanceLines(std::wstring& text, const SceneObject& object) {
    // The label line and the note line are each written only when their text is non-empty.
    if (!object.objectCapsuleLabel.empty())
        text += (isObjImport(object) ? L"OBJ Import: " : L"Scene Starter Capsule: ") + object.objectCapsuleLabel + L"\n";
    if (!object.objectCapsuleNote.empty())
        text += (isObjImport(object) ? L"Import note: " : L"Starter note: ") + object.objectCapsuleNote + L"\n";
}

void appendSelectionAndMeshLines(std::wstring& text, const SceneObject& object) {
    // The selection counts come from the application state, not from the object, for example
    // "Selection: V/E/F 3/0/0  Curve pts 0".
    text += L"Selection: V/E/F " + count(appState.selectedVertices.size()) + L"/" + count(appState.selectedEdges.size()) +
            L"/" + count(appState.selectedFaces.size()) + L"  Curve pts " + count(appState.selectedCurvePoints.size()) +
            L"\n";
    const MeshData& mesh = object.meshData;
    // The mesh line is written for every object kind. UVs read as authored or fallback according
    // to uvsValid.
    text += L"Mesh: " + object.mesh.primitive + L"  V/E/F " + count(mesh.vertices.size()) + L"/" +
            count(mesh.edges.size()) + L"/" + count(mesh.faces.size()) + L"  N " + count(mesh.normals.size()) + L"  UV " +
            count(mesh.uvs.size()) + (mesh.uvsValid ? L" authored" : L" fallback") + L"  UVp " +
            count(mesh.uvPlaceholders.size()) + L"\n";
    if (object.kind == ObjectKind::Curve) text += L"Curve: " + object.curveData.validation + L"\n";
}

void appendCameraLines(std::wstring& text, const SceneObject& object) {
    if (object.kind != ObjectKind::Camera) return;
    const CameraSettings& camera = object.camera;
    text += L"Camera: ";
    // A camera is active when its id equals the scene's activeCameraId. Its values are shown with
    // one decimal.
    text += object.id == appState.project.scene.activeCameraId ? L"active" : L"inactive";
    text += L"  FOV " + formatFixed(camera.fov, 1) + L"  Clip " + formatFixed(camera.nearClip, 1) + L"-" +
            formatFixed(camera.farClip, 1) + L"  Aspect " + formatFixed(camera.aspect, 1) + L"\n";
    text += L"Camera controls: View menu or toolbar toggles Camera View; Object > History / View can set the selected "
            L"camera active.\n";
    text += L"Camera guides: View > Camera Guides toggles frustum cages and look-target/coverage markers so you can see "
            L"what the camera is aimed at before exporting.\n";
}

void appendLightLines(std::wstring& text, const SceneObject& object) {
    if (object.kind != ObjectKind::Light) return;
    const LightSettings& light = object.light;
    // Light values are shown with two decimals. The capsule lines below appear only when
    // non-empty.
    text += L"Light: " + light.type + L"  intensity " + formatFixed(light.intensity, 2) + L"  range " +
            formatFixed(light.range, 2) + L"  spot " + formatFixed(light.spotAngle, 2) + L"  area " +
            formatFixed(light.areaSize, 2) + L"\n";
    if (!light.capsuleLabel.empty()) text += L"Lighting Capsule: " + light.capsuleLabel + L"\n";
    if (!light.capsuleNote.empty()) text += L"Capsule note: " + light.capsuleNote + L"\n";
    text += L"Lighting influence: mesh/material faces use a safe viewport-only ambient + point/directional/spot/area "
            L"approximation.\n";
}

void appendHierarchyLine(std::wstring& text, const SceneObject& object) {
    // The parent is looked up only for a non-empty parentId. An id that finds no object also
    // prints None.
    const SceneObject* parent = object.parentId.empty() ? nullptr : findObjectById(object.parentId);
    const std::vector<SceneObject>& objects = appState.project.scene.objects;
    // Counts only direct children, those whose parentId is this object's id, by scanning every
    // object in the scene.
    const auto children = std::count_if(objects.begin(), objects.end(),
                                        [&](const SceneObject& other) { return other.parentId == object.id; });
    text += L"Parent: " + (parent ? parent->name : std::wstring(L"None")) + L"  Children: " +
            formatInteger(children) + L"\n";
}

void appendDegenerateFaces(std::wstring& text, const SceneObject& object) {
    // Unlike the other parts, this one starts with a blank line and ends with no line feed, so the
    // text ends without one. It is written only when there are degenerate faces.
    if (object.meshData.degenerateFaces > 0)
        text += L"\nDegenerate faces: " + formatInteger(object.meshData.degenerateFaces);
}

}  // namespace

// ===== The whole text ============================================================================

// Each part is one call, in the order the text shows them.
std::wstring buildInspectorDetailsText(const SceneObject& object) {
    std::wstring text = L"Details\n";
    appendModeLines(text);
    appendRenderLines(text);
    text += buildTimelineDetailsLines(object);
    text += buildBrowserDetailsLines();
    appendProvenanceLines(text, object);
    // The import-safety text gets a line feed only when it is non-empty.
    if (const std::wstring safety = describeImportedMeshSafety(object); !safety.empty()) text += safety + L"\n";
    appendSelectionAndMeshLines(text, object);
    appendCameraLines(text, object);
    appendLightLines(text, object);
    appendHierarchyLine(text, object);
    text += buildMaterialDetailsText(object);
    text += describeModifierStack(object);
    appendDegenerateFaces(text, object);
    return text;
}

}  // namespace bh
