// Benchmark helper: the memory device context with a compatible bitmap that the paint benchmarks
// draw into, as the windows' back buffers are made. Owned for one benchmark run.
#pragma once

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"

namespace bh {

struct PaintTarget {
    DcHandle dc;
    BitmapHandle bitmap;
    BitmapHandle previous;
    PaintTarget(int width, int height) {
        dc = createCompatibleDc(DcHandle{});
        bitmap = createCompatibleBitmap(dc, width, height);
        previous = selectObject(dc, bitmap);
    }
    ~PaintTarget() {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;
};

}  // namespace bh
