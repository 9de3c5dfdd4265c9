// The editable polygon mesh every object carries (MeshData, MeshFace), its derived data and the
// small geometry queries shared by the viewport, the mesh tools, the previews and the exporters.
// Commands change only the primary lists (vertices, faces, uvs) and then call finalizeMeshData;
// everything else here is derived. No Qt, no state except countVisibleTriangles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scene/faceIndexList.h"
#include "scene/vectorMath.h"

namespace bh {

struct SceneObject;

// The corner lists keep up to four entries inside the record (FaceIndexList), so triangles and
// quads cost no heap allocation.
struct MeshFace {
    FaceIndexList indices;           // vertex indices in winding order
    FaceIndexList uvIndices;         // empty, or one index into MeshData::uvs per corner
    std::int32_t materialIndex = 0;  // material slot; the master copy of the per-face list
};

// Two vertex indices, the smaller first.
using MeshEdge = std::array<std::int32_t, 2>;

struct MeshData {
    std::wstring schema = L"mesh-data-v1";
    std::vector<Vec3> vertices;                   // object-local positions
    std::vector<MeshEdge> edges;                  // derived
    std::vector<MeshFace> faces;
    std::vector<Vec3> normals;                    // derived: one unit normal per face
    std::vector<Vec2> uvs;
    std::vector<Vec2> uvPlaceholders;             // derived: one per vertex
    std::vector<std::int32_t> faceMaterialIndices;  // derived copy of each face's materialIndex
    Vec3 boundsMin;                               // derived
    Vec3 boundsMax;                               // derived
    bool normalsValid = false;                    // derived
    bool boundsValid = false;                     // derived
    bool uvsValid = false;                        // derived
    bool uvPlaceholderValid = false;              // derived
    std::int32_t degenerateFaces = 0;             // derived
    std::wstring validation = L"No mesh data";    // derived
};

bool operator==(const MeshFace& a, const MeshFace& b);
bool operator!=(const MeshFace& a, const MeshFace& b);
bool operator==(const MeshData& a, const MeshData& b);
bool operator!=(const MeshData& a, const MeshData& b);

// True when index names one of count elements (a vertex, edge, face or UV index).
inline bool isIndexInRange(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// A face with the corners and the material slot and no UV indices, as the mesh edits make them.
MeshFace makeMeshFace(std::vector<std::int32_t> indices, std::int32_t materialIndex);

// Mesh sizes beyond which a mesh is not used, guarded or restored as it stands.
constexpr std::size_t kMaxUsableMeshVertices = 120000;
constexpr std::size_t kMaxUsableMeshFaces = 120000;
// Corners considered when edges are derived; beyond it the corners are sampled.
constexpr std::size_t kEdgeCornerBudget = 180000;

// Recomputes every derived field of the object's mesh and its MeshSummary counts.
void finalizeMeshData(SceneObject& object);

// Recomputes MeshData::edges only: every distinct edge of the face loops in order of first
// appearance; above kEdgeCornerBudget corners only every s-th corner is considered.
void buildMeshEdges(MeshData& mesh);

// Unit normal of the face's first three vertices; (0, 1, 0) for a short, out-of-range or
// degenerate face.
Vec3 faceNormal(const MeshData& mesh, const MeshFace& face);
// faceNormal turned to point away from the mesh centroid.
Vec3 outwardFaceNormal(const MeshData& mesh, const MeshFace& face);
// Normalised sum of the outward normals of the faces that use the vertex.
Vec3 vertexNormal(const MeshData& mesh, std::int32_t vertex);
// Unit vector from the mesh centroid to the point; (0, 1, 0) when they coincide.
Vec3 directionFromMeshCentroid(const MeshData& mesh, const Vec3& point);
// Mean of all vertices; the origin for none.
Vec3 meshCentroid(const MeshData& mesh);
// Mean of the face's in-range vertices; the origin for none.
Vec3 faceCentroid(const MeshData& mesh, const MeshFace& face);

// At least 3 indices, all in range, at least 3 distinct vertices.
bool isValidFace(const MeshData& mesh, const MeshFace& face);
bool isValidFace(const FaceIndexList& indices, std::size_t vertexCount);
// Fewer than 3 corners, one of the first three out of range, or a first-corner cross product of
// length 1e-6 or less: what finalizeMeshData counts as a degenerate face.
bool isZeroAreaFace(const MeshData& mesh, const MeshFace& face);
// As isValidFace, and at most 64 corners (what the exporters write).
bool isExportableFace(const MeshData& mesh, const MeshFace& face);

// A Mesh or Text object whose mesh has vertices and faces within the usable sizes.
bool hasUsableMesh(const SceneObject& object);
// The dense-mesh limits: beyond any of them the viewport draws the mesh from its caches.
constexpr std::size_t kDenseMeshVertexLimit = 20000;
constexpr std::size_t kDenseMeshEdgeLimit = 20000;
constexpr std::size_t kDenseMeshFaceLimit = 30000;
// More than 20000 vertices, 30000 faces or 20000 edges.
bool isDenseMesh(const MeshData& mesh);
// The stored bounds when valid, else computed from the vertices; zeros for no vertices.
std::pair<Vec3, Vec3> meshBounds(const MeshData& mesh);

// The local point scaled, rotated (rotateEuler) and moved by the object's transform.
Vec3 objectLocalToWorld(const SceneObject& object, const Vec3& point);

// The triangle figure of the status bar over the visible Mesh, Text and Curve objects of the
// open scene (reads appState).
std::int32_t countVisibleTriangles();

}  // namespace bh
