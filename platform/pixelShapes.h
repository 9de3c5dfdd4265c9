// The pixels of the drawing primitives: 1-pixel lines without their end pixel (with an optional
// dash pattern), the rows of rectangles, rounded rectangles and ellipses with their outline and
// interior, Bezier flattening and segment clipping. Pure geometry used by the device
// contexts; every function limits its work to a clip rectangle, so coordinates far outside the
// target (hundreds of thousands of pixels) cost nothing and never wrap. No Qt types here.
#pragma once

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

// Appends the pixels of the line from a to b that lie inside clip (right and bottom
// exclusive), in drawing order. The end pixel b is left out unless includeEnd is set; a
// zero-length line draws nothing unless includeEnd is set.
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

}  // namespace bh
