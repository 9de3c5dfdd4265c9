// The owner-draw painters of the main window's push buttons (also the modal dialog's) and of every
// popup-menu item, and the repaint of the buttons whose look follows the editor's modes
// (invalidateToolButtons, declared with the other panel refreshes in shell/panelRefresh.h).
// Painters read the application state and draw into the item's device context; they change
// nothing.
#pragma once

#include "platform/messages.h"
#include "shell/panelRefresh.h"

namespace bh {

// Paints one owner-drawn push button: its active, accent, pressed and focused looks, its icon and
// its label (the button's window text). A label too wide to show whole beside the icon is drawn
// without the icon, over the button's width.
void drawOwnerButton(const DrawItemStruct& item);

// Measures one popup-menu item (the item's data is its label, as for drawMenuItem): 34 pixels
// high and 282 wide, or as much wider as its label needs to show whole in the menu font.
void measureMenuItem(MeasureItemStruct& item);

// Paints one popup-menu item. The item's data is its label: a pointer to a zero-terminated wide
// string that the menu's builder keeps alive until the menu is destroyed (null: no label). A
// label holding ">" or "›" marks an entry that opens a submenu.
void drawMenuItem(const DrawItemStruct& item);

// Whether the button with this command id wears its active look in the current editor state.
bool isCommandButtonActive(int commandId);

}  // namespace bh
