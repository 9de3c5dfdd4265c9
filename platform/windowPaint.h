// Painting windows: invalidation, synchronous updates, the device context of a paint and the
// context for measuring outside one. Each window keeps its last painted frame and its procedure is
// asked to paint (WM_PAINT) only for its own invalid part, so a parent's repaint never repaints its
// children. Called by every window procedure. No Qt types here.
#pragma once

#include "platform/handles.h"

namespace bh {

constexpr unsigned RDW_INVALIDATE = 0x0001;
constexpr unsigned RDW_ERASE = 0x0004;
constexpr unsigned RDW_VALIDATE = 0x0008;
constexpr unsigned RDW_NOERASE = 0x0020;
constexpr unsigned RDW_NOCHILDREN = 0x0040;
constexpr unsigned RDW_ALLCHILDREN = 0x0080;
constexpr unsigned RDW_UPDATENOW = 0x0100;

// Filled by beginPaint: the device context and the part of the client area to repaint.
struct PaintStruct {
    DcHandle hdc;
    bool erase = false;  // the background still needs erasing (WM_ERASEBKGND returned 0)
    Rect rcPaint;
};

// Marks part of the client area (null: all) for repainting; erase asks for WM_ERASEBKGND first.
// Painting a window never repaints its children.
bool invalidateRect(WindowHandle window, const Rect* rect, bool erase);
// RDW_INVALIDATE (with RDW_ALLCHILDREN: the children too), RDW_ERASE/RDW_NOERASE, RDW_VALIDATE,
// RDW_UPDATENOW (paint at once).
bool redrawWindow(WindowHandle window, const Rect* rect, unsigned flags);
// Paints the window at once (WM_PAINT) when part of it is invalid; its children are not painted.
bool updateWindow(WindowHandle window);
// Inside WM_PAINT: a device context on the window and the invalid part; sends WM_ERASEBKGND first
// when an erase was asked for. Outside WM_PAINT: a context that draws into the window's next frame.
DcHandle beginPaint(WindowHandle window, PaintStruct& outPaint);
bool endPaint(WindowHandle window, const PaintStruct& paint);
// A device context for measuring and as the reference of compatible contexts; drawing into it does
// not reach the screen. Release it with releaseDc.
DcHandle getDc(WindowHandle window);
int releaseDc(WindowHandle window, DcHandle dc);

}  // namespace bh
