// Modifier previews evaluated and painted per frame at the main window's viewport size: a
// 20,000-vertex grid with Array (32 copies) and Bend, and a 2,000-quad grid with Subdivision at
// level 2; each also evaluated alone, and the first while the view orbits and after each change
// of a parameter. Each paint case reports the polygons filled and lines drawn per paint; beside
// it, its floor row (the name with "Floor" appended): Qt's own fill of the polygons that paint
// fills (paintTarget.h).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/paintTarget.h"
#include "modelling/modifierEntries.h"
#include "modelling/modifierPreview.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "shell/applicationReset.h"
#include "tests/support/sampleScenes.h"
#include "viewport/viewportDrawing.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 860;

void installScene(const SceneObject& object) {
    resetApplicationState();
    newProject();
    appState.project.scene.objects.push_back(object);
    appState.selectedObjectId = object.id;
}

void paintArrayBend(benchmark::State& state) {
    installScene(makeArrayBendPreviewGrid());
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    measureViewportPaints(state, kWidth, kHeight);
}
BENCHMARK(paintArrayBend)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void paintArrayBendFloor(benchmark::State& state) {
    installScene(makeArrayBendPreviewGrid());
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    measureViewportPaintFloor(state, kWidth, kHeight);
}
BENCHMARK(paintArrayBendFloor)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same while orbiting: every paint sees a new view (the dense copies' cached polygons are
// rebuilt with the lighter budgets of a drag).
void paintArrayBendOrbiting(benchmark::State& state) {
    installScene(makeArrayBendPreviewGrid());
    appState.project.scene.viewportShadingMode = ShadingMode::Lit;
    appState.orbitDragging = true;
    measureOrbitingPaints(state, kWidth, kHeight);
}
BENCHMARK(paintArrayBendOrbiting)->Unit(benchmark::kMillisecond);

// Each paint after the Bend's angle changed: the stack is evaluated again, and every copy's
// sampled preview and feature edges are made again (what a parameter dragged in the inspector
// costs each step).
void paintArrayBendChanged(benchmark::State& state) {
    installScene(makeArrayBendPreviewGrid());
    appState.project.scene.viewportShadingMode = ShadingMode::Lit;
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    double angle = 45.0;
    for (auto _ : state) {
        angle += 1.0;
        setModifierParamNumber(appState.project.scene.objects.back().modifierStack[1], L"angle", angle);
        paintViewport(target.dc, viewport, options);
    }
}
BENCHMARK(paintArrayBendChanged)->Unit(benchmark::kMillisecond);

void paintSubdivision(benchmark::State& state) {
    installScene(makeSubdivisionPreviewGrid());
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    measureViewportPaints(state, kWidth, kHeight);
}
BENCHMARK(paintSubdivision)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void paintSubdivisionFloor(benchmark::State& state) {
    installScene(makeSubdivisionPreviewGrid());
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    measureViewportPaintFloor(state, kWidth, kHeight);
}
BENCHMARK(paintSubdivisionFloor)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void evaluateArrayBend(benchmark::State& state) {
    const SceneObject object = makeArrayBendPreviewGrid();
    for (auto _ : state) benchmark::DoNotOptimize(evaluateModifierPreviewList(object));
}
BENCHMARK(evaluateArrayBend)->Unit(benchmark::kMillisecond);

void evaluateSubdivision(benchmark::State& state) {
    const SceneObject object = makeSubdivisionPreviewGrid();
    for (auto _ : state) benchmark::DoNotOptimize(evaluateModifierPreviewList(object));
}
BENCHMARK(evaluateSubdivision)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
