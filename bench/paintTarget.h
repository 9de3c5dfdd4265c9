// Benchmark helper: the memory device context with a compatible bitmap that the paint benchmarks
// draw into, as the windows' back buffers are made (owned for one benchmark run), the loops that
// paint the viewport of appState into it, and the floor of such a paint: Qt's own fill of the
// polygons it fills.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/testing.h"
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

// Times Qt's bare fill of the polygons that a repaint of the unchanged view fills (every face and
// the gizmo's arrow heads), in their order and colours: straight into an image of the same size
// through one painter with no pen, the least filling those polygons can cost through Qt. The row
// named as a paint row with "Floor" appended; reports the polygons filled per fill, which must be
// the paint's own count.
inline void measureViewportPaintFloor(benchmark::State& state, int width, int height) {
    std::vector<FilledPolygonRecord> filled;
    std::uint64_t paintFilled = 0;
    {
        PaintTarget target(width, height);
        const Rect viewport{0, 0, width, height};
        const ViewportPaintOptions options;
        paintViewport(target.dc, viewport, options);
        viewportDrawCounts() = {};
        startRecordingFilledPolygons();
        paintViewport(target.dc, viewport, options);
        filled = takeFilledPolygons();
        paintFilled = viewportDrawCounts().polygonsFilled;
    }
    if (filled.size() != paintFilled) {
        state.SkipWithError("the floor does not fill the polygons the paint fills");
        return;
    }
    std::vector<std::vector<QPoint>> shapes;
    std::vector<QColor> colors;
    for (const FilledPolygonRecord& polygon : filled) {
        std::vector<QPoint>& shape = shapes.emplace_back();
        for (const Point& p : polygon.points) shape.emplace_back(p.x, p.y);
        colors.emplace_back(getRValue(polygon.color), getGValue(polygon.color), getBValue(polygon.color));
    }
    QImage image(width, height, QImage::Format_RGB32);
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
