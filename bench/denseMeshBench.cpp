// Dense meshes in the viewport at the main window's viewport size: a 60,000-triangle torus
// (sampled from its preview cache) painted cold, repainted from the cache and painted 30 times
// while orbiting; a 100,000-triangle torus drawn as its bounding-box proxy; and a click on each
// through the real viewport window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/paintTarget.h"
#include "platform/input.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "shell/applicationReset.h"
#include "shell/mainControls.h"
#include "viewport/meshCaches.h"
#include "viewport/picking.h"
#include "viewport/viewportPaint.h"
#include "viewport/viewportWindow.h"

namespace bh {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 860;

// A torus of rings x sides quads, each split in two triangles: rings * sides vertices and
// 2 * rings * sides faces, closed and smooth (no crease edges).
SceneObject makeTorus(const std::wstring& id, int rings, int sides) {
    SceneObject object;
    object.id = id;
    object.name = id;
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    MeshData& mesh = object.meshData;
    for (int r = 0; r < rings; ++r) {
        const double u = 2.0 * kPi * r / rings;
        for (int s = 0; s < sides; ++s) {
            const double v = 2.0 * kPi * s / sides;
            const double w = 2.0 + 0.7 * std::cos(v);
            mesh.vertices.push_back({w * std::cos(u), 0.7 * std::sin(v), w * std::sin(u)});
        }
    }
    auto at = [&](int r, int s) { return (r % rings) * sides + (s % sides); };
    auto triangle = [&](int a, int b, int c) {
        MeshFace face;
        face.indices = {a, b, c};
        mesh.faces.push_back(face);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    }
    finalizeMeshData(object);
    return object;
}

// The default project with its cube replaced by the mesh, selected, in Lit shading.
void installMesh(const SceneObject& mesh) {
    resetApplicationState();
    newProject();
    appState.project.scene.objects[0] = mesh;
    appState.selectedObjectId = mesh.id;
    dropMeshCacheEntriesNotIn(Scene{});
}

const SceneObject& torus60k() {
    static const SceneObject mesh = makeTorus(L"obj-torus-60k", 300, 100);
    return mesh;
}

const SceneObject& torus100k() {
    static const SceneObject mesh = makeTorus(L"obj-torus-100k", 500, 100);
    return mesh;
}

void paintDenseFirstPaint(benchmark::State& state) {
    installMesh(torus60k());
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    for (auto _ : state) {
        state.PauseTiming();
        dropMeshCacheEntriesNotIn(Scene{});  // cold: both caches rebuilt
        state.ResumeTiming();
        paintViewport(target.dc, viewport, options);
    }
    state.counters["faces"] = static_cast<double>(torus60k().meshData.faces.size());
}
BENCHMARK(paintDenseFirstPaint)->Unit(benchmark::kMillisecond);

void paintDenseCachedRepaint(benchmark::State& state) {
    installMesh(torus60k());
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    const std::uint64_t builds = readMeshCacheCounts().previewBuilds;
    for (auto _ : state) paintViewport(target.dc, viewport, options);
    state.counters["rebuilds"] = static_cast<double>(readMeshCacheCounts().previewBuilds - builds);
}
BENCHMARK(paintDenseCachedRepaint)->Unit(benchmark::kMillisecond);

// One iteration is 30 paints, each after the orbit turned by one pixel's worth.
void paintDenseWhileOrbiting(benchmark::State& state) {
    installMesh(torus60k());
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    appState.orbitDragging = true;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            appState.viewYaw += 0.35;
            paintViewport(target.dc, viewport, options);
        }
    }
    appState.orbitDragging = false;
    state.counters["paints"] = 30;
}
BENCHMARK(paintDenseWhileOrbiting)->Unit(benchmark::kMillisecond);

void paintProxyMesh(benchmark::State& state) {
    installMesh(torus100k());
    PaintTarget target(kWidth, kHeight);
    const Rect viewport{0, 0, kWidth, kHeight};
    const ViewportPaintOptions options;
    for (auto _ : state) paintViewport(target.dc, viewport, options);
    state.counters["faces"] = static_cast<double>(torus100k().meshData.faces.size());
}
BENCHMARK(paintProxyMesh)->Unit(benchmark::kMillisecond);

// A click in the middle of the mesh through the viewport window of the main window's size.
void pickDenseMesh(benchmark::State& state) {
    static const bool registered = [] {
        WindowClass wc;
        wc.style = CS_DBLCLKS;
        wc.proc = &viewportWindowProc;
        wc.className = kViewportWindowClass;
        return registerClass(wc) != 0;
    }();
    installMesh(state.range(0) == 0 ? torus60k() : torus100k());
    const WindowHandle window = createWindowEx(0, kViewportWindowClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight,
                                               WindowHandle(), 0, InstanceHandle(), nullptr);
    if (!registered || !window) {
        state.SkipWithError("no viewport window");
        return;
    }
    appState.ui.viewportWindow = window;
    appState.selectedObjectId.clear();
    const Rect client = viewportClientRect();
    const int x = (client.left + client.right) / 2;
    const int y = client.top + (client.bottom - client.top) * 56 / 100;
    for (auto _ : state) {
        appState.selectedObjectId.clear();
        pickObjectAt(x, y);
    }
    state.counters["picked"] = appState.selectedObjectId.empty() ? 0.0 : 1.0;
    appState.ui.viewportWindow = WindowHandle();
    destroyWindow(window);
}
BENCHMARK(pickDenseMesh)->ArgName("proxy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
