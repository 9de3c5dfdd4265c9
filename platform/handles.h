// Opaque handles and small value types shared by the platform layer and everything above it.
// A handle is a number looked up in the layer's tables, so a stale or null handle is a harmless
// no-op wherever it is passed. No Qt types here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace bh {

template <typename Tag>
struct Handle {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(Handle a, Handle b) { return a.value == b.value; }
    friend bool operator!=(Handle a, Handle b) { return a.value != b.value; }
    friend bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

using WindowHandle = Handle<struct WindowTag>;      // a window or child control
using MenuHandle = Handle<struct MenuTag>;          // a popup menu
using DcHandle = Handle<struct DcTag>;              // a device context
using PenHandle = Handle<struct PenTag>;
using BrushHandle = Handle<struct BrushTag>;
using FontHandle = Handle<struct FontTag>;
using BitmapHandle = Handle<struct BitmapTag>;
using IconHandle = Handle<struct IconTag>;
using CursorHandle = Handle<struct CursorTag>;
using InstanceHandle = Handle<struct InstanceTag>;  // the module instance

// Message parameters, as wide as a pointer so a parameter can carry the address of a record.
using MessageId = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using WindowProc = LResult (*)(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

struct Point {
    int x = 0;
    int y = 0;
};

// Right and bottom are exclusive, as everywhere in the layer.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const Point& a, const Point& b) { return !(a == b); }
inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

// True when the point lies in the rectangle (its right and bottom edges excluded).
inline bool containsPoint(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A colour as 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int getRValue(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int getGValue(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int getBValue(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// 32-bit pixels, top row first, each 0xAARRGGBB. Used for decoded images, DIB contents and
// window grabs.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace bh

namespace std {
template <typename Tag>
struct hash<bh::Handle<Tag>> {
    size_t operator()(bh::Handle<Tag> h) const noexcept { return std::hash<std::uint64_t>()(h.value); }
};
}  // namespace std
