// Window message ids, notification codes, control styles, parameter packing and the records that
// some messages point to. Shared by the layer and every window procedure above it; the numbers
// are the classic desktop ones, so window procedures read as they were designed. No Qt types here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/handles.h"

namespace bh {

// ---- Window messages ----------------------------------------------------------------------------
constexpr MessageId WM_NULL = 0x0000;
constexpr MessageId WM_CREATE = 0x0001;
constexpr MessageId WM_DESTROY = 0x0002;
constexpr MessageId WM_MOVE = 0x0003;
constexpr MessageId WM_SIZE = 0x0005;
constexpr MessageId WM_SETFOCUS = 0x0007;
constexpr MessageId WM_KILLFOCUS = 0x0008;
constexpr MessageId WM_ENABLE = 0x000A;
constexpr MessageId WM_SETTEXT = 0x000C;
constexpr MessageId WM_GETTEXT = 0x000D;
constexpr MessageId WM_GETTEXTLENGTH = 0x000E;
constexpr MessageId WM_PAINT = 0x000F;
constexpr MessageId WM_CLOSE = 0x0010;
constexpr MessageId WM_QUIT = 0x0012;
constexpr MessageId WM_ERASEBKGND = 0x0014;
constexpr MessageId WM_SHOWWINDOW = 0x0018;
constexpr MessageId WM_SETCURSOR = 0x0020;
constexpr MessageId WM_DRAWITEM = 0x002B;
constexpr MessageId WM_MEASUREITEM = 0x002C;
constexpr MessageId WM_SETFONT = 0x0030;
constexpr MessageId WM_GETFONT = 0x0031;
constexpr MessageId WM_CONTEXTMENU = 0x007B;
constexpr MessageId WM_NCCREATE = 0x0081;
constexpr MessageId WM_NCDESTROY = 0x0082;
constexpr MessageId WM_KEYDOWN = 0x0100;
constexpr MessageId WM_KEYUP = 0x0101;
constexpr MessageId WM_CHAR = 0x0102;
constexpr MessageId WM_SYSKEYDOWN = 0x0104;
constexpr MessageId WM_SYSKEYUP = 0x0105;
constexpr MessageId WM_SYSCHAR = 0x0106;
constexpr MessageId WM_COMMAND = 0x0111;
constexpr MessageId WM_SYSCOMMAND = 0x0112;
constexpr MessageId WM_TIMER = 0x0113;
constexpr MessageId WM_HSCROLL = 0x0114;
constexpr MessageId WM_VSCROLL = 0x0115;
constexpr MessageId WM_CTLCOLOREDIT = 0x0133;
constexpr MessageId WM_CTLCOLORLISTBOX = 0x0134;
constexpr MessageId WM_CTLCOLORBTN = 0x0135;
constexpr MessageId WM_CTLCOLORSTATIC = 0x0138;
constexpr MessageId WM_MOUSEMOVE = 0x0200;
constexpr MessageId WM_LBUTTONDOWN = 0x0201;
constexpr MessageId WM_LBUTTONUP = 0x0202;
constexpr MessageId WM_LBUTTONDBLCLK = 0x0203;
constexpr MessageId WM_RBUTTONDOWN = 0x0204;
constexpr MessageId WM_RBUTTONUP = 0x0205;
constexpr MessageId WM_RBUTTONDBLCLK = 0x0206;
constexpr MessageId WM_MBUTTONDOWN = 0x0207;
constexpr MessageId WM_MBUTTONUP = 0x0208;
constexpr MessageId WM_MBUTTONDBLCLK = 0x0209;
constexpr MessageId WM_MOUSEWHEEL = 0x020A;
constexpr MessageId WM_CAPTURECHANGED = 0x0215;
constexpr MessageId WM_MOUSELEAVE = 0x02A3;
constexpr MessageId WM_USER = 0x0400;
constexpr MessageId WM_APP = 0x8000;

// WM_SIZE request kinds, WM_SYSCOMMAND commands, wheel unit.
constexpr WParam SIZE_RESTORED = 0;
constexpr WParam SC_CLOSE = 0xF060;
constexpr int WHEEL_DELTA = 120;

// Mouse-message key flags (wParam of button, move and wheel messages).
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

// Scroll requests (low word of WM_VSCROLL's wParam).
constexpr unsigned SB_LINEUP = 0;
constexpr unsigned SB_LINEDOWN = 1;
constexpr unsigned SB_PAGEUP = 2;
constexpr unsigned SB_PAGEDOWN = 3;
constexpr unsigned SB_THUMBPOSITION = 4;
constexpr unsigned SB_THUMBTRACK = 5;
constexpr unsigned SB_TOP = 6;
constexpr unsigned SB_BOTTOM = 7;
constexpr unsigned SB_ENDSCROLL = 8;

// ---- Built-in control styles --------------------------------------------------------------------
constexpr unsigned BS_PUSHBUTTON = 0x0000;
constexpr unsigned BS_OWNERDRAW = 0x000B;
constexpr unsigned ES_LEFT = 0x0000;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned SS_LEFT = 0x0000;
constexpr unsigned SS_NOTIFY = 0x0100;
constexpr unsigned LBS_NOTIFY = 0x0001;
constexpr unsigned LBS_OWNERDRAWFIXED = 0x0010;
constexpr unsigned LBS_HASSTRINGS = 0x0040;

// ---- Notifications (high word of WM_COMMAND's wParam) -------------------------------------------
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned BN_DOUBLECLICKED = 5;
constexpr unsigned EN_SETFOCUS = 0x0100;
constexpr unsigned EN_KILLFOCUS = 0x0200;
constexpr unsigned EN_CHANGE = 0x0300;
constexpr unsigned LBN_SELCHANGE = 1;
constexpr unsigned LBN_DBLCLK = 2;
constexpr unsigned LBN_SETFOCUS = 4;
constexpr unsigned LBN_KILLFOCUS = 5;

// ---- List box messages --------------------------------------------------------------------------
constexpr MessageId LB_ADDSTRING = 0x0180;
constexpr MessageId LB_RESETCONTENT = 0x0184;
constexpr MessageId LB_SETCURSEL = 0x0186;
constexpr MessageId LB_GETCURSEL = 0x0188;
constexpr MessageId LB_GETTEXT = 0x0189;
constexpr MessageId LB_GETTEXTLEN = 0x018A;
constexpr MessageId LB_GETCOUNT = 0x018B;
constexpr MessageId LB_GETTOPINDEX = 0x018E;
constexpr MessageId LB_SETTOPINDEX = 0x0197;
constexpr MessageId LB_GETITEMDATA = 0x0199;
constexpr MessageId LB_SETITEMDATA = 0x019A;
constexpr MessageId LB_GETITEMHEIGHT = 0x01A1;
constexpr MessageId LB_ITEMFROMPOINT = 0x01A9;
constexpr LResult LB_OKAY = 0;
constexpr LResult LB_ERR = -1;

// ---- Owner-drawn items --------------------------------------------------------------------------
constexpr unsigned ODT_MENU = 1;
constexpr unsigned ODT_LISTBOX = 2;
constexpr unsigned ODT_BUTTON = 4;
constexpr unsigned ODA_DRAWENTIRE = 0x0001;
constexpr unsigned ODA_SELECT = 0x0002;
constexpr unsigned ODA_FOCUS = 0x0004;
constexpr unsigned ODS_SELECTED = 0x0001;
constexpr unsigned ODS_GRAYED = 0x0002;
constexpr unsigned ODS_DISABLED = 0x0004;
constexpr unsigned ODS_CHECKED = 0x0008;
constexpr unsigned ODS_FOCUS = 0x0010;

// ---- Parameter packing --------------------------------------------------------------------------
constexpr unsigned loWord(std::uint64_t value) { return static_cast<unsigned>(value & 0xFFFFu); }
constexpr unsigned hiWord(std::uint64_t value) { return static_cast<unsigned>((value >> 16) & 0xFFFFu); }
constexpr WParam makeWParam(unsigned low, unsigned high) {
    return static_cast<WParam>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
// Each half is kept as 16 bits, so negative coordinates survive the round trip through
// getXLParam/getYLParam.
constexpr LParam makeLParam(int low, int high) {
    return static_cast<LParam>(static_cast<std::uint32_t>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                                          ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16)));
}
constexpr LResult makeLResult(int low, int high) { return static_cast<LResult>(makeLParam(low, high)); }
// Signed client or screen coordinates of mouse messages.
constexpr int getXLParam(LParam lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int getYLParam(LParam lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }
// Signed wheel delta of WM_MOUSEWHEEL: positive when the wheel turns away from the user.
constexpr int getWheelDeltaWParam(WParam wParam) { return static_cast<std::int16_t>(hiWord(wParam)); }

// Handles travel in message parameters and results as their numbers.
template <typename Tag>
constexpr WParam handleToWParam(Handle<Tag> h) { return static_cast<WParam>(h.value); }
template <typename Tag>
constexpr LParam handleToLParam(Handle<Tag> h) { return static_cast<LParam>(h.value); }
template <typename Tag>
constexpr LResult handleToResult(Handle<Tag> h) { return static_cast<LResult>(h.value); }
// The handle a message parameter or result carries, e.g. handleFromParam<WindowHandle>(lParam).
template <typename H>
constexpr H handleFromParam(std::uint64_t value) { return H{value}; }

// ---- Message records ----------------------------------------------------------------------------

// One queued message, as getMessage and peekMessage return it.
struct Msg {
    WindowHandle window;
    MessageId message = WM_NULL;
    WParam wParam = 0;
    LParam lParam = 0;
    std::uint32_t time = 0;  // milliseconds since the layer started
    Point pt;                // cursor position in screen coordinates when the message was queued
};

// lParam of WM_NCCREATE and WM_CREATE: the arguments of createWindowEx.
struct CreateStruct {
    void* createParams = nullptr;
    InstanceHandle instance;
    int id = 0;  // child id
    WindowHandle parent;
    int height = 0;
    int width = 0;
    int y = 0;
    int x = 0;
    unsigned style = 0;
    std::wstring windowName;
    std::wstring className;
    unsigned exStyle = 0;
};

// lParam of WM_DRAWITEM. itemId is the row index for a list box (-1 for an empty list), the
// command id for a menu item (0 for an entry that opens a submenu) and 0 for a button.
struct DrawItemStruct {
    unsigned ctlType = 0;  // ODT_*
    unsigned ctlId = 0;
    int itemId = 0;
    unsigned itemAction = ODA_DRAWENTIRE;
    unsigned itemState = 0;  // ODS_*
    WindowHandle hwndItem;   // the control; null for a menu item
    MenuHandle menu;         // the menu of a menu item
    DcHandle hdc;
    Rect rcItem;
    std::uintptr_t itemData = 0;
};

// lParam of WM_MEASUREITEM: the owner writes itemWidth and itemHeight.
struct MeasureItemStruct {
    unsigned ctlType = 0;  // ODT_*
    unsigned ctlId = 0;
    int itemId = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    std::uintptr_t itemData = 0;
};

}  // namespace bh
