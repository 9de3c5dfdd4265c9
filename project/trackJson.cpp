// Sections: writing, reading.
#include "project/trackJson.h"

#include <iterator>
#include <vector>

#include "project/jsonFields.h"
#include "project/jsonOut.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

// A track block: its settings, then its keys on one line; most of a project file is keys.
template <typename KeyTable, typename Track>
void putTrackBlock(JsonOut& out, const Track& track) {
    JsonObjectOut block(out, 8, 6);
    writeFields<TrackFields>(track, block);
    block.beginMember("keyframes");
    putOneLineArray(out, track.keyframes, [](JsonOut& to, const auto& key) { putFieldsOneLine<KeyTable>(to, key); });
    block.close();
}

// A track as its normal form has it; the normal form also clamps each camera and light key, so
// the keys need no clamp of their own here. A track in normal form already, as a track mostly
// is, is written as it stands; any other from a normalised copy.
template <typename KeyTable, typename Track>
void putNormalTrack(JsonOut& out, const SceneObject& object, Track SceneObject::*member,
                    bool (*isNormal)(const Track&), void (*normalizeTrack)(SceneObject&)) {
    if (isNormal(object.*member)) {
        putTrackBlock<KeyTable>(out, object.*member);
        return;
    }
    SceneObject copy;
    copy.*member = object.*member;
    normalizeTrack(copy);
    putTrackBlock<KeyTable>(out, copy.*member);
}

// One key as a one-line object.
template <typename KeyTable, typename Key>
std::string writeKeyObject(const Key& key) {
    return writeToString([&](JsonOut& out) { putFieldsOneLine<KeyTable>(out, key); });
}

// The settings and keys of one track section of the object text, read into a fresh track (the
// default schema and target given first); absent without a section. An absent key member keeps
// the key's default.
template <typename KeyTable, typename Track>
std::optional<Track> readTrackSection(JsonView objectText, const char* sectionKey, const wchar_t* defaultSchema,
                                      const wchar_t* defaultTarget) {
    const auto section = jsonObjectText(objectText, sectionKey);
    if (!section) return {};
    const JsonView sectionText = objectText.part(*section);
    std::optional<Track> track(std::in_place);
    track->schema = defaultSchema;
    track->target = defaultTarget;
    readFields<TrackFields>(sectionText, *track);
    if (const auto keys = jsonArrayObjects(sectionText, "keyframes", kMaxKeysPerTrack)) {
        for (const auto keyText : *keys) {
            track->keyframes.emplace_back();
            // Mostly the defaults the key already holds, which are then kept rather than made again.
            readFields<KeyTable>(sectionText.part(keyText), track->keyframes.back());
        }
    }
    return track;
}

// A track section at the cursor, in the writer's layout; at most kMaxKeysPerTrack keys are kept.
template <typename KeyTable, typename Track>
Track readTrackInLayout(JsonCursor& in) {
    using Key = typename decltype(Track::keyframes)::value_type;
    // The keys are read into this list, then moved into the track's own, allocated once at its
    // size: read straight into the track, its list would grow by doubling, each step a new
    // allocation and a move of every key so far. Scratch kept between calls for speed; emptied
    // before each return.
    static std::vector<Key> keys;
    Track track;
    in.expect('{');
    JsonLayoutFields section(in);
    TrackFields::visit(track, section);
    section.member("keyframes");
    readArrayInLayout(in, [&](std::size_t index) {
        if (index < kMaxKeysPerTrack) {
            keys.emplace_back();
            readFieldsInLayout<KeyTable>(in, keys.back());
        } else {
            Key ignored;
            readFieldsInLayout<KeyTable>(in, ignored);
        }
    });
    track.keyframes.assign(std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
    keys.clear();
    in.expect('}');
    return track;
}

}  // namespace

// ===== writing ===================================================================================

void putTransformTrackJson(JsonOut& out, const SceneObject& object) {
    putNormalTrack<TransformKeyFields>(out, object, &SceneObject::transformAnimation, isTransformTrackNormal,
                                       normalizeTransformTrack);
}

void putCameraTrackJson(JsonOut& out, const SceneObject& object) {
    putNormalTrack<CameraKeyFields>(out, object, &SceneObject::cameraAnimation, isCameraTrackNormal,
                                    normalizeCameraTrack);
}

void putLightTrackJson(JsonOut& out, const SceneObject& object) {
    putNormalTrack<LightKeyFields>(out, object, &SceneObject::lightAnimation, isLightTrackNormal, normalizeLightTrack);
}

std::string writeTransformTrackJson(const SceneObject& object) {
    return writeToString([&](JsonOut& out) { putTransformTrackJson(out, object); });
}

std::string writeCameraTrackJson(const SceneObject& object) {
    return writeToString([&](JsonOut& out) { putCameraTrackJson(out, object); });
}

std::string writeLightTrackJson(const SceneObject& object) {
    return writeToString([&](JsonOut& out) { putLightTrackJson(out, object); });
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
    std::optional<TransformKeyframeTrack> track = readTransformTrackSection(objectText);
    const bool found = track.has_value();
    installTransformTrack(std::move(track), object);
    return found;
}

bool readCameraTrack(JsonView objectText, SceneObject& object) {
    std::optional<CameraKeyframeTrack> track = readCameraTrackSection(objectText);
    const bool found = track.has_value();
    installCameraTrack(std::move(track), object);
    return found;
}

bool readLightTrack(JsonView objectText, SceneObject& object) {
    std::optional<LightKeyframeTrack> track = readLightTrackSection(objectText);
    const bool found = track.has_value();
    installLightTrack(std::move(track), object);
    return found;
}

std::optional<TransformKeyframeTrack> readTransformTrackSection(JsonView objectText) {
    return readTrackSection<TransformKeyFields, TransformKeyframeTrack>(objectText, "transformAnimation",
                                                                        L"transform-keyframes-v1", L"objectTransform");
}

std::optional<CameraKeyframeTrack> readCameraTrackSection(JsonView objectText) {
    return readTrackSection<CameraKeyFields, CameraKeyframeTrack>(objectText, "cameraAnimation",
                                                                  L"camera-keyframes-v1", L"cameraSettings");
}

std::optional<LightKeyframeTrack> readLightTrackSection(JsonView objectText) {
    return readTrackSection<LightKeyFields, LightKeyframeTrack>(objectText, "lightAnimation", L"light-keyframes-v1",
                                                                L"lightSettings");
}

TransformKeyframeTrack readTransformTrackInLayout(JsonCursor& in) {
    return readTrackInLayout<TransformKeyFields, TransformKeyframeTrack>(in);
}

CameraKeyframeTrack readCameraTrackInLayout(JsonCursor& in) {
    return readTrackInLayout<CameraKeyFields, CameraKeyframeTrack>(in);
}

LightKeyframeTrack readLightTrackInLayout(JsonCursor& in) {
    return readTrackInLayout<LightKeyFields, LightKeyframeTrack>(in);
}

void installTransformTrack(std::optional<TransformKeyframeTrack>&& track, SceneObject& object) {
    if (track) object.transformAnimation = std::move(*track);
    normalizeTransformTrack(object);
}

void installCameraTrack(std::optional<CameraKeyframeTrack>&& track, SceneObject& object) {
    if (track) object.cameraAnimation = std::move(*track);
    normalizeCameraTrack(object);
}

void installLightTrack(std::optional<LightKeyframeTrack>&& track, SceneObject& object) {
    if (track) object.lightAnimation = std::move(*track);
    normalizeLightTrack(object);
}

}  // namespace bh
