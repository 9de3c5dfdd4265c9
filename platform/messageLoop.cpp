// The posted-message queue and the loops on top of Qt's event loop.
//
// Input, paint and timer events reach the window procedures straight from Qt; the queue holds
// what the program posts. A getMessage loop takes posted messages itself. While a modal step of
// Qt's own runs (menu, message box, file dialog), a small pump object dispatches them instead, so
// nothing waits for the modal step to end. Quit is a flag, as in the design: every loop sees it
// once the queue is empty.
#include "platform/messageLoop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

#include "platform/input.h"
#include "platform/window.h"
#include "platform/windowTable.h"

namespace bh {
namespace {

enum class LoopKind { Layer, Foreign };

struct LoopFrame {
    LoopKind kind = LoopKind::Layer;
    std::function<void()> dismiss;
};

class PostedMessagePump;

struct Queue {
    std::deque<Msg> posted;
    bool quitPending = false;
    int quitCode = 0;
    std::vector<LoopFrame> loops;
    bool pumpScheduled = false;
    PostedMessagePump* pump = nullptr;
};

Queue& queue() {
    static Queue q;
    return q;
}

void dispatchPostedForForeignLoop();

class PostedMessagePump : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        queue().pumpScheduled = false;
        dispatchPostedForForeignLoop();
        return true;
    }
};

void schedulePump() {
    Queue& q = queue();
    if (!QCoreApplication::instance()) return;
    if (!q.pump) q.pump = new PostedMessagePump;
    if (q.pumpScheduled) return;
    q.pumpScheduled = true;
    QCoreApplication::postEvent(q.pump, new QEvent(QEvent::User));
}

bool topLoopIsLayer() {
    const Queue& q = queue();
    return !q.loops.empty() && q.loops.back().kind == LoopKind::Layer;
}

// Posted messages reach their windows while no getMessage loop is there to take them.
void dispatchPostedForForeignLoop() {
    Queue& q = queue();
    if (topLoopIsLayer()) return;
    std::size_t budget = q.posted.size();
    while (budget-- > 0 && !q.posted.empty() && !topLoopIsLayer()) {
        const Msg msg = q.posted.front();
        q.posted.pop_front();
        dispatchMessage(msg);
    }
    if (!q.posted.empty() && !topLoopIsLayer()) schedulePump();
}

struct LoopScope {
    explicit LoopScope(LoopKind kind, std::function<void()> dismiss = {}) {
        queue().loops.push_back(LoopFrame{kind, std::move(dismiss)});
    }
    ~LoopScope() {
        Queue& q = queue();
        q.loops.pop_back();
        if (!q.posted.empty() && !topLoopIsLayer()) schedulePump();
    }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;
};

bool matches(const Msg& msg, WindowHandle filter, MessageId minMessage, MessageId maxMessage) {
    if (filter && msg.window != filter) return false;
    if (minMessage == 0 && maxMessage == 0) return true;
    return msg.message >= minMessage && msg.message <= maxMessage;
}

bool takePosted(Msg& out, WindowHandle filter, MessageId minMessage, MessageId maxMessage, bool remove) {
    Queue& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!matches(*it, filter, minMessage, maxMessage)) continue;
        out = *it;
        if (remove) q.posted.erase(it);
        return true;
    }
    return false;
}

bool takeQuit(Msg& out, bool remove) {
    Queue& q = queue();
    if (!q.quitPending) return false;
    out = Msg{};
    out.message = WM_QUIT;
    out.wParam = static_cast<WParam>(q.quitCode);
    out.time = layerTimeMs();
    if (remove) q.quitPending = false;
    return true;
}

bool anyWindowTimerRunning() {
    for (WindowHandle w : allWindows())
        if (WindowRecord* r = findWindow(w); r && !r->timers.empty()) return true;
    return false;
}

// Objects whose deletion was asked for outside any event handler are deleted once the outer loop
// is back in charge; Qt alone would only do that inside its own exec().
void flushDeferredDeletesAtTop() {
    if (queue().loops.size() == 1 && procedureDepth() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the queued test actions inside a Qt modal step, one per idle turn, then dismisses it.
class TestModalDriver {
public:
    TestModalDriver(std::function<bool()> isOpen, std::function<void()> dismiss)
        : isOpen_(std::move(isOpen)), dismiss_(std::move(dismiss)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start(0);
    }

private:
    void step() {
        if (!isOpen_()) return;
        std::function<void()> action = takeQueuedTestAction();
        if (!action) {
            dismiss_();
            return;
        }
        action();
        timer_.start(0);
    }

    std::function<bool()> isOpen_;
    std::function<void()> dismiss_;
    QTimer timer_;
};

}  // namespace

std::uint32_t layerTimeMs() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return static_cast<std::uint32_t>(clock.elapsed());
}

bool postMessage(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    if (window && !isWindow(window)) return false;
    Msg msg;
    msg.window = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = layerTimeMs();
    getCursorPos(msg.pt);
    queue().posted.push_back(msg);
    if (!topLoopIsLayer()) schedulePump();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    return true;
}

void postQuitMessage(int exitCode) {
    Queue& q = queue();
    q.quitPending = true;
    q.quitCode = exitCode;
    // Modal steps of Qt's own above the innermost getMessage loop end first, as a modal loop
    // that meets a quit does; the quit stays pending for the loop below.
    for (auto it = q.loops.rbegin(); it != q.loops.rend() && it->kind == LoopKind::Foreign; ++it) {
        if (it->dismiss) QTimer::singleShot(0, it->dismiss);
    }
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// The message a getMessage returns after Qt delivered input, paint or timers straight to the
// windows: nothing to dispatch, but the caller's loop gets to look at its condition again, as it
// does after every message on the desktop the program was designed for.
bool deliveredSince(std::uint64_t before, Msg& outMsg) {
    if (deliveredMessageCount() == before) return false;
    outMsg = Msg{};
    outMsg.time = layerTimeMs();
    return true;
}

int getMessage(Msg& outMsg, WindowHandle filter, MessageId minMessage, MessageId maxMessage) {
    ensureWindowSystem();
    LoopScope scope(LoopKind::Layer);
    for (;;) {
        if (takePosted(outMsg, filter, minMessage, maxMessage, true)) return 1;
        if (takeQuit(outMsg, true)) return 0;
        flushDeferredDeletesAtTop();
        const std::uint64_t before = deliveredMessageCount();
        if (!areTestSeamsOn()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            if (deliveredSince(before, outMsg)) return 1;
            continue;
        }
        // Test mode: never wait for a person. What Qt has pending runs; an idle loop runs the
        // next queued test action, waits for a running timer, or ends as if quit.
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const bool processed = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        if (deliveredSince(before, outMsg)) return 1;
        if (processed || !queue().posted.empty()) continue;
        if (std::function<void()> action = takeQueuedTestAction()) {
            action();
            outMsg = Msg{};
            outMsg.time = layerTimeMs();
            return 1;
        }
        if (anyWindowTimerRunning()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            if (deliveredSince(before, outMsg)) return 1;
            continue;
        }
        noteUnscriptedLoop();
        outMsg = Msg{};
        outMsg.message = WM_QUIT;
        outMsg.time = layerTimeMs();
        return 0;
    }
}

bool peekMessage(Msg& outMsg, WindowHandle filter, MessageId minMessage, MessageId maxMessage, unsigned removeFlags) {
    ensureWindowSystem();
    LoopScope scope(LoopKind::Layer);
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (takePosted(outMsg, filter, minMessage, maxMessage, remove)) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (takePosted(outMsg, filter, minMessage, maxMessage, remove)) return true;
    return takeQuit(outMsg, remove);
}

bool translateMessage(const Msg&) { return false; }

LResult dispatchMessage(const Msg& msg) {
    if (!msg.window) return 0;
    return sendMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}

bool pumpPendingMessages(int maxCount, PumpInput input) {
    const bool wasSwallowed = isInputSwallowed();
    setInputSwallowed(wasSwallowed || input == PumpInput::Swallow);
    bool metQuit = false;
    for (int i = 0; i < maxCount; ++i) {
        Msg msg;
        if (!peekMessage(msg, {}, 0, 0, PM_REMOVE)) break;
        if (msg.message == WM_QUIT) {
            postQuitMessage(static_cast<int>(msg.wParam));
            metQuit = true;
            break;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    setInputSwallowed(wasSwallowed);
    return metQuit;
}

void runForeignModal(const std::function<void()>& exec, const std::function<bool()>& isOpen,
                     const std::function<void()>& dismiss) {
    ensureWindowSystem();
    LoopScope scope(LoopKind::Foreign, dismiss);
    Queue& q = queue();
    if (!q.posted.empty()) schedulePump();
    if (q.quitPending) QTimer::singleShot(0, dismiss);
    if (areTestSeamsOn()) {
        TestModalDriver driver(isOpen, dismiss);
        exec();
    } else {
        exec();
    }
}

void removePostedMessagesFor(WindowHandle window) {
    auto& posted = queue().posted;
    for (auto it = posted.begin(); it != posted.end();) {
        if (it->window == window) it = posted.erase(it);
        else ++it;
    }
}

void resetMessageQueue() {
    Queue& q = queue();
    q.posted.clear();
    q.quitPending = false;
    q.quitCode = 0;
}

}  // namespace bh
