#include "scene/keyframeTracks.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <utility>

#include "scene/cameraLightNormalForm.h"
#include "scene/numberText.h"
#include "scene/text.h"
#include "scene/transformNormalForm.h"

namespace bh {
namespace {

std::int32_t clampKeyFrame(std::int32_t frame) {
    return frame < kMinKeyFrame ? kMinKeyFrame : (frame > kMaxKeyFrame ? kMaxKeyFrame : frame);
}

// True for the names normalizeInterpolationName returns, which it returns unchanged.
bool isNormalInterpolationName(const std::wstring& name) {
    using namespace std::string_view_literals;
    return isSameText(name, L"Linear"sv) || isSameText(name, L"Hold"sv) || isSameText(name, L"Ease In"sv) ||
           isSameText(name, L"Ease Out"sv) || isSameText(name, L"Ease In Out"sv);
}

std::wstring makeKeyId(const wchar_t* prefix, std::int32_t frame) {
    return prefix + formatInteger(clampKeyFrame(frame));
}

// True when normalizeTrack would leave the track as it is: its schema and target, at most the
// key cap, every key with an id, a frame and value in range, a normal interpolation name and
// note, frames strictly rising (so no sort and no merge), and a selected key that exists.
template <typename Track, typename IsNormalValue>
bool isNormalTrack(const Track& track, const wchar_t* schema, const wchar_t* target, IsNormalValue isNormalValue) {
    if (track.schema != schema || track.target != target || track.keyframes.size() > kMaxKeysPerTrack) return false;
    for (std::size_t i = 0; i < track.keyframes.size(); ++i) {
        const auto& key = track.keyframes[i];
        if (clampKeyFrame(key.frame) != key.frame || key.id.empty() || key.note.size() > kMaxKeyNoteLength ||
            !isNormalInterpolationName(key.interpolation) || !isNormalValue(key)) {
            return false;
        }
        if (i > 0 && track.keyframes[i - 1].frame >= key.frame) return false;
    }
    return track.selectedKeyId.empty() ||
           std::any_of(track.keyframes.begin(), track.keyframes.end(),
                       [&](const auto& key) { return key.id == track.selectedKeyId; });
}

static_assert(sizeof(Transform) == 9 * sizeof(double), "a transform is nine doubles and nothing else");

bool isSameTransform(const Transform& a, const Transform& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;  // nine doubles: the same bits, -0 told from 0
}

bool isNormalTransformKey(const TransformKeyframe& key) {
    return isSameTransform(clampTransformValues(key.transform), key.transform);
}

bool isNormalCameraKey(const CameraKeyframe& key) { return isCameraSettingsNormal(key.camera); }

bool isNormalLightKey(const LightKeyframe& key) { return isLightSettingsNormal(key.light); }

constexpr const wchar_t* kTransformSchema = L"transform-keyframes-v2";
constexpr const wchar_t* kTransformTarget = L"objectTransform";
constexpr const wchar_t* kCameraSchema = L"camera-keyframes-v2";
constexpr const wchar_t* kCameraTarget = L"cameraSettings";
constexpr const wchar_t* kLightSchema = L"light-keyframes-v2";
constexpr const wchar_t* kLightTarget = L"lightSettings";

// The shared steps of the three tracks; clampValue and makeId are the track's own.
template <typename Track, typename ClampValue, typename MakeId>
void normalizeTrack(Track& track, const wchar_t* schema, const wchar_t* target, ClampValue clampValue,
                    MakeId makeId) {
    using Key = typename decltype(track.keyframes)::value_type;
    track.schema = schema;
    track.target = target;

    std::vector<Key> keys;
    keys.reserve(std::min(track.keyframes.size(), kMaxKeysPerTrack));
    // Keys are moved out of the stored list, which is replaced below; a name already in normal
    // form is kept as it is. Tracks of every object pass here on each load and save.
    for (Key& stored : track.keyframes) {
        if (keys.size() >= kMaxKeysPerTrack) break;
        Key key = std::move(stored);
        key.frame = clampKeyFrame(key.frame);
        clampValue(key);
        if (!isNormalInterpolationName(key.interpolation)) {
            key.interpolation = normalizeInterpolationName(key.interpolation);
        }
        if (key.id.empty()) key.id = makeId(key.frame);
        if (key.note.size() > kMaxKeyNoteLength) key.note.resize(kMaxKeyNoteLength);
        keys.push_back(std::move(key));
    }
    // Stable, so of two keys with equal frame and id the later stored one survives the merge.
    // Stored tracks are normally in order already, which needs no sort at all.
    const auto before = [](const Key& a, const Key& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        return a.id < b.id;
    };
    if (!std::is_sorted(keys.begin(), keys.end(), before)) std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<Key> merged;
    merged.reserve(keys.size());
    for (Key& key : keys) {
        if (!merged.empty() && merged.back().frame == key.frame) {
            merged.back() = std::move(key);
        } else {
            merged.push_back(std::move(key));
        }
    }
    track.keyframes = std::move(merged);

    if (!track.selectedKeyId.empty()) {
        const bool named = std::any_of(track.keyframes.begin(), track.keyframes.end(),
                                       [&](const Key& k) { return k.id == track.selectedKeyId; });
        if (!named) track.selectedKeyId.clear();
    }
}

}  // namespace

std::wstring makeTransformKeyId(std::int32_t frame) { return makeKeyId(L"tkey-", frame); }
std::wstring makeCameraKeyId(std::int32_t frame) { return makeKeyId(L"ckey-", frame); }
std::wstring makeLightKeyId(std::int32_t frame) { return makeKeyId(L"lkey-", frame); }

std::wstring normalizeInterpolationName(const std::wstring& name) {
    const std::wstring n = trimWhitespace(name);
    if (n == L"Hold" || n == L"Step") return L"Hold";
    if (n == L"Linear") return L"Linear";
    if (n == L"EaseIn" || n == L"Ease In" || n == L"Ease-In") return L"Ease In";
    if (n == L"EaseOut" || n == L"Ease Out" || n == L"Ease-Out") return L"Ease Out";
    if (n == L"EaseInOut" || n == L"Ease In Out" || n == L"Ease-In-Out" || n == L"Smooth") {
        return L"Ease In Out";
    }
    return L"Linear";
}

void normalizeTransformTrack(SceneObject& object) {
    // A track in normal form already is left alone: nothing to move or sort.
    if (isTransformTrackNormal(object.transformAnimation)) return;
    normalizeTrack(
        object.transformAnimation, kTransformSchema, kTransformTarget,
        [](TransformKeyframe& key) { key.transform = clampTransformValues(key.transform); },
        makeTransformKeyId);
}

void normalizeCameraTrack(SceneObject& object) {
    if (isCameraTrackNormal(object.cameraAnimation)) return;
    normalizeTrack(
        object.cameraAnimation, kCameraSchema, kCameraTarget,
        [](CameraKeyframe& key) { key.camera = clampCameraSettings(key.camera); }, makeCameraKeyId);
}

void normalizeLightTrack(SceneObject& object) {
    if (isLightTrackNormal(object.lightAnimation)) return;
    normalizeTrack(
        object.lightAnimation, kLightSchema, kLightTarget,
        [](LightKeyframe& key) { key.light = clampLightSettings(std::move(key.light)); }, makeLightKeyId);
}

bool isTransformTrackNormal(const TransformKeyframeTrack& track) {
    return isNormalTrack(track, kTransformSchema, kTransformTarget, isNormalTransformKey);
}

bool isCameraTrackNormal(const CameraKeyframeTrack& track) {
    return isNormalTrack(track, kCameraSchema, kCameraTarget, isNormalCameraKey);
}

bool isLightTrackNormal(const LightKeyframeTrack& track) {
    return isNormalTrack(track, kLightSchema, kLightTarget, isNormalLightKey);
}

}  // namespace bh
