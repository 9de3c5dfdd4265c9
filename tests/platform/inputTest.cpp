// Input through the layer's real path: mouse coordinates, double-click synthesis, capture and its
// change message, mouse-leave, wheel, context menus, transparent labels, disabled windows, key
// codes, key state and the asynchronous Escape state, focus and cursors.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/messageLoop.h"
#include "recordingWindows.h"

namespace bh {
namespace {

// Filter handed to sequenceOf so that only left and right button messages are compared, leaving
// out the moves and other traffic logged for the same window.
const std::vector<MessageId> kButtons{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                      WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};

// Three windows shared by the mouse and key tests; the children's rectangles are in the top
// window's client coordinates, and there is a 40-pixel gap between the two children.
struct Scene {
    WindowHandle top;
    WindowHandle left;   // (10,10)-(110,110)
    WindowHandle right;  // (150,10)-(250,110)
};

// childClass lets a test build the children from a class without the double-click style; the
// children get control ids 1 and 2.
Scene makeScene(const wchar_t* childClass = L"BhRecording") {
    Scene s;
    s.top = makeTopWindow(300, 200);
    s.left = makeChild(s.top, Rect{10, 10, 110, 110}, 1, childClass);
    s.right = makeChild(s.top, Rect{150, 10, 250, 110}, 2, childClass);
    showWindow(s.top, SW_SHOW);
    processPendingEvents();
    // Cleared only after the show has been processed, so the creation, show and activation
    // messages never count against a test.
    messageLog().clear();
    return s;
}

using MouseTest = WindowTest;

// With the class style the second press of a double click arrives as WM_LBUTTONDBLCLK instead of a
// second WM_LBUTTONDOWN; without it, two plain down/up pairs arrive.
TEST_F(MouseTest, DoubleClicksNeedTheClassStyle) {
    struct Case {
        const wchar_t* className;
        std::vector<MessageId> expected;
    };
    const Case cases[] = {
        {L"BhRecording", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {L"BhRecordingNoDbl", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        // Each case builds its own scene and destroys it at the end of the loop, so the first
        // case's windows cannot take the second case's clicks.
        const Scene s = makeScene(c.className);
        doubleClickAt(s.left, Point{5, 5});
        EXPECT_EQ(sequenceOf(s.left, kButtons), c.expected);
        destroyWindow(s.top);
    }
}

TEST_F(MouseTest, CoordinatesAreClientRelativeAndSignedUnderCapture) {
    const Scene s = makeScene();
    moveMouse(s.left, Point{7, 9});
    auto move = lastOf(s.left, WM_MOUSEMOVE);
    ASSERT_TRUE(move);
    EXPECT_EQ(getXLParam(move->lParam), 7);
    EXPECT_EQ(getYLParam(move->lParam), 9);
    // Held by the capture, the left child hears of the mouse over its neighbour, left of itself
    // and above.
    setCapture(s.left);
    // The point (2,3) is in the top window's client space and the left child starts at (10,10), so
    // the child hears (2-10, 3-10) = (-8,-7); getXLParam and getYLParam must read the halves as
    // signed values.
    moveMouse(s.top, Point{2, 3});
    move = lastOf(s.left, WM_MOUSEMOVE);
    EXPECT_EQ(getXLParam(move->lParam), -8);
    EXPECT_EQ(getYLParam(move->lParam), -7);
    // The right child sits at x=150 in the top window, so its (1,1) is 150+1-10 = 141 in the left
    // child's space; the capture holder hears it and the right child hears nothing.
    moveMouse(s.right, Point{1, 1});
    EXPECT_EQ(countOf(s.right, WM_MOUSEMOVE), 0);
    EXPECT_EQ(getXLParam(lastOf(s.left, WM_MOUSEMOVE)->lParam), 141);
}

TEST_F(MouseTest, CaptureChangedGoesToTheLoserAlsoOnItsOwnRelease) {
    const Scene s = makeScene();
    // setCapture returns the previous holder, which is none on the first call.
    EXPECT_FALSE(setCapture(s.left));
    EXPECT_EQ(getCapture(), s.left);
    EXPECT_EQ(setCapture(s.right), s.left);
    const auto lost = lastOf(s.left, WM_CAPTURECHANGED);
    ASSERT_TRUE(lost);
    // WM_CAPTURECHANGED carries the new holder's handle in lParam; lParam is widened to 64 bits
    // before handleFromParam reads it back.
    EXPECT_EQ(handleFromParam<WindowHandle>(static_cast<std::uint64_t>(lost->lParam)), s.right);
    // Setting it again on its holder changes nothing: the holder loses nothing and hears nothing.
    EXPECT_EQ(setCapture(s.right), s.right);
    EXPECT_EQ(getCapture(), s.right);
    EXPECT_EQ(countOf(s.right, WM_CAPTURECHANGED), 0);
    EXPECT_EQ(countOf(s.left, WM_CAPTURECHANGED), 1);
    // An explicit release also sends WM_CAPTURECHANGED to the holder, with lParam 0 because nobody
    // takes the capture over.
    EXPECT_TRUE(releaseCapture());
    const auto released = lastOf(s.right, WM_CAPTURECHANGED);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->lParam, 0);
    EXPECT_FALSE(getCapture());
    // Destroying the holder ends the capture too.
    setCapture(s.left);
    destroyWindow(s.left);
    EXPECT_FALSE(getCapture());
}

TEST_F(MouseTest, LeaveIsReportedOnceWhenAskedFor) {
    const Scene s = makeScene();
    // The cursor is put over the left child before tracking is asked for, so the first request
    // does not fire at once.
    moveMouse(s.left, Point{5, 5});
    trackMouseEvent(TrackMouseEventRequest{TME_LEAVE, s.left, 0});
    moveMouse(s.left, Point{6, 6});
    EXPECT_EQ(countOf(s.left, WM_MOUSELEAVE), 0);
    // Crossing into the neighbour is the leave; moving inside the tracked window does not count.
    moveMouse(s.right, Point{5, 5});
    EXPECT_EQ(countOf(s.left, WM_MOUSELEAVE), 1);
    moveMouse(s.left, Point{5, 5});
    moveMouse(s.right, Point{5, 5});
    EXPECT_EQ(countOf(s.left, WM_MOUSELEAVE), 1);  // one-shot
    // Asked for while the cursor is elsewhere: it comes at once.
    trackMouseEvent(TrackMouseEventRequest{TME_LEAVE, s.left, 0});
    // The leave for a request made while the cursor is elsewhere is queued, so it is only logged
    // after pending events run.
    processPendingEvents();
    EXPECT_EQ(countOf(s.left, WM_MOUSELEAVE), 2);
}

TEST_F(MouseTest, WheelGoesToTheWindowUnderTheCursorWithItsSignAndClimbs) {
    const Scene s = makeScene();
    // The focus is on the other child, which shows that the wheel follows the cursor and not the
    // focus.
    setFocus(s.right);
    turnWheel(s.left, Point{10, 20}, 120);
    turnWheel(s.left, Point{10, 20}, -240);
    std::vector<int> deltas;
    for (const LoggedMessage& m : messagesTo(s.left))
        if (m.message == WM_MOUSEWHEEL) deltas.push_back(getWheelDeltaWParam(m.wParam));
    EXPECT_EQ(deltas, (std::vector<int>{120, -240}));
    EXPECT_EQ(countOf(s.right, WM_MOUSEWHEEL), 0);
    const auto atTop = lastOf(s.top, WM_MOUSEWHEEL);
    ASSERT_TRUE(atTop);  // the default procedure passed it up
    Point screen{10, 20};
    clientToScreen(s.left, screen);
    // The message passed up to the parent keeps its lParam in screen coordinates, which is why it
    // is compared with the client point (10,20) converted by clientToScreen.
    EXPECT_EQ(getXLParam(atTop->lParam), screen.x);
    EXPECT_EQ(getYLParam(atTop->lParam), screen.y);
}

TEST_F(MouseTest, RightClickAndMenuKeysAskTheParentForAContextMenu) {
    const Scene s = makeScene();
    clickAt(s.left, Point{4, 6}, MouseButton::Right);
    auto request = lastOf(s.top, WM_CONTEXTMENU);
    ASSERT_TRUE(request);
    // The parent receives the request, with the clicked child's handle in wParam and the click
    // point in screen coordinates.
    EXPECT_EQ(handleFromParam<WindowHandle>(request->wParam), s.left);
    Point screen{4, 6};
    clientToScreen(s.left, screen);
    EXPECT_EQ(getXLParam(request->lParam), screen.x);
    EXPECT_EQ(getYLParam(request->lParam), screen.y);
    setFocus(s.right);
    struct Case {
        int key;
        unsigned modifiers;
    };
    for (const Case& c : {Case{VK_F10, kShift}, Case{VK_APPS, 0}}) {
        // Cleared for each case so that lastOf finds this key's request and not the one from the
        // click or the previous case.
        messageLog().clear();
        typeKey(c.key, c.modifiers);
        request = lastOf(s.top, WM_CONTEXTMENU);
        ASSERT_TRUE(request) << c.key;
        EXPECT_EQ(handleFromParam<WindowHandle>(request->wParam), s.right);
        // A request from the keyboard carries -1 in both coordinate halves instead of a position,
        // and names the focus window in wParam.
        EXPECT_EQ(getXLParam(request->lParam), -1);
        EXPECT_EQ(getYLParam(request->lParam), -1);
    }
}

TEST_F(MouseTest, LabelsWithoutNotifyLetTheMouseThrough) {
    const Scene s = makeScene();
    const WindowHandle plain = makeChild(s.top, Rect{10, 120, 110, 150}, 0, L"STATIC", WS_CHILD | WS_VISIBLE, L"Label");
    // SS_NOTIFY is what makes a label hit-testable; without it, the click falls through to the
    // window underneath.
    const WindowHandle notify =
        makeChild(s.top, Rect{150, 120, 250, 150}, 0, L"STATIC", WS_CHILD | WS_VISIBLE | SS_NOTIFY, L"Label");
    // Over the left child, a plain label on top of it is not there for the mouse either.
    const WindowHandle over = makeChild(s.left, Rect{0, 0, 50, 50}, 0, L"STATIC", WS_CHILD | WS_VISIBLE, L"Over");
    messageLog().clear();
    clickAt(plain, Point{5, 5});
    clickAt(notify, Point{5, 5});
    clickAt(over, Point{5, 5});
    // One click falls through the plain label to the top window and one falls through the
    // overlapping label to the left child; the click on the notify label reaches neither of them.
    EXPECT_EQ(countOf(s.top, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(countOf(s.left, WM_LBUTTONDOWN), 1);
    // readWindowCursor gives the cursor of the window's class: the arrow for the recording classes
    // and labels, the cross for the class named for it.
    EXPECT_EQ(readWindowCursor(s.top), IDC_ARROW);
    const WindowHandle cross = makeChild(s.top, Rect{0, 160, 20, 180}, 0, L"BhRecordingCross");
    EXPECT_EQ(readWindowCursor(cross), IDC_CROSS);
    EXPECT_EQ(readWindowCursor(plain), IDC_ARROW);
}

TEST_F(MouseTest, ADisabledTopLevelTakesNoInputWhilePaintAndTimersGoOn) {
    const Scene s = makeScene();
    setFocus(s.left);
    // enableWindow returns false when the window was enabled before the call and true when it was
    // disabled, as the re-enable below shows.
    EXPECT_FALSE(enableWindow(s.top, false));
    EXPECT_EQ(lastOf(s.top, WM_ENABLE)->wParam, 0u);
    EXPECT_TRUE(isWindowEnabled(s.left));  // children keep their own flag
    messageLog().clear();
    // Timer id 7 every 10 ms; processEventsFor(60) below gives it time to fire at least once while
    // the top window is disabled.
    setTimer(s.left, 7, 10);
    clickAt(s.left, Point{5, 5});
    clickAt(s.right, Point{5, 5}, MouseButton::Right);
    turnWheel(s.left, Point{5, 5}, 120);
    typeKey('A');
    invalidateRect(s.left, nullptr, false);
    updateWindow(s.left);
    processEventsFor(60);
    // Disabling the top window blocks input to every window under it, even though the children's
    // own enabled flags stay set.
    for (WindowHandle w : {s.top, s.left, s.right}) {
        for (MessageId m : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEWHEEL, WM_KEYDOWN, WM_CHAR})
            EXPECT_EQ(countOf(w, m), 0) << m;
    }
    EXPECT_GE(countOf(s.left, WM_PAINT), 1);
    EXPECT_GE(countOf(s.left, WM_TIMER), 1);
    // After re-enabling, the same click and key reach the left child, which still has the focus,
    // exactly once each.
    EXPECT_TRUE(enableWindow(s.top, true));
    clickAt(s.left, Point{5, 5});
    typeKey('A');
    EXPECT_EQ(countOf(s.left, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(countOf(s.left, WM_KEYDOWN), 1);
}

TEST_F(MouseTest, ADisabledChildPassesTheMouseToItsParent) {
    const Scene s = makeScene();
    // Only the child is disabled; the click over it is delivered to its parent instead.
    enableWindow(s.left, false);
    clickAt(s.left, Point{5, 5});
    EXPECT_EQ(countOf(s.left, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(countOf(s.top, WM_LBUTTONDOWN), 1);
}

using KeyTest = WindowTest;

TEST_F(KeyTest, KeysReachOnlyTheFocusWindowWithDesktopKeyCodes) {
    const Scene s = makeScene();
    // Every case types into the right child, so the left and top windows must never see a
    // key-down.
    setFocus(s.right);
    struct Case {
        int key;
        unsigned modifiers;
        WParam expected;
    };
    const Case cases[] = {
        {'A', 0, 'A'},
        {'F', kControl, 'F'},
        {'1', 0, 0x31},
        {'1', kShift, 0x31},  // Shift+1 still reports the 1 key
        {'7', kShift, 0x37},
        {VK_NUMPAD0 + 1, 0, 0x61},
        {VK_F6, 0, 0x75},
        {VK_F8, 0, 0x77},
        {VK_TAB, 0, VK_TAB},
        {VK_TAB, kShift, VK_TAB},  // Backtab reaches the window too
        {VK_OEM_COMMA, 0, 0xBC},
        {VK_OEM_PERIOD, kShift, 0xBE},
        {VK_HOME, 0, VK_HOME},
        {VK_END, 0, VK_END},
        {VK_LEFT, 0, VK_LEFT},
        {VK_RIGHT, 0, VK_RIGHT},
        {VK_BACK, 0, VK_BACK},
        {VK_DELETE, 0, VK_DELETE},
        {VK_ESCAPE, 0, VK_ESCAPE},
    };
    for (const Case& c : cases) {
        messageLog().clear();
        typeKey(c.key, c.modifiers);
        std::vector<WParam> downs;
        // Shift and Control are left out of the comparison because holding a modifier may produce
        // key-downs of its own; only the typed key's code is compared.
        for (const LoggedMessage& m : messagesTo(s.right))
            if (m.message == WM_KEYDOWN && m.wParam != static_cast<WParam>(VK_SHIFT) &&
                m.wParam != static_cast<WParam>(VK_CONTROL))
                downs.push_back(m.wParam);
        EXPECT_EQ(downs, (std::vector<WParam>{c.expected})) << "key " << c.key << " modifiers " << c.modifiers;
        // Exactly one key-up per typed key, with the log cleared before each case.
        EXPECT_EQ(countOf(s.right, WM_KEYUP), 1);
        EXPECT_EQ(countOf(s.left, WM_KEYDOWN), 0);
        EXPECT_EQ(countOf(s.top, WM_KEYDOWN), 0);
    }
    // Tab and Shift+Tab were delivered as keys to the window and did not move the focus.
    EXPECT_EQ(getFocus(), s.right);  // Tab moved nothing
}

TEST_F(KeyTest, CharactersFollowTheKeyDown) {
    const Scene s = makeScene();
    setFocus(s.left);
    typeKey('A');
    typeKey('A', kShift);
    typeKey('1', kShift);
    std::vector<WParam> chars;
    for (const LoggedMessage& m : messagesTo(s.left))
        if (m.message == WM_CHAR) chars.push_back(m.wParam);
    // The character depends on Shift: 'A' alone gives 'a', with Shift 'A', and Shift+1 gives '!'.
    EXPECT_EQ(chars, (std::vector<WParam>{L'a', L'A', L'!'}));
    // The character is placed between the key's down and up, not after the release.
    EXPECT_EQ(sequenceOf(s.left, {WM_KEYDOWN, WM_CHAR, WM_KEYUP})[0], WM_KEYDOWN);
    EXPECT_EQ(sequenceOf(s.left, {WM_KEYDOWN, WM_CHAR, WM_KEYUP})[1], WM_CHAR);
}

TEST_F(KeyTest, KeyStateMatchesTheMessageBeingHandled) {
    const Scene s = makeScene();
    setFocus(s.left);
    std::vector<std::pair<bool, bool>> seen;  // (control, shift) at each 'Z' key-down
    handle(s.left, [&](WindowHandle, MessageId m, WParam wp, LParam) -> std::optional<LResult> {
        // A negative getKeyState result means the high bit is set, so the key is held at the time
        // this key-down is handled.
        if (m == WM_KEYDOWN && wp == 'Z') seen.emplace_back(getKeyState(VK_CONTROL) < 0, getKeyState(VK_SHIFT) < 0);
        return std::nullopt;
    });
    typeKey('Z', kControl);
    typeKey('Z', kShift);
    typeKey('Z');
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}));
    // Once typeKey has released everything, Control reads as up.
    EXPECT_FALSE(getKeyState(VK_CONTROL) & 0x8000);
    // Auto-repeat repeats the key-down, marked as repeated.
    messageLog().clear();
    pressKey('W');
    // The third argument marks a repeat: the key-down is sent again without a key-up in between.
    pressKey('W', 0, true);
    pressKey('W', 0, true);
    releaseKey('W');
    std::vector<bool> repeated;
    for (const LoggedMessage& m : messagesTo(s.left))
        if (m.message == WM_KEYDOWN) repeated.push_back((m.lParam >> 30) & 1);
    EXPECT_EQ(repeated, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(countOf(s.left, WM_KEYUP), 1);
}

TEST_F(KeyTest, EscapeIsPolledAsHeldAndAsPressedSinceTheLastQuestion) {
    const Scene s = makeScene();
    setFocus(s.left);
    // This first question clears any pressed-since-last-question flag left over from the scene's
    // setup.
    getAsyncKeyState(VK_ESCAPE);
    EXPECT_EQ(getAsyncKeyState(VK_ESCAPE), 0);
    pressKey(VK_ESCAPE);
    // 0x8000 means held and 0x0001 means pressed since the last question; the second question,
    // while the key is still held, only sees 0x8000.
    EXPECT_EQ(static_cast<std::uint16_t>(getAsyncKeyState(VK_ESCAPE)), 0x8001u);
    EXPECT_EQ(static_cast<std::uint16_t>(getAsyncKeyState(VK_ESCAPE)), 0x8000u);
    releaseKey(VK_ESCAPE);
    EXPECT_EQ(getAsyncKeyState(VK_ESCAPE), 0);
    // A quick press and release between two questions still shows up once.
    typeKey(VK_ESCAPE);
    // Pressed and released between two questions: held is clear but the pressed flag is set once,
    // and the next question clears it.
    EXPECT_EQ(getAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_EQ(getAsyncKeyState(VK_ESCAPE), 0);
}

TEST_F(KeyTest, FocusChangesTellTheLoserFirst) {
    const Scene s = makeScene();
    // makeScene showed the top window, and showing it activated it and gave it the focus.
    EXPECT_EQ(getFocus(), s.top);  // shown and activated, the top-level window took the focus
    // setFocus returns the window that had the focus before.
    EXPECT_EQ(setFocus(s.left), s.top);
    EXPECT_EQ(setFocus(s.right), s.left);
    std::vector<std::pair<WindowHandle, MessageId>> order;
    for (const LoggedMessage& m : messageLog())
        if (m.message == WM_SETFOCUS || m.message == WM_KILLFOCUS) order.emplace_back(m.window, m.message);
    const std::vector<std::pair<WindowHandle, MessageId>> expected{{s.top, WM_KILLFOCUS},
                                                                   {s.left, WM_SETFOCUS},
                                                                   {s.left, WM_KILLFOCUS},
                                                                   {s.right, WM_SETFOCUS}};
    EXPECT_EQ(order, expected);
    // WM_KILLFOCUS names the window that gets the focus and WM_SETFOCUS names the one that lost
    // it, each in wParam.
    EXPECT_EQ(handleFromParam<WindowHandle>(lastOf(s.left, WM_KILLFOCUS)->wParam), s.right);
    EXPECT_EQ(handleFromParam<WindowHandle>(lastOf(s.right, WM_SETFOCUS)->wParam), s.left);
    destroyWindow(s.right);
    // Destroying the window that has the focus leaves no window focused.
    EXPECT_FALSE(getFocus());
}

}  // namespace
}  // namespace bh
