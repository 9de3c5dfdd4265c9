// Sections: window classes, creation and destruction, painting and owner-drawn items, keys and
// commands, inspector scrolling, mouse, closing, start-up, the procedure.
#include "shell/mainWindow.h"

#include <algorithm>

#include "animation/timelineCommands.h"
#include "animation/timelineMouse.h"
#include "chrome/backBuffer.h"
#include "chrome/modalDialog.h"
#include "chrome/windowText.h"
#include "materials/textureCache.h"
#include "materials/texturePreviewWindow.h"
#include "platform/deviceContext.h"
#include "platform/dialogs.h"
#include "platform/gdiObjects.h"
#include "platform/input.h"
#include "platform/messageLoop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/newProject.h"
#include "scene/text.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "shell/hoverTips.h"
#include "shell/inspector.h"
#include "shell/layoutPass.h"
#include "shell/mainChrome.h"
#include "shell/mainControls.h"
#include "shell/outliner.h"
#include "shell/ownerDraw.h"
#include "shell/popupMenus.h"
#include "shell/railPanels.h"
#include "shell/shortcutForwarding.h"
#include "shell/statusLine.h"
#include "shell/workspaceCommands.h"
#include "shell/workspaceFile.h"
#include "viewport/viewportWindow.h"

namespace bh {
namespace {

// Passed to dwmSetWindowAttribute in onCreate with the value 1, which turns the window's immersive
// dark mode on.
constexpr unsigned kDwmUseImmersiveDarkMode = 20;
// Text colour of edits, statics and the default colour branch in onControlColour; only the status
// label uses kStatusText instead.
constexpr ColorRef kControlText = rgb(228, 234, 244);
constexpr ColorRef kStatusText = rgb(116, 178, 255);
constexpr ColorRef kEditBackground = rgb(24, 30, 40);
constexpr ColorRef kPanelBackground = rgb(24, 29, 38);
// Shown in the outliner's search field while it is empty and unfocused. onSearchFieldNotification
// compares the field's text with it, so the placeholder never becomes a filter, and a typed text
// equal to it also filters nothing.
constexpr const wchar_t* kSearchPlaceholder = L"Search...";

// ===== Window classes ============================================================================

WindowClass makeClass(const wchar_t* name, WindowProc proc, InstanceHandle instance, int cursor) {
    // One class description for each of the five classes; only the name, procedure and cursor
    // differ between them.
    WindowClass windowClass;
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK arrives, so onLeftDoubleClick would never run and a
    // double-click would reach the timeline as two plain presses.
    windowClass.style = CS_DBLCLKS;
    windowClass.proc = proc;
    windowClass.instance = instance;
    // A null instance loads a stock system cursor by its id (IDC_ARROW or IDC_CROSS), not one from
    // the program's resources.
    windowClass.cursor = loadCursor(InstanceHandle{}, cursor);
    windowClass.className = name;
    return windowClass;
}

}  // namespace

bool registerWindowClasses(InstanceHandle instance) {
    WindowClass mainClass = makeClass(kMainWindowClass, mainWindowProc, instance, IDC_ARROW);
    // Icon 101 comes from the program's own resources; when it can't be loaded, the stock
    // application icon is used. The same handle serves as both the large and the small icon.
    IconHandle icon = loadIcon(instance, 101);
    if (!icon) icon = loadIcon(InstanceHandle{}, IDI_APPLICATION);
    mainClass.icon = icon;
    mainClass.smallIcon = icon;
    const WindowClass classes[] = {
        mainClass,
        makeClass(kViewportWindowClass, viewportWindowProc, instance, IDC_CROSS),
        makeClass(kHoverTipWindowClass, hoverTipWindowProc, instance, IDC_ARROW),
        makeClass(kTexturePreviewWindowClass, texturePreviewWindowProc, instance, IDC_ARROW),
        makeClass(kInspectorScrollbarWindowClass, inspectorScrollbarWindowProc, instance, IDC_ARROW),
    };
    // Classes are registered in array order. The first failure returns false at once and leaves
    // the earlier classes registered; runStudio turns that false into a start-up failure.
    for (const WindowClass& windowClass : classes) {
        if (registerClass(windowClass) == 0) return false;
    }
    return true;
}

WindowHandle createMainWindow(InstanceHandle instance) {
    // WM_CREATE runs inside this call, before it returns. Without WS_VISIBLE the window stays
    // hidden until runStudio calls showWindow. The clip styles keep the main window's painting off
    // its child controls.
    return createWindowEx(0, kMainWindowClass, kMainWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                          CW_USEDEFAULT, CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight, WindowHandle{}, 0, instance,
                          nullptr);
}

namespace {

// ===== Creation and destruction ==================================================================

LResult onCreate(WindowHandle window) {
    // Stored first, so that any later step here that reads appState.ui.mainWindow sees this
    // window, even though createMainWindow has not returned yet.
    appState.ui.mainWindow = window;
    const int on = 1;
    // The return value is not checked; if the attribute is refused, the window keeps its default
    // frame.
    dwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &on, sizeof(on));
    // The controls must exist before the first layout places them. The workspace settings are
    // loaded before layoutMainWindow, so the first pass already uses them. Panels are refreshed
    // last, once the controls are created and placed.
    createMainControls(window);
    installShortcutForwarding();
    newProject();
    loadWorkspaceIni();
    layoutMainWindow(window);
    refreshAllPanels();
    return 0;
}

LResult onSize(WindowHandle window) {
    // Any shown hover tip is closed before the controls move to their new places.
    hideHoverTip();
    layoutMainWindow(window);
    return 0;
}

LResult onTimer(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // Only the hover tip's timer is handled; any other timer id goes to the default procedure.
    if (wParam != kHoverTipTimerId) return defWindowProc(window, message, wParam, lParam);
    onHoverTipTimer();
    return 0;
}

LResult onDestroy() {
    // The workspace is saved, the preview cache and the chrome's fonts and brushes are released,
    // then WM_QUIT with 0 is posted. That ends runStudio's loop and becomes its return value.
    saveWorkspaceIni();
    clearTexturePreviewCache();
    deleteChromeFontsAndBrushes();
    postQuitMessage(0);
    return 0;
}

// ===== Painting and owner-drawn items ============================================================

LResult onPaint(WindowHandle window) {
    // The whole chrome is drawn into the back buffer and copied at once. Together with
    // WM_ERASEBKGND returning 1, the window's background is never erased separately.
    paintThroughBackBuffer(window, paintMainChrome);
    return 0;
}

// A return of 1 tells the sender the item was drawn. That covers menus, every owner-drawn button
// and, among list boxes, only the outliner. A null pointer or any other item returns 0.
LResult onDrawItem(LParam lParam) {
    const auto* item = reinterpret_cast<const DrawItemStruct*>(lParam);
    if (!item) return 0;
    if (item->ctlType == ODT_MENU) {
        drawMenuItem(*item);
        return 1;
    }
    if (item->ctlType == ODT_BUTTON) {
        drawOwnerButton(*item);
        return 1;
    }
    if (item->ctlType == ODT_LISTBOX && item->ctlId == kControlOutlinerList) {
        drawOutlinerRow(*item);
        return 1;
    }
    return 0;
}

LResult onMeasureItem(LParam lParam) {
    auto* item = reinterpret_cast<MeasureItemStruct*>(lParam);
    if (!item) return 1;
    if (item->ctlType == ODT_MENU) {
        measureMenuItem(*item);
    } else if (item->ctlId == kControlOutlinerList) {
        item->itemHeight = 30;
    }
    // Returns 1 in every case, null pointer included.
    return 1;
}

LResult onControlColour(MessageId message, WParam wParam, LParam lParam) {
    const DcHandle dc = handleFromParam<DcHandle>(wParam);
    // For colour messages lParam is the control asking, and wParam is the device context it will
    // draw with.
    const WindowHandle control = handleFromParam<WindowHandle>(static_cast<std::uint64_t>(lParam));
    const UiHandles& ui = appState.ui;
    switch (message) {
        case WM_CTLCOLOREDIT:
            setTextColor(dc, kControlText);
            setBkColor(dc, kEditBackground);
            return handleToResult(ui.editBrush);
        case WM_CTLCOLORSTATIC:
            // Statics draw their text transparently over the returned brush. The type field and
            // the inspector info label get the edit brush, so they match the edit fields; every
            // other static gets the panel brush.
            setBkMode(dc, TRANSPARENT);
            setTextColor(dc, control == ui.statusLabel ? kStatusText : kControlText);
            return handleToResult(control == ui.typeField || control == ui.inspectorInfoLabel ? ui.editBrush
                                                                                               : ui.panelBrush);
        // Reached only by WM_CTLCOLORLISTBOX and WM_CTLCOLORBTN, the two other messages
        // mainWindowProc routes here.
        default:  // list box and buttons
            setTextColor(dc, kControlText);
            setBkColor(dc, kPanelBackground);
            return handleToResult(ui.panelBrush);
    }
}

// ===== Keys and commands =========================================================================

void relayoutAfterWorkspaceChange(WindowHandle window) {
    // Each workspace change is written to the ini at once, then the window is laid out again so
    // the new state shows.
    saveWorkspaceIni();
    layoutMainWindow(window);
}

void toggleLeftTools(WindowHandle window) {
    appState.leftToolsOpen = !appState.leftToolsOpen;
    relayoutAfterWorkspaceChange(window);
    setStatusText(appState.leftToolsOpen ? L"\u25CF  Left Tools expanded" : L"\u25CF  Left Tools collapsed");
}

LResult onKeyDown(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    const int key = static_cast<int>(wParam);
    // A negative getKeyState means Ctrl is held. Focus moves to the search field only after the
    // relayout has switched the rail to the Outliner panel.
    if (key == 'F' && getKeyState(VK_CONTROL) < 0) {
        appState.activeRailPanel = RailPanel::Outliner;
        relayoutAfterWorkspaceChange(window);
        setFocus(appState.ui.outlinerSearchEdit);
        setStatusText(L"\u25CF  Outliner search focused");
        return 0;
    }
    if (key == VK_F6) {
        // clampRailPanel brings the current value into range, and adding 1 modulo 5 wraps it. For
        // example, panel 2 becomes 3, and panel 4 becomes 0.
        appState.activeRailPanel = static_cast<RailPanel>((clampRailPanel(static_cast<int>(appState.activeRailPanel)) + 1) % 5);
        relayoutAfterWorkspaceChange(window);
        setStatusText(L"\u25CF  Left activity rail cycled");
        return 0;
    }
    if (key == VK_F7) {
        toggleLeftTools(window);
        return 0;
    }
    if (key == VK_F8) {
        toggleTimelinePanel();
        return 0;
    }
    // Ctrl+Z undoes and Ctrl+Y redoes; without Ctrl, both keys fall through to the default
    // procedure.
    if ((key == 'Z' || key == 'Y') && getKeyState(VK_CONTROL) < 0) {
        if (key == 'Z') {
            undo();
        } else {
            redo();
        }
        return 0;
    }
    return defWindowProc(window, message, wParam, lParam);
}

// The outliner's search field: the placeholder leaves when the field gains the focus and comes
// back when it loses the focus empty; typed text becomes the filter.
void onSearchFieldNotification(WindowHandle window, unsigned code) {
    const WindowHandle field = appState.ui.outlinerSearchEdit;
    switch (code) {
        case EN_SETFOCUS:
            // Only the placeholder is cleared on focus; a real search text stays in the field.
            if (readWindowText(field) == kSearchPlaceholder) setSearchFieldText(L"");
            return;
        case EN_KILLFOCUS:
            // A field left empty or blank clears the filter and shows the placeholder again. A
            // text with other characters stays in place as the filter.
            if (trimWhitespace(readWindowText(field)).empty()) {
                appState.outlinerSearchText.clear();
                setSearchFieldText(kSearchPlaceholder);
                refreshOutliner();
            }
            return;
        case EN_CHANGE:
            // A change made while appState.settingSearchText is set is not taken as typing. This
            // keeps the placeholder, when it is set in code, from being stored as the filter.
            if (appState.settingSearchText) return;
            appState.outlinerSearchText = readWindowText(field) == kSearchPlaceholder ? L"" : readWindowText(field);
            refreshOutliner();
            // Only the rail panel area is marked for repaint, without erasing it.
            invalidateRect(window, &appState.ui.regions.railPanelRect, false);
            return;
        default:
            return;
    }
}

// Routing of WM_COMMAND, in this order: the outliner's selection change, the search field's
// notifications, the menu-bar and shelf drop-down buttons, the projection button's view-options
// dropdown, then every id (a menu's, a re-sent one, kCommandToggleProjection from elsewhere) to
// the dispatcher.
LResult onCommand(WindowHandle window, WParam wParam, LParam lParam) {
    // The low word is the control or menu id, and the high word is the notification code. lParam
    // is the sending control's handle, null for menus and accelerators.
    const int id = static_cast<int>(loWord(wParam));
    const unsigned code = hiWord(wParam);
    const WindowHandle sender = handleFromParam<WindowHandle>(static_cast<std::uint64_t>(lParam));
    if (id == kControlOutlinerList && code == LBN_SELCHANGE) {
        outlinerSelectionChanged();
        return 0;
    }
    if (id == kControlOutlinerSearch) {
        onSearchFieldNotification(window, code);
        return 0;
    }
    // Ids in the menu range open a popup anchored by menuAnchorFor; they are never dispatched as
    // commands.
    if (id >= kFirstMenuId && id <= kLastMenuId) {
        showMenuBarPopup(window, menuAnchorFor(id), id);
        return 0;
    }
    // Only a click on the projection button itself opens the dropdown. The same id from a menu or
    // any other sender falls through to dispatchCommand.
    if (id == kCommandToggleProjection && sender && sender == appState.ui.projectionButton) {
        showViewOptionsDropdown(sender);
        return 0;
    }
    dispatchCommand(id);
    return 0;
}

// The outliner's context menu; other windows' requests go to the default procedure.
LResult onContextMenu(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // The outliner list is checked for null first, so a null wParam can't match a list that
    // doesn't exist.
    if (!appState.ui.outlinerList || handleFromParam<WindowHandle>(wParam) != appState.ui.outlinerList)
        return defWindowProc(window, message, wParam, lParam);
    // A context menu from the keyboard arrives with lParam -1, meaning both coordinates are -1.
    // The point is passed on as the screen coordinates the message carries.
    const bool fromKeyboard = lParam == static_cast<LParam>(-1) || (getXLParam(lParam) == -1 && getYLParam(lParam) == -1);
    showOutlinerContextMenu(Point{getXLParam(lParam), getYLParam(lParam)}, fromKeyboard);
    return 0;
}

// ===== Inspector scrolling =======================================================================

LResult onVerticalScroll(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // A null lParam, as from the window's own scroll bar, never reaches the inspector even when
    // its scrollbar is missing. Any other sender goes to the default procedure.
    if (handleFromParam<WindowHandle>(static_cast<std::uint64_t>(lParam)) != appState.ui.inspectorScrollbar ||
        !appState.ui.inspectorScrollbar) {
        return defWindowProc(window, message, wParam, lParam);
    }
    const int current = appState.inspectorScroll;
    switch (loWord(wParam)) {
        // A line is 24 pixels and a page is 120. For example, at 100 a line up requests 76 and a
        // page down requests 220.
        case SB_LINEUP: setInspectorScroll(current - 24); break;
        case SB_LINEDOWN: setInspectorScroll(current + 24); break;
        case SB_PAGEUP: setInspectorScroll(current - 120); break;
        case SB_PAGEDOWN: setInspectorScroll(current + 120); break;
        case SB_THUMBPOSITION:
        // The thumb position comes from the high word, so it is a 16-bit value.
        case SB_THUMBTRACK: setInspectorScroll(static_cast<int>(hiWord(wParam))); break;
        // Other scroll codes apply the current position again.
        default: setInspectorScroll(current); break;
    }
    return 0;
}

LResult onMouseWheel(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    Point cursor;
    // The current cursor position is fetched in screen coordinates and converted to client
    // coordinates. The wheel scrolls the inspector only over its rectangle; elsewhere it goes to
    // the default procedure.
    if (getCursorPos(cursor) && screenToClient(window, cursor) &&
        containsPoint(appState.ui.regions.inspectorRect, cursor)) {
        scrollInspectorByWheel(wParam);
        return 0;
    }
    return defWindowProc(window, message, wParam, lParam);
}

// ===== Mouse =====================================================================================

LResult onLeftButtonDown(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    const Point point{getXLParam(lParam), getYLParam(lParam)};
    // A press is tried on the inspector first, then on the Left Tools header band, then on the
    // timeline. The first handler that accepts it ends the search.
    if (inspectorHandleClick(point)) return 0;
    const Rect tools = appState.ui.regions.leftToolsRect;
    // An empty Left Tools rectangle has no header to click. The header is the block's top 44
    // pixels, clipped to the block: a block from 300 to 320 gives a header from 300 to 320.
    if (tools.right > tools.left && tools.bottom > tools.top) {
        const Rect header{tools.left, tools.top, tools.right, std::min(tools.top + 44, tools.bottom)};
        if (containsPoint(header, point)) {
            toggleLeftTools(window);
            invalidateRect(window, &appState.ui.regions.railPanelRect, false);
            return 0;
        }
    }
    if (timelineContainsPoint(point)) hideHoverTip();  // a press on the timeline closes a tip
    // false marks a plain press; onLeftDoubleClick passes true for the second click.
    if (timelineHandleMouseDown(window, point, false)) return 0;
    return defWindowProc(window, message, wParam, lParam);
}

LResult onLeftDoubleClick(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    const Point point{getXLParam(lParam), getYLParam(lParam)};
    if (timelineContainsPoint(point)) hideHoverTip();
    if (timelineHandleMouseDown(window, point, true)) return 0;
    return defWindowProc(window, message, wParam, lParam);
}

LResult onMouseMove(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    if (timelineHandleMouseMove(Point{getXLParam(lParam), getYLParam(lParam)})) return 0;
    return defWindowProc(window, message, wParam, lParam);
}

LResult onLeftButtonUp(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    if (timelineHandleMouseUp(window)) return 0;
    return defWindowProc(window, message, wParam, lParam);
}

LResult onCaptureChanged(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // When the mouse capture is lost, the timeline's handling of the drag ends. The message still
    // goes to the default procedure.
    timelineHandleCaptureLost();
    return defWindowProc(window, message, wParam, lParam);
}

// ===== Closing ===================================================================================

LResult onClose(WindowHandle window) {
    // A command's nested loop (a dialog) is still on the stack: closing now would destroy the
    // window under it. The close is refused; the person can close again once the dialog is done.
    if (isNestedLoopRunning()) return 0;
    // A project with no unsaved changes closes at once. A changed one closes only when the person
    // picks Exit Without Saving.
    if (!appState.dirty || confirmExitWithoutSaving()) destroyWindow(window);
    return 0;
}

}  // namespace

bool confirmExitWithoutSaving() {
    const int choice = showModalDialog(
        L"Unsaved changes",
        L"This project has unsaved changes.\n\nChoose Keep Editing to return to Brimholt Studio, or Exit Without Saving "
        L"to close the app and discard the current unsaved project state.",
        L"Exit Without Saving", L"Keep Editing", true);
    // Only the first button counts as consent; any other result keeps the window open.
    return choice == kDialogFirstButton;
}

// ===== Start-up ==================================================================================

namespace {

int failStartup(const wchar_t* text) {
    // The box has no owner window, since it may show before any window exists. The 1 becomes
    // runStudio's exit code.
    messageBox(WindowHandle{}, text, L"Startup Failed", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int runStudio(InstanceHandle instance, int showCommand) {
    InitCommonControlsInfo controls;
    controls.size = 8;
    controls.classes = 0xFF;
    // Common controls are initialized first, before any class is registered or any window is
    // created.
    initCommonControlsEx(controls);
    appState.hInstance = instance;
    if (!registerWindowClasses(instance)) return failStartup(L"Could not register Brimholt Studio window classes.");
    const WindowHandle window = createMainWindow(instance);
    if (!window) return failStartup(L"Could not create Brimholt Studio window.");
    // showCommand is the one runStudio received. updateWindow paints the window at once instead of
    // waiting for the loop.
    showWindow(window, showCommand);
    updateWindow(window);
    Msg msg;
    // getMessage returns 0 when it retrieves WM_QUIT, which ends the loop.
    while (getMessage(msg, WindowHandle{}, 0, 0) != 0) {
        translateMessage(msg);
        dispatchMessage(msg);
    }
    // The exit code is WM_QUIT's wParam: 0 when onDestroy posted it.
    return static_cast<int>(msg.wParam);
}

// ===== The procedure =============================================================================

LResult mainWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // Each handled message goes to one handler. A handler that declines passes the message to
    // defWindowProc itself.
    switch (message) {
        case WM_CREATE: return onCreate(window);
        case WM_DESTROY: return onDestroy();
        case WM_SIZE: return onSize(window);
        case WM_PAINT: return onPaint(window);
        case WM_CLOSE: return onClose(window);
        // Returning 1 marks the background as erased; onPaint covers the whole client area from
        // the back buffer.
        case WM_ERASEBKGND: return 1;
        case WM_DRAWITEM: return onDrawItem(lParam);
        case WM_MEASUREITEM: return onMeasureItem(lParam);
        case WM_KEYDOWN: return onKeyDown(window, message, wParam, lParam);
        case WM_COMMAND: return onCommand(window, wParam, lParam);
        case WM_CONTEXTMENU: return onContextMenu(window, message, wParam, lParam);
        case WM_TIMER: return onTimer(window, message, wParam, lParam);
        case WM_VSCROLL: return onVerticalScroll(window, message, wParam, lParam);
        case WM_MOUSEWHEEL: return onMouseWheel(window, message, wParam, lParam);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC: return onControlColour(message, wParam, lParam);
        case WM_LBUTTONDOWN: return onLeftButtonDown(window, message, wParam, lParam);
        case WM_LBUTTONDBLCLK: return onLeftDoubleClick(window, message, wParam, lParam);
        case WM_MOUSEMOVE: return onMouseMove(window, message, wParam, lParam);
        case WM_LBUTTONUP: return onLeftButtonUp(window, message, wParam, lParam);
        case WM_CAPTURECHANGED: return onCaptureChanged(window, message, wParam, lParam);
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace bh
