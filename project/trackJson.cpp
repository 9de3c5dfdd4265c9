// Sections: writing, reading.
#include "project/trackJson.h"

#include "project/jsonFields.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

// Most of a project file is keys: each is appended straight into its list, which is sized once.
template <typename KeyTable, typename Track>
std::string writeTrackBlock(const Track& track) {
    constexpr std::size_t kBytesPerKey = 320;
    std::string keys = "[";
    keys.reserve(track.keyframes.size() * kBytesPerKey + 2);
    for (std::size_t i = 0; i < track.keyframes.size(); ++i) {
        if (i > 0) keys += ", ";
        JsonLine line(keys);
        writeFields<KeyTable>(track.keyframes[i], line);
        line.close();
    }
    keys += ']';
    JsonMembers members;
    writeFields<TrackFields>(track, members);
    members.add("keyframes", std::move(keys));
    return joinBlock(members, 8, 6);
}

// A track written from a normalised copy of the object's track. The normal form also clamps
// each camera and light key, so the keys need no clamp of their own here.
template <typename KeyTable, typename Track>
std::string writeNormalTrack(const SceneObject& object, Track SceneObject::*member,
                             void (*normalizeTrack)(SceneObject&)) {
    SceneObject copy;
    copy.*member = object.*member;
    normalizeTrack(copy);
    return writeTrackBlock<KeyTable>(copy.*member);
}

// One key as a one-line object.
template <typename KeyTable, typename Key>
std::string writeKeyObject(const Key& key) {
    std::string out;
    JsonLine line(out);
    writeFields<KeyTable>(key, line);
    line.close();
    return out;
}

// Reads the settings and keys of one track section into the object's track (the default schema
// and target given first); an absent key member keeps the key's default.
template <typename KeyTable, typename Track>
bool readTrack(JsonView objectText, const char* sectionKey, Track SceneObject::*member,
               const wchar_t* defaultSchema, const wchar_t* defaultTarget, SceneObject& object) {
    const auto section = jsonObjectText(objectText, sectionKey);
    if (!section) return false;
    const JsonView sectionText = objectText.part(*section);
    Track track;
    track.schema = defaultSchema;
    track.target = defaultTarget;
    readFields<TrackFields>(sectionText, track);
    if (const auto keys = jsonArrayObjects(sectionText, "keyframes", kMaxKeysPerTrack)) {
        for (const auto keyText : *keys) {
            track.keyframes.emplace_back();
            // Mostly the defaults the key already holds, which are then kept rather than made again.
            readFields<KeyTable>(sectionText.part(keyText), track.keyframes.back());
        }
    }
    object.*member = std::move(track);
    return true;
}

}  // namespace

// ===== writing ===================================================================================

std::string writeTransformTrackJson(const SceneObject& object) {
    return writeNormalTrack<TransformKeyFields>(object, &SceneObject::transformAnimation, normalizeTransformTrack);
}

std::string writeCameraTrackJson(const SceneObject& object) {
    return writeNormalTrack<CameraKeyFields>(object, &SceneObject::cameraAnimation, normalizeCameraTrack);
}

std::string writeLightTrackJson(const SceneObject& object) {
    return writeNormalTrack<LightKeyFields>(object, &SceneObject::lightAnimation, normalizeLightTrack);
}

std::string writeTransformKeyJson(const TransformKeyframe& key) { return writeKeyObject<TransformKeyFields>(key); }

std::string writeCameraKeyJson(const CameraKeyframe& key) {
    CameraKeyframe clamped = key;
    clamped.camera = clampCameraSettings(key.camera);
    return writeKeyObject<CameraKeyFields>(clamped);
}

std::string writeLightKeyJson(const LightKeyframe& key) {
    LightKeyframe clamped = key;
    clamped.light = clampLightSettings(key.light);
    return writeKeyObject<LightKeyFields>(clamped);
}

// ===== reading ===================================================================================

bool readTransformTrack(JsonView objectText, SceneObject& object) {
    const bool found = readTrack<TransformKeyFields>(objectText, "transformAnimation", &SceneObject::transformAnimation,
                                                     L"transform-keyframes-v1", L"objectTransform", object);
    normalizeTransformTrack(object);
    return found;
}

bool readCameraTrack(JsonView objectText, SceneObject& object) {
    const bool found = readTrack<CameraKeyFields>(objectText, "cameraAnimation", &SceneObject::cameraAnimation,
                                                  L"camera-keyframes-v1", L"cameraSettings", object);
    normalizeCameraTrack(object);
    return found;
}

bool readLightTrack(JsonView objectText, SceneObject& object) {
    const bool found = readTrack<LightKeyFields>(objectText, "lightAnimation", &SceneObject::lightAnimation,
                                                 L"light-keyframes-v1", L"lightSettings", object);
    normalizeLightTrack(object);
    return found;
}

}  // namespace bh
