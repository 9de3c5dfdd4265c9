// The keyframe inspector: its texts, choosing the key, the frame, curve and note fields (with
// new ids for moved keys), capture, apply, delete and curve commands, and their undo steps.
#include <gtest/gtest.h>

#include "animation/keyCommands.h"
#include "animation/keyframeInspector.h"
#include "chrome/windowText.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "tests/animation/timelineWindowFixture.h"

namespace bh {
namespace {

// Prefix that every inspector status carries; status() is compared against kDot plus the message
// text.
const std::wstring kDot = L"\u25CF  ";

using KeyframeInspectorTest = AnimationTest;
using KeyframeInspectorFieldsTest = TimelineWindowTest;

// Without an object both texts say "no selection"; an object with no keys gets the "no key
// selected" texts instead.
TEST_F(KeyframeInspectorTest, Texts) {
    EXPECT_EQ(describeInspectorKey(nullptr), L"Key Inspector: no selection");
    EXPECT_EQ(describeInspectorKeyValues(nullptr), L"Values: no selection");
    EXPECT_EQ(describeInspectorKey(&cube()), L"Key Inspector: no key selected; set a key first");
    EXPECT_EQ(describeInspectorKeyValues(&cube()), L"Values: no key selected");

    TransformKeyframe& key = addTransformKey(cube(), 10, 1.5);
    key.transform.rotation = {0, 90, -45.25};
    key.transform.scale = {1, 2, 3};
    key.interpolation = L"Step";  // shown as stored in the summary, described in the values
    addTransformKey(cube(), 30, 0);
    // Frame 20 holds no key and nothing is selected, so the inspector falls back to the track's
    // first key, shown as "1/2" (one-based index over the key count).
    setFrame(20);
    EXPECT_EQ(describeInspectorKey(&cube()), L"Key Inspector: Transform 1/2  frame 10  curve Step  tkey-10");
    EXPECT_EQ(describeInspectorKeyValues(&cube()),
              L"Values: Pos 1.50, 0.00, 0.00 | Rot 0.00, 90.00, -45.25 | Scale 1.00, 2.00, 3.00 | Curve "
              L"Hold/stepped value until next key");

    // The values line lists the camera settings stored on the key: FOV, the near-far clip range,
    // aspect and the described curve.
    addCameraKey(camera(), 20, 35);
    EXPECT_EQ(describeInspectorKeyValues(&camera()),
              L"Values: FOV 35.00 | Clip 0.10-1000.00 | Aspect 1.78 | Curve Linear/constant speed");
    // Light values give the type, intensity, range, spot, area and the colour as 0-255 integers,
    // then the curve.
    addLightKey(light(), 20, 3);
    EXPECT_EQ(describeInspectorKeyValues(&light()),
              L"Values: Point | Int 3.00 | Range 10.00 | Spot 35.00 | Area 2.00 | RGB 255,244,220 | Curve "
              L"Linear/constant speed");
}

// The adjacent key is counted from the inspector key, not from the frame: at frame 15 with nothing
// selected that is the first key (frame 10), so "next" gives tkey-20. Selecting also moves the
// timeline to the key's frame and records one undo step.
TEST_F(KeyframeInspectorTest, NextAndPreviousWrapAndMoveTheFrame) {
    addTransformKey(cube(), 10, 0);
    addTransformKey(cube(), 20, 0);
    addTransformKey(cube(), 30, 0);
    setFrame(15);
    selectAdjacentInspectorKey(true);
    EXPECT_EQ(status(), kDot + L"Keyframe Inspector selected next Transform key");
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-20");
    EXPECT_EQ(timeline().currentFrame, 20);
    EXPECT_EQ(appState.undoStack.size(), 1u);

    setFrame(5);
    cube().transformAnimation.selectedKeyId.clear();
    selectAdjacentInspectorKey(false);  // from key 1 back to key 3
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-30");
    EXPECT_EQ(timeline().currentFrame, 30);

    // From tkey-30, the last key, "next" wraps to the first key at frame 10; undo then restores
    // frame 30, so the frame move belongs to that step.
    selectAdjacentInspectorKey(true);
    EXPECT_EQ(timeline().currentFrame, 10);
    undo();
    EXPECT_EQ(timeline().currentFrame, 30);

    // obj-2 has no keys in this test, so only the status changes.
    appState.selectedObjectId = L"obj-2";
    selectAdjacentInspectorKey(true);
    EXPECT_EQ(status(), kDot + L"Selected object has no keyframes to inspect");
}

// At frame 8 the camera has a transform key and a camera key; a camera's own track wins, so only
// cameraAnimation gets a selected id. This selection marks the document dirty but pushes no undo
// step.
TEST_F(KeyframeInspectorTest, SelectAtCurrentFrameMarksUnsavedWithoutAStep) {
    select(camera());
    addTransformKey(camera(), 8, 0);
    addCameraKey(camera(), 8, 40);
    setFrame(8);
    selectInspectorKeyAtCurrentFrame();
    EXPECT_EQ(status(), kDot + L"Keyframe Inspector selected current Camera key");
    EXPECT_EQ(camera().cameraAnimation.selectedKeyId, L"ckey-8");
    EXPECT_EQ(camera().transformAnimation.selectedKeyId, L"");
    EXPECT_TRUE(appState.dirty);
    EXPECT_TRUE(appState.undoStack.empty());
    // Frame 9 has no key on either track, so nothing is selected and only the status reports it.
    setFrame(9);
    selectInspectorKeyAtCurrentFrame();
    EXPECT_EQ(status(), kDot + L"No keyframe exists at the current frame for the selected object");
}

// The alias "EaseIn" is stored and reported under its full name "Ease In". Setting the curve,
// capture, apply and delete each push one undo step, giving the four counted below.
TEST_F(KeyframeInspectorTest, EditCommands) {
    addTransformKey(cube(), 10, 1).interpolation = L"Hold";
    setFrame(10);
    setInspectorKeyInterpolation(L"EaseIn");
    EXPECT_EQ(status(), kDot + L"Keyframe Inspector interpolation set to Ease In");
    EXPECT_EQ(cube().transformAnimation.keyframes[0].interpolation, L"Ease In");

    cube().transform.position.x = 7;
    captureObjectIntoInspectorKey();
    EXPECT_EQ(status(), kDot + L"Captured current object values into selected keyframe");
    EXPECT_EQ(cube().transformAnimation.keyframes[0].transform.position.x, 7.0);

    cube().transform.position.x = -3;
    applyInspectorKeyToObject();
    EXPECT_EQ(status(), kDot + L"Applied selected keyframe values to object");
    EXPECT_EQ(cube().transform.position.x, 7.0);

    deleteInspectorKey();
    EXPECT_EQ(status(), kDot + L"Deleted selected inspector keyframe");
    EXPECT_TRUE(cube().transformAnimation.keyframes.empty());
    EXPECT_EQ(appState.undoStack.size(), 4u);
    // With the only key deleted there is no inspector key left, so a second delete only sets the
    // status.
    deleteInspectorKey();
    EXPECT_EQ(status(), kDot + L"No inspector key is selected");

    // Undo brings the key back and drops the stack to 3; apply on a locked object is refused and
    // adds no step.
    undo();
    cube().locked = true;
    applyInspectorKeyToObject();
    EXPECT_EQ(status(), kDot + L"Selected object is locked; key not applied");
    EXPECT_EQ(appState.undoStack.size(), 3u);
}

// Tab, CR and LF each become one space ("\r\n" gives two), the other control characters (0x01,
// 0x1F, 0x7F) are dropped and non-ASCII characters are kept.
TEST(KeyNote, SanitizedAndCut) {
    EXPECT_EQ(sanitizeKeyNote(L"a\tb\r\nc\x01\x1F\x7F" L"d\u00E9\u4E2D"), L"a b  cd\u00E9\u4E2D");
    // Notes are cut to 240 characters: 300 x's come back as 240.
    EXPECT_EQ(sanitizeKeyNote(std::wstring(300, L'x')), std::wstring(240, L'x'));
    // Dropped characters do not count toward the cut.
    EXPECT_EQ(sanitizeKeyNote(std::wstring(20, L'\x02') + std::wstring(250, L'\U0001F600')),
              std::wstring(240, L'\U0001F600'));
}

// After refresh the frame and curve fields hold the inspector key's values, here the key on frame
// 10.
TEST_F(KeyframeInspectorFieldsTest, MetadataFieldsAndIds) {
    const UiHandles& ui = appState.ui;
    addTransformKey(cube(), 10, 0);
    addTransformKey(cube(), 40, 0);
    setFrame(10);
    refreshKeyframeInspector(&cube());
    EXPECT_EQ(readWindowText(ui.keyFrameEdit), L"10");
    EXPECT_EQ(readWindowText(ui.keyCurveEdit), L"Linear");

    // Moving the key onto frame 40, where another key sits, is refused with no undo step.
    setWindowText(ui.keyFrameEdit, L"40");
    dispatchCommand(kCommandApplyKeyMetadata);
    EXPECT_EQ(status(), kDot + L"Another key already exists at that frame; metadata not changed");
    EXPECT_TRUE(appState.undoStack.empty());

    setWindowText(ui.keyFrameEdit, L"10");
    // Lowercase "smooth" matches no alias, so the curve falls back to Linear; the newline and tab
    // in the note become spaces and the bell is dropped. The frame is unchanged, so the id stays
    // tkey-10.
    setWindowText(ui.keyCurveEdit, L"smooth");  // aliases are case-sensitive
    setWindowText(ui.keyNoteEdit, L"line one\nline\ttwo\x07");
    dispatchCommand(kCommandApplyKeyMetadata);
    EXPECT_EQ(status(), kDot + L"Keyframe Inspector metadata applied");
    EXPECT_EQ(cube().transformAnimation.keyframes[0].interpolation, L"Linear");
    EXPECT_EQ(cube().transformAnimation.keyframes[0].note, L"line one line two");
    EXPECT_EQ(cube().transformAnimation.keyframes[0].id, L"tkey-10");

    // A key moved to another frame takes that frame's id, so keying the old frame again gives a
    // second key with an id of its own.
    setWindowText(ui.keyFrameEdit, L"20");
    // Capitalized "Smooth" is an alias stored as "Ease In Out".
    setWindowText(ui.keyCurveEdit, L"Smooth");
    dispatchCommand(kCommandApplyKeyMetadata);
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{20, 40}));
    EXPECT_EQ(cube().transformAnimation.keyframes[0].id, L"tkey-20");
    EXPECT_EQ(cube().transformAnimation.keyframes[0].interpolation, L"Ease In Out");
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-20");
    // Keying frame 10 again creates a new first key that takes tkey-10, since the moved key now
    // carries tkey-20.
    setTransformKey();
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{10, 20, 40}));
    EXPECT_EQ(cube().transformAnimation.keyframes[0].id, L"tkey-10");

    setFrame(41);  // no key here: the inspector key is the selected one, tkey-10
    // The frame field is clamped, here to 100000; the key moves to the end of the track and gets
    // the id of its new frame.
    setWindowText(ui.keyFrameEdit, L"999999");
    dispatchCommand(kCommandApplyKeyMetadata);
    EXPECT_EQ(transformFrames(cube()), (std::vector<std::int32_t>{20, 40, 100000}));
    EXPECT_EQ(cube().transformAnimation.keyframes[2].id, L"tkey-100000");

    setWindowText(ui.keyFrameEdit, L"bad");  // falls back to the key's own frame
    // A 300-character note is cut to 240 like any sanitized note.
    setWindowText(ui.keyNoteEdit, std::wstring(300, L'n'));
    dispatchCommand(kCommandApplyKeyMetadata);
    EXPECT_EQ(cube().transformAnimation.keyframes[2].frame, 100000);
    EXPECT_EQ(cube().transformAnimation.keyframes[2].note, std::wstring(240, L'n'));
}

// The key rows stay hidden while the object has no keys. Setting a key through the dispatcher
// shows them with that key's summary and note, and deleting the last key hides them again and
// clears the note field.
TEST_F(KeyframeInspectorFieldsTest, KeyRowsComeWithTheFirstKeyAndGoWithTheLast) {
    const UiHandles& ui = appState.ui;
    EXPECT_FALSE(isWindowVisible(ui.keyFrameEdit));
    dispatchCommand(kCommandSetTransformKey);
    // Row visibility only changes once pending events have been processed.
    processPendingEvents();
    EXPECT_TRUE(isWindowVisible(ui.keyFrameEdit));
    EXPECT_EQ(readWindowText(ui.keyInspectorSummaryLabel),
              L"Key Inspector: Transform 1/1  frame 1  curve Linear  tkey-1");
    EXPECT_EQ(readWindowText(ui.keyNoteEdit), L"Created by Phase 52 at frame 1");
    dispatchCommand(kCommandDeleteTransformKey);
    processPendingEvents();
    EXPECT_FALSE(isWindowVisible(ui.keyFrameEdit));
    EXPECT_EQ(readWindowText(ui.keyNoteEdit), L"");
}

}  // namespace
}  // namespace bh
