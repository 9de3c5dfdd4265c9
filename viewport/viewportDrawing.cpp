/*
 * Wraps the device-context calls that the viewport's drawers share. Each scoped pen, brush and
 * font selects its object into the context when built and selects the previous object back when
 * destroyed, so a drawing step leaves the context as it found it. Only objects this code created
 * are deleted; stock objects and the shell's fonts are not. Lines and filled polygons pass through
 * here so that the shared counters count each one. The text helpers pick a font and draw with a
 * transparent background.
 */
#include "viewport/viewportDrawing.h"

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"

namespace bh {

ViewportDrawCounts& viewportDrawCounts() {
    static ViewportDrawCounts counts;  // zeroed by whoever reads them, and by resetApplicationState
    return counts;
}

// Members are initialised in header order (dc, pen, previous), so the pen exists before it is
// selected.
ScopedPen::ScopedPen(DcHandle dcIn, int style, int width, ColorRef color)
    : dc(dcIn), pen(createPen(style, width, color)), previous(selectObject(dcIn, pen)) {}

ScopedPen::~ScopedPen() {
    selectObject(dc, previous);
    deleteObject(pen);
}

ScopedBrush::ScopedBrush(DcHandle dcIn, ColorRef color)
    : dc(dcIn), brush(createSolidBrush(color)), previous(selectObject(dcIn, brush)), owned(true) {}

// Stock hollow brush: owned stays false so the destructor never deletes a stock object.
ScopedBrush::ScopedBrush(DcHandle dcIn)
    : dc(dcIn), brush(getStockBrush(NULL_BRUSH)), previous(selectObject(dcIn, brush)), owned(false) {}

ScopedBrush::~ScopedBrush() {
    selectObject(dc, previous);
    if (owned) deleteObject(brush);
}

ScopedFont::ScopedFont(DcHandle dcIn, FontHandle font) : dc(dcIn), previous(selectObject(dcIn, font)) {}

ScopedFont::~ScopedFont() { selectObject(dc, previous); }

namespace {
// A null font, such as a shell font that has not been created yet, becomes the stock GUI font.
FontHandle orDefault(FontHandle font) { return font ? font : getStockFont(DEFAULT_GUI_FONT); }
}  // namespace

FontHandle uiFontOrDefault() { return orDefault(appState.ui.uiFont); }
FontHandle smallFontOrDefault() { return orDefault(appState.ui.smallFont); }
FontHandle titleFontOrDefault() { return orDefault(appState.ui.titleFont); }

void drawScreenLine(DcHandle dc, Point from, Point to) {
    moveToEx(dc, from.x, from.y, nullptr);
    lineTo(dc, to.x, to.y);
    ++viewportDrawCounts().linesDrawn;
}

void fillScreenPolygon(DcHandle dc, const std::vector<Point>& points) {
    fillScreenPolygon(dc, points.data(), points.size());
}

void fillScreenPolygon(DcHandle dc, const Point* points, std::size_t count) {
    // Fewer than three points enclose no area, so nothing is drawn or counted.
    if (count < 3) return;
    polygon(dc, points, static_cast<int>(count));
    ++viewportDrawCounts().polygonsFilled;
}

void drawClosedRing(DcHandle dc, const std::vector<Point>& points) {
    // Two points give two counted lines: i=0 draws p0→p1 and i=1 draws p1→p0, since (1+1)%2 is 0.
    // Zero or one point draws nothing.
    if (points.size() < 2) return;
    for (std::size_t i = 0; i < points.size(); ++i) drawScreenLine(dc, points[i], points[(i + 1) % points.size()]);
}

void drawViewportText(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font) {
    // Only the font is restored at scope end; the background mode and text colour stay set on dc.
    ScopedFont selected(dc, font);
    setBkMode(dc, TRANSPARENT);
    setTextColor(dc, color);
    textOut(dc, x, y, text);
}

void drawViewportTextBox(DcHandle dc, Rect box, const std::wstring& text, ColorRef color, FontHandle font,
                         unsigned format) {
    ScopedFont selected(dc, font);
    setBkMode(dc, TRANSPARENT);
    setTextColor(dc, color);
    drawText(dc, text, box, format);
}

}  // namespace bh
