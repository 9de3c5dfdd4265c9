/*
 * Answers lookups on an object's transform, camera and light key lists by linear scan, returning
 * an index or -1 for no match. The template helpers hold the scans. withKeys routes a kind
 * selector to the matching list and returns the caller's fallback for any other kind, so every
 * kind-taking query gives a neutral answer on a bad kind. The inspector resolvers layer these
 * queries in a fixed priority. The current frame is read from appState on each call.
 */
#include "animation/keyLookup.h"

#include "scene/appState.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

template <typename Key>
int findAtFrame(const std::vector<Key>& keys, std::int32_t frame) {
    // Returns the first match in stored order, so when two keys share a frame the lower index
    // wins.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].frame == frame) return static_cast<int>(i);
    }
    return -1;
}

template <typename Key>
int findById(const std::vector<Key>& keys, const std::wstring& id) {
    // A cleared selectedKeyId therefore never matches any key.
    if (id.empty()) return -1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

template <typename Key>
bool isValidIndex(const std::vector<Key>& keys, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < keys.size();
}

// Calls visit with the track's key list; returns fallback for kinds other than 1-3.
template <typename Result, typename Visit>
Result withKeys(const SceneObject& object, KeyTrackKind kind, Result fallback, Visit visit) {
    // Result is deduced from the fallback. In trackKeyCount the fallback 0 makes it int, and the
    // visitor's value must convert to that type.
    switch (kind) {
        case kTransformTrack: return visit(object.transformAnimation.keyframes);
        case kCameraTrack: return visit(object.cameraAnimation.keyframes);
        case kLightTrack: return visit(object.lightAnimation.keyframes);
        default: return fallback;
    }
}

std::wstring makeTrackKeyId(KeyTrackKind kind, std::int32_t frame) {
    // Unlike withKeys, an invalid kind falls back here to a transform-style id rather than to
    // nothing.
    switch (kind) {
        case kCameraTrack: return makeCameraKeyId(frame);
        case kLightTrack: return makeLightKeyId(frame);
        default: return makeTransformKeyId(frame);
    }
}

}  // namespace

std::int32_t currentTimelineFrame() { return appState.project.scene.timelineSettings.currentFrame; }

int findTransformKeyAtFrame(const SceneObject& object, std::int32_t frame) {
    return findAtFrame(object.transformAnimation.keyframes, frame);
}
int findCameraKeyAtFrame(const SceneObject& object, std::int32_t frame) {
    return findAtFrame(object.cameraAnimation.keyframes, frame);
}
int findLightKeyAtFrame(const SceneObject& object, std::int32_t frame) {
    return findAtFrame(object.lightAnimation.keyframes, frame);
}

int findTransformKeyById(const SceneObject& object, const std::wstring& id) {
    return findById(object.transformAnimation.keyframes, id);
}
int findCameraKeyById(const SceneObject& object, const std::wstring& id) {
    return findById(object.cameraAnimation.keyframes, id);
}
int findLightKeyById(const SceneObject& object, const std::wstring& id) {
    return findById(object.lightAnimation.keyframes, id);
}

int trackKeyCount(const SceneObject& object, KeyTrackKind kind) {
    return withKeys(object, kind, 0, [](const auto& keys) { return static_cast<int>(keys.size()); });
}

std::int32_t getTrackKeyFrame(const SceneObject& object, KeyTrackKind kind, int index) {
    const std::int32_t current = currentTimelineFrame();
    // Both an invalid kind and an out-of-range index fall back to the current frame, so callers
    // always get a usable frame.
    return withKeys(object, kind, current, [&](const auto& keys) {
        return isValidIndex(keys, index) ? keys[static_cast<std::size_t>(index)].frame : current;
    });
}

std::wstring getTrackKeyId(const SceneObject& object, KeyTrackKind kind, int index) {
    return withKeys(object, kind, std::wstring(), [&](const auto& keys) {
        return isValidIndex(keys, index) ? keys[static_cast<std::size_t>(index)].id : std::wstring();
    });
}

int findTrackKeyAtFrame(const SceneObject& object, KeyTrackKind kind, std::int32_t frame) {
    return withKeys(object, kind, -1, [&](const auto& keys) { return findAtFrame(keys, frame); });
}

bool isFrameUsedByOtherKey(const SceneObject& object, KeyTrackKind kind, std::int32_t frame, int skipIndex) {
    return withKeys(object, kind, false, [&](const auto& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // A skipIndex of -1 matches no key, so every key on the frame counts.
            if (static_cast<int>(i) != skipIndex && keys[i].frame == frame) return true;
        }
        return false;
    });
}

bool isFrameUsedByOtherKeyId(const SceneObject& object, KeyTrackKind kind, std::int32_t frame,
                             const std::wstring& skipId) {
    return withKeys(object, kind, false, [&](const auto& keys) {
        for (const auto& key : keys) {
            if (key.frame == frame && key.id != skipId) return true;
        }
        return false;
    });
}

std::wstring makeUniqueKeyId(const SceneObject& object, KeyTrackKind kind, std::int32_t frame, int keepIndex) {
    const std::wstring base = makeTrackKeyId(kind, frame);
    // The key at keepIndex is excluded, so a key keeping its own id is never a conflict with
    // itself.
    auto usedByOther = [&](const std::wstring& id) {
        return withKeys(object, kind, false, [&](const auto& keys) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (static_cast<int>(i) != keepIndex && keys[i].id == id) return true;
            }
            return false;
        });
    };
    // If another key holds the base id, candidates base-2, base-3 and so on are tried in turn, and
    // the first free one is returned.
    if (!usedByOther(base)) return base;
    // A track holds at most 1000 keys, so one of the first 1001 suffixes is free.
    for (int n = 2;; ++n) {
        std::wstring candidate = base + L"-" + std::to_wstring(n);
        if (!usedByOther(candidate)) return candidate;
    }
}

std::wstring getTrackKindName(KeyTrackKind kind) {
    switch (kind) {
        case kTransformTrack: return L"Transform";
        case kCameraTrack: return L"Camera";
        case kLightTrack: return L"Light";
        default: return L"None";
    }
}

KeyTrackKind findKeyedTrackAtFrame(const SceneObject& object, std::int32_t frame) {
    // The kind checks mean a camera key stored on a non-Camera object never outranks the transform
    // track.
    if (object.kind == ObjectKind::Camera && findCameraKeyAtFrame(object, frame) >= 0) return kCameraTrack;
    if (object.kind == ObjectKind::Light && findLightKeyAtFrame(object, frame) >= 0) return kLightTrack;
    if (findTransformKeyAtFrame(object, frame) >= 0) return kTransformTrack;
    return kNoTrack;
}

KeyTrackKind resolveInspectorTrackKind(const SceneObject* object) {
    if (!object) return kNoTrack;
    // A key at the frame on any track wins outright. For a Camera with only a transform key at the
    // current frame and a selected camera key elsewhere, the transform track is chosen.
    const KeyTrackKind atFrame = findKeyedTrackAtFrame(*object, currentTimelineFrame());
    if (atFrame != kNoTrack) return atFrame;
    const bool camera = object->kind == ObjectKind::Camera;
    const bool light = object->kind == ObjectKind::Light;
    if (camera && findCameraKeyById(*object, object->cameraAnimation.selectedKeyId) >= 0) return kCameraTrack;
    if (light && findLightKeyById(*object, object->lightAnimation.selectedKeyId) >= 0) return kLightTrack;
    if (findTransformKeyById(*object, object->transformAnimation.selectedKeyId) >= 0) return kTransformTrack;
    if (camera && !object->cameraAnimation.keyframes.empty()) return kCameraTrack;
    if (light && !object->lightAnimation.keyframes.empty()) return kLightTrack;
    if (!object->transformAnimation.keyframes.empty()) return kTransformTrack;
    return kNoTrack;
}

int resolveInspectorKeyIndex(const SceneObject& object, KeyTrackKind kind) {
    const std::int32_t frame = currentTimelineFrame();
    // Generic over the track type, so the same three-step fallback serves all three tracks.
    auto resolve = [&](const auto& track) {
        const int atFrame = findAtFrame(track.keyframes, frame);
        if (atFrame >= 0) return atFrame;
        const int selected = findById(track.keyframes, track.selectedKeyId);
        if (selected >= 0) return selected;
        // Falls back to index 0, the first stored key.
        return track.keyframes.empty() ? -1 : 0;
    };
    switch (kind) {
        case kTransformTrack: return resolve(object.transformAnimation);
        case kCameraTrack: return resolve(object.cameraAnimation);
        case kLightTrack: return resolve(object.lightAnimation);
        default: return -1;
    }
}

// Routes the kind to that track's own normalize function, the same ones the key command families
// call.
void normalizeKeyTrack(SceneObject& object, KeyTrackKind kind) {
    switch (kind) {
        case kTransformTrack: normalizeTransformTrack(object); return;
        case kCameraTrack: normalizeCameraTrack(object); return;
        case kLightTrack: normalizeLightTrack(object); return;
        default: return;
    }
}

std::wstring& trackSelectedKeyId(SceneObject& object, KeyTrackKind kind) {
    switch (kind) {
        case kCameraTrack: return object.cameraAnimation.selectedKeyId;
        case kLightTrack: return object.lightAnimation.selectedKeyId;
        // Kinds 2 and 3 get their own track's id; any other kind yields the transform track's id,
        // since a reference must be returned.
        default: return object.transformAnimation.selectedKeyId;
    }
}

}  // namespace bh
