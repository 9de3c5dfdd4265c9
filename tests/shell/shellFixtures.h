// Shared pieces of the shell's window tests: restoring the application state, an owner window
// standing in for the main window, and clicking a control's centre.
#pragma once

#include <string>

#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "shell/mainWindow.h"

namespace bh {

// Restores the whole application state when a test ends.
struct AppStateRestore {
    AppState saved = appState;
    ~AppStateRestore() { appState = saved; }
};

inline LResult plainWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    return defWindowProc(window, message, wParam, lParam);
}

// A shown top-level window of a plain class at the given client size, as the dialog's owner.
inline WindowHandle createPlainOwner(int x, int y, int width, int height) {
    static const bool registered = [] {
        WindowClass windowClass;
        windowClass.proc = plainWindowProc;
        windowClass.className = L"BrimholtShellTestOwner";
        return registerClass(windowClass) != 0;
    }();
    (void)registered;
    const WindowHandle window = createWindowEx(0, L"BrimholtShellTestOwner", L"owner", WS_OVERLAPPEDWINDOW, x, y, width,
                                               height, WindowHandle{}, 0, InstanceHandle{}, nullptr);
    showWindow(window, SW_SHOW);
    processPendingEvents();
    return window;
}

// Registers the studio's window classes once per test process (a second registration fails);
// true when they are registered.
inline bool studioClassesRegistered() {
    static const bool registered = registerWindowClasses(InstanceHandle{});
    return registered;
}

// Clicks the middle of a window's client area.
inline void clickCentre(WindowHandle window) {
    Rect client;
    getClientRect(window, client);
    clickAt(window, Point{client.right / 2, client.bottom / 2});
}

inline std::wstring textOf(WindowHandle window) {
    const int length = getWindowTextLength(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = getWindowText(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace bh
