#include "viewportFixtures.h"

#include <algorithm>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/primitiveMeshes.h"

namespace bh::testing {

void resetAppState() { appState = AppState(); }

namespace {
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
    resetAppState();
    Scene& scene = appState.project.scene;
    scene.objects.push_back(makeMesh(L"obj-1", L"Cube"));
    scene.objects.push_back(makeCamera(L"obj-2", {0.0, 2.0, -6.0}, {-15.0, 0.0, 0.0}));
    scene.objects.push_back(makeLight(L"obj-3", L"Point", {3.0, 4.0, -3.0}, 2.5));
    scene.activeCameraId = L"obj-2";
    appState.selectedObjectId = L"obj-1";
}

PaintCanvas::PaintCanvas(int w, int h) : width(w), height(h) {
    dc = createCompatibleDc(DcHandle{});
    BitmapInfoHeader header;
    header.width = w;
    header.height = -h;
    bitmap = createDibSection(dc, header, &bits);
    previous = selectObject(dc, bitmap);
}

PaintCanvas::~PaintCanvas() {
    selectObject(dc, previous);
    deleteObject(bitmap);
    deleteDc(dc);
}

void PaintCanvas::paint(const ViewportPaintOptions& options) { paintViewport(dc, Rect{0, 0, width, height}, options); }

ColorRef PaintCanvas::at(int x, int y) const {
    if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    const std::uint32_t p = bits[static_cast<std::size_t>(y) * width + x];
    return rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int PaintCanvas::countColor(const Rect& box, ColorRef color) const {
    int count = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y) {
        for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x) count += at(x, y) == color ? 1 : 0;
    }
    return count;
}

std::size_t PaintCanvas::countDifferences(const PaintCanvas& other) const {
    if (other.width != width || other.height != height) return static_cast<std::size_t>(width) * height;
    std::size_t different = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) different += at(x, y) != other.at(x, y) ? 1 : 0;
    }
    return different;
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
