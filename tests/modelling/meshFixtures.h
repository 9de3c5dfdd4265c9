// Small exact meshes for the Edit Mesh tests: the primitive cube and torus, a flat strip of
// quads, a grid on a tilted plane (coordinates that round), a 200-gon, and the helpers that
// build faces and selections and read face lists back.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "modelling/editMeshMode.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"

namespace bh {

inline MeshFace face(std::vector<std::int32_t> indices, std::int32_t material = 0,
                     std::vector<std::int32_t> uvs = {}) {
    MeshFace f;
    f.indices = std::move(indices);
    f.uvIndices = std::move(uvs);
    f.materialIndex = material;
    return f;
}

inline MeshData withEdges(MeshData mesh) {
    buildMeshEdges(mesh);
    return mesh;
}

// The primitive cube: 8 corners at +-0.5, 6 quads wound toward its centre.
inline MeshData cubeMesh() { return makePrimitiveMeshData(L"Cube"); }
// The primitive torus: 16 x 8 quads.
inline MeshData torusMesh() { return makePrimitiveMeshData(L"Torus"); }

// n unit quads in a row along x on the ground plane, all wound the same way (normal -y).
inline MeshData quadStrip(int n) {
    MeshData mesh;
    for (int i = 0; i <= n; ++i) {
        mesh.vertices.push_back({static_cast<double>(i), 0.0, 0.0});
        mesh.vertices.push_back({static_cast<double>(i), 0.0, 1.0});
    }
    for (int i = 0; i < n; ++i) mesh.faces.push_back(face({2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1}));
    return withEdges(mesh);
}

// An n x n grid of quads on a plane tilted about two axes; its coordinates do not round-trip
// through arithmetic exactly, so any test decided by rounding would show.
inline MeshData tiltedGrid(int n) {
    MeshData mesh;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const double x = 0.1 * i;
            const double z = 0.1 * j;
            mesh.vertices.push_back({x * 0.8 + z * 0.1, x * 0.3 + z * 0.7, z * 0.6 - x * 0.2});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            mesh.faces.push_back(face({a, a + 1, a + n + 2, a + n + 1}));
        }
    }
    return withEdges(mesh);
}

// One face of 200 corners on a unit circle in the ground plane.
inline MeshData polygon200() {
    MeshData mesh;
    std::vector<std::int32_t> ring;
    for (int i = 0; i < 200; ++i) {
        const double t = i * 2.0 * kPi / 200.0;
        mesh.vertices.push_back({std::cos(t), 0.0, std::sin(t)});
        ring.push_back(i);
    }
    mesh.faces.push_back(face(ring));
    return withEdges(mesh);
}

inline ComponentLists facesSelected(std::vector<std::int32_t> faces) { return {{}, {}, std::move(faces)}; }
inline ComponentLists edgesSelected(std::vector<std::int32_t> edges) { return {{}, std::move(edges), {}}; }
inline ComponentLists verticesSelected(std::vector<std::int32_t> vertices) { return {std::move(vertices), {}, {}}; }

// The index of the edge joining a and b, or -1.
inline std::int32_t findEdge(const MeshData& mesh, std::int32_t a, std::int32_t b) {
    const MeshEdge wanted{std::min(a, b), std::max(a, b)};
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        if (mesh.edges[e] == wanted) return static_cast<std::int32_t>(e);
    }
    return -1;
}

inline std::vector<std::vector<std::int32_t>> cornerLists(const MeshData& mesh) {
    std::vector<std::vector<std::int32_t>> out;
    for (const MeshFace& f : mesh.faces) out.push_back(f.indices);
    return out;
}

}  // namespace bh
