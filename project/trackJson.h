// The project file's keyframe track blocks ("transformAnimation", "cameraAnimation",
// "lightAnimation"): written from a normalised copy of each track, read back with defaults and a
// key cap, then normalised. Called by the project writer and reader only.
#pragma once

#include <string>
#include <string_view>

#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// Each track block, written from a copy of the object whose track was normalised.
std::string writeTransformTrackJson(const SceneObject& object);
std::string writeCameraTrackJson(const SceneObject& object);
std::string writeLightTrackJson(const SceneObject& object);

// One key each as a one-line object; camera and light values are written clamped.
std::string writeTransformKeyJson(const TransformKeyframe& key);
std::string writeCameraKeyJson(const CameraKeyframe& key);
std::string writeLightKeyJson(const LightKeyframe& key);

// Each reads its section (at most 1000 keys) into the object's track and normalises the track.
// Without a section the existing track is normalised and the result is false.
bool readTransformTrack(JsonView objectText, SceneObject& object);
bool readCameraTrack(JsonView objectText, SceneObject& object);
bool readLightTrack(JsonView objectText, SceneObject& object);

}  // namespace bh
