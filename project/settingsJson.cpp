/*
 * Moves an object's transform, camera and light settings between their records and project-file
 * JSON. Each public writer forwards to one template per record, so the member-list and one-line
 * forms emit the same names in the same order. Each reader looks members up by name and passes the
 * record's current value as the fallback, so the text needs no fixed member order.
 */
#include "project/settingsJson.h"

namespace bh {

namespace {

// Both sinks take the same typed adders, so each list of members is written down once.
template <typename Sink>
void addTransformMembers(const Transform& transform, Sink& out) {
    // These names must match the keys the readers below look up; a key renamed on one side only
    // still writes, but reads back as the value already held.
    out.addVec3("position", transform.position);
    out.addVec3("rotation", transform.rotation);
    out.addVec3("scale", transform.scale);
}

template <typename Sink>
void addCameraMembers(const CameraSettings& camera, Sink& out) {
    out.addFixed("fov", camera.fov);
    out.addFixed("nearClip", camera.nearClip);
    out.addFixed("farClip", camera.farClip);
    out.addFixed("aspect", camera.aspect);
}

template <typename Sink>
void addLightMembers(const LightSettings& light, Sink& out) {
    // Read back by jsonReadWideStringInto without a clear first, so unlike the capsule texts an
    // absent "type" keeps the light's current type.
    out.addQuoted("type", light.type);
    out.addFixed("intensity", light.intensity);
    out.addFixed("range", light.range);
    out.addFixed("spotAngle", light.spotAngle);
    out.addFixed("areaSize", light.areaSize);
    // The colour channels go through the integer adder and come back through jsonReadInt.
    out.addInt("r", light.r);
    out.addInt("g", light.g);
    out.addInt("b", light.b);
    out.addQuoted("capsuleId", light.capsuleId);
    out.addQuoted("capsuleLabel", light.capsuleLabel);
    out.addQuoted("capsuleNote", light.capsuleNote);
}

}  // namespace

// Every overload pair differs only in the sink type; the member list itself lives once in the
// templates above.
void writeTransformMembers(const Transform& transform, JsonMembers& outMembers) {
    addTransformMembers(transform, outMembers);
}

void writeTransformMembers(const Transform& transform, JsonLine& outLine) {
    addTransformMembers(transform, outLine);
}

void writeCameraMembers(const CameraSettings& camera, JsonMembers& outMembers) {
    addCameraMembers(camera, outMembers);
}

void writeCameraMembers(const CameraSettings& camera, JsonLine& outLine) { addCameraMembers(camera, outLine); }

void writeLightMembers(const LightSettings& light, JsonMembers& outMembers) { addLightMembers(light, outMembers); }

void writeLightMembers(const LightSettings& light, JsonLine& outLine) { addLightMembers(light, outLine); }

void readTransformMembers(JsonView text, Transform& inOutTransform) {
    // For example, text without "scale" leaves inOutTransform.scale as it was, since the current
    // value is the fallback.
    inOutTransform.position = jsonReadVec3(text, "position", inOutTransform.position);
    inOutTransform.rotation = jsonReadVec3(text, "rotation", inOutTransform.rotation);
    inOutTransform.scale = jsonReadVec3(text, "scale", inOutTransform.scale);
}

void readCameraMembers(JsonView text, CameraSettings& inOutCamera) {
    inOutCamera.fov = jsonReadNumber(text, "fov", inOutCamera.fov);
    inOutCamera.nearClip = jsonReadNumber(text, "nearClip", inOutCamera.nearClip);
    inOutCamera.farClip = jsonReadNumber(text, "farClip", inOutCamera.farClip);
    inOutCamera.aspect = jsonReadNumber(text, "aspect", inOutCamera.aspect);
}

void readLightMembers(JsonView text, LightSettings& inOutLight) {
    jsonReadWideStringInto(text, "type", inOutLight.type);
    inOutLight.intensity = jsonReadNumber(text, "intensity", inOutLight.intensity);
    inOutLight.range = jsonReadNumber(text, "range", inOutLight.range);
    inOutLight.spotAngle = jsonReadNumber(text, "spotAngle", inOutLight.spotAngle);
    inOutLight.areaSize = jsonReadNumber(text, "areaSize", inOutLight.areaSize);
    inOutLight.r = jsonReadInt(text, "r", inOutLight.r);
    inOutLight.g = jsonReadInt(text, "g", inOutLight.g);
    inOutLight.b = jsonReadInt(text, "b", inOutLight.b);
    // The clears must come before the reads: done after, they would wipe the texts just read.
    inOutLight.capsuleId.clear();
    inOutLight.capsuleLabel.clear();
    inOutLight.capsuleNote.clear();
    jsonReadWideStringInto(text, "capsuleId", inOutLight.capsuleId);
    jsonReadWideStringInto(text, "capsuleLabel", inOutLight.capsuleLabel);
    jsonReadWideStringInto(text, "capsuleNote", inOutLight.capsuleNote);
}

}  // namespace bh
