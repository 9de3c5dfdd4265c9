// Sections: selection lists | budget and results | modes | guard, commit and apply.
#include "modelling/editMeshMode.h"

#include <algorithm>

#include "modelling/importedMeshSafety.h"
#include "modelling/meshTopology.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// std::unique removes only adjacent duplicates, so the sort must come first. For example, {5, 2,
// 5, 1} becomes {1, 2, 5}.
void sortUnique(std::vector<std::int32_t>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// A stale face index adds nothing, and each corner is checked on its own against the vertex count.
// Duplicates are left for the caller's sortUnique.
void appendFaceCorners(const MeshData& mesh, std::int32_t face, std::vector<std::int32_t>& out) {
    if (!isIndexInRange(face, mesh.faces.size())) return;
    for (std::int32_t v : mesh.faces[static_cast<std::size_t>(face)].indices) {
        if (isIndexInRange(v, mesh.vertices.size())) out.push_back(v);
    }
}

// Same rules as appendFaceCorners: an out-of-range edge adds nothing, and each of its two ends is
// range-checked separately.
void appendEdgeEnds(const MeshData& mesh, std::int32_t edge, std::vector<std::int32_t>& out) {
    if (!isIndexInRange(edge, mesh.edges.size())) return;
    for (std::int32_t v : mesh.edges[static_cast<std::size_t>(edge)]) {
        if (isIndexInRange(v, mesh.vertices.size())) out.push_back(v);
    }
}

}  // namespace

// ===== selection lists ===========================================================================

ComponentLists readComponentLists() {
    // Builds the struct from the editor's vectors, which copies them, so an operation can compute
    // on the lists without touching the editor's selection.
    return {appState.selectedVertices, appState.selectedEdges, appState.selectedFaces};
}

// Takes the lists by value and moves them in, so callers pass a result's selection with std::move.
// The curve point selection is not touched.
void writeComponentLists(ComponentLists lists) {
    appState.selectedVertices = std::move(lists.vertices);
    appState.selectedEdges = std::move(lists.edges);
    appState.selectedFaces = std::move(lists.faces);
}

// Gathers the selected vertices, then the edge ends, then the face corners, and sorts the whole
// list once at the end. For example, take vertex {3}, edge (3, 7) and a face with corners {7, 8,
// 9}. The result is {3, 7, 8, 9}.
std::vector<std::int32_t> collectSelectedVertexUnion(const MeshData& mesh, const ComponentLists& lists) {
    std::vector<std::int32_t> out;
    for (std::int32_t v : lists.vertices) {
        if (isIndexInRange(v, mesh.vertices.size())) out.push_back(v);
    }
    for (std::int32_t e : lists.edges) appendEdgeEnds(mesh, e, out);
    for (std::int32_t f : lists.faces) appendFaceCorners(mesh, f, out);
    sortUnique(out);
    return out;
}

std::vector<std::int32_t> collectSelectedVertexUnion(const SceneObject& object) {
    // Works on the object's mesh and the editor's current lists. It does not prune them, so
    // out-of-range indices are skipped here, not removed.
    return collectSelectedVertexUnion(object.meshData, readComponentLists());
}

std::vector<std::int32_t> collectTargetFaces(const MeshData& mesh, const ComponentLists& lists) {
    std::vector<std::int32_t> out;
    for (std::int32_t f : lists.faces) {
        if (isIndexInRange(f, mesh.faces.size())) out.push_back(f);
    }
    // The vertex-to-face index is built only when an edge or vertex is selected, so a selection
    // made of faces alone skips that pass over the mesh.
    if (!lists.edges.empty() || !lists.vertices.empty()) {
        const VertexFaceIndex index = buildVertexFaceIndex(mesh);
        for (std::int32_t e : lists.edges) {
            if (!isIndexInRange(e, mesh.edges.size())) continue;
            const MeshEdge& edge = mesh.edges[static_cast<std::size_t>(e)];
            // A face counts for an edge only if it holds both ends. A face touching one end does
            // not count.
            const std::vector<std::int32_t> faces = findFacesWithBothCorners(index, edge[0], edge[1]);
            out.insert(out.end(), faces.begin(), faces.end());
        }
        for (std::int32_t v : lists.vertices) {
            const std::vector<std::int32_t> faces = findFacesWithCorner(index, v);
            out.insert(out.end(), faces.begin(), faces.end());
        }
    }
    sortUnique(out);
    return out;
}

std::vector<std::int32_t> collectTargetFaces(const SceneObject& object) {
    return collectTargetFaces(object.meshData, readComponentLists());
}

// ===== budget and results ========================================================================

const wchar_t kMeshEditBudgetStatus[] = L"\u25CF  Mesh operation blocked by Phase 40 safety budget";

// The vertex count is checked against the budget first, so the subtraction after it cannot wrap.
// For example, with 59,990 vertices, adding 10 passes (10 <= 10) and adding 11 fails.
bool isWithinMeshEditBudget(const MeshData& mesh, std::size_t addedVertices, std::size_t addedFaces) {
    const std::size_t vertices = mesh.vertices.size();
    const std::size_t faces = mesh.faces.size();
    // Compared by subtraction, so no added count can wrap the sum.
    return vertices <= kMeshEditVertexBudget && addedVertices <= kMeshEditVertexBudget - vertices &&
           faces <= kMeshEditFaceBudget && addedFaces <= kMeshEditFaceBudget - faces;
}

// The status line is written only on refusal; a pass leaves it as it was.
bool checkMeshEditBudget(const MeshData& mesh, std::size_t addedVertices, std::size_t addedFaces) {
    if (isWithinMeshEditBudget(mesh, addedVertices, addedFaces)) return true;
    setStatusText(kMeshEditBudgetStatus);
    return false;
}

// Refused and RefusedAfterSnapshot results differ only in outcome. applyMeshEditResult records an
// undo step for the second before it shows the text.
MeshEditResult refuseMeshEdit(std::wstring status) {
    MeshEditResult result;
    result.outcome = MeshEditOutcome::Refused;
    result.status = std::move(status);
    return result;
}

MeshEditResult refuseMeshEditAfterSnapshot(std::wstring status) {
    MeshEditResult result;
    result.outcome = MeshEditOutcome::RefusedAfterSnapshot;
    result.status = std::move(status);
    return result;
}

std::wstring describeMeshGuardProblem(MeshGuardProblem problem) {
    // Every enumerator returns inside the switch; the final return covers a value outside them.
    // TooLarge reuses the budget text.
    switch (problem) {
        case MeshGuardProblem::None: return L"";
        case MeshGuardProblem::Empty:
            return L"\u25CF  Mesh operation blocked: the mesh would be left without faces";
        case MeshGuardProblem::TooLarge: return kMeshEditBudgetStatus;
        case MeshGuardProblem::UnsafeVertex:
            return L"\u25CF  Mesh operation blocked: vertices would leave the safe coordinate range";
        case MeshGuardProblem::FaceTooLong:
            return L"\u25CF  Mesh operation blocked: a face would have more than 128 corners";
        case MeshGuardProblem::FaceMalformed:
            return L"\u25CF  Mesh operation blocked: a face would repeat a corner";
        case MeshGuardProblem::HeavilyDegenerate:
            return L"\u25CF  Mesh operation blocked: most faces would have no area";
    }
    return L"";
}

MeshEditResult finishMeshEdit(MeshData mesh, ComponentLists selection, std::wstring status) {
    // The guard runs before the edges are rebuilt, so a refused mesh costs no edge pass. The mesh
    // is taken by value and moved into the result, not copied again.
    const MeshGuardProblem problem = findMeshGuardProblem(mesh);
    if (problem != MeshGuardProblem::None) return refuseMeshEdit(describeMeshGuardProblem(problem));
    buildMeshEdges(mesh);
    MeshEditResult result;
    result.outcome = MeshEditOutcome::Changed;
    result.status = std::move(status);
    result.mesh = std::move(mesh);
    result.selection = std::move(selection);
    return result;
}

// ===== modes =====================================================================================

bool isEditMeshCandidate(const SceneObject& object) {
    // An empty vertex list disqualifies even a Mesh or Text object, so every later step can assume
    // at least one vertex.
    return (object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text) && !object.meshData.vertices.empty();
}

namespace {

bool isCurveWithPoints(const SceneObject* object) {
    // Accepts null, so callers can pass a findObjectById result directly.
    return object && object->kind == ObjectKind::Curve && !object->curveData.points.empty();
}

// The imported-mesh refusal shared by the mode switches and the guard.
void refuseImportedMesh(SceneObject& object, const std::wstring& reason) {
    // resetImportedMeshToReadOnly does nothing for an object that is not an imported glTF mesh.
    // For an imported one, it also forces Object mode and clears the component selection before
    // the panels refresh.
    resetImportedMeshToReadOnly(object, reason);
    refreshInspectorAndStatus();
    setStatusText(L"\u25CF  " + reason);
}

}  // namespace

void setInteractionMode(InteractionMode mode) {
    AppState& state = appState;
    SceneObject* selected = findObjectById(state.selectedObjectId);
    // Object mode has no check. Only the two edit modes can be refused, and a refusal leaves the
    // mode and the selection unchanged.
    if (mode == InteractionMode::EditMesh) {
        if (!selected || !isEditMeshCandidate(*selected)) {
            setStatusText(L"\u25CF  Edit Mesh requires a mesh/text object with mesh data");
            return;
        }
        std::wstring reason;
        if (!canEditMeshComponents(*selected, &reason)) {
            refuseImportedMesh(*selected, reason);
            return;
        }
    } else if (mode == InteractionMode::EditCurve && !isCurveWithPoints(selected)) {
        setStatusText(L"\u25CF  Edit Curve requires a curve object");
        return;
    }
    // The selection is cleared on every accepted switch, including a switch into the mode already
    // active.
    state.interactionMode = mode;
    clearComponentSelection();
    invalidateToolButtons();
    refreshInspectorAndStatus();
    // Any mode other than the two edit modes is reported as "Object".
    const wchar_t* name = mode == InteractionMode::EditMesh    ? L"Edit Mesh"
                          : mode == InteractionMode::EditCurve ? L"Edit Curve"
                                                               : L"Object";
    setStatusText(std::wstring(L"\u25CF  Mode: ") + name);
}

void setComponentMode(ComponentMode mode) {
    AppState& state = appState;
    SceneObject* selected = findObjectById(state.selectedObjectId);
    if (!selected || !isEditMeshCandidate(*selected)) {
        setStatusText(L"\u25CF  Component modes require an editable mesh object");
        return;
    }
    std::wstring reason;
    if (!canEditMeshComponents(*selected, &reason)) {
        refuseImportedMesh(*selected, reason);
        return;
    }
    // Unlike setInteractionMode, the selection is kept and only pruned to the mesh, so changing
    // vertex, edge or face type keeps what still fits. This path does not check the lock.
    state.componentMode = mode;
    state.interactionMode = InteractionMode::EditMesh;
    sanitizeComponentSelection(*selected);
    invalidateToolButtons();
    refreshInspectorAndStatus();
    setStatusText(L"\u25CF  " + componentModeName(static_cast<std::int32_t>(mode)) +
                  L" mode: click components in the viewport; Shift toggles selection");
}

void toggleEditModeFromKey() {
    // Any edit mode returns to Object. From Object, anything that is not a Curve with points goes
    // to Edit Mesh, whose own checks report a refusal.
    if (appState.interactionMode != InteractionMode::Object) {
        setInteractionMode(InteractionMode::Object);
    } else if (isCurveWithPoints(findObjectById(appState.selectedObjectId))) {
        setInteractionMode(InteractionMode::EditCurve);
    } else {
        setInteractionMode(InteractionMode::EditMesh);
    }
}

// ===== guard, commit and apply ===================================================================

SceneObject* requireEditableMesh() {
    AppState& state = appState;
    SceneObject* object = findObjectById(state.selectedObjectId);
    // The checks run in a fixed order, and the first failure sets the status. Only the
    // imported-mesh refusal also changes state (read-only, Object mode), and the selection is
    // pruned only on success.
    if (!object || !isEditMeshCandidate(*object)) {
        setStatusText(L"\u25CF  Select an editable mesh first");
        return nullptr;
    }
    if (isEffectivelyLocked(*object)) {
        setStatusText(L"\u25CF  Mesh is locked by object or parent");
        return nullptr;
    }
    if (state.interactionMode != InteractionMode::EditMesh) {
        setStatusText(L"\u25CF  Switch to Edit Mesh mode first");
        return nullptr;
    }
    std::wstring reason;
    if (!canEditMeshComponents(*object, &reason)) {
        refuseImportedMesh(*object, reason);
        return nullptr;
    }
    sanitizeComponentSelection(*object);
    return object;
}

void commitMeshEdit(SceneObject& object, const std::wstring& statusText) {
    // Order matters. finalizeMeshData rebuilds the derived data from the new vertices and faces
    // before the material slots are normalised. The selection is then pruned, because indices can
    // outlast a smaller mesh.
    object.mesh.primitive = L"Edited Mesh";
    finalizeMeshData(object);
    // Faces name slots of this object (a join brings numbers from others): clamped as a load would.
    normalizeMaterialSlots(object);
    sanitizeComponentSelection(object);
    setDirty(true);
    setStatusText(statusText);
    refreshAllPanels();
}

void applyMeshEditResult(MeshEditResult result) {
    // A plain refusal records no undo step.
    if (result.outcome == MeshEditOutcome::Refused) {
        setStatusText(result.status);
        return;
    }
    // The snapshot is taken before the mesh is replaced, so undo returns the previous mesh. The
    // object is looked up only after the push.
    pushUndoSnapshot();
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object || result.outcome == MeshEditOutcome::RefusedAfterSnapshot) {
        setStatusText(result.status);
        return;
    }
    MeshData& mesh = object->meshData;
    // Only vertices, faces and UVs are taken from the result; the rest of the mesh's derived data
    // comes from the commit's finalize.
    mesh.vertices = std::move(result.mesh.vertices);
    mesh.faces = std::move(result.mesh.faces);
    mesh.uvs = std::move(result.mesh.uvs);
    // The selection is written before the commit, so the commit's pruning checks it against the
    // new mesh.
    writeComponentLists(std::move(result.selection));
    commitMeshEdit(*object, result.status);
}

void runMeshEdit(ComputeMeshEdit compute) {
    // The guard has already pruned the selection, so the compute function sees lists that fit the
    // mesh. It gets them as a copy.
    const SceneObject* object = requireEditableMesh();
    if (!object) return;
    applyMeshEditResult(compute(object->meshData, readComponentLists()));
}

}  // namespace bh
