// The normal form of an object's three keyframe tracks: key ids from frames, canonical
// interpolation names, bounded frames and values, at most 1000 keys sorted by frame and id with
// one key per frame. Applied by the keyframe commands, loads and undo restores. Pure.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

constexpr std::int32_t kMinKeyFrame = -100000;
constexpr std::int32_t kMaxKeyFrame = 100000;
constexpr std::size_t kMaxKeysPerTrack = 1000;
constexpr std::size_t kMaxKeyNoteLength = 240;

// "tkey-", "ckey-" or "lkey-" followed by the frame clamped to -100000..100000.
std::wstring makeTransformKeyId(std::int32_t frame);
std::wstring makeCameraKeyId(std::int32_t frame);
std::wstring makeLightKeyId(std::int32_t frame);

// The canonical name ("Linear", "Hold", "Ease In", "Ease Out", "Ease In Out") of a trimmed,
// case-sensitive spelling; anything unknown is "Linear".
std::wstring normalizeInterpolationName(const std::wstring& name);

// Each normalises one track of the object in place.
void normalizeTransformTrack(SceneObject& object);
void normalizeCameraTrack(SceneObject& object);
void normalizeLightTrack(SceneObject& object);

// True when the track is in its normal form already, so that normalising it would change
// nothing: a track that was normalised and not edited since, as loads and saves mostly meet.
bool isTransformTrackNormal(const TransformKeyframeTrack& track);
bool isCameraTrackNormal(const CameraKeyframeTrack& track);
bool isLightTrackNormal(const LightKeyframeTrack& track);

}  // namespace bh
