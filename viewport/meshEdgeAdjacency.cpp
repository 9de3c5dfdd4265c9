/*
 * Finds, for each edge in a mesh's edge list, the first two faces whose loops contain it, then
 * uses that map and the face normals to decide which edges are feature edges.
 * buildMeshEdgeAdjacency keys each in-range edge by its unordered vertex pair and walks every face
 * loop once. A repeated pair then copies the result of its first copy. Both isFeatureEdge forms
 * share isFeatureEdgeWith: one computes faceNormal on demand, the other reads normals filled
 * beforehand by fillFaceNormals.
 */
#include "viewport/meshEdgeAdjacency.h"

#include <unordered_map>

#include "scene/meshData.h"

namespace bh {
namespace {

// The pair is ordered so both directions give one key: (7,3) and (3,7) both put 3 in the high 32
// bits and 7 in the low.
std::uint64_t pairKey(std::int32_t a, std::int32_t b) {
    const std::uint32_t lo = static_cast<std::uint32_t>(a < b ? a : b);
    const std::uint32_t hi = static_cast<std::uint32_t>(a < b ? b : a);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

}  // namespace

MeshEdgeAdjacency buildMeshEdgeAdjacency(const MeshData& mesh) {
    MeshEdgeAdjacency adjacency;
    adjacency.edgeFaces.assign(mesh.edges.size(), EdgeFaces{});

    const std::int64_t vertexCount = static_cast<std::int64_t>(mesh.vertices.size());
    std::unordered_map<std::uint64_t, std::size_t> edgeOfPair;
    edgeOfPair.reserve(mesh.edges.size() + mesh.edges.size() / 4 + 16);
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        const MeshEdge& edge = mesh.edges[e];
        if (edge[0] < 0 || edge[1] < 0 || edge[0] >= vertexCount || edge[1] >= vertexCount) continue;
        edgeOfPair.emplace(pairKey(edge[0], edge[1]), e);  // a repeated pair keeps its first edge
    }
    // A repeated pair in the edge list must still see the same faces as its first copy.
    std::vector<std::size_t> firstCopy(mesh.edges.size());
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        const auto it = edgeOfPair.find(pairKey(mesh.edges[e][0], mesh.edges[e][1]));
        firstCopy[e] = it == edgeOfPair.end() ? e : it->second;
    }

    // Faces are walked in order, so remembering only the last face that counted an edge is enough
    // to count each face once. For example, the loop {4,5} passes (4,5) and then (5,4), and only
    // the first counts.
    std::vector<std::int32_t> lastFaceCounted(mesh.edges.size(), -1);
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const FaceIndexList& idx = mesh.faces[f].indices;
        // A loop of fewer than two indices has no edge.
        if (idx.size() < 2) continue;
        const std::int32_t faceIndex = static_cast<std::int32_t>(f);
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const auto it = edgeOfPair.find(pairKey(idx[i], idx[(i + 1) % idx.size()]));
            if (it == edgeOfPair.end()) continue;
            const std::size_t e = it->second;
            if (lastFaceCounted[e] == faceIndex) continue;  // a face counts once per edge
            lastFaceCounted[e] = faceIndex;
            EdgeFaces& ef = adjacency.edgeFaces[e];
            if (ef.faceCount == 0) ef.firstFace = faceIndex;
            if (ef.faceCount == 1) ef.secondFace = faceIndex;
            // After two faces the count stops, and any further faces are ignored.
            if (ef.faceCount < 2) ++ef.faceCount;
        }
    }
    // The copying waits until every face is counted, so each copy gets its first copy's final
    // counts.
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        if (firstCopy[e] != e) adjacency.edgeFaces[e] = adjacency.edgeFaces[firstCopy[e]];
    }
    return adjacency;
}

void fillFaceNormals(const MeshData& mesh, std::vector<Vec3>& outNormals) {
    outNormals.clear();
    outNormals.reserve(mesh.faces.size());
    for (const MeshFace& face : mesh.faces) outNormals.push_back(faceNormal(mesh, face));
}

namespace {

// The shared steps of both forms; normalOf gives a face's faceNormal.
template <typename NormalOf>
bool isFeatureEdgeWith(const MeshData& mesh, const MeshEdgeAdjacency& adjacency, std::size_t edgeIndex, bool forceAll,
                       NormalOf normalOf) {
    if (forceAll) return true;
    if (edgeIndex >= mesh.edges.size()) return false;
    const MeshEdge& edge = mesh.edges[edgeIndex];
    const std::int64_t vertexCount = static_cast<std::int64_t>(mesh.vertices.size());
    if (edge[0] < 0 || edge[1] < 0 || edge[0] >= vertexCount || edge[1] >= vertexCount) return false;
    // Every in-range edge of a dense mesh is drawn, with no adjacency lookup.
    if (isDenseMesh(mesh)) return true;
    // An adjacency shorter than the edge list has no entry for this edge, so the edge is drawn.
    if (edgeIndex >= adjacency.edgeFaces.size()) return true;
    const EdgeFaces& ef = adjacency.edgeFaces[edgeIndex];
    // A border edge with one face, or a loose edge with none, is always drawn.
    if (ef.faceCount < 2) return true;
    // Faces at 90° give a dot product of 0 and form a crease. Faces at 30° give about 0.87, which
    // is not a crease.
    return dot(normalOf(static_cast<std::size_t>(ef.firstFace)), normalOf(static_cast<std::size_t>(ef.secondFace))) <
           kFeatureEdgeDot;
}

}  // namespace

bool isFeatureEdge(const MeshData& mesh, const MeshEdgeAdjacency& adjacency, std::size_t edgeIndex, bool forceAll) {
    return isFeatureEdgeWith(mesh, adjacency, edgeIndex, forceAll,
                             [&](std::size_t f) { return faceNormal(mesh, mesh.faces[f]); });
}

bool isFeatureEdge(const MeshData& mesh, const MeshEdgeAdjacency& adjacency, const std::vector<Vec3>& faceNormals,
                   std::size_t edgeIndex, bool forceAll) {
    // If the normals' count does not match the faces, they are ignored and each normal is computed
    // on demand.
    if (faceNormals.size() != mesh.faces.size()) return isFeatureEdge(mesh, adjacency, edgeIndex, forceAll);
    return isFeatureEdgeWith(mesh, adjacency, edgeIndex, forceAll, [&](std::size_t f) { return faceNormals[f]; });
}

}  // namespace bh
