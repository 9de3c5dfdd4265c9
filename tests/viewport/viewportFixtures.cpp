/*
 * Builds the scene objects and paint options that the viewport tests share. Each maker starts from
 * makeObject, sets the fields of its kind and then calls rebuildObjectMesh. buildStarterScene
 * resets appState and appends three such objects to its scene. paintCanvas and objectsOnlyOptions
 * let a test paint the current appState into a DrawingCanvas with a chosen set of overlays.
 */
#include "viewportFixtures.h"

#include "scene/primitiveMeshes.h"
#include "shell/applicationReset.h"

namespace bh::testing {

namespace {
// This is the shared base for the three makers: only id, name, kind and position are set here, and
// every other field keeps SceneObject's default.
SceneObject makeObject(const std::wstring& id, ObjectKind kind, Vec3 position) {
    SceneObject object;
    object.id = id;
    object.name = id;
    object.kind = kind;
    object.transform.position = position;
    return object;
}
}  // namespace

SceneObject makeMesh(const std::wstring& id, const std::wstring& primitive, Vec3 position) {
    SceneObject object = makeObject(id, ObjectKind::Mesh, position);
    object.mesh.primitive = primitive;
    // Called last, after every field this maker sets, so the rebuild sees the chosen primitive.
    rebuildObjectMesh(object);
    return object;
}

SceneObject makeCamera(const std::wstring& id, Vec3 position, Vec3 rotation) {
    SceneObject object = makeObject(id, ObjectKind::Camera, position);
    object.transform.rotation = rotation;
    rebuildObjectMesh(object);
    return object;
}

SceneObject makeLight(const std::wstring& id, const std::wstring& type, Vec3 position, double intensity) {
    SceneObject object = makeObject(id, ObjectKind::Light, position);
    object.light.type = type;
    object.light.intensity = intensity;
    rebuildObjectMesh(object);
    return object;
}

void buildStarterScene() {
    resetApplicationState();
    Scene& scene = appState.project.scene;
    // The push order fixes the indices that objectAt relies on: 0 is the cube, 1 the camera and 2
    // the light.
    scene.objects.push_back(makeMesh(L"obj-1", L"Cube"));
    scene.objects.push_back(makeCamera(L"obj-2", {0.0, 2.0, -6.0}, {-15.0, 0.0, 0.0}));
    scene.objects.push_back(makeLight(L"obj-3", L"Point", {3.0, 4.0, -3.0}, 2.5));
    scene.activeCameraId = L"obj-2";
    appState.selectedObjectId = L"obj-1";
}

void paintCanvas(DrawingCanvas& canvas, const ViewportPaintOptions& options) {
    paintViewport(canvas.dc, Rect{0, 0, canvas.width, canvas.height}, options);
}

ViewportPaintOptions objectsOnlyOptions() {
    ViewportPaintOptions o;
    o.showGrid = false;
    o.showSelection = false;
    o.showCameraOverlays = false;
    o.showObjectIcons = false;
    o.showHud = false;
    return o;
}

}  // namespace bh::testing
