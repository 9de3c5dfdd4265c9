// The flat colour of a mesh face in the Solid, Lit and Material Preview shading modes: fixed
// colours for Solid, a light estimate over the scene's light objects for Lit, and a fixed key
// light with roughness, metallic, alpha and emission for Material Preview. Called by the mesh
// drawers once per face; pure functions of their inputs (the appState forms read the scene).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/handles.h"
#include "scene/vectorMath.h"

namespace bh {

struct Material;
struct Scene;
enum class ShadingMode : std::int32_t;

// Every shaded colour is the material colour pulled toward this dark base.
constexpr ColorRef kShadeBaseColor = rgb(17, 22, 30);
// Lights after this many visible ones are ignored.
constexpr int kMaxLightsPerEstimate = 64;

enum class LightShape { Point, Directional, Spot, Area };

// One visible light, reduced to what the estimate needs.
struct LightSample {
    LightShape shape = LightShape::Point;
    Vec3 position;
    Vec3 direction{0.0, 0.0, 1.0};   // unit; the way a Directional or Spot light shines
    double intensity = 0.0;          // clamped to [0, 100]
    double range = 10.0;
    double spotAngle = 35.0;
    double areaSize = 2.0;
};

// The lights of a scene as the estimate sees them: the first 64 visible lights in scene order.
struct SceneLighting {
    bool sceneHasObjects = false;
    std::vector<LightSample> lights;
};

// Gathers the visible lights of a scene once, so a paint does not walk the object list per face.
SceneLighting collectSceneLighting(const Scene& scene);

// The light level at a point with a normal: ambient 0.3 plus every light's term, clamped to
// [0.12, 1.35]; 0.58 without any visible light.
double estimateLighting(const SceneLighting& lighting, const Vec3& point, const Vec3& normal);
double estimateLighting(const Vec3& point, const Vec3& normal);

// A colour pulled from the material colour toward the base colour by factor f (1 keeps the
// material colour); each channel truncated and kept to its low 8 bits.
ColorRef blendMaterialColor(const Material& material, double f);

// Solid mode: one of two fixed colours whatever the material.
ColorRef solidFaceColor(bool selected);

ColorRef litFaceColor(const Material& material, const SceneLighting& lighting, const Vec3& point,
                      const Vec3& normal, bool selected);
ColorRef litFaceColor(const Material& material, const Vec3& point, const Vec3& normal, bool selected);

ColorRef materialPreviewFaceColor(const Material& material, const Vec3& normal, bool selected);

// The face colour of a shading mode: Solid, Material Preview, and Lit for every other value
// (Wireframe fills no faces and never asks).
ColorRef shadeFaceColor(ShadingMode shadingMode, const Material& material, const SceneLighting& lighting,
                        const Vec3& point, const Vec3& normal, bool selected);

}  // namespace bh
