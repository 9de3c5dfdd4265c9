// Windows: classes, creation and destruction, procedures and the default procedure, sending,
// showing, moving, enabling, focus, text, rectangles, capture, timers, subclassing, cursors,
// monitors and the executable's path (painting is in platform/windowPaint.h, included here). Called by the shell, the viewport and
// every window procedure. Every call on a null, stale or destroyed handle is a harmless no-op that
// returns 0/false. No Qt types here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/handles.h"
#include "platform/messages.h"
#include "platform/windowPaint.h"

namespace bh {

// ---- Styles and other constants -----------------------------------------------------------------
constexpr unsigned WS_OVERLAPPED = 0x00000000;
constexpr unsigned WS_POPUP = 0x80000000;
constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_DISABLED = 0x08000000;
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
constexpr unsigned WS_CAPTION = 0x00C00000;
constexpr unsigned WS_BORDER = 0x00800000;
constexpr unsigned WS_VSCROLL = 0x00200000;
constexpr unsigned WS_SYSMENU = 0x00080000;
constexpr unsigned WS_THICKFRAME = 0x00040000;
constexpr unsigned WS_MINIMIZEBOX = 0x00020000;
constexpr unsigned WS_MAXIMIZEBOX = 0x00010000;
constexpr unsigned WS_TABSTOP = 0x00010000;
constexpr unsigned WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr unsigned WS_EX_DLGMODALFRAME = 0x00000001;
constexpr unsigned WS_EX_TOPMOST = 0x00000008;
constexpr unsigned WS_EX_TOOLWINDOW = 0x00000080;
constexpr unsigned WS_EX_NOACTIVATE = 0x08000000;

constexpr unsigned CS_VREDRAW = 0x0001;
constexpr unsigned CS_HREDRAW = 0x0002;
constexpr unsigned CS_DBLCLKS = 0x0008;

// x, y, width or height of createWindowEx: let the layer choose.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_NOACTIVATE = 0x0010;
constexpr unsigned SWP_SHOWWINDOW = 0x0040;
constexpr unsigned SWP_HIDEWINDOW = 0x0080;

// Special "insert after" values of setWindowPos; never real windows.
constexpr WindowHandle HWND_TOP{0};
constexpr WindowHandle HWND_BOTTOM{1};
constexpr WindowHandle HWND_TOPMOST{~std::uint64_t{0}};
constexpr WindowHandle HWND_NOTOPMOST{~std::uint64_t{0} - 1};

constexpr unsigned TME_LEAVE = 0x00000002;
constexpr unsigned TME_CANCEL = 0x80000000;

// Resource ids of the system cursors and icons the layer knows.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_HAND = 32649;
constexpr int IDI_APPLICATION = 32512;

constexpr unsigned MONITOR_DEFAULTTONULL = 0;
constexpr unsigned MONITOR_DEFAULTTOPRIMARY = 1;
constexpr unsigned MONITOR_DEFAULTTONEAREST = 2;

using MonitorHandle = Handle<struct MonitorTag>;

// ---- Records ------------------------------------------------------------------------------------

struct WindowClass {
    unsigned style = 0;  // CS_*
    WindowProc proc = nullptr;
    InstanceHandle instance;
    IconHandle icon;
    CursorHandle cursor;      // null: arrow
    BrushHandle background;   // null: the procedure paints everything
    std::wstring className;
    IconHandle smallIcon;
};

struct TrackMouseEventRequest {
    unsigned flags = 0;  // TME_LEAVE, optionally TME_CANCEL
    WindowHandle track;
    unsigned hoverTime = 0;
};

struct MonitorInfo {
    Rect monitor;  // the whole screen
    Rect work;     // the part not covered by panels and docks
    bool primary = false;
};

struct InitCommonControlsInfo {
    unsigned size = 8;
    unsigned classes = 0;
};

// A subclass procedure sees a window's messages before the window's own procedure and passes
// them on with defSubclassProc.
using SubclassProc = LResult (*)(WindowHandle window, MessageId message, WParam wParam, LParam lParam,
                                 std::uintptr_t subclassId, std::uintptr_t refData);

// ---- Classes, cursors, icons --------------------------------------------------------------------

// Registers a window class. Returns a non-zero atom, or 0 when the name is empty or taken (names
// compare case-insensitively; the built-in "BUTTON", "EDIT", "STATIC" and "LISTBOX" are taken) or
// there is no procedure.
std::uint16_t registerClass(const WindowClass& windowClass);

// A system cursor (IDC_ARROW, IDC_CROSS, IDC_IBEAM, IDC_HAND) for a null instance; null otherwise.
CursorHandle loadCursor(InstanceHandle instance, int cursorId);
// The system application icon (IDI_APPLICATION) for a null instance; null for anything else,
// since the program carries no icon resources.
IconHandle loadIcon(InstanceHandle instance, int iconId);

// ---- Creation and destruction -------------------------------------------------------------------

// Creates a window of a registered or built-in class. A WS_CHILD window lives in parent's client
// area with the given id; any other window is top-level, owned by parent when one is given. For a
// top-level window width and height are the client size (the frame comes on top) and x, y the
// frame's position. WM_NCCREATE and WM_CREATE run inside the call (WM_CREATE returning -1 fails
// the creation, after WM_DESTROY and WM_NCDESTROY); WM_SIZE and WM_MOVE follow; WS_VISIBLE shows
// the window. Returns null on failure.
WindowHandle createWindowEx(unsigned exStyle, const std::wstring& className, const std::wstring& windowName,
                            unsigned style, int x, int y, int width, int height, WindowHandle parent, int id,
                            InstanceHandle instance, void* createParams);

// Destroys a window with its children and owned windows: WM_DESTROY to the window and then to its
// children, WM_NCDESTROY children first. The handles are invalid when the call returns; the Qt
// objects go later, so the call is safe from inside the window's own procedure.
bool destroyWindow(WindowHandle window);

// True for a window that exists (also during its own WM_DESTROY and WM_NCDESTROY).
bool isWindow(WindowHandle window);

// ---- Procedures ---------------------------------------------------------------------------------

// Calls the window's procedure (through its subclasses) at once and returns its result.
LResult sendMessage(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// What a window does with a message its procedure does not handle: WM_CLOSE destroys the window,
// SC_CLOSE sends WM_CLOSE, WM_RBUTTONUP and Shift+F10/the menu key send WM_CONTEXTMENU, and a
// child passes WM_CONTEXTMENU and WM_MOUSEWHEEL to its parent; text messages keep the window text;
// WM_PAINT validates; WM_ERASEBKGND fills with the class brush (returns 0 when there is none).
LResult defWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// Installs (or updates the reference data of) a subclass; the newest subclass sees messages first.
bool setWindowSubclass(WindowHandle window, SubclassProc proc, std::uintptr_t subclassId, std::uintptr_t refData);
// Removes a subclass; safe from inside that subclass.
bool removeWindowSubclass(WindowHandle window, SubclassProc proc, std::uintptr_t subclassId);
// Passes a message on to the next subclass or to the window's own procedure. Only meaningful
// inside a subclass procedure; elsewhere it calls the window's own procedure.
LResult defSubclassProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// ---- State and geometry -------------------------------------------------------------------------

// SW_HIDE hides; the SW_SHOW* commands show (a top-level window is also activated unless the
// command or WS_EX_NOACTIVATE says otherwise). Returns whether the window was visible before.
bool showWindow(WindowHandle window, int showCommand);
// True when the window and all its parents are visible.
bool isWindowVisible(WindowHandle window);
// A window's own enabled flag (a child of a disabled window still reports its own flag).
bool isWindowEnabled(WindowHandle window);
// Sets the enabled flag and sends WM_ENABLE when it changes. A disabled top-level window and all
// its children take no mouse or key input; painting and timers go on. Returns true when the
// window was disabled before.
bool enableWindow(WindowHandle window, bool enable);

// Moves a window (child: in its parent's client coordinates; top-level: the frame's position and
// the client size). Sends WM_MOVE/WM_SIZE for what changed.
bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
// Moves, sizes, restacks, shows or hides according to SWP_*; HWND_TOPMOST keeps the window above
// all others.
bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height, unsigned flags);

bool getClientRect(WindowHandle window, Rect& outRect);
// The window's rectangle in screen coordinates (with the frame for a top-level window).
bool getWindowRect(WindowHandle window, Rect& outRect);
bool clientToScreen(WindowHandle window, Point& point);
bool screenToClient(WindowHandle window, Point& point);
// Converts points from one window's client coordinates to another's (null: the screen). Returns
// the horizontal offset in the low word and the vertical in the high word, 0 on failure.
int mapWindowPoints(WindowHandle from, WindowHandle to, Point* points, unsigned count);

// The parent of a child window, or the owner of a top-level window.
WindowHandle getParent(WindowHandle window);
bool isChild(WindowHandle parent, WindowHandle window);
// The first child (in creation order) with this id.
WindowHandle getDlgItem(WindowHandle parent, int id);
int getDlgCtrlID(WindowHandle window);

// Window text through WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH, so controls see the change.
bool setWindowText(WindowHandle window, const std::wstring& text);
// Copies at most maxCount - 1 characters and a terminating zero; returns the characters copied.
int getWindowText(WindowHandle window, wchar_t* outBuffer, int maxCount);
int getWindowTextLength(WindowHandle window);

// ---- Focus and activation -----------------------------------------------------------------------

// Gives the keyboard focus to a window (null: nobody): WM_KILLFOCUS to the window that loses it,
// then WM_SETFOCUS to the one that gains it. Returns the previous focus window.
WindowHandle setFocus(WindowHandle window);
WindowHandle getFocus();
// Brings a top-level window to the front and activates it; the focus moves into it.
bool setForegroundWindow(WindowHandle window);

// ---- Capture, mouse tracking, cursor ------------------------------------------------------------

// Sends all mouse input to the window until released. WM_CAPTURECHANGED goes to the window that
// loses the capture. Returns the previous capture window.
WindowHandle setCapture(WindowHandle window);
// Ends the capture; the window that held it gets WM_CAPTURECHANGED (lParam 0).
bool releaseCapture();
WindowHandle getCapture();
// TME_LEAVE: one WM_MOUSELEAVE when the cursor leaves the window (at once when it is not over it).
bool trackMouseEvent(const TrackMouseEventRequest& request);

// ---- Timers -------------------------------------------------------------------------------------

// Starts or restarts timer id of the window: WM_TIMER (wParam = id) every ms milliseconds (at
// least 10), also inside nested loops and while the window is disabled. Returns id, or 0.
std::uintptr_t setTimer(WindowHandle window, std::uintptr_t timerId, unsigned milliseconds);
bool killTimer(WindowHandle window, std::uintptr_t timerId);

// ---- Monitors, process, shell services that are no-ops here -------------------------------------

MonitorHandle monitorFromPoint(Point point, unsigned flags);
bool getMonitorInfo(MonitorHandle monitor, MonitorInfo& outInfo);

// The running executable's path (from /proc/self/exe) copied like getWindowText; when the buffer
// is too small the path is cut and maxCount is returned. 0 on failure.
int getModuleFileName(InstanceHandle instance, wchar_t* outBuffer, int maxCount);

// Kept so start-up code reads as designed; both have nothing to do here.
bool initCommonControlsEx(const InitCommonControlsInfo& info);
long dwmSetWindowAttribute(WindowHandle window, unsigned attribute, const void* value, unsigned size);

}  // namespace bh
