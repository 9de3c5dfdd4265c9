// Test helper shared by every test binary that reads pixels back: a memory device context over a
// 32-bit top-down DIB section, cleared to a background colour, with readers for single pixels,
// counts, bounding boxes, a checksum that pins a whole paint, and a character picture or a PNG
// file for failure messages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/imaging.h"
#include "scene/paths.h"

namespace bh {

// What at() gives for a point outside the canvas: no pixel of the bitmap has a top byte.
constexpr ColorRef kOffCanvas = 0xFFFFFFFFu;

struct DrawingCanvas {
    DcHandle dc;
    BitmapHandle bitmap;
    BitmapHandle previous;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;

    DrawingCanvas(int w, int h, ColorRef background = rgb(0, 0, 0)) : width(w), height(h) {
        dc = createCompatibleDc(DcHandle{});
        BitmapInfoHeader header;
        header.width = w;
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
        if (!bits) return;
        const std::uint32_t value = (std::uint32_t(getRValue(color)) << 16) | (getGValue(color) << 8) | getBValue(color);
        for (int i = 0; i < width * height; ++i) bits[i] = value;
    }
    // The colour at (x, y); kOffCanvas outside the canvas.
    ColorRef at(int x, int y) const {
        if (!bits || x < 0 || y < 0 || x >= width || y >= height) return kOffCanvas;
        const std::uint32_t p = bits[static_cast<std::size_t>(y) * width + x];
        return rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    }
    ColorRef at(Point p) const { return at(p.x, p.y); }
    bool isSet(int x, int y, ColorRef background = rgb(0, 0, 0)) const { return at(x, y) != background; }
    // Pixels of exactly this colour inside the box (clipped to the canvas), or in the whole canvas.
    int count(const Rect& box, ColorRef color) const {
        int n = 0;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x) n += at(x, y) == color;
        return n;
    }
    int count(ColorRef color) const { return count(Rect{0, 0, width, height}, color); }
    // Pixels whose colour differs from the other canvas's; every pixel when the sizes differ.
    std::size_t countDifferences(const DrawingCanvas& other) const {
        if (other.width != width || other.height != height) return static_cast<std::size_t>(width) * height;
        std::size_t different = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) different += at(x, y) != other.at(x, y) ? 1 : 0;
        return different;
    }
    // The bounding box (right and bottom exclusive) of the pixels of one colour.
    Rect boxOf(ColorRef color) const {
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
    // FNV-1a over the 32-bit pixels, row by row: the checksum of a pinned paint.
    std::uint64_t checksum() const {
        std::uint64_t hash = 1469598103934665603ull;
        for (int i = 0; bits && i < width * height; ++i) {
            hash ^= bits[i];
            hash *= 1099511628211ull;
        }
        return hash;
    }
    // Writes the canvas as an opaque PNG, for a failure to leave behind; nothing is reported.
    void writePng(const std::filesystem::path& path) const {
        PixelImage image;
        image.width = width;
        image.height = height;
        if (bits) image.pixels.assign(bits, bits + static_cast<std::size_t>(width) * height);
        for (std::uint32_t& p : image.pixels) p |= 0xFF000000u;
        (void)writeImageFile(image, pathToWide(path), "image/png");
    }
    // One character per pixel, for failure messages: '.' background, '#' anything else.
    std::string picture(ColorRef background = rgb(0, 0, 0)) const {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) s += isSet(x, y, background) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

}  // namespace bh
