/*
 * Builds a compact vertex-to-face index in two identical walks over the faces and answers face
 * lookups from it. The first walk counts, for each vertex, the distinct faces that use it, one
 * slot ahead in offsets. A prefix sum turns those counts into start positions, so vertex v's faces
 * sit in faces[offsets[v], offsets[v+1]). The second walk writes face numbers through a per-vertex
 * cursor. Faces are visited in ascending order, so each run is sorted, which is what lets
 * findFacesWithBothCorners intersect two runs with std::set_intersection.
 */
#include "modelling/meshTopology.h"

#include <algorithm>
#include <iterator>

namespace bh {

VertexFaceIndex buildVertexFaceIndex(const MeshData& mesh) {
    const std::size_t vertexCount = mesh.vertices.size();
    VertexFaceIndex index;
    index.offsets.assign(vertexCount + 1, 0);
    // A face lists a vertex once even when a corner repeats: count on the last face seen.
    std::vector<std::int32_t> lastFace(vertexCount, -1);
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        for (std::int32_t v : mesh.faces[f].indices) {
            if (!isIndexInRange(v, vertexCount)) continue;
            // A face's corners are walked together, so comparing with the last face seen is enough
            // to skip a repeat: face 7 with corners {2,5,2} counts vertex 2 once.
            if (lastFace[static_cast<std::size_t>(v)] == static_cast<std::int32_t>(f)) continue;
            lastFace[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(f);
            ++index.offsets[static_cast<std::size_t>(v) + 1];
        }
    }
    // Prefix sum over counts stored one slot ahead: with counts 2, 1, 3 for three vertices,
    // offsets {0,2,1,3} become {0,2,3,6}, and offsets.back() is the total number of face
    // references.
    for (std::size_t v = 0; v < vertexCount; ++v) index.offsets[v + 1] += index.offsets[v];
    index.faces.assign(index.offsets.back(), 0);
    std::vector<std::uint32_t> next(index.offsets.begin(), index.offsets.end() - 1);
    // The second walk must skip exactly what the first skipped, or a cursor would run past its
    // vertex's slice; resetting lastFace makes the two walks match.
    std::fill(lastFace.begin(), lastFace.end(), -1);
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        for (std::int32_t v : mesh.faces[f].indices) {
            if (!isIndexInRange(v, vertexCount)) continue;
            if (lastFace[static_cast<std::size_t>(v)] == static_cast<std::int32_t>(f)) continue;
            lastFace[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(f);
            index.faces[next[static_cast<std::size_t>(v)]++] = static_cast<std::int32_t>(f);
        }
    }
    return index;
}

std::vector<std::int32_t> findFacesWithCorner(const VertexFaceIndex& index, std::int32_t vertex) {
    // offsets has vertex count + 1 entries, so this rejects negative vertices and any vertex at or
    // past the vertex count.
    if (vertex < 0 || static_cast<std::size_t>(vertex) + 1 >= index.offsets.size()) return {};
    const auto begin = index.faces.begin() + index.offsets[static_cast<std::size_t>(vertex)];
    const auto end = index.faces.begin() + index.offsets[static_cast<std::size_t>(vertex) + 1];
    return std::vector<std::int32_t>(begin, end);
}

std::vector<std::int32_t> findFacesWithBothCorners(const VertexFaceIndex& index, std::int32_t a, std::int32_t b) {
    const std::vector<std::int32_t> aroundA = findFacesWithCorner(index, a);
    const std::vector<std::int32_t> aroundB = findFacesWithCorner(index, b);
    std::vector<std::int32_t> both;
    std::set_intersection(aroundA.begin(), aroundA.end(), aroundB.begin(), aroundB.end(), std::back_inserter(both));
    return both;
}

}  // namespace bh
