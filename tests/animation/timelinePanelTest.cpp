// The timeline panel's texts: the range summary, the transform and camera/light key lines, the
// focus name, and the controls a refresh writes.
#include <gtest/gtest.h>

#include "animation/timelinePanel.h"
#include "chrome/windowText.h"
#include "tests/animation/timelineWindowFixture.h"

namespace bh {
namespace {

using TimelinePanelTest = AnimationTest;

// The seconds come from frames past the start: (49 - 1) / 24 = 2.00 s. The frame count is end -
// start + 1, so range 1-120 gives 120 and 0-0 gives 1.
TEST_F(TimelinePanelTest, TimelineSummary) {
    TimelineSettings s;
    s.currentFrame = 49;
    s.loopPlayback = false;
    EXPECT_EQ(describeTimeline(s), L"Frame 49 / 120  Range 1-120  24.00 fps  120 frames  2.00s  Loop off");
    s.fps = 29.97;
    s.frameStart = 0;
    s.frameEnd = 0;
    s.currentFrame = 0;
    s.loopPlayback = true;
    EXPECT_EQ(describeTimeline(s), L"Frame 0 / 0  Range 0-0  29.97 fps  1 frames  0.00s  Loop on");
    // An fps that is not a number is shown as the 24.00 default.
    s.fps = std::numeric_limits<double>::quiet_NaN();  // never shown as such
    EXPECT_EQ(describeTimeline(s), L"Frame 0 / 0  Range 0-0  24.00 fps  1 frames  0.00s  Loop on");
}

// The prev and next parts appear only when a key exists before or after the current frame. At
// frame 30, there is no later key, so next is left out.
TEST_F(TimelinePanelTest, KeyLines) {
    EXPECT_EQ(describeTransformKeys(nullptr), L"Transform keys: no selection");
    EXPECT_EQ(describeCameraLightKeys(nullptr), L"Camera/light keys: no selection");
    EXPECT_EQ(describeTransformKeys(&cube()), L"Transform keys: 0");
    EXPECT_EQ(describeCameraLightKeys(&cube()), L"Camera/light keys: select camera or light");

    addTransformKey(cube(), 10, 0);
    addTransformKey(cube(), 30, 0);
    setFrame(20);
    EXPECT_EQ(describeTransformKeys(&cube()), L"Transform keys: 2 | no key at current frame | prev 10 | next 30");
    setFrame(30);
    EXPECT_EQ(describeTransformKeys(&cube()), L"Transform keys: 2 | key at current frame | prev 10");

    // The current frame is still 30, so the camera key added at 30 counts as being at the current
    // frame.
    EXPECT_EQ(describeCameraLightKeys(&camera()), L"Camera keys: 0");
    addCameraKey(camera(), 30, 50);
    EXPECT_EQ(describeCameraLightKeys(&camera()), L"Camera keys: 1 | key at current frame");
    // The light's key at frame 3 is not at frame 30. The camera/light line does not list prev or
    // next.
    addLightKey(light(), 3, 1);
    EXPECT_EQ(describeCameraLightKeys(&light()), L"Light keys: 1 | no key at current frame");
}

// A focus id that names no object in the scene falls back to Scene.
TEST_F(TimelinePanelTest, FocusNamesAnExistingObjectOnly) {
    EXPECT_EQ(describeTimelineFocus(), L"Scene");
    timeline().focusObjectId = L"obj-2";
    EXPECT_EQ(describeTimelineFocus(), camera().name);
    timeline().focusObjectId = L"obj-deleted";
    EXPECT_EQ(describeTimelineFocus(), L"Scene");
}

using TimelinePanelWindowTest = TimelineWindowTest;

TEST_F(TimelinePanelWindowTest, RefreshWritesThePanel) {
    const UiHandles& ui = appState.ui;
    timeline().frameStart = 50;
    // The refresh moves an end that lies before the start to one past the start, which gives
    // 50-51.
    timeline().frameEnd = 20;  // normalised by the refresh
    timeline().fps = 29.97;
    appState.selectedObjectId.clear();
    refreshTimelinePanel();
    EXPECT_EQ(timeline().frameEnd, 51);
    EXPECT_EQ(readWindowText(ui.timelineTitleLabel), L"3D Timeline / Curves v1");
    EXPECT_EQ(readWindowText(ui.timelineStartEdit), L"50");
    EXPECT_EQ(readWindowText(ui.timelineEndEdit), L"51");
    EXPECT_EQ(readWindowText(ui.timelineFrameEdit), L"50");
    EXPECT_EQ(readWindowText(ui.timelineFpsEdit), L"29.97");
    EXPECT_EQ(readWindowText(ui.focusSelectedButton), L"Focus: Scene");
    // Range 50-51 counts 2 frames. The frame equals the start, so it shows 0.00s.
    EXPECT_EQ(readWindowText(ui.timelineFrameLabel),
              L"Frame 50 / 51  Range 50-51  29.97 fps  2 frames  0.00s  Loop on  Focus: Scene  | "
              L"Key Inspector: no selection  | Phase 65 glTF/GLB import foundation.");
    EXPECT_EQ(readWindowText(ui.transformKeysLabel),
              L"Transform keys: no selection  | K set/update, ,/. prev/next, apply is explicit + undoable");
    EXPECT_EQ(readWindowText(ui.cameraLightKeysLabel),
              L"Camera/light keys: no selection  | Key Inspector edits selected key metadata/values");
    // With an object selected, the focus button shows a command in place of the focus name.
    select(cube());
    refreshTimelinePanel();
    EXPECT_EQ(readWindowText(ui.focusSelectedButton), L"Focus Selected");
}

}  // namespace
}  // namespace bh
