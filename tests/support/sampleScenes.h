// Test and benchmark helper: meshes written out by hand, and the heavy meshes and crowded scenes
// that the pinned paints, the saved bytes and the benchmarks build alike, so that a benchmark
// measures the very scene a test pins. Header only, for the benchmarks include it without the
// test library.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modelling/modifierEntries.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "scene/vectorMath.h"

namespace bh {

// Makes the vertices and faces (each a list of vertex indices) the object's mesh, finalised.
inline void setRawMesh(SceneObject& object, std::vector<Vec3> vertices, std::vector<std::vector<std::int32_t>> faces) {
    object.meshData.vertices = std::move(vertices);
    for (std::vector<std::int32_t>& indices : faces) {
        MeshFace face;
        face.indices = std::move(indices);
        object.meshData.faces.push_back(std::move(face));
    }
    finalizeMeshData(object);
}

// A closed latitude-longitude sphere of triangles: 100 slices, 66 bands, poles as fans;
// 13,000 triangles, 6,502 vertices, 19,500 edges (just under the limits of a mesh drawn in full).
inline SceneObject makeDenseSphere() {
    SceneObject object;
    object.id = L"obj-dense";
    object.name = L"Dense Sphere";
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    object.transform.scale = {2.5, 2.5, 2.5};
    const int slices = 100;
    const int rings = 65;  // rings of vertices between the poles
    MeshData& mesh = object.meshData;
    mesh.vertices.push_back({0.0, 1.0, 0.0});
    for (int r = 1; r <= rings; ++r) {
        const double phi = kPi * r / (rings + 1);
        for (int s = 0; s < slices; ++s) {
            const double theta = 2.0 * kPi * s / slices;
            mesh.vertices.push_back({std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)});
        }
    }
    mesh.vertices.push_back({0.0, -1.0, 0.0});
    const int bottom = static_cast<int>(mesh.vertices.size()) - 1;
    auto at = [&](int r, int s) { return 1 + (r - 1) * slices + (s % slices); };
    auto triangle = [&](int a, int b, int c) {
        MeshFace face;
        face.indices = {a, b, c};
        mesh.faces.push_back(face);
    };
    for (int s = 0; s < slices; ++s) triangle(0, at(1, s + 1), at(1, s));
    for (int r = 1; r < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    }
    for (int s = 0; s < slices; ++s) triangle(bottom, at(rings, s), at(rings, s + 1));
    finalizeMeshData(object);
    return object;
}

// The waves of a rippled grid: height * sin(xFrequency * x) * cos(zFrequency * z).
struct GridRipple {
    double height;
    double xFrequency;
    double zFrequency;
};
constexpr GridRipple kGridRipple{0.08, 5.0, 4.0};

// A rippled grid of columns x rows quads over size x size units in X and Z, centred. With
// checkerCell above 0 its faces alternate between material slots 0 and 1 in squares of that many
// quads; otherwise all stand on slot 0.
inline SceneObject makeRippledGrid(const std::wstring& id, const std::wstring& name, int columns, int rows, double size,
                                   int checkerCell = 0, GridRipple ripple = kGridRipple) {
    SceneObject object;
    object.id = id;
    object.name = name;
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    MeshData& mesh = object.meshData;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const double x = size * c / columns - size / 2;
            const double z = size * r / rows - size / 2;
            mesh.vertices.push_back(
                {x, ripple.height * std::sin(ripple.xFrequency * x) * std::cos(ripple.zFrequency * z), z});
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c;
            MeshFace face;
            face.indices = {a, a + 1, a + columns + 2, a + columns + 1};
            if (checkerCell > 0) face.materialIndex = (r / checkerCell + c / checkerCell) % 2;
            mesh.faces.push_back(face);
        }
    }
    finalizeMeshData(object);
    return object;
}

// Appends a grid of columns x rows quads to the mesh, as an import makes one: texture coordinates
// over 0..1, faces alternating between material slots 0 and 1 quad by quad; height(x, z) lifts the
// vertex of column x, row z. The caller finalizes the mesh.
template <typename Height>
void addTexturedCheckerGrid(MeshData& mesh, int columns, int rows, Height height) {
    for (int z = 0; z <= rows; ++z) {
        for (int x = 0; x <= columns; ++x) {
            mesh.vertices.push_back({x * 0.013 - 1.3, height(x, z), z * 0.017 - 1.7});
            mesh.uvs.push_back({x / double(columns), z / double(rows)});
        }
    }
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            const int a = z * (columns + 1) + x;
            MeshFace face;
            face.indices = {a, a + 1, a + columns + 2, a + columns + 1};
            face.uvIndices = face.indices;
            face.materialIndex = (x + z) % 2;
            mesh.faces.push_back(face);
        }
    }
}

// Replaces the objects of the open scene with 900 small cubes on a 30 x 30 grid, each turned
// turnStep degrees more about Y than the last (in a cycle of 13), and 100 point lights above them,
// nothing selected and no active camera, in Lit shading.
inline void installCubesUnderLights(double turnStep) {
    Scene& scene = appState.project.scene;
    scene.objects.clear();
    scene.activeCameraId.clear();
    appState.selectedObjectId.clear();
    for (int i = 0; i < 900; ++i) {
        SceneObject cube;
        cube.id = L"obj-c" + std::to_wstring(i);
        cube.name = cube.id;
        cube.kind = ObjectKind::Mesh;
        cube.mesh.primitive = L"Cube";
        cube.transform.position = {-7.25 + 0.5 * (i % 30), 0.0, -7.25 + 0.5 * (i / 30)};
        cube.transform.scale = {0.35, 0.35, 0.35};
        cube.transform.rotation = {0.0, turnStep * (i % 13), 0.0};
        rebuildObjectMesh(cube);
        scene.objects.push_back(cube);
    }
    for (int i = 0; i < 100; ++i) {
        SceneObject light;
        light.id = L"obj-l" + std::to_wstring(i);
        light.name = light.id;
        light.kind = ObjectKind::Light;
        light.light.type = L"Point";
        light.light.intensity = 0.2;
        light.transform.position = {-7.0 + 1.5 * (i % 10), 3.0, -7.0 + 1.5 * (i / 10)};
        rebuildObjectMesh(light);
        scene.objects.push_back(light);
    }
    scene.viewportShadingMode = ShadingMode::Lit;
}

// The modifier preview benchmarks' objects, on a gently rippled grid: 200 x 100 vertices (19,701
// quads) with Array (32 copies) and Bend about X, and 50 x 40 quads with Subdivision at viewport
// level 2 (32,000 quads). Both previews are dense meshes, drawn from their sampled previews.
inline SceneObject makeArrayBendPreviewGrid() {
    SceneObject object = makeRippledGrid(L"obj-grid", L"Grid", 199, 99, 1.0, 0, GridRipple{0.05, 6.0, 6.0});
    object.modifierStack.push_back(makeModifierEntry(object, L"Array"));
    setModifierParamNumber(object.modifierStack[0], L"count", 32);
    object.modifierStack.push_back(makeModifierEntry(object, L"Bend"));
    setModifierParamText(object.modifierStack[1], L"axis", L"X");
    return object;
}

inline SceneObject makeSubdivisionPreviewGrid() {
    SceneObject object = makeRippledGrid(L"obj-grid", L"Grid", 50, 40, 3.0, 0, GridRipple{0.05, 6.0, 6.0});
    object.modifierStack.push_back(makeModifierEntry(object, L"Subdivision"));
    setModifierParamNumber(object.modifierStack[0], L"viewportLevels", 2);
    return object;
}

}  // namespace bh
