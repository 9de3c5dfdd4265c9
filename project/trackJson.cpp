// Sections: writing, reading.
#include "project/trackJson.h"

#include "project/jsonText.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

template <typename Track, typename WriteKey>
std::string writeTrackBlock(const Track& track, WriteKey writeKey) {
    std::string keys = "[";
    for (std::size_t i = 0; i < track.keyframes.size(); ++i) {
        if (i > 0) keys += ", ";
        keys += writeKey(track.keyframes[i]);
    }
    keys += ']';
    JsonMembers members;
    members.add("schema", jsonQuote(track.schema));
    members.add("target", jsonQuote(track.target));
    members.add("enabled", jsonBoolText(track.enabled));
    members.add("selectedKeyId", jsonQuote(track.selectedKeyId));
    members.add("keyframes", keys);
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
    key.transform.position = jsonReadVec3(text, "position", Vec3{0, 0, 0});
    key.transform.rotation = jsonReadVec3(text, "rotation", Vec3{0, 0, 0});
    key.transform.scale = jsonReadVec3(text, "scale", Vec3{1, 1, 1});
    key.interpolation = jsonReadWideString(text, "interpolation", L"Linear");
    key.note = jsonReadWideString(text, "note", L"Phase 52 transform keyframe");
    return key;
}

CameraKeyframe readCameraKey(std::string_view text) {
    CameraKeyframe key;
    key.id = jsonReadWideString(text, "id", L"");
    key.frame = jsonReadInt(text, "frame", 1);
    key.camera.fov = jsonReadNumber(text, "fov", 50.0);
    key.camera.nearClip = jsonReadNumber(text, "nearClip", 0.1);
    key.camera.farClip = jsonReadNumber(text, "farClip", 1000.0);
    key.camera.aspect = jsonReadNumber(text, "aspect", 1.7777777777777777);
    key.interpolation = jsonReadWideString(text, "interpolation", L"Linear");
    key.note = jsonReadWideString(text, "note", L"Phase 53 camera keyframe");
    return key;
}

LightKeyframe readLightKey(std::string_view text) {
    LightKeyframe key;
    const LightSettings start;
    key.id = jsonReadWideString(text, "id", L"");
    key.frame = jsonReadInt(text, "frame", 1);
    key.light.type = jsonReadWideString(text, "type", start.type);
    key.light.intensity = jsonReadNumber(text, "intensity", start.intensity);
    key.light.range = jsonReadNumber(text, "range", start.range);
    key.light.spotAngle = jsonReadNumber(text, "spotAngle", start.spotAngle);
    key.light.areaSize = jsonReadNumber(text, "areaSize", start.areaSize);
    key.light.r = jsonReadInt(text, "r", start.r);
    key.light.g = jsonReadInt(text, "g", start.g);
    key.light.b = jsonReadInt(text, "b", start.b);
    key.light.capsuleId = jsonReadWideString(text, "capsuleId", start.capsuleId);
    key.light.capsuleLabel = jsonReadWideString(text, "capsuleLabel", start.capsuleLabel);
    key.light.capsuleNote = jsonReadWideString(text, "capsuleNote", start.capsuleNote);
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
    members.add("position", jsonVec3Text(key.transform.position));
    members.add("rotation", jsonVec3Text(key.transform.rotation));
    members.add("scale", jsonVec3Text(key.transform.scale));
    members.add("interpolation", jsonQuote(key.interpolation));
    members.add("note", jsonQuote(key.note));
    return joinOneLineObject(members);
}

std::string writeCameraKeyJson(const CameraKeyframe& key) {
    const CameraSettings camera = clampCameraSettings(key.camera);
    JsonMembers members;
    members.add("id", jsonQuote(key.id));
    members.add("frame", jsonIntText(key.frame));
    members.add("fov", formatJsonFixed(camera.fov));
    members.add("nearClip", formatJsonFixed(camera.nearClip));
    members.add("farClip", formatJsonFixed(camera.farClip));
    members.add("aspect", formatJsonFixed(camera.aspect));
    members.add("interpolation", jsonQuote(key.interpolation));
    members.add("note", jsonQuote(key.note));
    return joinOneLineObject(members);
}

std::string writeLightKeyJson(const LightKeyframe& key) {
    const LightSettings light = clampLightSettings(key.light);
    JsonMembers members;
    members.add("id", jsonQuote(key.id));
    members.add("frame", jsonIntText(key.frame));
    members.add("type", jsonQuote(light.type));
    members.add("intensity", formatJsonFixed(light.intensity));
    members.add("range", formatJsonFixed(light.range));
    members.add("spotAngle", formatJsonFixed(light.spotAngle));
    members.add("areaSize", formatJsonFixed(light.areaSize));
    members.add("r", jsonIntText(light.r));
    members.add("g", jsonIntText(light.g));
    members.add("b", jsonIntText(light.b));
    members.add("capsuleId", jsonQuote(light.capsuleId));
    members.add("capsuleLabel", jsonQuote(light.capsuleLabel));
    members.add("capsuleNote", jsonQuote(light.capsuleNote));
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
