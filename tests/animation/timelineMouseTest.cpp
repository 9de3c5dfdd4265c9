// The timeline's key area driven with the mouse through the real main window: scrubbing, key
// selection, key drags with their undo step, blocked drags, clicks that must leave the history
// untouched, double-clicks that key by row and object kind, and a hidden panel.
#include <gtest/gtest.h>

#include "animation/timelineMouse.h"
#include "chrome/windowText.h"
#include "platform/input.h"
#include "scene/undoHistory.h"
#include "shell/applicationReset.h"
#include "tests/animation/timelineWindowFixture.h"

namespace bh {
namespace {

// The prefix that every status text checked in these tests begins with.
const std::wstring kDot = L"\u25CF  ";

using TimelineMouseTest = TimelineWindowTest;

// No fixture is used here, so the test saves the whole application state and restores it at the
// end. The cases fit a rounded mapping: x=300 lies 200 of 400 pixels along, which is 59.5 of the
// 119 frame steps past frame 1, and the expected 61 rounds that up; x=103 is 0.89 steps past frame
// 1 and becomes 2, while x=101 is 0.30 steps and stays 1.
TEST(TimelineGeometry, FramesAndPixels) {
    AppState saved = appState;
    resetApplicationState();
    // Left and right edges map to the first and last frame; the x values 40 and 900 lie outside
    // the strip and clamp to frames 1 and 120.
    const Rect strip{100, 0, 500, 50};  // 400 pixels for frames 1-120
    const struct {
        int x;
        std::int32_t frame;
    } cases[] = {{300, 61}, {100, 1}, {40, 1}, {500, 120}, {900, 120}, {103, 2}, {101, 1}};
    for (const auto& c : cases) EXPECT_EQ(timelineXToFrame(strip, c.x), c.frame) << c.x;
    EXPECT_EQ(timelineFrameToX(strip, 1), 100);
    EXPECT_EQ(timelineFrameToX(strip, 120), 500);
    EXPECT_EQ(timelineFrameToX(strip, 200), 500);  // a key beyond the range sits at the end
    EXPECT_EQ(timelineFrameToX(strip, -5), 100);
    // With the end equal to the start, the strip has no frame steps, so every x gives frame 1 and
    // every frame sits at the left edge.
    appState.project.scene.timelineSettings.frameEnd = 1;  // no range: everything is the start
    EXPECT_EQ(timelineXToFrame(strip, 450), 1);
    EXPECT_EQ(timelineFrameToX(strip, 50), 100);
    appState = saved;
}

TEST_F(TimelineMouseTest, ClickAndDragOnEmptyTrackScrubs) {
    // A hover tip is made to look pending so the test can check that a press on the key area drops
    // it.
    appState.hoverControl = appState.ui.undoButton;  // a pending tip the click must cancel
    appState.hoverTipText = L"Undo the last change";
    // The press lands on a point where no key sits, so it starts a scrub and also selects row 2.
    pressMouse(main, marker(61, 2));
    EXPECT_FALSE(appState.hoverControl);
    EXPECT_TRUE(appState.hoverTipText.empty());
    EXPECT_EQ(timeline().currentFrame, 61);
    EXPECT_EQ(status(), kDot + L"Timeline scrubbed: frame 61");
    EXPECT_EQ(appState.timelineSelectedRow, 2);
    // The point is 300 pixels past the strip's right edge; the mouse capture keeps delivering
    // moves there, and the frame clamps to 120.
    moveMouse(main, Point{strip().right + 300, marker(61, 2).y});  // the capture keeps the moves coming
    EXPECT_EQ(timeline().currentFrame, 120);
    releaseMouse(main, Point{strip().right + 300, marker(61, 2).y});
    // Queued messages from the release, including the loss of capture, must run before the scrub
    // state is checked.
    processPendingEvents();
    EXPECT_FALSE(appState.timelineScrubbing);
    EXPECT_NE(getCapture(), main);
    // Scrubbing only moves the current frame, so it leaves no undo step and does not mark the
    // project dirty.
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
}

// Position x goes from 0 at frame 1 to 10 at frame 61, so frame 31 lies halfway between them and
// gives 5.0; frame 100 is past the last key, which holds 10.
TEST_F(TimelineMouseTest, ScrubbingShowsTheKeyedMotion) {
    addTransformKey(cube(), 1, 0);
    addTransformKey(cube(), 61, 10);
    clickAt(main, marker(31, 0));
    EXPECT_EQ(timeline().currentFrame, 31);
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 5.0);
    EXPECT_EQ(readWindowText(appState.ui.positionEdits[0]), L"5.00");
    clickAt(main, marker(100, 0));
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 10.0);
}

TEST_F(TimelineMouseTest, KeyClickSelectsAndDragMovesWithOneUndoStep) {
    addTransformKey(cube(), 10, 0);
    addTransformKey(cube(), 40, 10);
    // The current frame starts at 80, so the click's move to the key's frame 10 can be seen.
    setFrame(80);
    clickAt(main, marker(10, 3));
    processPendingEvents();
    EXPECT_EQ(status(), kDot + L"Timeline key selected at frame 10");
    EXPECT_EQ(appState.timelineSelectedRow, 3);
    EXPECT_EQ(timeline().currentFrame, 10);
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-10");
    // Selecting a key is not an undoable change.
    EXPECT_TRUE(appState.undoStack.empty());

    // The moved key's id follows its new frame, and the selection follows the id.
    drag(marker(10, 3), marker(30, 3));
    EXPECT_EQ(status(), kDot + L"Timeline key moved to frame 30");
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{30, 40}));
    EXPECT_EQ(cube().transformAnimation.keyframes[0].id, L"tkey-30");
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-30");
    EXPECT_EQ(timeline().currentFrame, 30);
    EXPECT_TRUE(appState.dirty);
    ASSERT_EQ(appState.undoStack.size(), 1u);

    // One undo reverses the whole drag: frames, id and the frame shown at the grab.
    undo();
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{10, 40}));
    EXPECT_EQ(cube().transformAnimation.keyframes[0].id, L"tkey-10");
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-10");  // the click's selection stays
    EXPECT_EQ(timeline().currentFrame, 10);  // the frame of the grab
}

TEST_F(TimelineMouseTest, DragOntoAnotherKeyIsBlockedAndLeavesNoStep) {
    addTransformKey(cube(), 10, 0);
    addTransformKey(cube(), 40, 10);
    // The drag target already has a key at frame 40, so the drag is refused and records nothing.
    drag(marker(10, 1), marker(40, 1));
    EXPECT_EQ(status(), kDot + L"Timeline key drag blocked: another key already uses frame 40");
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{10, 40}));
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(TimelineMouseTest, DragMovesTheGrabbedKeyEvenWhenAnotherSharesItsId) {
    // Ids written by an older program: two keys carry one id. The grabbed key moves; the other
    // key neither moves in its place nor stops being a conflict.
    addTransformKey(cube(), 10, 0, L"tkey-shared");
    addTransformKey(cube(), 40, 10, L"tkey-shared");
    // The key at 40 is grabbed, not the first key that carries the shared id; frame 10 still
    // counts as taken even though the key there has the same id.
    drag(marker(40, 2), marker(10, 2));
    EXPECT_EQ(status(), kDot + L"Timeline key drag blocked: another key already uses frame 10");
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{10, 40}));

    // This target is free, so only the key at index 1 moves. It gets a new id from its new frame
    // and keeps its own x of 10.
    drag(marker(40, 2), marker(60, 2));
    ASSERT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{10, 60}));
    EXPECT_EQ(cube().transformAnimation.keyframes[0].id, L"tkey-shared");
    EXPECT_EQ(cube().transformAnimation.keyframes[1].id, L"tkey-60");
    EXPECT_EQ(cube().transformAnimation.keyframes[1].transform.position.x, 10.0);
}

TEST_F(TimelineMouseTest, DragBeyondTheKeyFrameLimitIsRefused) {
    // A range up to frame 300000 puts the strip's right edge far beyond the key frame limit, so a
    // drag there asks for an out-of-range frame.
    timeline().frameEnd = 300000;
    addTransformKey(cube(), 99000, 0);
    drag(marker(99000, 1), Point{strip().right, marker(99000, 1).y});
    EXPECT_EQ(status(), kDot + L"Timeline key drag blocked: keys are limited to frames -100000 to 100000");
    EXPECT_EQ(transformFrames(cube()), std::vector<std::int32_t>{99000});
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(TimelineMouseTest, UnmovedGrabsLeaveBothHistoriesAsTheyWere) {
    // The loop runs twice: once with a full undo stack, where a push would drop the oldest entry,
    // and once with a redo step, which a push would clear.
    addTransformKey(cube(), 10, 0);
    // A full undo stack (a push drops its oldest) and, separately, a redo step (a push drops it).
    for (const bool fullUndo : {true, false}) {
        appState.undoStack.clear();
        appState.redoStack.clear();
        // Each push is followed by a name change, so every snapshot differs and the comparisons
        // below can see any change.
        for (int i = 0; i < 81; ++i) {
            pushUndoSnapshot();
            cube().name = L"Cube " + std::to_wstring(i);
        }
        // One undo makes room in the undo stack and leaves one step on redo.
        if (!fullUndo) undo();
        const auto undoBefore = appState.undoStack;
        const auto redoBefore = appState.redoStack;

        clickAt(main, marker(10, 1));  // a click that never moves
        processPendingEvents();
        EXPECT_TRUE(appState.undoStack == undoBefore);
        EXPECT_TRUE(appState.redoStack == redoBefore);

        // The key is grabbed and then capture is taken away before any move; ending the drag this
        // way must push nothing.
        pressMouse(main, marker(10, 1));  // a grab that loses the capture
        EXPECT_TRUE(appState.timelineKeyDragging);
        releaseCapture();
        processPendingEvents();
        EXPECT_FALSE(appState.timelineKeyDragging);
        EXPECT_TRUE(appState.undoStack == undoBefore);
        EXPECT_TRUE(appState.redoStack == redoBefore);
        // Releasing the button afterwards resets the mouse state before the double-click.
        releaseMouse(main, marker(10, 1));
        processPendingEvents();

        // The first click of a double-click on a key takes nothing; the double-click keys once.
        cube().transform.position.x = 4;
        doubleClickAt(main, marker(10, 1));
        processPendingEvents();
        EXPECT_EQ(status(), kDot + L"Updated transform keyframe at current frame");
        // The stack grows by one, up to the cap: a full stack keeps its size, so the check that
        // its last entry changed is what proves a push happened.
        ASSERT_EQ(appState.undoStack.size(), std::min<std::size_t>(undoBefore.size() + 1, kMaxUndoSnapshots));
        EXPECT_TRUE(appState.undoStack.back() != undoBefore.back());
        // The new step clears any redo step.
        EXPECT_TRUE(appState.redoStack.empty());
        undo();
        EXPECT_EQ(cube().transformAnimation.keyframes[0].transform.position.x, 0.0);
    }
}

// On row 0, the selected object's kind decides which key is made: a camera key for a camera, a
// light key for a light, and a transform key otherwise. On row 2, a camera also gets a transform
// key.
TEST_F(TimelineMouseTest, DoubleClickKeysByRowAndObjectKind) {
    const struct {
        const char* name;
        std::wstring objectId;
        int row;
        int transformKeys, cameraKeys, lightKeys;
        std::wstring text;
    } cases[] = {
        {"camera on row 0", L"obj-2", 0, 0, 1, 0, kDot + L"Added camera keyframe at current frame"},
        {"light on row 0", L"obj-3", 0, 0, 0, 1, kDot + L"Added light keyframe at current frame"},
        {"mesh on row 0", L"obj-1", 0, 1, 0, 0, kDot + L"Added transform keyframe at current frame"},
        {"camera on row 2", L"obj-2", 2, 1, 0, 0, kDot + L"Added transform keyframe at current frame"},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh window and project, so the fixture's set-up and tear-down are
        // called by hand around it.
        SetUp();
        appState.selectedObjectId = c.objectId;
        doubleClickAt(main, marker(25, c.row));
        processPendingEvents();
        const SceneObject& o = *findObjectById(c.objectId);
        EXPECT_EQ(status(), c.text) << c.name;
        EXPECT_EQ(timeline().currentFrame, 25) << c.name;
        EXPECT_EQ(static_cast<int>(o.transformAnimation.keyframes.size()), c.transformKeys) << c.name;
        EXPECT_EQ(static_cast<int>(o.cameraAnimation.keyframes.size()), c.cameraKeys) << c.name;
        EXPECT_EQ(static_cast<int>(o.lightAnimation.keyframes.size()), c.lightKeys) << c.name;
        EXPECT_EQ(appState.undoStack.size(), 1u) << c.name;
        TearDown();
    }
    // Gives the framework's own TearDown, run after this body, a window to hide.
    SetUp();
}

TEST_F(TimelineMouseTest, LockedObjectsKeysDoNotMove) {
    addTransformKey(cube(), 10, 0);
    cube().locked = true;
    // The press and every later move are refused while the object is locked; the status says so
    // again on each move.
    pressMouse(main, marker(10, 1));
    moveMouse(main, marker(50, 1));
    EXPECT_EQ(status(), kDot + L"Timeline key drag blocked: selected object is locked");
    moveMouse(main, marker(60, 1));
    EXPECT_EQ(status(), kDot + L"Timeline key drag blocked: selected object is locked");
    releaseMouse(main, marker(60, 1));
    processPendingEvents();
    EXPECT_EQ(transformFrames(cube()), std::vector<std::int32_t>{10});
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(TimelineMouseTest, AHiddenPanelTakesNoClicks) {
    // The point is taken while the panel is still visible, because the key area's rectangle no
    // longer covers it once the panel is hidden.
    const Point former = marker(50, 1);
    typeKey(VK_F8);
    processPendingEvents();
    EXPECT_FALSE(timeline().showTimelinePanel);
    EXPECT_EQ(status(), kDot + L"Timeline panel hidden");
    const std::int32_t frame = timeline().currentFrame;
    clickAt(main, former);
    processPendingEvents();
    EXPECT_EQ(timeline().currentFrame, frame);
    EXPECT_FALSE(timelineContainsPoint(former));
}

}  // namespace
}  // namespace bh
