// Test helper: a memory device context over a DIB section whose pixels a test reads back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"

namespace bh {

// Owns a memory DC with a top-down 32-bit DIB section selected into it, and exposes the pixels as
// 0x00RRGGBB words in `bits`.
struct DrawingCanvas {
    DcHandle dc;
    BitmapHandle bitmap;
    // The bitmap the DC held before; it is put back in the destructor before `bitmap` is deleted.
    BitmapHandle previous;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;

    DrawingCanvas(int w, int h, ColorRef background = rgb(0, 0, 0)) : width(w), height(h) {
        dc = createCompatibleDc(DcHandle{});
        BitmapInfoHeader header;
        header.width = w;
        // A negative height makes rows top-down, so bits[y * width + x] is row y counted from the
        // top.
        header.height = -h;
        bitmap = createDibSection(dc, header, &bits);
        previous = selectObject(dc, bitmap);
        clear(background);
    }
    ~DrawingCanvas() {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
    DrawingCanvas(const DrawingCanvas&) = delete;
    DrawingCanvas& operator=(const DrawingCanvas&) = delete;

    void clear(ColorRef color) {
        // The DIB word is 0x00RRGGBB, so channels are repacked rather than copied: rgb(1, 2, 3) is
        // stored as 0x00010203.
        const std::uint32_t value = (std::uint32_t(getRValue(color)) << 16) | (getGValue(color) << 8) | getBValue(color);
        for (int i = 0; i < width * height; ++i) bits[i] = value;
    }
    ColorRef at(int x, int y) const {
        // No bounds check: x must be in [0, width) and y in [0, height). The top byte is ignored.
        const std::uint32_t p = bits[y * width + x];
        return rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    }
    bool isSet(int x, int y, ColorRef background = rgb(0, 0, 0)) const { return at(x, y) != background; }
    int count(ColorRef color) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += at(x, y) == color;
        return n;
    }
    // The bounding box (right and bottom exclusive) of the pixels of one colour.
    Rect boxOf(ColorRef color) const {
        // Starts inverted so the first match sets every edge; with no match the box stays {width,
        // height, 0, 0}, whose right is below its left.
        Rect box{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) == color) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    // One character per pixel, for failure messages: '.' background, '#' anything else.
    std::string picture(ColorRef background = rgb(0, 0, 0)) const {
        std::string s;
        for (int y = 0; y < height; ++y) {
            // Every row, the last included, ends with a newline.
            for (int x = 0; x < width; ++x) s += isSet(x, y, background) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

}  // namespace bh
