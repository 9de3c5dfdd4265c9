// The project file's keyframe track blocks ("transformAnimation", "cameraAnimation",
// "lightAnimation"): written from a normalised copy of each track, read back with defaults and a
// key cap, then normalised. Called by the project writer and reader only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/jsonLayout.h"
#include "project/jsonOut.h"
#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// Each track block, written as the object's track is after normalisation (the object itself
// is not changed).
std::string writeTransformTrackJson(const SceneObject& object);
std::string writeCameraTrackJson(const SceneObject& object);
std::string writeLightTrackJson(const SceneObject& object);

// The same blocks put into out, for the project writer.
void putTransformTrackJson(JsonOut& out, const SceneObject& object);
void putCameraTrackJson(JsonOut& out, const SceneObject& object);
void putLightTrackJson(JsonOut& out, const SceneObject& object);

// One key each as a one-line object; camera and light values are written clamped.
std::string writeTransformKeyJson(const TransformKeyframe& key);
std::string writeCameraKeyJson(const CameraKeyframe& key);
std::string writeLightKeyJson(const LightKeyframe& key);

// Each reads its section (at most 1000 keys) into the object's track and normalises the track.
// Without a section the existing track is normalised and the result is false.
bool readTransformTrack(JsonView objectText, SceneObject& object);
bool readCameraTrack(JsonView objectText, SceneObject& object);
bool readLightTrack(JsonView objectText, SceneObject& object);

// The steps of those readers apart, for a reader that reads every section of an object before
// it installs any. Each reads its section of the object text into a fresh track, not yet
// normalised; absent when there is no section.
std::optional<TransformKeyframeTrack> readTransformTrackSection(JsonView objectText);
std::optional<CameraKeyframeTrack> readCameraTrackSection(JsonView objectText);
std::optional<LightKeyframeTrack> readLightTrackSection(JsonView objectText);

// A track section at the cursor in the writer's layout (project/jsonLayout.h), read as the
// readers above read its text, into a fresh track that is not yet normalised.
TransformKeyframeTrack readTransformTrackInLayout(JsonCursor& in);
CameraKeyframeTrack readCameraTrackInLayout(JsonCursor& in);
LightKeyframeTrack readLightTrackInLayout(JsonCursor& in);

// Each makes a track read the object's track and normalises it; without one (no section) the
// existing track is normalised.
void installTransformTrack(std::optional<TransformKeyframeTrack>&& track, SceneObject& object);
void installCameraTrack(std::optional<CameraKeyframeTrack>&& track, SceneObject& object);
void installLightTrack(std::optional<LightKeyframeTrack>&& track, SceneObject& object);

}  // namespace bh
