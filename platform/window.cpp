// Windows on Qt widgets.
//
// Sections:
//   Table and classes        handle table, class registry, lookups, hit-testing
//   Layer widget             Qt events that become messages (paint, size, move, close, timer)
//   Creation and destruction createWindowEx, destroyWindow
//   Procedures               sendMessage, subclass chain, defWindowProc
//   State and geometry       show, enable, move, rectangles, text, focus
//   Capture and timers       capture, timers
//   System                   monitors, executable path, no-op services
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "platform/input.h"
#include "platform/messageLoop.h"
#include "platform/qtBridge.h"
#include "platform/seamHooks.h"
#include "platform/testing.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// ===== Table and classes =========================================================================

struct WindowSystem {
    // The class registry: built-in classes first, then the ones registerClass adds. Records are
    // held by unique_ptr, so the ClassRecord pointers that windows keep stay valid as the vector
    // grows. findClass searches it in order by folded name.
    std::vector<std::unique_ptr<ClassRecord>> classes;
    // Records are keyed by handle value and held by unique_ptr, so a pointer from findWindow
    // survives rehashing. It dies when destroyWindow erases the record, which is why callers look
    // the record up again after any sendMessage.
    std::unordered_map<std::uint64_t, std::unique_ptr<WindowRecord>> windows;
    // bringToFront puts a window at index 0. topLevelWindowsInOrder reads this list with topmost
    // windows first, and hit-testing on the screen walks that result.
    std::vector<WindowHandle> topLevelOrder;  // front to back
    // Raised once per createWindowEx. A handle kept after its window is gone finds nothing rather
    // than a newer window.
    std::uint64_t nextHandle = 0x10000;      // never reused, never one of the special values
    // May still name a window that has since been destroyed; getFocus clears such a value when it
    // is read.
    WindowHandle focus;
    // As with focus, a destroyed window left here is cleared by getCapture when it is read.
    WindowHandle capture;
    // Raised by DepthGuard around each window procedure and each subclass procedure while it runs,
    // so it counts procedure frames now on the stack.
    int procedureDepth = 0;
    // Counts each sendMessage that found its window, whatever the result; read through
    // deliveredMessageCount.
    std::uint64_t delivered = 0;
    // Set once by ensureWindowSystem, and only when a QApplication exists. Until then registration
    // and creation fail.
    bool started = false;
};

// One process-wide instance, built on first use.
WindowSystem& system() {
    static WindowSystem s;
    return s;
}

// Lowercases each character with towlower so class names match without regard to case: "Button"
// and "BUTTON" both fold to "button".
std::wstring foldName(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return folded;
}

// Linear search; returns null when no class has that folded name.
const ClassRecord* findClass(const std::wstring& name) {
    const std::wstring folded = foldName(name);
    for (const auto& c : system().classes)
        if (c->foldedName == folded) return c.get();
    return nullptr;
}

// Whether a window is a child comes from WS_CHILD alone. Only children use parent; a top-level
// window given a parent gets an owner instead.
bool isChildWindow(const WindowRecord& r) { return (r.style & WS_CHILD) != 0; }

int clientWidth(const WindowRecord& r) { return clientWidthOf(r); }
int clientHeight(const WindowRecord& r) { return clientHeightOf(r); }

// True when window is root or lies below it through child-to-parent links. The walk stops at the
// first top-level window, so an owned window is never inside its owner's subtree.
bool isInSubtree(WindowHandle window, WindowHandle root) {
    for (WindowHandle w = window; w;) {
        if (w == root) return true;
        WindowRecord* r = findWindow(w);
        if (!r || !isChildWindow(*r)) return false;
        w = r->parent;
    }
    return false;
}

// Removes any earlier entry, then inserts at the front, so it works whether or not the window was
// listed already.
void bringToFront(WindowHandle window) {
    auto& order = system().topLevelOrder;
    order.erase(std::remove(order.begin(), order.end(), window), order.end());
    order.insert(order.begin(), window);
}

// Takes a point in the window's client coordinates and returns the deepest enabled, visible,
// not-dying child under it, or the window itself. Children are tried in list order, so the first
// in the list wins where siblings overlap.
WindowHandle hitTestChildren(WindowHandle window, Point clientPoint) {
    WindowRecord* r = findWindow(window);
    if (!r) return {};
    for (WindowHandle c : r->children) {
        WindowRecord* cr = findWindow(c);
        if (!cr || !cr->visible || !cr->enabled || cr->destroying) continue;
        if (clientPoint.x < cr->rect.left || clientPoint.x >= cr->rect.right || clientPoint.y < cr->rect.top ||
            clientPoint.y >= cr->rect.bottom)
            continue;
        // A label without SS_NOTIFY lets the mouse through to what lies beneath it.
        if (cr->kind == ControlKind::Static && (cr->style & SS_NOTIFY) == 0) continue;
        // Recurses with the point made relative to the child. A child at left 10, top 20 hit at
        // (15, 25) is searched at (5, 5).
        return hitTestChildren(c, Point{clientPoint.x - cr->rect.left, clientPoint.y - cr->rect.top});
    }
    return window;
}

// Reads the cursor handle's value as the IDC_ id that loadCursor stored. Null, IDC_ARROW and any
// other value give the arrow.
Qt::CursorShape cursorShapeFor(CursorHandle cursor) {
    switch (static_cast<int>(cursor.value)) {
        case IDC_CROSS: return Qt::CrossCursor;
        case IDC_IBEAM: return Qt::IBeamCursor;
        case IDC_HAND: return Qt::PointingHandCursor;
        default: return Qt::ArrowCursor;
    }
}

// RAII, so the depth also drops if a procedure throws.
struct DepthGuard {
    DepthGuard() { ++system().procedureDepth; }
    ~DepthGuard() { --system().procedureDepth; }
};

// The subclass being run for each window, innermost last, so defSubclassProc knows where to go on.
struct SubclassFrame {
    // Frames are matched to a window by handle, since one stack is shared by all windows.
    WindowHandle window;
    // The serial of the subclass whose procedure is running in this frame.
    std::uint64_t serial = 0;
};
// Pushed and popped by callChainBelow around each subclass call; nested sends add frames on top.
std::vector<SubclassFrame>& subclassFrames() {
    static std::vector<SubclassFrame> frames;
    return frames;
}
// Starts at 1 and grows with each new subclass, so a higher serial means installed later; ~0
// stands above every serial.
std::uint64_t& nextSubclassSerial() {
    static std::uint64_t serial = 1;
    return serial;
}

// Returns 0 when the window, its class or the class procedure is missing. The procedure pointer is
// copied before the call.
LResult callOwnProcedure(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    WindowRecord* r = findWindow(window);
    if (!r || !r->windowClass || !r->windowClass->proc) return 0;
    WindowProc proc = r->windowClass->proc;
    DepthGuard depth;
    return proc(window, message, wParam, lParam);
}

// Runs the newest subclass installed before `belowSerial`, or the window's own procedure.
LResult callChainBelow(WindowHandle window, std::uint64_t belowSerial, MessageId message, WParam wParam,
                       LParam lParam) {
    // Picks the largest serial under belowSerial. With serials 3, 7 and 9, sendMessage passes ~0
    // and 9 runs; its defSubclassProc passes 9, so 7 runs; then 3; then the window's own
    // procedure.
    WindowRecord* r = findWindow(window);
    if (!r) return 0;
    const SubclassEntry* next = nullptr;
    for (const SubclassEntry& e : r->subclasses)
        if (e.serial < belowSerial && (!next || e.serial > next->serial)) next = &e;
    if (!next) return callOwnProcedure(window, message, wParam, lParam);
    // A copy, because the subclass procedure may add or remove subclasses and so invalidate a
    // pointer into the vector.
    const SubclassEntry entry = *next;
    // The frame tells a defSubclassProc inside this call which serial to continue below; it is
    // popped once the call returns.
    subclassFrames().push_back(SubclassFrame{window, entry.serial});
    DepthGuard depth;
    const LResult result = entry.proc(window, message, wParam, lParam, entry.id, entry.refData);
    subclassFrames().pop_back();
    return result;
}

// Always SIZE_RESTORED, with the client width and height packed into lParam.
void sendSize(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) return;
    sendMessage(window, WM_SIZE, SIZE_RESTORED, makeLParam(clientWidth(*r), clientHeight(*r)));
}

// A child reports its place in the parent's client coordinates; a top-level window reports its
// client origin on the screen.
void sendMove(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) return;
    const Point origin = isChildWindow(*r) ? Point{r->rect.left, r->rect.top} : clientOriginOnScreen(window);
    sendMessage(window, WM_MOVE, 0, makeLParam(origin.x, origin.y));
}

// A null or unknown window clears Qt's focus. Otherwise the control's inner line edit takes Qt
// focus if it has one, else the layer widget.
void applyQtFocus(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) {
        if (QWidget* current = QApplication::focusWidget()) current->clearFocus();
        return;
    }
    QWidget* target = r->lineEdit ? static_cast<QWidget*>(r->lineEdit) : static_cast<QWidget*>(r->widget);
    if (target) target->setFocus(Qt::OtherFocusReason);
}

// Restacks a widget; top-level windows only where the platform can (the offscreen test platform
// keeps the layer's own order, which is what hit-testing reads).
void raiseWidget(QWidget* widget) {
    // A null widget is ignored.
    if (!widget) return;
    if (widget->isWindow() && QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    widget->raise();
}

// Raises and activates the widget, puts the window at the front of the layer's own order, then
// moves the focus to it where needed.
void activateTopLevel(WindowRecord& r) {
    if (!r.widget) return;
    raiseWidget(r.widget);
    r.widget->activateWindow();
    bringToFront(r.handle);
    // An activated window takes the focus unless the focus already lies inside it.
    WindowHandle focus = system().focus;
    if (!focus || topLevelOf(focus) != r.handle) setFocus(r.handle);
}

}  // namespace

// ---- Table --------------------------------------------------------------------------------------

void ensureWindowSystem() {
    // Does nothing once started or while no QApplication exists, so calls made before Qt is up
    // leave creation failing.
    WindowSystem& s = system();
    if (s.started || !QApplication::instance()) return;
    s.started = true;
    std::vector<ClassRecord*> builtIn;
    registerBuiltInClasses(builtIn);
    // The built-in records arrive as raw pointers and are owned by the registry from here.
    for (ClassRecord* c : builtIn) s.classes.emplace_back(c);
    // Windows come and go under the program's control; Qt must not end loops on its own.
    QApplication::setQuitOnLastWindowClosed(false);
    // Runs once, together with the built-in class registration.
    installInputGate();
}

// A null handle and an unknown handle both give null.
WindowRecord* findWindow(WindowHandle window) {
    if (!window) return nullptr;
    auto& windows = system().windows;
    auto it = windows.find(window.value);
    return it == windows.end() ? nullptr : it->second.get();
}

// Walks up Qt parents to the nearest LayerWidget. It gives null at any other top-level widget on
// the way. outInner is true when the widget sits inside a layer, such as a control's inner Qt
// widget, and false when it is the layer itself.
WindowRecord* findWindowOfWidget(const QWidget* widget, bool* outInner) {
    if (outInner) *outInner = false;
    bool inner = false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* layer = dynamic_cast<const LayerWidget*>(w)) {
            WindowRecord* r = findWindow(layer->handle);
            if (outInner) *outInner = inner;
            return r;
        }
        if (w->isWindow()) return nullptr;
        inner = true;
    }
    return nullptr;
}

// Follows child links to the first window without WS_CHILD; gives null if the chain reaches a
// missing record.
WindowHandle topLevelOf(WindowHandle window) {
    WindowHandle w = window;
    for (;;) {
        WindowRecord* r = findWindow(w);
        if (!r) return {};
        if (!isChildWindow(*r)) return w;
        w = r->parent;
    }
}

// Pre-order: the window first, then each child's subtree in child-list order, walking a copy of
// each child list.
void collectSubtree(WindowHandle window, std::vector<WindowHandle>& out) {
    WindowRecord* r = findWindow(window);
    if (!r) return;
    out.push_back(window);
    const std::vector<WindowHandle> children = r->children;
    for (WindowHandle c : children) collectSubtree(c, out);
}

// The order follows the unordered map and is not meaningful.
std::vector<WindowHandle> allWindows() {
    std::vector<WindowHandle> out;
    for (const auto& entry : system().windows) out.push_back(entry.second->handle);
    return out;
}

// Two passes, topmost windows first, then the rest, each front to back. Order [A, B(topmost), C]
// gives [B, A, C]. Hidden windows are included.
std::vector<WindowHandle> topLevelWindowsInOrder() {
    std::vector<WindowHandle> out;
    for (int pass = 0; pass < 2; ++pass)
        for (WindowHandle w : system().topLevelOrder) {
            WindowRecord* r = findWindow(w);
            if (r && r->topmost == (pass == 0)) out.push_back(w);
        }
    return out;
}

// The first shown top-level window in that order whose client area holds the point decides; a
// point on a frame or outside every client area gives null.
WindowHandle windowFromScreenPoint(Point screenPoint) {
    for (WindowHandle top : topLevelWindowsInOrder()) {
        WindowRecord* r = findWindow(top);
        if (!r || !r->visible || r->destroying || !r->widget || !r->widget->isVisible()) continue;
        const Point origin = clientOriginOnScreen(top);
        const Point local{screenPoint.x - origin.x, screenPoint.y - origin.y};
        if (local.x < 0 || local.y < 0 || local.x >= clientWidth(*r) || local.y >= clientHeight(*r)) continue;
        return hitTestChildren(top, local);
    }
    return {};
}

// A child adds its offset to its parent's origin, recursively. A top-level window reads its
// widget's geometry, which excludes the frame, and falls back to the stored rect without a widget.
Point clientOriginOnScreen(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) return {};
    if (isChildWindow(*r)) {
        const Point parent = clientOriginOnScreen(r->parent);
        return Point{parent.x + r->rect.left, parent.y + r->rect.top};
    }
    if (r->widget) {
        const QPoint p = r->widget->geometry().topLeft();
        return Point{p.x(), p.y()};
    }
    return Point{r->rect.left, r->rect.top};
}

int procedureDepth() { return system().procedureDepth; }

std::uint64_t deliveredMessageCount() { return system().delivered; }

// ---- Classes, cursors, icons --------------------------------------------------------------------

std::uint16_t registerClass(const WindowClass& windowClass) {
    // Fails with 0 for an empty name, a null procedure or a name already taken in any case.
    // Otherwise it returns 0xC000 plus the registry size after adding: with 5 built-in classes,
    // the first registration gives 0xC006.
    ensureWindowSystem();
    WindowSystem& s = system();
    if (!s.started || windowClass.className.empty() || !windowClass.proc) return 0;
    if (findClass(windowClass.className)) return 0;
    auto record = std::make_unique<ClassRecord>();
    record->name = windowClass.className;
    record->foldedName = foldName(windowClass.className);
    record->style = windowClass.style;
    record->proc = windowClass.proc;
    record->cursor = windowClass.cursor;
    record->background = windowClass.background;
    s.classes.push_back(std::move(record));
    return static_cast<std::uint16_t>(0xC000 + s.classes.size());
}

// Only the four system cursors, and only with a null instance. The handle value is the id itself,
// which cursorShapeFor reads back.
CursorHandle loadCursor(InstanceHandle instance, int cursorId) {
    if (instance) return {};
    switch (cursorId) {
        case IDC_ARROW:
        case IDC_IBEAM:
        case IDC_CROSS:
        case IDC_HAND: return CursorHandle{static_cast<std::uint64_t>(cursorId)};
        default: return {};
    }
}

// Only IDI_APPLICATION with a null instance; everything else gives a null handle.
IconHandle loadIcon(InstanceHandle instance, int iconId) {
    if (instance || iconId != IDI_APPLICATION) return {};
    return IconHandle{static_cast<std::uint64_t>(iconId)};
}

// ===== Layer widget ==============================================================================

LayerWidget::LayerWidget(WindowHandle h, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), handle(h) {
    // paintEvent fills the whole exposed area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Mouse moves arrive even with no button down.
    setMouseTracking(true);
    // Focus moves only through setFocus, as the procedures decide.
    setFocusPolicy(Qt::NoFocus);
}

bool LayerWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ContextMenu:
            // The default procedure makes WM_CONTEXTMENU from the button and key messages.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            // Input is turned into messages by the input gate before it gets here; what still
            // arrives must not fall through to Qt's focus chain (Tab) or to a parent widget.
            event->accept();
            return true;
        case QEvent::Leave:
            // Only for top-level layers, and only when the cursor is really outside the widget's
            // geometry, is the hover window cleared. A Leave into an inner Qt widget leaves it as
            // it is.
            if (isWindow()) {
                const QPoint p = QCursor::pos();
                if (!geometry().contains(p)) noteHoverWindow({});
            }
            return QWidget::event(event);
        default: return QWidget::event(event);
    }
}

// Renders the window's frame image, then copies only the exposed rectangle from it. A null image
// paints black; a window already gone paints nothing.
void LayerWidget::paintEvent(QPaintEvent* event) {
    if (!findWindow(handle)) return;
    renderOwnFrame(handle);
    QPainter painter(this);
    const QRect area = event->rect();
    if (frame.isNull()) {
        painter.fillRect(area, Qt::black);
        return;
    }
    painter.drawImage(area.topLeft(), frame, area);
}

// Controls are laid out on every resize. When the size already equals the stored client size, as
// after moveWindow or createWindowEx, nothing more happens, so WM_SIZE is not sent twice.
void LayerWidget::resizeEvent(QResizeEvent* event) {
    WindowRecord* r = findWindow(handle);
    if (!r) return;
    layOutControlWidgets(*r);
    const QSize size = event->size();
    if (size.width() == clientWidth(*r) && size.height() == clientHeight(*r)) return;
    // The window system changed the size (the user dragged the frame).
    r->rect.right = r->rect.left + size.width();
    r->rect.bottom = r->rect.top + size.height();
    markWindowDirty(*r, QRect(), true);
    sendSize(handle);
}

// Top-level only. A move the layer made itself already matches the stored rect, so WM_MOVE goes
// out once; the stored size is kept.
void LayerWidget::moveEvent(QMoveEvent*) {
    WindowRecord* r = findWindow(handle);
    if (!r || isChildWindow(*r)) return;
    const QPoint p = frameGeometry().topLeft();
    if (p.x() == r->rect.left && p.y() == r->rect.top) return;
    const int w = clientWidth(*r);
    const int h = clientHeight(*r);
    r->rect = Rect{p.x(), p.y(), p.x() + w, p.y() + h};
    sendMove(handle);
}

void LayerWidget::closeEvent(QCloseEvent* event) {
    // The frame's close button asks the window; the window decides whether to go. Posted, not
    // sent: the window may ask a question in a nested loop, and while this event is unfinished
    // Qt takes every further close request as granted and hides the window under the question.
    event->ignore();
    // Posted only while the window still exists; defWindowProc turns SC_CLOSE into WM_CLOSE.
    if (findWindow(handle)) postMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Maps Qt's timer id back to the program's id with a linear search; unknown ids are ignored.
void LayerWidget::timerEvent(QTimerEvent* event) {
    WindowRecord* r = findWindow(handle);
    if (!r) return;
    for (const auto& [id, qtId] : r->timers) {
        if (qtId == event->timerId()) {
            sendMessage(handle, WM_TIMER, id, 0);
            return;
        }
    }
}

// ===== Creation and destruction ==================================================================

WindowHandle createWindowEx(unsigned exStyle, const std::wstring& className, const std::wstring& windowName,
                            unsigned style, int x, int y, int width, int height, WindowHandle parent, int id,
                            InstanceHandle instance, void* createParams) {
    // Returns a null handle when the system is not started, the class is unknown, a child lacks a
    // valid parent, or a given parent is not found.
    ensureWindowSystem();
    WindowSystem& s = system();
    if (!s.started) return {};
    const ClassRecord* windowClass = findClass(className);
    if (!windowClass) return {};
    const bool child = (style & WS_CHILD) != 0;
    WindowRecord* parentRecord = findWindow(parent);
    if (child && !parentRecord) return {};
    if (parent && !parentRecord) return {};

    auto record = std::make_unique<WindowRecord>();
    WindowRecord& r = *record;
    r.handle = WindowHandle{s.nextHandle++};
    r.windowClass = windowClass;
    r.kind = windowClass->kind;
    // WS_VISIBLE is held back so the window starts hidden; the showWindow call at the end shows it
    // after WM_CREATE.
    r.style = style & ~WS_VISIBLE;
    r.exStyle = exStyle;
    // Only children keep a control id.
    r.id = child ? id : 0;
    r.text = windowName;
    r.enabled = (style & WS_DISABLED) == 0;
    // Only a top-level window can be topmost.
    r.topmost = !child && (exStyle & WS_EX_TOPMOST) != 0;

    // Sizes and the default place of a top-level window.
    if (width == CW_USEDEFAULT || width < 0) width = child ? 0 : 800;
    if (height == CW_USEDEFAULT || height < 0) height = child ? 0 : 600;
    // If either coordinate is defaulted, both are reset. A top-level window is centred on the
    // available area: an 800 by 600 window on a 1920 by 1080 area at the origin lands at (560,
    // 240).
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
        x = 0;
        y = 0;
        if (!child) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
            x = avail.x() + std::max(0, (avail.width() - width) / 2);
            y = avail.y() + std::max(0, (avail.height() - height) / 2);
        }
    }
    r.rect = Rect{x, y, x + width, y + height};

    QWidget* parentWidget = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (child) {
        r.parent = parent;
        parentWidget = parentRecord->widget;
    } else {
        if (parentRecord) {
            // The owner is the top-level window of the given parent, and the owner's widget
            // becomes the Qt parent.
            r.owner = topLevelOf(parent);
            if (WindowRecord* ownerRecord = findWindow(r.owner)) parentWidget = ownerRecord->widget;
        }
        const bool popup = (style & WS_POPUP) != 0;
        const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
        const bool noActivate = (exStyle & WS_EX_NOACTIVATE) != 0;
        // A popup that is both a tool window and non-activating becomes a Qt tooltip; a tool
        // window alone becomes a Qt tool window; anything else becomes a plain window.
        if (popup && tool && noActivate) flags = Qt::ToolTip;
        else if (tool) flags = Qt::Tool;
        else flags = Qt::Window;
        // Frameless unless both WS_CAPTION bits are set and WS_POPUP is not.
        if (popup || (style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
        if (noActivate) flags |= Qt::WindowDoesNotAcceptFocus;
        if (r.topmost) flags |= Qt::WindowStaysOnTopHint;
    }

    const WindowHandle handle = r.handle;
    LayerWidget* widget = new LayerWidget(handle, parentWidget, flags);
    r.widget = widget;
    widget->setCursor(cursorShapeFor(windowClass->cursor));
    if (child) {
        widget->setGeometry(toQRect(r.rect));
    } else {
        if (exStyle & WS_EX_NOACTIVATE) widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->setWindowTitle(QString::fromStdWString(windowName));
        widget->move(x, y);
        widget->resize(width, height);
    }
    // The whole client area starts dirty with erase, so the first paint covers it all.
    widget->dirty = QRect(0, 0, width, height);
    widget->eraseDirty = true;

    // The record is in the table before any message, so findWindow works inside WM_NCCREATE.
    s.windows.emplace(handle.value, std::move(record));
    if (child) {
        // A new child goes below its older siblings, as the first control created stays on top.
        parentRecord->children.push_back(handle);
        widget->lower();
    } else {
        // The owner's list lets destroyWindow take owned windows down first.
        if (WindowRecord* ownerRecord = findWindow(r.owner)) ownerRecord->ownedWindows.push_back(handle);
        bringToFront(handle);
    }
    // Control widgets are set up once the record is in the table.
    if (WindowRecord* created = findWindow(handle)) setUpControlWidgets(*created);

    CreateStruct cs;
    cs.createParams = createParams;
    cs.instance = instance;
    cs.id = id;
    cs.parent = parent;
    cs.x = x;
    cs.y = y;
    cs.width = width;
    cs.height = height;
    cs.style = style;
    cs.exStyle = exStyle;
    cs.windowName = windowName;
    cs.className = className;
    // Creation fails if WM_NCCREATE returns 0 or WM_CREATE returns -1; the half-made window is
    // destroyed. defWindowProc returns 1 for WM_NCCREATE.
    if (sendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LParam>(&cs)) == 0 ||
        sendMessage(handle, WM_CREATE, 0, reinterpret_cast<LParam>(&cs)) == -1) {
        destroyWindow(handle);
        return {};
    }
    // A creation message may already have destroyed the window.
    if (!isWindow(handle)) return {};
    // The first WM_SIZE and WM_MOVE come after WM_CREATE, then the show if WS_VISIBLE was asked
    // for.
    sendSize(handle);
    sendMove(handle);
    if ((style & WS_VISIBLE) && isWindow(handle)) showWindow(handle, SW_SHOW);
    return isWindow(handle) ? handle : WindowHandle{};
}

namespace {

// Parent before children. The record is looked up again and the child list copied, because
// WM_DESTROY may change both.
void sendDestroyDownward(WindowHandle window) {
    sendMessage(window, WM_DESTROY, 0, 0);
    WindowRecord* r = findWindow(window);
    if (!r) return;
    const std::vector<WindowHandle> children = r->children;
    for (WindowHandle c : children) sendDestroyDownward(c);
}

// Children before parent, the reverse of WM_DESTROY.
void sendNcDestroyUpward(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) return;
    const std::vector<WindowHandle> children = r->children;
    for (WindowHandle c : children) sendNcDestroyUpward(c);
    sendMessage(window, WM_NCDESTROY, 0, 0);
}

}  // namespace

// Returns false for an unknown window or one already being destroyed, so a nested destroy from
// inside WM_DESTROY does nothing.
bool destroyWindow(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r || r->destroying) return false;
    WindowSystem& s = system();

    // Owned windows go first, as whole windows of their own.
    const std::vector<WindowHandle> owned = r->ownedWindows;
    // Each owned window is destroyed whole. That runs procedures, so the record is looked up again
    // after.
    for (WindowHandle o : owned) destroyWindow(o);
    r = findWindow(window);
    if (!r || r->destroying) return false;

    std::vector<WindowHandle> subtree;
    collectSubtree(window, subtree);
    // The whole subtree is marked first, so hit-testing, showWindow and nested destroy calls pass
    // over it.
    for (WindowHandle w : subtree)
        if (WindowRecord* wr = findWindow(w)) wr->destroying = true;
    if (r->widget) r->widget->hide();
    // Capture is released with its WM_CAPTURECHANGED before any WM_DESTROY. Focus inside the
    // subtree is dropped without WM_KILLFOCUS.
    if (s.capture && isInSubtree(s.capture, window)) releaseCapture();
    if (s.focus && isInSubtree(s.focus, window)) {
        s.focus = {};
        applyQtFocus({});
    }

    sendDestroyDownward(window);
    sendNcDestroyUpward(window);

    // Remove every record of the subtree, including any child created while it was going.
    subtree.clear();
    // Collected again, to include children created while the destroy messages ran.
    collectSubtree(window, subtree);
    r = findWindow(window);
    if (!r) return true;
    // Taken before the record is erased; QPointer turns null if Qt has deleted the widget already.
    QPointer<LayerWidget> widget = r->widget;
    if (WindowRecord* parentRecord = findWindow(r->parent)) {
        auto& siblings = parentRecord->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    if (WindowRecord* ownerRecord = findWindow(r->owner)) {
        auto& siblings = ownerRecord->ownedWindows;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    // For each record: its Qt timers are killed and its posted messages and input state dropped.
    // Focus and capture pointing at it are cleared, and the record leaves the order and the table.
    // Manual-clock timers are dropped later by advanceTimerClock.
    for (WindowHandle w : subtree) {
        WindowRecord* wr = findWindow(w);
        if (!wr) continue;
        if (wr->widget)
            for (const auto& timer : wr->timers) wr->widget->killTimer(timer.second);
        wr->timers.clear();
        removePostedMessagesFor(w);
        forgetInputWindow(w);
        if (s.focus == w) s.focus = {};
        if (s.capture == w) s.capture = {};
        auto& order = s.topLevelOrder;
        order.erase(std::remove(order.begin(), order.end(), w), order.end());
        s.windows.erase(w.value);
    }
    // The Qt objects outlive this call: a procedure of this window may still be on the stack.
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
    return true;
}

bool isWindow(WindowHandle window) { return findWindow(window) != nullptr; }

// ===== Procedures ================================================================================

LResult sendMessage(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // An unknown window gives 0 and is not counted. With no subclasses the own procedure runs
    // directly; otherwise ~0 starts at the newest subclass.
    WindowRecord* r = findWindow(window);
    if (!r) return 0;
    ++system().delivered;
    if (r->subclasses.empty()) return callOwnProcedure(window, message, wParam, lParam);
    return callChainBelow(window, ~std::uint64_t{0}, message, wParam, lParam);
}

// A proc and id pair already installed only gets its new refData and keeps its serial and place. A
// new pair gets the next serial and runs first from then on.
bool setWindowSubclass(WindowHandle window, SubclassProc proc, std::uintptr_t subclassId, std::uintptr_t refData) {
    WindowRecord* r = findWindow(window);
    if (!r || !proc) return false;
    for (SubclassEntry& e : r->subclasses) {
        if (e.proc == proc && e.id == subclassId) {
            e.refData = refData;
            return true;
        }
    }
    r->subclasses.push_back(SubclassEntry{proc, subclassId, refData, nextSubclassSerial()++});
    return true;
}

// Removes the first entry with that proc and id. A frame of the removed serial still on the stack
// keeps working, since the chain is searched by serial.
bool removeWindowSubclass(WindowHandle window, SubclassProc proc, std::uintptr_t subclassId) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    auto& list = r->subclasses;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const SubclassEntry& e) { return e.proc == proc && e.id == subclassId; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Searches the frames from the innermost for this window and continues below that serial. Called
// outside any subclass of the window, it runs the own procedure.
LResult defSubclassProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    const auto& frames = subclassFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->window == window) return callChainBelow(window, it->serial, message, wParam, lParam);
    return callOwnProcedure(window, message, wParam, lParam);
}

LResult defWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    WindowRecord* r = findWindow(window);
    if (!r) return 0;
    switch (message) {
        // Nonzero lets createWindowEx go on.
        case WM_NCCREATE: return 1;
        case WM_CLOSE: destroyWindow(window); return 0;
        case WM_SYSCOMMAND:
            // The low four bits of wParam are ignored in the comparison. This is how the close
            // request posted by closeEvent reaches WM_CLOSE and then destroyWindow, unless a
            // procedure handles it.
            if ((wParam & 0xFFF0) == SC_CLOSE) sendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_SETTEXT: {
            // A null text pointer clears the text. Only a top-level window shows it as its title.
            const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
            r->text = text ? std::wstring(text) : std::wstring();
            if (!isChildWindow(*r) && r->widget) r->widget->setWindowTitle(QString::fromStdWString(r->text));
            return 1;
        }
        case WM_GETTEXT: {
            wchar_t* buffer = reinterpret_cast<wchar_t*>(lParam);
            // The capacity is clamped to the int range. With capacity 4 and text "hello", "hel" is
            // copied and terminated, and 3 is returned.
            const int capacity = static_cast<int>(std::min<WParam>(wParam, 0x7FFFFFFF));
            if (!buffer || capacity <= 0) return 0;
            const int count = std::min(static_cast<int>(r->text.size()), capacity - 1);
            std::copy(r->text.begin(), r->text.begin() + count, buffer);
            buffer[count] = L'\0';
            return count;
        }
        case WM_GETTEXTLENGTH: return static_cast<LResult>(r->text.size());
        // An unhandled WM_PAINT still runs a beginPaint and endPaint pair with nothing drawn
        // between.
        case WM_PAINT: {
            PaintStruct ps;
            beginPaint(window, ps);
            endPaint(window, ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            ColorRef color = 0;
            // Fills the client area with the class background brush's colour. It returns 0 when
            // the brush colour cannot be read or the DC has no painter.
            if (!r->windowClass || !readBrushColor(r->windowClass->background, color)) return 0;
            QPainter* painter = painterForDc(handleFromParam<DcHandle>(wParam));
            if (!painter) return 0;
            painter->fillRect(QRect(0, 0, clientWidth(*r), clientHeight(*r)), qtColor(color));
            return 1;
        }
        case WM_RBUTTONUP: {
            // The right-button-up position becomes screen coordinates for WM_CONTEXTMENU. The
            // keyboard forms, VK_APPS and Shift+F10, pass -1 as the position instead.
            Point p{getXLParam(lParam), getYLParam(lParam)};
            clientToScreen(window, p);
            sendMessage(window, WM_CONTEXTMENU, handleToWParam(window), makeLParam(p.x, p.y));
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == static_cast<WParam>(VK_APPS))
                sendMessage(window, WM_CONTEXTMENU, handleToWParam(window), static_cast<LParam>(-1));
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == static_cast<WParam>(VK_F10) && getKeyState(VK_SHIFT) < 0)
                sendMessage(window, WM_CONTEXTMENU, handleToWParam(window), static_cast<LParam>(-1));
            return 0;
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
            // Passed up unchanged, so the parent learns which child it came from.
            if (isChildWindow(*r)) return sendMessage(r->parent, message, wParam, lParam);
            return 0;
        default: return 0;
    }
}

// ===== State and geometry ========================================================================

bool showWindow(WindowHandle window, int showCommand) {
    // Returns the earlier visibility. Only a top-level window being shown activates, and not for
    // SW_SHOWNOACTIVATE, SW_SHOWNA or a WS_EX_NOACTIVATE window.
    WindowRecord* r = findWindow(window);
    if (!r || r->destroying) return false;
    const bool wasVisible = r->visible;
    const bool show = showCommand != SW_HIDE;
    const bool child = isChildWindow(*r);
    const bool activate = !child && show && showCommand != SW_SHOWNOACTIVATE && showCommand != SW_SHOWNA &&
                          (r->exStyle & WS_EX_NOACTIVATE) == 0;
    if (show != wasVisible) {
        // WM_SHOWWINDOW comes before the state changes. The procedure may destroy the window, so
        // the record is looked up again, and its loss returns the old state.
        sendMessage(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
        r = findWindow(window);
        if (!r || !r->widget) return wasVisible;
        r->visible = show;
        if (show) {
            r->widget->dirty = QRect(0, 0, clientWidth(*r), clientHeight(*r));
            r->widget->eraseDirty = true;
            // The attribute stays set on the widget once given.
            if (!child && !activate) r->widget->setAttribute(Qt::WA_ShowWithoutActivating);
            r->widget->show();
            // The window goes to the front of the layer's order on every show, activated or not.
            if (!child) bringToFront(window);
        } else {
            r->widget->hide();
        }
    }
    r = findWindow(window);
    // Also runs for a window that was visible already, so showing it again activates it.
    if (r && activate) activateTopLevel(*r);
    return wasVisible;
}

// The window and every parent up to its top-level window must be visible; a hidden parent hides
// its children.
bool isWindowVisible(WindowHandle window) {
    for (WindowHandle w = window; w;) {
        WindowRecord* r = findWindow(w);
        if (!r || !r->visible) return false;
        if (!isChildWindow(*r)) return true;
        w = r->parent;
    }
    return false;
}

bool isWindowEnabled(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    return r && r->enabled;
}

// Returns whether the window was disabled before. With no change nothing is sent; disabling the
// focus window first takes the focus away.
bool enableWindow(WindowHandle window, bool enable) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    const bool wasDisabled = !r->enabled;
    if (enable == r->enabled) return wasDisabled;
    r->enabled = enable;
    // Only the control's own flag reaches its inner Qt widget: a disabled top-level keeps its
    // children looking and reporting as they are.
    if (r->lineEdit) r->lineEdit->setEnabled(enable);
    if (r->scrollBar) r->scrollBar->setEnabled(enable);
    if (!enable && system().focus == window) setFocus({});
    sendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

// Negative sizes become 0. The rect is stored before the widget moves, so resizeEvent and
// moveEvent find nothing new. WM_MOVE comes before WM_SIZE, each only on a change.
bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    width = std::max(0, width);
    height = std::max(0, height);
    const bool sizeChanged = width != clientWidth(*r) || height != clientHeight(*r);
    const bool moved = x != r->rect.left || y != r->rect.top;
    r->rect = Rect{x, y, x + width, y + height};
    if (r->widget) {
        if (isChildWindow(*r)) {
            r->widget->setGeometry(x, y, width, height);
        } else {
            r->widget->move(x, y);
            r->widget->resize(width, height);
        }
        // A size change marks everything dirty with erase; repaint only matters when the size
        // stays and the widget is visible.
        if (sizeChanged) markWindowDirty(*r, QRect(), true);
        else if (repaint && r->widget->isVisible()) r->widget->update();
    }
    if (moved) sendMove(window);
    if (sizeChanged) sendSize(window);
    return true;
}

// An insertAfter other than the four special handles leaves the z-order as it is.
bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                  unsigned flags) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    const bool child = isChildWindow(*r);
    if (!(flags & SWP_NOZORDER)) {
        if (!child && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
            const bool topmost = insertAfter == HWND_TOPMOST;
            if (r->topmost != topmost && r->widget) {
                const bool wasShown = r->widget->isVisible();
                // Qt hides a shown window when its window flags change, so it is shown again
                // after.
                r->widget->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
                if (wasShown) r->widget->show();
            }
            r->topmost = topmost;
            raiseWidget(r->widget);
            bringToFront(window);
        } else if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM) {
            const bool top = insertAfter == HWND_TOP;
            if (child) {
                if (WindowRecord* parentRecord = findWindow(r->parent)) {
                    auto& siblings = parentRecord->children;
                    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
                    // For children the front of the list is what hit-testing tries first;
                    // HWND_BOTTOM moves the child to the end.
                    if (top) siblings.insert(siblings.begin(), window);
                    else siblings.push_back(window);
                }
            } else if (top) {
                bringToFront(window);
            }
            if (r->widget) {
                if (top) raiseWidget(r->widget);
                else r->widget->lower();
            }
        }
    }
    r = findWindow(window);
    if (!r) return false;
    // Whichever part is not suppressed is taken from the arguments, the rest from the stored rect.
    // SWP_NOSIZE with (5, 6) on a 200 by 100 window calls moveWindow(5, 6, 200, 100).
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        const int nx = (flags & SWP_NOMOVE) ? r->rect.left : x;
        const int ny = (flags & SWP_NOMOVE) ? r->rect.top : y;
        const int nw = (flags & SWP_NOSIZE) ? clientWidth(*r) : width;
        const int nh = (flags & SWP_NOSIZE) ? clientHeight(*r) : height;
        moveWindow(window, nx, ny, nw, nh, true);
    }
    // With both show and hide flags, the hide runs last and wins. The result reports whether the
    // window still exists.
    if (flags & SWP_SHOWWINDOW) showWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) showWindow(window, SW_HIDE);
    return isWindow(window);
}

bool getClientRect(WindowHandle window, Rect& outRect) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    outRect = Rect{0, 0, clientWidth(*r), clientHeight(*r)};
    return true;
}

// A top-level window with a widget reports Qt's frame geometry, decoration included; otherwise the
// client area on the screen.
bool getWindowRect(WindowHandle window, Rect& outRect) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    if (!isChildWindow(*r) && r->widget) {
        outRect = toRect(r->widget->frameGeometry());
        return true;
    }
    const Point origin = clientOriginOnScreen(window);
    outRect = Rect{origin.x, origin.y, origin.x + clientWidth(*r), origin.y + clientHeight(*r)};
    return true;
}

bool clientToScreen(WindowHandle window, Point& point) {
    if (!findWindow(window)) return false;
    const Point origin = clientOriginOnScreen(window);
    point.x += origin.x;
    point.y += origin.y;
    return true;
}

bool screenToClient(WindowHandle window, Point& point) {
    if (!findWindow(window)) return false;
    const Point origin = clientOriginOnScreen(window);
    point.x -= origin.x;
    point.y -= origin.y;
    return true;
}

// A null handle stands for the screen, with origin (0, 0). From origin (100, 50) to (30, 20), each
// point moves by (70, 30), and that offset comes back packed by makeLParam. An unknown window
// returns 0 and leaves the points as they are.
int mapWindowPoints(WindowHandle from, WindowHandle to, Point* points, unsigned count) {
    if ((from && !findWindow(from)) || (to && !findWindow(to))) return 0;
    const Point a = from ? clientOriginOnScreen(from) : Point{};
    const Point b = to ? clientOriginOnScreen(to) : Point{};
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (unsigned i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(makeLParam(dx, dy));
}

// Children give their parent; top-level windows give their owner, which may be null.
WindowHandle getParent(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r) return {};
    return isChildWindow(*r) ? r->parent : r->owner;
}

// False for the window itself; true only through child links, never through ownership.
bool isChild(WindowHandle parent, WindowHandle window) {
    if (!findWindow(parent) || parent == window) return false;
    return isInSubtree(window, parent);
}

// Direct children only; the first with the id in child-list order.
WindowHandle getDlgItem(WindowHandle parent, int id) {
    WindowRecord* r = findWindow(parent);
    if (!r) return {};
    for (WindowHandle c : r->children)
        if (WindowRecord* cr = findWindow(c); cr && cr->id == id) return c;
    return {};
}

int getDlgCtrlID(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    return r ? r->id : 0;
}

bool setWindowText(WindowHandle window, const std::wstring& text) {
    if (!findWindow(window)) return false;
    // Goes through WM_SETTEXT so subclasses see the change; the text pointer is valid only during
    // the call.
    return sendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(text.c_str())) != 0;
}

int getWindowText(WindowHandle window, wchar_t* outBuffer, int maxCount) {
    if (!findWindow(window) || !outBuffer || maxCount <= 0) return 0;
    return static_cast<int>(sendMessage(window, WM_GETTEXT, static_cast<WParam>(maxCount),
                                        reinterpret_cast<LParam>(outBuffer)));
}

int getWindowTextLength(WindowHandle window) {
    if (!findWindow(window)) return 0;
    return static_cast<int>(sendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// A null window clears the focus; an unknown one returns null and changes nothing. The new focus
// is stored before WM_KILLFOCUS goes to the old window, then WM_SETFOCUS reaches the new one. The
// earlier focus is returned.
WindowHandle setFocus(WindowHandle window) {
    WindowSystem& s = system();
    if (window && !findWindow(window)) return {};
    const WindowHandle old = s.focus;
    if (old == window) {
        // Focus on the same window again only reapplies Qt focus, with no messages.
        applyQtFocus(window);
        return old;
    }
    s.focus = window;
    if (isWindow(old)) sendMessage(old, WM_KILLFOCUS, handleToWParam(window), 0);
    // The loser's procedure may have moved the focus elsewhere already.
    if (s.focus == window) {
        applyQtFocus(window);
        if (isWindow(window)) sendMessage(window, WM_SETFOCUS, handleToWParam(old), 0);
    }
    return old;
}

WindowHandle getFocus() {
    WindowSystem& s = system();
    if (s.focus && !findWindow(s.focus)) s.focus = {};
    return s.focus;
}

// A child's top-level window is what gets activated.
bool setForegroundWindow(WindowHandle window) {
    const WindowHandle top = topLevelOf(window);
    WindowRecord* r = findWindow(top);
    if (!r) return false;
    activateTopLevel(*r);
    return true;
}

// ===== Capture and timers ========================================================================

WindowHandle setCapture(WindowHandle window) {
    // An unknown window returns null. The old capture window gets WM_CAPTURECHANGED with the new
    // handle in lParam; the same window again sends nothing.
    WindowSystem& s = system();
    if (!findWindow(window)) return {};
    const WindowHandle old = s.capture;
    if (old == window) return old;
    s.capture = window;
    if (isWindow(old)) sendMessage(old, WM_CAPTURECHANGED, 0, handleToLParam(window));
    return old;
}

bool releaseCapture() {
    // Always succeeds; a previous capture window gets WM_CAPTURECHANGED with 0.
    WindowSystem& s = system();
    const WindowHandle old = s.capture;
    s.capture = {};
    if (isWindow(old)) sendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

WindowHandle getCapture() {
    WindowSystem& s = system();
    if (s.capture && !findWindow(s.capture)) s.capture = {};
    return s.capture;
}

// The leave the routing sends once the cursor is elsewhere (noteHoverWindow), or at once here.
bool trackMouseEvent(const TrackMouseEventRequest& request) {
    // Without TME_LEAVE nothing happens. TME_CANCEL disarms. Otherwise the leave is armed, and if
    // the window is not the hover window, WM_MOUSELEAVE is posted at once and the leave disarmed.
    WindowRecord* r = findWindow(request.track);
    if (!r) return false;
    if (!(request.flags & TME_LEAVE)) return true;
    if (request.flags & TME_CANCEL) {
        r->trackingLeave = false;
        return true;
    }
    r->trackingLeave = true;
    if (hoverWindow() != request.track) {
        // Not under the cursor: the leave is due at once.
        r->trackingLeave = false;
        postMessage(request.track, WM_MOUSELEAVE, 0, 0);
    }
    return true;
}

namespace {

// The test seams' manual timer clock: while it is on, timers are kept here and fire only when a
// test advances the clock, so a delay is tested to the millisecond without waiting.
struct ManualTimer {
    // The absolute clock time, in milliseconds, at which the timer next fires.
    std::uint64_t due = 0;
    unsigned interval = 0;
};
struct ManualTimerClock {
    bool on = false;
    std::uint64_t now = 0;
    // Keyed by window and id, so setting the same id again replaces the entry.
    std::map<std::pair<std::uint64_t, std::uintptr_t>, ManualTimer> timers;  // (window, id)
};
ManualTimerClock& manualClock() {
    static ManualTimerClock clock;
    return clock;
}

// 0 and 3 become 10; the top bound keeps the value within int for startTimer.
unsigned timerInterval(unsigned milliseconds) { return std::clamp<unsigned>(milliseconds, 10u, 0x7FFFFFFFu); }

}  // namespace

// A Qt timer with the same id is killed first, even when the manual clock then takes the timer.
// Timer id 0 is reported as 1; a failed Qt start returns 0.
std::uintptr_t setTimer(WindowHandle window, std::uintptr_t timerId, unsigned milliseconds) {
    WindowRecord* r = findWindow(window);
    if (!r || !r->widget) return 0;
    auto it = r->timers.find(timerId);
    if (it != r->timers.end()) {
        r->widget->killTimer(it->second);
        r->timers.erase(it);
    }
    ManualTimerClock& clock = manualClock();
    if (clock.on) {
        const unsigned interval = timerInterval(milliseconds);
        // Due one interval from the clock's current time.
        clock.timers[{window.value, timerId}] = ManualTimer{clock.now + interval, interval};
        return timerId != 0 ? timerId : 1;
    }
    const int qtId = r->widget->startTimer(static_cast<int>(timerInterval(milliseconds)));
    if (qtId == 0) return 0;
    r->timers[timerId] = qtId;
    return timerId != 0 ? timerId : 1;
}

// The manual timer is tried first, then the Qt timer.
bool killTimer(WindowHandle window, std::uintptr_t timerId) {
    WindowRecord* r = findWindow(window);
    if (!r) return false;
    if (manualClock().timers.erase({window.value, timerId}) != 0) return true;
    auto it = r->timers.find(timerId);
    if (it == r->timers.end()) return false;
    if (r->widget) r->widget->killTimer(it->second);
    r->timers.erase(it);
    return true;
}

void useManualTimerClock() {
    ManualTimerClock& clock = manualClock();
    // Timers already running on Qt stay there.
    clock.on = true;
}

// Negative amounts count as 0. Each round rescans all timers, so timers set or killed by a
// WM_TIMER procedure are respected. A 100 ms timer due at 100, advanced 250 from 0, fires at 100
// and 200; the clock ends at 250 with the next due at 300.
void advanceTimerClock(int milliseconds) {
    ManualTimerClock& clock = manualClock();
    const std::uint64_t target = clock.now + static_cast<std::uint64_t>(std::max(milliseconds, 0));
    for (;;) {
        // The earliest timer due by the target time; a destroyed window's timers are dropped.
        auto next = clock.timers.end();
        for (auto it = clock.timers.begin(); it != clock.timers.end();) {
            if (!findWindow(WindowHandle{it->first.first})) {
                it = clock.timers.erase(it);
                continue;
            }
            // With equal due times the lower (window, id) key fires first, since only a strictly
            // earlier time replaces it.
            if (it->second.due <= target && (next == clock.timers.end() || it->second.due < next->second.due)) next = it;
            ++it;
        }
        if (next == clock.timers.end()) break;
        clock.now = next->second.due;
        next->second.due += next->second.interval;
        // The key is copied before the send, because the procedure may erase the entry.
        const auto [window, id] = next->first;
        sendMessage(WindowHandle{window}, WM_TIMER, id, 0);
    }
    clock.now = target;
}

// Turns the clock off and drops every manual timer.
void resetManualTimerClock() { manualClock() = ManualTimerClock{}; }

// ===== System ====================================================================================

MonitorHandle monitorFromPoint(Point point, unsigned flags) {
    // A monitor handle is its screen's index plus 1.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return {};
    const QPoint p(point.x, point.y);
    int best = -1;
    long long bestDistance = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect g = screens[i]->geometry();
        if (g.contains(p)) return MonitorHandle{static_cast<std::uint64_t>(i + 1)};
        // Distance to the nearest edge, squared; Qt's right and bottom are inclusive. A point at
        // (-10, 5) beside a screen at the origin gives 100.
        const long long dx = p.x() < g.left() ? g.left() - p.x() : (p.x() > g.right() ? p.x() - g.right() : 0);
        const long long dy = p.y() < g.top() ? g.top() - p.y() : (p.y() > g.bottom() ? p.y() - g.bottom() : 0);
        const long long distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // Other flags, such as a request for null, give a null handle when no screen holds the point.
    if (flags == MONITOR_DEFAULTTONEAREST) return MonitorHandle{static_cast<std::uint64_t>(best + 1)};
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        const int primary = static_cast<int>(screens.indexOf(QGuiApplication::primaryScreen()));
        // If the primary screen is not in the list, the first screen is used.
        return MonitorHandle{static_cast<std::uint64_t>(std::max(primary, 0) + 1)};
    }
    return {};
}

bool getMonitorInfo(MonitorHandle monitor, MonitorInfo& outInfo) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Handle 0 or one past the screen count fails; a handle names whatever screen now sits at that
    // index.
    if (!monitor || monitor.value > static_cast<std::uint64_t>(screens.size())) return false;
    const QScreen* screen = screens[static_cast<int>(monitor.value - 1)];
    outInfo.monitor = toRect(screen->geometry());
    outInfo.work = toRect(screen->availableGeometry());
    outInfo.primary = screen == QGuiApplication::primaryScreen();
    return true;
}

int getModuleFileName(InstanceHandle, wchar_t* outBuffer, int maxCount) {
    if (!outBuffer || maxCount <= 0) return 0;
    std::error_code ec;
    // The running executable's path, read from the process's symlink.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return 0;
    const std::wstring path = QString::fromUtf8(exe.string().c_str()).toStdWString();
    // A long path is cut to maxCount - 1 characters plus a terminator, and maxCount is returned.
    // With maxCount 5 and "/usr/bin/x", "/usr" is written and 5 returned. A path that fits returns
    // its length without the terminator.
    if (static_cast<int>(path.size()) >= maxCount) {
        std::copy(path.begin(), path.begin() + (maxCount - 1), outBuffer);
        outBuffer[maxCount - 1] = L'\0';
        return maxCount;
    }
    std::copy(path.begin(), path.end(), outBuffer);
    outBuffer[path.size()] = L'\0';
    return static_cast<int>(path.size());
}

// Reports success and does nothing.
bool initCommonControlsEx(const InitCommonControlsInfo&) { return true; }

// Does nothing and always returns 0.
long dwmSetWindowAttribute(WindowHandle, unsigned, const void*, unsigned) { return 0; }

}  // namespace bh
