// The main window's own shortcuts (Ctrl+F, F6, F7, F8, and Ctrl+Z / Ctrl+Y outside edit fields)
// work whichever of its child controls has the keyboard focus: a subclass on every child hands
// those keys to the main window. The viewport keeps Ctrl+F, which its own key table gives to an
// Edit Mesh command, and its own Ctrl+Z / Ctrl+Y rows.
#pragma once

#include "platform/handles.h"

namespace bh {

// Installs the forwarding on every child control of the main window that exists.
void installShortcutForwarding();

// True when the key (with Ctrl held or not) is a shortcut the main window handles, as pressed in
// the given control.
bool isMainWindowShortcut(WindowHandle control, int virtualKey, bool controlHeld);

}  // namespace bh
