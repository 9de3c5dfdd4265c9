// The shapes the dark chrome is built from: vertical gradients, outlined rounded rectangles,
// soft glows and key diamonds. Used by the main window's chrome, the modal dialog, the owner-
// drawn buttons and menu items. Each call creates, selects, restores and deletes its own pens
// and brushes; a null or stale device context draws nothing.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// Fills the rectangle one pixel row at a time, row i of n (n the height, 1 below a height of 2)
// in the top colour blended toward the bottom colour by i / n. At least one row is filled.
void fillVerticalGradient(DcHandle dc, const Rect& rect, ColorRef top, ColorRef bottom);

// A rounded rectangle filled with a solid colour and outlined with a 1-pixel pen; both corner
// diameters equal the corner value.
void fillRoundRect(DcHandle dc, const Rect& rect, ColorRef fill, ColorRef border, int corner);

// Five filled discs centred on (cx, cy), the largest and most tinted first.
void drawGlow(DcHandle dc, int cx, int cy, int radius, ColorRef colour);

// A filled diamond of half-width 6 and half-height 5 at (x, y), outlined in white when selected,
// else in the colour darkened by 0.35.
void drawKeyDiamond(DcHandle dc, int x, int y, ColorRef colour, bool selected);

// How chrome text sits in its rectangle. All of it is drawn on a transparent background.
enum class TextPlacement {
    Left,            // one line, vertically centred, cut with an ellipsis at the end
    LeftKeepingEnd,  // as Left, but cut with an ellipsis in the middle, keeping the text's end
    Centred,         // one line, centred both ways
    Wrapped,         // from the top-left, wrapping, with an ellipsis at the end
};

// Draws text in the font (the stock GUI font when null) and colour, clipped to rect.
void drawChromeText(DcHandle dc, const std::wstring& text, const Rect& rect, FontHandle font,
                    ColorRef colour, TextPlacement placement);

// The line drawChromeText shows of text with a one-line placement in a rectangle width wide, in
// the font (the stock GUI font when null): the text itself when it fits. Empty for a null or stale
// device context.
std::wstring shownChromeLine(DcHandle dc, const std::wstring& text, int width, FontHandle font,
                             TextPlacement placement);

// The width of text as one line in the font (the stock GUI font when null); 0 for a null or stale
// device context.
int measureChromeText(DcHandle dc, const std::wstring& text, FontHandle font);

// Fills rect with a solid colour.
void fillSolidRect(DcHandle dc, const Rect& rect, ColorRef colour);

// A 1-pixel horizontal line from (x1, y) to just before (x2, y).
void drawHorizontalLine(DcHandle dc, int x1, int x2, int y, ColorRef colour);

}  // namespace bh
