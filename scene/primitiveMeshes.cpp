/*
 * Builds the fixed primitive meshes as vertex and face lists and guards meshes read from files.
 * makePrimitiveMeshData picks a builder by exact label and adds edges. rebuildObjectMesh maps an
 * object's kind and label onto that mesh and finalizes it. findMeshGuardProblem names the first
 * limit a mesh breaks. guardLoadedMesh applies the same limits in place: it drops malformed faces
 * and clamps material indices to 0..31. It falls back to the rebuilt primitive when the mesh is
 * empty, too large, holds a bad coordinate, has no face left or is mostly degenerate.
 */
#include "scene/primitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/documentRecords.h"

namespace bh {
namespace {

MeshFace makeFace(std::vector<std::int32_t> indices) {
    MeshFace face;
    face.indices = std::move(indices);
    return face;
}

// A ring of n vertices at height h and radius r, starting on +x.
void appendRing(MeshData& mesh, int n, double height, double radius) {
    for (int i = 0; i < n; ++i) {
        // Vertex i sits at angle i·2π/n from +x towards +z; for n = 18 the vertices are 20 degrees
        // apart.
        const double t = i * 2.0 * kPi / n;
        mesh.vertices.push_back({radius * std::cos(t), height, radius * std::sin(t)});
    }
}

void buildPlane(MeshData& mesh) {
    // A 1.6 by 1.6 square in the y = 0 plane; Text objects get this same plane.
    mesh.vertices = {{-0.8, 0, -0.8}, {0.8, 0, -0.8}, {0.8, 0, 0.8}, {-0.8, 0, 0.8}};
    mesh.faces.push_back(makeFace({0, 1, 2, 3}));
}

void buildSphere(MeshData& mesh) {
    constexpr int kSegments = 12;
    // The top pole comes first, then rings k = 1..5 at polar angle k·30°, so ring 3 is the equator
    // with radius 0.72. That gives 1 + 5·12 + 1 = 62 vertices.
    mesh.vertices.push_back({0.0, 0.72, 0.0});
    for (int k = 1; k <= 5; ++k) {
        appendRing(mesh, kSegments, 0.72 * std::cos(k * kPi / 6.0), 0.72 * std::sin(k * kPi / 6.0));
    }
    mesh.vertices.push_back({0.0, -0.72, 0.0});
    // ring(k, j) is the vertex of ring k, segment j, with j wrapped so j = 12 closes the ring:
    // ring(1, 0) = 1, ring(5, 11) = 60.
    auto ring = [](int k, int j) { return 1 + kSegments * (k - 1) + (j % kSegments); };
    for (int j = 0; j < kSegments; ++j) mesh.faces.push_back(makeFace({0, ring(1, j), ring(1, j + 1)}));
    // The band quads run the same way as the cap triangles (each edge used once each way), so the
    // ball is one smooth surface wound like the other primitives.
    for (int k = 1; k <= 4; ++k) {
        for (int j = 0; j < kSegments; ++j) {
            mesh.faces.push_back(
                makeFace({ring(k, j), ring(k + 1, j), ring(k + 1, j + 1), ring(k, j + 1)}));
        }
    }
    // 61 is the bottom pole's index, fixed by the vertex count above. Changing kSegments or the
    // ring count must change it too. The sphere ends with 12 + 48 + 12 = 72 faces.
    for (int j = 0; j < kSegments; ++j) mesh.faces.push_back(makeFace({ring(5, j + 1), ring(5, j), 61}));
}

void buildCylinder(MeshData& mesh) {
    constexpr int n = 18;
    // The lower ring takes indices 0..17 and the upper ring 18..35; caps and sides reach the upper
    // ring by adding n.
    appendRing(mesh, n, -0.55, 0.5);
    appendRing(mesh, n, 0.55, 0.5);
    std::vector<std::int32_t> bottom;
    // The bottom cap lists its ring backwards and the top cap forwards, so the two caps face
    // opposite ways.
    for (int i = n - 1; i >= 0; --i) bottom.push_back(i);
    std::vector<std::int32_t> top;
    for (int i = 0; i < n; ++i) top.push_back(n + i);
    mesh.faces.push_back(makeFace(bottom));
    mesh.faces.push_back(makeFace(top));
    for (int i = 0; i < n; ++i) {
        const int next = (i + 1) % n;
        // Quad i pairs i and next with their partners n higher; i = 17 wraps next to 0, giving
        // {17, 0, 18, 35} and closing the tube.
        mesh.faces.push_back(makeFace({i, next, next + n, i + n}));
    }
}

void buildCone(MeshData& mesh) {
    constexpr int n = 18;
    appendRing(mesh, n, -0.55, 0.5);
    // The apex takes index n = 18, right after the base ring. The base cap runs backwards like the
    // cylinder's bottom, and each side triangle is {i, i+1, apex}.
    mesh.vertices.push_back({0.0, 0.72, 0.0});
    std::vector<std::int32_t> base;
    for (int i = n - 1; i >= 0; --i) base.push_back(i);
    mesh.faces.push_back(makeFace(base));
    for (int i = 0; i < n; ++i) mesh.faces.push_back(makeFace({i, (i + 1) % n, n}));
}

void buildTorus(MeshData& mesh) {
    constexpr int kRing = 16;
    constexpr int kTube = 8;
    for (int i = 0; i < kRing; ++i) {
        const double u = i * 2.0 * kPi / kRing;
        for (int j = 0; j < kTube; ++j) {
            const double v = j * 2.0 * kPi / kTube;
            // Ring radius 0.55, tube radius 0.18. Vertex (i, j) lands at index kTube·i + j, e.g.
            // (2, 3) gives 19.
            const double r = 0.55 + 0.18 * std::cos(v);
            mesh.vertices.push_back({r * std::cos(u), 0.18 * std::sin(v), r * std::sin(u)});
        }
    }
    for (int i = 0; i < kRing; ++i) {
        const int i2 = (i + 1) % kRing;
        for (int j = 0; j < kTube; ++j) {
            // Both directions wrap, so the surface closes into 16·8 = 128 quads with no open edge.
            const int j2 = (j + 1) % kTube;
            mesh.faces.push_back(
                makeFace({kTube * i + j, kTube * i2 + j, kTube * i2 + j2, kTube * i + j2}));
        }
    }
}

void buildCube(MeshData& mesh) {
    // Vertices 0..3 lie on z = -0.5 and 4..7 on z = 0.5.
    mesh.vertices = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                     {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5}};
    mesh.faces = {makeFace({0, 1, 2, 3}), makeFace({4, 7, 6, 5}), makeFace({0, 4, 5, 1}),
                  makeFace({1, 5, 6, 2}), makeFace({2, 6, 7, 3}), makeFace({3, 7, 4, 0})};
}

bool isMeshOrText(const SceneObject& object) {
    return object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
}

bool hasUnsafeVertex(const MeshData& mesh) {
    for (const Vec3& v : mesh.vertices) {
        for (double c : {v.x, v.y, v.z}) {
            // One infinite, NaN or far-out coordinate marks the whole mesh, since no single face
            // can be dropped to remove it.
            if (!std::isfinite(c) || std::fabs(c) >= 1e6) return true;
        }
    }
    return false;
}

bool isGuardKeptFace(const MeshFace& face, std::size_t vertexCount) {
    const std::size_t n = face.indices.size();
    // A face is dropped for fewer than 3 or more than 128 corners, or any negative or out-of-range
    // index.
    if (n < 3 || n > kMaxGuardFaceCorners) return false;
    for (std::int32_t index : face.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) return false;
    }
    // Every face of every loaded mesh passes here: a repeated corner is found without a heap
    // allocation, by comparing pairs in the common small face and in a sorted copy otherwise.
    constexpr std::size_t kPairwiseCorners = 8;
    if (n <= kPairwiseCorners) {
        for (std::size_t i = 1; i < n; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (face.indices[i] == face.indices[j]) return false;
            }
        }
        return true;
    }
    // Only faces of 9..128 corners reach here; the size check above guarantees the copy fits the
    // fixed array.
    std::array<std::int32_t, kMaxGuardFaceCorners> sorted;
    std::copy(face.indices.begin(), face.indices.end(), sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n));
    return std::adjacent_find(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n)) ==
           sorted.begin() + static_cast<std::ptrdiff_t>(n);
}

}  // namespace

MeshData makePrimitiveMeshData(const std::wstring& label) {
    MeshData mesh;
    // Group and Empty get no vertices, faces or edges. Every other unknown label, the empty one
    // included, falls to the cube.
    if (label == L"Group" || label == L"Empty") return mesh;
    if (label == L"Plane" || label == L"Text") {
        buildPlane(mesh);
    } else if (label == L"Sphere") {
        buildSphere(mesh);
    } else if (label == L"Cylinder") {
        buildCylinder(mesh);
    } else if (label == L"Cone") {
        buildCone(mesh);
    } else if (label == L"Torus") {
        buildTorus(mesh);
    } else {
        buildCube(mesh);
    }
    // Only edges are built here; normals, bounds and counts wait for finalizeMeshData.
    buildMeshEdges(mesh);
    return mesh;
}

void rebuildObjectMesh(SceneObject& object) {
    if (isMeshOrText(object)) {
        object.meshData = makePrimitiveMeshData(object.mesh.primitive);
    } else if (object.kind == ObjectKind::Group) {
        object.meshData = makePrimitiveMeshData(L"Group");
    } else {
        object.meshData = makePrimitiveMeshData(L"Empty");
    }
    finalizeMeshData(object);
}

MeshGuardProblem findMeshGuardProblem(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.faces.empty()) return MeshGuardProblem::Empty;
    // Whole-mesh limits come before the face scan, so an oversized mesh is reported without
    // walking its faces.
    if (mesh.vertices.size() > kMaxUsableMeshVertices || mesh.faces.size() > kMaxUsableMeshFaces) {
        return MeshGuardProblem::TooLarge;
    }
    if (hasUnsafeVertex(mesh)) return MeshGuardProblem::UnsafeVertex;
    std::size_t zeroArea = 0;
    for (const MeshFace& face : mesh.faces) {
        if (face.indices.size() > kMaxGuardFaceCorners) return MeshGuardProblem::FaceTooLong;
        if (!isGuardKeptFace(face, mesh.vertices.size())) return MeshGuardProblem::FaceMalformed;
        if (isZeroAreaFace(mesh, face)) ++zeroArea;
    }
    // Half the faces rounded down, at least 1. With 10 faces, 5 zero-area faces pass and 6 give
    // HeavilyDegenerate; a single zero-area face passes.
    const std::size_t allowed = std::max<std::size_t>(1, mesh.faces.size() / 2);
    return zeroArea > allowed ? MeshGuardProblem::HeavilyDegenerate : MeshGuardProblem::None;
}

bool guardLoadedMesh(SceneObject& object, MeshDerivedFields derived) {
    // Only Mesh and Text objects carry checked geometry. Other kinds pass untouched and count as
    // kept.
    if (!isMeshOrText(object)) return true;
    MeshData& mesh = object.meshData;
    // These failures cannot be mended face by face, so the primitive replaces the mesh and the
    // call reports false.
    if (mesh.vertices.empty() || mesh.faces.empty() || mesh.vertices.size() > kMaxUsableMeshVertices ||
        mesh.faces.size() > kMaxUsableMeshFaces || hasUnsafeVertex(mesh)) {
        rebuildObjectMesh(object);
        object.meshData.validation +=
            L" | Phase 46.3 import guard rebuilt unsafe/missing meshData from primitive metadata";
        return false;
    }
    // Mostly every face is kept as it is: then the faces stay where they are, and derived
    // fields already made of them are kept too (the project reader's, made as it installed the
    // mesh a moment before).
    bool changed = false;
    std::size_t keptCount = 0;
    for (MeshFace& face : mesh.faces) {
        // A malformed face is only marked as a change here. It is removed in the pass below, so
        // the common all-kept case moves nothing.
        if (!isGuardKeptFace(face, mesh.vertices.size())) {
            changed = true;
            continue;
        }
        // -3 becomes 0 and 40 becomes 31. A clamped index counts as a change, which forces
        // finalizeMeshData below.
        const std::int32_t index = face.materialIndex < 0 ? 0 : (face.materialIndex > 31 ? 31 : face.materialIndex);
        changed = changed || index != face.materialIndex;
        face.materialIndex = index;
        ++keptCount;
    }
    if (keptCount == 0) {
        rebuildObjectMesh(object);
        object.meshData.validation += L" | Phase 46.3 import guard rebuilt mesh with no valid faces";
        return false;
    }
    // The second pass re-tests each face against the same vertex count, and the kept faces keep
    // their order.
    if (keptCount < mesh.faces.size()) {
        std::vector<MeshFace> kept;
        kept.reserve(keptCount);
        for (MeshFace& face : mesh.faces) {
            if (isGuardKeptFace(face, mesh.vertices.size())) kept.push_back(std::move(face));
        }
        mesh.faces = std::move(kept);
    }
    // With Current and nothing changed, the existing derived fields, including degenerateFaces,
    // are kept as they are.
    if (changed || derived == MeshDerivedFields::Stale) finalizeMeshData(object);
    const std::int32_t faceCount = static_cast<std::int32_t>(mesh.faces.size());
    // At most half the faces (at least 1) may be degenerate: 6 of 12 keeps the mesh, 7 of 12
    // rebuilds it.
    if (mesh.degenerateFaces <= std::max(1, faceCount / 2)) {
        mesh.validation += L" | Phase 46.3 import-safe geometry verified";
        return true;
    }
    rebuildObjectMesh(object);
    object.meshData.validation += L" | Phase 46.3 import guard rebuilt heavily degenerate mesh";
    return false;
}

}  // namespace bh
