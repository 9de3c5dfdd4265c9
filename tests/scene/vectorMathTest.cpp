/*
 * Checks the vector helpers in bh's scene math. It covers rotateEuler's axis order and signs from
 * a table of cases, and that inverseRotateEuler undoes it in both directions. It also checks the
 * starter camera's sight line, normalizeVec3's fallback to +Y, wrapDegrees on angles past a full
 * turn, and that Vec3 and Vec2 equality is exact. Table rows name themselves through SCOPED_TRACE
 * or a streamed value, so a failure points at its case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/vectorMath.h"

namespace bh {
namespace {

// Compares each component on its own, so a failure reports the axis. The default 1e-12 suits
// single rotations by whole right angles.
void expectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotationCase {
    const char* what;
    Vec3 v;
    Vec3 rotation;
    Vec3 expected;
};

TEST(RotateEuler, AxesOrderAndSigns) {
    // Pitching (0,0,1) by -15 degrees gives (0, -sin 15, cos 15), about (0, -0.259, 0.966).
    const double s15 = std::sin(15.0 * kPi / 180.0);
    const double c15 = std::cos(15.0 * kPi / 180.0);
    const RotationCase cases[] = {
        {"yaw 90 turns +x to -z", {1, 0, 0}, {0, 90, 0}, {0, 0, -1}},
        {"yaw 90 turns +z to +x", {0, 0, 1}, {0, 90, 0}, {1, 0, 0}},
        {"negative pitch tilts forward down", {0, 0, 1}, {-15, 0, 0}, {0, -s15, c15}},
        {"positive pitch tilts forward up", {0, 0, 1}, {90, 0, 0}, {0, 1, 0}},
        {"positive pitch turns up to back", {0, 1, 0}, {90, 0, 0}, {0, 0, -1}},
        {"roll 90 turns +y to -x", {0, 1, 0}, {0, 0, 90}, {-1, 0, 0}},
        // Y is applied before X: the yawed vector (0,0,-1) is then pitched.
        {"yaw before pitch", {1, 0, 0}, {90, 90, 0}, {0, -1, 0}},
        // Z is applied last: the pitched vector (0,1,0) is then rolled.
        {"roll after pitch", {0, 0, 1}, {90, 0, 90}, {-1, 0, 0}},
        {"zero rotation keeps the vector", {1.5, -2, 3}, {0, 0, 0}, {1.5, -2, 3}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(rotateEuler(c.v, c.rotation), c.expected);
    }
}

TEST(RotateEuler, InverseUndoesRotation) {
    // Angles such as 400 and 720 lie outside one turn, so the inverse must hold without wrapping
    // first. The looser 1e-9 allows for two composed rotations on vectors up to about 8 long.
    const Vec3 rotations[] = {{0, 90, 0}, {-15, 0, 0}, {33, -71, 12}, {-170, 45, 400}, {720, 1, -1}};
    const Vec3 vectors[] = {{1, 0, 0}, {0.3, -2.5, 7}, {-4, 4, 0.001}};
    for (const Vec3& r : rotations) {
        for (const Vec3& v : vectors) {
            expectNear(inverseRotateEuler(rotateEuler(v, r), r), v, 1e-9);
            expectNear(rotateEuler(inverseRotateEuler(v, r), r), v, 1e-9);
        }
    }
}

// The starter camera sits at (0, 2, -6) with rotation (-15, 0, 0) and must see the starter cube
// (a unit cube at the origin): its line of sight goes down and crosses the cube.
TEST(RotateEuler, StarterCameraLooksDownAtTheCube) {
    const Vec3 forward = rotateEuler({0, 0, 1}, {-15, 0, 0});
    EXPECT_LT(forward.y, 0.0);
    EXPECT_GT(forward.z, 0.0);
    const Vec3 eye{0, 2, -6};
    // Worked: t = 6 / 0.966 ≈ 6.21 and hit.y = 2 - 0.259 × 6.21 ≈ 0.39, inside the cube's
    // half-size of 0.5.
    const double t = -eye.z / forward.z;  // where the ray crosses z = 0
    const Vec3 hit = eye + forward * t;
    EXPECT_LE(std::fabs(hit.x), 0.5);
    EXPECT_LE(std::fabs(hit.y), 0.5);
}

TEST(NormalizeVec3, UnitLengthAndFallback) {
    expectNear(normalizeVec3({0, 0, 2}), {0, 0, 1});
    expectNear(normalizeVec3({3, 4, 0}), {0.6, 0.8, 0});
    // Both the zero vector and a length of 1e-7 come back as +Y, so the fallback threshold lies
    // above 1e-7.
    expectNear(normalizeVec3({0, 0, 0}), {0, 1, 0});
    expectNear(normalizeVec3({1e-7, 0, 0}), {0, 1, 0});
    // NaN input does not take the fallback. Its x component stays NaN.
    const Vec3 nan = normalizeVec3({std::nan(""), 0, 0});
    EXPECT_TRUE(std::isnan(nan.x));
}

TEST(WrapDegrees, IntoHalfOpenRange) {
    const struct {
        double in;
        double out;
    } cases[] = {{190, -170}, {-190, 170}, {540, 180}, {180, 180}, {-180, -180},
                 {0, 0},      {359, -1},   {-720, 0}, {725, 5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(wrapDegrees(c.in), c.out) << c.in;
    }
}

TEST(Vec3Equality, ExactComponents) {
    EXPECT_EQ((Vec3{1, 2, 3}), (Vec3{1, 2, 3}));
    // A difference of 1e-10 already makes the vectors unequal, because equality has no tolerance.
    EXPECT_NE((Vec3{1, 2, 3}), (Vec3{1, 2, 3.0000000001}));
    const Vec3 nan{std::nan(""), 0, 0};
    // A NaN component makes a vector unequal even to itself.
    EXPECT_NE(nan, nan);
    EXPECT_EQ((Vec2{0.5, 1}), (Vec2{0.5, 1}));
    EXPECT_NE((Vec2{0.5, 1}), (Vec2{1, 0.5}));
}

}  // namespace
}  // namespace bh
