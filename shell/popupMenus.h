// The popup menus of the main window: the menu-bar and shelf drop-down menus, the Parent-to
// target popup, the view-options dropdown and the outliner's context menu. Each is built afresh
// from the menu table, tracked modally under its anchor and destroyed again; a chosen command goes
// to the dispatcher. GUI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/handles.h"
#include "shell/menuTable.h"

namespace bh {

// Builds the menu of menuId (an unknown id builds the Help menu), opens it at (left, bottom + 2)
// of the anchor's screen rectangle and dispatches a chosen command before destroying the menu.
void showMenuBarPopup(WindowHandle owner, WindowHandle anchor, std::int32_t menuId);

// The button a menu-bar id opens its menu under: the menu-bar button of that id, the shelf's
// Selection and Axis buttons for kMenuSelection and kMenuAxis. Null for other ids.
WindowHandle menuAnchorFor(std::int32_t menuId);

// "Parent to <name>" for every object the selection may be parented to (at most 512, in scene
// order; their ids go to AppState::parentTargetIds, item i has the command kFirstParentTargetCommand + i), or the one
// item "No valid parent targets". Nothing at all without a selection. The anchor may be null (the
// main window then stands in).
void showParentTargetPopup(WindowHandle anchor);

// The view-options dropdown under the projection button; the choice is sent to the main window
// as a command.
void showViewOptionsDropdown(WindowHandle anchor);

// Opens items at a screen point owned by the owner window, and returns the chosen id (0 when
// dismissed). The menu is destroyed after afterChoice (may be null) has run with the id.
std::int32_t trackMenuItems(const std::vector<MenuItem>& items, Point screen, WindowHandle owner,
                            void (*afterChoice)(std::int32_t id));

}  // namespace bh
