// The inspector, the right-hand column: fills its fields and labels from the selected object
// (refreshInspector), writes the edited fields back (applyInspector, kCommandApplyInspector),
// toggles its five sections on a header click and runs its own dark scrollbar. Every command that
// changes the selection or the selected object reaches refreshInspector (declared with the other
// panel refreshes in shell/panelRefresh.h) through the panel refreshes. Null controls are skipped.
#pragma once

#include <cstdint>

#include "platform/handles.h"
#include "shell/panelRefresh.h"

namespace bh {

// Moves the inspector to the requested scroll position, clamped to 0..inspectorMaxScroll; an
// unchanged position only repaints the inspector's scrollbar.
void setInspectorScroll(std::int32_t requested);

// Writes the fields back to the selected object with one undo snapshot. A field that holds no
// usable number keeps the object's value; every value then passes through its normal form.
// Nothing at all for no selection or an effectively locked object.
void applyInspector();

// A left press in the main window at a client point: true when it toggled a section header
// (below the inspector's header band and outside its bottom button strip) and was used.
bool inspectorHandleClick(Point point);

// One wheel notch (the wParam of WM_MOUSEWHEEL) over the inspector or its scrollbar: 44 pixels
// up or down.
void scrollInspectorByWheel(WParam wParam);

// The scrollbar thumb for the scrollbar's client rectangle and the current scroll range.
Rect inspectorThumbRect(const Rect& clientRect);

// The procedure of the inspector's scrollbar window.
LResult inspectorScrollbarWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

}  // namespace bh
