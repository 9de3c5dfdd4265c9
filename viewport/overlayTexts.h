// Where the viewport's overlay texts go, so that none is drawn over another or over the transform
// gizmo: a text keeps the position its drawer gives unless something reserved earlier in the same
// paint lies there; then it moves down just clear of it. Scratch state of one paint, opened by
// paintViewport; outside a paint texts stay where they are given. Changes no document.
#pragma once

#include <string>
#include <vector>

#include "platform/handles.h"

namespace bh {

// Opens the placements of one paint (the previous paint's are dropped); while none is open, texts
// are drawn where they are given and nothing is reserved.
struct OverlayTextScope {
    OverlayTextScope();
    ~OverlayTextScope();
    OverlayTextScope(const OverlayTextScope&) = delete;
    OverlayTextScope& operator=(const OverlayTextScope&) = delete;
};

// Marks a straight line of the given pen width (the gizmo's axes) as taken.
void reserveOverlayLine(Point from, Point to, int width);
// Marks a rectangle as taken.
void reserveOverlayRect(const Rect& rect);

// Draws text in box as drawText does (transparent, in the colour and font), the box first moved
// down just clear of what is taken; then the rectangle the text covers is taken.
void drawOverlayTextBox(DcHandle dc, const Rect& box, const std::wstring& text, ColorRef color, FontHandle font,
                        unsigned format);
// The same for one line whose top-left corner is at (x, y).
void drawOverlayText(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font);

// A text as the last paint placed it: the rectangle its letters cover.
struct PlacedOverlayText {
    std::wstring text;
    Rect covered;
};
// A line the last paint reserved.
struct ReservedOverlayLine {
    Point from;
    Point to;
    int width = 1;
};
// What the last paint placed and reserved, in drawing order; kept until the next paint opens its
// scope (read by tests and diagnostics).
const std::vector<PlacedOverlayText>& lastPaintOverlayTexts();
const std::vector<ReservedOverlayLine>& lastPaintOverlayLines();

// True when the rectangle (right and bottom exclusive) and the line, widened by half its width
// on each side, share a pixel.
bool doesLineTouchRect(const ReservedOverlayLine& line, const Rect& rect);

}  // namespace bh
