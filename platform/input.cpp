// Input: the one place where Qt's mouse and key events become window messages.
//
// Sections:
//   Key codes      Qt keys to virtual-key codes
//   Key state      the state as of the current message, and the asynchronous state
//   Routing        target window (capture, hit-test), blocking of disabled windows, double-clicks,
//                  mouse-leave tracking, message building
//   Gate           the application-wide event filter that runs the routing
#include "platform/input.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>

#include "platform/messages.h"
#include "platform/window.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// ===== Key codes =================================================================================

int virtualKeyForQtKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    // Keypad keys are matched first, so keypad 7 becomes VK_NUMPAD0 + 7, and keypad comma and
    // period both become VK_DECIMAL; keypad keys outside this set fall through to the general
    // mapping below.
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
        switch (key) {
            case Qt::Key_Asterisk: return VK_MULTIPLY;
            case Qt::Key_Plus: return VK_ADD;
            case Qt::Key_Minus: return VK_SUBTRACT;
            case Qt::Key_Period:
            case Qt::Key_Comma: return VK_DECIMAL;
            case Qt::Key_Slash: return VK_DIVIDE;
            default: break;
        }
    }
    // On X11 and Wayland the scan code names the physical key: the digit row keeps its codes
    // whatever the layout puts on it, as the desktop the program was designed for does.
    if (!keypad && nativeScanCode >= 10 && nativeScanCode <= 19) {
        // Scan codes 10 to 18 give digits 1 to 9, and 19 gives 0. For example, scan code 12 gives
        // 12 - 9 = 3, so the result is '3'.
        const int digit = nativeScanCode == 19 ? 0 : static_cast<int>(nativeScanCode) - 9;
        return '0' + digit;
    }
    // Letters map to the uppercase ASCII codes and digits to '0' to '9'. F1 to F24 are taken as
    // contiguous, so F5 gives VK_F1 + 4.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        // A shifted key reports the key itself (US layout), so Shift+1 is still '1'.
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_Asterisk: return '8';
        case Qt::Key_ParenLeft: return '9';
        case Qt::Key_ParenRight: return '0';
        // Each punctuation key and its shifted character share one OEM code, so ',' and '<' both
        // give VK_OEM_COMMA.
        case Qt::Key_Comma:
        case Qt::Key_Less: return VK_OEM_COMMA;
        case Qt::Key_Period:
        case Qt::Key_Greater: return VK_OEM_PERIOD;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: return VK_OEM_MINUS;
        case Qt::Key_Equal:
        case Qt::Key_Plus: return VK_OEM_PLUS;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return VK_OEM_1;
        case Qt::Key_Slash:
        case Qt::Key_Question: return VK_OEM_2;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return VK_OEM_3;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return VK_OEM_4;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return VK_OEM_5;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return VK_OEM_6;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return VK_OEM_7;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return VK_MENU;
        case Qt::Key_Meta: return VK_LWIN;
        case Qt::Key_Menu: return VK_APPS;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        case Qt::Key_ScrollLock: return VK_SCROLL;
        case Qt::Key_Pause: return VK_PAUSE;
        // Zero means the key has no virtual-key code. routeKey then sends no key message but still
        // sends the key's characters.
        default: return 0;
    }
}

// ===== Key state =================================================================================

struct KeyTable {
    // Each table is indexed by virtual-key code 1 to 255. toggled flips on every up-to-down
    // change, and pressedSinceAsked is set on each press and cleared only when the asynchronous
    // state is read.
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    std::array<bool, 256> pressedSinceAsked{};
};

// synced changes only through the routing functions, for events on widgets. async is updated by
// the gate for every key and mouse event before routing. While swallow is set, routed events are
// consumed without sending messages.
struct InputState {
    KeyTable synced;  // as of the message being handled
    KeyTable async;   // as of now
    WindowHandle hover;
    WindowHandle lastPressTarget;
    bool swallow = false;
    bool gateInstalled = false;
};

InputState& input() {
    // Function-local static, created on first use and shared by every function in this file.
    static InputState s;
    return s;
}

void setKey(KeyTable& table, int vk, bool down) {
    // Codes outside 1 to 255 are ignored, including the 0 given for unmapped keys.
    if (vk <= 0 || vk > 255) return;
    const auto i = static_cast<std::size_t>(vk);
    // The flip happens only on a transition to down, so repeated presses of a held key do not flip
    // it. Pressing Caps Lock twice leaves toggled true, then false.
    if (down && !table.down[i]) table.toggled[i] = !table.toggled[i];
    if (down) table.pressedSinceAsked[i] = true;
    table.down[i] = down;
}

// Only the generic Shift, Control and Alt codes are overwritten. Their toggled and
// pressedSinceAsked bits are left unchanged.
void setModifiers(KeyTable& table, Qt::KeyboardModifiers modifiers) {
    table.down[VK_SHIFT] = (modifiers & Qt::ShiftModifier) != 0;
    table.down[VK_CONTROL] = (modifiers & Qt::ControlModifier) != 0;
    table.down[VK_MENU] = (modifiers & Qt::AltModifier) != 0;
}

// The change goes through setKey, so a button press also sets pressedSinceAsked and flips toggled
// like a key does.
void setButtons(KeyTable& table, Qt::MouseButtons buttons) {
    setKey(table, VK_LBUTTON, (buttons & Qt::LeftButton) != 0);
    setKey(table, VK_RBUTTON, (buttons & Qt::RightButton) != 0);
    setKey(table, VK_MBUTTON, (buttons & Qt::MiddleButton) != 0);
}

// A modifier key's own event may report the modifiers as they were before it; its press or
// release decides.
void recordKeyEvent(KeyTable& table, const QKeyEvent& event, int vk) {
    const bool press = event.type() == QEvent::KeyPress;
    // An auto-repeated release is skipped, so a held key stays down for as long as it repeats.
    if (!(press == false && event.isAutoRepeat())) {
        // Modifiers are set first and the key itself second. Pressing Shift may report no Shift
        // modifier, which clears VK_SHIFT, but setKey then marks it down.
        setModifiers(table, event.modifiers());
        setKey(table, vk, press);
    }
}

// Bit 15 (0x8000) means down, which makes the value negative. Bit 0 is either
// pressed-since-last-asked, which reading clears, or toggled. A key that is down and toggled gives
// 0x8001, which is -32767.
std::int16_t keyStateValue(KeyTable& table, int vk, bool consumeSinceAsked) {
    if (vk <= 0 || vk > 255) return 0;
    const auto i = static_cast<std::size_t>(vk);
    unsigned value = table.down[i] ? 0x8000u : 0u;
    if (consumeSinceAsked) {
        if (table.pressedSinceAsked[i]) value |= 0x0001u;
        table.pressedSinceAsked[i] = false;
    } else if (table.toggled[i]) {
        value |= 0x0001u;
    }
    return static_cast<std::int16_t>(value);
}

// ===== Routing ===================================================================================

bool isInputBlocked(WindowHandle window) {
    // A disabled top-level window takes no input, and neither do its children.
    return !isWindowEnabled(topLevelOf(window));
}

// Only the left, right and middle buttons plus Shift and Control are carried; Alt sets no flag.
unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Each button's down, up and double-click messages are taken as consecutive, so a right release
// gives WM_RBUTTONDOWN + 1. Other buttons give WM_NULL.
MessageId buttonMessage(QEvent::Type type, Qt::MouseButton button) {
    int offset = 0;  // down
    if (type == QEvent::MouseButtonRelease) offset = 1;
    if (type == QEvent::MouseButtonDblClick) offset = 2;
    switch (button) {
        case Qt::LeftButton: return WM_LBUTTONDOWN + static_cast<MessageId>(offset);
        case Qt::RightButton: return WM_RBUTTONDOWN + static_cast<MessageId>(offset);
        case Qt::MiddleButton: return WM_MBUTTONDOWN + static_cast<MessageId>(offset);
        default: return WM_NULL;
    }
}

// False for an unknown window or a window without a class; otherwise it depends on the class's
// CS_DBLCLKS style.
bool hasDoubleClicks(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    return r && r->windowClass && (r->windowClass->style & CS_DBLCLKS);
}

// Is a layer widget getting an event that its inner Qt widget did not take (Qt passes ignored
// events up to the parent)? The inner widget's event went through the gate already.
bool isPassedUpFromInner(const WindowRecord& r, const QWidget* receiver, QPoint localPosition) {
    // Only an event whose receiver is the layer widget itself can count. For a line edit every
    // such event is passed up; for a scroll bar only one inside its visible geometry is.
    if (receiver != static_cast<const QWidget*>(r.widget)) return false;
    if (r.lineEdit) return true;
    return r.scrollBar && !r.scrollBar->isHidden() && r.scrollBar->geometry().contains(localPosition);
}

// Hover always follows the hit-test, even while a window holds the capture, so leave messages
// still go out; the capture window takes the message.
WindowHandle mouseTarget(Point global) {
    const WindowHandle capture = getCapture();
    const WindowHandle hit = windowFromScreenPoint(global);
    noteHoverWindow(hit);
    return capture ? capture : hit;
}

// Returns true when the event was consumed (Qt must not process it further).
bool routeMouse(QWidget* receiver, QMouseEvent* event) {
    // The synced state is updated before any early return, so swallowed and unrouted events still
    // change it.
    InputState& s = input();
    setModifiers(s.synced, event->modifiers());
    setButtons(s.synced, event->buttons());
    bool inner = false;
    WindowRecord* owner = findWindowOfWidget(receiver, &inner);
    // Widgets that belong to no window record are left entirely to Qt.
    if (!owner) return false;
    if (s.swallow) return true;
    const QPoint globalQt = event->globalPosition().toPoint();
    if (isPassedUpFromInner(*owner, receiver, event->position().toPoint())) return true;
    const WindowHandle ownerHandle = owner->handle;
    if (inner && !owner->lineEdit) {
        // A list box's scrollbar is the list's frame: Qt handles it, unless the window is blocked.
        return isInputBlocked(ownerHandle);
    }
    const Point global{globalQt.x(), globalQt.y()};
    const WindowHandle target = mouseTarget(global);
    // With no window under the cursor, the layer widget's event is consumed and an inner widget's
    // event goes on to Qt.
    if (!target) return !inner;
    if (isInputBlocked(target)) return true;

    MessageId message = WM_MOUSEMOVE;
    if (event->type() != QEvent::MouseMove) {
        message = buttonMessage(event->type(), event->button());
        // Unsupported buttons are consumed on the layer widget and passed to Qt on an inner
        // widget.
        if (message == WM_NULL) return !inner;
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
        // Without CS_DBLCLKS, or on another window than the first press, a double-click is a
        // plain second press.
        if (doubleClick && (!hasDoubleClicks(target) || s.lastPressTarget != target)) message -= 2;
        // Presses and double-clicks record their target but releases do not, so the next
        // double-click is compared with the window of the latest press.
        if (event->type() != QEvent::MouseButtonRelease) s.lastPressTarget = target;
    }
    // The message carries client coordinates of the target, not screen coordinates.
    Point client = global;
    screenToClient(target, client);
    sendMessage(target, message, mouseKeyFlags(event->buttons(), event->modifiers()), makeLParam(client.x, client.y));
    // The line edit does the editing itself once its window has heard of the event.
    return !(inner && target == ownerHandle);
}

// Once an owner is found the wheel event is always consumed. Unlike button messages, lParam
// carries screen coordinates.
bool routeWheel(QWidget* receiver, QWheelEvent* event) {
    InputState& s = input();
    setModifiers(s.synced, event->modifiers());
    bool inner = false;
    WindowRecord* owner = findWindowOfWidget(receiver, &inner);
    if (!owner) return false;
    if (s.swallow) return true;
    const QPoint globalQt = event->globalPosition().toPoint();
    const Point global{globalQt.x(), globalQt.y()};
    const WindowHandle target = mouseTarget(global);
    if (!target || isInputBlocked(target)) return true;
    // Only vertical scrolling is sent; a purely horizontal wheel event has a y delta of 0 and is
    // dropped at the next check.
    const int delta = event->angleDelta().y();
    if (delta == 0) return true;
    // The delta is truncated to 16 bits for the high word, so -120 becomes 0xFF88, with the key
    // flags in the low word.
    const WParam wParam = makeWParam(mouseKeyFlags(event->buttons(), event->modifiers()),
                                     static_cast<unsigned>(static_cast<std::uint16_t>(delta)));
    sendMessage(target, WM_MOUSEWHEEL, wParam, makeLParam(global.x, global.y));
    return true;
}

bool routeKey(QWidget* receiver, QKeyEvent* event) {
    InputState& s = input();
    bool inner = false;
    WindowRecord* owner = findWindowOfWidget(receiver, &inner);
    if (!owner) return false;
    // Keys a line edit did not take come up to its control's widget: they stop there.
    if (!inner && owner->lineEdit) return true;
    const int vk = virtualKeyForQtKey(event->key(), event->modifiers(), event->nativeScanCode());
    // Recorded before the swallow check, so getKeyState stays current while input is swallowed.
    recordKeyEvent(s.synced, *event, vk);
    if (s.swallow) return true;
    const WindowHandle ownerHandle = owner->handle;
    const WindowHandle focus = getFocus();
    // The focus window takes the key only if it shares the owner's top-level window; otherwise the
    // owner does.
    const WindowHandle target = (focus && topLevelOf(focus) == topLevelOf(ownerHandle)) ? focus : ownerHandle;
    if (isInputBlocked(target) || !isWindowEnabled(target)) return true;
    const bool press = event->type() == QEvent::KeyPress;
    // Auto-repeated releases send no message: an inner widget's goes on to Qt and the layer
    // widget's is consumed.
    if (!press && event->isAutoRepeat()) return inner ? false : true;  // only presses repeat
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    // Alt held, F10 or the Alt key itself gives the SYS variants of the key and character
    // messages.
    const bool system = alt || vk == VK_F10 || vk == VK_MENU;
    // Bits 0 to 15 hold a repeat count of 1, bit 30 marks the key as down before, and bit 31 marks
    // a release. A release therefore gives 0xC0000001.
    LParam lParam = 1;
    if (press && event->isAutoRepeat()) lParam |= LParam{1} << 30;
    if (!press) lParam |= (LParam{1} << 30) | (LParam{1} << 31);
    // An unmapped key (vk 0) sends no key message but can still send characters.
    if (vk != 0) {
        const MessageId message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        sendMessage(target, message, static_cast<WParam>(vk), lParam);
    }
    if (press) {
        // Each UCS-4 code point of the event's text goes out as its own character message, except
        // 0x7F.
        for (const char32_t c : event->text().toUcs4()) {
            if (c == 0x7F) continue;
            sendMessage(target, system ? WM_SYSCHAR : WM_CHAR, static_cast<WParam>(c), lParam);
        }
    }
    if (inner && target == ownerHandle) {
        // Tab and Backtab belong to the window, not to Qt's focus chain.
        return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    }
    return true;
}

// ===== Gate ======================================================================================

class InputGate : public QObject {
public:
    // Key events update the asynchronous table before the widget check, so events sent to
    // non-widget objects still count.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                auto* key = static_cast<QKeyEvent*>(event);
                recordKeyEvent(input().async,
                               *key, virtualKeyForQtKey(key->key(), key->modifiers(), key->nativeScanCode()));
                if (!watched->isWidgetType()) return false;
                if (routeKey(static_cast<QWidget*>(watched), key)) {
                    event->accept();
                    return true;
                }
                return false;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // Only the asynchronous button state is set here; routeMouse updates the synced
                // copy.
                setButtons(input().async, mouse->buttons());
                if (!watched->isWidgetType()) return false;
                if (routeMouse(static_cast<QWidget*>(watched), mouse)) {
                    event->accept();
                    return true;
                }
                return false;
            }
            case QEvent::Wheel:
                if (!watched->isWidgetType()) return false;
                if (routeWheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event))) {
                    event->accept();
                    return true;
                }
                return false;
            case QEvent::ApplicationDeactivate:
                // Releases made while another program has the keyboard never arrive.
                input().async.down.fill(false);
                return false;
            default: return false;
        }
    }
};

}  // namespace

// Installs at most once, and only when a QApplication exists; a call made before one exists does
// nothing and can be repeated later.
void installInputGate() {
    InputState& s = input();
    if (s.gateInstalled || !QApplication::instance()) return;
    s.gateInstalled = true;
    QApplication::instance()->installEventFilter(new InputGate);
}

// When the window under the cursor changes, the previous window gets WM_MOUSELEAVE only if it
// asked for leave tracking. The flag is cleared, so each request yields one leave message.
void noteHoverWindow(WindowHandle underCursor) {
    InputState& s = input();
    if (s.hover == underCursor) return;
    const WindowHandle left = s.hover;
    s.hover = underCursor;
    WindowRecord* r = findWindow(left);
    if (r && r->trackingLeave) {
        r->trackingLeave = false;
        sendMessage(left, WM_MOUSELEAVE, 0, 0);
    }
}

WindowHandle hoverWindow() { return input().hover; }

// Clears stored handles of a window being destroyed, so hover tracking and double-click matching
// never refer to it.
void forgetInputWindow(WindowHandle window) {
    InputState& s = input();
    if (s.hover == window) s.hover = {};
    if (s.lastPressTarget == window) s.lastPressTarget = {};
}

// While set, every routed key, mouse and wheel event is consumed without any message being sent,
// but key state is still recorded.
void setInputSwallowed(bool swallowed) { input().swallow = swallowed; }
bool isInputSwallowed() { return input().swallow; }

// Clears both key tables, the hover and press windows and swallowing, but not gateInstalled, so
// the gate stays installed.
void resetInputState() {
    InputState& s = input();
    s.synced = KeyTable{};
    s.async = KeyTable{};
    s.hover = {};
    s.lastPressTarget = {};
    s.swallow = false;
}

// Reads the synced table; bit 0 is the toggled state.
std::int16_t getKeyState(int virtualKey) { return keyStateValue(input().synced, virtualKey, false); }

// Reads the asynchronous table; bit 0 means pressed since the previous call for this key, and the
// call clears it.
std::int16_t getAsyncKeyState(int virtualKey) { return keyStateValue(input().async, virtualKey, true); }

// Always succeeds, giving the cursor position in Qt's global screen coordinates.
bool getCursorPos(Point& outPoint) {
    const QPoint p = QCursor::pos();
    outPoint = Point{p.x(), p.y()};
    return true;
}

}  // namespace bh
