/*
 * Checks the default curve shapes and the tessellation that rebuildCurveTessellation derives from
 * control points. It verifies sample counts, the summary validation string, bounds, and the clamps
 * on point count and resolution. curveObject runs applyDefaultCurve on a Curve-kind object, so
 * each test starts from an already tessellated default, edits fields, then rebuilds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/curveData.h"
#include "scene/documentRecords.h"

namespace bh {
namespace {

// The kind is set before applyDefaultCurve because rebuilding a non-curve object leaves it with no
// tessellation, as the camera case below shows.
SceneObject curveObject(const wchar_t* type) {
    SceneObject o;
    o.kind = ObjectKind::Curve;
    applyDefaultCurve(o, type);
    return o;
}

// Covers the four named types. Any other name, a differently cased "line", or an empty string is
// expected to give the Line default.
TEST(CurveDefaults, ShapesPerType) {
    const CurveData bezier = makeDefaultCurveData(L"Bezier");
    EXPECT_EQ(bezier.type, L"Bezier");
    ASSERT_EQ(bezier.points.size(), 2u);
    EXPECT_EQ(bezier.points[0].handleOut, (Vec3{0.3, 0.45, 0}));
    EXPECT_EQ(bezier.points[1].handleIn, (Vec3{-0.3, -0.45, 0}));
    EXPECT_EQ(bezier.points[1].handleType, L"Bezier");

    const CurveData circle = makeDefaultCurveData(L"Circle");
    EXPECT_TRUE(circle.closed);
    EXPECT_EQ(circle.resolution, 32);
    ASSERT_EQ(circle.points.size(), 4u);
    EXPECT_EQ(circle.points[1].position, (Vec3{0, 0.7, 0}));
    EXPECT_EQ(circle.points[1].handleOut, (Vec3{-0.35, 0, 0}));

    const CurveData rectangle = makeDefaultCurveData(L"Rectangle");
    EXPECT_TRUE(rectangle.closed);
    EXPECT_EQ(rectangle.points[2].position, (Vec3{0.75, 0.45, 0}));
    EXPECT_EQ(rectangle.points[2].handleIn, (Vec3{0, 0, 0}));
    EXPECT_EQ(rectangle.points[2].handleType, L"Corner");

    // makeDefaultCurveData alone does not tessellate: its result keeps an empty tessellation and
    // the "No curve data" validation until a rebuild.
    for (const wchar_t* other : {L"Line", L"line", L"Spiral", L""}) {
        const CurveData line = makeDefaultCurveData(other);
        EXPECT_EQ(line.type, L"Line");
        EXPECT_FALSE(line.closed);
        EXPECT_EQ(line.points[0].position, (Vec3{-0.75, 0, 0}));
        EXPECT_EQ(line.points[1].handleType, L"Linear");
        EXPECT_TRUE(line.tessellation.empty());
        EXPECT_EQ(line.validation, L"No curve data");
    }
}

// The validation text records type, control-point count, sample count, open or closed, and
// resolution. A straight open Line yields its 2 points, and a Bezier segment at resolution 16
// yields 16 + 1 = 17 samples.
TEST(CurveTessellation, DefaultCurves) {
    const struct {
        const wchar_t* type;
        std::size_t points;
        const wchar_t* validation;
    } cases[] = {
        {L"Line", 2, L"CurveData v1 | Line | points 2 | tessellated 2 | open | resolution 16"},
        {L"Bezier", 17, L"CurveData v1 | Bezier | points 2 | tessellated 17 | open | resolution 16"},
        {L"Circle", 64, L"CurveData v1 | Circle | points 4 | tessellated 64 | closed | resolution 32"},
        {L"Rectangle", 5, L"CurveData v1 | Rectangle | points 4 | tessellated 5 | closed | resolution 16"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE wants narrow text, so the wide type name is copied character by character;
        // this only works for the plain ASCII names used here.
        SCOPED_TRACE(std::string(c.type, c.type + wcslen(c.type)));
        const SceneObject o = curveObject(c.type);
        EXPECT_EQ(o.curveData.tessellation.size(), c.points);
        EXPECT_EQ(o.curveData.validation, c.validation);
        EXPECT_TRUE(o.curveData.boundsValid);
    }
    const SceneObject circle = curveObject(L"Circle");
    // Every circle sample is expected to lie on radius 0.7 in the XY plane, not just the four
    // control points.
    for (const Vec3& p : circle.curveData.tessellation) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 0.7, 1e-12);
    }
    EXPECT_NEAR(circle.curveData.boundsMax.x, 0.7, 1e-12);

    const SceneObject rectangle = curveObject(L"Rectangle");
    // A closed Rectangle repeats its first point at the end, which is how 4 closed corner segments
    // come to 5 samples.
    EXPECT_EQ(rectangle.curveData.tessellation.front(), rectangle.curveData.tessellation.back());
    EXPECT_EQ(rectangle.curveData.boundsMin, (Vec3{-0.75, -0.45, 0}));

    const SceneObject bezier = curveObject(L"Bezier");
    EXPECT_EQ(bezier.curveData.tessellation.front(), (Vec3{-0.8, 0, 0}));
    EXPECT_EQ(bezier.curveData.tessellation.back(), (Vec3{0.8, 0, 0}));
    // Midpoint of the cubic: (A + 3 C1 + 3 C2 + B) / 8 with C1 = (-0.5, 0.45), C2 = (0.5, -0.45).
    const Vec3 mid = bezier.curveData.tessellation[8];
    EXPECT_NEAR(mid.x, 0.0, 1e-12);
    EXPECT_NEAR(mid.y, 0.0, 1e-12);
}

TEST(CurveTessellation, EdgeCases) {
    SceneObject single = curveObject(L"Circle");
    // A curve cut down to one point is expected to tessellate to just that point.
    single.curveData.points.resize(1);
    rebuildCurveTessellation(single);
    EXPECT_EQ(single.curveData.tessellation,
              (std::vector<Vec3>{single.curveData.points[0].position}));

    // The points are 0.05 apart in x and level in y, yet both extents are expected to come out as
    // 0.2.
    SceneObject narrow = curveObject(L"Circle");
    narrow.curveData.points = {CurvePoint(), CurvePoint()};
    narrow.curveData.points[1].position = {0.05, 0, 0};
    rebuildCurveTessellation(narrow);
    EXPECT_NEAR(narrow.curveData.boundsMax.x - narrow.curveData.boundsMin.x, 0.2, 1e-12);
    EXPECT_NEAR(narrow.curveData.boundsMax.y - narrow.curveData.boundsMin.y, 0.2, 1e-12);

    SceneObject closedPair = curveObject(L"Line");
    closedPair.curveData.closed = true;
    rebuildCurveTessellation(closedPair);
    EXPECT_EQ(closedPair.curveData.tessellation.size(), 2u);  // one segment, like an open curve

    // 600 points and resolution 100 are expected to be clamped to 512 points and resolution 64,
    // and a resolution of 0 is raised to 2.
    SceneObject many = curveObject(L"Line");
    many.curveData.points.resize(600);
    many.curveData.resolution = 100;
    rebuildCurveTessellation(many);
    EXPECT_EQ(many.curveData.points.size(), 512u);
    EXPECT_EQ(many.curveData.resolution, 64);
    many.curveData.resolution = 0;
    rebuildCurveTessellation(many);
    EXPECT_EQ(many.curveData.resolution, 2);

    SceneObject mixed = curveObject(L"Line");
    mixed.curveData.points[1].handleType = L"Bezier";  // one Bezier end makes the segment cubic
    mixed.curveData.resolution = 4;
    rebuildCurveTessellation(mixed);
    // At resolution 4 the cubic segment yields 4 + 1 = 5 samples, where the all-linear line yields
    // 2.
    EXPECT_EQ(mixed.curveData.tessellation.size(), 5u);
}

// A positive bevel radius appends "| bevel" with two decimals to the validation, and a negative
// radius leaves it out.
TEST(CurveTessellation, BevelTextAndNonCurves) {
    SceneObject o = curveObject(L"Line");
    o.curveData.bevelRadius = 0.3;
    rebuildCurveTessellation(o);
    EXPECT_EQ(o.curveData.validation,
              L"CurveData v1 | Line | points 2 | tessellated 2 | open | resolution 16 | bevel 0.30");
    o.curveData.bevelRadius = -1;
    rebuildCurveTessellation(o);
    EXPECT_EQ(o.curveData.validation.find(L"bevel"), std::wstring::npos);

    // Rebuilding a non-curve object is expected to clear the tessellation, reset the validation
    // and mark the bounds invalid, while leaving the stored bounds values untouched.
    SceneObject camera = curveObject(L"Circle");
    camera.kind = ObjectKind::Camera;
    camera.curveData.boundsMin = {4, 4, 4};
    rebuildCurveTessellation(camera);
    EXPECT_EQ(camera.curveData.validation, L"No curve data");
    EXPECT_TRUE(camera.curveData.tessellation.empty());
    EXPECT_FALSE(camera.curveData.boundsValid);
    EXPECT_EQ(camera.curveData.boundsMin, (Vec3{4, 4, 4}));
}

}  // namespace
}  // namespace bh
