// Sections: writing, reading.
#include "project/trackJson.h"

#include "project/jsonText.h"
#include "project/settingsJson.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

// Most of a project file is keys: each is appended straight into its list, which is sized once.
template <typename Track, typename AppendKey>
std::string writeTrackBlock(const Track& track, AppendKey appendKey) {
    constexpr std::size_t kBytesPerKey = 320;
    std::string keys = "[";
    keys.reserve(track.keyframes.size() * kBytesPerKey + 2);
    for (std::size_t i = 0; i < track.keyframes.size(); ++i) {
        if (i > 0) keys += ", ";
        appendKey(keys, track.keyframes[i]);
    }
    keys += ']';
    JsonMembers members;
    members.add("schema", jsonQuote(track.schema));
    members.add("target", jsonQuote(track.target));
    members.add("enabled", jsonBoolText(track.enabled));
    members.add("selectedKeyId", jsonQuote(track.selectedKeyId));
    members.add("keyframes", std::move(keys));
    return joinBlock(members, 8, 6);
}

// Reads the settings and keys of one track section into a fresh track; readKey fills one key.
template <typename Track, typename ReadKey>
Track readTrackSection(JsonView section, const wchar_t* defaultSchema,
                       const wchar_t* defaultTarget, ReadKey readKey) {
    Track track;
    track.schema = jsonReadWideString(section, "schema", defaultSchema);
    track.target = jsonReadWideString(section, "target", defaultTarget);
    track.enabled = jsonReadBool(section, "enabled", true);
    track.selectedKeyId = jsonReadWideString(section, "selectedKeyId", L"");
    if (const auto keys = jsonArrayObjects(section, "keyframes", kMaxKeysPerTrack)) {
        for (const auto keyText : *keys) {
            track.keyframes.push_back(readKey(section.part(keyText)));
        }
    }
    return track;
}

// One key as a one-line object appended to out: "id" and "frame", the settings' members,
// "interpolation", "note".
template <typename Key, typename Settings>
void appendKeyObject(std::string& out, const Key& key, const Settings& settings,
                     void (*writeSettings)(const Settings&, JsonLine&)) {
    JsonLine line(out);
    line.addQuoted("id", key.id);
    line.addInt("frame", key.frame);
    writeSettings(settings, line);
    line.addQuoted("interpolation", key.interpolation);
    line.addQuoted("note", key.note);
    line.close();
}

void appendTransformKey(std::string& out, const TransformKeyframe& key) {
    appendKeyObject(out, key, key.transform, writeTransformMembers);
}

void appendCameraKey(std::string& out, const CameraKeyframe& key) {
    appendKeyObject(out, key, clampCameraSettings(key.camera), writeCameraMembers);
}

void appendLightKey(std::string& out, const LightKeyframe& key) {
    appendKeyObject(out, key, clampLightSettings(key.light), writeLightMembers);
}

// One key read from its object text into a fresh key; an absent member keeps the key's default.
template <typename Key, typename Settings>
Key readKeyObject(JsonView text, Settings Key::*settings, void (*readSettings)(JsonView, Settings&)) {
    Key key;
    jsonReadWideStringInto(text, "id", key.id);
    key.frame = jsonReadInt(text, "frame", key.frame);
    readSettings(text, key.*settings);
    // Mostly the defaults the key already holds, which are then kept rather than made again.
    jsonReadWideStringInto(text, "interpolation", key.interpolation);
    jsonReadWideStringInto(text, "note", key.note);
    return key;
}

TransformKeyframe readTransformKey(JsonView text) {
    return readKeyObject(text, &TransformKeyframe::transform, readTransformMembers);
}

CameraKeyframe readCameraKey(JsonView text) {
    return readKeyObject(text, &CameraKeyframe::camera, readCameraMembers);
}

LightKeyframe readLightKey(JsonView text) {
    return readKeyObject(text, &LightKeyframe::light, readLightMembers);
}

}  // namespace

// ==== writing ===================================================================================

std::string writeTransformTrackJson(const SceneObject& object) {
    SceneObject copy;
    copy.transformAnimation = object.transformAnimation;
    normalizeTransformTrack(copy);
    return writeTrackBlock(copy.transformAnimation, appendTransformKey);
}

std::string writeCameraTrackJson(const SceneObject& object) {
    SceneObject copy;
    copy.cameraAnimation = object.cameraAnimation;
    normalizeCameraTrack(copy);
    return writeTrackBlock(copy.cameraAnimation, appendCameraKey);
}

std::string writeLightTrackJson(const SceneObject& object) {
    SceneObject copy;
    copy.lightAnimation = object.lightAnimation;
    normalizeLightTrack(copy);
    return writeTrackBlock(copy.lightAnimation, appendLightKey);
}

std::string writeTransformKeyJson(const TransformKeyframe& key) {
    std::string out;
    appendTransformKey(out, key);
    return out;
}

std::string writeCameraKeyJson(const CameraKeyframe& key) {
    std::string out;
    appendCameraKey(out, key);
    return out;
}

std::string writeLightKeyJson(const LightKeyframe& key) {
    std::string out;
    appendLightKey(out, key);
    return out;
}

// ==== reading ===================================================================================

bool readTransformTrack(JsonView objectText, SceneObject& object) {
    const auto section = jsonObjectText(objectText, "transformAnimation");
    if (section) {
        object.transformAnimation = readTrackSection<TransformKeyframeTrack>(
            objectText.part(*section), L"transform-keyframes-v1", L"objectTransform", readTransformKey);
    }
    normalizeTransformTrack(object);
    return section.has_value();
}

bool readCameraTrack(JsonView objectText, SceneObject& object) {
    const auto section = jsonObjectText(objectText, "cameraAnimation");
    if (section) {
        object.cameraAnimation = readTrackSection<CameraKeyframeTrack>(
            objectText.part(*section), L"camera-keyframes-v1", L"cameraSettings", readCameraKey);
    }
    normalizeCameraTrack(object);
    return section.has_value();
}

bool readLightTrack(JsonView objectText, SceneObject& object) {
    const auto section = jsonObjectText(objectText, "lightAnimation");
    if (section) {
        object.lightAnimation = readTrackSection<LightKeyframeTrack>(
            objectText.part(*section), L"light-keyframes-v1", L"lightSettings", readLightKey);
    }
    normalizeLightTrack(object);
    return section.has_value();
}

}  // namespace bh
