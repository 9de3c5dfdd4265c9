// The viewport window: its procedure paints the scene through a back buffer, turns the
// viewport's keyboard shortcuts into command calls and routes the mouse to picking, transform
// drags and view navigation.
// The shell registers the class with this procedure and creates the window as a child of the
// main window. Keeps nothing of its own between messages: all state is in appState.
#pragma once

#include "platform/handles.h"

namespace bh {

// The viewport's window procedure: 0 for every message it handles, 1 for WM_ERASEBKGND, the
// default procedure's result for the rest.
LResult viewportWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

}  // namespace bh
