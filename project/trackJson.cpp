// Sections: writing, reading.
#include "project/trackJson.h"

#include "project/jsonText.h"
#include "project/settingsJson.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

template <typename Track, typename WriteKey>
std::string writeTrackBlock(const Track& track, WriteKey writeKey) {
    JsonMembers members;
    members.add("schema", jsonQuote(track.schema));
    members.add("target", jsonQuote(track.target));
    members.add("enabled", jsonBoolText(track.enabled));
    members.add("selectedKeyId", jsonQuote(track.selectedKeyId));
    members.add("keyframes", joinOneLineArray(track.keyframes, writeKey));
    return joinBlock(members, 8, 6);
}

// Reads the settings and keys of one track section into a fresh track; readKey fills one key.
template <typename Track, typename ReadKey>
Track readTrackSection(std::string_view section, const wchar_t* defaultSchema,
                       const wchar_t* defaultTarget, ReadKey readKey) {
    Track track;
    track.schema = jsonReadWideString(section, "schema", defaultSchema);
    track.target = jsonReadWideString(section, "target", defaultTarget);
    track.enabled = jsonReadBool(section, "enabled", true);
    track.selectedKeyId = jsonReadWideString(section, "selectedKeyId", L"");
    if (const auto keys = jsonArrayText(section, "keyframes")) {
        for (const auto keyText : jsonSplitObjects(*keys, kMaxKeysPerTrack)) {
            track.keyframes.push_back(readKey(keyText));
        }
    }
    return track;
}

TransformKeyframe readTransformKey(std::string_view text) {
    TransformKeyframe key;
    key.id = jsonReadWideString(text, "id", L"");
    key.frame = jsonReadInt(text, "frame", 1);
    readTransformMembers(text, key.transform);
    key.interpolation = jsonReadWideString(text, "interpolation", L"Linear");
    key.note = jsonReadWideString(text, "note", L"Phase 52 transform keyframe");
    return key;
}

CameraKeyframe readCameraKey(std::string_view text) {
    CameraKeyframe key;
    key.id = jsonReadWideString(text, "id", L"");
    key.frame = jsonReadInt(text, "frame", 1);
    readCameraMembers(text, key.camera);
    key.interpolation = jsonReadWideString(text, "interpolation", L"Linear");
    key.note = jsonReadWideString(text, "note", L"Phase 53 camera keyframe");
    return key;
}

LightKeyframe readLightKey(std::string_view text) {
    LightKeyframe key;
    key.id = jsonReadWideString(text, "id", L"");
    key.frame = jsonReadInt(text, "frame", 1);
    readLightMembers(text, key.light);
    key.interpolation = jsonReadWideString(text, "interpolation", L"Linear");
    key.note = jsonReadWideString(text, "note", L"Phase 53 light keyframe");
    return key;
}

}  // namespace

// ==== writing ===================================================================================

std::string writeTransformTrackJson(const SceneObject& object) {
    SceneObject copy;
    copy.transformAnimation = object.transformAnimation;
    normalizeTransformTrack(copy);
    return writeTrackBlock(copy.transformAnimation, writeTransformKeyJson);
}

std::string writeCameraTrackJson(const SceneObject& object) {
    SceneObject copy;
    copy.cameraAnimation = object.cameraAnimation;
    normalizeCameraTrack(copy);
    return writeTrackBlock(copy.cameraAnimation, writeCameraKeyJson);
}

std::string writeLightTrackJson(const SceneObject& object) {
    SceneObject copy;
    copy.lightAnimation = object.lightAnimation;
    normalizeLightTrack(copy);
    return writeTrackBlock(copy.lightAnimation, writeLightKeyJson);
}

std::string writeTransformKeyJson(const TransformKeyframe& key) {
    JsonMembers members;
    members.add("id", jsonQuote(key.id));
    members.add("frame", jsonIntText(key.frame));
    writeTransformMembers(key.transform, members);
    members.add("interpolation", jsonQuote(key.interpolation));
    members.add("note", jsonQuote(key.note));
    return joinOneLineObject(members);
}

std::string writeCameraKeyJson(const CameraKeyframe& key) {
    JsonMembers members;
    members.add("id", jsonQuote(key.id));
    members.add("frame", jsonIntText(key.frame));
    writeCameraMembers(clampCameraSettings(key.camera), members);
    members.add("interpolation", jsonQuote(key.interpolation));
    members.add("note", jsonQuote(key.note));
    return joinOneLineObject(members);
}

std::string writeLightKeyJson(const LightKeyframe& key) {
    JsonMembers members;
    members.add("id", jsonQuote(key.id));
    members.add("frame", jsonIntText(key.frame));
    writeLightMembers(clampLightSettings(key.light), members);
    members.add("interpolation", jsonQuote(key.interpolation));
    members.add("note", jsonQuote(key.note));
    return joinOneLineObject(members);
}

// ==== reading ===================================================================================

bool readTransformTrack(std::string_view objectText, SceneObject& object) {
    const auto section = jsonObjectText(objectText, "transformAnimation");
    if (section) {
        object.transformAnimation = readTrackSection<TransformKeyframeTrack>(
            *section, L"transform-keyframes-v1", L"objectTransform", readTransformKey);
    }
    normalizeTransformTrack(object);
    return section.has_value();
}

bool readCameraTrack(std::string_view objectText, SceneObject& object) {
    const auto section = jsonObjectText(objectText, "cameraAnimation");
    if (section) {
        object.cameraAnimation = readTrackSection<CameraKeyframeTrack>(
            *section, L"camera-keyframes-v1", L"cameraSettings", readCameraKey);
    }
    normalizeCameraTrack(object);
    return section.has_value();
}

bool readLightTrack(std::string_view objectText, SceneObject& object) {
    const auto section = jsonObjectText(objectText, "lightAnimation");
    if (section) {
        object.lightAnimation = readTrackSection<LightKeyframeTrack>(
            *section, L"light-keyframes-v1", L"lightSettings", readLightKey);
    }
    normalizeLightTrack(object);
    return section.has_value();
}

}  // namespace bh
