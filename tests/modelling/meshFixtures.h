// Small exact meshes for the Edit Mesh tests: the primitive cube and torus, a flat strip of
// quads, a grid on a tilted plane (coordinates that round), an open grid with relief, a 200-gon,
// and the helpers that build faces and selections, read face lists back and measure winding.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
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

// An open n x n grid of 0.4-wide quads in the ground plane, wound as the Plane primitive is
// (front up), with relief: its inner vertices rise and fall by up to 0.3, so no centre of it
// lies on its surface and no face is parallel to another by accident.
inline MeshData reliefGrid(int n) {
    MeshData mesh;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const bool inner = i > 0 && j > 0 && i < n && j < n;
            const double y = inner ? 0.3 * std::sin(1.3 * i + 0.7) * std::cos(0.9 * j - 0.4) : 0.0;
            mesh.vertices.push_back({0.4 * (i - n / 2.0), y, 0.4 * (j - n / 2.0)});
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

// How many times a face runs along an edge in a direction another face already runs it: 0 for a
// consistently wound mesh (every shared edge run once each way).
inline std::size_t countRepeatedDirectedEdges(const MeshData& mesh) {
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (const MeshFace& f : mesh.faces) {
        for (std::size_t i = 0; i < f.indices.size(); ++i) {
            const std::int32_t from = f.indices[i];
            const std::int32_t to = f.indices[(i + 1) % f.indices.size()];
            if (from != to) runs.emplace_back(from, to);
        }
    }
    std::sort(runs.begin(), runs.end());
    std::size_t repeated = 0;
    for (std::size_t i = 1; i < runs.size(); ++i) repeated += runs[i] == runs[i - 1] ? 1 : 0;
    return repeated;
}

// True when every edge of the mesh is held by at least two faces.
inline bool isClosedMesh(const MeshData& mesh) {
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
    for (const MeshFace& f : mesh.faces) {
        for (std::size_t i = 0; i < f.indices.size(); ++i) {
            const std::int32_t a = f.indices[i];
            const std::int32_t b = f.indices[(i + 1) % f.indices.size()];
            if (a != b) edges.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const bool twin = (i > 0 && edges[i - 1] == edges[i]) || (i + 1 < edges.size() && edges[i + 1] == edges[i]);
        if (!twin) return false;
    }
    return !edges.empty();
}

// Six times the signed volume the faces enclose, by the right-handed cross product of their
// fans: negative for every closed primitive as it is built.
inline double signedVolume6(const MeshData& mesh) {
    double volume = 0.0;
    for (const MeshFace& f : mesh.faces) {
        const Vec3& a = mesh.vertices[static_cast<std::size_t>(f.indices[0])];
        for (std::size_t k = 1; k + 1 < f.indices.size(); ++k) {
            const Vec3& b = mesh.vertices[static_cast<std::size_t>(f.indices[k])];
            const Vec3& c = mesh.vertices[static_cast<std::size_t>(f.indices[k + 1])];
            volume += dot(a, cross(b, c));
        }
    }
    return volume;
}

inline std::vector<std::vector<std::int32_t>> cornerLists(const MeshData& mesh) {
    std::vector<std::vector<std::int32_t>> out;
    for (const MeshFace& f : mesh.faces) out.push_back(f.indices.toVector());
    return out;
}

}  // namespace bh
