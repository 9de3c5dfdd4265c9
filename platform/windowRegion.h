// The visible region of a window: the part of it that is shown and takes the mouse, everything
// else cut away (the region of the classic desktop calls). The shell uses it for inspector rows
// that are only partly inside the inspector's scroll band. No Qt types here.
#pragma once

#include "platform/handles.h"

namespace bh {

// Limits the window to the rectangle, in the window's own client coordinates; a null rectangle
// shows the whole window again. False for a null or stale handle.
bool setWindowRegion(WindowHandle window, const Rect* region);

// The rectangle set by setWindowRegion; false when the whole window is shown or the handle is
// stale.
bool getWindowRegion(WindowHandle window, Rect& outRegion);

}  // namespace bh
