// Which faces meet at each edge of a mesh, and the feature-edge test built on it: an edge is
// drawn in the shaded modes when it is a border or its two faces meet at a crease. The map is
// built once per mesh topology and kept per object, so a paint only reads it.
// Used by the mesh drawers; no drawing, no Qt.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/vectorMath.h"

namespace bh {

struct MeshData;

// Faces that contain one edge of MeshData::edges, in face order; each face counts once.
struct EdgeFaces {
    std::int32_t faceCount = 0;    // saturates at 2: only the first two faces matter
    std::int32_t firstFace = -1;
    std::int32_t secondFace = -1;
};

// The faces of every edge of a mesh, aligned with MeshData::edges, and the topology it was
// built for.
struct MeshEdgeAdjacency {
    std::uint64_t topologyHash = 0;
    std::size_t vertexCount = 0;
    std::size_t faceCount = 0;
    std::size_t edgeCount = 0;
    std::vector<EdgeFaces> edgeFaces;
};

// A hash over the vertex count, every face's index list and the edge list.
std::uint64_t computeMeshTopologyHash(const MeshData& mesh);

// Walks the faces once: for each edge of the list, the first two faces whose loops hold it in
// either direction.
MeshEdgeAdjacency buildMeshEdgeAdjacency(const MeshData& mesh);

// The adjacency for an object's mesh, rebuilt only when the mesh's topology changed since the
// last call for the same id. The reference stays valid until the next call.
const MeshEdgeAdjacency& findMeshEdgeAdjacency(const std::wstring& objectId, const MeshData& mesh);

// Forgets the adjacency kept for the id (an object or a preview that is gone).
void dropMeshEdgeAdjacency(const std::wstring& objectId);
// How many ids the adjacency cache holds.
std::size_t countMeshEdgeAdjacencyEntries();

// Crease limit: two faces whose unit normals have a dot product below this meet at a feature.
constexpr double kFeatureEdgeDot = 0.72;

// Whether edge number edgeIndex is drawn: always with forceAll or a dense mesh; never with an
// index out of range; otherwise when fewer than two faces hold it or their normals (faceNormal)
// meet at a crease. The adjacency must be the mesh's own.
bool isFeatureEdge(const MeshData& mesh, const MeshEdgeAdjacency& adjacency, std::size_t edgeIndex, bool forceAll);

// The same test with the faces' normals (faceNormal of every face, in face order) computed once
// by the caller for the whole mesh.
bool isFeatureEdge(const MeshData& mesh, const MeshEdgeAdjacency& adjacency, const std::vector<Vec3>& faceNormals,
                   std::size_t edgeIndex, bool forceAll);

// faceNormal of every face, in face order.
void fillFaceNormals(const MeshData& mesh, std::vector<Vec3>& outNormals);

}  // namespace bh
