// Queries over an object's three keyframe tracks that the key commands, the keyframe inspector
// and the timeline share: keys by frame or id, a key's frame or id through a track selector,
// frame conflicts, track names, and which track and key the keyframe inspector shows; and the
// access through a track selector that the key edits share (a key, the selected key id, the
// normal form). Reads the current frame from appState; only the access functions change anything.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Selects one of an object's tracks; any value other than 1-3 behaves as none.
using KeyTrackKind = std::int32_t;
constexpr KeyTrackKind kNoTrack = 0;
constexpr KeyTrackKind kTransformTrack = 1;
constexpr KeyTrackKind kCameraTrack = 2;
constexpr KeyTrackKind kLightTrack = 3;

// The scene's current frame.
std::int32_t currentTimelineFrame();

// Index of the first key of that track on the frame, else -1.
int findTransformKeyAtFrame(const SceneObject& object, std::int32_t frame);
int findCameraKeyAtFrame(const SceneObject& object, std::int32_t frame);
int findLightKeyAtFrame(const SceneObject& object, std::int32_t frame);

// Index of the first key whose id equals the id exactly, else -1; an empty id always gives -1.
int findTransformKeyById(const SceneObject& object, const std::wstring& id);
int findCameraKeyById(const SceneObject& object, const std::wstring& id);
int findLightKeyById(const SceneObject& object, const std::wstring& id);

// The number of keys of the track; 0 for kinds other than 1-3.
int trackKeyCount(const SceneObject& object, KeyTrackKind kind);

// The frame of that key; the current frame when the kind or the index is invalid.
std::int32_t getTrackKeyFrame(const SceneObject& object, KeyTrackKind kind, int index);
// A copy of that key's id; empty when the kind or the index is invalid.
std::wstring getTrackKeyId(const SceneObject& object, KeyTrackKind kind, int index);
// Index of the first key of the track on the frame, else -1 (also for invalid kinds).
int findTrackKeyAtFrame(const SceneObject& object, KeyTrackKind kind, std::int32_t frame);

// True when a key of the track other than the one at skipIndex sits on the frame.
bool isFrameUsedByOtherKey(const SceneObject& object, KeyTrackKind kind, std::int32_t frame, int skipIndex);
// True when a key of the track with an id other than skipId sits on the frame.
bool isFrameUsedByOtherKeyId(const SceneObject& object, KeyTrackKind kind, std::int32_t frame,
                             const std::wstring& skipId);

// An id for the key at keepIndex (-1 for a key not yet in the track) that no other key of the
// track uses: the frame's own id when it is free, else that id with "-2", "-3", ... appended.
std::wstring makeUniqueKeyId(const SceneObject& object, KeyTrackKind kind, std::int32_t frame, int keepIndex);

// "Transform", "Camera", "Light"; "None" for anything else.
std::wstring getTrackKindName(KeyTrackKind kind);

// The track with a key on the frame, a Camera's camera track or a Light's light track before the
// transform track; kNoTrack when none has one.
KeyTrackKind findKeyedTrackAtFrame(const SceneObject& object, std::int32_t frame);

// The track the keyframe inspector shows for the object (null gives 0): a key at the current
// frame beats a selected key, which beats any key; on each level a Camera's camera track or a
// Light's light track beats the transform track.
KeyTrackKind resolveInspectorTrackKind(const SceneObject* object);
// The inspector key's index in that track: the key at the current frame, else the selected key,
// else the first key; -1 for an empty track or an invalid kind.
int resolveInspectorKeyIndex(const SceneObject& object, KeyTrackKind kind);

// ===== access through a track selector ===========================================================

// Applies the track's normal form (keyframeTracks); nothing for kinds other than 1-3.
void normalizeKeyTrack(SceneObject& object, KeyTrackKind kind);

// The track's selected key id; the transform track's for kinds other than 2 and 3.
std::wstring& trackSelectedKeyId(SceneObject& object, KeyTrackKind kind);

// Calls edit(key) on key number index of the track, const or not as the object is; the index must
// be valid. Nothing for kinds other than 1-3.
template <typename Object, typename Edit>
void editTrackKey(Object& object, KeyTrackKind kind, int index, Edit edit) {
    const auto i = static_cast<std::size_t>(index);
    switch (kind) {
        case kTransformTrack: edit(object.transformAnimation.keyframes[i]); return;
        case kCameraTrack: edit(object.cameraAnimation.keyframes[i]); return;
        case kLightTrack: edit(object.lightAnimation.keyframes[i]); return;
        default: return;
    }
}

}  // namespace bh
