// Device contexts: memory contexts over bitmaps, the selection of pens, brushes, fonts and
// bitmaps with restore, the per-context drawing state, and the drawing primitives with the
// conventions the painters expect (right and bottom edges exclusive, lines without their end
// pixel, counter-clockwise arcs, no antialiasing). Called by every painter above the layer.
// No Qt types here; calls on null or stale handles draw nothing and return a failure value.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace bh {

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Stretch modes: nearest pixel (the default) or smoothed.
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Raster operation: copy the source.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// ---- Lifetime -----------------------------------------------------------------------------------

// A memory context compatible with dc (or with the screen for a null dc). It starts with a
// 1 x 1 placeholder bitmap on which drawing has no effect, the black pen, the white brush, the
// stock GUI font, black text on white, opaque mode.
DcHandle createCompatibleDc(DcHandle dc);

// Deletes a memory context (or ends a context opened by the layer's windows). Its selected
// objects are not deleted. False for a null or stale handle.
bool deleteDc(DcHandle dc);

// True for a live device context.
bool isDc(DcHandle dc);

// ---- Selection: each returns the object of that kind selected before, or null on failure --------

PenHandle selectObject(DcHandle dc, PenHandle pen);
BrushHandle selectObject(DcHandle dc, BrushHandle brush);
FontHandle selectObject(DcHandle dc, FontHandle font);
// Only memory contexts take bitmaps; a bitmap already selected into another context is refused.
BitmapHandle selectObject(DcHandle dc, BitmapHandle bitmap);

// ---- State: each returns the previous value (0 on a stale handle) -------------------------------

ColorRef setTextColor(DcHandle dc, ColorRef color);
ColorRef setBkColor(DcHandle dc, ColorRef color);
int setBkMode(DcHandle dc, int mode);                 // TRANSPARENT or OPAQUE
int setPolyFillMode(DcHandle dc, int mode);           // ALTERNATE or WINDING
int setStretchBltMode(DcHandle dc, int mode);         // COLORONCOLOR or HALFTONE

// ---- Lines and shapes (true when the context is live) -------------------------------------------

// Moves the current position; the previous one goes to *outPrevious when given.
bool moveToEx(DcHandle dc, int x, int y, Point* outPrevious);
// A line from the current position to (x, y) without its end pixel; (x, y) becomes current.
bool lineTo(DcHandle dc, int x, int y);
// Lines through the points without the last pixel; the current position is not used.
bool polyline(DcHandle dc, const Point* points, int count);
// A closed polygon filled with the brush (by the fill mode) and outlined with the pen.
bool polygon(DcHandle dc, const Point* points, int count);
// Shapes in the box (left, top)-(right, bottom), right and bottom exclusive: outlined inside the
// box with the pen and filled with the brush. With the null pen the fill is one pixel smaller
// to the right and bottom.
bool rectangle(DcHandle dc, int left, int top, int right, int bottom);
bool ellipse(DcHandle dc, int left, int top, int right, int bottom);
// Corners are quarters of an ellipse of cornerWidth x cornerHeight.
bool roundRect(DcHandle dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
// The part of the box's ellipse that runs counter-clockwise (as seen on the screen) from where
// the ray from the centre through (xStart, yStart) meets it to where the ray through (xEnd, yEnd)
// meets it; the whole ellipse when both rays coincide. Drawn with the pen, never filled.
bool arc(DcHandle dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// Cubic Bezier curves: a start point, then three points per curve (count = 1 + 3n).
bool polyBezier(DcHandle dc, const Point* points, int count);
// One pixel; returns the colour set, or 0xFFFFFFFF when nothing was drawn.
ColorRef setPixel(DcHandle dc, int x, int y, ColorRef color);
// Fills the rectangle (right and bottom exclusive) with the brush; the pen is not used.
bool fillRect(DcHandle dc, const Rect& rect, BrushHandle brush);

// ---- Blits --------------------------------------------------------------------------------------

// Copies width x height pixels from the source context's (xSource, ySource) to (x, y).
// Only SRCCOPY is supported. Pixels of a DIB section show as opaque whatever their top byte.
bool bitBlt(DcHandle dest, int x, int y, int width, int height, DcHandle source, int xSource,
            int ySource, std::uint32_t rop);
// Copies and scales; smoothed when the destination's stretch mode is HALFTONE.
bool stretchBlt(DcHandle dest, int x, int y, int width, int height, DcHandle source, int xSource,
                int ySource, int widthSource, int heightSource, std::uint32_t rop);

}  // namespace bh
