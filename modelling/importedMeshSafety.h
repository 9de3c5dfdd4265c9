// Edit safety of meshes that came from a glTF/GLB import: the component-edit budget, the guard
// that marks such a mesh read-only when it enters the scene, and the checks that picking and the
// component tools ask. Called by the project reader, the glTF importer and the viewport; no undo,
// no unsaved mark, no refresh here.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// True with more than 15000 vertices, more than 20000 faces or more than 22000 edges.
bool exceedsMeshEditBudget(const MeshData& mesh);

// For an imported glTF/GLB mesh (or any object whose capsule id is "phase65-gltf-import"): sets
// it read-only and not converted, sets safe selection when the mesh is dense or over the budget,
// and writes the guard note when the object has no safety note. Other objects stay unchanged.
void applyImportedMeshEditGuard(SceneObject& object);

// Whether the object's vertices, edges and faces may be edited: false for an object that is not
// a Mesh or Text with vertices, and for an imported glTF/GLB mesh that is read-only (and not
// converted), over the budget or dense. On false the reason goes to *outReason when given.
bool canEditMeshComponents(const SceneObject& object, std::wstring* outReason = nullptr);

// An imported glTF/GLB mesh with its safe-selection or read-only flag set, or over the budget or
// dense: object picking answers it by its sampled screen box, as for dense meshes.
bool importedMeshNeedsSafeSelection(const SceneObject& object);

}  // namespace bh
