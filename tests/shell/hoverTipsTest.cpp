// Hover tips in the real window, on the manual timer clock: the 360 ms delay, following the
// cursor, hiding on a press, leave or disable, the registrations, and the tip's size and place.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "shell/hoverTips.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

class HoverTipTest : public StudioWindowTest {
protected:
    void SetUp() override {
        useManualTimerClock();
        StudioWindowTest::SetUp();
    }
    WindowHandle tip() { return appState.ui.hoverTipWindow; }
    Rect tipRect() {
        Rect r;
        getWindowRect(tip(), r);
        return r;
    }
};

TEST_F(HoverTipTest, OpensAfterTheDelayAndFollowsTheCursor) {
    const WindowHandle file = control(C::fileMenuButton);
    moveMouse(file, Point{10, 10});
    EXPECT_EQ(appState.hoverControl, file);
    advanceTimerClock(359);
    processPendingEvents();
    EXPECT_FALSE(isWindowVisible(tip()));
    advanceTimerClock(1);
    processPendingEvents();
    ASSERT_TRUE(isWindowVisible(tip()));
    EXPECT_EQ(textOf(tip()), L"File menu: New, Open, Save, Save As, and Exit. Exit uses the dark unsaved-changes "
                             L"confirmation.");
    Point cursor{10, 10};
    clientToScreen(file, cursor);
    EXPECT_EQ(tipRect().left, cursor.x + 18);
    EXPECT_EQ(tipRect().top, cursor.y + 22);
    // Moving within the control moves the tip at once.
    moveMouse(file, Point{14, 12});
    EXPECT_TRUE(isWindowVisible(tip()));
    EXPECT_EQ(tipRect().left, cursor.x + 4 + 18);
    // A press hides it; the release does not bring it back.
    pressMouse(file, Point{14, 12});
    EXPECT_FALSE(isWindowVisible(tip()));
    EXPECT_FALSE(appState.hoverControl);
    releaseMouse(file, Point{14, 12}, MouseButton::Left);
    scriptMenuAnswer(0);  // the File menu the click opened
    advanceTimerClock(1000);
    EXPECT_FALSE(isWindowVisible(tip()));
}

TEST_F(HoverTipTest, AnotherControlRestartsTheDelay) {
    moveMouse(control(C::editMenuButton), Point{5, 5});
    advanceTimerClock(300);
    moveMouse(control(C::createMenuButton), Point{5, 5});
    advanceTimerClock(300);
    EXPECT_FALSE(isWindowVisible(tip()));
    EXPECT_EQ(appState.hoverTipText, L"Create menu: add primitives, curves, cameras, lights, empties, text, and groups.");
    advanceTimerClock(60);
    EXPECT_TRUE(isWindowVisible(tip()));
}

TEST_F(HoverTipTest, HiddenOrDisabledControlsShowNoTip) {
    const WindowHandle help = control(C::helpMenuButton);
    moveMouse(help, Point{5, 5});
    enableWindow(help, false);  // pending: disabling stops it
    EXPECT_FALSE(appState.hoverControl);
    advanceTimerClock(400);
    EXPECT_FALSE(isWindowVisible(tip()));
    trackHoverTip(help);  // a disabled control starts nothing
    EXPECT_FALSE(appState.hoverControl);
    const WindowHandle hidden = control(C::timelineMenuButton);  // kept hidden by the layout
    trackHoverTip(hidden);
    EXPECT_FALSE(appState.hoverControl);
    // Leaving the control hides a shown tip.
    const WindowHandle edit = control(C::editMenuButton);
    moveMouse(edit, Point{5, 5});
    advanceTimerClock(360);
    ASSERT_TRUE(isWindowVisible(tip()));
    sendMessage(edit, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(isWindowVisible(tip()));
}

TEST_F(HoverTipTest, RegistrationsAndTheirSizes) {
    EXPECT_EQ(appState.hoverTips.size(), 157u);
    const WindowHandle file = control(C::fileMenuButton);
    registerHoverTip(file, L"Short");
    registerHoverTip(file, L"");        // ignored
    registerHoverTip(WindowHandle{}, L"x");  // ignored
    EXPECT_EQ(appState.hoverTips.size(), 157u);
    EXPECT_EQ(appState.hoverTips.front().text, L"Short");
    moveMouse(file, Point{5, 5});
    advanceTimerClock(360);
    EXPECT_EQ(tipRect().right - tipRect().left, 180);  // one word: the narrowest tip
    EXPECT_LT(tipRect().bottom - tipRect().top, 60);
    registerHoverTip(file, std::wstring(3000, L'w') + L" " + std::wstring(3000, L'w'));
    moveMouse(file, Point{6, 5});  // a new text for the same control starts over
    advanceTimerClock(360);
    EXPECT_EQ(tipRect().right - tipRect().left, 430);
    EXPECT_LE(tipRect().bottom - tipRect().top, 160);
}

TEST(HoverTipPlacement, FlipsAtTheWorkAreaEdgesAndClampsItsSize) {
    const Rect work{0, 0, 1600, 1000};
    struct Case {
        Point cursor;
        int textWidth;
        int textHeight;
        const Rect* area;
        Rect expected;
    };
    const Case cases[] = {
        {{100, 100}, 50, 16, &work, {118, 122, 298, 156}},           // at least 180 x 34
        {{100, 100}, 900, 900, &work, {118, 122, 548, 282}},         // at most 430 x 160
        {{1500, 100}, 200, 20, &work, {1256, 122, 1482, 160}},        // right edge: left of the cursor
        {{100, 950}, 200, 20, &work, {118, 894, 344, 932}},          // bottom edge: above the cursor
        {{1590, 990}, 200, 20, &work, {1346, 934, 1572, 972}},        // both
        {{-50, -60}, 200, 20, &work, {8, 8, 234, 46}},               // never closer than 8 to left/top
        {{1590, 990}, 200, 20, nullptr, {1608, 1012, 1834, 1050}},    // no work area: the offset only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeHoverTip(c.cursor, c.textWidth, c.textHeight, c.area), c.expected)
            << c.cursor.x << "," << c.cursor.y;
    }
}

}  // namespace
}  // namespace bh
