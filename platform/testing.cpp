// Test seams: input injection, event pumping, grabs, queued loop actions and the reset between
// tests. The records of modal steps live with the steps' seams below them.
#include "platform/testing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <deque>
#include <utility>

#include "platform/input.h"
#include "platform/messageLoop.h"
#include "platform/seamHooks.h"
#include "platform/window.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

// The state every seam shares, held in one function-local static that is built on first use.
// Scripted answers are queues taken from the front; records are vectors that tests read or take.
struct Seams {
    bool enabled = false;
    std::deque<std::function<void()>> actions;
    // Counts nested loops that ran with no queued action; tests read it through
    // unscriptedLoopCount.
    int unscriptedLoops = 0;
    // The buttons held across sendMouse calls. Each mouse and wheel event carries them as its
    // button state, and the press grab ends when they drop to none.
    Qt::MouseButtons buttons;
    QPointer<QWidget> grabber;  // the widget that took the press, as Qt's implicit grab does
    std::deque<int> messageBoxAnswers;
    std::vector<MessageBoxRecord> messageBoxes;
    std::deque<FileDialogAnswer> fileDialogAnswers;
    std::vector<FileDialogRecord> fileDialogs;
    std::deque<int> menuAnswers;
    std::vector<MenuRecord> menus;
    bool recordingTexts = false;
    std::vector<DrawnTextRecord> drawnTexts;
    bool recordingPolygons = false;
    std::vector<FilledPolygonRecord> filledPolygons;
    std::function<int(const std::wstring&)> textMeasure;
    bool withoutCharacterRules = false;
};

Seams& seams() {
    static Seams s;
    return s;
}

// Moves the oldest scripted answer of one kind into out; false when none is left.
template <typename Answer>
bool takeFront(std::deque<Answer>& answers, Answer& out) {
    // An empty queue leaves out untouched, so the caller keeps its default answer.
    if (answers.empty()) return false;
    out = answers.front();
    answers.pop_front();
    return true;
}

// Only Shift, Control and Alt are mapped; any other bits of the mask are ignored.
Qt::KeyboardModifiers qtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers m;
    if (modifiers & kShift) m |= Qt::ShiftModifier;
    if (modifiers & kControl) m |= Qt::ControlModifier;
    if (modifiers & kAlt) m |= Qt::AltModifier;
    return m;
}

Qt::MouseButton qtButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return Qt::LeftButton;
        case MouseButton::Right: return Qt::RightButton;
        case MouseButton::Middle: return Qt::MiddleButton;
    }
    // Reached only by a value outside the enum; it then acts as the left button.
    return Qt::LeftButton;
}

// The Qt widget a real mouse at this screen point reaches.
QWidget* widgetForMouse(QPoint global) {
    // A popup takes every mouse event, as Qt's own popup grab does. Next comes the widget holding
    // the press grab, so a release reaches the widget that saw the press even when the pointer has
    // moved off it.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (seams().grabber) return seams().grabber;
    QWidget* top = nullptr;
    // A modal widget is used only when the point falls inside its frame. Otherwise the platform's
    // top-level windows are searched in their order, and the first visible one containing the
    // point wins.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->frameGeometry().contains(global))
        top = modal;
    if (!top) {
        for (WindowHandle w : topLevelWindowsInOrder()) {
            WindowRecord* r = findWindow(w);
            if (r && r->widget && r->widget->isVisible() && r->widget->geometry().contains(global)) {
                top = r->widget;
                break;
            }
        }
    }
    if (!top) return nullptr;
    // Hit testing then descends to the deepest child under the point, or stays with the top-level
    // window itself.
    QWidget* child = top->childAt(top->mapFromGlobal(global));
    return child ? child : top;
}

void sendMouse(QEvent::Type type, QPoint global, Qt::MouseButton button, unsigned modifiers) {
    Seams& s = seams();
    // The real cursor is moved too, so code that reads the cursor position sees the same point the
    // event carries.
    QCursor::setPos(global);
    // A double-click counts as a press for the held buttons, matching the press, release,
    // double-click, release order that doubleClickAt sends.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) s.buttons |= button;
    if (type == QEvent::MouseButtonRelease) s.buttons &= ~Qt::MouseButtons(button);
    QWidget* receiver = widgetForMouse(global);
    if (!receiver) return;
    // Only a press starts the grab. A double-click does not, so it goes wherever the point and any
    // existing grab lead.
    if (type == QEvent::MouseButtonPress) s.grabber = receiver;
    const QPointF local = receiver->mapFromGlobal(QPointF(global));
    const QPointF inWindow = receiver->window()->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, inWindow, QPointF(global), button, s.buttons, qtModifiers(modifiers));
    // The grab is dropped once no button is held, but after the receiver is chosen, so the final
    // release still reaches the grabbing widget.
    if (s.buttons == Qt::NoButton) s.grabber = nullptr;
    QApplication::sendEvent(receiver, &event);
}

// The client point is converted in place on the local copy.
QPoint toScreen(WindowHandle window, Point client) {
    clientToScreen(window, client);
    return QPoint(client.x, client.y);
}

struct KeySpec {
    int qtKey = 0;
    QString text;
    Qt::KeyboardModifiers extra;
};

// What a US keyboard gives Qt for a virtual key with these modifiers.
KeySpec keySpecFor(int vk, unsigned modifiers) {
    const bool shift = (modifiers & kShift) != 0;
    const bool control = (modifiers & kControl) != 0;
    KeySpec k;
    // Letter virtual keys are the upper-case ASCII codes. With Control the text becomes the
    // control character: 'C' (67) gives 67 - 65 + 1 = 3. Without Shift, 32 is added: 67 + 32 = 99,
    // 'c'.
    if (vk >= 'A' && vk <= 'Z') {
        k.qtKey = Qt::Key_A + (vk - 'A');
        if (control) k.text = QString(QChar(vk - 'A' + 1));
        else k.text = QString(QChar(shift ? vk : vk + 32));
        return k;
    }
    if (vk >= '0' && vk <= '9') {
        // Shifted digits take their symbol and key from the two tables at the same index. For
        // example, Shift with '1' gives d = 1, so the text is '!' and the key Qt::Key_Exclam.
        static const char shifted[] = ")!@#$%^&*(";
        static const int shiftedKeys[] = {Qt::Key_ParenRight, Qt::Key_Exclam,    Qt::Key_At,      Qt::Key_NumberSign,
                                          Qt::Key_Dollar,     Qt::Key_Percent,   Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                          Qt::Key_Asterisk,   Qt::Key_ParenLeft};
        const int d = vk - '0';
        k.qtKey = shift ? shiftedKeys[d] : Qt::Key_0 + d;
        k.text = QString(QChar(shift ? shifted[d] : static_cast<char>(vk)));
        return k;
    }
    // Numpad digits share the top-row Qt keys and are told apart only by the keypad modifier;
    // Shift does not change them.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        k.qtKey = Qt::Key_0 + (vk - VK_NUMPAD0);
        k.text = QString(QChar('0' + (vk - VK_NUMPAD0)));
        k.extra = Qt::KeypadModifier;
        return k;
    }
    // Function keys carry no text.
    if (vk >= VK_F1 && vk <= VK_F24) {
        k.qtKey = Qt::Key_F1 + (vk - VK_F1);
        return k;
    }
    struct Oem {
        int vk;
        int plain;
        int shifted;
        char plainChar;
        char shiftedChar;
    };
    static const Oem oem[] = {
        {VK_OEM_COMMA, Qt::Key_Comma, Qt::Key_Less, ',', '<'},
        {VK_OEM_PERIOD, Qt::Key_Period, Qt::Key_Greater, '.', '>'},
        {VK_OEM_MINUS, Qt::Key_Minus, Qt::Key_Underscore, '-', '_'},
        {VK_OEM_PLUS, Qt::Key_Equal, Qt::Key_Plus, '=', '+'},
        {VK_OEM_1, Qt::Key_Semicolon, Qt::Key_Colon, ';', ':'},
        {VK_OEM_2, Qt::Key_Slash, Qt::Key_Question, '/', '?'},
        {VK_OEM_3, Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, '`', '~'},
        {VK_OEM_4, Qt::Key_BracketLeft, Qt::Key_BraceLeft, '[', '{'},
        {VK_OEM_5, Qt::Key_Backslash, Qt::Key_Bar, '\\', '|'},
        {VK_OEM_6, Qt::Key_BracketRight, Qt::Key_BraceRight, ']', '}'},
        {VK_OEM_7, Qt::Key_Apostrophe, Qt::Key_QuoteDbl, '\'', '"'},
    };
    // Punctuation keys are looked up in the table by virtual key, taking its shifted column when
    // Shift is held.
    for (const Oem& o : oem) {
        if (o.vk == vk) {
            k.qtKey = shift ? o.shifted : o.plain;
            k.text = QString(QChar(shift ? o.shiftedChar : o.plainChar));
            return k;
        }
    }
    switch (vk) {
        case VK_SPACE: k.qtKey = Qt::Key_Space; k.text = QStringLiteral(" "); break;
        case VK_TAB:
            k.qtKey = shift ? Qt::Key_Backtab : Qt::Key_Tab;
            k.text = QStringLiteral("\t");
            break;
        case VK_BACK: k.qtKey = Qt::Key_Backspace; k.text = QStringLiteral("\b"); break;
        case VK_RETURN: k.qtKey = Qt::Key_Return; k.text = QStringLiteral("\r"); break;
        case VK_ESCAPE: k.qtKey = Qt::Key_Escape; k.text = QString(QChar(0x1B)); break;
        case VK_DELETE: k.qtKey = Qt::Key_Delete; break;
        case VK_INSERT: k.qtKey = Qt::Key_Insert; break;
        case VK_HOME: k.qtKey = Qt::Key_Home; break;
        case VK_END: k.qtKey = Qt::Key_End; break;
        case VK_PRIOR: k.qtKey = Qt::Key_PageUp; break;
        case VK_NEXT: k.qtKey = Qt::Key_PageDown; break;
        case VK_LEFT: k.qtKey = Qt::Key_Left; break;
        case VK_UP: k.qtKey = Qt::Key_Up; break;
        case VK_RIGHT: k.qtKey = Qt::Key_Right; break;
        case VK_DOWN: k.qtKey = Qt::Key_Down; break;
        case VK_SHIFT: k.qtKey = Qt::Key_Shift; break;
        case VK_CONTROL: k.qtKey = Qt::Key_Control; break;
        case VK_MENU: k.qtKey = Qt::Key_Alt; break;
        case VK_APPS: k.qtKey = Qt::Key_Menu; break;
        default: break;
    }
    // Only the keys of the switch get this far. With Control, Space, Tab, Backspace and Return
    // lose their text, while Escape keeps its character.
    if (control && !k.text.isEmpty() && k.qtKey != Qt::Key_Escape) k.text.clear();
    return k;
}

// Keys go where Qt sends them: an open popup, a modal Qt dialog, else the focus window.
QWidget* widgetForKeys() {
    // The order follows Qt's own key routing: a popup, then a modal widget's focus child or the
    // modal widget itself. After that comes the platform's focus window, preferring its line edit,
    // and last Qt's focus widget.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        QWidget* focus = modal->focusWidget();
        return focus ? focus : modal;
    }
    if (WindowRecord* r = findWindow(getFocus())) {
        if (r->lineEdit) return r->lineEdit;
        return r->widget;
    }
    return QApplication::focusWidget();
}

void sendKey(QEvent::Type type, int vk, unsigned modifiers, bool autoRepeat) {
    const KeySpec spec = keySpecFor(vk, modifiers);
    QWidget* receiver = widgetForKeys();
    // A virtual key with no mapping (qtKey 0) is dropped without sending anything.
    if (!receiver || spec.qtKey == 0) return;
    Qt::KeyboardModifiers mods = qtModifiers(modifiers) | spec.extra;
    // Releases carry no text, so only the press can insert characters.
    QKeyEvent event(type, spec.qtKey, mods, type == QEvent::KeyPress ? spec.text : QString(), autoRepeat);
    QApplication::sendEvent(receiver, &event);
}

}  // namespace

// ---- Hooks for the layer ------------------------------------------------------------------------

bool areTestSeamsOn() { return seams().enabled; }

// An empty function means nothing is queued; the caller can test it before calling.
std::function<void()> takeQueuedTestAction() {
    Seams& s = seams();
    if (s.actions.empty()) return {};
    std::function<void()> action = std::move(s.actions.front());
    s.actions.pop_front();
    return action;
}

void noteUnscriptedLoop() { ++seams().unscriptedLoops; }

bool hasQueuedTestAction() { return !seams().actions.empty(); }

bool takeScriptedMessageBoxAnswer(int& outAnswer) { return takeFront(seams().messageBoxAnswers, outAnswer); }

void recordMessageBox(const MessageBoxRecord& record) { seams().messageBoxes.push_back(record); }

bool takeScriptedFileDialogAnswer(FileDialogAnswer& outAnswer) {
    return takeFront(seams().fileDialogAnswers, outAnswer);
}

void recordFileDialog(const FileDialogRecord& record) { seams().fileDialogs.push_back(record); }

bool takeScriptedMenuAnswer(int& outId) { return takeFront(seams().menuAnswers, outId); }

void recordMenu(const MenuRecord& record) { seams().menus.push_back(record); }

bool isRecordingDrawnTexts() { return seams().recordingTexts; }

void recordDrawnText(DrawnTextRecord record) {
    if (!seams().recordingTexts) return;
    // The window field is always overwritten with the window painting now, whatever the caller put
    // there.
    record.window = paintingWindow();
    seams().drawnTexts.push_back(std::move(record));
}

void startRecordingDrawnTexts() {
    // Records from an earlier session are dropped, so takeDrawnTexts returns only what was drawn
    // after this call.
    seams().drawnTexts.clear();
    seams().recordingTexts = true;
}

std::vector<DrawnTextRecord> takeDrawnTexts() {
    seams().recordingTexts = false;
    // Taking ends recording and leaves the store empty for the next session.
    return std::exchange(seams().drawnTexts, {});
}

void measureTextWidthsWith(std::function<int(const std::wstring&)> measure) {
    seams().textMeasure = std::move(measure);
}

const std::function<int(const std::wstring&)>* testTextMeasure() {
    // Null when no measure is set, which tells the text code to measure with the real fonts.
    return seams().textMeasure ? &seams().textMeasure : nullptr;
}

void cutTextWithoutCharacterRules(bool without) { seams().withoutCharacterRules = without; }

bool isCuttingWithoutCharacterRules() { return seams().withoutCharacterRules; }

bool isRecordingFilledPolygons() { return seams().recordingPolygons; }

void recordFilledPolygon(const Point* points, int count, ColorRef color) {
    if (!seams().recordingPolygons) return;
    // The points are copied, so the caller's array need not outlive the call.
    seams().filledPolygons.push_back({std::vector<Point>(points, points + count), color});
}

void startRecordingFilledPolygons() {
    seams().filledPolygons.clear();
    seams().recordingPolygons = true;
}

std::vector<FilledPolygonRecord> takeFilledPolygons() {
    seams().recordingPolygons = false;
    return std::exchange(seams().filledPolygons, {});
}

// ---- Scripted answers and records ---------------------------------------------------------------

void scriptMessageBoxAnswer(int answer) { seams().messageBoxAnswers.push_back(answer); }
const std::vector<MessageBoxRecord>& messageBoxRecords() { return seams().messageBoxes; }
void scriptFileDialogAnswer(const FileDialogAnswer& answer) { seams().fileDialogAnswers.push_back(answer); }
const std::vector<FileDialogRecord>& fileDialogRecords() { return seams().fileDialogs; }
void scriptMenuAnswer(int id) { seams().menuAnswers.push_back(id); }
const std::vector<MenuRecord>& menuRecords() { return seams().menus; }

// ---- Switching on and resetting -----------------------------------------------------------------

namespace {

QtMessageHandler& previousMessageHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform reports every window feature it lacks; tests do not need to hear it.
void quietOffscreenMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only warnings starting with this text are swallowed. Every other message goes on to the
    // handler that was installed before, if there was one.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (QtMessageHandler previous = previousMessageHandler()) previous(type, context, message);
}

}  // namespace

void enableTestSeams() {
    // The guard keeps the handler from being installed twice. A second install would store
    // quietOffscreenMessages as its own previous handler, and forwarding would then call itself.
    if (seams().enabled) return;
    seams().enabled = true;
    previousMessageHandler() = qInstallMessageHandler(&quietOffscreenMessages);
}

bool areTestSeamsEnabled() { return seams().enabled; }

void resetPlatformForTest() {
    // Top-level windows, those with no parent, are destroyed first; any window still alive is
    // destroyed after them. Each handle is checked with isWindow first, since an earlier destroy
    // in the same pass may have removed it. The rounds repeat while windows remain, at most four
    // times.
    for (int round = 0; round < 4; ++round) {
        const std::vector<WindowHandle> windows = allWindows();
        if (windows.empty()) break;
        for (WindowHandle w : windows)
            if (isWindow(w) && !getParent(w)) destroyWindow(w);
        for (WindowHandle w : allWindows())
            if (isWindow(w)) destroyWindow(w);
    }
    releaseCapture();
    setFocus({});
    // Posted events and deferred deletions are flushed before the message queue and input state
    // are reset.
    processPendingEvents();
    resetMessageQueue();
    resetInputState();
    // Every seam goes back to its starting value except enabled; the message handler stays
    // installed.
    Seams& s = seams();
    s.actions.clear();
    s.unscriptedLoops = 0;
    s.messageBoxAnswers.clear();
    s.messageBoxes.clear();
    s.fileDialogAnswers.clear();
    s.fileDialogs.clear();
    s.menuAnswers.clear();
    s.menus.clear();
    s.recordingTexts = false;
    s.drawnTexts.clear();
    s.recordingPolygons = false;
    s.filledPolygons.clear();
    s.textMeasure = nullptr;
    s.withoutCharacterRules = false;
    s.buttons = Qt::NoButton;
    // Clearing the held buttons and the grab keeps a press left over from one test from steering
    // the mouse events of the next.
    s.grabber = nullptr;
    resetManualTimerClock();
}

// ---- Loops --------------------------------------------------------------------------------------

void queueNestedLoopAction(std::function<void()> action) { seams().actions.push_back(std::move(action)); }

int unscriptedLoopCount() { return seams().unscriptedLoops; }

void processPendingEvents() {
    // Deferred deletions are delivered explicitly in each round. Three rounds let events posted
    // while earlier ones ran be handled too.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void processEventsFor(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    // The wait is at least 1 ms per call, so a deadline that is about to expire does not become a
    // zero or negative timeout. After the deadline, pending events are flushed once more.
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    processPendingEvents();
}

bool processEventsUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!condition()) {
        // The condition is tested again after expiry, so one that became true during the last wait
        // still counts as met. Each wait lasts at most 10 ms.
        if (deadline.hasExpired()) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// ---- Input --------------------------------------------------------------------------------------

void moveMouse(WindowHandle window, Point client, unsigned modifiers) {
    // A stale window handle sends nothing; the screen variants below skip this check because they
    // take screen points.
    if (!isWindow(window)) return;
    sendMouse(QEvent::MouseMove, toScreen(window, client), Qt::NoButton, modifiers);
}

void pressMouse(WindowHandle window, Point client, MouseButton button, unsigned modifiers) {
    if (!isWindow(window)) return;
    sendMouse(QEvent::MouseButtonPress, toScreen(window, client), qtButton(button), modifiers);
}

void releaseMouse(WindowHandle window, Point client, MouseButton button, unsigned modifiers) {
    if (!isWindow(window)) return;
    sendMouse(QEvent::MouseButtonRelease, toScreen(window, client), qtButton(button), modifiers);
}

void clickAt(WindowHandle window, Point client, MouseButton button, unsigned modifiers) {
    if (!isWindow(window)) return;
    const QPoint global = toScreen(window, client);
    sendMouse(QEvent::MouseButtonPress, global, qtButton(button), modifiers);
    sendMouse(QEvent::MouseButtonRelease, global, qtButton(button), modifiers);
}

// A real double-click arrives as press, release, double-click, release, so the held buttons and
// the grab follow the same sequence.
void doubleClickAt(WindowHandle window, Point client, MouseButton button, unsigned modifiers) {
    if (!isWindow(window)) return;
    const QPoint global = toScreen(window, client);
    sendMouse(QEvent::MouseButtonPress, global, qtButton(button), modifiers);
    sendMouse(QEvent::MouseButtonRelease, global, qtButton(button), modifiers);
    sendMouse(QEvent::MouseButtonDblClick, global, qtButton(button), modifiers);
    sendMouse(QEvent::MouseButtonRelease, global, qtButton(button), modifiers);
}

void moveMouseOnScreen(Point screen, unsigned modifiers) {
    sendMouse(QEvent::MouseMove, QPoint(screen.x, screen.y), Qt::NoButton, modifiers);
}

void clickOnScreen(Point screen, MouseButton button, unsigned modifiers) {
    sendMouse(QEvent::MouseButtonPress, QPoint(screen.x, screen.y), qtButton(button), modifiers);
    sendMouse(QEvent::MouseButtonRelease, QPoint(screen.x, screen.y), qtButton(button), modifiers);
}

void turnWheel(WindowHandle window, Point client, int delta, unsigned modifiers) {
    if (!isWindow(window)) return;
    // Converted to screen coordinates here, so the wheel is routed by the screen point just as a
    // mouse event would be.
    const Point screen = Point{toScreen(window, client).x(), toScreen(window, client).y()};
    turnWheelOnScreen(screen, delta, modifiers);
}

void turnWheelOnScreen(Point screen, int delta, unsigned modifiers) {
    const QPoint global(screen.x, screen.y);
    QCursor::setPos(global);
    QWidget* receiver = widgetForMouse(global);
    if (!receiver) return;
    // The wheel turns only vertically, by delta in angle units, with no pixel delta. It reaches
    // the same widget a mouse event would, so a popup or a held grab takes it, and it reports the
    // buttons still held.
    QWheelEvent event(receiver->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, delta),
                      seams().buttons, qtModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(receiver, &event);
}

void pressKey(int virtualKey, unsigned modifiers, bool autoRepeat) {
    sendKey(QEvent::KeyPress, virtualKey, modifiers, autoRepeat);
}

void releaseKey(int virtualKey, unsigned modifiers) { sendKey(QEvent::KeyRelease, virtualKey, modifiers, false); }

void typeKey(int virtualKey, unsigned modifiers) {
    pressKey(virtualKey, modifiers, false);
    releaseKey(virtualKey, modifiers);
}

void typeText(const std::wstring& text) {
    for (wchar_t c : text) {
        // The receiver is looked up again for each character, so focus that moves partway through
        // the text is followed. Typing stops at the first character that has no receiver.
        QWidget* receiver = widgetForKeys();
        if (!receiver) return;
        const QString s = QString::fromStdWString(std::wstring(1, c));
        // Lower-case letters map to Key_A..Key_Z. Any other character uses the code of its
        // upper-case form: '?' (0x3F) gives Qt::Key_Question.
        const int key = (c >= L'a' && c <= L'z') ? Qt::Key_A + (c - L'a') : static_cast<int>(s.toUpper().at(0).unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, s);
        QApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString());
        QApplication::sendEvent(receiver, &release);
    }
}

void typeLayoutKey(unsigned scanCode, wchar_t character) {
    QWidget* receiver = widgetForKeys();
    if (!receiver) return;
    const QString text = QString::fromStdWString(std::wstring(1, character));
    const int key = static_cast<int>(text.toUpper().at(0).unicode());
    // The scan code goes in as the native scan code, with native virtual key and modifiers left at
    // zero, so layout-dependent handling sees the physical key alongside the character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0, text);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, scanCode, 0, 0, QString());
    QApplication::sendEvent(receiver, &release);
}

// ---- Reading back -------------------------------------------------------------------------------

namespace {

PixelImage toPixelImage(const QPixmap& pixmap) {
    PixelImage out;
    // Converting to ARGB32 makes every pixel one 32-bit word. The copy is made row by row through
    // constScanLine, so the image's row stride is never assumed.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace

PixelImage grabWidgetPixels(QWidget& widget) { return toPixelImage(widget.grab()); }

void requestCloseFromWindowManager(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    // The close event goes to the native window, the way a window manager's close request arrives.
    // A widget with no native window gets nothing.
    if (!r || !r->widget || !r->widget->windowHandle()) return;
    QCloseEvent event;
    QCoreApplication::sendEvent(r->widget->windowHandle(), &event);
}

PixelImage grabWindow(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r || !r->widget) return {};
    return grabWidgetPixels(*r->widget);
}

PixelImage grabShownPixels(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    // An empty image is returned for a hidden widget or when no screen is found.
    if (!r || !r->widget || !r->widget->isVisible()) return {};
    QWidget* top = r->widget->window();
    QWindow* handle = top ? top->windowHandle() : nullptr;
    QScreen* screen = handle ? handle->screen() : nullptr;
    if (!screen) return {};
    // The window system's copy: what the top-level window's paints have delivered so far.
    const QPoint origin = r->widget->mapTo(top, QPoint(0, 0));
    return toPixelImage(
        screen->grabWindow(handle->winId(), origin.x(), origin.y(), r->widget->width(), r->widget->height()));
}

int readWindowCursor(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    if (!r || !r->widget) return 0;
    // Only the cross, I-beam and pointing-hand shapes are told apart; every other shape reads as
    // the arrow. A missing window reads as 0.
    switch (r->widget->cursor().shape()) {
        case Qt::CrossCursor: return IDC_CROSS;
        case Qt::IBeamCursor: return IDC_IBEAM;
        case Qt::PointingHandCursor: return IDC_HAND;
        default: return IDC_ARROW;
    }
}

bool isShownOnScreen(WindowHandle window) {
    WindowRecord* r = findWindow(window);
    return r && r->widget && r->widget->isVisible();
}

}  // namespace bh
