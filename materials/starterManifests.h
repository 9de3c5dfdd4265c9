// The built-in scene starter manifests: five sets of mesh objects, lights, one camera and the
// timeline and output settings that a scene starter adds to the scene (sceneStarters.h applies
// them). Constant tables and their lookup by id, title, category or alias; no state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "materials/lightingCapsules.h"
#include "scene/documentRecords.h"

namespace bh {

// One mesh object of a starter.
struct ObjectSpec {
    std::wstring name;
    std::wstring primitive = L"Cube";  // "Cube", "Plane", "Sphere", "Cylinder", "Cone" or "Torus"
    Vec3 position;
    Vec3 rotation;                     // Euler angles in degrees
    Vec3 scale{1.0, 1.0, 1.0};
    Material material;
};

struct CameraSpec {
    std::wstring name;  // empty: the starter camera is named "Scene Starter Camera"
    Vec3 position;
    Vec3 rotation;      // Euler angles in degrees
    double fov = 50.0;  // degrees
};

struct StarterManifest {
    std::wstring id;
    std::wstring title;
    std::wstring category;
    std::wstring description;
    std::vector<ObjectSpec> objects;
    std::vector<LightSpec> lights;
    CameraSpec camera;
    std::int32_t frameStart = 1;
    std::int32_t frameEnd = 120;
    double fps = 24.0;
    std::int32_t outputWidth = 1280;
    std::int32_t outputHeight = 720;
    bool cropCameraFrame = true;
};

// A default material with the colour clamped to 0..255, roughness and metallic to 0..1, the name,
// alpha 1 and emission 0, the given capsule id and label, the note "Phase 60 scene starter
// material" and one texture map per channel.
Material makeStarterMaterial(std::int32_t r, std::int32_t g, std::int32_t b, double roughness, double metallic,
                             const std::wstring& name, const std::wstring& capsuleId, const std::wstring& capsuleLabel);

// The five manifests in table order (used once, by getStarterManifestTable).
std::vector<StarterManifest> buildStarterManifests();

// The fixed table; built on first use.
const std::vector<StarterManifest>& getStarterManifestTable();

// The first manifest whose id, title or category equals the key, else the manifest of the key's
// alias ("CleanModeling", "Product", "Blocking" ...); exact, case-sensitive. Null when none.
const StarterManifest* findStarterManifest(const std::wstring& key);

}  // namespace bh
