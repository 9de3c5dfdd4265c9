// The main window's chrome painted into a memory surface at the default size: each region shows
// its own colours, the rail panel's card follows the panel, the timeline's rows, ruler and keys
// sit where the frame range puts them, and the status pills follow the width.
#include <gtest/gtest.h>

#include "chrome/chromeColor.h"
#include "scene/appState.h"
#include "shell/applicationReset.h"
#include "shell/layoutPass.h"
#include "shell/mainChrome.h"
#include "shell/mainLayout.h"
#include "tests/shell/shellFixtures.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

class MainChromeTest : public testing::Test {
protected:
    AppStateRestore restore;
    void SetUp() override {
        resetApplicationState();
        LayoutInput in;
        in.clientWidth = 1500;
        in.clientHeight = 860;
        storeLayoutRects(computeMainLayout(in));
    }
};

TEST_F(MainChromeTest, RegionsWearTheirColours) {
    DrawingCanvas s(1500, 860);
    paintMainChrome(s.dc, Rect{0, 0, 1500, 860});
    // Menu bar: its gradient and its bottom line.
    EXPECT_EQ(s.at(1400, 37), rgb(24, 34, 50));
    EXPECT_EQ(s.at(1400, 0), rgb(7, 11, 18));
    // The mark's two triangles.
    EXPECT_EQ(s.at(24, 18), rgb(49, 132, 255));
    EXPECT_EQ(s.at(38, 21), rgb(93, 176, 255));
    // The shelf's inner panel.
    EXPECT_EQ(s.at(1400, 60), rgb(12, 18, 28));
    // Rail, rail panel body, viewport column, inspector body.
    EXPECT_EQ(s.at(40, 500), rgb(8, 14, 23));
    EXPECT_EQ(s.at(200, 300), rgb(13, 20, 31));
    EXPECT_EQ(s.at(600, 400), rgb(7, 13, 22));
    EXPECT_EQ(s.at(1160, 600), rgb(13, 20, 31));
    // Left Tools body under its header.
    EXPECT_EQ(s.at(200, 700), rgb(10, 17, 27));
    // The inspector's first section header bar (all sections open, nothing selected).
    EXPECT_EQ(s.at(1400, 240), rgb(21, 30, 45));
    // Status bar: a pill and the bar between pills.
    EXPECT_EQ(s.at(100, 843), rgb(9, 16, 26));
    EXPECT_NE(s.at(277, 843), rgb(9, 16, 26));
}

TEST_F(MainChromeTest, CardOnlyBesideOtherPanels) {
    DrawingCanvas outliner(1500, 860);
    paintMainChrome(outliner.dc, Rect{0, 0, 1500, 860});
    appState.activeRailPanel = RailPanel::History;
    DrawingCanvas history(1500, 860);
    paintMainChrome(history.dc, Rect{0, 0, 1500, 860});
    // The card spans (94, 160) to (328, 334).
    EXPECT_EQ(outliner.at(300, 170), rgb(13, 20, 31));
    EXPECT_EQ(history.at(300, 170), rgb(10, 17, 27));
}

TEST_F(MainChromeTest, TimelineRowsRulerAndKeys) {
    SceneObject cube;
    cube.id = L"obj-1";
    TransformKeyframe key;
    key.id = L"tkey-60";
    key.frame = 60;
    cube.transformAnimation.keyframes.push_back(key);
    appState.project.scene.objects.push_back(cube);
    appState.selectedObjectId = L"obj-1";
    DrawingCanvas s(1500, 860);
    paintMainChrome(s.dc, Rect{0, 0, 1500, 860});

    const Rect T = appState.ui.regions.timelineTrackRect;  // (527, 671, 1132, 806)
    const int y0 = T.top + 24;
    // Row 1 (Transform) is the selected row: its fill and its blue bar.
    EXPECT_EQ(s.at(T.left + 40, y0 + 22 + 5), rgb(19, 34, 54));
    EXPECT_EQ(s.at(T.left + 2, y0 + 22 + 8), rgb(49, 132, 255));
    // Rows 0 and 2 are even rows.
    EXPECT_EQ(s.at(T.left + 40, y0 + 5), rgb(11, 18, 29));
    EXPECT_EQ(s.at(T.left + 40, y0 + 44 + 5), rgb(11, 18, 29));
    // The key at frame 60 of 1..120 sits at trunc(59 / 119 * 589 + 535) = 827, on each of the four
    // transform rows, all inside the key area.
    EXPECT_EQ(s.at(827, y0 + 33), rgb(49, 132, 255));
    EXPECT_EQ(s.at(827, y0 + 55), rgb(72, 180, 255));
    EXPECT_EQ(s.at(827, y0 + 77), rgb(120, 200, 120));
    EXPECT_EQ(s.at(827, y0 + 99), rgb(245, 190, 82));
    EXPECT_LE(y0 + 5 * 22, T.bottom - 1);
    // Nothing of the rows is painted in the margin under the key area.
    const ColorRef margin = s.at(T.left + 40, T.bottom + 4);
    EXPECT_NE(margin, rgb(11, 18, 29));
    EXPECT_NE(margin, rgb(14, 22, 34));

    // Another selected row: the Transform row becomes an odd row.
    appState.timelineSelectedRow = 2;
    DrawingCanvas other(1500, 860);
    paintMainChrome(other.dc, Rect{0, 0, 1500, 860});
    EXPECT_EQ(other.at(T.left + 40, y0 + 22 + 5), rgb(14, 22, 34));
    EXPECT_EQ(other.at(T.left + 40, y0 + 44 + 5), rgb(19, 34, 54));
    // The current-frame line at frame 1.
    EXPECT_EQ(s.at(T.left + 8, T.top + 10), rgb(49, 132, 255));
}

TEST_F(MainChromeTest, StatusPillsFollowTheWidth) {
    // The client rectangle is narrower than the layout's minimum: the third left-hand pill needs
    // W - 4 > 542.
    DrawingCanvas s(546, 860);
    appState.ui.regions.statusBarRect = Rect{0, 826, 546, 860};
    paintMainChrome(s.dc, Rect{0, 0, 546, 860});
    EXPECT_NE(s.at(545, 843), rgb(9, 16, 26));
    EXPECT_EQ(s.at(100, 843), rgb(9, 16, 26));
    EXPECT_EQ(s.at(350, 843), rgb(9, 16, 26));
}

TEST_F(MainChromeTest, InfoStripText) {
    EXPECT_EQ(buildViewportInfoText(),
              L"Frame 1 / 120  |  Range 1-120  |  24.00 fps  |  Loop: On  |  Focus: Scene  |  Key: 0  |  Ortho Off");
    SceneObject camera;
    camera.id = L"obj-2";
    camera.name = L"Camera";
    appState.project.scene.objects.push_back(camera);
    appState.project.scene.timelineSettings.focusObjectId = L"obj-2";
    appState.project.scene.timelineSettings.loopPlayback = false;
    appState.orthographic = true;
    EXPECT_EQ(buildViewportInfoText(),
              L"Frame 1 / 120  |  Range 1-120  |  24.00 fps  |  Loop: Off  |  Focus: Camera  |  Key: 0  |  Ortho On");
}

}  // namespace
}  // namespace bh
