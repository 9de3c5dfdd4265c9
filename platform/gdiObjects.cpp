// Sections: tables and stock objects · pens and brushes · bitmaps
#include "platform/gdiObjects.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/gdiTables.h"

namespace bh {

// ===== Tables and stock objects ==================================================================

// The tables live as long as the process: an owner destroyed at exit (a cached thumbnail in the
// application state) may still delete its object into them.
ObjectTable<PenRecord>& penTable() {
    static auto* table = new ObjectTable<PenRecord>();
    return *table;
}
ObjectTable<BrushRecord>& brushTable() {
    static auto* table = new ObjectTable<BrushRecord>();
    return *table;
}
ObjectTable<BitmapRecord>& bitmapTable() {
    static auto* table = new ObjectTable<BitmapRecord>();
    return *table;
}
ObjectTable<DcRecord>& dcTable() {
    static auto* table = new ObjectTable<DcRecord>();
    return *table;
}

namespace {

struct StockObjects {
    PenHandle whitePen;
    PenHandle blackPen;
    PenHandle nullPen;
    BrushHandle whiteBrush;
    BrushHandle blackBrush;
    BrushHandle nullBrush;
    BitmapHandle placeholder;
};

const StockObjects& stockObjects() {
    static const StockObjects stock = [] {
        StockObjects s;
        s.whitePen = PenHandle{penTable().add(PenRecord{0, 1, 0xFFFFFF, true})};
        s.blackPen = PenHandle{penTable().add(PenRecord{0, 1, 0x000000, true})};
        s.nullPen = PenHandle{penTable().add(PenRecord{PS_NULL, 1, 0, true})};
        s.whiteBrush = BrushHandle{brushTable().add(BrushRecord{false, 0xFFFFFF, true})};
        s.blackBrush = BrushHandle{brushTable().add(BrushRecord{false, 0x000000, true})};
        s.nullBrush = BrushHandle{brushTable().add(BrushRecord{true, 0, true})};
        BitmapRecord placeholder;
        placeholder.stock = true;
        s.placeholder = BitmapHandle{bitmapTable().add(std::move(placeholder))};
        return s;
    }();
    return stock;
}

}  // namespace

PenHandle defaultPen() { return stockObjects().blackPen; }
BrushHandle defaultBrush() { return stockObjects().whiteBrush; }
BitmapHandle placeholderBitmap() { return stockObjects().placeholder; }

const PenRecord& resolvePen(PenHandle pen) {
    if (const PenRecord* record = penTable().find(pen.value)) return *record;
    return *penTable().find(defaultPen().value);
}

const BrushRecord& resolveBrush(BrushHandle brush) {
    if (const BrushRecord* record = brushTable().find(brush.value)) return *record;
    return *brushTable().find(defaultBrush().value);
}

PenHandle getStockPen(int id) {
    switch (id) {
    case WHITE_PEN: return stockObjects().whitePen;
    case BLACK_PEN: return stockObjects().blackPen;
    case NULL_PEN: return stockObjects().nullPen;
    default: return {};
    }
}

BrushHandle getStockBrush(int id) {
    switch (id) {
    case WHITE_BRUSH: return stockObjects().whiteBrush;
    case BLACK_BRUSH: return stockObjects().blackBrush;
    case NULL_BRUSH: return stockObjects().nullBrush;
    default: return {};
    }
}

// ===== Pens and brushes ==========================================================================

PenHandle createPen(int style, int width, ColorRef color) {
    stockObjects();
    PenRecord record;
    record.color = color & 0xFFFFFF;
    switch (style) {
    case PS_SOLID:
        record.style = PS_SOLID;
        record.width = width < 1 ? 1 : (width > 3 ? 3 : width);
        break;
    case PS_DOT:
        record.style = PS_DOT;
        record.width = 1;
        break;
    case PS_NULL:
        record.style = PS_NULL;
        break;
    default:
        return {};
    }
    return PenHandle{penTable().add(record)};
}

BrushHandle createSolidBrush(ColorRef color) {
    stockObjects();
    return BrushHandle{brushTable().add(BrushRecord{false, color & 0xFFFFFF, false})};
}

bool deleteObject(PenHandle pen) {
    const PenRecord* record = penTable().find(pen.value);
    if (!record || record->stock) return false;
    return penTable().remove(pen.value);
}

bool deleteObject(BrushHandle brush) {
    const BrushRecord* record = brushTable().find(brush.value);
    if (!record || record->stock) return false;
    return brushTable().remove(brush.value);
}

// ===== Bitmaps ===================================================================================

namespace {

bool isAllowedBitmapSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           std::int64_t(width) * height <= kMaxBitmapPixels;
}

// Storage of deleted bitmaps kept for the next bitmap of the same size. A window that paints
// through a back buffer makes and deletes one of its own size in every paint; fresh storage of a
// few megabytes costs a page fault per 4 KiB on first touch, which made the faults most of a
// full-window paint. Bounded, so a burst of large bitmaps is not held for ever.
struct RecycledPixels {
    std::vector<std::pair<size_t, std::unique_ptr<std::uint32_t[]>>> entries;  // pixel count, storage
    size_t totalPixels = 0;
};
constexpr size_t kMaxRecycledEntries = 4;
constexpr size_t kMaxRecycledPixels = size_t(16) << 20;  // 64 MiB of storage

RecycledPixels& recycledPixels() {
    static auto* recycled = new RecycledPixels();
    return *recycled;
}

std::unique_ptr<std::uint32_t[]> takeRecycledPixels(size_t count) {
    RecycledPixels& r = recycledPixels();
    for (size_t i = 0; i < r.entries.size(); ++i) {
        if (r.entries[i].first != count) continue;
        std::unique_ptr<std::uint32_t[]> pixels = std::move(r.entries[i].second);
        r.entries.erase(r.entries.begin() + std::ptrdiff_t(i));
        r.totalPixels -= count;
        return pixels;
    }
    return nullptr;
}

void recyclePixels(size_t count, std::unique_ptr<std::uint32_t[]> pixels) {
    RecycledPixels& r = recycledPixels();
    if (!pixels || count > kMaxRecycledPixels) return;
    while (!r.entries.empty() &&
           (r.entries.size() >= kMaxRecycledEntries || r.totalPixels + count > kMaxRecycledPixels)) {
        r.totalPixels -= r.entries.front().first;  // the oldest goes first
        r.entries.erase(r.entries.begin());
    }
    r.totalPixels += count;
    r.entries.emplace_back(count, std::move(pixels));
}

// Owned pixel storage with a QImage over it, so the address handed out never moves.
BitmapHandle addBitmap(int width, int height, std::uint32_t initial, bool isDib,
                       std::uint32_t** outBits) {
    const size_t count = size_t(width) * size_t(height);
    std::unique_ptr<std::uint32_t[]> pixels = takeRecycledPixels(count);
    if (!pixels) pixels.reset(new (std::nothrow) std::uint32_t[count]);
    if (!pixels) return {};
    for (size_t i = 0; i < count; ++i) pixels[i] = initial;
    BitmapRecord record;
    record.image = QImage(reinterpret_cast<uchar*>(pixels.get()), width, height, width * 4,
                          QImage::Format_RGB32);
    if (record.image.isNull()) return {};
    record.isDib = isDib;
    if (outBits) *outBits = pixels.get();
    record.pixels = std::move(pixels);
    return BitmapHandle{bitmapTable().add(std::move(record))};
}

}  // namespace

BitmapHandle createCompatibleBitmap(DcHandle dc, int width, int height) {
    stockObjects();
    if (!isAllowedBitmapSize(width, height)) return {};
    return addBitmap(width, height, 0xFF000000u, false, nullptr);
}

BitmapHandle createDibSection(DcHandle dc, const BitmapInfoHeader& header, std::uint32_t** outBits) {
    stockObjects();
    if (outBits) *outBits = nullptr;
    if (header.bitCount != 32 || header.planes != 1 || header.compression != BI_RGB ||
        header.height >= 0 || header.height == INT32_MIN)
        return {};
    const int width = header.width;
    const int height = -header.height;
    if (!isAllowedBitmapSize(width, height)) return {};
    return addBitmap(width, height, 0u, true, outBits);
}

bool deleteObject(BitmapHandle bitmap) {
    BitmapRecord* record = bitmapTable().find(bitmap.value);
    if (!record || record->stock) return false;
    // A selected bitmap leaves its context first: the painter on its image must end before the
    // pixels go, and the context draws into the placeholder from then on.
    if (DcRecord* dc = dcTable().find(record->selectedInto.value)) {
        suspendPainter(*dc);
        dc->bitmap = placeholderBitmap();
        dc->width = 1;
        dc->height = 1;
    }
    // Nothing draws into the storage any more: the image over it goes first.
    const size_t count = size_t(record->image.width()) * size_t(record->image.height());
    record->image = QImage();
    recyclePixels(count, std::move(record->pixels));
    return bitmapTable().remove(bitmap.value);
}

}  // namespace bh
