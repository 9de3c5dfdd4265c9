// The timeline settings commands: one undo step per committed change or "Timeline unchanged",
// the panel's fields with bad numbers, the loop at the range's ends, the panel toggle with its
// layout pass (after undo and redo too), focus, and the viewport's timeline and key keys.
#include <gtest/gtest.h>

#include <string>

#include "animation/timelineCommands.h"
#include "chrome/windowText.h"
#include "platform/input.h"
#include "scene/commandIds.h"
#include "scene/documentStatus.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "tests/animation/timelineWindowFixture.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

// Prefix that every timeline status carries before its message.
const std::wstring kDot = L"\u25CF  ";

using TimelineCommandsTest = AnimationTest;
using TimelineFieldsTest = TimelineWindowTest;

// Resetting a range that already has its reset values is no change: the status says so, no undo
// step is pushed and the document stays clean.
TEST_F(TimelineCommandsTest, CommitsAreUndoStepsUnlessNothingChanges) {
    timelineResetRange();
    EXPECT_EQ(status(), kDot + L"Timeline unchanged");
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);

    TimelineSettings nearlySame = timeline();
    // An fps change this small does not count as a change, so the commit is dropped.
    nearlySame.fps += 0.00005;
    timelineCommitSettings(nearlySame, L"changed");
    EXPECT_EQ(status(), kDot + L"Timeline unchanged");

    // Frame 500 is clamped to the range end, 120, and the status gets ": frame 120" appended; the
    // commit is one undo step and marks the document dirty.
    timelineGoToFrame(500, L"Timeline jumped to end");
    EXPECT_EQ(status(), kDot + L"Timeline jumped to end: frame 120");
    EXPECT_EQ(timeline().currentFrame, 120);
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_TRUE(appState.dirty);
    undo();
    EXPECT_EQ(timeline().currentFrame, 1);
}

// At the range end with looping off, stepping forward has nowhere to go and changes nothing. Once
// looping is on, +1 wraps from 120 to the start, 1, and -1 wraps back to 120. The loop toggle and
// the two steps make three undo steps.
TEST_F(TimelineCommandsTest, StepsWrapOnlyWhileLooping) {
    setFrame(120);
    timeline().loopPlayback = false;
    timelineStepFrame(1);
    EXPECT_EQ(status(), kDot + L"Timeline unchanged");
    timelineToggleLoop();
    EXPECT_EQ(status(), kDot + L"Timeline loop enabled");
    timelineStepFrame(1);
    EXPECT_EQ(status(), kDot + L"Timeline stepped to frame 1");
    timelineStepFrame(-1);
    EXPECT_EQ(timeline().currentFrame, 120);
    EXPECT_EQ(appState.undoStack.size(), 3u);
}

// Every frame and key-jump command of the Timeline menu, sent by id through the dispatcher from
// frame 30 of the range 10-60, with keys on each track before and after it: each lands on its
// own frame in one undo step, and a jump with the wrong kind selected changes nothing.
TEST_F(TimelineCommandsTest, FrameAndKeyJumpCommandsByIdLandOnTheirFrames) {
    // Chooses which object is selected before the command is sent.
    enum class Pick { Cube, Camera, Light };
    const struct {
        std::int32_t id;
        Pick selected;
        std::int32_t frame;
        const wchar_t* status;
    } cases[] = {
        {kCommandGoToStart, Pick::Cube, 10, L"Timeline jumped to start: frame 10"},
        {kCommandPreviousFrame, Pick::Cube, 29, L"Timeline stepped to frame 29"},
        {kCommandNextFrame, Pick::Cube, 31, L"Timeline stepped to frame 31"},
        {kCommandGoToEnd, Pick::Cube, 60, L"Timeline jumped to end: frame 60"},
        {kCommandPreviousTransformKey, Pick::Cube, 20, L"Timeline jumped to previous transform key: frame 20"},
        {kCommandNextTransformKey, Pick::Cube, 45, L"Timeline jumped to next transform key: frame 45"},
        {kCommandPreviousCameraKey, Pick::Camera, 15, L"Timeline jumped to previous camera key: frame 15"},
        {kCommandNextCameraKey, Pick::Camera, 50, L"Timeline jumped to next camera key: frame 50"},
        {kCommandPreviousLightKey, Pick::Light, 25, L"Timeline jumped to previous light key: frame 25"},
        {kCommandNextLightKey, Pick::Light, 35, L"Timeline jumped to next light key: frame 35"},
        {kCommandNextCameraKey, Pick::Cube, 30, L"Select a camera with keyframes first"},
        {kCommandPreviousLightKey, Pick::Camera, 30, L"Select a light with keyframes first"},
    };
    // Each case calls SetUp again so every command starts from the same scene at frame 30 with the
    // same keys.
    for (const auto& c : cases) {
        SetUp();
        timeline().frameStart = 10;
        timeline().frameEnd = 60;
        timeline().loopPlayback = false;
        setFrame(30);
        for (std::int32_t f : {20, 45}) addTransformKey(cube(), f, 0);
        for (std::int32_t f : {15, 50}) addCameraKey(camera(), f, 40);
        for (std::int32_t f : {25, 35}) addLightKey(light(), f, 1);
        select(c.selected == Pick::Cube ? cube() : c.selected == Pick::Camera ? camera() : light());
        EXPECT_TRUE(dispatchCommand(c.id).handled) << c.id;
        EXPECT_EQ(timeline().currentFrame, c.frame) << c.id;
        EXPECT_EQ(status(), kDot + c.status) << c.id;
        // The cases expected to stay on frame 30 are the jumps refused for the wrong kind of
        // selection, and they push no undo step.
        EXPECT_EQ(appState.undoStack.size(), c.frame == 30 ? 0u : 1u) << c.id;
    }
}

// A scrub moves the frame and sets the status but pushes no undo step and leaves the document
// clean.
TEST_F(TimelineCommandsTest, ScrubbingIsNoStepAndTheSameFrameDoesNothing) {
    timelineScrubToFrame(30, L"Timeline scrubbed");
    EXPECT_EQ(status(), kDot + L"Timeline scrubbed: frame 30");
    // Scrubbing to the frame already current does not touch the status, so the marker text
    // "before" survives.
    setStatusText(L"before");
    timelineScrubToFrame(30, L"Timeline scrubbed");
    EXPECT_EQ(status(), L"before");
    timelineScrubToFrame(999, L"Timeline scrubbed");  // clamped to 120
    EXPECT_EQ(timeline().currentFrame, 120);
    timelineScrubToFrame(120, L"Timeline scrubbed");
    EXPECT_EQ(status(), kDot + L"Timeline scrubbed: frame 120");
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
}

// With no selection and no focus set, focus changes nothing. Selecting the camera sets focus to
// obj-2, and a selected id that matches no object clears focus back to the scene.
TEST_F(TimelineCommandsTest, FocusFollowsTheSelection) {
    appState.selectedObjectId.clear();
    timelineFocusSelection();
    EXPECT_EQ(status(), kDot + L"Timeline unchanged");
    select(camera());
    timelineFocusSelection();
    EXPECT_EQ(status(), kDot + L"Timeline focus set to selected object");
    EXPECT_EQ(timeline().focusObjectId, L"obj-2");
    appState.selectedObjectId = L"obj-gone";
    timelineFocusSelection();
    EXPECT_EQ(status(), kDot + L"Timeline focus cleared to scene");
    EXPECT_EQ(timeline().focusObjectId, L"");
}

// Each frame change samples the keyed tracks and writes the pose. At frame 6 the cube is halfway
// between key 1 (x 0, Ease In) and key 11 (x 10), so the weight is 0.5 squared, 0.25, giving x
// 2.5. The camera is past its last key (frame 3), so its FOV is 60.
TEST_F(TimelineCommandsTest, FrameChangesPoseKeyedObjects) {
    addTransformKey(cube(), 1, 0);
    addTransformKey(cube(), 11, 10).interpolation = L"Hold";
    addTransformKey(cube(), 21, 20);
    cube().transformAnimation.keyframes[0].interpolation = L"Ease In";
    select(camera());
    addCameraKey(camera(), 1, 20);
    addCameraKey(camera(), 3, 60);
    addCameraKey(light(), 1, 90);  // camera keys on a light are never applied
    const double lightFov = light().camera.fov;

    timelineGoToFrame(6, L"Go");
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 2.5);
    EXPECT_DOUBLE_EQ(camera().camera.fov, 60.0);
    // Key 11 is Hold, so x stays 10 anywhere from frame 11 to just before 21.
    timelineGoToFrame(15, L"Go");
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 10.0);
    // Frame 2 is halfway between the camera keys at 1 (20) and 3 (60), so the FOV blends linearly
    // to 40.
    timelineGoToFrame(2, L"Go");
    EXPECT_DOUBLE_EQ(camera().camera.fov, 40.0);
    EXPECT_EQ(light().camera.fov, lightFov);

    // Undo returns to frame 15 and to the pose made there, x 10.
    undo();  // the pose belongs to the step that made it
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 10.0);
    // With the transform track disabled, going to frame 21 leaves x at 10 instead of key 21's 20.
    cube().transformAnimation.enabled = false;
    timelineGoToFrame(21, L"Go");
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 10.0);
}

// Each row fills the four fields and applies them. When end is below start, end is lifted to start
// + 1 and the frame is clamped into the range (7 becomes 50, end 10 becomes 51). A frame field
// with no leading digits keeps frame 40, while "12abc" reads as 12. FPS is clamped to 1-240, and
// nan, -inf and 1e400 keep 24. In the last row "1e400" reads as end 1, which is then lifted to 2,
// and frame 40 is clamped to 2.
TEST_F(TimelineFieldsTest, FieldsWithBadNumbersChangeNothing) {
    const UiHandles& ui = appState.ui;
    const struct {
        const char* name;
        const wchar_t* frame;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* fps;
        std::int32_t expectFrame, expectStart, expectEnd;
        double expectFps;
    } cases[] = {
        {"start after end", L"7", L"50", L"10", L"24", 50, 50, 51, 24.0},
        {"letters", L"abc", L"1", L"120", L"24", 40, 1, 120, 24.0},
        {"digits then letters", L"12abc", L"1", L"120", L"24", 12, 1, 120, 24.0},
        {"rates out of range", L"40", L"1", L"120", L"0", 40, 1, 120, 1.0},
        {"rate too high", L"40", L"1", L"120", L"500", 40, 1, 120, 240.0},
        {"nan", L"40", L"1", L"120", L"nan", 40, 1, 120, 24.0},
        {"inf", L"40", L"1", L"120", L"-inf", 40, 1, 120, 24.0},
        {"overflowing rate", L"40", L"1", L"120", L"1e400", 40, 1, 120, 24.0},
        {"huge frames saturate", L"99999999999999999999", L"-99999999999", L"120", L"24", 120, 0, 120, 24.0},
        {"an exponent is no frame", L"40", L"1", L"1e400", L"24", 2, 1, 2, 24.0},
    };
    // Every row runs on a freshly set-up fixture and tears it down afterwards.
    for (const auto& c : cases) {
        SetUp();
        setFrame(40);
        setWindowText(ui.timelineFrameEdit, c.frame);
        setWindowText(ui.timelineStartEdit, c.start);
        setWindowText(ui.timelineEndEdit, c.end);
        setWindowText(ui.timelineFpsEdit, c.fps);
        EXPECT_TRUE(dispatchCommand(kCommandApplyTimelineFields).handled);
        EXPECT_EQ(timeline().currentFrame, c.expectFrame) << c.name;
        EXPECT_EQ(timeline().frameStart, c.expectStart) << c.name;
        EXPECT_EQ(timeline().frameEnd, c.expectEnd) << c.name;
        EXPECT_EQ(timeline().fps, c.expectFps) << c.name;
        // Neither the frame label nor the fps and frame fields ever show "nan" or "inf" text.
        for (const WindowHandle control : {ui.timelineFrameLabel, ui.timelineFpsEdit, ui.timelineFrameEdit}) {
            EXPECT_EQ(readWindowText(control).find(L"nan"), std::wstring::npos) << c.name;
            EXPECT_EQ(readWindowText(control).find(L"inf"), std::wstring::npos) << c.name;
        }
        TearDown();
    }
    // Sets the fixture up again so the test's own teardown runs on a set-up state.
    SetUp();
}

// F8 hides the panel: after the layout pass the timeline rect has zero height, and the workspace
// ini records timelineVisible=0. Undo and redo flip the panel and each runs the layout again.
TEST_F(TimelineFieldsTest, PanelToggleLaysOutAndWritesTheWorkspaceAlsoOnUndo) {
    ASSERT_GT(appState.ui.regions.timelineRect.bottom, appState.ui.regions.timelineRect.top);
    typeKey(VK_F8);
    // The layout pass only happens once pending events are processed.
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Timeline panel hidden");
    EXPECT_EQ(appState.ui.regions.timelineRect.bottom, appState.ui.regions.timelineRect.top);
    EXPECT_NE(readFileBytes(workspaceIniPath()).find("timelineVisible=0"), std::string::npos);

    undo();
    EXPECT_TRUE(timeline().showTimelinePanel);
    EXPECT_GT(appState.ui.regions.timelineRect.bottom, appState.ui.regions.timelineRect.top);
    redo();
    EXPECT_FALSE(timeline().showTimelinePanel);
    EXPECT_EQ(appState.ui.regions.timelineRect.bottom, appState.ui.regions.timelineRect.top);
    dispatchCommand(kCommandToggleTimelinePanel);
    EXPECT_EQ(status(), kDot + L"Timeline panel shown");
    EXPECT_GT(appState.ui.regions.timelineRect.bottom, appState.ui.regions.timelineRect.top);
}

// With the viewport focused, Right and Left step one frame and End and Home jump to the range end
// (120) and start (1).
TEST_F(TimelineFieldsTest, ViewportKeysStepTheFrameAndSetKeys) {
    setFocus(appState.ui.viewportWindow);
    processPendingEvents();
    const struct {
        int key;
        unsigned modifiers;
        std::int32_t frame;
    } steps[] = {{VK_RIGHT, 0, 2}, {VK_END, 0, 120}, {VK_LEFT, 0, 119}, {VK_HOME, 0, 1}};
    for (const auto& s : steps) {
        typeKey(s.key, s.modifiers);
        processPendingEvents();
        EXPECT_EQ(timeline().currentFrame, s.frame) << s.key;
    }
    // K adds a transform key at frame 1. Ctrl+K runs another command, so the Shift+K that follows
    // finds the key already there and updates it.
    typeKey('K');
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Added transform keyframe at current frame");
    typeKey('K', kControl);  // Ctrl+K belongs to another command
    typeKey('K', kShift);    // Shift+K keys like K
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Updated transform keyframe at current frame");
    // Shift+C with the cube selected only reports that a camera is needed, and the navigation mode
    // stays Orbit.
    typeKey('C', kShift);
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Select a camera before setting a camera keyframe");
    EXPECT_EQ(appState.navigationMode, NavigationMode::Orbit);

    // After keys at 1 and 50, comma from frame 50 jumps to the previous transform key at 1 and
    // period jumps back to 50.
    timelineGoToFrame(50, L"Go");
    typeKey('K');
    typeKey(VK_OEM_COMMA);
    processPendingEvents();
    EXPECT_EQ(timeline().currentFrame, 1);
    typeKey(VK_OEM_PERIOD);
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Timeline jumped to next transform key: frame 50");

    // obj-3 takes a light keyframe here through Shift+L.
    appState.selectedObjectId = L"obj-3";
    typeKey('L', kShift);
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Added light keyframe at current frame");
}

}  // namespace
}  // namespace bh
