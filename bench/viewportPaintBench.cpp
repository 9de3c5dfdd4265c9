// Viewport paints offscreen at the main window's viewport size: the default project in each
// shading mode, a 13,000-triangle closed mesh in Solid and Lit (just under the limits of a mesh
// drawn in full), a 30,000-quad grid in Solid and Lit (its 60,000 edges make it a dense mesh,
// drawn from its sampled preview), 1,000 objects with 100 lights in Lit, and parent chains
// 1,000 and 10,000 deep. Each case reports the polygons filled and lines drawn per paint. The
// floor: Qt's own polygon fill of the same polygons in the same colours, nothing else.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "bench/paintTarget.h"
#include "materials/materialShading.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "scene/primitiveMeshes.h"
#include "viewport/meshDrawing.h"
#include "viewport/meshPolygons.h"
#include "viewport/viewportDrawing.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 860;

void runPaints(benchmark::State& state) {
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);  // warm the caches and scratch buffers
    viewportDrawCounts() = {};
    paintViewport(target.dc, viewport, options);
    const ViewportDrawCounts perPaint = viewportDrawCounts();
    for (auto _ : state) paintViewport(target.dc, viewport, options);
    state.counters["polygons"] = static_cast<double>(perPaint.polygonsFilled);
    state.counters["lines"] = static_cast<double>(perPaint.linesDrawn);
}

void paintDefaultScene(benchmark::State& state) {
    appState = AppState{};
    newProject();
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    runPaints(state);
}
BENCHMARK(paintDefaultScene)
    ->ArgName("mode")
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)
    ->Unit(benchmark::kMillisecond);

// A closed latitude-longitude sphere of triangles: 100 slices, 66 bands, poles as fans;
// 13,000 triangles, 6,502 vertices, 19,500 edges (just under the dense-mesh limits).
SceneObject makeDenseSphere() {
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

void paintDenseMesh(benchmark::State& state) {
    appState = AppState{};
    newProject();
    appState.project.scene.objects[0] = makeDenseSphere();
    appState.selectedObjectId.clear();
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    state.counters["faces"] = static_cast<double>(appState.project.scene.objects[0].meshData.faces.size());
    runPaints(state);
}
BENCHMARK(paintDenseMesh)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same while the view orbits: every paint sees a new view, so nothing of the last one is kept.
void paintDenseMeshOrbiting(benchmark::State& state) {
    appState = AppState{};
    newProject();
    appState.project.scene.objects[0] = makeDenseSphere();
    appState.selectedObjectId.clear();
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    for (auto _ : state) {
        appState.viewYaw += 0.5;
        paintViewport(target.dc, viewport, options);
    }
}
BENCHMARK(paintDenseMeshOrbiting)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A rippled grid of 200 x 150 quads over 5 x 5 units: 30,000 faces.
SceneObject makeGrid30k() {
    SceneObject object;
    object.id = L"obj-grid";
    object.name = L"Grid";
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    const int columns = 200;
    const int rows = 150;
    MeshData& mesh = object.meshData;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const double x = 5.0 * c / columns - 2.5;
            const double z = 5.0 * r / rows - 2.5;
            mesh.vertices.push_back({x, 0.08 * std::sin(5 * x) * std::cos(4 * z), z});
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c;
            MeshFace face;
            face.indices = {a, a + 1, a + columns + 2, a + columns + 1};
            mesh.faces.push_back(face);
        }
    }
    finalizeMeshData(object);
    return object;
}

void paintGrid30k(benchmark::State& state) {
    appState = AppState{};
    newProject();
    appState.project.scene.objects[0] = makeGrid30k();
    appState.selectedObjectId.clear();
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    runPaints(state);
}
BENCHMARK(paintGrid30k)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Qt's bare fill of the polygons the paint of the dense sphere (argument 0) or the 30,000-face
// grid (1) fills, in their order and colours: straight into an image through one painter with
// no pen, the least a paint of that mesh can cost through Qt.
void fillWithQtOnly(benchmark::State& state) {
    appState = AppState{};
    newProject();
    appState.project.scene.objects[0] = state.range(0) == 0 ? makeDenseSphere() : makeGrid30k();
    appState.selectedObjectId.clear();
    appState.project.scene.viewportShadingMode = ShadingMode::Solid;
    const SceneObject& object = appState.project.scene.objects[0];
    PaintTarget target(kWidth, kHeight);
    const MeshPaintContext context = makeMeshPaintContext(target.dc, Rect{0, 0, kWidth, kHeight});
    std::vector<DrawPolygon> polygons;
    buildDrawPolygons(object, context.view, context.viewport, polygons);
    sortPolygonsFarToNear(polygons);
    std::vector<FaceFill> fills;
    fillMaterialFaceFills(object, polygons, ShadingMode::Solid, context.lighting, false, fills);
    std::vector<std::vector<QPoint>> shapes;
    std::vector<QColor> colors;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (!fills[i].drawn) continue;
        std::vector<QPoint> shape;
        for (const Point& p : polygons[i].points) shape.emplace_back(p.x, p.y);
        shapes.push_back(std::move(shape));
        colors.emplace_back(getRValue(fills[i].color), getGValue(fills[i].color), getBValue(fills[i].color));
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (auto _ : state) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            painter.setBrush(colors[i]);
            painter.drawPolygon(shapes[i].data(), static_cast<int>(shapes[i].size()), Qt::OddEvenFill);
        }
    }
    state.counters["polygons"] = static_cast<double>(shapes.size());
}
BENCHMARK(fillWithQtOnly)->ArgName("grid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 900 cubes on a 30 x 30 grid and 100 point lights above them, seen from the default view.
void installLitStress() {
    appState = AppState{};
    newProject();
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

void paintLitStress(benchmark::State& state) {
    installLitStress();
    runPaints(state);
}
BENCHMARK(paintLitStress)->Unit(benchmark::kMillisecond);

// The same while the view orbits: every face is projected, sorted and lit again on each paint.
void paintLitStressOrbiting(benchmark::State& state) {
    installLitStress();
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    for (auto _ : state) {
        appState.viewYaw += 0.5;
        paintViewport(target.dc, viewport, options);
    }
}
BENCHMARK(paintLitStressOrbiting)->Unit(benchmark::kMillisecond);

// A parent chain of N empties (a group nested N deep) over the starter scene, icons and
// selection drawn: every object's visibility is settled once per paint, not by a walk per object.
void paintDeepChain(benchmark::State& state) {
    appState = AppState{};
    newProject();
    Scene& scene = appState.project.scene;
    const int depth = static_cast<int>(state.range(0));
    for (int i = 0; i < depth; ++i) {
        SceneObject link;
        link.id = L"obj-chain" + std::to_wstring(i);
        link.name = link.id;
        link.kind = ObjectKind::Empty;
        if (i > 0) link.parentId = L"obj-chain" + std::to_wstring(i - 1);
        scene.objects.push_back(link);
    }
    runPaints(state);
    state.counters["triangles"] = countVisibleTriangles();
}
BENCHMARK(paintDeepChain)->ArgName("depth")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
