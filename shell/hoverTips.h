// Hover tips: a small dark popup with a control's explanation that opens when the mouse rests on
// the control for 360 ms and follows the cursor over it. Registered controls are subclassed; the
// main window's timer 8621 opens the tip. Pressing a button, leaving, disabling or destroying the
// control hides it. GUI thread only; missing windows are skipped.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

constexpr std::uintptr_t kHoverTipTimerId = 8621;
constexpr unsigned kHoverTipDelayMs = 360;

// Registers (or re-texts) the tip of a control; a null control or empty text is ignored.
void registerHoverTip(WindowHandle control, const std::wstring& text);

// Registers the tips of the main window's controls (the last step of creating them).
void registerHoverTips();

// A mouse move over a registered control: start the delay, or move a shown tip with the cursor.
void trackHoverTip(WindowHandle control);

// Sizes, places and shows the pending tip beside the cursor.
void showHoverTip();

// Stops the delay, hides the tip and forgets the pending control.
void hideHoverTip();

// The main window's timer 8621 expired: the tip opens when its control is still visible and enabled.
void onHoverTipTimer();

// Where the tip goes and how big it is: the measured text plus padding, within 180..430 x 34..160,
// 18 right of and 22 below the cursor, flipped to the other side of the cursor at the work area's
// right or bottom edge and kept 8 pixels inside its left and top edges. Without a work area
// (null) only the offset applies.
Rect placeHoverTip(Point cursor, int textWidth, int textHeight, const Rect* workArea);

// The tip window's procedure.
LResult hoverTipWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

}  // namespace bh
