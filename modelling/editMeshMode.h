// Edit Mesh: the switch between the Object, Edit Mesh and Edit Curve modes, the component type,
// the guard every Edit Mesh operation passes first, the vertex and face budget, the commit that
// ends every successful edit, and the vertex and face lists a selection stands for (the click
// update, the vertices a drag moves and the mode names live in scene/componentSelection.h). The
// operations compute a MeshEditResult from the mesh and the selection without touching anything;
// applyMeshEditResult carries it out (status, one undo step, commit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"
#include "scene/editorModes.h"
#include "scene/primitiveMeshes.h"

namespace bh {

// ===== selection lists ===========================================================================

// The three mesh selection lists, as the operations read and leave them.
struct ComponentLists {
    std::vector<std::int32_t> vertices;
    std::vector<std::int32_t> edges;
    std::vector<std::int32_t> faces;
};

// The editor's vertex, edge and face selections.
ComponentLists readComponentLists();
// Replaces the editor's vertex, edge and face selections (curve points stay).
void writeComponentLists(ComponentLists lists);

// The selected vertices, the ends of the selected edges and the corners of the selected faces
// (in range), ascending, once each.
std::vector<std::int32_t> collectSelectedVertexUnion(const MeshData& mesh, const ComponentLists& lists);
std::vector<std::int32_t> collectSelectedVertexUnion(const SceneObject& object);

// The selected faces, the faces that contain both ends of a selected edge and the faces around a
// selected vertex (in range), ascending, once each.
std::vector<std::int32_t> collectTargetFaces(const MeshData& mesh, const ComponentLists& lists);
std::vector<std::int32_t> collectTargetFaces(const SceneObject& object);

// ===== budget ====================================================================================

constexpr std::size_t kMeshEditVertexBudget = 60000;
constexpr std::size_t kMeshEditFaceBudget = 60000;
extern const wchar_t kMeshEditBudgetStatus[];

// True when the mesh's vertex count plus addedVertices and its face count plus addedFaces stay
// within the budgets (both limits inclusive).
bool isWithinMeshEditBudget(const MeshData& mesh, std::size_t addedVertices, std::size_t addedFaces);
// isWithinMeshEditBudget; on false the status line reads kMeshEditBudgetStatus.
bool checkMeshEditBudget(const MeshData& mesh, std::size_t addedVertices, std::size_t addedFaces);

// ===== results ===================================================================================

enum class MeshEditOutcome {
    Refused,               // nothing changes; the status tells why
    RefusedAfterSnapshot,  // an undo step is recorded, then the status tells why; nothing else changes
    Changed                // the mesh and the selection are replaced and committed
};

struct MeshEditResult {
    MeshEditOutcome outcome = MeshEditOutcome::Refused;
    std::wstring status;       // the refusal or the commit's text
    MeshData mesh;             // Changed: the new vertices, faces and UVs (edges rebuilt)
    ComponentLists selection;  // Changed: what stays selected
};

MeshEditResult refuseMeshEdit(std::wstring status);
MeshEditResult refuseMeshEditAfterSnapshot(std::wstring status);

// A Changed result, unless the mesh would not come back from a save exactly as it is (no face
// left, a face with a repeated corner or more than kMaxGuardFaceCorners corners, too many faces
// without area, unsafe coordinates): then a refusal that says which. Rebuilds the mesh's edges.
MeshEditResult finishMeshEdit(MeshData mesh, ComponentLists selection, std::wstring status);

// The status text of a refusal for a mesh the load guard would not keep ("" for None).
std::wstring describeMeshGuardProblem(MeshGuardProblem problem);

// ===== modes and commands ========================================================================

// A Mesh or Text object whose mesh has at least one vertex.
bool isEditMeshCandidate(const SceneObject& object);

// Switches the interaction mode after its checks (Edit Mesh: an editable candidate whose imported
// mesh rules allow components; Edit Curve: a Curve with points); clears the component selection
// on acceptance. No undo step, no unsaved mark.
void setInteractionMode(InteractionMode mode);
// Chooses the component type (entering Edit Mesh), keeping the selection lists pruned to the mesh.
void setComponentMode(ComponentMode mode);
// Tab: back to Object from either edit mode; from Object into Edit Curve for a Curve with points,
// else into Edit Mesh.
void toggleEditModeFromKey();

// The guard of every Edit Mesh operation: a selected candidate, not locked, in Edit Mesh mode,
// allowed by the imported-mesh rules; the selection lists are pruned. Null (with the reason on the
// status line) when refused. The pointer is valid until the object list changes.
SceneObject* requireEditableMesh();

// Ends a successful edit: the "Edited Mesh" label, derived data, pruned selection, the unsaved
// mark, the status text and the refresh of the panels.
void commitMeshEdit(SceneObject& object, const std::wstring& statusText);

// Carries out a computed edit on the selected object: a refusal only shows its text; otherwise
// one undo snapshot, then (Changed) the new mesh and selection and the commit.
void applyMeshEditResult(MeshEditResult result);

// The whole of an Edit Mesh command: the guard (requireEditableMesh), then the edit computed from
// the selected mesh and the component lists, carried out by applyMeshEditResult.
using ComputeMeshEdit = MeshEditResult (*)(const MeshData& mesh, const ComponentLists& lists);
void runMeshEdit(ComputeMeshEdit compute);

}  // namespace bh
