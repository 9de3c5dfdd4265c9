/*
 * Subclasses each child control of the main window so that its key-downs for the main window's
 * shortcuts are sent to the main window and not handled by the control. isMainWindowShortcut
 * decides from the key, the Ctrl state and the focused control, and uses the control table to tell
 * text fields apart. installShortcutForwarding skips controls that are still null, so it must run
 * after the controls exist.
 */
#include "shell/shortcutForwarding.h"

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "shell/controlTable.h"
#include "shell/mainControls.h"

namespace bh {
namespace {

constexpr std::uintptr_t kShortcutSubclassId = 4201;

LResult shortcutSubclassProc(WindowHandle control, MessageId message, WParam wParam, LParam lParam, std::uintptr_t,
                             std::uintptr_t) {
    // A negative getKeyState result means Ctrl is down now. The main window's result is returned,
    // so the control never sees the key.
    if (message == WM_KEYDOWN && appState.ui.mainWindow &&
        isMainWindowShortcut(control, static_cast<int>(wParam), getKeyState(VK_CONTROL) < 0)) {
        return sendMessage(appState.ui.mainWindow, WM_KEYDOWN, wParam, lParam);
    }
    // WM_NCDESTROY is the last message a window receives, so the subclass removes itself there
    // before the default handling.
    if (message == WM_NCDESTROY) removeWindowSubclass(control, shortcutSubclassProc, kShortcutSubclassId);
    return defSubclassProc(control, message, wParam, lParam);
}

bool isTextField(WindowHandle control) {
    for (const ControlRow& row : mainControlTable()) {
        if (controlHandle(appState.ui, row.control) == control) {
            return row.kind == ControlKind::EditField || row.kind == ControlKind::ReadOnlyField;
        }
    }
    return false;
}

}  // namespace

bool isMainWindowShortcut(WindowHandle control, int virtualKey, bool controlHeld) {
    // F6, F7 and F8 are forwarded from any control, the viewport included, with or without Ctrl.
    if (virtualKey == VK_F6 || virtualKey == VK_F7 || virtualKey == VK_F8) return true;
    if (!controlHeld || control == appState.ui.viewportWindow) return false;
    if (virtualKey == 'F') return true;
    // Undo and redo from a button or list that kept the focus after its command; edit fields keep
    // them for their own text.
    return (virtualKey == 'Z' || virtualKey == 'Y') && !isTextField(control);
}

void installShortcutForwarding() {
    for (const ControlRow& row : mainControlTable()) {
        // Controls are matched by handle, and the first table row whose handle equals the control
        // decides.
        if (row.kind == ControlKind::HoverTipWindow) continue;  // a popup, never focused
        const WindowHandle control = controlHandle(appState.ui, row.control);
        if (control) setWindowSubclass(control, shortcutSubclassProc, kShortcutSubclassId, 0);
    }
}

}  // namespace bh
