/*
 * Turns a keyframe track into a value at one frame. findSegment walks a sorted track to the key on
 * the frame or the keys around it. sampleKeys then returns that key, holds the nearest key at
 * either end, or blends the two neighbours with a weight from easeInterpolation. Each public
 * sampler supplies a reader and a blend that clamps through the value's normal form. The light
 * blend is public as lerpLightSettings.
 */
#include "animation/keyframeSampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/cameraLightNormalForm.h"
#include "scene/keyframeTracks.h"
#include "scene/transformNormalForm.h"

namespace bh {
namespace {

// A NaN passes through unchanged, because both comparisons inside std::clamp fail;
// lerpLightSettings and easeInterpolation deal with NaN before relying on this.
double clampUnit(double t) { return std::clamp(t, 0.0, 1.0); }

double lerp(double a, double b, double w) { return a + (b - a) * w; }

Vec3 lerp(const Vec3& a, const Vec3& b, double w) {
    return Vec3{lerp(a.x, b.x, w), lerp(a.y, b.y, w), lerp(a.z, b.z, w)};
}

// The segment of a sorted track around a frame: the key on the frame, or the last key before it
// and the first after it (either may be missing).
struct TrackSegment {
    int exact = -1;
    int earlier = -1;
    int later = -1;
};

// A linear walk that stops at the first key at or after the frame, so it is only right for a track
// sorted by frame. With keys at 1, 10 and 20: frame 15 gives earlier 1 and later 2; frame 0 gives
// only later 0; frame 25 gives only earlier 2.
template <typename Key>
TrackSegment findSegment(const std::vector<Key>& keys, std::int32_t frame) {
    TrackSegment segment;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].frame == frame) {
            segment.exact = static_cast<int>(i);
            return segment;
        }
        if (keys[i].frame < frame) {
            segment.earlier = static_cast<int>(i);
        } else {
            segment.later = static_cast<int>(i);
            return segment;
        }
    }
    return segment;
}

// The shared walk of the three samplers; valueOf reads a key's value, blend mixes two keys'
// values with a weight and applies the value's clamp.
template <typename Value, typename Key, typename ValueOf, typename Blend>
std::optional<Value> sampleKeys(const std::vector<Key>& keys, std::int32_t frame, ValueOf valueOf, Blend blend) {
    if (keys.empty()) return std::nullopt;
    // A single key is the track's value at every frame.
    if (keys.size() == 1) return valueOf(keys.front());
    const TrackSegment s = findSegment(keys, frame);
    if (s.exact >= 0) return valueOf(keys[static_cast<std::size_t>(s.exact)]);
    if (s.earlier >= 0 && s.later >= 0) {
        const Key& a = keys[static_cast<std::size_t>(s.earlier)];
        const Key& b = keys[static_cast<std::size_t>(s.later)];
        // The stored curve name, exactly: a hold is recognised before any normalising.
        if (a.interpolation == L"Hold") return valueOf(a);
        // The span is taken in 64 bits, so frames far apart cannot overflow. It is zero or
        // negative only for an out-of-order track, where the earlier key's value is used.
        const std::int64_t span = static_cast<std::int64_t>(b.frame) - a.frame;
        if (span <= 0) return valueOf(a);
        // For a key at 10, one at 20 and frame 15, t is 0.5; "Ease In" turns that into a weight of
        // 0.25.
        const double t = static_cast<double>(static_cast<std::int64_t>(frame) - a.frame) / static_cast<double>(span);
        const double w = clampUnit(easeInterpolation(a.interpolation, t));
        return blend(a, b, w);
    }
    // Before the first key or after the last, the nearest key's value is held rather than
    // extrapolated.
    if (s.earlier >= 0) return valueOf(keys[static_cast<std::size_t>(s.earlier)]);
    return valueOf(keys[static_cast<std::size_t>(s.later)]);
}

std::int32_t roundColour(double value) {
    const double rounded = std::round(value);  // halves away from zero
    // Written as !(rounded >= 0) so NaN and negatives both give 0; for example 127.5 rounds to 128
    // and -0.4 gives 0.
    if (!(rounded >= 0.0)) return 0;
    if (rounded > 255.0) return 255;
    return static_cast<std::int32_t>(rounded);
}

const std::wstring& firstNonEmpty(const std::wstring& a, const std::wstring& b) { return a.empty() ? b : a; }

}  // namespace

double easeInterpolation(const std::wstring& curveName, double t) {
    // Non-finite or huge t counts as the start of the segment before clamping.
    if (!std::isfinite(t) || std::fabs(t) >= 1e6) t = 0.0;
    t = clampUnit(t);
    const std::wstring curve = normalizeInterpolationName(curveName);
    // At t 0.5, Hold gives 0, Ease In 0.25, Ease Out 0.75, and Ease In Out and Linear 0.5.
    if (curve == L"Hold") return 0.0;
    if (curve == L"Ease In") return t * t;
    if (curve == L"Ease Out") return 1.0 - (1.0 - t) * (1.0 - t);
    if (curve == L"Ease In Out") return t * t * (3.0 - 2.0 * t);
    return t;
}

std::optional<Transform> sampleTransformTrack(const SceneObject& object, std::int32_t frame) {
    return sampleKeys<Transform>(
        object.transformAnimation.keyframes, frame, [](const TransformKeyframe& k) { return k.transform; },
        [](const TransformKeyframe& a, const TransformKeyframe& b, double w) {
            Transform blended;
            blended.position = lerp(a.transform.position, b.transform.position, w);
            blended.rotation = lerp(a.transform.rotation, b.transform.rotation, w);
            blended.scale = lerp(a.transform.scale, b.transform.scale, w);
            return clampTransformValues(blended);
        });
}

std::optional<CameraSettings> sampleCameraTrack(const SceneObject& object, std::int32_t frame) {
    return sampleKeys<CameraSettings>(
        object.cameraAnimation.keyframes, frame, [](const CameraKeyframe& k) { return k.camera; },
        [](const CameraKeyframe& a, const CameraKeyframe& b, double w) {
            CameraSettings blended;
            blended.fov = lerp(a.camera.fov, b.camera.fov, w);
            blended.nearClip = lerp(a.camera.nearClip, b.camera.nearClip, w);
            blended.farClip = lerp(a.camera.farClip, b.camera.farClip, w);
            blended.aspect = lerp(a.camera.aspect, b.camera.aspect, w);
            return clampCameraSettings(blended);
        });
}

std::optional<LightSettings> sampleLightTrack(const SceneObject& object, std::int32_t frame) {
    return sampleKeys<LightSettings>(
        object.lightAnimation.keyframes, frame, [](const LightKeyframe& k) { return k.light; },
        [](const LightKeyframe& a, const LightKeyframe& b, double w) {
            return lerpLightSettings(a.light, b.light, w);
        });
}

LightSettings lerpLightSettings(const LightSettings& a, const LightSettings& b, double t) {
    // A NaN weight would spread into every field; it counts as the first record.
    t = std::isnan(t) ? 0.0 : clampUnit(t);
    LightSettings out;
    // Text fields are not blended: a's text wins unless it is empty.
    out.type = firstNonEmpty(a.type, b.type);
    out.intensity = lerp(a.intensity, b.intensity, t);
    out.range = lerp(a.range, b.range, t);
    out.spotAngle = lerp(a.spotAngle, b.spotAngle, t);
    out.areaSize = lerp(a.areaSize, b.areaSize, t);
    // Colours are blended as doubles and rounded back; red 0 and 255 at t 0.5 give 127.5, which
    // rounds to 128.
    out.r = roundColour(lerp(a.r, b.r, t));
    out.g = roundColour(lerp(a.g, b.g, t));
    out.b = roundColour(lerp(a.b, b.b, t));
    out.capsuleId = firstNonEmpty(a.capsuleId, b.capsuleId);
    out.capsuleLabel = firstNonEmpty(a.capsuleLabel, b.capsuleLabel);
    out.capsuleNote = firstNonEmpty(a.capsuleNote, b.capsuleNote);
    return clampLightSettings(out);
}

std::wstring describeInterpolation(const std::wstring& curveName) {
    const std::wstring curve = normalizeInterpolationName(curveName);
    if (curve == L"Hold") return L"Hold/stepped value until next key";
    if (curve == L"Ease In") return L"Ease In/slow start";
    if (curve == L"Ease Out") return L"Ease Out/slow finish";
    if (curve == L"Ease In Out") return L"Ease In Out/smoothstep";
    return L"Linear/constant speed";
}

}  // namespace bh
