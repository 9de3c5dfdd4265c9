// Face colours per shading mode for known faces and lights: the light estimate's terms, caps
// and fallbacks, the Lit and Material Preview factors, and the fixed Solid colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "shell/applicationReset.h"
#include "viewportFixtures.h"
#include "viewport/faceShading.h"

namespace bh {
namespace {

using testing::makeLight;
using testing::makeMesh;

const Vec3 kUp{0.0, 1.0, 0.0};

// A scene of one cube plus the given lights.
SceneLighting lightingOf(std::initializer_list<SceneObject> lights) {
    Scene scene;
    scene.objects.push_back(makeMesh(L"cube", L"Cube"));
    for (const SceneObject& light : lights) scene.objects.push_back(light);
    resetApplicationState();
    appState.project.scene = scene;
    return collectSceneLighting(scene);
}

SceneObject rotatedLight(const std::wstring& type, Vec3 position, Vec3 rotation, double intensity) {
    SceneObject light = makeLight(L"light", type, position, intensity);
    light.transform.rotation = rotation;
    return light;
}

TEST(EstimateLighting, TermsOfEachLightShape) {
    const SceneObject down = rotatedLight(L"Directional", {0.0, 5.0, 0.0}, {-90.0, 0.0, 0.0}, 2.0);
    SceneObject spot = rotatedLight(L"Spot", {0.0, 2.0, 0.0}, {-90.0, 0.0, 0.0}, 2.0);
    SceneObject wideSpot = spot;
    wideSpot.light.spotAngle = 200.0;  // as 170
    SceneObject area = makeLight(L"light", L"Area", {0.0, 4.0, 0.0}, 2.0);
    area.light.areaSize = 2.0;
    const struct {
        const char* what;
        SceneObject light;
        Vec3 point;
        double expected;
    } cases[] = {
        // A directional light rotated -90 about X shines straight down: 0.3 + 2 * 0.35.
        {"directional down", down, {}, 1.0},
        // Point at distance 2 of range 10: 0.3 + (1 - 0.2)^2 * 2 * 0.45.
        {"point", makeLight(L"light", L"Point", {0.0, 2.0, 0.0}, 2.0), {}, 0.3 + 0.64 * 0.9},
        {"point at its range", makeLight(L"light", L"Point", {0.0, 10.0, 0.0}, 2.0), {}, 0.3},
        {"point beyond its range", makeLight(L"light", L"Point", {0.0, 12.0, 0.0}, 2.0), {}, 0.3},
        {"point below the face", makeLight(L"light", L"Point", {0.0, -2.0, 0.0}, 2.0), {}, 0.3},
        {"unknown type lights as a point", makeLight(L"light", L"directional", {0.0, 2.0, 0.0}, 2.0), {}, 0.876},
        {"intensity 0 leaves the ambient", makeLight(L"light", L"Point", {0.0, 2.0, 0.0}, 0.0), {}, 0.3},
        {"intensity above 100 is capped", makeLight(L"light", L"Point", {0.0, 2.0, 0.0}, 500.0), {}, 1.35},
        {"spot straight down its axis", spot, {}, 0.876},
        {"spot outside its cone", spot, {3.0, 0.0, 0.0}, 0.3},
        {"spot of 200 degrees as 170", wideSpot, {1.0, 0.0, 0.0}, -1.0},
        // Area at distance 4: (1 - 0.4)^2 * 0.9 * (0.55 + 0.45 * 0.5).
        {"area", area, {}, 0.3 + 0.36 * 0.9 * 0.775},
    };
    for (const auto& c : cases) {
        const SceneLighting lighting = lightingOf({c.light});
        double expected = c.expected;
        if (expected < 0.0) {
            // Inside the 170-degree cone: the falloff by distance and angle both apply.
            const double dist = std::sqrt(5.0);
            const double c170 = std::cos(degreesToRadians(85.0));
            const double cone = std::clamp((2.0 / dist - c170) / (1.0 - c170), 0.0, 1.0);
            expected = 0.3 + (2.0 / dist) * std::pow(1.0 - dist / 10.0, 2) * 0.9 * cone;
        }
        EXPECT_NEAR(estimateLighting(lighting, c.point, kUp), expected, 1e-9) << c.what;
    }
}

// The light estimate by its full formula for every light, with nothing cut short.
double referenceLighting(const SceneLighting& lighting, const Vec3& point, const Vec3& normal) {
    if (!lighting.sceneHasObjects || lighting.lights.empty()) return 0.58;
    const Vec3 n = normalizeVec3(normal);
    double sum = 0.3;
    for (const LightSample& light : lighting.lights) {
        double t = 0.0;
        if (light.shape == LightShape::Directional) {
            t = std::max(-dot(light.direction, n), 0.0) * light.intensity * 0.35;
        } else {
            const Vec3 v = point - light.position;
            const double dist = std::max(length(v), 0.001);
            const Vec3 u = v * (1.0 / dist);
            const double range = std::max(light.range, 0.1);
            const double falloff = std::clamp(1.0 - dist / range, 0.0, 1.0);
            t = std::max(-dot(u, n), 0.0) * falloff * falloff * light.intensity * 0.45;
            if (light.shape == LightShape::Spot) {
                const double c = std::cos(degreesToRadians(std::clamp(light.spotAngle, 1.0, 170.0)) / 2.0);
                t *= std::clamp((dot(light.direction, u) - c) / std::max(1.0 - c, 0.001), 0.0, 1.0);
            } else if (light.shape == LightShape::Area) {
                t *= 0.55 + 0.45 * std::clamp(light.areaSize / std::max(dist, 0.1), 0.0, 1.0);
            }
        }
        if (!std::isnan(t)) sum += t;
    }
    return std::clamp(sum, 0.12, 1.35);
}

// Lights of every shape at distances around their range and around the face's plane, with
// NaN settings among them: the estimate equals the full formula bit for bit.
TEST(EstimateLighting, EqualsTheFullFormulaForCrowdsOfLights) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const LightShape shapes[] = {LightShape::Point, LightShape::Spot, LightShape::Area, LightShape::Directional};
    for (int n = 0; n < 4000; ++n) {
        SceneLighting lighting;
        lighting.sceneHasObjects = true;
        const Vec3 point{unit(random) * 4, unit(random) * 4, unit(random) * 4};
        const Vec3 normal{unit(random), unit(random), unit(random)};
        for (int l = 0; l < 12; ++l) {
            LightSample light;
            light.shape = shapes[random() % 4];
            light.range = 0.5 + 6.0 * (unit(random) + 1.0);
            // On the range, just inside or outside it, or anywhere.
            const Vec3 d = normalizeVec3({unit(random), unit(random), unit(random)});
            const double nearRange = light.range * (1.0 + (random() % 2 ? 1e-12 : 1e-4) * unit(random));
            const double reach = random() % 3 == 0 ? nearRange : light.range * 2 * (unit(random) + 1.0);
            light.position = point + d * reach;
            if (random() % 4 == 0) {
                // In the face's plane: facing exactly or nearly zero.
                const Vec3 n0 = normalizeVec3(normal);
                const Vec3 along = normalizeVec3(cross(n0, {0.3, 0.9, -0.2}));
                light.position = point + along * 2.0 + n0 * (1e-14 * unit(random));
            }
            light.direction = normalizeVec3({unit(random), unit(random), unit(random)});
            const bool broken = random() % 20 == 0;
            light.intensity = broken ? std::numeric_limits<double>::quiet_NaN() : 3.0 * (unit(random) + 1.0);
            light.spotAngle = 10.0 + 70.0 * (unit(random) + 1.0);
            light.areaSize = 3.0 * (unit(random) + 1.0);
            lighting.lights.push_back(light);
        }
        const double expected = referenceLighting(lighting, point, normal);
        const double actual = estimateLighting(lighting, point, normal);
        ASSERT_EQ(std::memcmp(&expected, &actual, sizeof actual), 0) << n << ": " << expected << " vs " << actual;
    }
}

TEST(EstimateLighting, FallbacksWithoutVisibleLightsAndTheLightCap) {
    EXPECT_DOUBLE_EQ(estimateLighting(SceneLighting{}, {}, kUp), 0.58);
    SceneObject hidden = makeLight(L"light", L"Point", {0.0, 2.0, 0.0}, 2.0);
    hidden.visible = false;
    EXPECT_DOUBLE_EQ(estimateLighting(lightingOf({hidden}), {}, kUp), 0.58);

    // 64 dark lights fill the cap: a bright 65th is never counted.
    Scene scene;
    for (int i = 0; i < 64; ++i) scene.objects.push_back(makeLight(L"dark", L"Point", {0.0, 2.0, 0.0}, 0.0));
    scene.objects.push_back(makeLight(L"bright", L"Point", {0.0, 2.0, 0.0}, 2.0));
    resetApplicationState();
    appState.project.scene = scene;
    const SceneLighting capped = collectSceneLighting(scene);
    EXPECT_EQ(capped.lights.size(), 64u);
    EXPECT_DOUBLE_EQ(estimateLighting(capped, {}, kUp), 0.3);
    // A light with a NaN setting adds nothing; the others still count.
    SceneObject broken = makeLight(L"broken", L"Point", {0.0, 2.0, 0.0}, 2.0);
    broken.light.range = std::numeric_limits<double>::quiet_NaN();
    const SceneObject good = makeLight(L"good", L"Point", {0.0, 2.0, 0.0}, 2.0);
    EXPECT_DOUBLE_EQ(estimateLighting(lightingOf({broken, good}), {}, kUp), 0.3 + 0.64 * 0.9);
    // The floor: a light just beside the face adds nothing, the ambient alone is above 0.12.
    EXPECT_DOUBLE_EQ(estimateLighting(lightingOf({makeLight(L"l", L"Point", {0.0, 0.0, 0.0}, 2.0)}), {}, kUp), 0.3);
}

TEST(LitFaceColor, BlendsTheMaterialTowardTheBaseByTheLightLevel) {
    const Material material;  // 72, 132, 220
    const SceneLighting none = lightingOf({});
    // l = 0.58: f = (0.42 * 0.58 + 0.7) * 0.42 unselected, * 0.66 selected.
    EXPECT_EQ(litFaceColor(material, none, {}, kUp, false), rgb(38, 65, 105));
    EXPECT_EQ(litFaceColor(material, none, {}, kUp, true), rgb(51, 90, 148));

    Material transparent;
    transparent.alpha = 0.0;  // f floors at 0.05: nearly the base colour, never invisible
    EXPECT_EQ(litFaceColor(transparent, none, {}, kUp, false), rgb(19, 27, 39));

    Material glowing;
    glowing.emission = 4.0;  // f = min(0.396 + 0.4, 0.92)
    EXPECT_EQ(litFaceColor(glowing, none, {}, kUp, false), rgb(60, 109, 181));
}

TEST(MaterialPreviewColor, KeyLightHighlightAndEmission) {
    const double k = std::sqrt(0.9837);
    const Vec3 towardKey{-0.35 / k, 0.74 / k, -0.56 / k};
    Material rough;
    rough.roughness = 1.0;  // never a highlight
    Material plain;         // roughness 0.55, metallic 0
    // Facing away from the key: d = 0, f = 0.5 - 0.05 * 0.55, no highlight.
    EXPECT_EQ(materialPreviewFaceColor(plain, towardKey * -1.0, false), rgb(42, 73, 119));
    // Facing the key: f = 0.22 + 0.5 - 0.0275; h = 0.35 * 0.45 = 0.1575 moves toward white by 0.0504.
    EXPECT_EQ(materialPreviewFaceColor(plain, towardKey, false), rgb(64, 105, 165));
    EXPECT_EQ(materialPreviewFaceColor(rough, towardKey, false), rgb(53, 95, 157));
    // A zero normal counts as straight up.
    EXPECT_EQ(materialPreviewFaceColor(plain, {}, false), materialPreviewFaceColor(plain, kUp, false));
    Material emissive;
    emissive.emission = 10.0;  // e = 0.35 toward the material colour itself
    const ColorRef e = materialPreviewFaceColor(emissive, towardKey * -1.0, false);
    EXPECT_GT(getBValue(e), getBValue(materialPreviewFaceColor(plain, towardKey * -1.0, false)));
}

TEST(ShadeFaceColor, SolidIgnoresTheMaterialAndOtherModesUseTheirRule) {
    const SceneLighting none = lightingOf({});
    Material red;
    red.r = 255;
    red.g = 0;
    red.b = 0;
    for (const Material& m : {Material{}, red}) {
        EXPECT_EQ(shadeFaceColor(ShadingMode::Solid, m, none, {}, kUp, false), rgb(78, 92, 112));
        EXPECT_EQ(shadeFaceColor(ShadingMode::Solid, m, none, {}, kUp, true), rgb(104, 126, 154));
        EXPECT_EQ(shadeFaceColor(ShadingMode::Lit, m, none, {}, kUp, false), litFaceColor(m, none, {}, kUp, false));
        EXPECT_EQ(shadeFaceColor(ShadingMode::MaterialPreview, m, none, {}, kUp, true),
                  materialPreviewFaceColor(m, kUp, true));
        EXPECT_EQ(shadeFaceColor(static_cast<ShadingMode>(9), m, none, {}, kUp, false),
                  litFaceColor(m, none, {}, kUp, false));
    }
}

}  // namespace
}  // namespace bh
