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

// Why guardLoadedMesh would not keep a mesh exactly as it is (None: it keeps every face).
enum class MeshGuardProblem {
    None,
    Empty,             // no vertex or no face
    TooLarge,          // more vertices or faces than a usable mesh holds
    UnsafeVertex,      // a coordinate that is not finite or of magnitude 1e6 or more
    FaceTooLong,       // a face of more than kMaxGuardFaceCorners corners
    FaceMalformed,     // a face of fewer than 3 corners, a corner out of range or repeated
    HeavilyDegenerate  // more than half the faces (and more than one) span no area
};

// The most corners a loaded face may have.
constexpr std::size_t kMaxGuardFaceCorners = 128;

// The first rule of guardLoadedMesh that the mesh breaks, for a Mesh or Text object's mesh.
MeshGuardProblem findMeshGuardProblem(const MeshData& mesh);

// What guardLoadedMesh may take as true of a mesh's derived fields (edges, normals, face
// material indices, UV placeholders, bounds, counts and validation text).
enum class MeshDerivedFields {
    Stale,    // they are made again after the guard
    Current,  // finalizeMeshData made them of the mesh as it stands: kept when the guard changes no face
};

// Keeps a loaded mesh when it is safe and usable, else rebuilds it from its label; appends a
// note to the validation text saying which. True when kept or not a Mesh/Text object.
bool guardLoadedMesh(SceneObject& object, MeshDerivedFields derived = MeshDerivedFields::Stale);

}  // namespace bh
