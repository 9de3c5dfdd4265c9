// The inspector, the right-hand column: fills its fields and labels from the selected object
// (refreshInspector), writes the edited fields back (applyInspector, kCommandApplyInspector),
// toggles its five sections on a header click and runs its own dark scrollbar. Every command that
// changes the selection or the selected object reaches refreshInspector through the panel
// refreshes. Null controls are skipped.
#pragma once

#include "platform/handles.h"

namespace bh {

// Fills the type, name, transform, colour and light/camera fields, the Details text and the
// Hide/Show and Lock/Unlock labels from the selected object. With nothing selected the fields
// keep their last texts.
void refreshInspector();

// Writes the Details text of the selected object anew (its frame, keys and the rest) and nothing
// else; with nothing selected the text keeps what it shows.
void refreshInspectorDetails();

// Writes the fields back to the selected object with one undo snapshot. A field that holds no
// usable number keeps the object's value; every value then passes through its normal form.
// Nothing at all for no selection or an effectively locked object.
void applyInspector();

// A left press in the main window at a client point: true when it toggled a section header
// (outside the inspector's bottom button strip) and was used.
bool inspectorHandleClick(Point point);

// One wheel notch (the wParam of WM_MOUSEWHEEL) over the inspector or its scrollbar: 44 pixels
// up or down.
void scrollInspectorByWheel(WParam wParam);

// The scrollbar thumb for the scrollbar's client rectangle and the current scroll range.
Rect inspectorThumbRect(const Rect& clientRect);

// The procedure of the inspector's scrollbar window.
LResult inspectorScrollbarWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

}  // namespace bh
