// The layout pass of the main window: binds the pure layout to the application state and applies
// it to the child controls (moving only what changed, showing and hiding only what differs), then
// stores the region rectangles in UiHandles. Runs on creation, on every size change and after
// every change of the panel arrangement: layoutMainWindow, declared with the panel refreshes in
// shell/panelRefresh.h.
#pragma once

#include <vector>

#include "platform/handles.h"
#include "shell/mainLayout.h"
#include "shell/panelRefresh.h"

namespace bh {

// Runs the layout pass when the selected object's kind (none, camera, light, other), or whether it
// has keys for the keyframe inspector's rows, differs from what the last pass laid out for: the
// inspector's rows and the timeline's key buttons follow it, so a new selection or a first key
// never leaves them as they were.
void layoutIfSelectedKindChanged(WindowHandle mainWindow);

// Runs the layout pass when the interaction mode, component mode, axis or snapping differs from
// what the last pass laid out for, so the shelf's "Select: ", "Axis: " and "Snap" texts show
// the state whichever command, undo or new project changed it.
void layoutIfShelfStateChanged(WindowHandle mainWindow);

// Runs the layout pass when the Details text now needs a label of another height than the last
// pass gave it, so that its end can always be scrolled into view.
void layoutIfDetailsHeightChanged(WindowHandle mainWindow);

// Moves a window to (x, y) with the size, in its parent's client coordinates, unless it is there
// already. A null window is ignored.
void moveWindowIfChanged(WindowHandle window, int x, int y, int width, int height);

// Copies the layout's fifteen region rectangles into appState.ui, as every layout pass does.
void storeLayoutRects(const MainLayout& layout);

// The layout's input from the application state for a client size.
LayoutInput buildLayoutInput(int clientWidth, int clientHeight);

// The inspector's five section headers for the current layout rectangles, scroll position,
// selection and section flags; empty when the inspector has no area.
std::vector<InspectorSectionHeader> inspectorSectionHeaders();

// Whether the inspector shows a section header at this rectangle: not once it is scrolled up to
// the header band's bottom line, nor once its top is within 74 pixels of the inspector's bottom.
// The chrome draws only the headers shown, and only those take a click.
bool isInspectorSectionHeaderShown(const Rect& header);

}  // namespace bh
