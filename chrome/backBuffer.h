// Painting a window through a back buffer: the whole client area is drawn into a memory bitmap
// of its size and copied to the window in one blit, so a repaint never shows half a frame. Used
// from WM_PAINT by the main window and the viewport window; the painter must not change state.
#pragma once

#include "platform/handles.h"

namespace bh {

// Draws the client area (clientRect is (0, 0, width, height), at least 1 x 1) into dc.
using BackBufferPainter = void (*)(DcHandle dc, const Rect& clientRect);

// The whole of WM_PAINT: begins the paint, has paint draw into a memory bitmap of the client
// size, blits it to the window, frees the bitmap and ends the paint.
void paintThroughBackBuffer(WindowHandle window, BackBufferPainter paint);

}  // namespace bh
