/*
 * Builds popup menus from MenuItem lists, tracks them modally and hands the chosen command id to a
 * callback before the menu is destroyed. Each public entry point gathers its items (from the menu
 * table, from the scene's valid parent targets or from the view options), opens them just below an
 * anchor window and passes one of three callbacks: dispatch to the command dispatcher, dispatch
 * only ids in the parent-target range, or send a WM_COMMAND to the main window. The parent-target
 * popup also fills AppState::parentTargetIds so that each of its command ids maps back to an
 * object.
 */
#include "shell/popupMenus.h"

#include <string>

#include "chrome/chromeControls.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/hierarchy.h"
#include "scene/objectFactory.h"
#include "shell/commandDispatcher.h"
#include "shell/mainControls.h"

namespace bh {
namespace {

// Caps the parent-target popup, and with it the command ids it uses: kFirstParentTargetCommand up
// to kFirstParentTargetCommand + 511.
constexpr std::size_t kMaxParentTargets = 512;

// Owner-drawn items hand their label's characters to the painter: items must outlive the menu.
MenuHandle realiseMenu(const std::vector<MenuItem>& items) {
    const MenuHandle menu = createDarkPopupMenu();
    for (const MenuItem& item : items) {
        // Separators carry no label. Submenus are built first, recursively, so the parent item can
        // carry the submenu's handle where a leaf item carries its command id.
        if (item.separator) {
            appendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.opensSubmenu) {
            const MenuHandle submenu = realiseMenu(item.submenu);
            appendMenu(menu, MF_POPUP | MF_OWNERDRAW, static_cast<std::uintptr_t>(submenu.value), item.label.c_str());
        } else {
            // Leaf items carry their command id, which trackPopupMenu returns when the item is
            // chosen.
            appendMenu(menu, MF_OWNERDRAW, static_cast<std::uintptr_t>(item.id), item.label.c_str());
        }
    }
    return menu;
}

// (left, bottom + 2) of the window's screen rectangle; of the main window when it is null.
Point pointBelow(WindowHandle anchor) {
    Rect r;
    // A failed lookup yields (0, 0), the screen's top-left corner. Example: a rectangle with left
    // 120 and bottom 40 gives (120, 42).
    if (!getWindowRect(anchor ? anchor : appState.ui.mainWindow, r)) return Point{0, 0};
    return Point{r.left, r.bottom + 2};
}

void dispatchChoice(std::int32_t id) { dispatchCommand(id); }

void dispatchParentTarget(std::int32_t id) {
    // Only ids in the parent-target range reach the dispatcher; any other chosen id is ignored.
    if (id >= kFirstParentTargetCommand) dispatchCommand(id);
}

void sendChoiceToMainWindow(std::int32_t id) {
    // The id's low 16 bits go in wParam with a high word of 0, and lParam is 0, which is the shape
    // WM_COMMAND has for a menu choice.
    sendMessage(appState.ui.mainWindow, WM_COMMAND, static_cast<WParam>(static_cast<std::uint16_t>(id)), 0);
}

}  // namespace

std::int32_t trackMenuItems(const std::vector<MenuItem>& items, Point screen, WindowHandle owner,
                            void (*afterChoice)(std::int32_t id)) {
    const MenuHandle menu = realiseMenu(items);
    const std::int32_t chosen =
        trackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, screen.x, screen.y, owner);
    if (chosen != 0 && afterChoice) afterChoice(chosen);
    // Destroyed only after the callback, so the menu and the label pointers it holds still exist
    // while the command runs.
    destroyMenu(menu);
    return chosen;
}

void showMenuBarPopup(WindowHandle owner, WindowHandle anchor, std::int32_t menuId) {
    const std::vector<MenuItem> items = buildMenuItems(menuId);
    trackMenuItems(items, pointBelow(anchor), owner, dispatchChoice);
}

WindowHandle menuAnchorFor(std::int32_t menuId) {
    const UiHandles& ui = appState.ui;
    switch (menuId) {
        case kMenuFile: return ui.fileMenuButton;
        case kMenuCreate: return ui.createMenuButton;
        case kMenuObject: return ui.objectMenuButton;
        case kMenuHelp: return ui.helpMenuButton;
        case kMenuMesh: return ui.meshMenuButton;
        case kMenuCurve: return ui.curveMenuButton;
        case kMenuModifier: return ui.modifierMenuButton;
        case kMenuSelection: return ui.selectionMenuButton;
        case kMenuAxis: return ui.axisMenuButton;
        case kMenuMaterial: return ui.materialMenuButton;
        case kMenuView: return ui.viewMenuButton;
        case kMenuRender: return ui.renderMenuButton;
        case kMenuTimeline: return ui.timelineMenuButton;
        case kMenuPresets: return ui.presetsMenuButton;
        case kMenuCapsules: return ui.capsulesMenuButton;
        case kMenuEdit: return ui.editMenuButton;
        case kMenuTools: return ui.toolsMenuButton;
        case kMenuWindow: return ui.windowMenuButton;
        // A null anchor makes pointBelow fall back to the main window.
        default: return WindowHandle{};
    }
}

void showParentTargetPopup(WindowHandle anchor) {
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (!selected) return;
    const std::wstring selectedId = selected->id;
    appState.parentTargetIds.clear();
    std::vector<MenuItem> items;
    for (const SceneObject& object : appState.project.scene.objects) {
        // Checked before each item is added, so the popup never holds more than kMaxParentTargets
        // targets.
        if (appState.parentTargetIds.size() >= kMaxParentTargets) break;
        if (!canParentTo(selectedId, object.id)) continue;
        MenuItem target;
        // Item i and parentTargetIds[i] stay in step. For example, the third valid target gets
        // kFirstParentTargetCommand + 2 and its object id at index 2.
        target.id = kFirstParentTargetCommand + static_cast<std::int32_t>(appState.parentTargetIds.size());
        target.label = L"Parent to " + object.name;
        items.push_back(target);
        appState.parentTargetIds.push_back(object.id);
    }
    // The placeholder keeps MenuItem's default id.
    if (items.empty()) {
        MenuItem none;
        none.label = L"No valid parent targets";
        items.push_back(none);
    }
    trackMenuItems(items, pointBelow(anchor), appState.ui.mainWindow, dispatchParentTarget);
}

void showViewOptionsDropdown(WindowHandle anchor) {
    const std::vector<MenuItem> items = buildViewOptionsItems();
    trackMenuItems(items, pointBelow(anchor), appState.ui.mainWindow, sendChoiceToMainWindow);
}

}  // namespace bh
