// Owner-drawn buttons and menu items painted into a memory surface: the accent, pressed, focused,
// menu-bar, icon-only and rail looks, and a menu item's highlight and submenu arrow.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "chrome/chromeColor.h"
#include "chrome/chromeControls.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/applicationReset.h"
#include "shell/mainControls.h"
#include "shell/ownerDraw.h"
#include "tests/shell/shellFixtures.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

class OwnerDrawTest : public testing::Test {
protected:
    AppStateRestore restore;
    WindowHandle owner;
    void SetUp() override {
        resetApplicationState();
        owner = createPlainOwner(0, 0, 400, 300);
    }
    DrawItemStruct buttonItem(const DrawingCanvas& s, int id, const std::wstring& text, Rect rect, unsigned state = 0) {
        DrawItemStruct item;
        item.ctlType = ODT_BUTTON;
        item.ctlId = static_cast<unsigned>(id);
        item.hwndItem = createOwnerDrawButton(owner, text, id);
        item.hdc = s.dc;
        item.rcItem = rect;
        item.itemState = state;
        return item;
    }
};

TEST_F(OwnerDrawTest, AccentPlainAndPressedButtons) {
    DrawingCanvas s(400, 120);
    drawOwnerButton(buttonItem(s, kCommandAddCube, L"Cube", Rect{10, 10, 110, 46}));    // always accent
    drawOwnerButton(buttonItem(s, kCommandMoveTool, L"Move", Rect{130, 10, 230, 46}));  // Move is not active
    drawOwnerButton(buttonItem(s, kCommandMoveTool, L"Move", Rect{250, 10, 350, 46}, ODS_SELECTED));  // pressed
    // Row 1 of 36 of each gradient, right of the icon and text, inside the rounded outline.
    EXPECT_EQ(s.at(100, 11), blendColor(rgb(34, 110, 205), rgb(25, 78, 150), 1.0 / 36));
    EXPECT_EQ(s.at(220, 11), blendColor(rgb(34, 41, 53), rgb(25, 31, 41), 1.0 / 36));
    EXPECT_EQ(s.at(340, 11),
              blendColor(darkenColor(rgb(34, 41, 53), 0.25), darkenColor(rgb(25, 31, 41), 0.25), 1.0 / 36));
    // Outlines: accent blue, plain grey.
    EXPECT_EQ(s.at(60, 10), rgb(73, 154, 255));
    EXPECT_EQ(s.at(180, 10), rgb(58, 68, 84));
}

TEST_F(OwnerDrawTest, ActiveFollowsTheEditorState) {
    EXPECT_TRUE(isCommandButtonActive(kCommandSelectTool));  // the Select tool at start
    EXPECT_TRUE(isCommandButtonActive(kCommandObjectMode));  // Object mode
    EXPECT_FALSE(isCommandButtonActive(kMenuAxis));
    appState.transformTool = TransformTool::Scale;
    appState.axisConstraint = AxisConstraint::Y;
    appState.interactionMode = InteractionMode::EditCurve;
    appState.snapEnabled = true;
    EXPECT_TRUE(isCommandButtonActive(kCommandScaleTool));
    EXPECT_FALSE(isCommandButtonActive(kCommandSelectTool));
    EXPECT_TRUE(isCommandButtonActive(kCommandAxisY));
    EXPECT_TRUE(isCommandButtonActive(kMenuAxis));
    EXPECT_TRUE(isCommandButtonActive(kMenuSelection));
    EXPECT_TRUE(isCommandButtonActive(kCommandEditCurveMode));
    EXPECT_TRUE(isCommandButtonActive(kCommandToggleSnap));
    EXPECT_TRUE(isCommandButtonActive(kCommandRailOutliner));  // the Outliner panel
    EXPECT_FALSE(isCommandButtonActive(kCommandAddCube));
}

TEST_F(OwnerDrawTest, MenuBarButtonIsFlatWithAFocusLine) {
    DrawingCanvas s(300, 60);
    drawOwnerButton(buttonItem(s, kMenuFile, L"File", Rect{10, 10, 56, 34}));
    drawOwnerButton(buttonItem(s, kMenuEdit, L"Edit", Rect{100, 10, 146, 34}, ODS_FOCUS));
    EXPECT_EQ(s.at(12, 12), rgb(18, 23, 31));
    EXPECT_EQ(s.at(20, 32), rgb(18, 23, 31));   // no line without the focus
    EXPECT_EQ(s.at(110, 32), rgb(78, 151, 245));
}

TEST_F(OwnerDrawTest, IconOnlyAndRailButtons) {
    DrawingCanvas s(300, 100);
    // A narrow button without text: only the icon, inset by 5 (the strip's Object mode button is
    // active, so its cube is drawn in near-white on the accent gradient).
    drawOwnerButton(buttonItem(s, kCommandObjectMode, L"", Rect{10, 10, 38, 36}));
    int light = 0;
    for (int y = 15; y < 31; ++y) {
        for (int x = 15; x < 33; ++x) light += s.at(x, y) == rgb(245, 250, 255) ? 1 : 0;
    }
    EXPECT_GT(light, 10);

    appState.activeRailPanel = RailPanel::Assets;
    drawOwnerButton(buttonItem(s, kCommandRailAssets, L"Assets", Rect{100, 10, 154, 68}));
    drawOwnerButton(buttonItem(s, kCommandRailOutliner, L"Outliner", Rect{200, 10, 254, 68}));
    EXPECT_EQ(s.at(127, 11), blendColor(rgb(27, 100, 188), rgb(18, 70, 136), 1.0 / 58));
    EXPECT_EQ(s.at(227, 11), blendColor(rgb(10, 17, 27), rgb(12, 20, 32), 1.0 / 58));
    EXPECT_EQ(s.at(127, 10), rgb(77, 158, 255));
    EXPECT_EQ(s.at(227, 10), rgb(32, 49, 72));
}

// A label that fits sits beside the icon, from left + 35 (left + 31 below 92 pixels) to right - 6;
// one that cannot show whole there takes the icon's room, from left + 6 ("Apply Meta" and
// "Apply Key" in 80 pixels), and is cut at the end only when even that is too narrow.
TEST_F(OwnerDrawTest, ALabelSitsBesideItsIconOrTakesTheIconsRoom) {
    struct Case {
        int id;
        const wchar_t* label;
        Rect rect;
        Rect textBox;
        Rect icon;  // empty: no icon is drawn
    };
    const Case cases[] = {
        {kCommandApplyKeyMetadata, L"Apply", {10, 10, 110, 36}, {45, 10, 104, 36}, {18, 17, 39, 29}},
        {kCommandPreviousInspectorKey, L"Prev", {10, 10, 90, 36}, {41, 10, 84, 36}, {18, 17, 34, 29}},
        {kCommandApplyKeyMetadata, L"Apply Meta", {10, 10, 90, 36}, {16, 10, 84, 36}, {}},
        {kCommandApplyKeyToObject, L"Apply Key", {10, 10, 90, 36}, {16, 10, 84, 36}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label, c.label + wcslen(c.label)));
        DrawingCanvas s(200, 60);
        startRecordingDrawnTexts();
        drawOwnerButton(buttonItem(s, c.id, c.label, c.rect));
        const std::vector<DrawnTextRecord> drawn = takeDrawnTexts();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].box, c.textBox);
        EXPECT_EQ(drawn[0].shown, c.label);
        EXPECT_FALSE(drawn[0].cut);
        if (c.icon.right > c.icon.left) {
            int ink = 0;
            for (int y = c.icon.top; y < c.icon.bottom; ++y) {
                const ColorRef row = blendColor(rgb(34, 41, 53), rgb(25, 31, 41), double(y - 10) / 26);
                for (int x = c.icon.left; x < c.icon.right; ++x) ink += s.at(x, y) != row ? 1 : 0;
            }
            EXPECT_GT(ink, 10);
        }
    }
    DrawingCanvas s(200, 60);
    startRecordingDrawnTexts();
    drawOwnerButton(
        buttonItem(s, kCommandApplyKeyMetadata, L"Apply Inspector Frame / Interp / Note", Rect{10, 10, 90, 36}));
    const std::vector<DrawnTextRecord> cut = takeDrawnTexts();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].cut);
    EXPECT_EQ(cut[0].shown.substr(0, 5), L"Apply");
}

TEST_F(OwnerDrawTest, MenuItems) {
    DrawingCanvas s(300, 80);
    const wchar_t* plain = L"New Project";
    const wchar_t* submenu = L"Mesh Primitives  >";
    DrawItemStruct item;
    item.ctlType = ODT_MENU;
    item.hdc = s.dc;
    item.itemId = kCommandNewProject;
    item.itemData = reinterpret_cast<std::uintptr_t>(plain);
    item.rcItem = Rect{0, 0, 282, 34};
    drawMenuItem(item);
    item.itemId = 0;
    item.itemData = reinterpret_cast<std::uintptr_t>(submenu);
    item.itemState = ODS_SELECTED;
    item.rcItem = Rect{0, 40, 282, 74};
    drawMenuItem(item);

    EXPECT_EQ(s.at(270, 0), rgb(20, 25, 34));
    EXPECT_EQ(s.at(270, 33), rgb(43, 52, 66));   // the separating line
    EXPECT_EQ(s.at(250, 40), rgb(38, 93, 165));
    EXPECT_EQ(s.at(250, 73), rgb(64, 128, 220));
    EXPECT_EQ(s.at(265, 57), rgb(248, 252, 255));  // the submenu arrow
    EXPECT_NE(s.at(265, 17), rgb(138, 205, 255));  // no arrow on a command item

    // A missing label paints an empty item.
    item.itemData = 0;
    item.itemState = 0;
    drawMenuItem(item);
    EXPECT_EQ(s.at(250, 40), rgb(20, 25, 34));
}

TEST_F(OwnerDrawTest, DarkPopupMenuShowsThePanelColourAroundItsItems) {
    appState.ui.panelBrush = createSolidBrush(rgb(24, 29, 38));
    const MenuHandle menu = createDarkPopupMenu();
    ASSERT_TRUE(isMenu(menu));
    const wchar_t* label = L"Frame Selected";
    appendMenu(menu, MF_OWNERDRAW, kCommandFrameSelected, label);
    appendMenu(menu, MF_SEPARATOR, 0, nullptr);
    appendMenu(menu, MF_OWNERDRAW, kCommandResetView, L"Reset View");
    bool grabbed = false;
    queueNestedLoopAction([&] {
        const PixelImage image = grabOpenMenu(0);
        ASSERT_GT(image.height, 40);
        // Around the separator, between the two 34-pixel items, the menu shows its own brush.
        const int y = image.height / 2;
        EXPECT_EQ(image.pixels[static_cast<std::size_t>(y) * image.width + 2] & 0xFFFFFFu, 0x181D26u);
        grabbed = true;
    });
    trackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, 100, 100, owner);
    EXPECT_TRUE(grabbed);
    destroyMenu(menu);
    deleteObject(appState.ui.panelBrush);
}

}  // namespace
}  // namespace bh
