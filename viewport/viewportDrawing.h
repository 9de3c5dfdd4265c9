// The drawing steps every viewport drawer shares: pens and brushes that are created, selected,
// restored and deleted within one call, lines and filled polygons between screen points
// (counted, so a benchmark can report what a paint drew), and the fonts of the painters with
// their stock fallback. Used by the viewport's drawers only; no Qt types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace bh {

// What the drawers have drawn since the counters were last reset.
struct ViewportDrawCounts {
    std::uint64_t polygonsFilled = 0;
    std::uint64_t linesDrawn = 0;
    std::uint64_t paints = 0;  // calls of paintViewport
};
ViewportDrawCounts& viewportDrawCounts();

// A pen created for one drawing step and selected into dc; the destructor selects the previous
// pen back and deletes this one.
struct ScopedPen {
    ScopedPen(DcHandle dc, int style, int width, ColorRef color);
    ~ScopedPen();
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;
    DcHandle dc;
    PenHandle pen;
    PenHandle previous;
};

// A solid brush (or the stock hollow brush) selected into dc for one drawing step.
struct ScopedBrush {
    ScopedBrush(DcHandle dc, ColorRef color);
    explicit ScopedBrush(DcHandle dc);  // hollow: shapes are outlined, not filled
    ~ScopedBrush();
    ScopedBrush(const ScopedBrush&) = delete;
    ScopedBrush& operator=(const ScopedBrush&) = delete;
    DcHandle dc;
    BrushHandle brush;
    BrushHandle previous;
    bool owned = false;
};

// A font selected into dc for one drawing step (not deleted: the fonts belong to the shell).
struct ScopedFont {
    ScopedFont(DcHandle dc, FontHandle font);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    DcHandle dc;
    FontHandle previous;
};

// The shell's fonts, or the stock GUI font while they do not exist.
FontHandle uiFontOrDefault();
FontHandle smallFontOrDefault();
FontHandle titleFontOrDefault();

// One line between two screen points with the current pen.
void drawScreenLine(DcHandle dc, Point from, Point to);
// A closed polygon filled with the current brush and outlined with the current pen.
void fillScreenPolygon(DcHandle dc, const std::vector<Point>& points);
void fillScreenPolygon(DcHandle dc, const Point* points, std::size_t count);
// The points joined in order, and the last back to the first, with the current pen.
void drawClosedRing(DcHandle dc, const std::vector<Point>& points);

// Text at a top-left point, transparent, in a colour and font.
void drawViewportText(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font);
// Text in a rectangle with drawText's format, transparent, in a colour and font.
void drawViewportTextBox(DcHandle dc, Rect box, const std::wstring& text, ColorRef color, FontHandle font,
                         unsigned format);

}  // namespace bh
