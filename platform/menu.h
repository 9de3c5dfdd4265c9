// Popup menus: creating them with owner-drawn items, separators and submenus, giving them a
// background brush, and tracking them modally at a screen point with return-command semantics.
// The owner window measures and draws the owner-drawn items (WM_MEASUREITEM/WM_DRAWITEM with
// ODT_MENU). Called by the shell's menu-bar buttons, dropdowns and context menus. No Qt types here.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace bh {

constexpr unsigned MF_STRING = 0x00000000;
constexpr unsigned MF_POPUP = 0x00000010;
constexpr unsigned MF_OWNERDRAW = 0x00000100;
constexpr unsigned MF_SEPARATOR = 0x00000800;

constexpr unsigned TPM_LEFTBUTTON = 0x0000;
constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
constexpr unsigned TPM_LEFTALIGN = 0x0000;
constexpr unsigned TPM_CENTERALIGN = 0x0004;
constexpr unsigned TPM_RIGHTALIGN = 0x0008;
constexpr unsigned TPM_TOPALIGN = 0x0000;
constexpr unsigned TPM_VCENTERALIGN = 0x0010;
constexpr unsigned TPM_BOTTOMALIGN = 0x0020;
constexpr unsigned TPM_RETURNCMD = 0x0100;

constexpr unsigned MIM_BACKGROUND = 0x00000002;

struct MenuInfo {
    unsigned mask = 0;  // MIM_BACKGROUND
    unsigned style = 0;
    BrushHandle background;  // fills the menu wherever no item is drawn
};

// A new empty popup menu.
MenuHandle createPopupMenu();

// Appends an item. MF_SEPARATOR: a line the layer draws. MF_POPUP: idOrSubmenu is the submenu's
// handle value. MF_OWNERDRAW: text is handed back as the item data of WM_MEASUREITEM and
// WM_DRAWITEM and must point to the item's label (the layer keeps a copy of the label for keys and
// test records). Otherwise text is the label the layer draws. False for a stale menu or submenu.
bool appendMenu(MenuHandle menu, unsigned flags, std::uintptr_t idOrSubmenu, const wchar_t* text);

bool setMenuInfo(MenuHandle menu, const MenuInfo& info);

// Destroys a menu and the submenus it holds. False for a stale handle.
bool destroyMenu(MenuHandle menu);
bool isMenu(MenuHandle menu);
int getMenuItemCount(MenuHandle menu);

// Shows the menu at a screen point (aligned by TPM_*, kept on the screen, as wide as its widest
// measured item but no wider than the screen, scrolling when taller than the screen) and tracks it modally with the mouse (hover, click, wheel) and the keys (arrows,
// Home, End, Page Up/Down, Enter, Escape). With TPM_RETURNCMD returns the chosen command id, or 0
// when the menu was dismissed (Escape, a click elsewhere, a quit); without it the choice is posted
// to the owner as WM_COMMAND and the result is non-zero when something was chosen.
int trackPopupMenu(MenuHandle menu, unsigned flags, int x, int y, WindowHandle owner);

}  // namespace bh
