// The members of an object's transform, camera and light settings as the project file holds
// them, both in the object's own blocks and inside each keyframe of the matching track. Called by
// the project writer and reader and the track blocks only; nothing here clamps or normalises.
#pragma once

#include <string_view>

#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// Appends "position", "rotation" and "scale", to a member list or a one-line object.
void writeTransformMembers(const Transform& transform, JsonMembers& outMembers);
void writeTransformMembers(const Transform& transform, JsonLine& outLine);

// Appends "fov", "nearClip", "farClip" and "aspect" in the fixed form.
void writeCameraMembers(const CameraSettings& camera, JsonMembers& outMembers);
void writeCameraMembers(const CameraSettings& camera, JsonLine& outLine);

// Appends "type", "intensity", "range", "spotAngle", "areaSize", "r", "g", "b", "capsuleId",
// "capsuleLabel" and "capsuleNote".
void writeLightMembers(const LightSettings& light, JsonMembers& outMembers);
void writeLightMembers(const LightSettings& light, JsonLine& outLine);

// Each reads the members above from text; a member that is absent keeps the current value.
void readTransformMembers(JsonView text, Transform& inOutTransform);
void readCameraMembers(JsonView text, CameraSettings& inOutCamera);
// The three provenance texts are cleared when absent, whatever the light held.
void readLightMembers(JsonView text, LightSettings& inOutLight);

}  // namespace bh
