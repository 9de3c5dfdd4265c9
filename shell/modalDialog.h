// The program's one dialog: a dark owned popup with a title, a message and one or two buttons,
// shown over the disabled main window with its own message loop; it answers with the id of the
// chosen button. Exit confirmation, Help, render settings and the browsers use it.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

constexpr int kDialogFirstButton = 7101;
constexpr int kDialogSecondButton = 7102;  // also every way of leaving without the first button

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
