// Which track and key the keyframe inspector shows, key lookups through a track selector, frame
// conflicts and ids that no other key uses.
#include <gtest/gtest.h>

#include "animation/keyLookup.h"
#include "tests/animation/animationFixture.h"

namespace bh {
namespace {

using KeyLookupTest = AnimationTest;

TEST_F(KeyLookupTest, InspectorTrackPrefersTheFrameThenTheSelectionThenAnyKey) {
    setFrame(10);
    SceneObject& cam = camera();
    EXPECT_EQ(resolveInspectorTrackKind(nullptr), kNoTrack);
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kNoTrack);

    addTransformKey(cam, 50, 0);
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kTransformTrack);  // any transform key
    addCameraKey(cam, 60, 40);
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kCameraTrack);  // a camera's own track first
    cam.transformAnimation.selectedKeyId = L"tkey-50";
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kTransformTrack);  // a selected key beats any key
    cam.cameraAnimation.selectedKeyId = L"ckey-60";
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kCameraTrack);
    addTransformKey(cam, 10, 0);
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kTransformTrack);  // a key on the frame beats both
    addCameraKey(cam, 10, 40);
    EXPECT_EQ(resolveInspectorTrackKind(&cam), kCameraTrack);

    // Camera keys on a mesh are never shown.
    SceneObject& mesh = cube();
    addCameraKey(mesh, 10, 30);
    mesh.cameraAnimation.selectedKeyId = L"ckey-10";
    EXPECT_EQ(resolveInspectorTrackKind(&mesh), kNoTrack);
}

TEST_F(KeyLookupTest, InspectorKeyIndex) {
    SceneObject& mesh = cube();
    addTransformKey(mesh, 5, 0);
    addTransformKey(mesh, 20, 0);
    addTransformKey(mesh, 30, 0);
    setFrame(7);
    mesh.transformAnimation.selectedKeyId = L"tkey-99";  // stale: ignored
    EXPECT_EQ(resolveInspectorKeyIndex(mesh, kTransformTrack), 0);
    mesh.transformAnimation.selectedKeyId = L"tkey-30";
    EXPECT_EQ(resolveInspectorKeyIndex(mesh, kTransformTrack), 2);
    setFrame(20);
    EXPECT_EQ(resolveInspectorKeyIndex(mesh, kTransformTrack), 1);
    EXPECT_EQ(resolveInspectorKeyIndex(mesh, kCameraTrack), -1);
    EXPECT_EQ(resolveInspectorKeyIndex(mesh, 7), -1);
}

TEST_F(KeyLookupTest, SelectorQueries) {
    SceneObject& mesh = cube();
    addTransformKey(mesh, 5, 0, L"");
    addTransformKey(mesh, 8, 0, L"tkey-shared");
    addTransformKey(mesh, 9, 0, L"tkey-shared");
    setFrame(42);
    EXPECT_EQ(findTransformKeyById(mesh, L""), -1);  // even though a key has an empty id
    EXPECT_EQ(findTransformKeyById(mesh, L"tkey-shared"), 1);
    EXPECT_EQ(findTransformKeyAtFrame(mesh, 9), 2);
    EXPECT_EQ(getTrackKeyFrame(mesh, kTransformTrack, -1), 42);
    EXPECT_EQ(getTrackKeyFrame(mesh, kTransformTrack, 3), 42);
    EXPECT_EQ(getTrackKeyFrame(mesh, kLightTrack, 0), 42);
    EXPECT_EQ(getTrackKeyFrame(mesh, kTransformTrack, 2), 9);
    EXPECT_EQ(getTrackKeyId(mesh, kTransformTrack, -1), L"");
    EXPECT_EQ(getTrackKeyId(mesh, kTransformTrack, 1), L"tkey-shared");

    EXPECT_TRUE(isFrameUsedByOtherKey(mesh, kTransformTrack, 9, 1));
    EXPECT_FALSE(isFrameUsedByOtherKey(mesh, kTransformTrack, 9, 2));
    EXPECT_FALSE(isFrameUsedByOtherKey(mesh, 0, 9, -1));
    // By id, a key that carries the skipped id never conflicts, even another key.
    EXPECT_FALSE(isFrameUsedByOtherKeyId(mesh, kTransformTrack, 9, L"tkey-shared"));
    EXPECT_TRUE(isFrameUsedByOtherKeyId(mesh, kTransformTrack, 5, L"tkey-shared"));

    EXPECT_EQ(getTrackKindName(0), L"None");
    EXPECT_EQ(getTrackKindName(7), L"None");
    EXPECT_EQ(getTrackKindName(kLightTrack), L"Light");
}

TEST_F(KeyLookupTest, UniqueIds) {
    SceneObject& mesh = cube();
    addTransformKey(mesh, 5, 0, L"tkey-10");  // moved by an older program without a new id
    addTransformKey(mesh, 7, 0, L"tkey-10-2");
    EXPECT_EQ(makeUniqueKeyId(mesh, kTransformTrack, 12, -1), L"tkey-12");
    EXPECT_EQ(makeUniqueKeyId(mesh, kTransformTrack, 10, -1), L"tkey-10-3");
    EXPECT_EQ(makeUniqueKeyId(mesh, kTransformTrack, 10, 0), L"tkey-10");  // the key keeps its own
    EXPECT_EQ(makeUniqueKeyId(mesh, kCameraTrack, -4, -1), L"ckey--4");
}

}  // namespace
}  // namespace bh
