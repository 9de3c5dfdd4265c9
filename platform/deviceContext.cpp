// Sections: targets (painters, direct pixels) · lifetime and selection · state ·
// lines and curves · shapes · blits
#include "platform/deviceContext.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdiObjects.h"
#include "platform/gdiTables.h"
#include "platform/pixelShapes.h"
#include "platform/seamHooks.h"

namespace bh {

// ===== Targets ===================================================================================

namespace {

// Wide strokes through a painter reaching beyond this are sampled and clipped by the layer.
constexpr int kSafeCoordinate = 16000;
// Wide strokes are clipped to the target widened by this much, so their caps stay whole.
constexpr int kStrokeMargin = 8;

// PS_DOT: three pixels on, three off.
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

inline std::uint32_t pixelOf(ColorRef color) {
    return 0xFF000000u | (std::uint32_t(getRValue(color)) << 16) |
           (std::uint32_t(getGValue(color)) << 8) | std::uint32_t(getBValue(color));
}

inline QColor qtColorOf(ColorRef color) {
    return QColor(getRValue(color), getGValue(color), getBValue(color));
}

Rect boundsOf(const DcRecord& dc) { return Rect{0, 0, dc.width, dc.height}; }

Rect widened(const Rect& r, int margin) {
    return Rect{r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

// Scratch buffers reused by every call, so drawing does not allocate once they have grown.
std::vector<Point>& pixelScratch() {
    static std::vector<Point> buffer;
    return buffer;
}
std::vector<Point>& pointScratch() {
    static std::vector<Point> buffer;
    return buffer;
}
std::vector<QPoint>& qtPointScratch() {
    static std::vector<QPoint> buffer;
    return buffer;
}
std::vector<ShapeRow>& rowScratch() {
    static std::vector<ShapeRow> buffer;
    return buffer;
}

}  // namespace

QImage* directImageFor(DcRecord& dc) {
    if (dc.kind != DcKind::Memory) return nullptr;
    BitmapRecord* bitmap = bitmapTable().find(dc.bitmap.value);
    if (!bitmap || bitmap->stock) return nullptr;
    return &bitmap->image;
}

DirectPixels directPixelsFor(DcRecord& dc) {
    if (dc.kind != DcKind::Memory) return {};
    if (dc.pixels && dc.pixelsOfBitmap == dc.bitmap.value) return {dc.pixels, dc.pixelStride};
    QImage* image = directImageFor(dc);
    if (!image) return {};
    dc.pixels = reinterpret_cast<std::uint32_t*>(image->bits());
    dc.pixelStride = std::size_t(image->bytesPerLine() / 4);
    dc.pixelsOfBitmap = dc.bitmap.value;
    return {dc.pixels, dc.pixelStride};
}

QPainter* painterFor(DcRecord& dc) {
    switch (dc.kind) {
    case DcKind::Painter:
        return dc.externalPainter;
    case DcKind::Scratch:
        return nullptr;
    case DcKind::Memory:
        break;
    }
    if (dc.ownPainter && dc.ownPainter->isActive()) return dc.ownPainter.get();
    QImage* image = directImageFor(dc);
    if (!image) return nullptr;
    if (!dc.ownPainter) dc.ownPainter = std::make_unique<QPainter>();
    if (!dc.ownPainter->begin(image)) return nullptr;
    dc.ownPainter->setRenderHint(QPainter::Antialiasing, false);
    dc.ownPainter->setRenderHint(QPainter::TextAntialiasing, true);
    dc.appliedPenKey = ~std::uint64_t(0);
    dc.appliedBrushKey = ~std::uint64_t(0);
    dc.appliedFont = ~std::uint64_t(0);
    return dc.ownPainter.get();
}

void suspendPainter(DcRecord& dc) {
    if (dc.ownPainter && dc.ownPainter->isActive()) dc.ownPainter->end();
}

void suspendPaintersOn(BitmapHandle bitmap) {
    BitmapRecord* record = bitmapTable().find(bitmap.value);
    if (!record) return;
    if (DcRecord* dc = dcTable().find(record->selectedInto.value)) suspendPainter(*dc);
}

// A window's painter may be used by the window between our calls, so only a memory context's
// own painter is trusted to still hold what was last handed to it.
bool isAppliedStateTrusted(const DcRecord& dc) { return dc.kind == DcKind::Memory; }

void applyPainterPen(DcRecord& dc, QPainter& painter, bool none, ColorRef color) {
    const std::uint64_t key = none ? (std::uint64_t(1) << 40) : (std::uint64_t(1) << 32) | (color & 0xFFFFFF);
    if (dc.appliedPenKey == key && isAppliedStateTrusted(dc)) return;
    if (none)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(qtColorOf(color), 0));
    dc.appliedPenKey = key;
}

void applyPainterBrush(DcRecord& dc, QPainter& painter, bool none, ColorRef color) {
    const std::uint64_t key = none ? (std::uint64_t(1) << 32) : (color & 0xFFFFFF);
    if (dc.appliedBrushKey == key && isAppliedStateTrusted(dc)) return;
    if (none)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(qtColorOf(color));
    dc.appliedBrushKey = key;
}

namespace {

// Writes single pixels (already inside the bounds) in one colour.
void plotPixels(DcRecord& dc, const std::vector<Point>& pixels, ColorRef color) {
    if (pixels.empty()) return;
    if (const DirectPixels direct = directPixelsFor(dc); direct.bits) {
        const std::uint32_t value = pixelOf(color);
        for (const Point& p : pixels) direct.bits[size_t(p.y) * direct.stride + p.x] = value;
        return;
    }
    QPainter* painter = painterFor(dc);
    if (!painter) return;
    std::vector<QPoint>& points = qtPointScratch();
    points.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) points[i] = QPoint(pixels[i].x, pixels[i].y);
    applyPainterPen(dc, *painter, false, color);
    painter->drawPoints(points.data(), int(points.size()));
}

// Where the rows of one shape go: straight into a memory context's pixels, found once for the
// shape rather than for each of its spans (a frame's outline is two spans in each of hundreds of
// rows), or through the painter.
struct SpanTarget {
    DcRecord& dc;
    std::uint32_t* bits = nullptr;
    std::size_t stride = 0;

    explicit SpanTarget(DcRecord& dcIn) : dc(dcIn) {
        const DirectPixels direct = directPixelsFor(dc);
        bits = direct.bits;
        stride = direct.stride;
    }

    // Fills the pixels x0..x1 (inclusive) of row y, clipped to the bounds.
    void fill(int y, int x0, int x1, ColorRef color) const {
        if (y < 0 || y >= dc.height) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, dc.width - 1);
        if (x0 > x1) return;
        if (bits) {
            std::uint32_t* row = bits + std::size_t(y) * stride;
            std::fill(row + x0, row + x1 + 1, pixelOf(color));
            return;
        }
        if (QPainter* painter = painterFor(dc)) painter->fillRect(QRect(x0, y, x1 - x0 + 1, 1), qtColorOf(color));
    }
};

void fillBox(DcRecord& dc, int left, int top, int right, int bottom, ColorRef color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, dc.width);
    bottom = std::min(bottom, dc.height);
    if (left >= right || top >= bottom) return;
    if (const DirectPixels direct = directPixelsFor(dc); direct.bits) {
        const std::uint32_t value = pixelOf(color);
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* row = direct.bits + size_t(y) * direct.stride;
            std::fill(row + left, row + right, value);
        }
        return;
    }
    if (QPainter* painter = painterFor(dc)) painter->fillRect(QRect(left, top, right - left, bottom - top), qtColorOf(color));
}

// A wide pen: solid, round caps and joins.
void applyWidePen(DcRecord& dc, QPainter& painter, const PenRecord& pen) {
    QPen qtPen(qtColorOf(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(qtPen);
    dc.appliedPenKey = ~std::uint64_t(0);
}

// Writes a square kernel of the pen's width at every pixel of a 1-pixel path: offsets 0..1 for
// width 2 (the second pixel to the right and below, so a shape's outline grows inwards at its top
// and left) and -1..1 for width 3, which is what a round-capped stroke centred on the pixel
// centres covers at these widths.
struct PixelStamp {
    std::uint32_t* bits = nullptr;
    int stride = 0;
    int width = 0;   // of the target
    int height = 0;
    int low = 0;     // kernel offsets
    int high = 1;
    std::uint32_t value = 0;

    PixelStamp(const DcRecord& dc, const DirectPixels& direct, int penWidth, ColorRef color)
        : bits(direct.bits), stride(int(direct.stride)), width(dc.width), height(dc.height),
          low(penWidth >= 3 ? -1 : 0), value(pixelOf(color)) {}

    void at(int x, int y) const {
        if (x + low >= 0 && x + high < width && y + low >= 0 && y + high < height) {
            // The whole kernel is inside: no test per pixel.
            std::uint32_t* centre = bits + size_t(y) * stride + x;
            for (int dy = low; dy <= high; ++dy) {
                for (int dx = low; dx <= high; ++dx) centre[dy * stride + dx] = value;
            }
            return;
        }
        for (int dy = low; dy <= high; ++dy) {
            if (y + dy < 0 || y + dy >= height) continue;
            std::uint32_t* row = bits + size_t(y + dy) * stride;
            for (int dx = low; dx <= high; ++dx) {
                if (x + dx >= 0 && x + dx < width) row[x + dx] = value;
            }
        }
    }
};

void stampPixels(DcRecord& dc, const DirectPixels& direct, const std::vector<Point>& pixels, int width,
                 ColorRef color) {
    const PixelStamp stamp(dc, direct, width, color);
    for (const Point& p : pixels) stamp.at(p.x, p.y);
}

// Strokes connected segments with a wide pen. Points are pixel positions; the stroke is centred on
// the pixel centres, which covers the same pixels as the stamped kernel above. Segments are
// clipped first, so far-away points cannot upset the painter; with round caps the separate
// segments join exactly as one stroke would.
void strokeWide(DcRecord& dc, const PenRecord& pen, const double* xs, const double* ys, int count, bool closed) {
    if (const DirectPixels direct = directPixelsFor(dc); direct.bits) {
        // Each pixel of the path is stamped as the walk finds it, rather than collected first.
        const PixelStamp stamp(dc, direct, pen.width, pen.color);
        const auto stampAt = [&](int x, int y) { stamp.at(x, y); };
        const Rect reach = widened(boundsOf(dc), 1);
        const int segments = count == 1 ? 1 : (closed ? count : count - 1);
        for (int i = 0; i < segments; ++i) {
            const int j = count == 1 ? 0 : (i + 1) % count;
            const Point a{int(std::lround(xs[i])), int(std::lround(ys[i]))};
            const Point b{int(std::lround(xs[j])), int(std::lround(ys[j]))};
            forEachLinePixel(a, b, true, reach, nullptr, stampAt);
        }
        return;
    }
    QPainter* painter = painterFor(dc);
    if (!painter || count < 1) return;
    applyWidePen(dc, *painter, pen);
    const Rect window = widened(boundsOf(dc), kStrokeMargin + pen.width);
    if (count == 1) {
        if (xs[0] >= window.left && xs[0] <= window.right && ys[0] >= window.top && ys[0] <= window.bottom)
            painter->drawPoint(QPointF(xs[0] + 0.5, ys[0] + 0.5));
        return;
    }
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % count;
        double x0 = xs[i], y0 = ys[i], x1 = xs[j], y1 = ys[j];
        if (!clipSegment(x0, y0, x1, y1, window)) continue;
        painter->drawLine(QLineF(x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5));
    }
}

void strokeWidePoints(DcRecord& dc, const PenRecord& pen, const Point* points, int count, bool closed) {
    static std::vector<double> xs;
    static std::vector<double> ys;
    xs.resize(size_t(count));
    ys.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        xs[size_t(i)] = points[i].x;
        ys[size_t(i)] = points[i].y;
    }
    strokeWide(dc, pen, xs.data(), ys.data(), count, closed);
}

// Lines shorter than this walk pixel by pixel: too short to pay for the division that starts
// the runs of writeLineRuns.
constexpr long long kShortLineSteps = 16;

// The pixels of a line flatter than a third against its major axis, from the first: they come in
// runs between the carries of the minor coordinate, each run written in one go. A run ends at the
// first pixel k with remainder + k * growth >= denominator. After a carry the remainder is below
// growth, so the next run is q or q + 1 pixels long, q = denominator / growth; only the first run
// needs a division of its own. Out of line, so that the short edges of small faces keep the
// plain walk inlined.
[[gnu::noinline]] void writeLineRuns(std::uint32_t* p, std::ptrdiff_t majorStep, std::ptrdiff_t carryStep,
                                     long long count, long long growth, long long denominator,
                                     long long remainder, std::uint32_t value) {
    const auto writeRun = [&](long long n) {
        if (majorStep == 1) {
            std::fill(p, p + n, value);
        } else if (majorStep == -1) {
            std::fill(p - (n - 1), p + 1, value);
        } else {
            for (long long j = 0; j < n; ++j) p[j * majorStep] = value;
        }
        p += n * majorStep;
    };
    if (growth == 0) {
        writeRun(count);
        return;
    }
    const long long q = denominator / growth;
    const long long spare = denominator - q * growth;
    long long run = (denominator - remainder + growth - 1) / growth;
    for (;;) {
        if (run >= count) {
            writeRun(count);
            return;
        }
        writeRun(run);
        count -= run;
        remainder += run * growth - denominator;
        p += carryStep;
        run = remainder < spare ? q + 1 : q;
    }
}

// The pixels forEachLinePixel visits for an undashed line whose ends both lie inside the target
// (so every pixel does), written along a pointer: the same walk, minor(i) = round(i * minorDelta
// / steps) with halves up, stepped by the carry of 2 * minorDelta, but with no clip tests and
// no row multiply per pixel. Grid, frustum and mesh edges are almost all such lines.
void writeLineInside(std::uint32_t* bits, std::size_t stride, Point a, Point b, bool includeEnd,
                     std::uint32_t value) {
    const long long dx = (long long)b.x - a.x;
    const long long dy = (long long)b.y - a.y;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    const long long last = includeEnd ? steps : steps - 1;
    if (last < 0) return;
    std::uint32_t* p = bits + std::size_t(a.y) * stride + std::size_t(a.x);
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::ptrdiff_t row = std::ptrdiff_t(stride);
    const std::ptrdiff_t majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? row : -row);
    const std::ptrdiff_t minorStep = xMajor ? row : 1;
    const long long twiceMinor = 2 * (xMajor ? dy : dx);
    const long long denominator = 2 * steps;
    // The minor coordinate moves one way only, so the carry is counted on a remainder that only
    // grows, and the step it takes is chosen without a branch: short mesh edges walk too few
    // pixels for a branch predictor to learn their pattern.
    const std::ptrdiff_t carryStep = twiceMinor >= 0 ? minorStep : -minorStep;
    const long long growth = twiceMinor >= 0 ? twiceMinor : -twiceMinor;
    long long remainder = twiceMinor >= 0 ? steps : denominator - 1 - steps;
    if (steps >= kShortLineSteps && growth * 3 <= denominator) {
        writeLineRuns(p, majorStep, carryStep, last + 1, growth, denominator, remainder, value);
        return;
    }
    for (long long i = 0; i <= last; ++i) {
        *p = value;
        remainder += growth;
        const long long carry = remainder >= denominator ? 1 : 0;
        remainder -= carry * denominator;
        p += majorStep + carry * carryStep;
    }
}

// 1-pixel lines through the points: each segment without its end pixel; the last end pixel is
// drawn only when asked (curves), and a closed figure ends where it began.
void strokeThin(DcRecord& dc, const PenRecord& pen, const Point* points, int count, bool closed,
                bool includeLastPixel, DashPattern* dash) {
    const Rect clip = boundsOf(dc);
    const int segments = closed ? count : count - 1;
    if (const DirectPixels direct = directPixelsFor(dc); direct.bits) {
        // Straight into the pixels as the line walk finds them: the outlines of a dense mesh are
        // most of what a paint strokes, and collecting their pixels first cost more than the fill.
        std::uint32_t* const bits = direct.bits;
        const std::size_t stride = direct.stride;
        const std::uint32_t value = pixelOf(pen.color);
        const auto plot = [&](int x, int y) { bits[std::size_t(y) * stride + std::size_t(x)] = value; };
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % count;
            const bool lastOpen = !closed && j == count - 1;
            if (!dash && containsPoint(clip, points[i]) && containsPoint(clip, points[j])) {
                writeLineInside(bits, stride, points[i], points[j], lastOpen && includeLastPixel, value);
            } else {
                forEachLinePixel(points[i], points[j], lastOpen && includeLastPixel, clip, dash, plot);
            }
        }
        if (count == 1 && includeLastPixel) forEachLinePixel(points[0], points[0], true, clip, dash, plot);
        return;
    }
    std::vector<Point>& pixels = pixelScratch();
    pixels.clear();
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % count;
        const bool lastOpen = !closed && j == count - 1;
        appendLinePixels(points[i], points[j], lastOpen && includeLastPixel, clip, dash, pixels);
    }
    if (count == 1 && includeLastPixel) appendLinePixels(points[0], points[0], true, clip, dash, pixels);
    plotPixels(dc, pixels, pen.color);
}

// Draws an open or closed path of points with the context's pen.
void strokePath(DcRecord& dc, const Point* points, int count, bool closed, bool includeLastPixel,
                DashPattern* continuedDash) {
    const PenRecord& pen = resolvePen(dc.pen);
    if (pen.style == PS_NULL || count < 1) return;
    if (pen.style == PS_SOLID && pen.width > 1) {
        strokeWidePoints(dc, pen, points, count, closed);
        return;
    }
    DashPattern localDash;
    DashPattern* dash = nullptr;
    if (pen.style == PS_DOT) {
        dash = continuedDash ? continuedDash : &localDash;
        dash->on = kDotOn;
        dash->period = kDotPeriod;
    }
    strokeThin(dc, pen, points, count, closed, includeLastPixel, dash);
}

}  // namespace

// ===== Lifetime and selection ====================================================================

DcHandle addDc(DcRecord record) {
    if (!record.pen) record.pen = defaultPen();
    if (!record.brush) record.brush = defaultBrush();
    if (!record.font) record.font = defaultFont();
    return DcHandle{dcTable().add(std::move(record))};
}

DcHandle createCompatibleDc(DcHandle dc) {
    DcRecord record;
    record.kind = DcKind::Memory;
    record.bitmap = placeholderBitmap();
    return addDc(std::move(record));
}

bool deleteDc(DcHandle dc) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    suspendPainter(*record);
    if (BitmapRecord* bitmap = bitmapTable().find(record->bitmap.value)) {
        if (bitmap->selectedInto == dc) bitmap->selectedInto = {};
    }
    if (record->kind == DcKind::Painter && record->externalPainter) record->externalPainter->restore();
    return dcTable().remove(dc.value);
}

bool isDc(DcHandle dc) { return dcTable().find(dc.value) != nullptr; }

namespace {

// Puts a live object of one kind into the context's slot for that kind; the previous one back,
// or null (nothing changed) for a stale context or object.
template <typename Handle, typename Record>
Handle selectIntoSlot(DcHandle dc, Handle object, ObjectTable<Record>& objects, Handle DcRecord::*slot) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record || !objects.find(object.value)) return {};
    const Handle previous = record->*slot;
    record->*slot = object;
    return previous;
}

}  // namespace

PenHandle selectObject(DcHandle dc, PenHandle pen) { return selectIntoSlot(dc, pen, penTable(), &DcRecord::pen); }

BrushHandle selectObject(DcHandle dc, BrushHandle brush) {
    return selectIntoSlot(dc, brush, brushTable(), &DcRecord::brush);
}

FontHandle selectObject(DcHandle dc, FontHandle font) { return selectIntoSlot(dc, font, fontTable(), &DcRecord::font); }

BitmapHandle selectObject(DcHandle dc, BitmapHandle bitmap) {
    DcRecord* record = dcTable().find(dc.value);
    BitmapRecord* incoming = bitmapTable().find(bitmap.value);
    if (!record || !incoming || record->kind != DcKind::Memory) return {};
    if (!incoming->stock && incoming->selectedInto && incoming->selectedInto != dc &&
        dcTable().find(incoming->selectedInto.value))
        return {};
    const BitmapHandle previous = record->bitmap;
    if (previous == bitmap) return previous;
    suspendPainter(*record);
    if (BitmapRecord* outgoing = bitmapTable().find(previous.value)) {
        if (outgoing->selectedInto == dc) outgoing->selectedInto = {};
    }
    record->bitmap = bitmap;
    if (incoming->stock) {
        record->width = 0;
        record->height = 0;
    } else {
        incoming->selectedInto = dc;
        record->width = incoming->image.width();
        record->height = incoming->image.height();
    }
    return previous;
}

// ===== State =====================================================================================

ColorRef setTextColor(DcHandle dc, ColorRef color) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return 0;
    const ColorRef previous = record->textColor;
    record->textColor = color & 0xFFFFFF;
    return previous;
}

ColorRef setBkColor(DcHandle dc, ColorRef color) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return 0;
    const ColorRef previous = record->bkColor;
    record->bkColor = color & 0xFFFFFF;
    return previous;
}

int setBkMode(DcHandle dc, int mode) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = record->bkMode;
    record->bkMode = mode;
    return previous;
}

int setPolyFillMode(DcHandle dc, int mode) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record || (mode != ALTERNATE && mode != WINDING)) return 0;
    const int previous = record->polyFillMode;
    record->polyFillMode = mode;
    return previous;
}

int setStretchBltMode(DcHandle dc, int mode) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record || (mode != COLORONCOLOR && mode != HALFTONE)) return 0;
    const int previous = record->stretchMode;
    record->stretchMode = mode;
    return previous;
}

// ===== Lines and curves ==========================================================================

bool moveToEx(DcHandle dc, int x, int y, Point* outPrevious) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (outPrevious) *outPrevious = record->currentPosition;
    record->currentPosition = Point{x, y};
    record->dotPhase = 0;
    return true;
}

bool lineTo(DcHandle dc, int x, int y) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    const Point points[2] = {record->currentPosition, Point{x, y}};
    DashPattern dash;
    dash.phase = record->dotPhase;
    strokePath(*record, points, 2, false, false, &dash);
    record->dotPhase = dash.phase;
    record->currentPosition = Point{x, y};
    return true;
}

bool polyline(DcHandle dc, const Point* points, int count) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (!points || count < 2) return false;
    strokePath(*record, points, count, false, false, nullptr);
    return true;
}

bool polyBezier(DcHandle dc, const Point* points, int count) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (!points || count < 4 || (count - 1) % 3 != 0) return false;
    std::vector<Point>& flat = pointScratch();
    flat.clear();
    flat.push_back(points[0]);
    for (int i = 0; i + 3 < count; i += 3) appendBezierPoints(points[i], points[i + 1], points[i + 2], points[i + 3], flat);
    // The flattened points must survive strokePath, which reuses other scratch buffers only.
    strokePath(*record, flat.data(), int(flat.size()), false, true, nullptr);
    return true;
}

bool arc(DcHandle dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const PenRecord& pen = resolvePen(record->pen);
    if (pen.style == PS_NULL || right - left < 1 || bottom - top < 1) return true;
    const double cx = (double(left) + right) / 2.0;
    const double cy = (double(top) + bottom) / 2.0;
    const double sx = xStart + 0.5, sy = yStart + 0.5, ex = xEnd + 0.5, ey = yEnd + 0.5;
    if (pen.style == PS_SOLID && pen.width > 1) {
        // Sample the ellipse through the pixel centres of its outline, from the start ray to the
        // end ray counter-clockwise (angles measured with y up).
        const double a = (right - left - 1) / 2.0;
        const double b = (bottom - top - 1) / 2.0;
        const double ra = std::max(a, 1e-9), rb = std::max(b, 1e-9);
        const double t0 = std::atan2(-(sy - cy) / rb, (sx - cx) / ra);
        double t1 = std::atan2(-(ey - cy) / rb, (ex - cx) / ra);
        while (t1 <= t0 + 1e-12) t1 += 6.283185307179586;
        const int steps = int(std::clamp((t1 - t0) * std::max(a, b) / 2.0, 4.0, 2048.0));
        static std::vector<double> xs, ys;
        xs.resize(size_t(steps) + 1);
        ys.resize(size_t(steps) + 1);
        for (int i = 0; i <= steps; ++i) {
            const double t = t0 + (t1 - t0) * i / steps;
            xs[size_t(i)] = cx - 0.5 + a * std::cos(t);
            ys[size_t(i)] = cy - 0.5 - b * std::sin(t);
        }
        strokeWide(*record, pen, xs.data(), ys.data(), steps + 1, false);
        return true;
    }
    std::vector<ShapeRow>& rows = rowScratch();
    rows.clear();
    buildRoundedShape(Rect{left, top, right, bottom}, right - left, bottom - top, 0, record->height, rows);
    std::vector<Point>& pixels = pixelScratch();
    pixels.clear();
    auto take = [&](int y, int x0, int x1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, record->width - 1);
        for (int x = x0; x <= x1; ++x)
            if (isOnCounterClockwiseSweep(cx, cy, x + 0.5, y + 0.5, sx, sy, ex, ey)) pixels.push_back({x, y});
    };
    for (const ShapeRow& row : rows) {
        if (row.inner0 > row.inner1) {
            take(row.y, row.x0, row.x1);
        } else {
            take(row.y, row.x0, std::min(row.x1, row.inner0 - 1));
            take(row.y, std::max(row.x0, row.inner1 + 1), row.x1);
        }
    }
    plotPixels(*record, pixels, pen.color);
    return true;
}

ColorRef setPixel(DcHandle dc, int x, int y, ColorRef color) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record || x < 0 || y < 0 || x >= record->width || y >= record->height) return 0xFFFFFFFFu;
    std::vector<Point>& pixels = pixelScratch();
    pixels.assign(1, Point{x, y});
    plotPixels(*record, pixels, color);
    return color & 0xFFFFFF;
}

// ===== Shapes ====================================================================================

namespace {

// Points of a polygon the span filler takes: Qt's scan converter clips the spans of a polygon
// within these to the pixels, not the polygon itself, so the spans cut to the pixels are its fill.
constexpr int kSpanPolygonCoordinateLimit = 16384;

// A polygon in a memory context, filled by the alternate rule, is filled here span by span
// (forEachPolygonSpan: the pixels Qt's raster engine gives the same points), its rows and spans
// cut to the context's pixels. A dense mesh fills thousands of polygons a few pixels across, many
// of them at the viewport's edges, and for those the painter's set-up per call costs several
// times the pixels. False when the polygon is not such a one.
bool fillPolygonSpans(DcRecord& dc, const Point* points, int count, ColorRef color) {
    if (dc.polyFillMode != ALTERNATE || count > kMaxSpanPolygonPoints) return false;
    const DirectPixels direct = directPixelsFor(dc);
    if (!direct.bits) return false;
    for (int i = 0; i < count; ++i) {
        if (std::abs(points[i].x) > kSpanPolygonCoordinateLimit || std::abs(points[i].y) > kSpanPolygonCoordinateLimit) {
            return false;
        }
    }
    std::uint32_t* const bits = direct.bits;
    const std::size_t stride = direct.stride;
    const std::uint32_t value = pixelOf(color);
    const int lastColumn = dc.width - 1;
    return forEachPolygonSpan(points, count, 0, dc.height, [&](int y, int x0, int x1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, lastColumn);
        if (x0 > x1) return;
        std::uint32_t* row = bits + std::size_t(y) * stride;
        std::fill(row + x0, row + x1 + 1, value);
    });
}

// Qt's raster engine fills polygons with coordinates in the millions (and beyond) correctly, so
// they go to it as they are.
void fillPolygonArea(DcRecord& dc, const Point* points, int count, ColorRef color) {
    if (fillPolygonSpans(dc, points, count, color)) return;
    QPainter* painter = painterFor(dc);
    if (!painter) return;
    std::vector<QPoint>& qtPoints = qtPointScratch();
    qtPoints.resize(size_t(count));
    for (int i = 0; i < count; ++i) qtPoints[size_t(i)] = QPoint(points[i].x, points[i].y);
    applyPainterPen(dc, *painter, true, 0);
    applyPainterBrush(dc, *painter, false, color);
    painter->drawPolygon(qtPoints.data(), count, dc.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

// Rectangles, rounded rectangles and ellipses: the rows of the shape give the outline (pen) and
// the interior (brush) of a 1-pixel pen; a wide pen is stroked along the outline's pixel centres
// over the filled shape; without a pen the fill is one pixel smaller to the right and bottom.
void drawRoundedShape(DcRecord& dc, int left, int top, int right, int bottom, int cornerWidth,
                      int cornerHeight, bool isEllipse) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const PenRecord& pen = resolvePen(dc.pen);
    const BrushRecord& brush = resolveBrush(dc.brush);
    const bool noPen = pen.style == PS_NULL;
    const bool widePen = pen.style == PS_SOLID && pen.width > 1;
    if (noPen) {
        --right;
        --bottom;
    }
    if (right - left < 1 || bottom - top < 1) return;
    const int cw = isEllipse ? right - left : cornerWidth;
    const int ch = isEllipse ? bottom - top : cornerHeight;
    std::vector<ShapeRow>& rows = rowScratch();
    rows.clear();
    buildRoundedShape(Rect{left, top, right, bottom}, cw, ch, 0, dc.height, rows);
    const bool thinOutline = !noPen && !widePen;
    const SpanTarget spans(dc);
    for (const ShapeRow& row : rows) {
        if (!thinOutline) {
            if (!brush.hollow) spans.fill(row.y, row.x0, row.x1, brush.color);
            continue;
        }
        if (row.inner0 > row.inner1) {
            spans.fill(row.y, row.x0, row.x1, pen.color);
            continue;
        }
        spans.fill(row.y, row.x0, row.inner0 - 1, pen.color);
        if (!brush.hollow) spans.fill(row.y, row.inner0, row.inner1, brush.color);
        spans.fill(row.y, row.inner1 + 1, row.x1, pen.color);
    }
    if (!widePen) return;
    if (const DirectPixels direct = directPixelsFor(dc); direct.bits) {
        // The wide outline is the kernel stamped along the 1-pixel outline of the same box,
        // computed a little beyond the bounds so stamps near the edges still reach in.
        static std::vector<ShapeRow> outline;
        outline.clear();
        buildRoundedShape(Rect{left, top, right, bottom}, cw, ch, -1, dc.height + 1, outline);
        std::vector<Point>& pixels = pixelScratch();
        pixels.clear();
        auto take = [&](int y, int x0, int x1) {
            for (int x = std::max(x0, -1); x <= std::min(x1, dc.width); ++x) pixels.push_back({x, y});
        };
        for (const ShapeRow& row : outline) {
            if (row.inner0 > row.inner1) {
                take(row.y, row.x0, row.x1);
            } else {
                take(row.y, row.x0, row.inner0 - 1);
                take(row.y, row.inner1 + 1, row.x1);
            }
        }
        stampPixels(dc, direct, pixels, pen.width, pen.color);
        return;
    }
    QPainter* painter = painterFor(dc);
    if (!painter) return;
    const QRectF path(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    const bool far = left < -kSafeCoordinate || top < -kSafeCoordinate || right > kSafeCoordinate ||
                     bottom > kSafeCoordinate;
    if (far) {
        // Sample the outline and stroke it segment by segment (clipped).
        static std::vector<double> xs, ys;
        const int steps = 1024;
        xs.resize(steps);
        ys.resize(steps);
        const double a = path.width() / 2, b = path.height() / 2;
        const double cx = path.center().x() - 0.5, cy = path.center().y() - 0.5;
        for (int i = 0; i < steps; ++i) {
            const double t = 6.283185307179586 * i / steps;
            xs[size_t(i)] = cx + a * std::cos(t);
            ys[size_t(i)] = cy - b * std::sin(t);
        }
        strokeWide(dc, pen, xs.data(), ys.data(), steps, true);
        return;
    }
    applyWidePen(dc, *painter, pen);
    applyPainterBrush(dc, *painter, true, 0);
    if (isEllipse)
        painter->drawEllipse(path);
    else if (cornerWidth > 0 && cornerHeight > 0)
        painter->drawRoundedRect(path, std::min(cornerWidth / 2.0, path.width() / 2), std::min(cornerHeight / 2.0, path.height() / 2));
    else
        painter->drawRect(path);
}

}  // namespace

bool polygon(DcHandle dc, const Point* points, int count) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (!points || count < 2) return false;
    const BrushRecord& brush = resolveBrush(record->brush);
    if (!brush.hollow && count >= 3) {
        fillPolygonArea(*record, points, count, brush.color);
        if (isRecordingFilledPolygons()) recordFilledPolygon(points, count, brush.color);
    }
    strokePath(*record, points, count, true, false, nullptr);
    return true;
}

bool rectangle(DcHandle dc, int left, int top, int right, int bottom) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (resolvePen(record->pen).style == PS_DOT) {
        // A dotted outline follows the pattern around the box; the fill stays inside it.
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        if (right - left < 1 || bottom - top < 1) return true;
        const BrushRecord& brush = resolveBrush(record->brush);
        if (!brush.hollow) fillBox(*record, left + 1, top + 1, right - 1, bottom - 1, brush.color);
        const Point corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        strokePath(*record, corners, 4, true, false, nullptr);
        return true;
    }
    drawRoundedShape(*record, left, top, right, bottom, 0, 0, false);
    return true;
}

bool ellipse(DcHandle dc, int left, int top, int right, int bottom) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    drawRoundedShape(*record, left, top, right, bottom, 0, 0, true);
    return true;
}

bool roundRect(DcHandle dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    drawRoundedShape(*record, left, top, right, bottom, std::max(cornerWidth, 0), std::max(cornerHeight, 0), false);
    return true;
}

bool fillRect(DcHandle dc, const Rect& rect, BrushHandle brush) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record || !brushTable().find(brush.value)) return false;
    const BrushRecord& fill = resolveBrush(brush);
    if (fill.hollow) return true;
    fillBox(*record, rect.left, rect.top, rect.right, rect.bottom, fill.color);
    return true;
}

// ===== Blits =====================================================================================

namespace {

// The image a context can be copied from: the bitmap of a memory context.
const BitmapRecord* sourceBitmapOf(const DcRecord& dc) {
    if (dc.kind != DcKind::Memory) return nullptr;
    const BitmapRecord* bitmap = bitmapTable().find(dc.bitmap.value);
    return bitmap && !bitmap->stock ? bitmap : nullptr;
}

// A copy of part of a bitmap with every pixel opaque (a DIB's top byte is the caller's).
QImage opaqueCopy(const BitmapRecord& bitmap, const QRect& part) {
    QImage copy = bitmap.image.copy(part);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) row[x] |= 0xFF000000u;
    }
    return copy;
}

}  // namespace

bool bitBlt(DcHandle dest, int x, int y, int width, int height, DcHandle source, int xSource,
            int ySource, std::uint32_t rop) {
    DcRecord* to = dcTable().find(dest.value);
    DcRecord* from = dcTable().find(source.value);
    if (!to || !from || rop != SRCCOPY) return false;
    const BitmapRecord* bitmap = sourceBitmapOf(*from);
    if (!bitmap) return false;
    if (width <= 0 || height <= 0) return true;
    // Clip against the source, then against the destination, moving both rectangles together.
    long long sx0 = xSource, sy0 = ySource, dx0 = x, dy0 = y;
    long long w = width, h = height;
    auto clipAxis = [](long long& s, long long& d, long long& size, long long sourceLimit, long long destLimit) {
        if (s < 0) { d -= s; size += s; s = 0; }
        if (d < 0) { s -= d; size += d; d = 0; }
        size = std::min({size, sourceLimit - s, destLimit - d});
    };
    const long long destWidth = to->kind == DcKind::Painter ? (long long)1 << 40 : to->width;
    const long long destHeight = to->kind == DcKind::Painter ? (long long)1 << 40 : to->height;
    if (to->kind == DcKind::Painter) {
        // A window's painter clips by itself; only the source limits what is copied.
        clipAxis(sx0, dx0, w, bitmap->image.width(), (long long)1 << 40);
        clipAxis(sy0, dy0, h, bitmap->image.height(), (long long)1 << 40);
    } else {
        clipAxis(sx0, dx0, w, bitmap->image.width(), destWidth);
        clipAxis(sy0, dy0, h, bitmap->image.height(), destHeight);
    }
    if (w <= 0 || h <= 0) return true;
    const QRect part(static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(w), static_cast<int>(h));
    if (QImage* image = directImageFor(*to)) {
        const bool sameImage = image->constBits() == bitmap->image.constBits();
        const QImage overlapCopy = sameImage ? bitmap->image.copy(part) : QImage();
        const QImage& src = sameImage ? overlapCopy : bitmap->image;
        const int srcX = sameImage ? 0 : part.x();
        const int srcY = sameImage ? 0 : part.y();
        auto* bits = reinterpret_cast<std::uint32_t*>(image->bits());
        const int stride = image->bytesPerLine() / 4;
        for (int row = 0; row < part.height(); ++row) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(srcY + row)) + srcX;
            std::uint32_t* out = bits + size_t(dy0 + row) * stride + dx0;
            for (int col = 0; col < part.width(); ++col) out[col] = in[col] | 0xFF000000u;
        }
        return true;
    }
    QPainter* painter = painterFor(*to);
    if (!painter) return false;
    if (bitmap->isDib)
        painter->drawImage(QPoint(int(dx0), int(dy0)), opaqueCopy(*bitmap, part));
    else
        painter->drawImage(QPoint(int(dx0), int(dy0)), bitmap->image, part);
    return true;
}

bool stretchBlt(DcHandle dest, int x, int y, int width, int height, DcHandle source, int xSource,
                int ySource, int widthSource, int heightSource, std::uint32_t rop) {
    DcRecord* to = dcTable().find(dest.value);
    DcRecord* from = dcTable().find(source.value);
    if (!to || !from || rop != SRCCOPY) return false;
    const BitmapRecord* bitmap = sourceBitmapOf(*from);
    if (!bitmap) return false;
    if (width <= 0 || height <= 0 || widthSource <= 0 || heightSource <= 0) return true;
    // Keep only the part of the source inside its bitmap, and the matching part of the target.
    const double scaleX = double(width) / widthSource;
    const double scaleY = double(height) / heightSource;
    const double s0x = std::max(0, xSource), s0y = std::max(0, ySource);
    const double s1x = std::min<double>(bitmap->image.width(), double(xSource) + widthSource);
    const double s1y = std::min<double>(bitmap->image.height(), double(ySource) + heightSource);
    if (s1x <= s0x || s1y <= s0y) return true;
    const QRectF target(x + (s0x - xSource) * scaleX, y + (s0y - ySource) * scaleY, (s1x - s0x) * scaleX, (s1y - s0y) * scaleY);
    const QRect part(int(s0x), int(s0y), int(s1x - s0x), int(s1y - s0y));
    const bool sameImage = directImageFor(*to) && directImageFor(*to)->constBits() == bitmap->image.constBits();
    QImage copy;
    if (bitmap->isDib || sameImage) copy = opaqueCopy(*bitmap, part);
    QPainter* painter = painterFor(*to);
    if (!painter) return false;
    const bool smooth = to->stretchMode == HALFTONE;
    const bool wasSmooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (!copy.isNull())
        painter->drawImage(target, copy, QRectF(0, 0, part.width(), part.height()));
    else
        painter->drawImage(target, bitmap->image, QRectF(part));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
    return true;
}

}  // namespace bh
