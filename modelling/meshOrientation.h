// Which way the faces of a mesh face. Outside is the side the primitives are built to show: seen
// from there a face's corners run counter-clockwise on screen, so its faceNormal (the
// right-handed cross product of its corners) points to its back, into a closed primitive.
// Faces that share an edge form a surface and are made to agree with each other across it. An
// edit's new faces follow the older faces of the surface they join, so a consistently wound mesh
// stays so; a surface that has no older face (and every surface, for Recalculate Normals)
// decides by itself: a closed one faces away from the space it encloses (its signed volume
// decides, so concave meshes such as a torus come out right), an open one keeps the winding most
// of its faces have, never one chosen by rounding.
// Apart from winding, the direction each face is pushed out in by Extrude: away from the space a
// closed surface encloses, else the face's normal turned away from the mesh's centroid.
// Used by Recalculate Normals and by every Edit Mesh operation that adds faces. Pure; each call
// works out the whole mesh once.
#pragma once

#include <cstddef>
#include <vector>

#include "scene/meshData.h"

namespace bh {

// Reverses the corner list and the UV index list together, so each corner keeps its UV.
void reverseFaceWinding(MeshFace& face);

// The polygon's area vector (half the sum of the cross products of consecutive corners): its
// direction is the face's faceNormal by its winding (its back), its length the area. Zero for
// fewer than three in-range corners; out-of-range corners are skipped.
Vec3 faceAreaVector(const MeshData& mesh, const MeshFace& face);

// For each face, true when Recalculate Normals reverses it: every surface is made consistent and
// then decided by itself (closed: facing out of what it encloses; open: the majority winding).
std::vector<char> findInwardFaces(const MeshData& mesh);

// Reverses every face from firstNewFace on that runs against the older faces of its surface (the
// majority of them, where they disagree among themselves); a surface of new faces only is decided
// as findInwardFaces decides it. The faces before firstNewFace are not changed.
void orientFacesOutward(MeshData& mesh, std::size_t firstNewFace);

// One unit direction per face to push it out along: for a face of a closed surface away from the
// space the surface encloses, for any other face its normal (by its area vector) turned away from
// the mesh's centroid when it points toward it. (0, 1, 0) for a face without area.
std::vector<Vec3> computeOutwardFaceNormals(const MeshData& mesh);

}  // namespace bh
