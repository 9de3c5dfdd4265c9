// Turning a keyframe track into a value at one frame: the easing curves, the three track
// samplers and the blend of two light settings, plus the one-line description of a curve that the
// keyframe inspector shows. Pure: reads the object it is given and touches no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// The weight in [0, 1] that the named curve gives at t. A t that is not finite or of magnitude
// 1e6 or more counts as 0; any other t is clamped to [0, 1]. Unknown names behave as "Linear".
double easeInterpolation(const std::wstring& curveName, double t);

// The track's value at the frame; absent only when the track holds no key. Relies on the track
// being in its normal form (sorted by frame, one key per frame). A blended value is clamped by
// the value's normal form; a value taken straight from a key is returned as stored.
std::optional<Transform> sampleTransformTrack(const SceneObject& object, std::int32_t frame);
std::optional<CameraSettings> sampleCameraTrack(const SceneObject& object, std::int32_t frame);
std::optional<LightSettings> sampleLightTrack(const SceneObject& object, std::int32_t frame);

// The blend a + (b - a) * t of two light settings (t clamped to [0, 1]); colours rounded half away
// from zero; texts taken from a unless empty. The result is in the light's normal form.
LightSettings lerpLightSettings(const LightSettings& a, const LightSettings& b, double t);

// "Linear/constant speed", "Hold/stepped value until next key" and the like for a curve name.
std::wstring describeInterpolation(const std::wstring& curveName);

}  // namespace bh
