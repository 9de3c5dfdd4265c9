// Pens, brushes and bitmaps (the drawing objects a device context selects), their stock
// objects and the constants that go with them. Called by every painter of the shell, the
// viewport and the texture preview. No Qt types here; handles of deleted objects are harmless.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace bh {

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Stock object ids (getStockBrush, getStockPen, getStockFont).
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int DEFAULT_GUI_FONT = 17;

// Bitmap compression: uncompressed RGB.
constexpr int BI_RGB = 0;

// What createDibSection is asked for. Only 32 bits per pixel, one plane, BI_RGB and a negative
// height (top-down rows) are supported.
struct BitmapInfoHeader {
    int width = 0;
    int height = 0;  // negative: the first row in memory is the top row
    int planes = 1;
    int bitCount = 32;
    int compression = BI_RGB;
};

// Largest side of a bitmap, and largest pixel count, the layer will allocate.
constexpr int kMaxBitmapSide = 16384;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 26;

// A pen: PS_SOLID of width 1 to 3 (0 counts as 1; wider pens have round caps and joins),
// PS_DOT (always 1 pixel wide) or PS_NULL. Returns a null handle for any other style.
PenHandle createPen(int style, int width, ColorRef color);

// A solid brush of one colour.
BrushHandle createSolidBrush(ColorRef color);

// The stock objects: WHITE_PEN, BLACK_PEN, NULL_PEN; WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH
// (HOLLOW_BRUSH). A null handle for any other id. Stock objects are never deleted.
PenHandle getStockPen(int id);
BrushHandle getStockBrush(int id);

// A bitmap of the given size with the colour layout of the device context (32-bit, opaque
// black at first). Null for a size below 1, above the limits, or when memory runs out.
BitmapHandle createCompatibleBitmap(DcHandle dc, int width, int height);

// A 32-bit top-down bitmap whose pixels the caller may read and write through *outBits: one
// uint32 per pixel, 0x00RRGGBB (the top byte is ignored), the top row first, no row padding.
// Starts all zero. The pointer stays valid until the bitmap is deleted. Returns null (and sets
// *outBits to null) for a header it does not support or a size beyond the limits.
BitmapHandle createDibSection(DcHandle dc, const BitmapInfoHeader& header, std::uint32_t** outBits);

// Deletes an object. False for a null, stale or stock handle (which stay as they are).
// Deleting an object that is selected into a device context is harmless: the context falls
// back to its default object of that kind.
bool deleteObject(PenHandle pen);
bool deleteObject(BrushHandle brush);
bool deleteObject(BitmapHandle bitmap);

// A bitmap with exactly one owner: deleted with its owner, moved but never copied, so no two
// records can delete it twice. Safe to destroy at exit.
struct OwnedBitmap {
    OwnedBitmap() = default;
    explicit OwnedBitmap(BitmapHandle bitmap) : handle(bitmap) {}
    OwnedBitmap(OwnedBitmap&& other) noexcept : handle(other.release()) {}
    OwnedBitmap& operator=(OwnedBitmap&& other) noexcept {
        if (this != &other) {
            reset();
            handle = other.release();
        }
        return *this;
    }
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    ~OwnedBitmap() { reset(); }

    // Deletes the bitmap, if any; the owner is empty afterwards.
    void reset() {
        if (handle) deleteObject(handle);
        handle = BitmapHandle{};
    }
    // Gives up ownership without deleting; the caller owns the returned handle.
    BitmapHandle release() {
        const BitmapHandle out = handle;
        handle = BitmapHandle{};
        return out;
    }
    BitmapHandle get() const { return handle; }
    explicit operator bool() const { return static_cast<bool>(handle); }

private:
    BitmapHandle handle;
};

}  // namespace bh
