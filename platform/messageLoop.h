// The message queue and loops: posting, getting, peeking and dispatching messages, quitting, and
// the bounded pump that long commands call to keep windows alive. The outer loop and every nested
// loop (modal dialogs, popup menus, file dialogs, message boxes) run on Qt's event loop, so timers,
// painting and posted messages keep flowing at any depth. No Qt types here.
#pragma once

#include "platform/handles.h"
#include "platform/messages.h"

namespace bh {

constexpr unsigned PM_NOREMOVE = 0x0000;
constexpr unsigned PM_REMOVE = 0x0001;

// Queues a message for a window (null: for the loop itself, dispatched nowhere). False for a
// stale window.
bool postMessage(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// Asks the loops to end: the next getMessage that finds the queue empty returns WM_QUIT with the
// exit code in wParam. A modal message box, file dialog or popup menu that is open ends first.
void postQuitMessage(int exitCode);

// Waits for the next posted message (for window filter, or any when null; between minMessage and
// maxMessage, or any when both are 0) while Qt delivers input, paint and timers to the windows.
// Returns 0 for WM_QUIT, 1 otherwise. Calls inside a procedure make a nested loop.
int getMessage(Msg& outMsg, WindowHandle filter, MessageId minMessage, MessageId maxMessage);

// Delivers what Qt has pending, then returns the next posted message if there is one (removing it
// with PM_REMOVE). Never waits.
bool peekMessage(Msg& outMsg, WindowHandle filter, MessageId minMessage, MessageId maxMessage, unsigned removeFlags);

// Characters are produced by the layer with each key press, so there is nothing to translate;
// kept so loops read as designed. Returns false.
bool translateMessage(const Msg& msg);

// Calls the procedure of the message's window; 0 for a stale or null window.
LResult dispatchMessage(const Msg& msg);

enum class PumpInput {
    Deliver,  // mouse and keys reach the windows as usual
    Swallow,  // mouse and keys are dropped (key state, including Escape polling, is still recorded)
};

// The progress pump of long commands: takes at most maxCount messages with peekMessage and
// dispatches them; a WM_QUIT met on the way is posted again and ends the pump. Returns true when it
// met a quit.
bool pumpPendingMessages(int maxCount, PumpInput input);

}  // namespace bh
