// The program's spine: the window classes, the main window with its procedure, the closing
// question, and the start-up and message loop the entry point runs. Everything here runs on the
// one GUI thread; the main window's procedure routes the child controls' messages.
#pragma once

#include "platform/handles.h"

namespace bh {

constexpr const wchar_t* kMainWindowTitle = L"Brimholt Studio - Phase 65.5.1 Imported Mesh Edit Safety";
constexpr int kMainWindowWidth = 1500;
constexpr int kMainWindowHeight = 860;

// Registers the classes of the main window, the viewport, the hover tip, the texture preview
// and the inspector scrollbar, in this order; false at the first that fails.
bool registerWindowClasses(InstanceHandle instance);

// Creates the main window, hidden, at its default size; null on failure. WM_CREATE builds the
// controls, the default project and the workspace settings, and lays the window out.
WindowHandle createMainWindow(InstanceHandle instance);

// The main window's procedure.
LResult mainWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// Asks in the modal dialog whether to close without saving; true only for "Exit Without Saving".
bool confirmExitWithoutSaving();

// The start-up steps, the message loop and the exit code: registers the classes, creates and
// shows the main window and runs until the loop ends. A start-up failure shows "Startup Failed"
// and returns 1.
int runStudio(InstanceHandle instance, int showCommand);

}  // namespace bh
