#include "scene/cameraLightNormalForm.h"

#include <cmath>
#include <utility>

#include "scene/fieldClamp.h"
#include "scene/text.h"

namespace bh {
namespace {

std::int32_t clampChannel(std::int32_t c) { return c < 0 ? 0 : (c > 255 ? 255 : c); }

}  // namespace

std::wstring normalizeLightType(const std::wstring& type) {
    if (type == L"Directional" || type == L"Spot" || type == L"Area") return type;
    return L"Point";
}

CameraSettings clampCameraSettings(const CameraSettings& settings) {
    const CameraSettings defaults;
    CameraSettings c = settings;
    c.fov = clampField(c.fov, defaults.fov, 1.0, 179.0);
    c.nearClip = clampField(c.nearClip, defaults.nearClip, 0.001, 1000.0);
    if (std::isnan(c.farClip)) c.farClip = defaults.farClip;
    if (c.farClip > 100000.0) {
        c.farClip = 100000.0;
    } else if (c.farClip < c.nearClip + 0.01) {
        c.farClip = c.nearClip + 0.01;
    }
    c.aspect = clampField(c.aspect, defaults.aspect, 0.25, 4.0);
    return c;
}

LightSettings clampLightSettings(LightSettings settings) {
    static const LightSettings defaults;
    LightSettings l = std::move(settings);
    // Every key of a light track passes here on load and save: a type already in normal form
    // is kept without making it again.
    if (l.type != L"Point") l.type = normalizeLightType(l.type);
    l.intensity = clampField(l.intensity, defaults.intensity, 0.0, 100.0);
    l.range = clampField(l.range, defaults.range, 0.1, 10000.0);
    l.spotAngle = clampField(l.spotAngle, defaults.spotAngle, 1.0, 170.0);
    l.areaSize = clampField(l.areaSize, defaults.areaSize, 0.05, 500.0);
    l.r = clampChannel(l.r);
    l.g = clampChannel(l.g);
    l.b = clampChannel(l.b);
    l.capsuleId = sanitizeSingleLine(std::move(l.capsuleId), 96);
    l.capsuleLabel = sanitizeSingleLine(std::move(l.capsuleLabel), 96);
    l.capsuleNote = sanitizeSingleLine(std::move(l.capsuleNote), 220);
    return l;
}

void normalizeCameraAndLight(SceneObject& object) {
    object.camera = clampCameraSettings(object.camera);
    object.light = clampLightSettings(object.light);
}

}  // namespace bh
