/*
 * Tests the scene layer's key-id builders, interpolation-name canonicalisation, the transform,
 * camera and light track normalisers with their isXTrackNormal predicates, and the timeline range
 * repair. Each test builds a SceneObject or TimelineSettings in place, runs a normaliser and
 * checks fields one by one. Most tests then run it a second time and expect nothing to change. The
 * random test ties each predicate to its normaliser, so a change to either side must keep the two
 * in agreement.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "scene/keyframeTracks.h"
#include "scene/timelineSettings.h"
#include "scene/transformNormalForm.h"
#include "tests/support/keyLists.h"

namespace bh {
namespace {

// Sets only frame, id and position.x; tests use x as a marker to tell which of several keys on one
// frame survived a merge.
TransformKeyframe transformKey(std::int32_t frame, const wchar_t* id, double x = 0) {
    TransformKeyframe k;
    k.frame = frame;
    k.id = id;
    k.transform.position.x = x;
    return k;
}

// An id is a per-track prefix, a hyphen and the frame clamped to ±100000, so 2000000 gives
// "lkey-100000" and INT32_MIN gives "tkey--100000"; a negative frame yields a double hyphen.
TEST(KeyIds, PrefixAndClampedFrame) {
    EXPECT_EQ(makeTransformKeyId(250), L"tkey-250");
    EXPECT_EQ(makeCameraKeyId(-7), L"ckey--7");
    EXPECT_EQ(makeLightKeyId(2000000), L"lkey-100000");
    EXPECT_EQ(makeTransformKeyId(INT32_MIN), L"tkey--100000");
    EXPECT_EQ(makeTransformKeyId(0), L"tkey-0");
}

// Surrounding whitespace, including \v and \f, is trimmed; camel-case and hyphenated spellings map
// to spaced names, "Step" to Hold and "Smooth" to Ease In Out. Lower-case " ease in ", empty and
// unknown names such as "Bezier" fall back to Linear, so matching is case-sensitive.
TEST(Interpolation, CanonicalNames) {
    const struct {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"Hold", L"Hold"},          {L"Step", L"Hold"},            {L"Linear", L"Linear"},
        {L"EaseIn", L"Ease In"},     {L"Ease-In", L"Ease In"},      {L"Ease In", L"Ease In"},
        {L"EaseOut", L"Ease Out"},   {L"Ease-Out", L"Ease Out"},    {L"Ease Out", L"Ease Out"},
        {L"EaseInOut", L"Ease In Out"}, {L"Ease-In-Out", L"Ease In Out"},
        {L"  Smooth \t", L"Ease In Out"}, {L" ease in ", L"Linear"}, {L"", L"Linear"},
        {L"\vHold\f", L"Hold"},      {L"Bezier", L"Linear"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalizeInterpolationName(c.in), c.out);
    }
}

// Five keys go in: two on frame 30, one at 250000, one at -3, three with empty ids. Four come out,
// sorted by frame; 250000 is clamped to 100000, empty ids are filled from the clamped frame,
// schema and target are rewritten, and enabled stays false.
TEST(TrackNormalForm, SortMergeAndIds) {
    SceneObject o;
    o.transformAnimation.schema = L"old";
    o.transformAnimation.target = L"";
    o.transformAnimation.enabled = false;
    o.transformAnimation.keyframes = {transformKey(30, L"b", 1), transformKey(10, L"", 2),
                                      transformKey(30, L"a", 3), transformKey(250000, L"", 4),
                                      transformKey(-3, L"", 5)};
    // Index 1 is frame 10, so after sorting the tkey-10 key shows "Step" canonicalised to "Hold".
    o.transformAnimation.keyframes[1].interpolation = L"Step";
    o.transformAnimation.keyframes[2].note = std::wstring(300, L'n');
    o.transformAnimation.selectedKeyId = L"a";  // merged away below
    normalizeTransformTrack(o);
    const TransformKeyframeTrack& t = o.transformAnimation;
    EXPECT_EQ(t.schema, L"transform-keyframes-v2");
    EXPECT_EQ(t.target, L"objectTransform");
    EXPECT_FALSE(t.enabled);
    ASSERT_EQ(t.keyframes.size(), 4u);
    EXPECT_EQ(t.keyframes[0].id, L"tkey--3");
    EXPECT_EQ(t.keyframes[1].id, L"tkey-10");
    EXPECT_EQ(t.keyframes[1].interpolation, L"Hold");
    EXPECT_EQ(t.keyframes[2].id, L"b");  // of the two frame-30 keys, the later-sorting id wins
    // x is 1, so the surviving key's data is also key "b"'s, not only its id.
    EXPECT_EQ(t.keyframes[2].transform.position.x, 1);
    EXPECT_EQ(t.keyframes[3].frame, 100000);
    EXPECT_EQ(t.keyframes[3].id, L"tkey-100000");
    // A selection naming a key no longer on the track is cleared.
    EXPECT_EQ(t.selectedKeyId, L"");

    // A second run must change nothing: the normal form is a fixed point.
    const TransformKeyframeTrack once = t;
    normalizeTransformTrack(o);
    EXPECT_EQ(o.transformAnimation, once);
}

TEST(TrackNormalForm, NewestKeyWinsATie) {
    // Equal frame and id: the sort keeps stored order, so the key stored last survives the merge,
    // however many keys stand around it.
    SceneObject o;
    // Frames 40 down to 1 are pushed in descending order, so the sort must reorder them; frame 7
    // then gets two more keys, both with id "tkey-7", and 42 keys collapse to 40 with frame 7 at
    // index 6.
    for (int i = 0; i < 40; ++i) o.transformAnimation.keyframes.push_back(transformKey(40 - i, L"", i));
    o.transformAnimation.keyframes.push_back(transformKey(7, L"tkey-7", 100));
    o.transformAnimation.keyframes.push_back(transformKey(7, L"tkey-7", 200));
    normalizeTransformTrack(o);
    ASSERT_EQ(o.transformAnimation.keyframes.size(), 40u);
    // 200 marks the second of the two identical keys, the one stored last.
    EXPECT_EQ(o.transformAnimation.keyframes[6].transform.position.x, 200);
}

// Keys already in frame order but sharing a frame are merged as unsorted keys are, on every
// track: of the keys on one frame, the one whose id sorts last stays.
TEST(TrackNormalForm, SortedKeysOnOneFrameAreMerged) {
    // Each case lists the frames of sorted keys with some repeats, the frames left after the
    // merge, and the stored positions whose ids survive.
    const struct {
        std::vector<std::int32_t> frames;  // ascending, with ids ascending too
        std::vector<std::int32_t> merged;
        std::vector<std::size_t> kept;  // the stored keys that stay
    } cases[] = {
        {{10, 10}, {10}, {1}},
        {{5, 10, 10}, {5, 10}, {0, 2}},
        {{10, 10, 20}, {10, 20}, {1, 2}},
        {{-100000, -100000, 100000, 100000}, {-100000, 100000}, {1, 3}},
    };
    for (const auto& c : cases) {
        // Prints the frames vector so a failure names its case.
        SCOPED_TRACE(testing::PrintToString(c.frames));
        SceneObject o;
        std::vector<std::wstring> keptIds;
        // Ids key-0, key-1, … ascend with the frames, so each track is already in order and only
        // the shared frames make it not normal.
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const std::wstring id = L"key-" + std::to_wstring(i);
            o.transformAnimation.keyframes.push_back(transformKey(c.frames[i], id.c_str()));
            CameraKeyframe camera;
            camera.frame = c.frames[i];
            camera.id = id;
            o.cameraAnimation.keyframes.push_back(camera);
            LightKeyframe light;
            light.frame = c.frames[i];
            light.id = id;
            o.lightAnimation.keyframes.push_back(light);
        }
        // With ids ascending, the last stored key on a frame has the id that sorts last; for {5,
        // 10, 10} that keeps key-0 and key-2.
        for (const std::size_t i : c.kept) keptIds.push_back(L"key-" + std::to_wstring(i));
        // Sorted order alone must not pass the predicates while frames repeat.
        EXPECT_FALSE(isTransformTrackNormal(o.transformAnimation));
        EXPECT_FALSE(isCameraTrackNormal(o.cameraAnimation));
        EXPECT_FALSE(isLightTrackNormal(o.lightAnimation));
        normalizeTransformTrack(o);
        normalizeCameraTrack(o);
        normalizeLightTrack(o);
        EXPECT_EQ(keyFramesOf(o.transformAnimation), c.merged);
        EXPECT_EQ(keyFramesOf(o.cameraAnimation), c.merged);
        EXPECT_EQ(keyFramesOf(o.lightAnimation), c.merged);
        EXPECT_EQ(keyIdsOf(o.transformAnimation), keptIds);
        EXPECT_EQ(keyIdsOf(o.cameraAnimation), keptIds);
        EXPECT_EQ(keyIdsOf(o.lightAnimation), keptIds);
    }
}

// An id that does not match its frame (tkey-99 on frame 5) is kept, a selection naming an existing
// key survives, and only the note is cut from 300 to 240 characters.
TEST(TrackNormalForm, KeepsMismatchedIdsAndSelectedKeys) {
    SceneObject o;
    o.transformAnimation.keyframes = {transformKey(5, L"tkey-99")};
    o.transformAnimation.selectedKeyId = L"tkey-99";
    o.transformAnimation.keyframes[0].note = std::wstring(300, L'n');
    normalizeTransformTrack(o);
    EXPECT_EQ(o.transformAnimation.keyframes[0].id, L"tkey-99");
    EXPECT_EQ(o.transformAnimation.selectedKeyId, L"tkey-99");
    EXPECT_EQ(o.transformAnimation.keyframes[0].note.size(), 240u);
}

// The 1000-key cap is applied in stored order before sorting, so it keeps the first keys stored,
// not the lowest frames.
TEST(TrackNormalForm, CapTakesFirstStoredKeys) {
    SceneObject o;
    for (int i = 0; i < 1200; ++i) o.transformAnimation.keyframes.push_back(transformKey(1200 - i, L""));
    normalizeTransformTrack(o);
    const auto& keys = o.transformAnimation.keyframes;
    ASSERT_EQ(keys.size(), 1000u);
    EXPECT_EQ(keys.front().frame, 201);  // stored frames 1200 down to 201 were the first 1000
    EXPECT_EQ(keys.back().frame, 1200);
}

// Scale 0 and NaN become 1 and 5000 clamps to 1000; fov 0 becomes 1 and NaN farClip becomes 1000;
// light r 400 becomes 255 and an unknown type "sun" becomes "Point". The camera key's untouched
// frame yields id "ckey-1".
TEST(TrackNormalForm, ValueClampsPerTrack) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SceneObject o;
    TransformKeyframe tk;
    tk.transform.scale = {0, 5000, nan};
    o.transformAnimation.keyframes = {tk};
    CameraKeyframe ck;
    ck.camera.fov = 0;
    ck.camera.farClip = nan;
    ck.interpolation = L"EaseOut";
    o.cameraAnimation.keyframes = {ck};
    LightKeyframe lk;
    lk.light.type = L"sun";
    lk.light.r = 400;
    // The two light keys differ only in frame, so no merge happens; the second takes id "lkey-9"
    // from frame 9.
    o.lightAnimation.keyframes = {lk, lk};
    o.lightAnimation.keyframes[1].frame = 9;
    normalizeTransformTrack(o);
    normalizeCameraTrack(o);
    normalizeLightTrack(o);
    EXPECT_EQ(o.transformAnimation.keyframes[0].transform.scale, (Vec3{1, 1000, 1}));
    EXPECT_EQ(o.cameraAnimation.schema, L"camera-keyframes-v2");
    EXPECT_EQ(o.cameraAnimation.target, L"cameraSettings");
    EXPECT_EQ(o.cameraAnimation.keyframes[0].camera.fov, 1.0);
    EXPECT_EQ(o.cameraAnimation.keyframes[0].camera.farClip, 1000.0);
    EXPECT_EQ(o.cameraAnimation.keyframes[0].interpolation, L"Ease Out");
    EXPECT_EQ(o.cameraAnimation.keyframes[0].id, L"ckey-1");
    EXPECT_EQ(o.lightAnimation.schema, L"light-keyframes-v2");
    EXPECT_EQ(o.lightAnimation.target, L"lightSettings");
    ASSERT_EQ(o.lightAnimation.keyframes.size(), 2u);
    EXPECT_EQ(o.lightAnimation.keyframes[0].light.type, L"Point");
    EXPECT_EQ(o.lightAnimation.keyframes[0].light.r, 255);
    EXPECT_EQ(o.lightAnimation.keyframes[1].id, L"lkey-9");
}

// The normal-form test agrees with the normal form: a track it calls normal comes out of the
// full rebuild unchanged, and every track the rebuild would change it calls not normal. The
// rebuild is forced by a schema it overwrites, since the normalisers skip it for a track the
// test calls normal. Tracks are made from pieces that each break one rule (a frame out of range
// or repeated, a value out of range, NaN or -0, a nonstandard name, a missing id, a long note, a
// stale selection, a light of unknown type, with a colour channel out of range or with a control
// character in a capsule text).
TEST(TrackNormalForm, TheNormalTestAgreesWithTheNormalForm) {
    // The fixed seed 7 makes all 3000 cases repeatable, so a failing n can be replayed.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // In-range, negative-zero, too-large, NaN and tiny values, so each value clamp gets hit.
    const double values[] = {0.5, -0.0, 150.0, std::numeric_limits<double>::quiet_NaN(), 1e7, 0.00001, 3.0};
    int normal = 0;
    for (int n = 0; n < 3000; ++n) {
        SceneObject object;
        const int keys = pick(5);
        // A track starts either at 100001, just past the frame clamp, or at 0–19; each key then
        // advances 0 frames one time in six, giving a repeat, or 1–3 frames.
        int frame = pick(3) == 0 ? 100001 : pick(20);
        for (int k = 0; k < keys; ++k) {
            frame += pick(6) == 0 ? 0 : 1 + pick(3);
            TransformKeyframe t;
            CameraKeyframe c;
            LightKeyframe l;
            t.frame = c.frame = l.frame = frame;
            t.id = makeTransformKeyId(frame);
            c.id = makeCameraKeyId(frame);
            l.id = makeLightKeyId(frame);
            if (pick(8) == 0) t.id.clear();
            if (pick(8) == 0) t.interpolation = L"EaseIn";
            if (pick(10) == 0) t.note.assign(241, L'n');
            if (pick(4) == 0) t.transform.position.y = values[pick(7)];
            if (pick(6) == 0) t.transform.scale.x = values[pick(7)];
            if (pick(4) == 0) c.camera.fov = values[pick(7)];
            if (pick(6) == 0) c.camera.farClip = values[pick(7)];
            if (pick(4) == 0) l.light.intensity = values[pick(7)];
            if (pick(8) == 0) l.light.type = pick(2) == 0 ? L"Spot" : L"spot";
            if (pick(8) == 0) l.light.capsuleNote = pick(2) == 0 ? L"line" : L"two\nlines";
            if (pick(10) == 0) {
                // Sets one colour channel to 300 or -5, both outside the range the light clamp
                // enforces.
                std::int32_t* const channels[] = {&l.light.r, &l.light.g, &l.light.b};
                *channels[pick(3)] = pick(2) == 0 ? 300 : -5;
            }
            object.transformAnimation.keyframes.push_back(t);
            object.cameraAnimation.keyframes.push_back(c);
            object.lightAnimation.keyframes.push_back(l);
        }
        // "tkey-3" can name a real key when the track starts low enough; "tkey-99" never can,
        // since frames stay at or below 31 or start at 100001.
        if (pick(5) == 0) object.transformAnimation.selectedKeyId = pick(2) == 0 ? L"tkey-3" : L"tkey-99";
        // This differs from the "cameraSettings" target the normaliser writes, so it breaks only
        // the camera track.
        if (pick(6) == 0) object.cameraAnimation.target = L"camera";

        // The ordinary path, which may skip a track its predicate calls normal.
        SceneObject normalised = object;
        normalizeTransformTrack(normalised);
        normalizeCameraTrack(normalised);
        normalizeLightTrack(normalised);
        const bool transformKept = normalised.transformAnimation == object.transformAnimation;
        const bool cameraKept = normalised.cameraAnimation == object.cameraAnimation;
        const bool lightKept = normalised.lightAnimation == object.lightAnimation;
        // ASSERT stops at the first disagreement and reports its n.
        ASSERT_EQ(isTransformTrackNormal(object.transformAnimation), transformKept) << n;
        ASSERT_EQ(isCameraTrackNormal(object.cameraAnimation), cameraKept) << n;
        ASSERT_EQ(isLightTrackNormal(object.lightAnimation), lightKept) << n;
        SceneObject rebuilt = object;
        // An unknown schema forces the full rebuild, which writes the standard schema back; the
        // rebuilt track then equals the original only if nothing else changed.
        rebuilt.transformAnimation.schema = rebuilt.cameraAnimation.schema = rebuilt.lightAnimation.schema = L"forced";
        normalizeTransformTrack(rebuilt);
        normalizeCameraTrack(rebuilt);
        normalizeLightTrack(rebuilt);
        ASSERT_EQ(isTransformTrackNormal(object.transformAnimation), rebuilt.transformAnimation == object.transformAnimation)
            << n;
        ASSERT_EQ(isCameraTrackNormal(object.cameraAnimation), rebuilt.cameraAnimation == object.cameraAnimation) << n;
        ASSERT_EQ(isLightTrackNormal(object.lightAnimation), rebuilt.lightAnimation == object.lightAnimation) << n;
        // The skipping path and the forced rebuild must give the same track.
        ASSERT_EQ(normalised.transformAnimation, rebuilt.transformAnimation) << n;
        ASSERT_EQ(normalised.cameraAnimation, rebuilt.cameraAnimation) << n;
        ASSERT_EQ(normalised.lightAnimation, rebuilt.lightAnimation) << n;
        // Normalising a normal track is the identity, so the normal form is a fixed point.
        EXPECT_TRUE(isTransformTrackNormal(normalised.transformAnimation)) << n;
        EXPECT_TRUE(isCameraTrackNormal(normalised.cameraAnimation)) << n;
        EXPECT_TRUE(isLightTrackNormal(normalised.lightAnimation)) << n;
        // Bools add as 0 or 1; more than 1000 kept tracks out of 9000 shows the generator produces
        // enough normal tracks to exercise the predicates' true branch.
        normal += transformKept + cameraKept + lightKept;
    }
    EXPECT_GT(normal, 1000);
}

// End before start becomes start + 1 (50 → 51), and current is pulled into [start, end]: 10 → 50,
// 500 → 120, 0 → 999999. fps 0 becomes 1, 500 caps at 240 and NaN becomes 24; start is held to
// 0–999999 and end to at most 1000000.
TEST(TimelineNormalForm, RepairsRange) {
    const struct {
        const char* what;
        std::int32_t start, end, current;
        double fps;
        std::int32_t outStart, outEnd, outCurrent;
        double outFps;
    } cases[] = {
        {"end before start", 50, 20, 10, 0, 50, 51, 50, 1},
        {"fps too high", 1, 120, 500, 500, 1, 120, 120, 240},
        {"negative start", -5, 10, 3, 24, 0, 10, 3, 24},
        {"huge values", 2000000, 2000000, 0, 24, 999999, 1000000, 999999, 24},
        {"zero end", 0, 0, 0, 24, 0, 1, 0, 24},
        {"nan fps", 1, 120, 1, std::numeric_limits<double>::quiet_NaN(), 1, 120, 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimelineSettings t;
        t.frameStart = c.start;
        t.frameEnd = c.end;
        t.currentFrame = c.current;
        t.fps = c.fps;
        // Empty schema and bridge mode are rewritten, while the loop flag and focus id pass
        // through untouched.
        t.schema = L"";
        t.bridgeMode = L"";
        t.loopPlayback = false;
        t.focusObjectId = L"obj-4";
        normalizeTimelineSettings(t);
        EXPECT_EQ(t.frameStart, c.outStart);
        EXPECT_EQ(t.frameEnd, c.outEnd);
        EXPECT_EQ(t.currentFrame, c.outCurrent);
        EXPECT_EQ(t.fps, c.outFps);
        EXPECT_EQ(t.schema, L"timeline-bridge-v1");
        EXPECT_EQ(t.bridgeMode, L"Scene3D");
        EXPECT_FALSE(t.loopPlayback);
        EXPECT_EQ(t.focusObjectId, L"obj-4");
        // Repaired settings must be a fixed point.
        const TimelineSettings once = t;
        normalizeTimelineSettings(t);
        EXPECT_EQ(t, once);
    }
}

}  // namespace
}  // namespace bh
