// Which way the faces of a mesh face. Faces that share an edge form a surface and are made to
// agree with each other across it; a surface that encloses or bends around space then faces away
// from it (its signed volume decides, so concave meshes such as a torus come out right), a flat
// piece apart from the rest faces away from the mesh's centre, and a flat mesh keeps the winding
// most of its faces already have, never one chosen by rounding.
// Used by Recalculate Normals and by every Edit Mesh operation that turns new faces outward.
// Pure; each call works out the whole mesh once.
#pragma once

#include <cstddef>
#include <vector>

#include "scene/meshData.h"

namespace bh {

// Reverses the corner list and the UV index list together, so each corner keeps its UV.
void reverseFaceWinding(MeshFace& face);

// The polygon's area vector (half the sum of the cross products of consecutive corners): its
// direction is the face's normal by its winding, its length the area. Zero for fewer than three
// in-range corners; out-of-range corners are skipped.
Vec3 faceAreaVector(const MeshData& mesh, const MeshFace& face);

// For each face, true when reversing it would make it face outward. Only the first votingFaces
// faces count when a flat surface keeps its majority winding (the faces an edit adds come after
// them and follow their neighbours).
std::vector<char> findInwardFaces(const MeshData& mesh, std::size_t votingFaces);

// Reverses every face from firstNewFace on that faces inward; the faces before it are not
// changed.
void orientFacesOutward(MeshData& mesh, std::size_t firstNewFace);

// One unit outward normal per face (from its area vector and findInwardFaces); (0, 1, 0) for a
// face without area.
std::vector<Vec3> computeOutwardFaceNormals(const MeshData& mesh);

}  // namespace bh
