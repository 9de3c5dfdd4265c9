// Transient lookups over a mesh's faces that the Edit Mesh operations build once per operation
// (nothing is kept between operations): which faces use a vertex, and which use both ends of an
// edge. Pure; out-of-range corners are ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/meshData.h"

namespace bh {

// For every vertex, the faces whose corner lists contain it, each face once, ascending.
struct VertexFaceIndex {
    std::vector<std::uint32_t> offsets;  // vertex count + 1 entries into faces
    std::vector<std::int32_t> faces;
};

// Builds the index over the mesh as it stands.
VertexFaceIndex buildVertexFaceIndex(const MeshData& mesh);

// The faces around a vertex (empty for one out of range), ascending.
std::vector<std::int32_t> findFacesWithCorner(const VertexFaceIndex& index, std::int32_t vertex);

// The faces that contain both vertices anywhere in their corner lists, ascending.
std::vector<std::int32_t> findFacesWithBothCorners(const VertexFaceIndex& index, std::int32_t a, std::int32_t b);

}  // namespace bh
