// The five curves between two keys, the ends of a track, single keys, keys on the frame, the
// earlier key's curve ruling its segment, tracks that are not sorted, and the light blend.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "animation/keyframeSampling.h"

namespace bh {
namespace {

TransformKeyframe transformKey(std::int32_t frame, double x, const wchar_t* curve = L"Linear") {
    TransformKeyframe k;
    k.frame = frame;
    k.transform.position.x = x;
    k.interpolation = curve;
    return k;
}

SceneObject withTransformKeys(std::vector<TransformKeyframe> keys) {
    SceneObject o;
    o.transformAnimation.keyframes = std::move(keys);
    return o;
}

double sampledX(const SceneObject& o, std::int32_t frame) {
    const auto t = sampleTransformTrack(o, frame);
    EXPECT_TRUE(t.has_value());
    return t ? t->position.x : std::nan("");
}

TEST(KeyframeSampling, TheEarlierKeysCurveShapesTheSegment) {
    const struct {
        const wchar_t* curve;
        double at5;
        double at2;
    } cases[] = {
        {L"Linear", 5.0, 2.0},       {L"Ease In", 2.5, 0.4},      {L"Ease Out", 7.5, 3.6},
        {L"Ease In Out", 5.0, 1.04}, {L"Hold", 0.0, 0.0},         {L" EaseInOut ", 5.0, 1.04},
        {L"Bounce", 5.0, 2.0},  // unknown curves are linear
    };
    for (const auto& c : cases) {
        // The later key's curve plays no part.
        const SceneObject o = withTransformKeys({transformKey(0, 0, c.curve), transformKey(10, 10, L"Hold")});
        EXPECT_NEAR(sampledX(o, 5), c.at5, 1e-12) << c.curve;
        EXPECT_NEAR(sampledX(o, 2), c.at2, 1e-12) << c.curve;
        EXPECT_EQ(sampledX(o, 0), 0.0) << c.curve;
        EXPECT_EQ(sampledX(o, 10), 10.0) << c.curve;
    }
}

TEST(KeyframeSampling, EndsSingleKeysAndEmptyTracks) {
    // Stored values beyond the clamp come back unchanged at the ends and on a key: only blends
    // are clamped.
    const SceneObject two = withTransformKeys({transformKey(10, 5e6), transformKey(20, -5e6)});
    EXPECT_EQ(sampledX(two, -50), 5e6);
    EXPECT_EQ(sampledX(two, 10), 5e6);
    EXPECT_EQ(sampledX(two, 900), -5e6);
    EXPECT_EQ(sampledX(two, 12), 0.0);  // the blend, 3e6, is absurd and takes the fallback

    const SceneObject one = withTransformKeys({transformKey(40, 3, L"Hold")});
    for (std::int32_t f : {std::numeric_limits<std::int32_t>::min(), 0, 40, 41, 1000000}) {
        EXPECT_EQ(sampledX(one, f), 3.0) << f;
    }
    EXPECT_FALSE(sampleTransformTrack(SceneObject{}, 1).has_value());
    EXPECT_FALSE(sampleCameraTrack(SceneObject{}, 1).has_value());
    EXPECT_FALSE(sampleLightTrack(SceneObject{}, 1).has_value());
}

TEST(KeyframeSampling, HoldIsMatchedAsStoredAndRotationDoesNotWrap) {
    SceneObject o = withTransformKeys({transformKey(0, 0, L"Hold"), transformKey(10, 10)});
    EXPECT_EQ(sampledX(o, 9), 0.0);
    o.transformAnimation.keyframes[0].interpolation = L"Step";  // an alias: eases as a hold
    EXPECT_EQ(sampledX(o, 9), 0.0);

    SceneObject spin = withTransformKeys({transformKey(0, 0), transformKey(10, 0)});
    spin.transformAnimation.keyframes[0].transform.rotation.y = 350;
    spin.transformAnimation.keyframes[1].transform.rotation.y = 10;
    EXPECT_DOUBLE_EQ(sampleTransformTrack(spin, 5)->rotation.y, 180.0);
}

TEST(KeyframeSampling, UnsortedKeysAreWalkedAsStored) {
    // The samplers rely on the normal form and never sort: the walk stops at the first key after
    // the frame, so a track stored out of order yields that key's value.
    const SceneObject o = withTransformKeys({transformKey(10, 10), transformKey(0, 0), transformKey(5, 5)});
    EXPECT_EQ(sampledX(o, 3), 10.0);
    EXPECT_EQ(sampledX(o, 5), 10.0);
    EXPECT_EQ(sampledX(o, 12), 5.0);  // the last key below the frame
}

TEST(KeyframeSampling, CameraBlendIsClamped) {
    SceneObject o;
    CameraKeyframe a;
    a.frame = 0;
    a.camera.fov = 20;
    a.camera.nearClip = 1;
    a.camera.farClip = 100;
    CameraKeyframe b = a;
    b.frame = 4;
    b.camera.fov = 60;
    b.camera.farClip = 1;  // below near: the blend's far clip is lifted to near + 0.01
    o.cameraAnimation.keyframes = {a, b};
    const CameraSettings mid = *sampleCameraTrack(o, 1);
    EXPECT_DOUBLE_EQ(mid.fov, 30.0);
    EXPECT_DOUBLE_EQ(mid.farClip, 75.25);
    const CameraSettings late = *sampleCameraTrack(o, 4);
    EXPECT_DOUBLE_EQ(late.farClip, 1.0);  // the key itself, as stored
}

TEST(KeyframeSampling, LightBlend) {
    LightSettings a;
    a.type = L"";
    a.r = 0;
    a.g = 10;
    a.b = 255;
    a.intensity = 0;
    a.capsuleNote = L"";
    a.capsuleId = L"first";
    LightSettings b;
    b.type = L"Spot";
    b.r = 255;
    b.g = 11;
    b.b = 0;
    b.intensity = 4;
    b.capsuleNote = L"second note";
    b.capsuleId = L"second";
    const LightSettings half = lerpLightSettings(a, b, 0.5);
    EXPECT_EQ(half.type, L"Spot");
    EXPECT_EQ(half.r, 128);
    EXPECT_EQ(half.g, 11);
    EXPECT_EQ(half.b, 128);
    EXPECT_DOUBLE_EQ(half.intensity, 2.0);
    EXPECT_EQ(half.capsuleNote, L"second note");
    EXPECT_EQ(half.capsuleId, L"first");
    EXPECT_EQ(lerpLightSettings(a, b, 7.0).r, 255);  // t clamped
    EXPECT_EQ(lerpLightSettings(a, b, std::nan("")).r, 0);

    SceneObject lamp;
    LightKeyframe k0;
    k0.frame = 0;
    k0.light = a;
    LightKeyframe k1;
    k1.frame = 2;
    k1.light = b;
    lamp.lightAnimation.keyframes = {k0, k1};
    EXPECT_EQ(sampleLightTrack(lamp, 1)->r, 128);
    EXPECT_EQ(sampleLightTrack(lamp, 0)->type, L"");  // a key's value as stored
}

TEST(EaseInterpolation, WeightsAndOddInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const wchar_t* curve;
        double t;
        double weight;
    } cases[] = {
        {L"Ease In", 2.0, 1.0},  {L"Ease In", nan, 0.0},     {L" EaseOut ", 0.5, 0.75},
        {L"Ease In", 1e6, 0.0},  {L"Linear", -inf, 0.0},     {L"Linear", 999999.0, 1.0},
        {L"Linear", -0.5, 0.0},  {L"Ease In Out", 0.25, 0.15625}, {L"Hold", 1.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(easeInterpolation(c.curve, c.t), c.weight) << c.curve << " " << c.t;
    }
}

TEST(DescribeInterpolation, NamesAndAliases) {
    EXPECT_EQ(describeInterpolation(L"Smooth"), L"Ease In Out/smoothstep");
    EXPECT_EQ(describeInterpolation(L"linear"), L"Linear/constant speed");
    EXPECT_EQ(describeInterpolation(L"Step"), L"Hold/stepped value until next key");
    EXPECT_EQ(describeInterpolation(L"Ease-In"), L"Ease In/slow start");
    EXPECT_EQ(describeInterpolation(L"EaseOut"), L"Ease Out/slow finish");
}

}  // namespace
}  // namespace bh
