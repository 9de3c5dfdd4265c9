#include "viewport/faceShading.h"

#include <algorithm>
#include <cmath>

#include "scene/appState.h"
#include "scene/hierarchy.h"

namespace bh {
namespace {

double clampValue(double v, double lo, double hi) { return std::clamp(v, lo, hi); }

// One channel moved from c toward target by k, truncated toward zero and kept to 8 bits. A
// non-finite result (a NaN material field) keeps c.
int blendChannel(int c, int target, double k) {
    const double v = (static_cast<double>(target) - c) * k + c;
    if (!std::isfinite(v) || std::fabs(v) > 1e18) return c & 0xFF;
    return static_cast<int>(static_cast<long long>(v) & 0xFF);
}

ColorRef moveToward(ColorRef from, int r, int g, int b, double k) {
    return rgb(blendChannel(getRValue(from), r, k), blendChannel(getGValue(from), g, k),
               blendChannel(getBValue(from), b, k));
}

// The unit axis a light or camera looks along; (0, 1, 0) for a degenerate rotation.
Vec3 shineDirection(const Vec3& rotation) { return normalizeVec3(rotateEuler({0.0, 0.0, 1.0}, rotation)); }

LightShape lightShapeOf(const std::wstring& type) {
    // The names match exactly, case included; any other text lights as a point.
    if (type == L"Directional") return LightShape::Directional;
    if (type == L"Spot") return LightShape::Spot;
    if (type == L"Area") return LightShape::Area;
    return LightShape::Point;
}

double lightTerm(const LightSample& light, const Vec3& point, const Vec3& n) {
    if (light.shape == LightShape::Directional) {
        return std::max(-dot(light.direction, n), 0.0) * light.intensity * 0.35;
    }
    const Vec3 v = point - light.position;
    const double range = std::max(light.range, 0.1);
    // Two cases add exactly nothing, so the sum is the same without working them out: a point
    // beyond the range (the falloff is 0) and a face turned away (max(-dot(u, n), 0) is 0);
    // either makes the term 0, or NaN, which the sum skips. The margins are far wider than the
    // rounding, so only clear cases are cut short. A crowd of lights mostly takes these.
    const double d2 = dot(v, v);
    if (d2 > range * range * (1.0 + 1e-9)) return 0.0;
    const double facing = dot(v, n);
    if (facing > 0.0 && facing * facing > 1e-18 * d2) return 0.0;
    const double dist = std::max(length(v), 0.001);
    const Vec3 u = v * (1.0 / dist);
    const double falloff = clampValue(1.0 - dist / range, 0.0, 1.0);
    double t = std::max(-dot(u, n), 0.0) * falloff * falloff * light.intensity * 0.45;
    if (light.shape == LightShape::Spot) {
        const double c = std::cos(degreesToRadians(clampValue(light.spotAngle, 1.0, 170.0)) / 2.0);
        t *= clampValue((dot(light.direction, u) - c) / std::max(1.0 - c, 0.001), 0.0, 1.0);
    } else if (light.shape == LightShape::Area) {
        t *= 0.55 + 0.45 * clampValue(light.areaSize / std::max(dist, 0.1), 0.0, 1.0);
    }
    return t;
}

}  // namespace

SceneLighting collectSceneLighting(const Scene& scene) {
    SceneLighting lighting;
    lighting.sceneHasObjects = !scene.objects.empty();
    for (const SceneObject& object : scene.objects) {
        if (object.kind != ObjectKind::Light || !isEffectivelyVisible(object)) continue;
        LightSample light;
        light.shape = lightShapeOf(object.light.type);
        light.position = object.transform.position;
        light.direction = shineDirection(object.transform.rotation);
        light.intensity = clampValue(object.light.intensity, 0.0, 100.0);
        light.range = object.light.range;
        light.spotAngle = object.light.spotAngle;
        light.areaSize = object.light.areaSize;
        lighting.lights.push_back(light);
        if (static_cast<int>(lighting.lights.size()) >= kMaxLightsPerEstimate) break;
    }
    return lighting;
}

double estimateLighting(const SceneLighting& lighting, const Vec3& point, const Vec3& normal) {
    if (!lighting.sceneHasObjects || lighting.lights.empty()) return 0.58;
    const Vec3 n = normalizeVec3(normal);
    double sum = 0.3;
    for (const LightSample& light : lighting.lights) {
        // A light with a NaN setting adds nothing rather than turning the face black.
        const double term = lightTerm(light, point, n);
        if (!std::isnan(term)) sum += term;
    }
    return clampValue(sum, 0.12, 1.35);
}

double estimateLighting(const Vec3& point, const Vec3& normal) {
    return estimateLighting(collectSceneLighting(appState.project.scene), point, normal);
}

ColorRef blendMaterialColor(const Material& material, double f) {
    const ColorRef base = kShadeBaseColor;
    return rgb(blendChannel(getRValue(base), material.r, f), blendChannel(getGValue(base), material.g, f),
               blendChannel(getBValue(base), material.b, f));
}

ColorRef solidFaceColor(bool selected) { return selected ? rgb(104, 126, 154) : rgb(78, 92, 112); }

ColorRef litFaceColor(const Material& material, const SceneLighting& lighting, const Vec3& point,
                      const Vec3& normal, bool selected) {
    const double l = estimateLighting(lighting, point, normal);
    double f = (0.42 * l + 0.7) * (selected ? 0.66 : 0.42);
    if (material.emission > 0.0) f = std::min(f + 0.1 * material.emission, 0.92);
    f *= clampValue(material.alpha, 0.05, 1.0);
    f = clampValue(f, 0.05, 0.95);
    return blendMaterialColor(material, f);
}

ColorRef litFaceColor(const Material& material, const Vec3& point, const Vec3& normal, bool selected) {
    return litFaceColor(material, collectSceneLighting(appState.project.scene), point, normal, selected);
}

ColorRef materialPreviewFaceColor(const Material& material, const Vec3& normal, bool selected) {
    const double keyLength = std::sqrt(0.9837);
    const Vec3 key{-0.35 / keyLength, 0.74 / keyLength, -0.56 / keyLength};
    const Vec3 n = normalizeVec3(normal);
    const double d = std::max(dot(n, key), 0.0);
    const double ro = clampValue(material.roughness, 0.0, 1.0);
    const double me = clampValue(material.metallic, 0.0, 1.0);
    const double al = clampValue(material.alpha, 0.05, 1.0);
    const double em = clampValue(material.emission, 0.0, 4.0);
    const double f = clampValue((0.05 * em + 0.22 * d + (selected ? 0.66 : 0.5) + 0.08 * me - 0.05 * ro) * al,
                                0.08, 0.96);
    ColorRef c = blendMaterialColor(material, f);
    const double h = clampValue((0.65 * me + 0.35) * (1.0 - ro) * d, 0.0, 0.82);
    if (h > 0.01) c = moveToward(c, 245, 250, 255, 0.32 * h);
    if (material.emission > 0.0) {
        const double e = clampValue(0.1 * material.emission, 0.0, 0.35);
        c = moveToward(c, material.r, material.g, material.b, e);
    }
    return c;
}

ColorRef shadeFaceColor(ShadingMode shadingMode, const Material& material, const SceneLighting& lighting,
                        const Vec3& point, const Vec3& normal, bool selected) {
    if (shadingMode == ShadingMode::Solid) return solidFaceColor(selected);
    if (shadingMode == ShadingMode::MaterialPreview) return materialPreviewFaceColor(material, normal, selected);
    return litFaceColor(material, lighting, point, normal, selected);
}

}  // namespace bh
