// Where the viewport's overlay texts go, so that none is drawn over another, over the transform
// gizmo or across the camera frame's edge: a text keeps the position its drawer gives unless
// something reserved earlier in the same paint lies there; then it moves just clear of it, down
// past what lies across it, or right past an upright line. The texts at fixed places of the
// viewport (help lines, the frame's title, the heads-up lines) are claimed before anything that
// follows the objects, so that they stay put and the objects' labels move instead. Scratch state
// of one paint, opened by paintViewport; outside a paint texts stay where they are given. Changes
// no document.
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

// What is reserved: a shape of the gizmo is kept clear by the objects' labels only; the camera
// frame's edges and the texts are kept clear by every text.
enum class OverlayReservation { GizmoShape, FrameEdge };

// Marks a straight line of the given pen width as taken.
void reserveOverlayLine(Point from, Point to, int width, OverlayReservation kind);
// Marks a rectangle of the gizmo as taken.
void reserveOverlayRect(const Rect& rect);

// Places a text of a fixed place now, clear of the texts and frame edges reserved so far (not of
// the gizmo), and takes what it covers; drawOverlayTextBox or drawOverlayText with the same box
// or point and text later draws it there.
void claimOverlayTextBox(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format);
void claimOverlayText(DcHandle dc, int x, int y, const std::wstring& text, FontHandle font);

// Draws text in box as drawText does (transparent, in the colour and font), at its claimed place,
// else with the box first moved just clear of what is taken; then the rectangle the text covers
// is taken.
void drawOverlayTextBox(DcHandle dc, const Rect& box, const std::wstring& text, ColorRef color, FontHandle font,
                        unsigned format);
// The same for one line whose top-left corner is at (x, y).
void drawOverlayText(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font);
// Where a label that marks its spot itself goes (a Text object's plate, the grid's axis and
// origin labels): the box moved just clear of the texts and frame edges taken so far, not of the
// gizmo, which may stand on the same spot; what it covers is taken. Outside a paint: the box as
// given.
Rect placeMarkerLabelBox(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format);
// Draws such a label whose top-left corner is given at (x, y).
void drawMarkerLabel(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font);

// A text as the last paint placed it: the rectangle its letters cover.
struct PlacedOverlayText {
    std::wstring text;
    Rect covered;
    bool clearOfGizmo = true;  // false for the texts of fixed places and the marker labels
};
// A line the last paint reserved.
struct ReservedOverlayLine {
    Point from;
    Point to;
    int width = 1;
    OverlayReservation kind = OverlayReservation::GizmoShape;
};
// What the last paint placed and reserved, in placing order; kept until the next paint opens its
// scope (read by tests and diagnostics).
const std::vector<PlacedOverlayText>& lastPaintOverlayTexts();
const std::vector<ReservedOverlayLine>& lastPaintOverlayLines();
// Forgets what the last paint placed and reserved, as at start-up. Not while a paint is open.
void clearLastPaintOverlayTexts();

// True when the rectangle (right and bottom exclusive) and the line, widened by half its width
// on each side, share a pixel.
bool doesLineTouchRect(const ReservedOverlayLine& line, const Rect& rect);

}  // namespace bh
