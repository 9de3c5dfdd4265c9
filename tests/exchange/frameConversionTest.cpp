#include <gtest/gtest.h>

#include <cmath>

#include "exchange/frameConversion.h"
#include "scene/meshData.h"

namespace bh {
namespace {

constexpr double kH = 0.70710678118654752440;  // the double nearest to the square root of one half

void expectNear(const Vec3& a, const Vec3& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotation about a unit axis by an angle (right-handed, standard), written out independently.
std::array<double, 9> axisAngle(const Vec3& axis, double degrees) {
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    return {t * x * x + c,     t * x * y - s * z, t * x * z + s * y,
            t * x * y + s * z, t * y * y + c,     t * y * z - s * x,
            t * x * z - s * y, t * y * z + s * x, t * z * z + c};
}

Vec3 rotate3(const std::array<double, 9>& r, const Vec3& v) {
    return {r[0] * v.x + r[1] * v.y + r[2] * v.z, r[3] * v.x + r[4] * v.y + r[5] * v.z,
            r[6] * v.x + r[7] * v.y + r[8] * v.z};
}

Vec3 applyMatrix(const Matrix4& m, const Vec3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Where the scene draws a local point of an object with this transform.
Vec3 placed(const Transform& t, const Vec3& p) {
    SceneObject object;
    object.transform = t;
    return objectLocalToWorld(object, p);
}

const Vec3 kProbes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -0.7, 2.5}};

// Quaternions against independent axis-angle matrices, and the scene angles taken from them
// against the same rotation seen in the scene frame.
TEST(FrameConversionTest, QuaternionsMatchRotationMatrices) {
    const struct {
        Vec3 axis;
        double degrees;
    } cases[] = {{{1, 0, 0}, 90},   {{0, 1, 0}, 90},    {{0, 0, 1}, 90},  {{0, 1, 0}, -45},
                 {{1, 0, 0}, 180},  {{0, 0.6, 0.8}, 30}, {{0.48, 0.6, 0.64}, 123}, {{0, 0, 1}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double half = c.degrees * kPi / 360.0;
        const std::array<double, 4> q{c.axis.x * std::sin(half), c.axis.y * std::sin(half), c.axis.z * std::sin(half),
                                      std::cos(half)};
        const std::array<double, 9> expected = axisAngle(c.axis, c.degrees);
        const std::array<double, 9> r = quaternionToRotation(q);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(r[i], expected[i], 1e-12);

        Transform t;
        ASSERT_TRUE(decomposeToSceneTransform(composeTrsMatrix({}, q, {1, 1, 1}), t));
        for (const Vec3& probe : kProbes) {
            expectNear(placed(t, probe), exchangePointToScene(rotate3(expected, scenePointToExchange(probe))));
        }
        const std::array<double, 4> back = rotationToQuaternion(r);
        const std::array<double, 9> again = quaternionToRotation(back);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(again[i], expected[i], 1e-12);
    }
}

// Quarter turns come out exactly, not as equivalent 180-degree flips, and unit scales stay 1.
// The frames are mirror images along z: turns about x and y change sign, turns about z do not.
TEST(FrameConversionTest, QuarterTurnsAreExact) {
    const struct {
        std::array<double, 4> q;
        Vec3 expected;
    } cases[] = {
        {{0, kH, 0, kH}, {0, -90, 0}},
        {{0, -kH, 0, kH}, {0, 90, 0}},
        {{kH, 0, 0, kH}, {90, 0, 0}},
        {{0, 0, kH, kH}, {0, 0, 90}},
        {{0, 0, 0, 1}, {0, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Transform t;
        ASSERT_TRUE(decomposeToSceneTransform(composeTrsMatrix({}, c.q, {1, 1, 1}), t));
        EXPECT_EQ(t.rotation, c.expected);
        EXPECT_EQ(t.scale, (Vec3{1, 1, 1}));
    }
}

// Scene angles survive the trip through a matrix, gimbal lock included.
TEST(FrameConversionTest, SceneTransformsRoundTripThroughMatrices) {
    const Transform cases[] = {
        {{1, 2, 3}, {10, 20, 30}, {1, 2, 3}},
        {{0, 0, 0}, {90, 35, 0}, {1, 1, 1}},
        {{-5, 0, 2}, {-90, 0, 12}, {0.5, 0.5, 0.5}},
        {{0, 1, 0}, {0, 0, 0}, {-1, 1, 1}},
        {{0, 0, 0}, {45, 170, -120}, {2, 1, 0.25}},
    };
    for (const Transform& input : cases) {
        Transform out;
        ASSERT_TRUE(decomposeToSceneTransform(sceneTransformToMatrix(input), out));
        for (const Vec3& probe : kProbes) expectNear(placed(out, probe), placed(input, probe));
        expectNear(out.position, input.position);
        expectNear(out.scale, input.scale);
    }
}

// A mirroring matrix keeps its handedness through a negative scale; shear and flat axes are
// reported, with the nearest transform in their place.
TEST(FrameConversionTest, MirrorShearAndFlatAxes) {
    Matrix4 mirror = identityMatrix4();
    mirror[0] = -2.0;
    Transform t;
    ASSERT_TRUE(decomposeToSceneTransform(mirror, t));
    for (const Vec3& probe : kProbes) {
        expectNear(placed(t, probe), exchangePointToScene(applyMatrix(mirror, scenePointToExchange(probe))));
    }
    Matrix4 shear = identityMatrix4();
    shear[4] = 0.5;  // x grows with y
    EXPECT_FALSE(decomposeToSceneTransform(shear, t));
    EXPECT_EQ(t.scale.x, 1.0);
    Matrix4 flat = identityMatrix4();
    flat[10] = 0.0;
    flat[12] = 4.0;
    EXPECT_FALSE(decomposeToSceneTransform(flat, t));
    EXPECT_EQ(t.position, (Vec3{4, 0, 0}));
    Matrix4 nan = identityMatrix4();
    nan[0] = std::nan("");
    EXPECT_FALSE(decomposeToSceneTransform(nan, t));
    EXPECT_EQ(t, Transform());
}

}  // namespace
}  // namespace bh
