// Windows: creation and destruction order, stale handles, sending and posting, the default
// procedure, visibility and geometry, text, painting and subclassing, on real offscreen widgets.
#include <gtest/gtest.h>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "platform/input.h"
#include "platform/messageLoop.h"
#include "recordingWindows.h"

namespace bh {
namespace {

using CreationTest = WindowTest;

TEST_F(CreationTest, CreateRunsInsideTheCallAndSizeFollowsWithTheClientSize) {
    bool existedDuringCreate = false;
    std::wstring classSeen;
    // The handler is installed before makeTopWindow so it is in place for the creation messages;
    // returning an empty optional leaves a message unanswered by this handler.
    nextCreatedHandler() = [&](WindowHandle w, MessageId m, WParam, LParam lp) -> std::optional<LResult> {
        if (m == WM_CREATE) {
            existedDuringCreate = isWindow(w);
            // The class name is copied into a std::wstring so the check below does not read
            // through the CreateStruct pointer after creation returns.
            classSeen = reinterpret_cast<const CreateStruct*>(lp)->className;
        }
        return std::nullopt;
    };
    const WindowHandle w = makeTopWindow(320, 240);
    ASSERT_TRUE(isWindow(w));
    EXPECT_TRUE(existedDuringCreate);
    EXPECT_EQ(classSeen, L"BhRecording");
    // sequenceOf keeps only the listed ids from this window's log, so the comparison checks both
    // that all three arrive and that WM_SIZE comes after WM_CREATE.
    EXPECT_EQ(sequenceOf(w, {WM_NCCREATE, WM_CREATE, WM_SIZE}),
              (std::vector<MessageId>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
    const auto size = lastOf(w, WM_SIZE);
    // WM_SIZE packs the client width into the low word and the height into the high word of
    // lParam; for this 320 by 240 window that gives 320 and 240, matching the client rect (0, 0,
    // 320, 240).
    EXPECT_EQ(loWord(static_cast<std::uint64_t>(size->lParam)), 320u);
    EXPECT_EQ(hiWord(static_cast<std::uint64_t>(size->lParam)), 240u);
    Rect client;
    ASSERT_TRUE(getClientRect(w, client));
    EXPECT_EQ(client, (Rect{0, 0, 320, 240}));
    // makeTopWindow leaves the window hidden; later tests call showWindow before anything that
    // needs it on screen.
    EXPECT_FALSE(isWindowVisible(w));
}

TEST_F(CreationTest, CreateAnsweringMinusOneFailsAfterDestroyMessages) {
    // The handle is kept from inside the handler, because the handle that createWindowEx returns
    // is null when creation fails.
    WindowHandle seen;
    nextCreatedHandler() = [&](WindowHandle w, MessageId m, WParam, LParam) -> std::optional<LResult> {
        seen = w;
        // Answering -1 to WM_CREATE fails the creation. The window is still torn down with
        // WM_DESTROY and WM_NCDESTROY, and WM_SIZE is in the filter only to prove that it never
        // arrives.
        if (m == WM_CREATE) return -1;
        return std::nullopt;
    };
    const WindowHandle w = makeTopWindow();
    EXPECT_FALSE(w);
    EXPECT_FALSE(isWindow(seen));
    EXPECT_EQ(sequenceOf(seen, {WM_CREATE, WM_SIZE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<MessageId>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(CreationTest, BadClassesAndParentsFailWithoutAWindow) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle gone = makeTopWindow();
    destroyWindow(gone);
    struct Case {
        const wchar_t* className;
        unsigned style;
        WindowHandle parent;
    };
    // Each case must give a null handle: an unregistered class, a child with no parent, a child
    // whose parent is destroyed, and a popup whose owner is destroyed.
    const Case cases[] = {
        {L"NoSuchClass", WS_OVERLAPPEDWINDOW, {}},
        {L"BhRecording", WS_CHILD, {}},    // a child needs a parent
        {L"BhRecording", WS_CHILD, gone},  // ... that still exists
        {L"BhRecording", WS_POPUP, gone},  // an owner too
    };
    for (const Case& c : cases) {
        // The streamed text names the failing case by narrowing each wide character of the class
        // name to char, which is enough for these plain names.
        EXPECT_FALSE(createWindowEx(0, c.className, L"", c.style, 0, 0, 10, 10, c.parent, 0, {}, nullptr))
            << std::string(c.className, c.className + std::wcslen(c.className)) << " style " << c.style;
    }
    // Class names compare without case, so the built-in and the registered ones are found and
    // cannot be registered again.
    EXPECT_TRUE(createWindowEx(0, L"bhrecording", L"", WS_CHILD, 0, 0, 10, 10, top, 0, {}, nullptr));
    WindowClass again;
    again.proc = &recordingProc;
    // Each name differs only in case from a registered or built-in class, or is empty, and
    // registerClass answers 0 for all of them.
    for (const wchar_t* name : {L"BHRECORDING", L"button", L"Edit", L""}) {
        again.className = name;
        EXPECT_EQ(registerClass(again), 0);
    }
    again.className = L"BhNoProcedure";
    // A class without a procedure is refused even under a name that is not taken.
    again.proc = nullptr;
    EXPECT_EQ(registerClass(again), 0);
}

TEST_F(CreationTest, MainWindowGetsItsFullClientSizeOnTheTestScreen) {
    // CW_USEDEFAULT lets the platform place the window, while 1500 by 860 is checked below as the
    // client size and the grabbed image size, not the frame size.
    const WindowHandle main = createWindowEx(0, L"BhRecording", L"Main", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                             CW_USEDEFAULT, CW_USEDEFAULT, 1500, 860, {}, 0, {}, nullptr);
    showWindow(main, SW_SHOWDEFAULT);
    processPendingEvents();
    Rect client;
    getClientRect(main, client);
    EXPECT_EQ(client, (Rect{0, 0, 1500, 860}));
    const PixelImage shot = grabWindow(main);
    EXPECT_EQ(shot.width, 1500);
    EXPECT_EQ(shot.height, 860);
    Rect frame;
    getWindowRect(main, frame);
    MonitorInfo info;
    // The frame's top-left corner must lie inside the work area of its nearest monitor, and the
    // work area must reach at least 1500 to the right and 860 down from that corner.
    ASSERT_TRUE(getMonitorInfo(monitorFromPoint(Point{frame.left, frame.top}, MONITOR_DEFAULTTONEAREST), info));
    EXPECT_LE(info.work.left, frame.left);
    EXPECT_GE(info.work.right, frame.left + 1500);
    EXPECT_GE(info.work.bottom, frame.top + 860);
}

using DestructionTest = WindowTest;

TEST_F(DestructionTest, DestroyGoesDownThenNcDestroyComesBackUpAndOwnedWindowsGoFirst) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle child = makeChild(top, Rect{0, 0, 50, 50});
    const WindowHandle grandchild = makeChild(child, Rect{0, 0, 10, 10});
    const WindowHandle popup = makeTopWindow(100, 100, WS_POPUP, L"BhRecording", 0, top);
    // Clearing removes the creation messages, so the loop below sees only what destroyWindow
    // produced.
    messageLog().clear();
    ASSERT_TRUE(destroyWindow(top));
    std::vector<std::pair<WindowHandle, MessageId>> order;
    for (const LoggedMessage& m : messageLog())
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) order.emplace_back(m.window, m.message);
    // The owned popup is destroyed completely first. Then WM_DESTROY goes down from top to child
    // to grandchild, and WM_NCDESTROY comes back up from grandchild to child to top.
    const std::vector<std::pair<WindowHandle, MessageId>> expected{
        {popup, WM_DESTROY},      {popup, WM_NCDESTROY},  {top, WM_DESTROY},          {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (WindowHandle w : {top, child, grandchild, popup}) EXPECT_FALSE(isWindow(w));
}

TEST_F(DestructionTest, EveryCallOnADestroyedHandleIsAHarmlessNoOp) {
    const WindowHandle w = makeTopWindow();
    // The child gets id 5 so that getDlgItem below asks for an id that existed before the parent
    // was destroyed; destroying w takes the child with it.
    const WindowHandle kid = makeChild(w, Rect{0, 0, 20, 20}, 5);
    destroyWindow(w);
    processPendingEvents();
    // The null handle is checked beside the two stale handles. Each call must fail or return 0,
    // and the preset contents of r and buffer must come back untouched.
    for (WindowHandle h : {w, kid, WindowHandle{}}) {
        Rect r{1, 2, 3, 4};
        Point p{7, 8};
        wchar_t buffer[8] = L"keep";
        PaintStruct ps;
        EXPECT_EQ(sendMessage(h, WM_USER, 1, 2), 0);
        // The && h clause lets a post to the null handle succeed; only the two stale handles must
        // refuse the post.
        EXPECT_FALSE(postMessage(h, WM_USER, 1, 2) && h);
        EXPECT_FALSE(destroyWindow(h));
        EXPECT_FALSE(showWindow(h, SW_SHOW));
        EXPECT_FALSE(isWindowVisible(h));
        EXPECT_FALSE(isWindowEnabled(h));
        EXPECT_FALSE(enableWindow(h, false));
        EXPECT_FALSE(moveWindow(h, 0, 0, 10, 10, true));
        EXPECT_FALSE(getClientRect(h, r));
        EXPECT_FALSE(screenToClient(h, p));
        EXPECT_FALSE(setWindowText(h, L"x"));
        EXPECT_EQ(getWindowText(h, buffer, 8), 0);
        EXPECT_FALSE(invalidateRect(h, nullptr, true));
        EXPECT_FALSE(updateWindow(h));
        EXPECT_FALSE(beginPaint(h, ps));
        EXPECT_FALSE(getDc(h));
        EXPECT_FALSE(setCapture(h));
        EXPECT_EQ(setTimer(h, 1, 10), 0u);
        EXPECT_FALSE(killTimer(h, 1));
        EXPECT_FALSE(setWindowSubclass(h, nullptr, 1, 0));
        EXPECT_FALSE(getDlgItem(h, 5));
        EXPECT_EQ(defWindowProc(h, WM_CLOSE, 0, 0), 0);
        EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
        EXPECT_EQ(std::wstring(buffer), L"keep");
    }
    // Focus cannot be given to a destroyed window, and after the destruction no window holds the
    // focus.
    EXPECT_FALSE(setFocus(w));
    EXPECT_FALSE(getFocus());
}

TEST_F(DestructionTest, AWindowCanDestroyItselfFromItsOwnHandlerAndFromDeepInside) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle child = makeChild(top, Rect{10, 10, 60, 60});
    showWindow(top, SW_SHOW);
    // The child destroys the whole top-level window from a mouse message, then keeps running.
    bool ranAfter = false;
    // The child destroys its own top-level ancestor inside its button-down handler, then keeps
    // running: its own handle is already dead, a send to it returns 0 and it has no parent.
    // ranAfter is true only if all three hold.
    handle(child, [&](WindowHandle w, MessageId m, WParam, LParam) -> std::optional<LResult> {
        if (m != WM_LBUTTONDOWN) return std::nullopt;
        destroyWindow(top);
        ranAfter = !isWindow(w) && sendMessage(w, WM_USER, 0, 0) == 0 && !getParent(w);
        return 0;
    });
    clickAt(child, Point{5, 5});
    EXPECT_TRUE(ranAfter);
    EXPECT_FALSE(isWindow(top));
    // Draining events after the destruction runs anything still queued for the dead windows.
    processPendingEvents();
    // A second window closes itself through its own WM_CLOSE, sent from within its own handler.
    const WindowHandle other = makeTopWindow();
    handle(other, [&](WindowHandle w, MessageId m, WParam, LParam) -> std::optional<LResult> {
        // Nothing answers WM_CLOSE here, so the window is closed and destroyed while its WM_USER
        // handler is still on the stack.
        if (m == WM_USER) sendMessage(w, WM_CLOSE, 0, 0);
        return std::nullopt;
    });
    sendMessage(other, WM_USER, 0, 0);
    EXPECT_FALSE(isWindow(other));
    processPendingEvents();
}

TEST_F(DestructionTest, PostedMessagesOfADestroyedWindowAreDropped) {
    const WindowHandle a = makeTopWindow();
    const WindowHandle b = makeTopWindow();
    postMessage(a, WM_USER + 1, 0, 0);
    postMessage(b, WM_USER + 2, 0, 0);
    // a's WM_USER+1 is still queued when a is destroyed, so processPendingEvents must drop it
    // while still delivering b's message.
    destroyWindow(a);
    processPendingEvents();
    EXPECT_EQ(countOf(b, WM_USER + 2), 1);
    EXPECT_EQ(countOf(a, WM_USER + 1), 0);
}

using MessageTest = WindowTest;

TEST_F(MessageTest, SendIsSynchronousAndReentrant) {
    const WindowHandle a = makeTopWindow();
    const WindowHandle b = makeTopWindow();
    handle(a, [&](WindowHandle, MessageId m, WParam wp, LParam) -> std::optional<LResult> {
        if (m != WM_USER) return std::nullopt;
        if (wp == 0) return 1;
        // Trace for wParam 2: a adds 10 to send(b,1); b adds 100 to send(a,1); a adds 10 to
        // send(b,0); b adds 100 to send(a,0); a answers 1. The total is 221, and each send returns
        // only after every nested send has finished.
        return 10 + sendMessage(b, WM_USER, wp - 1, 0);
    });
    handle(b, [&](WindowHandle, MessageId m, WParam wp, LParam) -> std::optional<LResult> {
        if (m != WM_USER) return std::nullopt;
        return 100 + sendMessage(a, WM_USER, wp, 0);
    });
    EXPECT_EQ(sendMessage(a, WM_USER, 2, 0), 10 + 100 + 10 + 100 + 1);
}

TEST_F(MessageTest, PostQueuesInOrderUntilEventsRun) {
    const WindowHandle w = makeTopWindow();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(postMessage(w, WM_USER, static_cast<WParam>(i), 0));
    // Posting delivers nothing until events run, so the count is still 0 here.
    EXPECT_EQ(countOf(w, WM_USER), 0);
    processPendingEvents();
    std::vector<WParam> order;
    // The three posts carry wParam 0, 1 and 2 and must arrive in the order they were posted.
    for (const LoggedMessage& m : messagesTo(w))
        if (m.message == WM_USER) order.push_back(m.wParam);
    EXPECT_EQ(order, (std::vector<WParam>{0, 1, 2}));
}

TEST_F(MessageTest, DefaultProcedureCloseAndSystemClose) {
    const WindowHandle a = makeTopWindow();
    // SC_CLOSE through the default procedure sends WM_CLOSE, and an unanswered WM_CLOSE destroys
    // the window.
    sendMessage(a, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(sequenceOf(a, {WM_CLOSE, WM_DESTROY}), (std::vector<MessageId>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(isWindow(a));
    // A window that answers WM_CLOSE itself stays.
    const WindowHandle b = makeTopWindow();
    handle(b, [](WindowHandle, MessageId m, WParam, LParam) -> std::optional<LResult> {
        // Answering WM_CLOSE with 0 means the default close never runs, so the window survives the
        // system close.
        if (m == WM_CLOSE) return 0;
        return std::nullopt;
    });
    sendMessage(b, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(isWindow(b));
}

TEST_F(MessageTest, ContextMenuAndWheelClimbFromChildToParent) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle child = makeChild(top, Rect{10, 20, 110, 120});
    const WindowHandle grandchild = makeChild(child, Rect{5, 5, 50, 50});
    showWindow(top, SW_SHOW);
    // Neither child answers WM_CONTEXTMENU, so it climbs to top with its parameters unchanged: the
    // grandchild's handle and the screen point (300, 400).
    sendMessage(grandchild, WM_CONTEXTMENU, handleToWParam(grandchild), makeLParam(300, 400));
    const auto atTop = lastOf(top, WM_CONTEXTMENU);
    ASSERT_TRUE(atTop);
    EXPECT_EQ(handleFromParam<WindowHandle>(atTop->wParam), grandchild);
    EXPECT_EQ(getXLParam(atTop->lParam), 300);
    EXPECT_EQ(getYLParam(atTop->lParam), 400);
    // The wheel delta -240 travels as an unsigned high word of wParam and must read back as a
    // signed -240 at the top.
    sendMessage(grandchild, WM_MOUSEWHEEL, makeWParam(0, static_cast<std::uint16_t>(-240)), makeLParam(1, 2));
    const auto wheel = lastOf(top, WM_MOUSEWHEEL);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(getWheelDeltaWParam(wheel->wParam), -240);
    // A right-button release becomes a context menu request at the screen point.
    messageLog().clear();
    // The right-button release at client point (3, 4) becomes a WM_CONTEXTMENU that names the
    // child and carries that point converted to screen coordinates; it reaches top the same way as
    // above.
    sendMessage(child, WM_RBUTTONUP, 0, makeLParam(3, 4));
    Point screen{3, 4};
    clientToScreen(child, screen);
    const auto fromMouse = lastOf(top, WM_CONTEXTMENU);
    ASSERT_TRUE(fromMouse);
    EXPECT_EQ(handleFromParam<WindowHandle>(fromMouse->wParam), child);
    EXPECT_EQ(getXLParam(fromMouse->lParam), screen.x);
    EXPECT_EQ(getYLParam(fromMouse->lParam), screen.y);
}

using GeometryTest = WindowTest;

TEST_F(GeometryTest, VisibilityIncludesParentsAndShowReturnsThePreviousState) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle child = makeChild(top, Rect{0, 0, 10, 10});
    // The child's own visible flag is set, as the later hide returning true shows, but its hidden
    // parent makes it count as not visible.
    EXPECT_FALSE(isWindowVisible(child));  // its parent is hidden
    // showWindow returns the visibility before the call: top was hidden, so false. Hiding the
    // child returns true, and hiding it again returns false.
    EXPECT_FALSE(showWindow(top, SW_SHOW));
    EXPECT_TRUE(isWindowVisible(child));
    EXPECT_TRUE(showWindow(child, SW_HIDE));
    EXPECT_FALSE(isWindowVisible(child));
    EXPECT_FALSE(showWindow(child, SW_HIDE));
    EXPECT_TRUE(isShownOnScreen(top));
}

TEST_F(GeometryTest, MoveSendsSizeOnlyWhenTheSizeChanges) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle child = makeChild(top, Rect{0, 0, 10, 10});
    messageLog().clear();
    // The size is unchanged at 10 by 10, so only WM_MOVE is sent.
    moveWindow(child, 5, 6, 10, 10, true);
    EXPECT_EQ(sequenceOf(child, {WM_MOVE, WM_SIZE}), (std::vector<MessageId>{WM_MOVE}));
    // The new size 30 by 40 adds a WM_SIZE with lParam (30, 40). Repeating the same move adds no
    // second one, so the count stays at 1.
    moveWindow(child, 5, 6, 30, 40, true);
    EXPECT_EQ(sequenceOf(child, {WM_MOVE, WM_SIZE}), (std::vector<MessageId>{WM_MOVE, WM_SIZE}));
    EXPECT_EQ(lastOf(child, WM_SIZE)->lParam, makeLParam(30, 40));
    moveWindow(child, 5, 6, 30, 40, true);
    EXPECT_EQ(countOf(child, WM_SIZE), 1);
    Rect rect;
    getWindowRect(child, rect);
    Point origin{0, 0};
    clientToScreen(top, origin);
    // The window rect is in screen coordinates: top's client origin plus (5, 6), extended by 30 by
    // 40 to plus (35, 46).
    EXPECT_EQ(rect, (Rect{origin.x + 5, origin.y + 6, origin.x + 35, origin.y + 46}));
}

TEST_F(GeometryTest, PointsMapBetweenWindowsAndTheScreen) {
    const WindowHandle top = makeTopWindow();
    const WindowHandle a = makeChild(top, Rect{10, 20, 100, 100});
    const WindowHandle b = makeChild(a, Rect{3, 4, 50, 50});
    Point p{1, 1};
    ASSERT_TRUE(clientToScreen(b, p));
    Point back = p;
    screenToClient(b, back);
    EXPECT_EQ(back, (Point{1, 1}));
    Point points[2] = {{0, 0}, {5, 5}};
    // b sits at (3, 4) inside a, which sits at (10, 20) inside top, so b's origin maps to (13, 24)
    // in top and (5, 5) maps to (18, 29). The children add no border offset.
    mapWindowPoints(b, top, points, 2);
    EXPECT_EQ(points[0], (Point{13, 24}));
    EXPECT_EQ(points[1], (Point{18, 29}));
}

TEST_F(GeometryTest, FamilyQueriesFindParentsOwnersAndTheFirstOfSharedIds) {
    const WindowHandle top = makeTopWindow();
    // Two children share id 1501. getDlgItem returns the one created first, while each child still
    // reports the id itself.
    const WindowHandle first = makeChild(top, Rect{}, 1501);
    const WindowHandle second = makeChild(top, Rect{}, 1501);
    const WindowHandle popup = makeTopWindow(50, 50, WS_POPUP, L"BhRecording", 0, first);
    EXPECT_EQ(getDlgItem(top, 1501), first);
    EXPECT_EQ(getDlgCtrlID(second), 1501);
    EXPECT_EQ(getParent(second), top);
    // The popup is created with the child first as its owner, and isChild is false for it because
    // ownership is not parentage.
    EXPECT_EQ(getParent(popup), top);  // the owner is the top-level window of the one given
    EXPECT_TRUE(isChild(top, second));
    EXPECT_FALSE(isChild(top, popup));
}

TEST_F(GeometryTest, WindowTextIsCopiedWithATerminatorAndCut) {
    const WindowHandle w = makeTopWindow();
    EXPECT_TRUE(setWindowText(w, L"Brimholt"));
    EXPECT_EQ(getWindowTextLength(w), 8);
    wchar_t small[4];
    // "Brimholt" is 8 characters long. A 4-character buffer takes 3 of them plus the terminator,
    // and the call returns 3.
    EXPECT_EQ(getWindowText(w, small, 4), 3);
    EXPECT_EQ(std::wstring(small), L"Bri");
    EXPECT_EQ(windowText(w), L"Brimholt");
}

using PaintTest = WindowTest;

// A child that fills itself with a colour each time it is asked to paint.
MessageHandler fillOnPaint(ColorRef colour, std::vector<Rect>* paintedAreas = nullptr) {
    // Answering WM_ERASEBKGND with 1 skips a separate erase. Each WM_PAINT fills the whole client
    // rect between beginPaint and endPaint, deletes its brush, and records ps.rcPaint when a list
    // is given, so tests can see the update area.
    return [colour, paintedAreas](WindowHandle w, MessageId m, WParam, LParam) -> std::optional<LResult> {
        if (m == WM_ERASEBKGND) return 1;
        if (m != WM_PAINT) return std::nullopt;
        PaintStruct ps;
        const DcHandle dc = beginPaint(w, ps);
        Rect client;
        getClientRect(w, client);
        const BrushHandle brush = createSolidBrush(colour);
        fillRect(dc, client, brush);
        deleteObject(brush);
        if (paintedAreas) paintedAreas->push_back(ps.rcPaint);
        endPaint(w, ps);
        return 0;
    };
}

TEST_F(PaintTest, UpdateWindowPaintsTheInvalidPartAtOnceAndOnlyThen) {
    const WindowHandle top = makeTopWindow(200, 100);
    std::vector<Rect> painted;
    handle(top, fillOnPaint(rgb(200, 30, 40), &painted));
    showWindow(top, SW_SHOW);
    // The first update after showing paints the whole 200 by 100 client; the second finds nothing
    // invalid.
    updateWindow(top);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], (Rect{0, 0, 200, 100}));
    updateWindow(top);  // nothing invalid: no paint
    EXPECT_EQ(painted.size(), 1u);
    const Rect part{10, 20, 30, 40};
    // Only the rect (10, 20, 30, 40) is invalidated, and the next paint reports exactly that as
    // its area.
    invalidateRect(top, &part, false);
    updateWindow(top);
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1], part);
    EXPECT_EQ(pixelAt(grabWindow(top), 50, 50), rgb(200, 30, 40));
}

TEST_F(PaintTest, EraseIsAskedForOnlyWhenInvalidatedWithErase) {
    const WindowHandle top = makeTopWindow(100, 100);
    std::vector<bool> eraseFlags;
    handle(top, [&](WindowHandle w, MessageId m, WParam, LParam) -> std::optional<LResult> {
        // Returning 0 leaves the background not erased, so the paint that follows sees ps.erase
        // set.
        if (m == WM_ERASEBKGND) return 0;  // not erased: beginPaint reports it
        if (m != WM_PAINT) return std::nullopt;
        PaintStruct ps;
        beginPaint(w, ps);
        eraseFlags.push_back(ps.erase);
        endPaint(w, ps);
        return 0;
    });
    showWindow(top, SW_SHOW);
    updateWindow(top);
    messageLog().clear();
    invalidateRect(top, nullptr, false);
    updateWindow(top);
    EXPECT_EQ(countOf(top, WM_ERASEBKGND), 0);
    invalidateRect(top, nullptr, true);
    updateWindow(top);
    EXPECT_EQ(countOf(top, WM_ERASEBKGND), 1);
    // The flags are true for the first paint after showing, false for the invalidation without
    // erase (no WM_ERASEBKGND is sent), and true again when erase is asked for (one
    // WM_ERASEBKGND).
    EXPECT_EQ(eraseFlags, (std::vector<bool>{true, false, true}));
}

TEST_F(PaintTest, RepaintingAClipChildrenParentNeverRepaintsItsChildren) {
    const WindowHandle top = makeTopWindow(200, 200, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    const WindowHandle child = makeChild(top, Rect{50, 50, 150, 150});
    handle(top, fillOnPaint(rgb(0, 0, 255)));
    handle(child, fillOnPaint(rgb(0, 255, 0)));
    showWindow(top, SW_SHOW);
    processPendingEvents();
    const int childPaints = countOf(child, WM_PAINT);
    const int parentPaints = countOf(top, WM_PAINT);
    EXPECT_GE(childPaints, 1);
    for (int i = 0; i < 3; ++i) {
        // With WS_CLIPCHILDREN, each of the three rounds gives top exactly one more WM_PAINT and
        // gives the child none.
        invalidateRect(top, nullptr, false);
        updateWindow(top);
        processPendingEvents();
    }
    EXPECT_EQ(countOf(top, WM_PAINT), parentPaints + 3);
    EXPECT_EQ(countOf(child, WM_PAINT), childPaints);
    const PixelImage shot = grabWindow(top);
    // Pixel (10, 10) lies outside the child and shows the parent's blue; pixel (100, 100) lies
    // inside the child at (50, 50) to (150, 150) and keeps the child's green.
    EXPECT_EQ(pixelAt(shot, 10, 10), rgb(0, 0, 255));
    EXPECT_EQ(pixelAt(shot, 100, 100), rgb(0, 255, 0));
    // Asking for the children as well reaches them.
    redrawWindow(top, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(countOf(child, WM_PAINT), childPaints + 1);
}

TEST_F(PaintTest, HiddenWindowsKeepTheirInvalidPartForTheirFirstShow) {
    const WindowHandle top = makeTopWindow(100, 100);
    handle(top, fillOnPaint(rgb(9, 9, 9)));
    invalidateRect(top, nullptr, false);
    // While the window is hidden, updateWindow sends no paint, but the invalid area is kept until
    // the window is shown.
    updateWindow(top);
    EXPECT_EQ(countOf(top, WM_PAINT), 0);
    showWindow(top, SW_SHOW);
    updateWindow(top);
    EXPECT_EQ(countOf(top, WM_PAINT), 1);
}

// What the screen shows keeps an old paint wherever no invalidation asked for a new one; a
// child's pixels are read at its place in the top-level window.
TEST_F(PaintTest, ShownPixelsKeepWhatNoPaintRenewed) {
    const WindowHandle top = makeTopWindow(200, 100);
    const WindowHandle child = makeChild(top, Rect{120, 20, 180, 80});
    ColorRef colour = rgb(200, 30, 40);
    // The wrapper builds a fillOnPaint from the current colour on every message, so changing
    // colour later changes what the next paint fills.
    handle(top, [&colour](WindowHandle w, MessageId m, WParam p, LParam l) { return fillOnPaint(colour)(w, m, p, l); });
    handle(child, fillOnPaint(rgb(0, 255, 0)));
    // A window that was never shown has no shown pixels.
    EXPECT_TRUE(grabShownPixels(top).pixels.empty());  // not shown yet
    showWindow(top, SW_SHOW);
    processPendingEvents();
    colour = rgb(0, 0, 255);
    const Rect part{0, 0, 50, 100};
    // Only the left strip x 0 to 50 is repainted blue. x = 80 keeps the old red, and x = 150 lies
    // in the child (120 to 180) and stays green.
    invalidateRect(top, &part, false);
    processPendingEvents();
    const PixelImage shown = grabShownPixels(top);
    ASSERT_EQ(shown.width, 200);
    EXPECT_EQ(pixelAt(shown, 10, 50), rgb(0, 0, 255));
    EXPECT_EQ(pixelAt(shown, 80, 50), rgb(200, 30, 40));  // the old paint
    EXPECT_EQ(pixelAt(shown, 150, 50), rgb(0, 255, 0));
    const PixelImage childShown = grabShownPixels(child);
    // The child's shown image is cut at its place in top: 180 - 120 = 60 pixels wide.
    ASSERT_EQ(childShown.width, 60);
    EXPECT_EQ(pixelAt(childShown, 0, 0), rgb(0, 255, 0));
}

TEST_F(PaintTest, AWindowContextOutsidePaintingMeasuresText) {
    const WindowHandle tip = makeTopWindow(100, 40, WS_POPUP);
    const DcHandle dc = getDc(tip);
    ASSERT_TRUE(dc);
    Rect measured{0, 0, 380, 0};
    // DT_CALCRECT measures without drawing, wrapping at the 380-pixel width and writing the needed
    // size back into the rect's right and bottom.
    drawText(dc, L"Select Tool. Shortcut: Q.", measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_GT(measured.right, 40);
    EXPECT_GT(measured.bottom, 8);
    // releaseDc returns 1, and the released context is no longer a valid one.
    EXPECT_EQ(releaseDc(tip, dc), 1);
    EXPECT_FALSE(isDc(dc));
}

using SubclassTest = WindowTest;

std::vector<std::string>& subclassTrace() {
    // The function-local static keeps entries across calls and tests, so each test clears it
    // before use.
    static std::vector<std::string> trace;
    return trace;
}

LResult tracingSubclass(WindowHandle w, MessageId m, WParam wp, LParam lp, std::uintptr_t id, std::uintptr_t ref) {
    if (m == WM_USER) subclassTrace().push_back("sub" + std::to_string(id) + ":" + std::to_string(ref));
    // With id 2 and reference 99, the subclass removes itself and still passes the message on
    // through defSubclassProc in the same call.
    if (m == WM_USER && id == 2 && ref == 99) removeWindowSubclass(w, &tracingSubclass, 2);
    return defSubclassProc(w, m, wp, lp);
}

TEST_F(SubclassTest, NewestSubclassSeesMessagesFirstAndCanRemoveItself) {
    const WindowHandle w = makeTopWindow();
    subclassTrace().clear();
    handle(w, [](WindowHandle, MessageId m, WParam, LParam) -> std::optional<LResult> {
        if (m == WM_USER) {
            subclassTrace().push_back("own");
            return 7;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(setWindowSubclass(w, &tracingSubclass, 1, 10));
    ASSERT_TRUE(setWindowSubclass(w, &tracingSubclass, 2, 20));
    EXPECT_EQ(sendMessage(w, WM_USER, 0, 0), 7);
    // Subclass 2, added last, runs first, then subclass 1, then the window's own handler. The own
    // handler's 7 comes back through both subclasses.
    EXPECT_EQ(subclassTrace(), (std::vector<std::string>{"sub2:20", "sub1:10", "own"}));
    // Setting it again only changes the reference data; removing itself mid-message still passes on.
    subclassTrace().clear();
    // The same procedure and id 2 with reference 99 replaces the reference data instead of adding
    // a third subclass.
    setWindowSubclass(w, &tracingSubclass, 2, 99);
    sendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(subclassTrace(), (std::vector<std::string>{"sub2:99", "sub1:10", "own"}));
    subclassTrace().clear();
    sendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(subclassTrace(), (std::vector<std::string>{"sub1:10", "own"}));
    // The self-removal already took subclass 2 out, so a second removal returns false.
    EXPECT_FALSE(removeWindowSubclass(w, &tracingSubclass, 2));
}

std::vector<MessageId>& tipTrace() {
    // The function-local static holds every message the tip subclass sees, in order.
    static std::vector<MessageId> trace;
    return trace;
}

// What a hover-tip subclass does: watch the control's mouse, ask for the leave, remove itself at
// the end.
LResult tipSubclass(WindowHandle w, MessageId m, WParam wp, LParam lp, std::uintptr_t id, std::uintptr_t) {
    tipTrace().push_back(m);
    // Each mouse move asks for a WM_MOUSELEAVE once the cursor leaves the button.
    if (m == WM_MOUSEMOVE) trackMouseEvent(TrackMouseEventRequest{TME_LEAVE, w, 0});
    // The subclass removes itself on WM_NCDESTROY, the last message in the expected list.
    if (m == WM_NCDESTROY) removeWindowSubclass(w, &tipSubclass, id);
    return defSubclassProc(w, m, wp, lp);
}

TEST_F(SubclassTest, ASubclassOfAButtonSeesItsMouseBeforeTheButtonAndItsEnd) {
    const WindowHandle top = makeTopWindow(300, 200);
    const WindowHandle button =
        makeChild(top, Rect{10, 10, 110, 40}, 1101, L"BUTTON", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, L"Cube");
    const WindowHandle other = makeChild(top, Rect{150, 10, 250, 40});
    // The tip: an owned popup that never takes the focus.
    const WindowHandle tip = createWindowEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"BhRecording", L"",
                                            WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, top, 0, {}, nullptr);
    showWindow(top, SW_SHOW);
    setFocus(other);
    tipTrace().clear();
    ASSERT_TRUE(setWindowSubclass(button, &tipSubclass, 4200, 0));
    moveMouse(button, Point{5, 5});
    // The tip is shown without activation, so the focus stays on other. Its rect runs from (30,
    // 40) to (30 + 180, 40 + 34) = (210, 74).
    setWindowPos(tip, HWND_TOPMOST, 30, 40, 180, 34, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_TRUE(isWindowVisible(tip));
    EXPECT_EQ(getFocus(), other);
    Rect tipRect;
    getWindowRect(tip, tipRect);
    EXPECT_EQ(tipRect, (Rect{30, 40, 210, 74}));
    // The press gives the button the focus and the capture. Moving over other sends WM_MOUSELEAVE,
    // yet the move still goes to the button, and the release ends the capture with
    // WM_CAPTURECHANGED.
    pressMouse(button, Point{5, 5});
    moveMouse(other, Point{5, 5});
    releaseMouse(other, Point{5, 5});
    destroyWindow(button);
    // The capture keeps the button's mouse while the cursor is over its neighbour; the leave still
    // comes as the cursor leaves. Destroyed with the focus, the button just loses it.
    const std::vector<MessageId> expected{WM_MOUSEMOVE,      WM_LBUTTONDOWN, WM_SETFOCUS,
                                          WM_MOUSELEAVE,     WM_MOUSEMOVE,   WM_LBUTTONUP,
                                          WM_CAPTURECHANGED, WM_DESTROY,     WM_NCDESTROY};
    std::vector<MessageId> seen;
    // Paint and erase messages are left out because their count depends on how the button is
    // drawn.
    for (MessageId m : tipTrace())
        if (m != WM_PAINT && m != WM_ERASEBKGND) seen.push_back(m);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(getFocus());
}

TEST(PlatformSystem, ExecutablePathIsCutWhenTheBufferIsShort) {
    wchar_t full[4096];
    const int length = getModuleFileName({}, full, 4096);
    ASSERT_GT(length, 0);
    EXPECT_NE(std::wstring(full).find(L"brimholt-tests-platform"), std::wstring::npos);
    wchar_t shortBuffer[8];
    // With an 8-character buffer, getModuleFileName returns 8 and fills it with the first 7
    // characters of the path plus a terminator.
    EXPECT_EQ(getModuleFileName({}, shortBuffer, 8), 8);
    EXPECT_EQ(std::wstring(shortBuffer), std::wstring(full).substr(0, 7));
    // Both calls are expected to succeed with these arguments: true from initCommonControlsEx and
    // 0 from dwmSetWindowAttribute with a null window.
    EXPECT_TRUE(initCommonControlsEx(InitCommonControlsInfo{8, 0xFF}));
    const int on = 1;
    EXPECT_EQ(dwmSetWindowAttribute({}, 20, &on, 4), 0);
}

}  // namespace
}  // namespace bh
