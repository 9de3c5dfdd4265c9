// Scoped selection of a freshly created pen and brush into a device context: selected on
// construction, the previous objects restored and the new ones deleted on destruction. The
// chrome painters and icon glyphs use it so that no drawing object outlives its shape.
#pragma once

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"

namespace bh {

class ScopedPenBrush {
public:
    // Takes ownership of pen and brush (either may be a stock object, which is never deleted).
    ScopedPenBrush(DcHandle dc, PenHandle pen, BrushHandle brush) : dc_(dc), pen_(pen), brush_(brush) {
        oldPen_ = selectObject(dc_, pen_);
        oldBrush_ = selectObject(dc_, brush_);
    }
    ~ScopedPenBrush() {
        selectObject(dc_, oldPen_);
        selectObject(dc_, oldBrush_);
        deleteObject(pen_);
        deleteObject(brush_);
    }
    ScopedPenBrush(const ScopedPenBrush&) = delete;
    ScopedPenBrush& operator=(const ScopedPenBrush&) = delete;

private:
    DcHandle dc_;
    PenHandle pen_;
    BrushHandle brush_;
    PenHandle oldPen_;
    BrushHandle oldBrush_;
};

}  // namespace bh
