// Which faces meet at each edge of a mesh, and the feature-edge test built on it: an edge is
// drawn in the shaded modes when it is a border or its two faces meet at a crease. The mesh
// caches (meshCaches.h, meshPaintCache.h) build the map when a mesh changes and keep the feature
// edges, so a paint only reads them. No drawing, no Qt.
#pragma once

#include <cstdint>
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

// The faces of every edge of a mesh, aligned with MeshData::edges.
struct MeshEdgeAdjacency {
    std::vector<EdgeFaces> edgeFaces;
};

// Walks the faces once: for each edge of the list, the first two faces whose loops hold it in
// either direction.
MeshEdgeAdjacency buildMeshEdgeAdjacency(const MeshData& mesh);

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
