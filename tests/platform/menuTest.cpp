// Popup menus: owner-drawn items measured and drawn by the owner, scripted and dismissed answers,
// keyboard, hover and click tracking, submenus, the background brush and separators, menus kept on
// screen and scrolling when taller than it, and destroying the owner from a menu command.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/input.h"
#include "platform/menu.h"
#include "platform/messageLoop.h"
#include "recordingWindows.h"

namespace bh {
namespace {

// The background brush colour, the owner's fill for an unselected item and its fill for a selected
// one; the pixel checks compare screenshots against these exact values.
const ColorRef kMenuBackground = rgb(24, 29, 38);
const ColorRef kItemColour = rgb(20, 25, 34);
const ColorRef kSelectedColour = rgb(38, 93, 165);

// An owner window that measures every menu item 282 (or itemWidth) x 34, fills items with a colour that shows
// the selected state, and keeps copies of what it was asked to draw.
struct MenuOwner {
    WindowHandle window;
    // Copies of every draw and measure request, taken before the owner answers.
    std::vector<DrawItemStruct> drawn;
    std::vector<MeasureItemStruct> measured;
    // Each label sits in its own heap string, so the c_str pointer given to the menu as item data
    // stays valid when the vector reallocates.
    std::vector<std::unique_ptr<std::wstring>> labels;  // alive until the menus are destroyed
    // One brush is shared by every menu darkMenu makes; it is deleted only in the destructor,
    // after the tests have destroyed their menus.
    BrushHandle background = createSolidBrush(kMenuBackground);
    // Width the owner answers for every item; a test may change it before building a menu.
    int itemWidth = 282;

    MenuOwner() {
        window = makeTopWindow(800, 600);
        showWindow(window, SW_SHOW);
        handle(window, [this](WindowHandle, MessageId m, WParam, LParam lp) -> std::optional<LResult> {
            if (m == WM_MEASUREITEM) {
                auto* item = reinterpret_cast<MeasureItemStruct*>(lp);
                // The copy is taken before the answer is written, so measured keeps the request as
                // the menu sent it.
                measured.push_back(*item);
                item->itemWidth = itemWidth;
                item->itemHeight = 34;
                return 1;
            }
            if (m == WM_DRAWITEM) {
                const auto* item = reinterpret_cast<DrawItemStruct*>(lp);
                drawn.push_back(*item);
                // A new brush is made for each item and deleted right after the fill; the selected
                // state alone decides which colour is used.
                const BrushHandle brush = createSolidBrush((item->itemState & ODS_SELECTED) ? kSelectedColour : kItemColour);
                fillRect(item->hdc, item->rcItem, brush);
                deleteObject(brush);
                return 1;
            }
            return std::nullopt;
        });
    }
    ~MenuOwner() {
        // The handler captures this, so it is removed before the owner goes away, and only then is
        // the brush deleted.
        messageHandlers().erase(window.value);
        deleteObject(background);
    }
    const wchar_t* label(const std::wstring& text) {
        labels.push_back(std::make_unique<std::wstring>(text));
        return labels.back()->c_str();
    }
    MenuHandle darkMenu() {
        const MenuHandle menu = createPopupMenu();
        MenuInfo info;
        info.mask = MIM_BACKGROUND;
        info.background = background;
        // MIM_BACKGROUND in the mask makes setMenuInfo use the brush, which paints the menu around
        // the owner's items.
        setMenuInfo(menu, info);
        return menu;
    }
    void item(MenuHandle menu, int id, const std::wstring& text) {
        appendMenu(menu, MF_OWNERDRAW, static_cast<std::uintptr_t>(id), label(text));
    }
    void submenu(MenuHandle menu, MenuHandle sub, const std::wstring& text) {
        // For a submenu entry, the submenu's handle takes the place of the command id.
        appendMenu(menu, MF_POPUP | MF_OWNERDRAW, sub.value, label(text));
    }
    // Create-like menu: Cube, a separator, a submenu of three primitives, Camera.
    MenuHandle createMenu() {
        // Resulting indexes: 0 Cube (1101), 1 separator, 2 submenu entry with Plane, Sphere and
        // Cylinder (1105 to 1107), 3 Camera (1102).
        const MenuHandle menu = darkMenu();
        const MenuHandle primitives = darkMenu();
        item(primitives, 1105, L"Plane");
        item(primitives, 1106, L"Sphere");
        item(primitives, 1107, L"Cylinder");
        item(menu, 1101, L"Cube");
        appendMenu(menu, MF_SEPARATOR, 0, nullptr);
        submenu(menu, primitives, L"Mesh Primitives  >");
        item(menu, 1102, L"Camera");
        return menu;
    }
    // TPM_RETURNCMD in the default flags makes trackPopupMenu return the chosen id instead of
    // posting it.
    int track(MenuHandle menu, Point at = Point{200, 150}, unsigned flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD) {
        return trackPopupMenu(menu, flags, at.x, at.y, window);
    }
};

// Level 0 is the menu that was opened and level 1 its open submenu; a level of -1 marks an item
// that was not found.
OpenMenuItem openItem(int level, int index) {
    for (const OpenMenuItem& item : readOpenMenuItems())
        if (item.level == level && item.index == index) return item;
    OpenMenuItem none;
    none.level = -1;
    return none;
}

// Returns -2 when the highlighted item opens a submenu and -1 when nothing on that level is
// highlighted.
int highlightedId(int level) {
    for (const OpenMenuItem& item : readOpenMenuItems())
        if (item.level == level && item.highlighted) return item.opensSubmenu ? -2 : item.id;
    return -1;
}

Point centerOf(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

using MenuTest = WindowTest;

TEST_F(MenuTest, AScriptedAnswerIsReturnedAfterTheOwnerMeasuredEveryItem) {
    MenuOwner owner;
    const MenuHandle menu = owner.createMenu();
    scriptMenuAnswer(1106);
    EXPECT_EQ(owner.track(menu), 1106);
    ASSERT_EQ(menuRecords().size(), 1u);
    const MenuRecord& record = menuRecords()[0];
    // A scripted answer is returned without the menu ever being shown, but only after every item
    // has been measured.
    EXPECT_FALSE(record.shown);
    ASSERT_EQ(record.items.size(), 4u);
    EXPECT_EQ(record.items[0].id, 1101);
    EXPECT_EQ(record.items[0].label, L"Cube");
    EXPECT_EQ(record.items[0].width, 282);
    EXPECT_EQ(record.items[0].height, 34);
    EXPECT_EQ(record.items[1].flags, MF_SEPARATOR);
    EXPECT_EQ(record.items[2].label, L"Mesh Primitives  >");
    ASSERT_EQ(record.items[2].submenu.size(), 3u);
    EXPECT_EQ(record.items[2].submenu[1].id, 1106);
    // Each owner-drawn item was measured with its label as item data.
    ASSERT_FALSE(owner.measured.empty());
    EXPECT_EQ(owner.measured[0].ctlType, ODT_MENU);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(owner.measured[0].itemData)), L"Cube");
    // Nothing scripted: dismissed at once, and 0.
    EXPECT_EQ(owner.track(menu), 0);
    // Without the return-command flag the choice arrives as a posted command.
    scriptMenuAnswer(1102);
    // Without TPM_RETURNCMD a choice returns 1 and the command is posted, so it arrives only once
    // pending events are processed.
    EXPECT_EQ(owner.track(menu, Point{10, 10}, TPM_LEFTALIGN), 1);
    EXPECT_EQ(countOf(owner.window, WM_COMMAND), 0);
    processPendingEvents();
    ASSERT_EQ(notificationsTo(owner.window).size(), 1u);
    EXPECT_EQ(notificationsTo(owner.window)[0].id, 1102u);
    destroyMenu(menu);
}

TEST_F(MenuTest, KeysMoveTheHighlightPastSeparatorsAndChooseOrDismiss) {
    MenuOwner owner;
    const MenuHandle menu = owner.createMenu();
    std::vector<int> highlights;
    queueNestedLoopAction([&] {
        typeKey(VK_DOWN);
        // From no highlight, Down goes to Cube, the next Down skips the separator to the submenu
        // entry (-2), then Camera, and the last wraps around to Cube.
        highlights.push_back(highlightedId(0));
        typeKey(VK_DOWN);  // over the separator
        highlights.push_back(highlightedId(0));
        typeKey(VK_DOWN);
        highlights.push_back(highlightedId(0));
        typeKey(VK_DOWN);  // wraps around
        highlights.push_back(highlightedId(0));
        // Cleared before the repaint, so drawn holds only what was painted with Cube highlighted.
        owner.drawn.clear();
        processPendingEvents();
        typeKey(VK_RETURN);
    });
    EXPECT_EQ(owner.track(menu), 1101);
    EXPECT_EQ(highlights, (std::vector<int>{1101, -2, 1102, 1101}));
    // The owner drew the highlighted item as selected and the others not.
    bool sawSelectedCube = false;
    for (const DrawItemStruct& d : owner.drawn) {
        EXPECT_EQ(d.ctlType, ODT_MENU);
        if (d.itemId == 1101) sawSelectedCube = sawSelectedCube || (d.itemState & ODS_SELECTED);
        if (d.itemId == 1102) {
            EXPECT_EQ(d.itemState & ODS_SELECTED, 0u);
        }
    }
    EXPECT_TRUE(sawSelectedCube);
    EXPECT_TRUE(menuRecords().back().shown);
    queueNestedLoopAction([] {
        typeKey(VK_DOWN);
        typeKey(VK_ESCAPE);
    });
    // Escape dismisses the menu, and a dismissed menu returns 0.
    EXPECT_EQ(owner.track(menu), 0);
    destroyMenu(menu);
}

TEST_F(MenuTest, HoverHighlightsAClickChoosesAndAClickElsewhereDismisses) {
    MenuOwner owner;
    const MenuHandle menu = owner.createMenu();
    int hovered = 0;
    queueNestedLoopAction([&] {
        // openItem(0, 3) is Camera; its rectangle is in screen coordinates, so the pointer moves
        // there with the on-screen helpers.
        const Rect camera = openItem(0, 3).screenRect;
        moveMouseOnScreen(centerOf(camera));
        hovered = highlightedId(0);
        clickOnScreen(centerOf(camera));
    });
    EXPECT_EQ(owner.track(menu), 1102);
    EXPECT_EQ(hovered, 1102);
    queueNestedLoopAction([&] {
        moveMouseOnScreen(centerOf(openItem(0, 0).screenRect));
        clickOnScreen(Point{700, 500});
    });
    EXPECT_EQ(owner.track(menu), 0);
    // The dismissing click closes the menu without being delivered to the owner window beneath it.
    EXPECT_EQ(countOf(owner.window, WM_LBUTTONDOWN), 0);  // the dismissing click went nowhere
    destroyMenu(menu);
}

TEST_F(MenuTest, SubmenusOpenByKeyOrHoverAndCloseLevelByLevel) {
    MenuOwner owner;
    const MenuHandle menu = owner.createMenu();
    std::size_t levelsAfterRight = 0;
    int firstInSubmenu = 0;
    std::size_t levelsAfterEscape = 0;
    queueNestedLoopAction([&] {
        typeKey(VK_DOWN);
        typeKey(VK_DOWN);  // the submenu entry
        typeKey(VK_RIGHT);
        // Right on the submenu entry opens a second level, with its first item, Plane,
        // highlighted.
        levelsAfterRight = readOpenMenuRects().size();
        firstInSubmenu = highlightedId(1);
        typeKey(VK_ESCAPE);  // closes the submenu only
        levelsAfterEscape = readOpenMenuRects().size();
        typeKey(VK_ESCAPE);
    });
    EXPECT_EQ(owner.track(menu), 0);
    EXPECT_EQ(levelsAfterRight, 2u);
    EXPECT_EQ(firstInSubmenu, 1105);
    EXPECT_EQ(levelsAfterEscape, 1u);
    // Resting on the entry opens the submenu beside it; a click in it chooses.
    Rect parent;
    Rect child;
    queueNestedLoopAction([&] {
        moveMouseOnScreen(centerOf(openItem(0, 2).screenRect));
        // A submenu opens only after the pointer has rested on its entry, so events run until a
        // second menu rectangle appears.
        processEventsUntil([] { return readOpenMenuRects().size() == 2; });
        const auto rects = readOpenMenuRects();
        ASSERT_EQ(rects.size(), 2u);
        parent = rects[0];
        child = rects[1];
        clickOnScreen(centerOf(openItem(1, 2).screenRect));
    });
    EXPECT_EQ(owner.track(menu), 1107);
    // The submenu opens beside its parent, starting no more than 6 pixels inside the parent's
    // right edge.
    EXPECT_GE(child.left, parent.right - 6);
    // Submenu entries reach the owner's painter with no command id.
    bool entryDrawnWithoutId = false;
    for (const DrawItemStruct& d : owner.drawn)
        if (std::wstring(reinterpret_cast<const wchar_t*>(d.itemData)) == L"Mesh Primitives  >")
            entryDrawnWithoutId = d.itemId == 0;
    EXPECT_TRUE(entryDrawnWithoutId);
    destroyMenu(menu);
}

TEST_F(MenuTest, TheBackgroundBrushFillsTheMenuAndSeparatorsAreDrawnOnIt) {
    MenuOwner owner;
    const MenuHandle menu = owner.createMenu();
    PixelImage shot;
    Rect separator;
    Rect menuRect;
    queueNestedLoopAction([&] {
        // The menu can only be grabbed while it is open, so the shot, the separator's rectangle
        // and the menu's rectangle are all read inside the nested loop.
        shot = grabOpenMenu(0);
        separator = openItem(0, 1).screenRect;
        menuRect = readOpenMenuRects()[0];
    });
    owner.track(menu);
    // Wider than the 282-pixel items, so the columns at the edges belong to the menu around them.
    ASSERT_GT(shot.width, 282);
    // Around the items the menu shows its background brush.
    EXPECT_EQ(pixelAt(shot, 2, 2), kMenuBackground);
    EXPECT_EQ(pixelAt(shot, shot.width - 3, shot.height - 3), kMenuBackground);
    EXPECT_EQ(pixelAt(shot, 100, 10), kItemColour);  // the owner drew the first item
    // The separator's screen rectangle is turned into rows of the shot by taking away the menu's
    // top edge.
    const int top = separator.top - menuRect.top;
    const int height = separator.bottom - separator.top;
    EXPECT_EQ(height, 9);
    int lineRows = 0;
    // Of the separator's 9 rows, exactly one at x=100 differs from the background: the line drawn
    // on it.
    for (int y = top; y < top + height; ++y) lineRows += pixelAt(shot, 100, y) != kMenuBackground;
    EXPECT_EQ(lineRows, 1);
    destroyMenu(menu);
}

TEST_F(MenuTest, MenusStayOnTheScreenAndTallOnesScroll) {
    MenuOwner owner;
    MonitorInfo info;
    getMonitorInfo(monitorFromPoint(Point{0, 0}, MONITOR_DEFAULTTONEAREST), info);
    const MenuHandle small = owner.createMenu();
    Rect placed;
    queueNestedLoopAction([&] { placed = readOpenMenuRects()[0]; });
    // Opened 20 pixels from the work area's bottom-right corner, the menu must be moved so that it
    // fits inside.
    owner.track(small, Point{info.work.right - 20, info.work.bottom - 20});
    EXPECT_LE(placed.right, info.work.right);
    EXPECT_LE(placed.bottom, info.work.bottom);
    EXPECT_GE(placed.left, info.work.left);
    destroyMenu(small);

    // At 34 pixels a row, 80 items are 2720 pixels and 512 items are 17408, so the test expects
    // the last row to be hidden at first.
    for (int count : {80, 512}) {
        const MenuHandle tall = owner.darkMenu();
        for (int i = 0; i < count; ++i) owner.item(tall, 52000 + i, L"Catalog: row " + std::to_wstring(i));
        Rect rect;
        bool lastHiddenAtFirst = false;
        bool lastShownAfterEnd = false;
        bool firstHiddenAfterHover = false;
        queueNestedLoopAction([&] {
            rect = readOpenMenuRects()[0];
            lastHiddenAtFirst = openItem(0, count - 1).screenRect == Rect{};
            // Resting on the lower scroll area scrolls.
            moveMouseOnScreen(Point{(rect.left + rect.right) / 2, rect.bottom - 8});
            firstHiddenAfterHover = processEventsUntil([&] { return openItem(0, 0).screenRect == Rect{}; });
            // The pointer is moved off the menu so that hovering neither scrolls nor moves the
            // highlight while End is handled.
            moveMouseOnScreen(Point{rect.left - 50, rect.top + 5});
            typeKey(VK_END);
            lastShownAfterEnd = openItem(0, count - 1).screenRect != Rect{};
            typeKey(VK_RETURN);
        });
        // End highlights the last item and Return chooses it, which is 52000 + count - 1, for
        // example 52079 for 80 items.
        EXPECT_EQ(owner.track(tall, Point{100, 40}), 52000 + count - 1) << count;
        EXPECT_LE(rect.bottom - rect.top, info.work.bottom - info.work.top);
        EXPECT_GE(rect.top, info.work.top);
        EXPECT_LE(rect.bottom, info.work.bottom);
        EXPECT_TRUE(lastHiddenAtFirst);
        EXPECT_TRUE(firstHiddenAfterHover);
        EXPECT_TRUE(lastShownAfterEnd);
        // The wheel scrolls too, and a click on a scrolled-in row chooses it.
        bool firstHiddenAfterWheel = false;
        queueNestedLoopAction([&] {
            // One negative WHEEL_DELTA notch scrolls down far enough to hide row 0, and row 4 is
            // then still on screen to be clicked.
            turnWheelOnScreen(Point{rect.left + 50, rect.top + 100}, -WHEEL_DELTA);
            firstHiddenAfterWheel = openItem(0, 0).screenRect == Rect{};
            clickOnScreen(centerOf(openItem(0, 4).screenRect));
        });
        EXPECT_EQ(owner.track(tall, Point{100, 40}), 52004);
        EXPECT_TRUE(firstHiddenAfterWheel);
        destroyMenu(tall);
    }
}

// Items measured wider than the screen make a menu as wide as the screen, and are drawn that wide.
TEST_F(MenuTest, AMenuWiderThanTheScreenIsCutToIt) {
    MenuOwner owner;
    MonitorInfo info;
    getMonitorInfo(monitorFromPoint(Point{0, 0}, MONITOR_DEFAULTTONEAREST), info);
    const int screenWidth = info.work.right - info.work.left;
    for (int measured : {500, 5000}) {
        owner.itemWidth = measured;
        owner.drawn.clear();
        const MenuHandle menu = owner.createMenu();
        Rect placed;
        queueNestedLoopAction([&] {
            placed = readOpenMenuRects()[0];
            processPendingEvents();
        });
        owner.track(menu, Point{300, 100});
        SCOPED_TRACE(measured);
        // The menu adds a 3-pixel frame on each side: 500 makes it 506 pixels wide on a wider
        // screen, while 5000 is cut to the screen's width.
        EXPECT_EQ(placed.right - placed.left, std::min(measured + 6, screenWidth));  // a 3-pixel frame
        EXPECT_GE(placed.left, info.work.left);
        EXPECT_LE(placed.right, info.work.right);
        ASSERT_FALSE(owner.drawn.empty());
        // The owner is asked to draw items as wide as the menu's inside, so a cut menu also cuts
        // its items.
        EXPECT_EQ(owner.drawn[0].rcItem.right - owner.drawn[0].rcItem.left, placed.right - placed.left - 6);
        destroyMenu(menu);
    }
}

TEST_F(MenuTest, DestroyingAMenuTakesItsSubmenusAndStaleMenusAreHarmless) {
    MenuOwner owner;
    const MenuHandle menu = owner.darkMenu();
    const MenuHandle sub = owner.darkMenu();
    owner.item(sub, 1, L"One");
    owner.submenu(menu, sub, L"Sub  >");
    EXPECT_EQ(getMenuItemCount(menu), 1);
    // Destroying a menu also destroys its submenus, so sub is no longer a menu.
    EXPECT_TRUE(destroyMenu(menu));
    EXPECT_FALSE(isMenu(sub));
    EXPECT_FALSE(destroyMenu(menu));
    EXPECT_FALSE(appendMenu(menu, MF_OWNERDRAW, 5, L"x"));
    scriptMenuAnswer(5);
    // A destroyed menu cannot be tracked: it returns 0 even with an answer scripted.
    EXPECT_EQ(owner.track(menu), 0);
    const MenuHandle other = owner.darkMenu();
    // Appending a destroyed submenu fails and adds nothing to the menu.
    EXPECT_FALSE(appendMenu(other, MF_POPUP, sub.value, L"gone"));
    EXPECT_EQ(getMenuItemCount(other), 0);
    destroyMenu(other);
}

TEST_F(MenuTest, AMenuCommandCanDestroyTheOwnerDeepInTheStack) {
    MenuOwner owner;
    const WindowHandle button =
        makeChild(owner.window, Rect{10, 10, 110, 40}, 9001, L"BUTTON", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, L"File");
    const MenuHandle menu = owner.createMenu();
    bool afterMenu = false;
    // The button's click opens the menu; the command chosen destroys the whole window.
    handle(owner.window, [&, previous = messageHandlers()[owner.window.value]](
                             WindowHandle w, MessageId m, WParam wp, LParam lp) -> std::optional<LResult> {
        if (m == WM_COMMAND && loWord(wp) == 9001) {
            queueNestedLoopAction([&] { clickOnScreen(centerOf(openItem(0, 0).screenRect)); });
            // The menu is tracked inside the WM_COMMAND handling of the button's click, so
            // destroying the window happens several calls deep in the stack.
            const int chosen = trackPopupMenu(menu, TPM_RETURNCMD, 30, 50, w);
            if (chosen == 1101) destroyWindow(w);
            // Destroying the owner also destroys its child button, and both handles are checked
            // before the handler returns.
            afterMenu = !isWindow(w) && !isWindow(button);
            return 0;
        }
        // previous is a copy of the MenuOwner handler taken when this one was installed, so
        // measure and draw requests still reach it.
        return previous(w, m, wp, lp);
    });
    clickAt(button, Point{5, 5});
    EXPECT_TRUE(afterMenu);
    // Running the queue after the destruction must leave the owner destroyed.
    processPendingEvents();
    EXPECT_FALSE(isWindow(owner.window));
    destroyMenu(menu);
}

}  // namespace
}  // namespace bh
