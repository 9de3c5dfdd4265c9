// The primitive meshes (plane, sphere, cylinder, cone, torus, cube and the empty placeholders),
// the rebuild of an object's mesh from its primitive label, and the guard that every loaded Mesh
// or Text object passes. Called by the factory, undo restore, the project reader and importers.
#pragma once

#include <string>

#include "scene/meshData.h"

namespace bh {

struct SceneObject;

// The geometry of the primitive named by the label (exact match): "Plane"/"Text", "Sphere",
// "Cylinder", "Cone", "Torus", "Group"/"Empty" (no geometry), and the cube for every other label.
// Vertices, faces and edges only; the derived fields are left to finalizeMeshData.
MeshData makePrimitiveMeshData(const std::wstring& label);

// Replaces the mesh by the primitive of its label (Mesh and Text), by the "Group" placeholder
// (Group) or the "Empty" one (other kinds), then finalizes it.
void rebuildObjectMesh(SceneObject& object);

// Keeps a loaded mesh when it is safe and usable, else rebuilds it from its label; appends a
// note to the validation text saying which. True when kept or not a Mesh/Text object.
bool guardLoadedMesh(SceneObject& object);

}  // namespace bh
