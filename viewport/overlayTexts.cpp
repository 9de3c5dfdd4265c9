// Sections: the paint's reservations | collision | placing and drawing.
#include "viewport/overlayTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "viewport/viewportDrawing.h"

namespace bh {
namespace {

// ===== the paint's reservations ===================================================

struct OverlayReservations {
    int depth = 0;
    std::vector<Rect> rects;  // texts placed and rectangles reserved
    std::vector<PlacedOverlayText> texts;
    std::vector<ReservedOverlayLine> lines;
};

OverlayReservations& reservations() {
    static OverlayReservations instance;
    return instance;
}

bool isOpen() { return reservations().depth > 0; }

// ===== collision ==================================================================

bool doRectsOverlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pixel rows the line covers within the columns left..right - 1, widened by half its pen:
// the highest and the lowest; covers is false when it reaches none of those columns.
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

// How far the covered rectangle must move down to clear everything reserved; 0 when it is clear.
int findClearingDrop(const Rect& covered) {
    const OverlayReservations& r = reservations();
    int drop = 0;
    for (const Rect& taken : r.rects) {
        if (doRectsOverlap(covered, taken)) drop = std::max(drop, taken.bottom - covered.top);
    }
    for (const ReservedOverlayLine& line : r.lines) {
        if (doesLineTouchRect(line, covered)) {
            drop = std::max(drop, findRowsOver(line, covered.left, covered.right).lowest + 1 - covered.top);
        }
    }
    return drop;
}

// ===== placing and drawing ========================================================

// The rectangle the text's letters cover when drawn in box with the format (left-aligned).
Rect measureCovered(DcHandle dc, const Rect& box, const std::wstring& text, FontHandle font, unsigned format) {
    ScopedFont selected(dc, font);
    if (!(format & DT_SINGLELINE)) {
        Rect needed = box;
        drawText(dc, text, needed, format | DT_CALCRECT);
        return Rect{box.left, box.top, std::min(needed.right, box.right), std::min(needed.bottom, box.bottom)};
    }
    TextExtent extent;
    getTextExtentPoint32(dc, text, extent);
    const int top = (format & DT_VCENTER) ? box.top + (box.bottom - box.top - extent.height) / 2 : box.top;
    return Rect{box.left, top, std::min(box.left + extent.width, box.right), top + extent.height};
}

// Moves the box (and what its text covers) down until nothing reserved is under the text, then
// reserves what the text covers. Each round clears at least one reservation for good or moves
// below it, so as many rounds as reservations suffice.
Rect placeBox(DcHandle dc, Rect box, const std::wstring& text, FontHandle font, unsigned format) {
    if (!isOpen()) return box;
    OverlayReservations& r = reservations();
    Rect covered = measureCovered(dc, box, text, font, format);
    for (std::size_t round = 0; round <= r.rects.size() + r.lines.size(); ++round) {
        const int drop = findClearingDrop(covered);
        if (drop <= 0) break;
        box.top += drop;
        box.bottom += drop;
        covered.top += drop;
        covered.bottom += drop;
    }
    r.rects.push_back(covered);
    r.texts.push_back(PlacedOverlayText{text, covered});
    return box;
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
}

OverlayTextScope::~OverlayTextScope() { --reservations().depth; }

void reserveOverlayLine(Point from, Point to, int width) {
    if (isOpen()) reservations().lines.push_back(ReservedOverlayLine{from, to, width});
}

void reserveOverlayRect(const Rect& rect) {
    if (isOpen()) reservations().rects.push_back(rect);
}

void drawOverlayTextBox(DcHandle dc, const Rect& box, const std::wstring& text, ColorRef color, FontHandle font,
                        unsigned format) {
    drawViewportTextBox(dc, placeBox(dc, box, text, font, format), text, color, font, format);
}

void drawOverlayText(DcHandle dc, int x, int y, const std::wstring& text, ColorRef color, FontHandle font) {
    // A box that starts at the point and is wider and taller than any line: drawn from its top-left.
    const Rect placed = placeBox(dc, Rect{x, y, x + 100000, y + 100000}, text, font, DT_SINGLELINE);
    drawViewportText(dc, placed.left, placed.top, text, color, font);
}

const std::vector<PlacedOverlayText>& lastPaintOverlayTexts() { return reservations().texts; }
const std::vector<ReservedOverlayLine>& lastPaintOverlayLines() { return reservations().lines; }

}  // namespace bh
