// Text on a device context: measuring (metrics, extents), textOut at a top-left point and
// drawText in a rectangle with alignment, word wrapping, end or middle ellipsis and measuring.
// Called by the painters and by the controls that size themselves to text. No Qt types here.
// '&' is always taken literally (with or without DT_NOPREFIX): object names are user text.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// drawText formats.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;  // only together with DT_SINGLELINE
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_MIDDLE_ELLIPSIS = 0x4000;  // only together with DT_SINGLELINE
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

struct TextMetrics {
    int height = 0;  // ascent + descent: the height of one line
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// The metrics of the font selected into dc; false for a stale handle.
bool getTextMetrics(DcHandle dc, TextMetrics& outMetrics);

// The width and line height of a single line of text in the selected font.
bool getTextExtentPoint32(DcHandle dc, const std::wstring& text, TextExtent& outExtent);

// Draws one line with its top-left corner at (x, y) in the text colour; in OPAQUE mode the
// text's cell is filled with the background colour first.
bool textOut(DcHandle dc, int x, int y, const std::wstring& text);

// Draws text in rect, clipped to it. Lines break at "\n" and, with DT_WORDBREAK, between words.
// DT_END_ELLIPSIS ends the last line that fits with "..." when text is left over or too wide.
// DT_MIDDLE_ELLIPSIS puts "..." in the middle of a single line too wide: as much of the line's end
// as two thirds of the width hold, after as much of its start as the rest holds.
// DT_CALCRECT draws nothing: rect's bottom (and right) are set to what the text needs.
// Returns the height of the text (0 on failure); with DT_VCENTER the offset from rect.top to
// the bottom of the drawn text.
int drawText(DcHandle dc, const std::wstring& text, Rect& rect, unsigned format);

// The one line drawText shows of text with DT_SINGLELINE and the format's ellipsis in a
// rectangle maxWidth wide, in the selected font: the line whole when it fits or the format has
// no ellipsis. Empty for a stale handle.
std::wstring cutTextLine(DcHandle dc, const std::wstring& text, int maxWidth, unsigned format);

}  // namespace bh
