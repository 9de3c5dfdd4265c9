// The normal forms of camera and light settings: bounded lens, clip, intensity, range, angle,
// size and colour values, a known light type and one-line provenance texts. Applied by loads,
// imports, undo restores, key normal forms and the light commands. Pure.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// "Directional", "Spot" and "Area" (exact) are kept; every other text becomes "Point".
std::wstring normalizeLightType(const std::wstring& type);

// The settings with fov 1..179, near clip 0.001..1000, far clip at least near + 0.01 and at most
// 100000, aspect 0.25..4. A NaN field takes that field's default.
CameraSettings clampCameraSettings(const CameraSettings& settings);

// The settings with a known type, intensity 0..100, range 0.1..10000, spot angle 1..170, area
// size 0.05..500, colour 0..255 and one-line capsule texts (96, 96, 220 characters). A NaN field
// takes that field's default.
LightSettings clampLightSettings(LightSettings settings);

// True when the clamp above would return the settings unchanged, to the bit (without copying
// them): the test a normal form makes before it rebuilds anything.
bool isCameraSettingsNormal(const CameraSettings& settings);
bool isLightSettingsNormal(const LightSettings& settings);

// Both clamps applied to object.camera and object.light in place.
void normalizeCameraAndLight(SceneObject& object);

}  // namespace bh
