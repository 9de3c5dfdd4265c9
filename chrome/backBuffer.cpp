/*
 * Each WM_PAINT builds a memory device context and a bitmap the size of the client area, lets the
 * painter draw into them, copies the result to the window in one SRCCOPY blit and then frees both.
 */
#include "chrome/backBuffer.h"

#include <algorithm>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/window.h"
#include "platform/windowPaint.h"

namespace bh {

void paintThroughBackBuffer(WindowHandle window, BackBufferPainter paint) {
    PaintStruct paintStruct;
    const DcHandle dc = beginPaint(window, paintStruct);
    Rect client;
    getClientRect(window, client);
    // An empty client area is clamped to 1 x 1, the smallest size the painter is promised.
    const int width = std::max(client.right - client.left, 1);
    const int height = std::max(client.bottom - client.top, 1);
    const DcHandle memory = createCompatibleDc(dc);
    const BitmapHandle buffer = createCompatibleBitmap(dc, width, height);
    const BitmapHandle previous = selectObject(memory, buffer);
    paint(memory, Rect{0, 0, width, height});
    bitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back before the buffer is deleted, because a bitmap still
    // selected into a context cannot be deleted.
    selectObject(memory, previous);
    deleteObject(buffer);
    deleteDc(memory);
    endPaint(window, paintStruct);
}

}  // namespace bh
