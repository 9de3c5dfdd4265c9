// Sections: budget and guard | component-edit rule and recovery | inspector line | commands.
#include "modelling/importedMeshSafety.h"

#include "platform/dialogs.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/objectMetadata.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// Notes stored in importedMeshEditSafety by the guard and the commands below; the inspector line
// appends whichever one is current.
const wchar_t kConvertedNote[] =
    L"Phase 65.5.1: converted to editable Brimholt mesh within safe component-edit budgets.";
const wchar_t kConversionBlockedNote[] =
    L"Phase 65.5.1: conversion blocked by high-poly edit guard; Object Mode transforms remain available.";
const wchar_t kToggledOnNote[] = L"Phase 65.5.1: imported mesh is read-only for component editing.";
const wchar_t kToggledOffNote[] =
    L"Phase 65.5.1: read-only disabled; component editing is allowed within safety budgets.";
const wchar_t kToggledHeavyNote[] =
    L"Phase 65.5.1: high-poly edit guard remains active even when read-only is toggled off; use Object "
    L"Mode transforms or a lower-poly proxy.";
const wchar_t kRecoveryNote[] =
    L"Phase 65.5.1 recovery: reset to read-only object/gizmo-safe imported mesh mode.";
const wchar_t kNoReasonNote[] = L"Phase 65.5.1 recovery: component edit safety restored.";

// Heavy means over either the component-edit budgets or the dense-mesh limits; both tests are in
// isHeavyMeshSize.
bool isHeavyMesh(const MeshData& mesh) {
    return isHeavyMeshSize(mesh.vertices.size(), mesh.edges.size(), mesh.faces.size());
}

// Counts are formatted through formatInteger after a cast to a signed 64-bit value.
std::wstring count(std::size_t n) { return formatInteger(static_cast<std::int64_t>(n)); }

// The selected Mesh or Text object with vertices that is an imported mesh, or null.
SceneObject* findSelectedImportedMesh() {
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object || (object->kind != ObjectKind::Mesh && object->kind != ObjectKind::Text)) return nullptr;
    if (object->meshData.vertices.empty() || !isImportedGltfMesh(*object)) return nullptr;
    return object;
}

// Back to Object mode with no component selected, the mode buttons repainted.
void leaveComponentEditing() {
    // Sets the mode directly, skipping setInteractionMode's checks and its "Mode:" status, so
    // callers write their own status.
    appState.interactionMode = InteractionMode::Object;
    clearComponentSelection();
    invalidateToolButtons();
}

// The text for the warning box. The three budget lines are always listed, and dense-limit lines
// follow only for counts over those limits. Edge counts come from the mesh's stored edges.
std::wstring buildConversionBlockedText(const MeshData& mesh) {
    const std::size_t vertices = mesh.vertices.size();
    const std::size_t edges = mesh.edges.size();
    const std::size_t faces = mesh.faces.size();
    std::wstring text =
        L"This imported mesh is loaded and can be selected/transformed, but it is too heavy for Brimholt's "
        L"current component edit mode.\n\n";
    text += L"Vertices: " + count(vertices) + L" / " + count(kImportedEditVertexBudget) + L" safe edit budget\n";
    text += L"Edges: " + count(edges) + L" / " + count(kImportedEditEdgeBudget) + L" safe edit budget\n";
    text += L"Faces: " + count(faces) + L" / " + count(kImportedEditFaceBudget) + L" safe edit budget\n";
    // A mesh within the budget is refused by the dense limits: name the ones it passes.
    if (vertices > kDenseMeshVertexLimit) {
        text += L"Vertices: " + count(vertices) + L" / " + count(kDenseMeshVertexLimit) + L" dense-mesh limit\n";
    }
    if (edges > kDenseMeshEdgeLimit) {
        text += L"Edges: " + count(edges) + L" / " + count(kDenseMeshEdgeLimit) + L" dense-mesh limit\n";
    }
    if (faces > kDenseMeshFaceLimit) {
        text += L"Faces: " + count(faces) + L" / " + count(kDenseMeshFaceLimit) + L" dense-mesh limit\n";
    }
    text += L"\nPhase 65.5.1 recovery keeps this as an Object Mode transformable mesh instead of opening "
            L"component edit mode and freezing the UI.";
    return text;
}

}  // namespace

// ===== budget and guard ==========================================================================

bool exceedsMeshEditBudget(const MeshData& mesh) {
    // Any one count over its budget is enough, and each limit is inclusive. In this file it drives
    // only the inspector's high-poly flag.
    return mesh.vertices.size() > kImportedEditVertexBudget || mesh.faces.size() > kImportedEditFaceBudget ||
           mesh.edges.size() > kImportedEditEdgeBudget;
}

bool isHeavyMeshSize(std::size_t vertices, std::size_t edges, std::size_t faces) {
    return vertices > kImportedEditVertexBudget || faces > kImportedEditFaceBudget || edges > kImportedEditEdgeBudget ||
           vertices > kDenseMeshVertexLimit || faces > kDenseMeshFaceLimit || edges > kDenseMeshEdgeLimit;
}

void applyImportedMeshEditGuard(SceneObject& object) {
    // Applies to imported glTF meshes and to objects carrying that capsule id. Every such object
    // starts read-only and unconverted, and its selection flag follows its size.
    if (!isImportedGltfMesh(object) && object.objectCapsuleId != L"phase65-gltf-import") return;
    object.importedMeshReadOnly = true;
    object.importedMeshConvertedEditable = false;
    object.importedMeshSafeSelectionOnly = isHeavyMesh(object.meshData);
    // A note already present is kept; the default note is written only when the field is empty.
    if (object.importedMeshEditSafety.empty()) {
        object.importedMeshEditSafety =
            L"Phase 65.5.1: imported mesh starts read-only for topology safety; Object Mode "
            L"select/transform is allowed.";
        if (object.importedMeshSafeSelectionOnly) {
            object.importedMeshEditSafety +=
                L" Dense component editing is guarded by vertex/edge/face budgets.";
        }
    }
}

// ===== component-edit rule and recovery ==========================================================

std::wstring formatImportedBudgetReason(std::size_t vertices, std::size_t edges, std::size_t faces) {
    return L"Phase 65.5.1: imported mesh exceeds safe edit budget (" + count(vertices) + L" verts / " +
           count(edges) + L" edges / " + count(faces) +
           L" faces). Object Mode select/transform remains available; component edit is blocked to prevent "
           L"freezes.";
}

// The checks run in order: kind and vertices, then a non-imported mesh passes. Next, an
// unconverted mesh with the read-only flag is refused. A converted mesh passes this step even if
// read-only is later switched back on. A mesh that is not heavy passes. outReason may be null.
bool canEditMeshComponents(const SceneObject& object, std::wstring* outReason) {
    const MeshData& mesh = object.meshData;
    if ((object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text) || mesh.vertices.empty()) {
        if (outReason) *outReason = L"Edit Mesh requires a mesh/text object with mesh data.";
        return false;
    }
    if (!isImportedGltfMesh(object)) return true;
    if (object.importedMeshReadOnly && !object.importedMeshConvertedEditable) {
        if (outReason) {
            *outReason =
                L"Phase 65.5.1: imported mesh is read-only. Use Mesh > Imported Mesh Safety > Convert Imported "
                L"Mesh to Editable before component editing.";
        }
        return false;
    }
    if (!isHeavyMesh(mesh)) return true;
    if (outReason) *outReason = formatImportedBudgetReason(mesh.vertices.size(), mesh.edges.size(), mesh.faces.size());
    return false;
}

void resetImportedMeshToReadOnly(SceneObject& object, const std::wstring& reason) {
    // An object that is not an imported mesh is left as it is, and the mode is not changed either.
    // An empty reason stores the recovery note instead.
    if (!isImportedGltfMesh(object)) return;
    object.importedMeshReadOnly = true;
    object.importedMeshSafeSelectionOnly = true;
    object.importedMeshEditSafety = reason.empty() ? std::wstring(kNoReasonNote) : reason;
    leaveComponentEditing();
}

bool importedMeshNeedsSafeSelection(const SceneObject& object) {
    if (!isImportedGltfMesh(object)) return false;
    // Any one of the two flags or a heavy mesh is enough.
    return object.importedMeshSafeSelectionOnly || object.importedMeshReadOnly || isHeavyMesh(object.meshData);
}

// ===== inspector line ============================================================================

std::wstring describeImportedMeshSafety(const SceneObject& object) {
    if (!isImportedGltfMesh(object)) return L"";
    std::wstring text = L"Imported mesh edit safety: ";
    // The first label shown goes by precedence: converted, then read-only, then editable. The
    // flags and the stored note are appended after it.
    if (object.importedMeshConvertedEditable) {
        text += L"converted editable";
    } else if (object.importedMeshReadOnly) {
        text += L"read-only import";
    } else {
        text += L"editable import";
    }
    if (exceedsMeshEditBudget(object.meshData)) text += L" | high-poly component editing guarded";
    if (importedMeshNeedsSafeSelection(object)) text += L" | object/gizmo selection only for dense paths";
    if (!object.importedMeshEditSafety.empty()) text += L" | " + object.importedMeshEditSafety;
    return text;
}

// ===== commands ==================================================================================

namespace {

// The selected imported mesh after one undo snapshot; null, with the refusal on the status line
// and no snapshot, when the selection is not an imported mesh.
SceneObject* beginImportedMeshChange() {
    // No undo step is recorded for a refusal. After the snapshot, the object is looked up again,
    // so the returned pointer comes from the object list as it stands after pushUndoSnapshot.
    if (!findSelectedImportedMesh()) {
        setStatusText(L"\u25CF  Select an imported glTF/GLB mesh first");
        return nullptr;
    }
    pushUndoSnapshot();
    return findSelectedImportedMesh();
}

}  // namespace

void meshToggleImportedReadOnly() {
    SceneObject* object = beginImportedMeshChange();
    if (!object) return;
    object->importedMeshReadOnly = !object->importedMeshReadOnly;
    // A light mesh gets the note for its new state and keeps its selection flag. A heavy mesh gets
    // the heavy note and safe selection in both directions, so turning read-only off still leaves
    // it refused by canEditMeshComponents.
    if (!isHeavyMesh(object->meshData)) {
        object->importedMeshEditSafety = object->importedMeshReadOnly ? kToggledOnNote : kToggledOffNote;
    } else {
        object->importedMeshSafeSelectionOnly = true;
        object->importedMeshEditSafety = kToggledHeavyNote;
    }
    const bool readOnly = object->importedMeshReadOnly;
    // Component editing is left only when the toggle turns read-only on; turning it off keeps the
    // current mode.
    if (readOnly) leaveComponentEditing();
    setDirty(true);
    refreshAllPanels();
    setStatusText(readOnly ? L"\u25CF  Imported mesh read-only enabled"
                           : L"\u25CF  Imported mesh read-only disabled; edit budget still enforced");
}

void meshConvertImportedToEditable() {
    SceneObject* object = findSelectedImportedMesh();
    if (!object) {
        setStatusText(L"\u25CF  Select an imported glTF/GLB mesh to convert");
        return;
    }
    // Only a mesh that is not heavy is converted. It gets one undo step, and the object is looked
    // up again after the snapshot.
    if (!isHeavyMesh(object->meshData)) {
        pushUndoSnapshot();
        object = findSelectedImportedMesh();
        if (!object) return;
        object->importedMeshReadOnly = false;
        object->importedMeshConvertedEditable = true;
        object->importedMeshSafeSelectionOnly = false;
        object->importedMeshEditSafety = kConvertedNote;
        // The label keeps "glTF/GLB", so the object still counts as an imported mesh.
        object->mesh.primitive = L"Editable glTF/GLB Mesh";
        finalizeMeshData(*object);
        setDirty(true);
        refreshAllPanels();
        setStatusText(L"\u25CF  Converted imported mesh to editable Brimholt mesh copy in-place");
        return;
    }
    // The id is copied before the box because the pointer is not used again after the message
    // loop. The heavy path records no undo step and sets no unsaved mark.
    const std::wstring objectId = object->id;
    messageBox(appState.ui.mainWindow, buildConversionBlockedText(object->meshData),
               L"Phase 65.5.1 High-Poly Edit Guard", MB_OK | MB_ICONWARNING);
    object = findObjectById(objectId);  // the box ran a message loop
    if (!object) return;
    resetImportedMeshToReadOnly(*object, kConversionBlockedNote);
    refreshAllPanels();
    setStatusText(
        L"\u25CF  Conversion blocked safely: high-poly imported mesh remains object-transformable but not "
        L"component-editable");
}

void meshRecoverImportedEditSafety() {
    // Unlike conversion, recovery always records an undo step and marks the document unsaved,
    // whatever the mesh's size.
    SceneObject* object = beginImportedMeshChange();
    if (!object) return;
    resetImportedMeshToReadOnly(*object, kRecoveryNote);
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Imported mesh edit safety recovered: Object Mode transform path restored");
}

}  // namespace bh
