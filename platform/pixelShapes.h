// The pixels of the drawing primitives: 1-pixel lines without their end pixel (with an optional
// dash pattern), the rows of rectangles, rounded rectangles and ellipses with their outline and
// interior, Bezier flattening and segment clipping. Pure geometry used by the device
// contexts; every function limits its work to a clip rectangle, so coordinates far outside the
// target (hundreds of thousands of pixels) cost nothing and never wrap. No Qt types here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/handles.h"

namespace bh {

// A dash pattern along a line: `on` pixels drawn out of every `period`; on == 0 draws all.
// `phase` is the index of the next pixel in the pattern and advances as lines are drawn.
struct DashPattern {
    int on = 0;
    int period = 0;
    long long phase = 0;
};

// Calls plot(x, y) for each pixel of the line from a to b that lies inside clip (right and
// bottom exclusive), in drawing order. The end pixel b is left out unless includeEnd is set; a
// zero-length line draws nothing unless includeEnd is set. A template, so that a context writing
// straight into its pixels stores each one where it is found instead of collecting them first.
template <typename Plot>
void forEachLinePixel(Point a, Point b, bool includeEnd, const Rect& clip, DashPattern* dash, Plot plot);

// The pixels forEachLinePixel visits, appended in drawing order.
void appendLinePixels(Point a, Point b, bool includeEnd, const Rect& clip, DashPattern* dash,
                      std::vector<Point>& out);

// One row of a filled shape: pixels x0..x1 (inclusive) belong to it, inner0..inner1 of them are
// interior (not on the outline); the interior is empty when inner0 > inner1.
struct ShapeRow {
    int y = 0;
    int x0 = 0;
    int x1 = -1;
    int inner0 = 0;
    int inner1 = -1;
};

// The rows of the shape that covers the pixels of box (right and bottom exclusive) with corners
// cut by quarters of a cornerWidth x cornerHeight ellipse: 0 gives a rectangle, the box's own
// size an ellipse. Only rows in [clipTop, clipBottom) are produced; columns are not clipped.
// The outline is one pixel thick and closed; the shape is symmetric in both axes.
void buildRoundedShape(const Rect& box, int cornerWidth, int cornerHeight, int clipTop,
                       int clipBottom, std::vector<ShapeRow>& out);

// True when the direction from the centre (cx, cy) to (x, y) lies on the counter-clockwise
// (as seen on the screen, y down) sweep from the direction of start to that of end; any
// direction when start and end point the same way.
bool isOnCounterClockwiseSweep(double cx, double cy, double x, double y, double startX,
                               double startY, double endX, double endY);

// Appends points along the cubic Bezier p0..p3 (p0 excluded, p3 included), rounded to pixels.
void appendBezierPoints(Point p0, Point p1, Point p2, Point p3, std::vector<Point>& out);

// Clips the segment (x0, y0)-(x1, y1) to window; false when nothing of it is inside.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const Rect& window);

// Calls fill(y, x0, x1) for each run of pixels x0..x1 (inclusive) of row y that an aliased fill
// of the closed polygon covers by the alternate (even-odd) rule, row by row from the top. The
// rule is that of Qt's raster engine for integer points, which the polygon primitive gives to Qt
// otherwise: each edge not horizontal covers the rows from its upper end's y up to (not
// including) its lower end's y; its crossing of row y is taken in 16.16 fixed point from the
// upper end, with the slope divided toward zero and half rows rounded down, at
// top.x + floor(slope * (2 (y - top.y) + 1) / 2); a pixel is covered when its centre lies after
// one crossing of a pair and at or before the other. Rows and columns are not clipped. Returns
// false, having called nothing, for more than kMaxSpanPolygonPoints points.
constexpr int kMaxSpanPolygonPoints = 64;
template <typename Fill>
bool forEachPolygonSpan(const Point* points, int count, Fill fill);
// The same for the rows in [clipTop, clipBottom) only (columns are still not clipped): the spans
// of those rows are the very spans of the whole polygon.
template <typename Fill>
bool forEachPolygonSpan(const Point* points, int count, int clipTop, int clipBottom, Fill fill);

// ---- template definitions -----------------------------------------------------------------------

template <typename Plot>
void forEachLinePixel(Point a, Point b, bool includeEnd, const Rect& clip, DashPattern* dash, Plot plot) {
    const long long dx = (long long)b.x - a.x;
    const long long dy = (long long)b.y - a.y;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    const long long last = includeEnd ? steps : steps - 1;
    const long long phase = dash ? dash->phase : 0;
    if (dash) dash->phase += steps;
    if (last < 0 || clip.left >= clip.right || clip.top >= clip.bottom) return;
    if (steps == 0) {
        if (a.x >= clip.left && a.x < clip.right && a.y >= clip.top && a.y < clip.bottom &&
            (!dash || dash->on == 0 || (phase % dash->period) < dash->on))
            plot(a.x, a.y);
        return;
    }

    // The major axis moves one pixel per step; restrict the steps to those inside the clip on
    // that axis before walking, so far-away lines cost only their visible part.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major0 = xMajor ? a.x : a.y;
    const long long majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long clipLow = xMajor ? clip.left : clip.top;
    const long long clipHigh = xMajor ? clip.right : clip.bottom;  // exclusive
    long long first = 0;
    long long end = last;
    if (majorStep > 0) {
        first = std::max(first, clipLow - major0);
        end = std::min(end, clipHigh - 1 - major0);
    } else {
        first = std::max(first, major0 - (clipHigh - 1));
        end = std::min(end, major0 - clipLow);
    }
    const long long minor0 = xMajor ? a.y : a.x;
    const long long minorDelta = xMajor ? dy : dx;
    const long long minorLow = xMajor ? clip.top : clip.left;
    const long long minorHigh = xMajor ? clip.bottom : clip.right;
    if (first > end) return;
    // minor(i) = minor0 + round(i * minorDelta / steps), stepped incrementally: the numerator
    // 2 i minorDelta + steps grows by 2 minorDelta per step, which moves the quotient by at most
    // one, so no division is needed inside the loop.
    const long long denominator = 2 * steps;
    long long numerator = 2 * first * minorDelta + steps;
    long long quotient = numerator / denominator;
    long long remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    // One step along the major axis: the numerator grows by 2 minorDelta.
    auto stepMinor = [&] {
        remainder += 2 * minorDelta;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        } else if (remainder < 0) {
            remainder += denominator;
            --quotient;
        }
    };
    // The minor coordinate only ever moves one way, so when it is inside the clip at both ends of
    // the steps left, it is at every one: an undashed line then needs no test per pixel. Long
    // lines that cross the viewport (the ground grid) are mostly such.
    if (!dash) {
        const long long lastNumerator = 2 * end * minorDelta + steps;
        const long long lastQuotient =
            lastNumerator >= 0 ? lastNumerator / denominator : -((-lastNumerator + denominator - 1) / denominator);
        const long long firstMinor = minor0 + quotient;
        const long long lastMinor = minor0 + lastQuotient;
        if (firstMinor >= minorLow && firstMinor < minorHigh && lastMinor >= minorLow && lastMinor < minorHigh) {
            for (long long i = first; i <= end; ++i) {
                const long long major = major0 + majorStep * i;
                if (xMajor) {
                    plot(int(major), int(minor0 + quotient));
                } else {
                    plot(int(minor0 + quotient), int(major));
                }
                stepMinor();
            }
            return;
        }
    }
    // The place in the dash pattern is counted along rather than divided out at every pixel.
    const bool dashed = dash && dash->on != 0;
    const long long period = dashed ? dash->period : 1;
    long long place = dashed ? (phase + first) % period : 0;
    for (long long i = first; i <= end; ++i) {
        const bool visible = !dashed || place < dash->on;
        const long long minor = minor0 + quotient;
        if (visible && minor >= minorLow && minor < minorHigh) {
            const long long major = major0 + majorStep * i;
            if (xMajor) {
                plot(int(major), int(minor));
            } else {
                plot(int(minor), int(major));
            }
        }
        stepMinor();
        if (++place == period) place = 0;
    }
}

template <typename Fill>
bool forEachPolygonSpan(const Point* points, int count, Fill fill) {
    return forEachPolygonSpan(points, count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fill);
}

namespace spanDetail {

// One edge of a polygon that is not horizontal.
struct SpanEdge {
    int top;          // first row
    int bottom;       // row after the last
    long long x;      // upper end's x in 16.16
    long long slope;  // 16.16 per row, divided toward zero
};

inline SpanEdge makeSpanEdge(const Point& upper, const Point& lower) {
    SpanEdge e;
    e.top = upper.y;
    e.bottom = lower.y;
    e.x = (long long)upper.x * 65536;
    const long long dx = (long long)lower.x - upper.x;
    const long long dy = (long long)lower.y - upper.y;
    // The same quotient in 32 bits when it fits, which divides several times faster.
    if (dx > -32768 && dx < 32768 && dy < 2147483647LL) {
        e.slope = std::int32_t(dx * 65536) / std::int32_t(dy);
    } else {
        e.slope = (dx * 65536) / dy;
    }
    return e;
}

// The crossing of row y: halves rounded down (the shift is arithmetic, checked below).
inline long long crossingOf(const SpanEdge& e, int y) { return e.x + ((e.slope * (2LL * (y - e.top) + 1)) >> 1); }

// The pixels of a row between a pair of crossings: centres x * 65536 + 32768 with
// left < centre <= right; shifts round down.
template <typename Fill>
inline void fillBetween(int y, long long left, long long right, Fill& fill) {
    const long long first = ((left - 32768) >> 16) + 1;
    const long long last = (right - 32768) >> 16;
    if (first <= last) fill(y, int(first), int(last));
}

// One side of a polygon whose outline goes down once and up once: its edges top to bottom, and
// the crossing of the current row stepped from the last by twice the slope (the very value
// crossingOf gives, without a multiplication per row).
struct SideWalk {
    const SpanEdge* edges = nullptr;
    int count = 0;
    int index = 0;
    long long twiceCrossing = 0;  // slope * (2 (y - top) + 1)

    void start(int y) {
        while (index < count && edges[index].bottom <= y) ++index;
        twiceCrossing = edges[index].slope * (2LL * (y - edges[index].top) + 1);
    }
    long long crossing() const { return edges[index].x + (twiceCrossing >> 1); }
    void step(int nextY) {
        if (nextY >= edges[index].bottom && index + 1 < count) {
            ++index;
            twiceCrossing = edges[index].slope * (2LL * (nextY - edges[index].top) + 1);
        } else {
            twiceCrossing += 2 * edges[index].slope;
        }
    }
};

}  // namespace spanDetail

template <typename Fill>
bool forEachPolygonSpan(const Point* points, int count, int clipTop, int clipBottom, Fill fill) {
    using spanDetail::SpanEdge;
    static_assert((-3LL >> 1) == -2LL, "the spans need >> to round signed values down");
    if (count > kMaxSpanPolygonPoints) return false;
    if (count < 1) return true;
    // Left uninitialised: a dense mesh fills thousands of polygons, and clearing all 64 slots of
    // each cost more than its spans.
    SpanEdge edges[kMaxSpanPolygonPoints];
    bool down[kMaxSpanPolygonPoints];
    int edgeCount = 0;
    int minY = points[0].y;
    int maxY = points[0].y;
    for (int i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % count];
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
        if (a.y == b.y) continue;
        down[edgeCount] = a.y < b.y;
        edges[edgeCount++] = a.y < b.y ? spanDetail::makeSpanEdge(a, b) : spanDetail::makeSpanEdge(b, a);
    }
    const int firstRow = std::max(minY, clipTop);
    const int endRow = std::min(maxY, clipBottom);
    if (firstRow >= endRow) return true;

    // An outline that goes down once and up once (every convex polygon, so every triangle and
    // most quads a mesh projects) crosses each row exactly twice, once on each side: the two
    // sides are walked instead of testing every edge in every row. The pixels are the same.
    int turns = 0;
    for (int i = 0; i < edgeCount; ++i) turns += down[i] != down[(i + 1) % edgeCount];
    if (turns == 2) {
        SpanEdge downSide[kMaxSpanPolygonPoints];
        SpanEdge upSide[kMaxSpanPolygonPoints];
        int downCount = 0;
        int upCount = 0;
        for (int i = 0; i < edgeCount; ++i) (down[i] ? downSide[downCount++] : upSide[upCount++]) = edges[i];
        // Each side's edges follow each other down the rows; put them in that order.
        const auto byTop = [](SpanEdge* side, int n) {
            std::sort(side, side + n, [](const SpanEdge& a, const SpanEdge& b) { return a.top < b.top; });
        };
        byTop(downSide, downCount);
        byTop(upSide, upCount);
        spanDetail::SideWalk a{downSide, downCount};
        spanDetail::SideWalk b{upSide, upCount};
        a.start(firstRow);
        b.start(firstRow);
        for (int y = firstRow; y < endRow; ++y) {
            const long long xa = a.crossing();
            const long long xb = b.crossing();
            spanDetail::fillBetween(y, std::min(xa, xb), std::max(xa, xb), fill);
            a.step(y + 1);
            b.step(y + 1);
        }
        return true;
    }

    long long crossings[kMaxSpanPolygonPoints];
    for (int y = firstRow; y < endRow; ++y) {
        int n = 0;
        for (int i = 0; i < edgeCount; ++i) {
            const SpanEdge& e = edges[i];
            if (y < e.top || y >= e.bottom) continue;
            const long long x = spanDetail::crossingOf(e, y);
            int j = n++;
            while (j > 0 && crossings[j - 1] > x) {
                crossings[j] = crossings[j - 1];
                --j;
            }
            crossings[j] = x;
        }
        for (int k = 0; k + 1 < n; k += 2) spanDetail::fillBetween(y, crossings[k], crossings[k + 1], fill);
    }
    return true;
}

}  // namespace bh
