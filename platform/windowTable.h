// Internal to the platform layer: the table of window and class records behind the handles, the
// Qt widget every window lives in, and the hooks between windows, controls, input and loops.
// Qt types are allowed here; nothing above platform/ may include this header. A record pointer
// is only good until the next procedure call (a procedure may destroy any window), so callers look
// the handle up again after every send.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/messages.h"
#include "platform/window.h"

class QPainter;

namespace bh {

enum class ControlKind { None, Button, Edit, Static, ListBox };

struct ClassRecord {
    std::wstring name;
    std::wstring foldedName;  // for case-insensitive lookup
    unsigned style = 0;
    WindowProc proc = nullptr;
    CursorHandle cursor;
    BrushHandle background;
    ControlKind kind = ControlKind::None;
};

struct SubclassEntry {
    SubclassProc proc = nullptr;
    std::uintptr_t id = 0;
    std::uintptr_t refData = 0;
    std::uint64_t serial = 0;  // increases with installation order; the chain runs high to low
};

struct ButtonState {
    bool pressed = false;       // left button went down on the button and has not come up
    bool inside = false;        // the cursor is over the button while pressed
    bool spacePressed = false;  // Space is held on the focused button
};

struct ListBoxItem {
    std::wstring text;
    std::uintptr_t data = 0;
};

struct ListBoxState {
    std::vector<ListBoxItem> items;
    int current = -1;      // LB_ERR when none
    int top = 0;           // first visible row
    int itemHeight = 16;   // from WM_MEASUREITEM at creation
    bool tracking = false; // left button held over the list
    int selectionAtPress = -1;
};

class LayerWidget;

struct WindowRecord {
    WindowHandle handle;
    const ClassRecord* windowClass = nullptr;
    ControlKind kind = ControlKind::None;
    std::vector<SubclassEntry> subclasses;
    unsigned style = 0;
    unsigned exStyle = 0;
    WindowHandle parent;                     // a child's parent
    WindowHandle owner;                      // a top-level window's owner
    std::vector<WindowHandle> children;      // creation order, which is also z-order (first on top)
    std::vector<WindowHandle> ownedWindows;
    int id = 0;
    std::wstring text;
    bool visible = false;
    bool enabled = true;
    bool topmost = false;
    bool destroying = false;
    Rect rect;  // a child's rectangle in its parent's client area; a top-level's client size
    FontHandle font;
    bool trackingLeave = false;
    std::map<std::uintptr_t, int> timers;  // timer id -> Qt timer id
    QPointer<LayerWidget> widget;
    QPointer<QLineEdit> lineEdit;    // EDIT
    QPointer<QScrollBar> scrollBar;  // LISTBOX with WS_VSCROLL
    ButtonState button;
    ListBoxState list;
};

// The Qt widget of one window. It keeps its last painted frame and asks its procedure to paint
// only for its own invalidations, so a parent's repaint never reaches a child's procedure.
class LayerWidget : public QWidget {
public:
    LayerWidget(WindowHandle handle, QWidget* parent, Qt::WindowFlags flags);

    WindowHandle handle;
    QImage frame;          // last painted client area
    QRect dirty;           // own invalid part, client coordinates
    bool eraseDirty = false;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
};

// The layer's rectangles (right and bottom exclusive) as Qt's and back.
inline QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline Rect toRect(const QRect& r) { return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

inline int clientWidthOf(const WindowRecord& r) { return r.rect.right > r.rect.left ? r.rect.right - r.rect.left : 0; }
inline int clientHeightOf(const WindowRecord& r) { return r.rect.bottom > r.rect.top ? r.rect.bottom - r.rect.top : 0; }

// ---- Table --------------------------------------------------------------------------------------
// Sets up the layer's process-wide pieces on first use (input gate, posted-message pump).
void ensureWindowSystem();
WindowRecord* findWindow(WindowHandle window);
// The window a Qt widget belongs to: the layer widget itself or the control hosting it; null for
// Qt widgets outside the layer (menus, message boxes, file dialogs). outInner tells whether the
// widget is a control's inner Qt widget.
WindowRecord* findWindowOfWidget(const QWidget* widget, bool* outInner);
WindowHandle topLevelOf(WindowHandle window);
// Appends a window and every descendant (children only), parents first.
void collectSubtree(WindowHandle window, std::vector<WindowHandle>& out);
// Every live window, in no particular order (test resets).
std::vector<WindowHandle> allWindows();
// Top-level windows front to back, for hit-testing.
std::vector<WindowHandle> topLevelWindowsInOrder();
// The deepest window under a screen point that takes mouse input there: hidden and disabled
// children are skipped and static labels without SS_NOTIFY are transparent.
WindowHandle windowFromScreenPoint(Point screenPoint);
// Screen position of a window's client origin.
Point clientOriginOnScreen(WindowHandle window);
// ---- Painting (windowPaint.cpp) -----------------------------------------------------------------
// Renders a window's own invalid part into its frame by sending WM_PAINT.
void renderOwnFrame(WindowHandle window);
// Adds to a window's own invalid part (a null area: the whole client area).
void markWindowDirty(WindowRecord& record, const QRect& area, bool erase);
// True while a procedure runs (any depth).
int procedureDepth();
// Counts messages handed to procedures, so a loop can tell that Qt's events reached a window.
std::uint64_t deliveredMessageCount();
// The painter behind a device context that beginPaint handed out, or null.
QPainter* painterForDc(DcHandle dc);
// True while a window's WM_PAINT runs (Qt forbids starting another repaint then).
bool isPainting();
// The window whose WM_PAINT runs now (the innermost), or null.
WindowHandle paintingWindow();

// ---- Controls (controls.cpp) --------------------------------------------------------------------
void registerBuiltInClasses(std::vector<ClassRecord*>& outClasses);
// Creates the inner Qt widgets of a built-in control after its layer widget exists.
void setUpControlWidgets(WindowRecord& record);
// Fits a control's inner Qt widgets to its new size.
void layOutControlWidgets(WindowRecord& record);

// ---- Input (input.cpp) --------------------------------------------------------------------------
void installInputGate();
// Sends WM_MOUSELEAVE to a window that asked for it once the cursor is elsewhere.
void noteHoverWindow(WindowHandle underCursor);
// The window under the cursor as the routing last saw it; null over no window of ours.
WindowHandle hoverWindow();
// Forgets input state of a destroyed window.
void forgetInputWindow(WindowHandle window);
void setInputSwallowed(bool swallowed);
bool isInputSwallowed();
// Clears key and button state (test resets).
void resetInputState();

// ---- Loops (messageLoop.cpp) --------------------------------------------------------------------
// A Qt event loop run for a modal step that is not a getMessage loop (menu, message box, file
// dialog). Posted messages are dispatched while it runs and a quit ends it through dismiss.
// In test mode the next queued test action runs inside it, and it is dismissed when the actions
// are done, so it never blocks.
void runForeignModal(const std::function<void()>& exec, const std::function<bool()>& isOpen,
                     const std::function<void()>& dismiss);
void removePostedMessagesFor(WindowHandle window);
// Clears the queue and the quit request (test resets).
void resetMessageQueue();
std::uint32_t layerTimeMs();

// ---- Test seams (testing.cpp) -------------------------------------------------------------------
bool areTestSeamsOn();
// The widget as it shows now, one 0xAARRGGBB value a pixel, rows top to bottom.
PixelImage grabWidgetPixels(QWidget& widget);
// The next action queued for a nested loop, or an empty function.
std::function<void()> takeQueuedTestAction();
// Records a nested getMessage loop that went idle with nothing scripted (it ends with WM_QUIT).
void noteUnscriptedLoop();

}  // namespace bh
