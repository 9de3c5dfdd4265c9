// Edit safety of meshes that came from a glTF/GLB import: the component-edit budget and the guard
// that marks such a mesh read-only when it enters the scene. Called by the project reader and the
// glTF importer; no undo, no unsaved mark, no refresh here.
#pragma once

#include "scene/documentRecords.h"

namespace bh {

// True with more than 15000 vertices, more than 20000 faces or more than 22000 edges.
bool exceedsMeshEditBudget(const MeshData& mesh);

// For an imported glTF/GLB mesh (or any object whose capsule id is "phase65-gltf-import"): sets
// it read-only and not converted, sets safe selection when the mesh is dense or over the budget,
// and writes the guard note when the object has no safety note. Other objects stay unchanged.
void applyImportedMeshEditGuard(SceneObject& object);

}  // namespace bh
