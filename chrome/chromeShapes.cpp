/*
 * Draws the chrome's primitives on a caller's device context, and each call stands alone. Pens and
 * brushes are made per shape and released through ScopedPenBrush or an explicit delete. The text
 * calls select their font, or the stock GUI font, only while they run. textFormat turns a
 * placement into drawText flags, and drawing and line cutting share it so they agree on where text
 * is cut.
 */
#include "chrome/chromeShapes.h"

#include <algorithm>

#include "chrome/chromeColor.h"
#include "chrome/drawingScope.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"

namespace bh {
namespace {

constexpr ColorRef kPanel = rgb(24, 29, 38);

unsigned textFormat(TextPlacement placement) {
    switch (placement) {
        case TextPlacement::Left: return DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;
        case TextPlacement::LeftKeepingEnd:
            return DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_MIDDLE_ELLIPSIS;
        case TextPlacement::Centred: return DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER;
        case TextPlacement::Wrapped: return DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS;
    }
    return DT_NOPREFIX;
}

}  // namespace

void fillVerticalGradient(DcHandle dc, const Rect& rect, ColorRef top, ColorRef bottom) {
    if (!isDc(dc)) return;
    const int height = rect.bottom - rect.top;
    // A height of 0 or 1, or a negative one, counts as one row, so the blend never divides by zero
    // and one row is always filled.
    const int rows = height < 2 ? 1 : height;
    // Neighbouring rows mostly blend to the same colour (the viewport's 860 rows take six), so
    // each run of equal rows is one fill with one brush rather than a brush and a fill per row.
    int first = 0;
    ColorRef color = blendColor(top, bottom, 0.0);
    // The loop runs one step past the last row: at i == rows, next is the current colour and the
    // skip is passed by, so the final run is flushed. With 4 rows whose colours pair up as 0-1 and
    // 2-3, fills happen at i = 2 and at i = 4.
    for (int i = 1; i <= rows; ++i) {
        const ColorRef next = i < rows ? blendColor(top, bottom, double(i) / rows) : color;
        if (i < rows && next == color) continue;
        fillSolidRect(dc, Rect{rect.left, rect.top + first, rect.right, rect.top + i}, color);
        first = i;
        color = next;
    }
}

void fillRoundRect(DcHandle dc, const Rect& rect, ColorRef fill, ColorRef border, int corner) {
    if (!isDc(dc)) return;
    ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, border), createSolidBrush(fill));
    roundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void drawGlow(DcHandle dc, int cx, int cy, int radius, ColorRef colour) {
    if (!isDc(dc)) return;
    for (int i = 4; i >= 0; --i) {
        // Radii fall from 1.07 to 0.35 of the radius as i goes from 4 to 0; with a radius of 100
        // the discs measure 107, 89, 71, 53 and 35 pixels.
        const int r = static_cast<int>((0.35 + 0.18 * i) * radius);
        // The tint sits 12% of the way toward the colour on the largest disc and 8% on the
        // smallest, and each smaller disc is painted over the one before it.
        const ColorRef tint = blendColor(kPanel, colour, 0.08 + 0.01 * i);
        ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, tint), createSolidBrush(tint));
        ellipse(dc, cx - r, cy - r, cx + r, cy + r);
    }
}

void drawKeyDiamond(DcHandle dc, int x, int y, ColorRef colour, bool selected) {
    if (!isDc(dc)) return;
    const ColorRef outline = selected ? rgb(255, 255, 255) : darkenColor(colour, 0.35);
    ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, outline), createSolidBrush(colour));
    const Point corners[4] = {{x, y - 5}, {x + 6, y}, {x, y + 5}, {x - 6, y}};
    polygon(dc, corners, 4);
}

void drawChromeText(DcHandle dc, const std::wstring& text, const Rect& rect, FontHandle font,
                    ColorRef colour, TextPlacement placement) {
    if (!isDc(dc)) return;
    // The font, the background mode and the text colour are restored in reverse order afterwards,
    // so the caller's context is left as it was.
    const FontHandle oldFont = selectObject(dc, font ? font : getStockFont(DEFAULT_GUI_FONT));
    const int oldMode = setBkMode(dc, TRANSPARENT);
    const ColorRef oldColour = setTextColor(dc, colour);
    Rect r = rect;
    drawText(dc, text, r, textFormat(placement));
    setTextColor(dc, oldColour);
    setBkMode(dc, oldMode);
    selectObject(dc, oldFont);
}

std::wstring shownChromeLine(DcHandle dc, const std::wstring& text, int width, FontHandle font,
                             TextPlacement placement) {
    if (!isDc(dc)) return L"";
    const FontHandle oldFont = selectObject(dc, font ? font : getStockFont(DEFAULT_GUI_FONT));
    // It uses the same flags as drawChromeText, so the returned line matches what would be drawn
    // at this width.
    std::wstring line = cutTextLine(dc, text, width, textFormat(placement));
    selectObject(dc, oldFont);
    return line;
}

int measureChromeText(DcHandle dc, const std::wstring& text, FontHandle font) {
    if (!isDc(dc)) return 0;
    const FontHandle oldFont = selectObject(dc, font ? font : getStockFont(DEFAULT_GUI_FONT));
    TextExtent extent;
    const bool measured = getTextExtentPoint32(dc, text, extent);
    selectObject(dc, oldFont);
    return measured ? extent.width : 0;
}

// A new brush is made for each call and deleted after the fill; fillVerticalGradient calls this
// once per run of equal rows.
void fillSolidRect(DcHandle dc, const Rect& rect, ColorRef colour) {
    const BrushHandle brush = createSolidBrush(colour);
    fillRect(dc, rect, brush);
    deleteObject(brush);
}

void drawHorizontalLine(DcHandle dc, int x1, int x2, int y, ColorRef colour) {
    if (!isDc(dc)) return;
    // The null stock brush means nothing gets filled; lineTo stops just short of x2.
    ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, colour), getStockBrush(NULL_BRUSH));
    moveToEx(dc, x1, y, nullptr);
    lineTo(dc, x2, y);
}

}  // namespace bh
