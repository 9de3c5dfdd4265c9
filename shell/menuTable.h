// The menus of the menu bar, the two shelf drop-downs, the view-options dropdown and the
// outliner's context menu as data: every entry's label, command id, separator or submenu, and the
// few labels that show state. Building a menu's items reads the application state for those
// labels; nothing here creates a platform menu or runs a command (popupMenus.h does).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

// One entry of a built menu.
struct MenuItem {
    std::wstring label;             // empty for a separator
    std::int32_t id = 0;            // the command id; 0 for separators and submenu entries
    bool separator = false;
    bool opensSubmenu = false;      // the label ends in "  >"; submenu holds its entries
    std::vector<MenuItem> submenu;
};

// The entries of the menu of a menu id (kFirstMenuId to kLastMenuId, the shelf's drop-downs
// kMenuSelection and kMenuAxis among them), their labels as they read now. An id that names no
// menu gives the Help menu.
std::vector<MenuItem> buildMenuItems(std::int32_t menuId);

// The viewport header's view-options dropdown, its checks from the projection and camera view.
std::vector<MenuItem> buildViewOptionsItems();

// The outliner's context menu.
std::vector<MenuItem> buildOutlinerContextItems();

// Appends one item per label with the ids firstId, firstId + 1, ..., at most 80 (the catalog
// submenus of the Presets and Capsules menus list no more).
void appendCatalogItems(std::vector<MenuItem>& outItems, const std::vector<std::wstring>& labels,
                        std::int32_t firstId);

}  // namespace bh
