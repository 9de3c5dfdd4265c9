/*
 * Pixel geometry for the drawing code: line pixels collected into a list, rounded rectangles
 * broken into per-row spans with their interior spans, a test for whether a point lies on a
 * counter-clockwise arc, cubic Bezier flattening into points, and clipping of a segment to a
 * rectangle. Every builder appends to the caller's vector and never clears it. The rounded-shape
 * builder computes each row's span once and slides a three-row window down the box.
 */
#include "platform/pixelShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace bh {

// Points are appended in the order forEachLinePixel reports them.
void appendLinePixels(Point a, Point b, bool includeEnd, const Rect& clip, DashPattern* dash,
                      std::vector<Point>& out) {
    forEachLinePixel(a, b, includeEnd, clip, dash, [&](int x, int y) { out.push_back(Point{x, y}); });
}

namespace {

// How many pixels of a row are cut off at each side by a corner ellipse of cornerWidth x
// cornerHeight, for the row `k` rows in from the top or bottom edge (k < cornerHeight / 2).
int cornerInset(int k, int cornerWidth, int cornerHeight) {
    const double radiusX = cornerWidth / 2.0;
    const double radiusY = cornerHeight / 2.0;
    // d is the row's pixel-centre distance from the ellipse centre as a fraction of radiusY. For
    // an 8x8 corner at k=0: d=0.875, halfWidth≈1.94, so the inset is ceil(1.56)=2.
    const double d = (radiusY - (k + 0.5)) / radiusY;
    const double halfWidth = radiusX * std::sqrt(std::max(0.0, 1.0 - d * d));
    // First pixel whose centre lies inside the corner ellipse.
    return std::max(0, int(std::ceil(radiusX - halfWidth - 0.5)));
}

// The default x1 < x0 marks an empty row.
struct RowSpan {
    int x0 = 0;
    int x1 = -1;
};

RowSpan shapeSpan(const Rect& box, int cornerWidth, int cornerHeight, int y) {
    // Rows outside the box are empty, so the first and last rows of the box see no neighbour
    // there.
    if (y < box.top || y >= box.bottom) return {};
    const int width = box.right - box.left;
    int inset = 0;
    if (cornerWidth > 0 && cornerHeight > 0) {
        const int fromTop = y - box.top;
        const int fromBottom = box.bottom - 1 - y;
        const int k = std::min(fromTop, fromBottom);
        if (k + 0.5 < cornerHeight / 2.0) inset = cornerInset(k, cornerWidth, cornerHeight);
    }
    // Keep at least the middle pixel(s) of every row, so the outline stays closed.
    if (2 * inset >= width) inset = (width - 1) / 2;
    // Spans are inclusive. With width 3 and an inset of 2, the inset drops to 1, leaving only
    // box.left+1.
    return {box.left + inset, box.right - 1 - inset};
}

}  // namespace

void buildRoundedShape(const Rect& box, int cornerWidth, int cornerHeight, int clipTop,
                       int clipBottom, std::vector<ShapeRow>& out) {
    if (box.right <= box.left || box.bottom <= box.top) return;
    // Corner sizes are clamped to 0..box size, so a negative size means square corners.
    cornerWidth = std::min(std::max(cornerWidth, 0), box.right - box.left);
    cornerHeight = std::min(std::max(cornerHeight, 0), box.bottom - box.top);
    const int first = std::max(box.top, clipTop);
    const int end = std::min(box.bottom, clipBottom);
    if (first >= end) return;
    // The neighbour above the first clipped row is computed even when the clip hides it, so
    // interior spans match the unclipped shape.
    RowSpan above = shapeSpan(box, cornerWidth, cornerHeight, first - 1);
    RowSpan here = shapeSpan(box, cornerWidth, cornerHeight, first);
    for (int y = first; y < end; ++y) {
        const RowSpan below = shapeSpan(box, cornerWidth, cornerHeight, y + 1);
        ShapeRow row;
        row.y = y;
        row.x0 = here.x0;
        row.x1 = here.x1;
        // Interior: pixels whose four neighbours all belong to the shape.
        if (above.x0 <= above.x1 && below.x0 <= below.x1) {
            row.inner0 = std::max({here.x0 + 1, above.x0, below.x0});
            row.inner1 = std::min({here.x1 - 1, above.x1, below.x1});
        }
        out.push_back(row);
        above = here;
        here = below;
    }
}

bool isOnCounterClockwiseSweep(double cx, double cy, double x, double y, double startX,
                               double startY, double endX, double endY) {
    constexpr double kTwoPi = 6.283185307179586;
    // Screen y grows downwards; measure angles with y up so counter-clockwise is positive.
    const double start = std::atan2(-(startY - cy), startX - cx);
    const double end = std::atan2(-(endY - cy), endX - cx);
    const double at = std::atan2(-(y - cy), x - cx);
    // Both angles lie in (-π, π], so adding 4π keeps the fmod argument positive. The sweep runs
    // from start to end in [0, 2π).
    double sweep = std::fmod(end - start + 2 * kTwoPi, kTwoPi);
    // Equal start and end angles mean a full circle.
    if (sweep < 1e-12) sweep = kTwoPi;
    const double offset = std::fmod(at - start + 2 * kTwoPi, kTwoPi);
    return offset <= sweep + 1e-12;
}

void appendBezierPoints(Point p0, Point p1, Point p2, Point p3, std::vector<Point>& out) {
    const double length = std::hypot(double(p1.x) - p0.x, double(p1.y) - p0.y) +
                          std::hypot(double(p2.x) - p1.x, double(p2.y) - p1.y) +
                          std::hypot(double(p3.x) - p2.x, double(p3.y) - p2.y);
    // Segment count is the control-polygon length / 3, clamped to 1..256; a length of 30 gives 10.
    // p0 itself is never appended.
    const int segments = int(std::clamp(length / 3.0, 1.0, 256.0));
    Point previous = p0;
    for (int i = 1; i <= segments; ++i) {
        const double t = double(i) / segments;
        const double u = 1.0 - t;
        const double b0 = u * u * u;
        const double b1 = 3 * u * u * t;
        const double b2 = 3 * u * t * t;
        const double b3 = t * t * t;
        const Point p{int(std::lround(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x)),
                      int(std::lround(b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y))};
        // Rounding repeats are skipped, but the last point is always pushed so the curve ends
        // exactly at p3.
        if (i == segments || p != previous) {
            out.push_back(p);
            previous = p;
        }
    }
}

// Trims the segment in place to the window, edges included. Returns false when nothing of it lies
// inside.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const Rect& window) {
    // Liang-Barsky.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - window.left, window.right - x0, y0 - window.top, window.bottom - y0};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is rejected only if it lies wholly outside it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // The new start is kept aside because x1 and y1 still need the original x0 and y0.
    const double nx0 = x0 + t0 * dx;
    const double ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    return true;
}

}  // namespace bh
