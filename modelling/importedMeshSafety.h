// Edit safety of meshes that came from a glTF/GLB import: the component-edit budget, the guard
// that marks such a mesh read-only when it enters the scene, the rule that decides whether its
// components may be edited, the inspector line, and the three Imported Mesh Safety commands.
// The guard is called by the project reader and the glTF importer (no undo, no refresh there);
// the Edit Mesh mode switch, guard, picking and overlays ask canEditMeshComponents.
#pragma once

#include <cstddef>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// The component-edit budget of an imported mesh.
constexpr std::size_t kImportedEditVertexBudget = 15000;
constexpr std::size_t kImportedEditFaceBudget = 20000;
constexpr std::size_t kImportedEditEdgeBudget = 22000;

// True with more than 15000 vertices, more than 20000 faces or more than 22000 edges.
bool exceedsMeshEditBudget(const MeshData& mesh);

// True when a mesh of these sizes is over that budget or dense (isDenseMesh): too heavy for an
// imported mesh's component editing.
bool isHeavyMeshSize(std::size_t vertices, std::size_t edges, std::size_t faces);

// For an imported glTF/GLB mesh (or any object whose capsule id is "phase65-gltf-import"): sets
// it read-only and not converted, sets safe selection when the mesh is dense or over the budget,
// and writes the guard note when the object has no safety note. Other objects stay unchanged.
void applyImportedMeshEditGuard(SceneObject& object);

// Whether the object's components may be edited: a Mesh or Text with vertices that is not an
// imported mesh, or an imported mesh that is not held read-only and is neither over the budget
// nor dense. When refused and outReason is given, it receives the text that says why.
bool canEditMeshComponents(const SceneObject& object, std::wstring* outReason = nullptr);

// The refusal text of an imported mesh with these counts over the budget or dense.
std::wstring formatImportedBudgetReason(std::size_t vertices, std::size_t edges, std::size_t faces);

// For an imported mesh only: read-only and safe selection on, the reason (or the recovery note
// when empty) as its safety note, back to Object mode with the component selection cleared. No
// undo, no unsaved mark; the caller refreshes.
void resetImportedMeshToReadOnly(SceneObject& object, const std::wstring& reason);

// An imported mesh with its safe-selection or read-only flag set, or over the budget or dense:
// object picking then uses the simplified hit test.
bool importedMeshNeedsSafeSelection(const SceneObject& object);

// The inspector's line for an imported mesh ("Imported mesh edit safety: ..."); empty otherwise.
std::wstring describeImportedMeshSafety(const SceneObject& object);

// The commands of the Imported Mesh Safety menu.
void meshToggleImportedReadOnly();
void meshConvertImportedToEditable();
void meshRecoverImportedEditSafety();

}  // namespace bh
