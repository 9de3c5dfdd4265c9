// Benchmark helper: the memory device context with a compatible bitmap that the paint benchmarks
// draw into, as the windows' back buffers are made (owned for one benchmark run), and the loops
// that paint the viewport of appState into it.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "viewport/viewportDrawing.h"
#include "viewport/viewportPaint.h"

namespace bh {

struct PaintTarget {
    DcHandle dc;
    BitmapHandle bitmap;
    BitmapHandle previous;
    PaintTarget(int width, int height) {
        dc = createCompatibleDc(DcHandle{});
        bitmap = createCompatibleBitmap(dc, width, height);
        previous = selectObject(dc, bitmap);
    }
    ~PaintTarget() {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;
};

// Times repaints of an unchanged view, after one paint that warms the caches and scratch buffers;
// reports the polygons filled and lines drawn per paint.
inline void measureViewportPaints(benchmark::State& state, int width, int height) {
    PaintTarget target(width, height);
    const Rect viewport{0, 0, width, height};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    viewportDrawCounts() = {};
    paintViewport(target.dc, viewport, options);
    const ViewportDrawCounts perPaint = viewportDrawCounts();
    for (auto _ : state) paintViewport(target.dc, viewport, options);
    state.counters["polygons"] = static_cast<double>(perPaint.polygonsFilled);
    state.counters["lines"] = static_cast<double>(perPaint.linesDrawn);
}

// Times paints while the view orbits half a degree each: every paint sees a new view, so nothing
// of the last one is kept.
inline void measureOrbitingPaints(benchmark::State& state, int width, int height) {
    PaintTarget target(width, height);
    const Rect viewport{0, 0, width, height};
    const ViewportPaintOptions options;
    paintViewport(target.dc, viewport, options);
    for (auto _ : state) {
        appState.viewYaw += 0.5;
        paintViewport(target.dc, viewport, options);
    }
}

}  // namespace bh
