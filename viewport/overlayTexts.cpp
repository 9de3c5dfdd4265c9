// Sections: the paint's reservations | collision | placing and drawing.
#include "viewport/overlayTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "viewport/viewportDrawing.h"

namespace bh {
namespace {

// ===== the paint's reservations ==================================================================

// A taken rectangle: the letters of a placed text, or a part of the gizmo.
struct TakenRect {
    Rect rect;
    bool isText = false;
};

// A text of a fixed place, placed before the paint draws it.
struct OverlayClaim {
    Rect given;
    std::wstring text;
    Rect placed;
    bool drawn = false;
};

struct OverlayReservations {
    int depth = 0;
    std::vector<TakenRect> rects;
    std::vector<PlacedOverlayText> texts;
    std::vector<ReservedOverlayLine> lines;
    std::vector<OverlayClaim> claims;
};

OverlayReservations& reservations() {
    // The last paint's until the next one opens; cleared by clearLastPaintOverlayTexts.
    static OverlayReservations instance;
    return instance;
}

bool isOpen() { return reservations().depth > 0; }

// Which reservations a text keeps clear of: everything (the labels beside objects), or only the
// texts and the frame's edges (the texts of fixed places and the labels that mark a spot).
enum class Clearance { Everything, TextsAndFrame };

bool keepsClearOf(Clearance clearance, const TakenRect& taken) {
    return clearance == Clearance::Everything || taken.isText;
}

bool keepsClearOf(Clearance clearance, const ReservedOverlayLine& line) {
    return clearance == Clearance::Everything || line.kind == OverlayReservation::FrameEdge;
}

// ===== collision =================================================================================

bool doRectsOverlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An upright line is cleared sideways; any other downwards.
bool isUpright(const ReservedOverlayLine& line) {
    return std::abs(line.to.y - line.from.y) > std::abs(line.to.x - line.from.x);
}

ReservedOverlayLine transposed(const ReservedOverlayLine& line) {
    return ReservedOverlayLine{Point{line.from.y, line.from.x}, Point{line.to.y, line.to.x}, line.width, line.kind};
}

// The pixel rows the line covers within the columns left..right - 1, widened by half its pen:
// the highest and the lowest; covers is false when it reaches none of those columns. (On a
// transposed line: the columns it covers within those rows.)
struct CoveredRows {
    bool covers = false;
    int highest = 0;
    int lowest = 0;
};

CoveredRows findRowsOver(const ReservedOverlayLine& line, int left, int right) {
    const double half = line.width / 2.0 + 1.0;
    double x0 = line.from.x, y0 = line.from.y, x1 = line.to.x, y1 = line.to.y;
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double lo = std::max(x0, left - half);
    const double hi = std::min(x1, right - 1 + half);
    if (lo > hi) return {};
    double highest = std::min(y0, y1);
    double lowest = std::max(y0, y1);
    if (x1 != x0) {
        const auto yAt = [&](double x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
        highest = std::min(yAt(lo), yAt(hi));
        lowest = std::max(yAt(lo), yAt(hi));
    }
    return {true, static_cast<int>(std::floor(highest - half)), static_cast<int>(std::ceil(lowest + half))};
}

// How far the covered rectangle must move to clear what it keeps clear of: down past rectangles
// and lying lines, right past upright lines (only when nothing asks it down). Zero when clear.
struct ClearingMove {
    int down = 0;
    int right = 0;
};

ClearingMove findClearingMove(const Rect& covered, Clearance clearance) {
    const OverlayReservations& r = reservations();
    ClearingMove move;
    for (const TakenRect& taken : r.rects) {
        if (keepsClearOf(clearance, taken) && doRectsOverlap(covered, taken.rect)) {
            move.down = std::max(move.down, taken.rect.bottom - covered.top);
        }
    }
    for (const ReservedOverlayLine& line : r.lines) {
        if (!keepsClearOf(clearance, line) || !doesLineTouchRect(line, covered)) continue;
        if (isUpright(line)) {
            const CoveredRows columns = findRowsOver(transposed(line), covered.top, covered.bottom);
            move.right = std::max(move.right, columns.lowest + 1 - covered.left);
        } else {
            move.down = std::max(move.down, findRowsOver(line, covered.left, covered.right).lowest + 1 - covered.top);
        }
    }
    return move;
}

// ===== placing and drawing =======================================================================

// The rectangle the text's letters cover when drawn in box with the format (left-aligned or
// centred).
Rect measureCovered(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format) {
    ScopedFont selected(dc, font);
    if (!(format & DT_SINGLELINE)) {
        Rect needed = box;
        drawText(dc, text, needed, format | DT_CALCRECT);
        return Rect{box.left, box.top, std::min(needed.right, box.right), std::min(needed.bottom, box.bottom)};
    }
    TextExtent extent;
    getTextExtentPoint32(dc, text, extent);
    const int width = std::min(extent.width, box.right - box.left);
    const int left = (format & DT_CENTER) ? box.left + (box.right - box.left - width) / 2 : box.left;
    const int top = (format & DT_VCENTER) ? box.top + (box.bottom - box.top - extent.height) / 2 : box.top;
    return Rect{left, top, left + width, top + extent.height};
}

Rect moved(const Rect& r, int right, int down) { return Rect{r.left + right, r.top + down, r.right + right, r.bottom + down}; }

// Moves the box (and what its text covers) until nothing it keeps clear of is under the text,
// then takes what the text covers. Every move goes down or right, and each round clears at
// least one reservation, so twice as many rounds as reservations suffice.
Rect placeBox(DcHandle dc, Rect box, const std::wstring& text, FontHandle font, unsigned format, Clearance clearance) {
    if (!isOpen()) return box;
    OverlayReservations& r = reservations();
    Rect covered = measureCovered(dc, box, text, font, format);
    const std::size_t rounds = 2 * (r.rects.size() + r.lines.size()) + 1;
    for (std::size_t round = 0; round < rounds; ++round) {
        const ClearingMove move = findClearingMove(covered, clearance);
        if (move.down > 0) {
            box = moved(box, 0, move.down);
            covered = moved(covered, 0, move.down);
        } else if (move.right > 0) {
            box = moved(box, move.right, 0);
            covered = moved(covered, move.right, 0);
        } else {
            break;
        }
    }
    r.rects.push_back(TakenRect{covered, true});
    r.texts.push_back(PlacedOverlayText{text, covered, clearance == Clearance::Everything});
    return box;
}

// The box a text drawn from its top-left corner is placed in: wider and taller than any line.
Rect pointBox(int x, int y) { return Rect{x, y, x + 100000, y + 100000}; }

bool sameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The text's claimed place when it was claimed and not drawn yet; else placed now.
Rect findPlace(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format) {
    if (!isOpen()) return box;
    for (OverlayClaim& claim : reservations().claims) {
        if (!claim.drawn && claim.text == text && sameRect(claim.given, box)) {
            claim.drawn = true;
            return claim.placed;
        }
    }
    return placeBox(dc, box, text, font, format, Clearance::Everything);
}

}  // namespace

bool doesLineTouchRect(const ReservedOverlayLine& line, const Rect& rect) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    const CoveredRows rows = findRowsOver(line, rect.left, rect.right);
    return rows.covers && rows.highest < rect.bottom && rows.lowest >= rect.top;
}

OverlayTextScope::OverlayTextScope() {
    OverlayReservations& r = reservations();
    if (r.depth++ > 0) return;
    r.rects.clear();
    r.texts.clear();
    r.lines.clear();
    r.claims.clear();
}

OverlayTextScope::~OverlayTextScope() { --reservations().depth; }

void reserveOverlayLine(Point from, Point to, int width, OverlayReservation kind) {
    if (isOpen()) reservations().lines.push_back(ReservedOverlayLine{from, to, width, kind});
}

void reserveOverlayRect(const Rect& rect) {
    if (isOpen()) reservations().rects.push_back(TakenRect{rect, false});
}

void claimOverlayTextBox(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format) {
    if (!isOpen()) return;
    const Rect placed = placeBox(dc, box, text, font, format, Clearance::TextsAndFrame);
    reservations().claims.push_back(OverlayClaim{box, text, placed, false});
}

void claimOverlayText(DcHandle dc, int x, int y, const std::wstring& text, FontHandle font) {
    claimOverlayTextBox(dc, pointBox(x, y), text, font, DT_SINGLELINE);
}

void drawOverlayTextBox(DcHandle dc, const Rect& box, const std::wstring& text, ColorRef color, FontHandle font,
                        unsigned format) {
    drawViewportTextBox(dc, findPlace(dc, box, text, font, format), text, color, font, format);
}

void drawOverlayText(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font) {
    const Rect placed = findPlace(dc, pointBox(x, y), text, font, DT_SINGLELINE);
    drawViewportText(dc, placed.left, placed.top, text, color, font);
}

Rect placeMarkerLabelBox(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format) {
    return placeBox(dc, box, text, font, format, Clearance::TextsAndFrame);
}

void drawMarkerLabel(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font) {
    const Rect placed = placeBox(dc, pointBox(x, y), text, font, DT_SINGLELINE, Clearance::TextsAndFrame);
    drawViewportText(dc, placed.left, placed.top, text, color, font);
}

const std::vector<PlacedOverlayText>& lastPaintOverlayTexts() { return reservations().texts; }
const std::vector<ReservedOverlayLine>& lastPaintOverlayLines() { return reservations().lines; }
void clearLastPaintOverlayTexts() { reservations() = OverlayReservations{}; }

}  // namespace bh
