// The drawing path of the viewport: filled, outlined polygons and lines into a memory context
// of the viewport's usual size, with a brush made and deleted per polygon as its painter does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/paintTarget.h"
#include "platform/application.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"

namespace bh {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 860;

// A fixed pseudo-random sequence, so every run draws the same picture.
struct Sequence {
    std::uint32_t state = 12345u;
    int next(int limit) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(limit));
    }
};

struct Scene {
    std::vector<Point> corners;  // four per polygon
    std::vector<ColorRef> colors;
    std::vector<Point> edges;  // two per line
};

// Small quads as a mesh projects them (a few to a few dozen pixels across).
Scene makeScene(int polygons, int lines, int size) {
    Scene scene;
    Sequence random;
    for (int i = 0; i < polygons; ++i) {
        const int x = random.next(kWidth), y = random.next(kHeight);
        scene.corners.push_back({x, y});
        scene.corners.push_back({x + 2 + random.next(size), y + random.next(4)});
        scene.corners.push_back({x + 2 + random.next(size), y + 2 + random.next(size)});
        scene.corners.push_back({x + random.next(4), y + 2 + random.next(size)});
        scene.colors.push_back(rgb(random.next(256), random.next(256), random.next(256)));
    }
    for (int i = 0; i < lines; ++i) {
        const int x = random.next(kWidth), y = random.next(kHeight);
        scene.edges.push_back({x, y});
        scene.edges.push_back({x + random.next(2 * size) - size, y + random.next(2 * size) - size});
    }
    return scene;
}

void fillPolygons(benchmark::State& state) {
    const int count = 20000;
    const Scene scene = makeScene(count, 0, int(state.range(0)));
    PaintTarget target(kWidth, kHeight);
    const PenHandle outline = createPen(PS_SOLID, 1, rgb(58, 72, 92));
    const PenHandle oldPen = selectObject(target.dc, outline);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const BrushHandle brush = createSolidBrush(scene.colors[size_t(i)]);
            const BrushHandle oldBrush = selectObject(target.dc, brush);
            polygon(target.dc, &scene.corners[size_t(i) * 4], 4);
            selectObject(target.dc, oldBrush);
            deleteObject(brush);
        }
    }
    selectObject(target.dc, oldPen);
    deleteObject(outline);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["polygons_per_second"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(fillPolygons)->Arg(8)->Arg(40)->Unit(benchmark::kMillisecond);

void drawLines(benchmark::State& state) {
    const int count = 20000;
    const Scene scene = makeScene(0, count, 60);
    PaintTarget target(kWidth, kHeight);
    const PenHandle pen = createPen(PS_SOLID, int(state.range(0)), rgb(100, 122, 148));
    const PenHandle oldPen = selectObject(target.dc, pen);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            moveToEx(target.dc, scene.edges[size_t(i) * 2].x, scene.edges[size_t(i) * 2].y, nullptr);
            lineTo(target.dc, scene.edges[size_t(i) * 2 + 1].x, scene.edges[size_t(i) * 2 + 1].y);
        }
    }
    selectObject(target.dc, oldPen);
    deleteObject(pen);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["lines_per_second"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(drawLines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh

// The platform (fonts, application object) must exist before any context is made.
int main(int argc, char** argv) {
    if (!bh::startPlatform(argc, argv, bh::PlatformMode::Offscreen)) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bh::stopPlatform();
    return 0;
}
