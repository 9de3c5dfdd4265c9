#include "project/settingsJson.h"

namespace bh {

void writeTransformMembers(const Transform& transform, JsonMembers& outMembers) {
    outMembers.add("position", jsonVec3Text(transform.position));
    outMembers.add("rotation", jsonVec3Text(transform.rotation));
    outMembers.add("scale", jsonVec3Text(transform.scale));
}

void writeCameraMembers(const CameraSettings& camera, JsonMembers& outMembers) {
    outMembers.add("fov", formatJsonFixed(camera.fov));
    outMembers.add("nearClip", formatJsonFixed(camera.nearClip));
    outMembers.add("farClip", formatJsonFixed(camera.farClip));
    outMembers.add("aspect", formatJsonFixed(camera.aspect));
}

void writeLightMembers(const LightSettings& light, JsonMembers& outMembers) {
    outMembers.add("type", jsonQuote(light.type));
    outMembers.add("intensity", formatJsonFixed(light.intensity));
    outMembers.add("range", formatJsonFixed(light.range));
    outMembers.add("spotAngle", formatJsonFixed(light.spotAngle));
    outMembers.add("areaSize", formatJsonFixed(light.areaSize));
    outMembers.add("r", jsonIntText(light.r));
    outMembers.add("g", jsonIntText(light.g));
    outMembers.add("b", jsonIntText(light.b));
    outMembers.add("capsuleId", jsonQuote(light.capsuleId));
    outMembers.add("capsuleLabel", jsonQuote(light.capsuleLabel));
    outMembers.add("capsuleNote", jsonQuote(light.capsuleNote));
}

void readTransformMembers(std::string_view text, Transform& inOutTransform) {
    inOutTransform.position = jsonReadVec3(text, "position", inOutTransform.position);
    inOutTransform.rotation = jsonReadVec3(text, "rotation", inOutTransform.rotation);
    inOutTransform.scale = jsonReadVec3(text, "scale", inOutTransform.scale);
}

void readCameraMembers(std::string_view text, CameraSettings& inOutCamera) {
    inOutCamera.fov = jsonReadNumber(text, "fov", inOutCamera.fov);
    inOutCamera.nearClip = jsonReadNumber(text, "nearClip", inOutCamera.nearClip);
    inOutCamera.farClip = jsonReadNumber(text, "farClip", inOutCamera.farClip);
    inOutCamera.aspect = jsonReadNumber(text, "aspect", inOutCamera.aspect);
}

void readLightMembers(std::string_view text, LightSettings& inOutLight) {
    inOutLight.type = jsonReadWideString(text, "type", inOutLight.type);
    inOutLight.intensity = jsonReadNumber(text, "intensity", inOutLight.intensity);
    inOutLight.range = jsonReadNumber(text, "range", inOutLight.range);
    inOutLight.spotAngle = jsonReadNumber(text, "spotAngle", inOutLight.spotAngle);
    inOutLight.areaSize = jsonReadNumber(text, "areaSize", inOutLight.areaSize);
    inOutLight.r = jsonReadInt(text, "r", inOutLight.r);
    inOutLight.g = jsonReadInt(text, "g", inOutLight.g);
    inOutLight.b = jsonReadInt(text, "b", inOutLight.b);
    inOutLight.capsuleId = jsonReadWideString(text, "capsuleId", L"");
    inOutLight.capsuleLabel = jsonReadWideString(text, "capsuleLabel", L"");
    inOutLight.capsuleNote = jsonReadWideString(text, "capsuleNote", L"");
}

}  // namespace bh
