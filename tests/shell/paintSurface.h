// A small memory surface for painter tests: a device context over a 32-bit DIB section whose
// pixels the test reads back as colours.
#pragma once

#include <cstdint>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"

namespace bh {

struct PaintSurface {
    int width = 0;
    int height = 0;
    DcHandle dc;
    BitmapHandle bitmap;
    BitmapHandle previous;
    std::uint32_t* bits = nullptr;

    PaintSurface(int w, int h, ColorRef background = rgb(0, 0, 0)) : width(w), height(h) {
        dc = createCompatibleDc(DcHandle{});
        BitmapInfoHeader header;
        header.width = w;
        header.height = -h;
        bitmap = createDibSection(dc, header, &bits);
        previous = selectObject(dc, bitmap);
        const BrushHandle brush = createSolidBrush(background);
        fillRect(dc, Rect{0, 0, w, h}, brush);
        deleteObject(brush);
    }
    ~PaintSurface() {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // The colour at (x, y) as 0x00BBGGRR.
    ColorRef at(int x, int y) const {
        const std::uint32_t p = bits[static_cast<std::size_t>(y) * width + x];
        return rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

}  // namespace bh
