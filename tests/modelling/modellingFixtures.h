// Small exact scenes for the modelling tests: a selected cube, a single quad, a plain mesh from
// a vertex and face list, and the status line read back.
#pragma once

#include <string>
#include <vector>

#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "scene/objectFactory.h"
#include "tests/scene/appStateFixture.h"
#include "tests/support/sampleScenes.h"

namespace bh {

// A Mesh object (not in the scene) with the given vertices and faces, finalised.
inline SceneObject makeMeshObject(std::vector<Vec3> vertices, std::vector<std::vector<std::int32_t>> faces) {
    SceneObject object;
    object.id = L"obj-1";
    object.name = L"Shape";
    object.kind = ObjectKind::Mesh;
    setRawMesh(object, std::move(vertices), std::move(faces));
    return object;
}

// A unit quad in the XZ plane, centred on the origin: 4 vertices, 1 face.
inline SceneObject makeQuadObject() {
    return makeMeshObject({{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}}, {{0, 1, 2, 3}});
}

// The starter cube "Cube" (id "obj-1"), centred on the origin: 8 vertices, 6 quads, 12 edges,
// one material slot. Made without the factory, so no id number is consumed.
inline SceneObject makeCubeObject() {
    SceneObject cube;
    cube.id = L"obj-1";
    cube.name = L"Cube";
    cube.kind = ObjectKind::Mesh;
    cube.mesh.primitive = L"Cube";
    rebuildObjectMesh(cube);
    normalizeMaterialSlots(cube);
    return cube;
}

// Adds the object to the scene, selects it and returns the scene's copy.
inline SceneObject& addSelected(SceneObject object) {
    appState.project.scene.objects.push_back(std::move(object));
    SceneObject& added = appState.project.scene.objects.back();
    appState.selectedObjectId = added.id;
    return added;
}

inline SceneObject& selectedObject() { return *findObjectById(appState.selectedObjectId); }

inline std::wstring bulleted(const std::wstring& text) { return L"\u25CF  " + text; }

}  // namespace bh
