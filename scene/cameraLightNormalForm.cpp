/*
 * Bounds camera and light settings to the ranges and texts the scene allows, and tests whether
 * settings already lie in those bounds. The light numbers are clamped through one helper that both
 * the clamp and the test call, so the two cannot disagree on a bound; the test then compares the
 * results bit for bit. normalizeCameraAndLight rebuilds the camera every time but rebuilds the
 * light only when that test fails, which spares the copy of its three capsule texts.
 */
#include "scene/cameraLightNormalForm.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "scene/fieldClamp.h"
#include "scene/text.h"

namespace bh {
namespace {

// Example: -7 becomes 0, 300 becomes 255, and 128 stays.
std::int32_t clampChannel(std::int32_t c) { return c < 0 ? 0 : (c > 255 ? 255 : c); }

// The numbers of a light, as the normal form bounds them.
struct LightNumbers {
    double intensity = 0.0;
    double range = 0.0;
    double spotAngle = 0.0;
    double areaSize = 0.0;
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
};

// Defaults come from a default-built LightSettings held once in a static, and each bound passes to
// clampField with the field's default as its fallback.
LightNumbers clampLightNumbers(const LightSettings& light) {
    static const LightSettings defaults;
    LightNumbers n;
    n.intensity = clampField(light.intensity, defaults.intensity, 0.0, 100.0);
    n.range = clampField(light.range, defaults.range, 0.1, 10000.0);
    n.spotAngle = clampField(light.spotAngle, defaults.spotAngle, 1.0, 170.0);
    n.areaSize = clampField(light.areaSize, defaults.areaSize, 0.05, 500.0);
    n.r = clampChannel(light.r);
    n.g = clampChannel(light.g);
    n.b = clampChannel(light.b);
    return n;
}

// The types normalizeLightType keeps.
bool isNormalLightType(const std::wstring& type) {
    using namespace std::string_view_literals;
    return isSameText(type, L"Point"sv) || isSameText(type, L"Directional"sv) || isSameText(type, L"Spot"sv) ||
           isSameText(type, L"Area"sv);
}

// Compares bit patterns, not values: -0.0 and 0.0 differ, and a NaN matches only a NaN with the
// same bits, so the tests report normal only when the clamp returns the very same bits.
bool isSameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr std::size_t kMaxCapsuleIdChars = 96;
constexpr std::size_t kMaxCapsuleLabelChars = 96;
constexpr std::size_t kMaxCapsuleNoteChars = 220;

}  // namespace

std::wstring normalizeLightType(const std::wstring& type) { return isNormalLightType(type) ? type : L"Point"; }

CameraSettings clampCameraSettings(const CameraSettings& settings) {
    const CameraSettings defaults;
    CameraSettings c = settings;
    c.fov = clampField(c.fov, defaults.fov, 1.0, 179.0);
    c.nearClip = clampField(c.nearClip, defaults.nearClip, 0.001, 1000.0);
    // The far clip is clamped by hand because its lower bound depends on the already clamped near
    // clip: near 5 and far 3 give far 5.01, while an infinite far clip becomes 100000.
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
    const LightNumbers n = clampLightNumbers(l);
    l.intensity = n.intensity;
    l.range = n.range;
    l.spotAngle = n.spotAngle;
    l.areaSize = n.areaSize;
    l.r = n.r;
    l.g = n.g;
    l.b = n.b;
    l.capsuleId = sanitizeSingleLine(std::move(l.capsuleId), kMaxCapsuleIdChars);
    l.capsuleLabel = sanitizeSingleLine(std::move(l.capsuleLabel), kMaxCapsuleLabelChars);
    l.capsuleNote = sanitizeSingleLine(std::move(l.capsuleNote), kMaxCapsuleNoteChars);
    return l;
}

bool isCameraSettingsNormal(const CameraSettings& settings) {
    const CameraSettings c = clampCameraSettings(settings);
    return isSameDouble(c.fov, settings.fov) && isSameDouble(c.nearClip, settings.nearClip) &&
           isSameDouble(c.farClip, settings.farClip) && isSameDouble(c.aspect, settings.aspect);
}

bool isLightSettingsNormal(const LightSettings& light) {
    const LightNumbers n = clampLightNumbers(light);
    return isNormalLightType(light.type) && isSameDouble(n.intensity, light.intensity) &&
           isSameDouble(n.range, light.range) && isSameDouble(n.spotAngle, light.spotAngle) &&
           isSameDouble(n.areaSize, light.areaSize) && n.r == light.r && n.g == light.g && n.b == light.b &&
           isSanitizedSingleLine(light.capsuleId, kMaxCapsuleIdChars) &&
           isSanitizedSingleLine(light.capsuleLabel, kMaxCapsuleLabelChars) &&
           isSanitizedSingleLine(light.capsuleNote, kMaxCapsuleNoteChars);
}

void normalizeCameraAndLight(SceneObject& object) {
    object.camera = clampCameraSettings(object.camera);
    // The light is rebuilt only when its test fails, so a light already in normal form keeps its
    // strings untouched; the camera is clamped every time.
    if (!isLightSettingsNormal(object.light)) object.light = clampLightSettings(object.light);
}

}  // namespace bh
