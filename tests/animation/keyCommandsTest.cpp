// Setting, updating, deleting, clearing, applying and jumping between keys: their texts, their
// refusals, their undo steps, the 1000-key cap, the key frame limit and unique key ids.
#include <gtest/gtest.h>

#include <functional>

#include "animation/keyCommands.h"
#include "scene/undoHistory.h"
#include "tests/animation/animationFixture.h"

namespace bh {
namespace {

using KeyCommandsTest = AnimationTest;

// Every status line these commands write starts with this bullet and two spaces.
const std::wstring kDot = L"\u25CF  ";

// A second set at the same frame rewrites the existing key in place, keeping its id, instead of
// adding a key; each set is its own undo step.
TEST_F(KeyCommandsTest, KeyTwiceAtOneFrameAddsThenUpdates) {
    setFrame(12);
    cube().transform.position.x = 2;
    setTransformKey();
    EXPECT_EQ(status(), kDot + L"Added transform keyframe at current frame");
    cube().transform.position.x = 3;
    // Written with a hyphen; the update stores the interpolation as "Ease In".
    cube().transformAnimation.keyframes[0].interpolation = L"Ease-In";
    setTransformKey();
    EXPECT_EQ(status(), kDot + L"Updated transform keyframe at current frame");

    const TransformKeyframeTrack& track = cube().transformAnimation;
    ASSERT_EQ(track.keyframes.size(), 1u);
    const TransformKeyframe& key = track.keyframes[0];
    EXPECT_EQ(key.id, L"tkey-12");
    EXPECT_EQ(key.transform.position.x, 3.0);
    EXPECT_EQ(key.interpolation, L"Ease In");
    EXPECT_EQ(key.note, L"Updated by Phase 52 at frame 12");
    EXPECT_EQ(track.selectedKeyId, L"tkey-12");
    EXPECT_EQ(appState.undoStack.size(), 2u);
    EXPECT_TRUE(appState.dirty);

    // The first undo brings back the added key's value and note, and the second brings back the
    // empty track.
    undo();
    EXPECT_EQ(cube().transformAnimation.keyframes[0].transform.position.x, 2.0);
    EXPECT_EQ(cube().transformAnimation.keyframes[0].note, L"Created by Phase 52 at frame 12");
    undo();
    EXPECT_TRUE(cube().transformAnimation.keyframes.empty());
}

TEST_F(KeyCommandsTest, CameraAndLightKeysTakeTheirSettings) {
    setFrame(3);
    select(camera());
    // The key stores a clamped field of view: 500 is keyed as 179.
    camera().camera.fov = 500;  // keyed clamped
    setCameraKey();
    EXPECT_EQ(status(), kDot + L"Added camera keyframe at current frame");
    ASSERT_EQ(camera().cameraAnimation.keyframes.size(), 1u);
    EXPECT_EQ(camera().cameraAnimation.keyframes[0].id, L"ckey-3");
    EXPECT_EQ(camera().cameraAnimation.keyframes[0].camera.fov, 179.0);
    EXPECT_EQ(camera().cameraAnimation.keyframes[0].note, L"Created by Phase 53 at frame 3");

    select(light());
    light().light.intensity = 7;
    setLightKey();
    // The second set at frame 3 finds the first key and updates it, so the track still holds one
    // key.
    setLightKey();
    EXPECT_EQ(status(), kDot + L"Updated light keyframe at current frame");
    ASSERT_EQ(light().lightAnimation.keyframes.size(), 1u);
    EXPECT_EQ(light().lightAnimation.keyframes[0].light.intensity, 7.0);
    EXPECT_EQ(light().lightAnimation.keyframes[0].note, L"Updated by Phase 53 at frame 3");
}

// Each refusal writes its line and leaves the document, the history and the saved state alone.
TEST_F(KeyCommandsTest, RefusalsChangeNothing) {
    // Each case has a label for failure output, a setup step, the command and its expected status
    // line.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> command;
        std::wstring text;
    } cases[] = {
        {"no selection", [] { appState.selectedObjectId.clear(); }, setTransformKey,
         kDot + L"Select an object before setting a transform keyframe"},
        {"camera key on a light", [] { select(light()); }, setCameraKey,
         kDot + L"Select a camera before setting a camera keyframe"},
        {"light key on a camera", [] { select(camera()); }, setLightKey,
         kDot + L"Select a light before setting a light keyframe"},
        {"locked parent", [] { cube().parentId = L"grp"; }, setTransformKey,
         kDot + L"Selected object is locked; transform key not changed"},
        {"locked camera", [] { select(camera()); camera().locked = true; }, setCameraKey,
         kDot + L"Selected camera is locked; camera key not changed"},
        {"beyond the key frame limit", [] { timeline().frameEnd = 200000; setFrame(150000); }, setTransformKey,
         kDot + L"Keys are limited to frames -100000 to 100000; transform key not changed"},
        {"delete without a key", [] { setFrame(9); }, deleteTransformKey,
         kDot + L"No transform keyframe at current frame"},
        {"delete beyond the limit", [] { timeline().frameEnd = 200000; setFrame(100001); }, deleteTransformKey,
         kDot + L"Keys are limited to frames -100000 to 100000; transform key not deleted"},
        {"delete camera key on a mesh", [] {}, deleteCameraKey,
         kDot + L"Select a camera before deleting a camera keyframe"},
        {"clear an empty light track", [] { select(light()); }, clearLightKeys,
         kDot + L"Selected light has no light keyframes"},
        {"clear on a locked object", [] { cube().locked = true; }, clearTransformKeys,
         kDot + L"Selected object is locked; transform keys not cleared"},
        {"apply an empty track", [] {}, applyKeyedTransform, kDot + L"Selected object has no transform keys to apply"},
        {"apply under a locked parent", [] { cube().parentId = L"grp"; addTransformKey(cube(), 1, 4); },
         applyKeyedTransform, kDot + L"Selected object is locked; keyed transform not applied"},
        {"apply camera on a light", [] { select(light()); }, applyKeyedCamera,
         kDot + L"Select a camera with camera keyframes first"},
        {"jump without keys", [] {}, [] { jumpToTransformKey(true); },
         kDot + L"Selected object has no transform keyframes"},
        {"camera jump on a light", [] { select(light()); }, [] { jumpToCameraKey(false); },
         kDot + L"Select a camera with keyframes first"},
    };
    for (const auto& c : cases) {
        // A fresh project for each case, so no case sees the changes of another.
        SetUp();
        // A locked group, used as the parent in the locked-parent cases: a child of a locked
        // object counts as locked.
        addBareObject(L"grp", ObjectKind::Group).locked = true;
        // A push followed by an undo leaves one redo step, which a refusal must keep.
        pushUndoSnapshot();  // a redo step that a refusal must not lose
        undo();
        c.arrange();
        // Cleared after arranging, so only the command itself could set it again.
        appState.dirty = false;
        const Project before = appState.project;
        const auto undoBefore = appState.undoStack;
        const auto redoBefore = appState.redoStack;
        c.command();
        EXPECT_EQ(status(), c.text) << c.name;
        EXPECT_TRUE(appState.project == before) << c.name;
        EXPECT_TRUE(appState.undoStack == undoBefore) << c.name;
        EXPECT_TRUE(appState.redoStack == redoBefore) << c.name;
        EXPECT_FALSE(appState.dirty) << c.name;
    }
}

TEST_F(KeyCommandsTest, CapRefusesANewKeyAndLeavesBothHistoriesAlone) {
    // Two histories a push would change beyond its own step: a full undo stack (the push drops
    // the oldest snapshot) and one with redo steps (the push empties them).
    for (const bool fullUndo : {true, false}) {
        SetUp();
        // Frames 1..1000 fill the 1000-key cap; frame 1500 has no key, so a set there would need a
        // 1001st key.
        for (int f = 1; f <= 1000; ++f) addTransformKey(cube(), f, f);
        // The end moves to 2000 so that frame 1500 lies inside the timeline and within the key
        // frame limit.
        timeline().frameEnd = 2000;
        setFrame(1500);
        // 81 pushes overflow the undo stack, which keeps 80 snapshots; in the other run two undos
        // leave 78 snapshots and two redo steps.
        for (int i = 1; i <= 81; ++i) {
            pushUndoSnapshot();
            cube().transform.position.y = i;
        }
        if (!fullUndo) {
            undo();
            undo();
        }
        const auto undoBefore = appState.undoStack;
        const auto redoBefore = appState.redoStack;
        ASSERT_EQ(undoBefore.size(), fullUndo ? 80u : 78u);
        appState.dirty = false;

        setTransformKey();
        EXPECT_EQ(status(), kDot + L"Transform keyframe limit reached for selected object");
        EXPECT_EQ(cube().transformAnimation.keyframes.size(), 1000u);
        EXPECT_TRUE(appState.undoStack == undoBefore);
        EXPECT_TRUE(appState.redoStack == redoBefore);
        EXPECT_FALSE(appState.dirty);

        // Keys were added in frame order, so the key at frame 700 sits at index 699.
        setFrame(700);  // a key sits there: the update still works
        cube().transform.position.x = -1;
        setTransformKey();
        EXPECT_EQ(status(), kDot + L"Updated transform keyframe at current frame");
        EXPECT_EQ(cube().transformAnimation.keyframes[699].transform.position.x, -1.0);
    }
}

TEST_F(KeyCommandsTest, NewKeysNeverShareAnId) {
    // A key keeps its id when an older program moved it; a key set at the frame its id names
    // takes an id of its own, so that selecting or dragging one key never reaches the other.
    addTransformKey(cube(), 5, 0, L"tkey-10");
    // Frame 10 would name the new key "tkey-10", which the key at frame 5 already has, so "-2" is
    // appended.
    setFrame(10);
    setTransformKey();
    const TransformKeyframeTrack& track = cube().transformAnimation;
    ASSERT_EQ(track.keyframes.size(), 2u);
    EXPECT_EQ(track.keyframes[0].id, L"tkey-10");
    EXPECT_EQ(track.keyframes[1].id, L"tkey-10-2");
    EXPECT_EQ(track.selectedKeyId, L"tkey-10-2");
}

TEST_F(KeyCommandsTest, DeleteAndClear) {
    addTransformKey(cube(), 10, 1);
    addTransformKey(cube(), 20, 2);
    cube().transformAnimation.selectedKeyId = L"tkey-20";
    setFrame(10);
    // Deleting the key at frame 10 clears the track's selection, even though the selected key at
    // frame 20 remains.
    deleteTransformKey();
    EXPECT_EQ(status(), kDot + L"Deleted transform keyframe at current frame");
    EXPECT_EQ(transformFrames(cube()), std::vector<std::int32_t>{20});
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"");
    EXPECT_EQ(appState.undoStack.size(), 1u);

    select(light());
    addLightKey(light(), 1, 1);
    addLightKey(light(), 2, 2);
    light().lightAnimation.selectedKeyId = L"lkey-2";
    // Clearing empties the track and its selection, leaves the schema reading light-keyframes-v2,
    // and is one undo step that brings both keys back.
    clearLightKeys();
    EXPECT_EQ(status(), kDot + L"Cleared selected light keyframes");
    EXPECT_TRUE(light().lightAnimation.keyframes.empty());
    EXPECT_EQ(light().lightAnimation.selectedKeyId, L"");
    EXPECT_EQ(light().lightAnimation.schema, L"light-keyframes-v2");
    undo();
    EXPECT_EQ(light().lightAnimation.keyframes.size(), 2u);
}

TEST_F(KeyCommandsTest, ApplyWritesTheSampledValue) {
    addTransformKey(cube(), 10, 0);
    addTransformKey(cube(), 20, 10);
    cube().transform.position.x = 99;
    setFrame(15);
    // Frame 15 is halfway between x 0 at frame 10 and x 10 at frame 20, so x becomes 5; frame 1
    // lies before the first key and takes its value, 0.
    applyKeyedTransform();
    EXPECT_EQ(status(), kDot + L"Applied keyed transform at current frame");
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 5.0);
    setFrame(1);
    applyKeyedTransform();
    EXPECT_DOUBLE_EQ(cube().transform.position.x, 0.0);
    applyKeyedTransform();  // a step even when nothing changes
    EXPECT_EQ(appState.undoStack.size(), 3u);

    select(camera());
    addCameraKey(camera(), 1, 30);
    addCameraKey(camera(), 3, 50);
    setFrame(2);
    // Frame 2 is halfway between fov 30 at frame 1 and fov 50 at frame 3, which gives 40.
    applyKeyedCamera();
    EXPECT_EQ(status(), kDot + L"Applied keyed camera settings at current frame");
    EXPECT_DOUBLE_EQ(camera().camera.fov, 40.0);
}

TEST_F(KeyCommandsTest, JumpsWrapAndCommitThroughTheTimeline) {
    // Each case gives the keys, the range start, the current frame, the direction and the frame
    // expected after the jump.
    const struct {
        std::vector<std::int32_t> keys;
        std::int32_t start;
        std::int32_t current;
        bool next;
        std::int32_t expected;
    } cases[] = {
        {{10, 20, 30}, 1, 30, true, 10},  {{10, 20, 30}, 1, 10, false, 30}, {{10, 20, 30}, 1, 20, false, 10},
        {{10, 20, 30}, 1, 20, true, 30},  {{0, 50}, 0, 20, false, 0},       {{0, 50}, 0, 20, true, 50},
        {{200}, 1, 100, true, 120},  // clamped into the range
    };
    // From 30 the next key wraps to 10, and from 10 the previous key wraps to 30; with start 0,
    // the key at frame 0 is reachable. A key at 200 lies past the range's end of 120, so the jump
    // stops at 120.
    for (const auto& c : cases) {
        SetUp();
        for (std::int32_t f : c.keys) addTransformKey(cube(), f, 0);
        timeline().frameStart = c.start;
        setFrame(c.current);
        jumpToTransformKey(c.next);
        EXPECT_EQ(timeline().currentFrame, c.expected);
        EXPECT_EQ(status(), kDot + (c.next ? L"Timeline jumped to next transform key" :
                                             L"Timeline jumped to previous transform key") +
                                L": frame " + std::to_wstring(c.expected));
        // A jump commits its frame change as one undo step.
        EXPECT_EQ(appState.undoStack.size(), 1u);
    }

    // The only key is at the current frame, so the jump lands where it started and pushes no step.
    SetUp();
    addTransformKey(cube(), 40, 0);
    setFrame(40);
    jumpToTransformKey(false);
    EXPECT_EQ(status(), kDot + L"Timeline unchanged");
    EXPECT_TRUE(appState.undoStack.empty());

    select(light());
    addLightKey(light(), 7, 1);
    // From frame 40 the only light key, at frame 7, is reached by wrapping.
    jumpToLightKey(true);
    EXPECT_EQ(status(), kDot + L"Timeline jumped to next light key: frame 7");
}

}  // namespace
}  // namespace bh
