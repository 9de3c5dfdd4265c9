// The built-in lighting capsules: five rigs of three lights each that are added to the scene next
// to what is there, as one undo step and within the capsule object budget. LightSpec, a light to
// create, is shared with the scene starters. Reached from the "Lighting Capsules" menu items and
// the capsule browser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

// A scene may hold at most this many objects after a capsule, a lighting rig or a starter added
// its objects; an addition that would pass it is refused as a whole before any undo snapshot.
constexpr std::size_t kCapsuleObjectBudget = 256;

struct LightSpec {
    std::wstring name;
    std::wstring type = L"Point";  // in light-type normal form
    Vec3 position;
    Vec3 rotation;                 // Euler angles in degrees
    double intensity = 2.0;
    double range = 10.0;
    double spotAngle = 35.0;
    double areaSize = 2.0;
    std::int32_t r = 255;
    std::int32_t g = 244;
    std::int32_t b = 220;
};

// A spec with the values as given and the type through normalizeLightType.
LightSpec makeLightSpec(const std::wstring& name, const std::wstring& type, Vec3 position, Vec3 rotation,
                        double intensity, double range, double spotAngle, double areaSize, std::int32_t r,
                        std::int32_t g, std::int32_t b);

// The spec's light values as light settings (the type through normalizeLightType), without
// provenance and unclamped.
LightSettings lightSettingsFromSpec(const LightSpec& spec);

struct LightingCapsule {
    std::wstring id;
    std::wstring title;
    std::wstring category;
    std::wstring description;
    std::vector<LightSpec> lights;
};

// The fixed table of rigs, in menu order; built on first use.
const std::vector<LightingCapsule>& getLightingCapsuleTable();

// The first rig whose id, title or category equals the key, else the rig of the key's alias
// ("ThreePoint", "Softbox", "Rim" ...); exact, case-sensitive. Null when none.
const LightingCapsule* findLightingCapsule(const std::wstring& key);

// A new Light object (not yet in the scene) made from the spec: named "<title> - <spec name>",
// at the spec's position and rotation, with its light values and the provenance capsuleId, title
// and capsuleNote in the light settings, camera and light in normal form. Consumes one object id.
SceneObject makeCapsuleLight(const LightSpec& spec, const std::wstring& title, const std::wstring& capsuleId,
                             const std::wstring& capsuleNote);

// Adds the rig's lights to the scene (one undo snapshot), selects the first, marks the project
// unsaved, refreshes and reports "●  Applied lighting capsule: <title>" (+ " from Capsules" when
// fromCapsules). Refuses an unknown key, a rig without lights, and a rig that would leave more
// than kCapsuleObjectBudget objects (with the "Lighting Capsule Blocked" dialog); a refusal changes
// nothing and pushes no snapshot. Returns true when the lights were added.
bool applyLightingCapsule(const std::wstring& key, bool fromCapsules);

}  // namespace bh
