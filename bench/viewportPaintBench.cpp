// Viewport paints offscreen at the main window's viewport size: the default project in each
// shading mode, a 13,000-triangle closed mesh in Solid and Lit (just under the limits of a mesh
// drawn in full), a 30,000-quad grid in Solid and Lit (its 60,000 edges make it a dense mesh,
// drawn from its sampled preview), 1,000 objects with 100 lights in Lit, and parent chains
// 1,000 and 10,000 deep. Each case reports the polygons filled and lines drawn per paint. Beside a
// paint row, its floor row (the name with "Floor" appended): Qt's own fill of the polygons that paint
// fills, in the same colours, nothing else (paintTarget.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/paintTarget.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "scene/primitiveMeshes.h"
#include "shell/applicationReset.h"
#include "tests/support/sampleScenes.h"
#include "viewport/viewportDrawing.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 860;

// The default project with its cube replaced by the object, nothing selected, in the mode.
void installInPlaceOfCube(const SceneObject& object, ShadingMode mode) {
    resetApplicationState();
    newProject();
    appState.project.scene.objects[0] = object;
    appState.selectedObjectId.clear();
    appState.project.scene.viewportShadingMode = mode;
}

void paintDefaultScene(benchmark::State& state) {
    resetApplicationState();
    newProject();
    appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(state.range(0));
    measureViewportPaints(state, kWidth, kHeight);
}
BENCHMARK(paintDefaultScene)
    ->ArgName("mode")
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)
    ->Unit(benchmark::kMillisecond);

void paintDenseMesh(benchmark::State& state) {
    installInPlaceOfCube(makeDenseSphere(), static_cast<ShadingMode>(state.range(0)));
    state.counters["faces"] = static_cast<double>(appState.project.scene.objects[0].meshData.faces.size());
    measureViewportPaints(state, kWidth, kHeight);
}
BENCHMARK(paintDenseMesh)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void paintDenseMeshFloor(benchmark::State& state) {
    installInPlaceOfCube(makeDenseSphere(), static_cast<ShadingMode>(state.range(0)));
    measureViewportPaintFloor(state, kWidth, kHeight);
}
BENCHMARK(paintDenseMeshFloor)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same while the view orbits: every paint sees a new view, so nothing of the last one is kept.
void paintDenseMeshOrbiting(benchmark::State& state) {
    installInPlaceOfCube(makeDenseSphere(), static_cast<ShadingMode>(state.range(0)));
    measureOrbitingPaints(state, kWidth, kHeight);
}
BENCHMARK(paintDenseMeshOrbiting)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A rippled grid of 200 x 150 quads over 5 x 5 units: 30,000 faces.
SceneObject makeGrid30k() { return makeRippledGrid(L"obj-grid", L"Grid", 200, 150, 5.0); }

void paintGrid30k(benchmark::State& state) {
    installInPlaceOfCube(makeGrid30k(), static_cast<ShadingMode>(state.range(0)));
    measureViewportPaints(state, kWidth, kHeight);
}
BENCHMARK(paintGrid30k)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void paintGrid30kFloor(benchmark::State& state) {
    installInPlaceOfCube(makeGrid30k(), static_cast<ShadingMode>(state.range(0)));
    measureViewportPaintFloor(state, kWidth, kHeight);
}
BENCHMARK(paintGrid30kFloor)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 900 cubes on a 30 x 30 grid and 100 point lights above them, seen from the default view.
void installLitStress() {
    resetApplicationState();
    newProject();
    installCubesUnderLights(0.0);
}

void paintLitStress(benchmark::State& state) {
    installLitStress();
    measureViewportPaints(state, kWidth, kHeight);
}
BENCHMARK(paintLitStress)->Unit(benchmark::kMillisecond);

void paintLitStressFloor(benchmark::State& state) {
    installLitStress();
    measureViewportPaintFloor(state, kWidth, kHeight);
}
BENCHMARK(paintLitStressFloor)->Unit(benchmark::kMillisecond);

// The same while the view orbits: every face is projected, sorted and lit again on each paint.
void paintLitStressOrbiting(benchmark::State& state) {
    installLitStress();
    measureOrbitingPaints(state, kWidth, kHeight);
}
BENCHMARK(paintLitStressOrbiting)->Unit(benchmark::kMillisecond);

// A parent chain of N empties (a group nested N deep) over the starter scene, icons and
// selection drawn: every object's visibility is settled once per paint, not by a walk per object.
void paintDeepChain(benchmark::State& state) {
    resetApplicationState();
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
    measureViewportPaints(state, kWidth, kHeight);
    state.counters["triangles"] = countVisibleTriangles();
}
BENCHMARK(paintDeepChain)->ArgName("depth")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
