// Modifier previews evaluated and painted per frame at the main window's viewport size: a
// 20,000-vertex grid with Array (32 copies) and Bend, and a 2,000-quad grid with Subdivision at
// level 2; each also evaluated alone, and the first while the view orbits. Each paint case reports the polygons filled and lines
// drawn per paint.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/paintTarget.h"
#include "modelling/modifierEntries.h"
#include "modelling/modifierPreview.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "viewport/viewportDrawing.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 860;

// A gently rippled grid of quads, `columns` x `rows` cells over `size` units in X and Z.
SceneObject makeGridObject(int columns, int rows, double size) {
    SceneObject object;
    object.id = L"obj-grid";
    object.name = L"Grid";
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    MeshData& mesh = object.meshData;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const double x = size * c / columns - size / 2;
            const double z = size * r / rows - size / 2;
            mesh.vertices.push_back({x, 0.05 * std::sin(6 * x) * std::cos(6 * z), z});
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

// 200 x 100 vertices (19,701 quads) with Array count 32 and Bend about Y.
SceneObject makeArrayBendObject() {
    SceneObject object = makeGridObject(199, 99, 1.0);
    object.modifierStack.push_back(makeModifierEntry(object, L"Array"));
    setModifierParamNumber(object.modifierStack[0], L"count", 32);
    object.modifierStack.push_back(makeModifierEntry(object, L"Bend"));
    setModifierParamText(object.modifierStack[1], L"axis", L"X");
    return object;
}

// 50 x 40 quads with Subdivision at viewport level 2 (32,000 quads drawn).
SceneObject makeSubdivisionObject() {
    SceneObject object = makeGridObject(50, 40, 3.0);
    object.modifierStack.push_back(makeModifierEntry(object, L"Subdivision"));
    setModifierParamNumber(object.modifierStack[0], L"viewportLevels", 2);
    return object;
}

void installScene(const SceneObject& object) {
    appState = AppState{};
    newProject();
    appState.project.scene.objects.push_back(object);
    appState.selectedObjectId = object.id;
}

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

void paintArrayBend(benchmark::State& state) {
    installScene(makeArrayBendObject());
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    runPaints(state);
}
BENCHMARK(paintArrayBend)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same while orbiting: every paint sees a new view (the dense copies' cached polygons are
// rebuilt with the lighter budgets of a drag).
void paintArrayBendOrbiting(benchmark::State& state) {
    installScene(makeArrayBendObject());
    appState.project.scene.viewportShadingMode = ShadingMode::Lit;
    appState.orbitDragging = true;
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    for (auto _ : state) {
        appState.viewYaw += 0.5;
        paintViewport(target.dc, viewport, options);
    }
}
BENCHMARK(paintArrayBendOrbiting)->Unit(benchmark::kMillisecond);

void paintSubdivision(benchmark::State& state) {
    installScene(makeSubdivisionObject());
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    runPaints(state);
}
BENCHMARK(paintSubdivision)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void evaluateArrayBend(benchmark::State& state) {
    const SceneObject object = makeArrayBendObject();
    for (auto _ : state) benchmark::DoNotOptimize(evaluateModifierPreviewList(object));
}
BENCHMARK(evaluateArrayBend)->Unit(benchmark::kMillisecond);

void evaluateSubdivision(benchmark::State& state) {
    const SceneObject object = makeSubdivisionObject();
    for (auto _ : state) benchmark::DoNotOptimize(evaluateModifierPreviewList(object));
}
BENCHMARK(evaluateSubdivision)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
