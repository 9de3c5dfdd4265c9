// Message loops: nested getMessage loops at any depth, quit taken by a nested loop and posted
// again, timers that restart and fire inside nested loops, the bounded pump with its input filter,
// and posted messages and quit while a Qt modal step is open.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/dialogs.h"
#include "platform/input.h"
#include "platform/messageLoop.h"
#include "recordingWindows.h"

namespace bh {
namespace {

using LoopTest = WindowTest;

// A modal loop as the program writes one: runs until *done, or until a quit, which it posts again.
int runNestedLoop(const bool& done) {
    Msg msg;
    while (!done) {
        if (getMessage(msg, {}, 0, 0) == 0) {
            postQuitMessage(static_cast<int>(msg.wParam));
            return -1;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    return 0;
}

TEST_F(LoopTest, NestedLoopsRunAtAnyDepthAndEachEndsOnItsOwnFlag) {
    const WindowHandle w = makeTopWindow();
    std::vector<int> finished;
    bool done[3] = {false, false, false};
    handle(w, [&](WindowHandle self, MessageId m, WParam depth, LParam) -> std::optional<LResult> {
        if (m == WM_USER) {
            // Each level opens the next and then waits in its own loop.
            const int d = static_cast<int>(depth);
            if (d < 2) postMessage(self, WM_USER, depth + 1, 0);
            else postMessage(self, WM_USER + 1, 0, 0);
            runNestedLoop(done[d]);
            finished.push_back(d);
            if (d > 0) done[d - 1] = true;
            return 0;
        }
        if (m == WM_USER + 1) {
            done[2] = true;
            return 0;
        }
        return std::nullopt;
    });
    postMessage(w, WM_USER, 0, 0);
    Msg msg;
    ASSERT_EQ(getMessage(msg, {}, 0, 0), 1);
    dispatchMessage(msg);
    EXPECT_EQ(finished, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(unscriptedLoopCount(), 0);
}

TEST_F(LoopTest, AQuitTakenByANestedLoopReachesTheOuterLoop) {
    const WindowHandle w = makeTopWindow();
    bool never = false;
    int nestedResult = 0;
    handle(w, [&](WindowHandle, MessageId m, WParam, LParam) -> std::optional<LResult> {
        if (m != WM_USER) return std::nullopt;
        postQuitMessage(42);
        nestedResult = runNestedLoop(never);
        return 0;
    });
    postMessage(w, WM_USER, 0, 0);
    postMessage(w, WM_USER + 5, 0, 0);
    Msg msg;
    std::vector<MessageId> seen;
    while (getMessage(msg, {}, 0, 0) > 0) {
        seen.push_back(msg.message);
        dispatchMessage(msg);
    }
    EXPECT_EQ(nestedResult, -1);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 42u);
    // The nested loop still took the message posted before it; the quit waited for the queue.
    EXPECT_EQ(seen, (std::vector<MessageId>{WM_USER}));
    EXPECT_EQ(countOf(w, WM_USER + 5), 1);
}

TEST_F(LoopTest, ANestedLoopWithNothingScriptedEndsInsteadOfWaiting) {
    bool never = false;
    EXPECT_EQ(runNestedLoop(never), -1);
    EXPECT_EQ(unscriptedLoopCount(), 1);
    Msg quit;
    EXPECT_EQ(getMessage(quit, {}, 0, 0), 0);  // the loop posted the quit again, as it should
    // A queued action runs inside it instead.
    bool done = false;
    queueNestedLoopAction([&] { done = true; });
    EXPECT_EQ(runNestedLoop(done), 0);
}

TEST_F(LoopTest, AModalDialogLoopEndsWhenItsButtonIsClicked) {
    const WindowHandle main = makeTopWindow(600, 400);
    showWindow(main, SW_SHOW);
    int result = 0;
    const WindowHandle dialog = makeTopWindow(300, 200, WS_POPUP, L"BhRecording", WS_EX_TOPMOST, main);
    const WindowHandle button = makeChild(dialog, Rect{10, 10, 110, 40}, 7101, L"BUTTON",
                                          WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, L"OK");
    handle(dialog, [&](WindowHandle self, MessageId m, WParam wp, LParam) -> std::optional<LResult> {
        if (m == WM_COMMAND && loWord(wp) == 7101) {
            result = 7101;
            destroyWindow(self);
            return 0;
        }
        return std::nullopt;
    });
    enableWindow(main, false);
    showWindow(dialog, SW_SHOW);
    setFocus(dialog);
    // The person clicks the main window first (nothing happens), then the dialog's button.
    queueNestedLoopAction([&] {
        clickAt(main, Point{500, 300});
        clickAt(button, Point{5, 5});
    });
    Msg msg;
    while (result == 0) {
        if (getMessage(msg, {}, 0, 0) == 0) {
            postQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    enableWindow(main, true);
    EXPECT_EQ(result, 7101);
    EXPECT_FALSE(isWindow(dialog));
    EXPECT_EQ(countOf(main, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(unscriptedLoopCount(), 0);
}

TEST_F(LoopTest, TimersFireInsideNestedLoopsAndRestartWhenSetAgain) {
    const WindowHandle w = makeTopWindow();
    bool fired = false;
    handle(w, [&](WindowHandle self, MessageId m, WParam id, LParam) -> std::optional<LResult> {
        if (m == WM_TIMER && id == 8621) {
            killTimer(self, 8621);
            fired = true;
            return 0;
        }
        return std::nullopt;
    });
    ASSERT_EQ(setTimer(w, 8621, 20), 8621u);
    EXPECT_EQ(runNestedLoop(fired), 0);
    EXPECT_TRUE(fired);
    EXPECT_EQ(unscriptedLoopCount(), 0);
    // Set again before it is due, a timer starts over: it fires a full interval after the second
    // setting (a slow machine can only make it later), not at the first one's time.
    fired = false;
    setTimer(w, 8621, 600);
    processEventsFor(100);
    fired = false;  // on a very slow machine the first setting may already have fired
    const auto reset = std::chrono::steady_clock::now();
    setTimer(w, 8621, 600);
    EXPECT_EQ(runNestedLoop(fired), 0);
    EXPECT_TRUE(fired);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - reset);
    EXPECT_GE(waited.count(), 560);
    // A killed timer stays silent.
    const int timersSoFar = countOf(w, WM_TIMER);
    setTimer(w, 1, 10);
    EXPECT_TRUE(killTimer(w, 1));
    processEventsFor(40);
    EXPECT_EQ(countOf(w, WM_TIMER), timersSoFar);
}

// The manual clock fires a timer exactly when its interval has passed, again for every interval,
// restarts it when set again, and forgets killed timers and those of destroyed windows.
TEST_F(LoopTest, ManualTimerClockFiresToTheMillisecond) {
    useManualTimerClock();
    const WindowHandle w = makeTopWindow();
    setTimer(w, 8621, 360);
    advanceTimerClock(359);
    processPendingEvents();
    EXPECT_EQ(countOf(w, WM_TIMER), 0);
    advanceTimerClock(1);
    EXPECT_EQ(countOf(w, WM_TIMER), 1);
    advanceTimerClock(720);
    EXPECT_EQ(countOf(w, WM_TIMER), 3);
    setTimer(w, 8621, 360);  // set again: a full interval from now
    advanceTimerClock(200);
    setTimer(w, 8621, 360);
    advanceTimerClock(359);
    EXPECT_EQ(countOf(w, WM_TIMER), 3);
    advanceTimerClock(1);
    EXPECT_EQ(countOf(w, WM_TIMER), 4);
    EXPECT_TRUE(killTimer(w, 8621));
    EXPECT_FALSE(killTimer(w, 8621));
    setTimer(w, 2, 10);
    destroyWindow(w);
    advanceTimerClock(1000);
    EXPECT_EQ(countOf(w, WM_TIMER), 4);
}

TEST_F(LoopTest, ThePumpDispatchesAtMostItsCountAndPostsAQuitAgain) {
    const WindowHandle w = makeTopWindow();
    for (int i = 0; i < 12; ++i) postMessage(w, WM_USER, static_cast<WParam>(i), 0);
    EXPECT_FALSE(pumpPendingMessages(8, PumpInput::Deliver));
    EXPECT_EQ(countOf(w, WM_USER), 8);
    postQuitMessage(3);
    EXPECT_TRUE(pumpPendingMessages(8, PumpInput::Deliver));  // the four left first, then the quit
    EXPECT_EQ(countOf(w, WM_USER), 12);
    EXPECT_TRUE(pumpPendingMessages(8, PumpInput::Deliver));  // posted again, met again
    Msg msg;
    EXPECT_EQ(getMessage(msg, {}, 0, 0), 0);  // still there for the outer loop
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(LoopTest, ThePumpCanSwallowInputButStillSeesEscape) {
    const WindowHandle w = makeTopWindow();
    const WindowHandle child = makeChild(w, Rect{0, 0, 100, 100});
    showWindow(w, SW_SHOW);
    setFocus(child);
    getAsyncKeyState(VK_ESCAPE);
    // The person clicks and types while a message the pump dispatches is being handled.
    handle(child, [&](WindowHandle, MessageId m, WParam, LParam) -> std::optional<LResult> {
        if (m == WM_USER) {
            clickAt(child, Point{5, 5});
            typeKey(VK_ESCAPE);
            typeKey('A');
            return 0;
        }
        return std::nullopt;
    });
    messageLog().clear();
    postMessage(child, WM_USER, 0, 0);
    pumpPendingMessages(8, PumpInput::Swallow);
    ASSERT_EQ(countOf(child, WM_USER), 1);
    EXPECT_EQ(countOf(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(countOf(child, WM_KEYDOWN), 0);
    EXPECT_EQ(getAsyncKeyState(VK_ESCAPE) & 1, 1);
    // Delivered as usual by a pump that lets input through, and outside any pump.
    postMessage(child, WM_USER, 0, 0);
    pumpPendingMessages(8, PumpInput::Deliver);
    EXPECT_EQ(countOf(child, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(countOf(child, WM_KEYDOWN), 2);
    clickAt(child, Point{5, 5});
    EXPECT_EQ(countOf(child, WM_LBUTTONDOWN), 2);
}

TEST_F(LoopTest, PostedMessagesAndQuitReachWindowsWhileAQtModalStepIsOpen) {
    const WindowHandle w = makeTopWindow();
    showWindow(w, SW_SHOW);
    bool deliveredInside = false;
    queueNestedLoopAction([&] {
        postMessage(w, WM_USER + 7, 0, 0);
        processPendingEvents();
        deliveredInside = countOf(w, WM_USER + 7) == 1;
        postQuitMessage(9);
        processPendingEvents();  // the quit ends the box
    });
    EXPECT_EQ(messageBox(w, L"Working", L"Info", MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(deliveredInside);
    Msg msg;
    EXPECT_EQ(getMessage(msg, {}, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 9u);
}

}  // namespace
}  // namespace bh
