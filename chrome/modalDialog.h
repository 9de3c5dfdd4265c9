// The program's one dialog: a dark owned popup with a title, a message and one or two buttons,
// shown over the disabled main window with its own message loop; it answers with the id of the
// chosen button. Exit confirmation, Help, render settings and the browsers use it. Its buttons
// are painted by the painter the shell installs, so they look like every other button.
#pragma once

#include <string>

#include "platform/handles.h"
#include "platform/messages.h"
#include "scene/commandIds.h"

namespace bh {

// Paints one owner-drawn button of the dialog.
using DialogButtonPainter = void (*)(const DrawItemStruct& item);

// Installs the painter of the dialog's buttons (null: the buttons are left unpainted).
void setDialogButtonPainter(DialogButtonPainter painter);

// The running dialog's state: it lives in showModalDialog while the dialog runs and is reached
// by the dialog's procedure through one program-wide pointer.
struct ModalDialogState {
    std::wstring title;         // the window's and the title label's text
    std::wstring message;       // the message label's text; may hold line breaks
    std::wstring firstButton;   // text of the kDialogFirstButton button
    std::wstring secondButton;  // text of the kDialogSecondButton button; empty: one button
    bool danger = false;        // red accent strip instead of blue
    int result = 0;             // 0 while running, then kDialogFirstButton or kDialogSecondButton
    WindowHandle window;        // the dialog window, null until created
    WindowHandle titleLabel;
    WindowHandle messageLabel;
    WindowHandle firstButtonWindow;
    WindowHandle secondButtonWindow;  // null with one button
};

// The dialog that runs now, or null.
const ModalDialogState* runningModalDialog();

// Shows the dialog centred over the main window, disables the main window and runs a nested
// message loop until a button is chosen or the dialog is closed. Returns kDialogFirstButton for
// the first button, kDialogSecondButton for the second and for every other way out: closing the
// dialog, a quit message, a dialog that cannot be created, or a dialog asked for while another one
// is open.
int showModalDialog(const std::wstring& title, const std::wstring& message, const std::wstring& firstButton,
                    const std::wstring& secondButton, bool danger);

// The dialog window's procedure.
LResult dialogWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// True while a nested message loop of a command runs (the modal dialog). The main window refuses
// to close meanwhile, so that the handler running the loop never finds its window destroyed.
bool isNestedLoopRunning();

// Marks a nested message loop for as long as it lives.
class NestedLoopScope {
public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;
};

struct DialogSize {
    int width = 0;
    int height = 0;
};

// The large size (720 x 430) for a message longer than 420 characters or a title that holds
// "Brimholt Studio"; otherwise the small size (520 x 248).
DialogSize chooseDialogSize(const std::wstring& title, const std::wstring& message);

// Top-left corner of the dialog centred over the main window's screen rectangle, never left of
// or above that rectangle's corner.
Point computeDialogPosition(const Rect& mainWindowRect, DialogSize size);

// Where the dialog's controls go for a client size (raised to at least 320 x 220).
struct DialogControlRects {
    Rect title;
    Rect message;
    Rect firstButton;
    Rect secondButton;  // empty with one button
};
DialogControlRects computeDialogControlRects(int clientWidth, int clientHeight, bool twoButtons);

}  // namespace bh
