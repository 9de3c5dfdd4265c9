// The view projection: orbit scale and centre, the perspective factor's clamps, the camera view
// (its frame-based focal length, the near clamp, the fallbacks), the camera frame rectangle,
// the gizmo handle ends and the pixel clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/applicationReset.h"
#include "viewportFixtures.h"
#include "viewport/viewProjection.h"

namespace bh {
namespace {

using testing::buildStarterScene;
using testing::makeCamera;
using testing::makeLight;

OrbitViewSettings flatView(bool orthographic) {
    OrbitViewSettings v;
    v.yaw = 0.0;
    v.pitch = 0.0;
    v.orthographic = orthographic;
    return v;
}

TEST(ScreenCoordinate, RoundsHalvesAwayAndClampsEveryValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 1}, {-0.5, -1}, {2.4, 2}, {-2.6, -3}, {199999.6, 200000}, {1e12, 200000},
                 {-1e12, -200000}, {inf, 200000}, {-inf, -200000}, {nan, -200000}};
    for (const auto& c : cases) EXPECT_EQ(toScreenCoordinate(c.value), c.expected) << c.value;
}

TEST(OrbitProjection, ScaleFollowsTheSmallerSideWithAFloorAndTheClampedZoom) {
    const struct {
        int w, h;
        double zoom;
        double pixelsPerUnit;
    } cases[] = {
        {700, 500, 1.0, 500.0 / 7.0},       // 71.43
        {100, 100, 1.0, 22.0},              // the floor
        {0, 0, 1.0, 22.0},                  // an empty viewport still projects
        {700, 500, 0.1, 500.0 / 7.0 * 0.18},
        {700, 500, 20.0, 500.0 / 7.0 * 8.0},
        {1500, 860, 2.0, 860.0 / 7.0 * 2.0},
    };
    for (const auto& c : cases) {
        OrbitViewSettings v = flatView(true);
        v.zoom = c.zoom;
        const ViewProjection p = makeOrbitProjection(v, Rect{0, 0, c.w, c.h});
        const Point origin = projectPoint(p, {0.0, 0.0, 0.0});
        const Point two = projectPoint(p, {2.0, 0.0, 0.0});
        EXPECT_EQ(two.x - origin.x, static_cast<int>(std::round(c.w / 2.0 + 2.0 * c.pixelsPerUnit)) -
                                        static_cast<int>(std::round(c.w / 2.0)))
            << c.w << "x" << c.h << " zoom " << c.zoom;
        EXPECT_NEAR(p.scale, c.pixelsPerUnit, 1e-9);
    }
}

TEST(OrbitProjection, TargetSitsAtTheCentreLowerThanMiddlePlusPan) {
    for (bool ortho : {false, true}) {
        OrbitViewSettings v;  // default angles
        v.orthographic = ortho;
        v.target = {3.0, -2.0, 7.5};
        v.panX = 40.0;
        v.panY = -25.0;
        const Point p = projectPoint(makeOrbitProjection(v, Rect{0, 0, 1000, 600}), v.target);
        EXPECT_EQ(p.x, 540);
        EXPECT_EQ(p.y, 311);  // 0.56 * 600 - 25
    }
}

TEST(OrbitProjection, PerspectiveFactorIsClampedBothWays) {
    // 700 x 700 at zoom 1: 100 pixels per unit; a unit offset in x moves 100 * p pixels.
    const struct {
        double depth;
        int expectedX;
    } cases[] = {{0.0, 450}, {10.0, 438}, {-30.0, 472}, {60.0, 428}, {-1000.0, 472}, {1000.0, 428}};
    const ViewProjection p = makeOrbitProjection(flatView(false), Rect{0, 0, 700, 700});
    for (const auto& c : cases) EXPECT_EQ(projectPoint(p, {1.0, 0.0, c.depth}).x, c.expectedX) << c.depth;
    const ViewProjection o = makeOrbitProjection(flatView(true), Rect{0, 0, 700, 700});
    for (const auto& c : cases) EXPECT_EQ(projectPoint(o, {1.0, 0.0, c.depth}).x, 450) << c.depth;
}

TEST(OrbitProjection, DefaultViewLooksDownOnTheScene) {
    const ViewProjection p = makeOrbitProjection(OrbitViewSettings{}, Rect{0, 0, 1500, 860});
    // Up points toward the viewer, so the top of an object faces the camera.
    const Vec3 up = toViewSpace(p, {0.0, 1.0, 0.0});
    EXPECT_LT(up.z, 0.0);
    EXPECT_LT(projectPoint(p, {0.0, 1.0, 0.0}).y, projectPoint(p, {0.0, 0.0, 0.0}).y);
    // The ground beyond the target rises on screen, the ground in front of it sinks.
    const Vec3 along = rotateEuler({0.0, 0.0, 1.0}, {0.0, 35.0, 0.0});  // away from the viewer
    EXPECT_LT(projectPoint(p, along * 5.0).y, projectPoint(p, along * -5.0).y);
    EXPECT_GT(toViewSpace(p, along * 5.0).z, toViewSpace(p, along * -5.0).z);
}

TEST(CameraProjection, StarterCameraFramesTheStarterCubeFromAbove) {
    buildStarterScene();
    appState.cameraView = true;
    const Rect viewport{0, 0, 1500, 860};
    ASSERT_TRUE(isCameraViewActive());
    const Rect frame = cameraFrameRect(viewport);
    const ViewProjection p = makeViewProjection(viewport);
    ASSERT_TRUE(p.cameraView);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, (i & 4) ? 0.5 : -0.5};
        const Point s = projectPoint(p, corner);
        EXPECT_GT(s.x, frame.left);
        EXPECT_LT(s.x, frame.right);
        EXPECT_GT(s.y, frame.top);
        EXPECT_LT(s.y, frame.bottom);
    }
    // The camera looks down 15 degrees at a cube about 18 degrees below it: the cube sits a
    // little below the frame's centre and its top face faces the camera.
    const Point centre = projectPoint(p, {0.0, 0.0, 0.0});
    EXPECT_GT(centre.y, (frame.top + frame.bottom) / 2);
    EXPECT_LT(toViewSpace(p, {0.0, 1.0, 0.0}).z - toViewSpace(p, {0.0, 0.0, 0.0}).z, 0.0);
}

TEST(CameraProjection, FocalLengthComesFromTheFrameHeight) {
    // A 16:9 camera in a square viewport is letterboxed to (0, 350)-(1600, 1250): a point on the
    // edge of its vertical field of view lands on the frame's top edge, not above it.
    resetApplicationState();
    SceneObject camera = makeCamera(L"cam", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    camera.camera.fov = 50.0;
    camera.camera.aspect = 16.0 / 9.0;
    const Rect viewport{0, 0, 1600, 1600};
    const ViewProjection p = makeCameraProjection(camera, viewport);
    const double edge = 10.0 * std::tan(degreesToRadians(25.0));
    EXPECT_EQ(projectPoint(p, {0.0, edge, 10.0}).y, 350);
    EXPECT_EQ(projectPoint(p, {0.0, -edge, 10.0}).y, 1250);
    EXPECT_EQ(projectPoint(p, {edge * 16.0 / 9.0, 0.0, 10.0}).x, 1600);
    EXPECT_EQ(projectPoint(p, {0.0, 0.0, 10.0}).y, 800);
}

TEST(CameraProjection, PointsBehindTakeTheNearDepthAndHitTheClamp) {
    resetApplicationState();
    const SceneObject camera = makeCamera(L"cam", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    const ViewProjection p = makeCameraProjection(camera, Rect{0, 0, 1600, 900});
    const ScreenProjection behind = projectWithDepth(p, {50.0, -50.0, -1000.0});
    EXPECT_EQ(behind.point.x, 200000);
    EXPECT_EQ(behind.point.y, 200000);
    EXPECT_DOUBLE_EQ(behind.depth, -1000.0);
    EXPECT_TRUE(behind.finite);
}

TEST(CameraProjection, SegmentsAreCutAtTheNearPlane) {
    resetApplicationState();
    const SceneObject camera = makeCamera(L"cam", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    const ViewProjection p = makeCameraProjection(camera, Rect{0, 0, 1600, 900});
    Point a;
    Point b;
    // A line beside the camera running from behind it to in front: the near end is where the
    // line crosses the near plane (z = 0.1), one unit right and one unit down of the axis.
    ASSERT_TRUE(projectSegment(p, {1.0, -1.0, -5.0}, {1.0, -1.0, 5.0}, a, b));
    const Point crossing = projectViewPoint(p, {1.0, -1.0, 0.1}).point;
    EXPECT_EQ(a, crossing);
    EXPECT_EQ(b, projectPoint(p, {1.0, -1.0, 5.0}));
    // A line whose behind end lies off to the side: the cut end is the crossing, not the
    // near-depth pixel of the behind end (which would bend the line's direction).
    ASSERT_TRUE(projectSegment(p, {5.0, -1.0, -5.0}, {1.0, -1.0, 5.0}, a, b));
    const Vec3 cut = Vec3{5.0, -1.0, -5.0} + (Vec3{1.0, -1.0, 5.0} - Vec3{5.0, -1.0, -5.0}) * (5.1 / 10.0);
    EXPECT_EQ(a, projectViewPoint(p, cut).point);
    EXPECT_NE(a, projectPoint(p, {5.0, -1.0, -5.0}));
    // Entirely behind: nothing to draw.
    EXPECT_FALSE(projectSegment(p, {1.0, 0.0, -5.0}, {-1.0, 0.0, -0.5}, a, b));
    // The orbit view needs no cut.
    const ViewProjection orbit = makeOrbitProjection(OrbitViewSettings{}, Rect{0, 0, 1600, 900});
    ASSERT_TRUE(projectSegment(orbit, {1.0, 0.0, -500.0}, {1.0, 0.0, 5.0}, a, b));
    EXPECT_EQ(a, projectPoint(orbit, {1.0, 0.0, -500.0}));
}

TEST(CameraProjection, OutOfRangeSettingsAreClampedForTheViewOnly) {
    resetApplicationState();
    SceneObject camera = makeCamera(L"cam", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    camera.camera.fov = 0.0;        // as 1 degree
    camera.camera.nearClip = -5.0;  // as 0.001
    const ViewProjection p = makeCameraProjection(camera, Rect{0, 0, 1600, 900});
    EXPECT_NEAR(p.focal, 450.0 / std::tan(degreesToRadians(0.5)), 1e-6);
    EXPECT_DOUBLE_EQ(p.nearDepth, 0.001);
    EXPECT_EQ(camera.camera.fov, 0.0);

    // A NaN setting (the settings' own clamps let it through) takes the default instead.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    camera.camera = CameraSettings();
    const ViewProjection reference = makeCameraProjection(camera, Rect{0, 0, 1600, 900});
    camera.camera.fov = nan;
    camera.camera.nearClip = nan;
    camera.camera.aspect = nan;
    const ViewProjection guarded = makeCameraProjection(camera, Rect{0, 0, 1600, 900});
    EXPECT_DOUBLE_EQ(guarded.focal, reference.focal);
    EXPECT_DOUBLE_EQ(guarded.nearDepth, reference.nearDepth);
    EXPECT_TRUE(projectWithDepth(guarded, {1.0, 1.0, 5.0}).finite);
}

TEST(CameraProjection, CameraViewFallsBackToTheOrbitWithoutAnActiveCamera) {
    const struct {
        const wchar_t* activeId;
        const char* why;
    } cases[] = {{L"", "no id"}, {L"obj-9", "missing object"}, {L"obj-3", "names a light"}};
    for (const auto& c : cases) {
        buildStarterScene();
        appState.cameraView = true;
        appState.project.scene.activeCameraId = c.activeId;
        EXPECT_FALSE(isCameraViewActive()) << c.why;
        EXPECT_FALSE(makeViewProjection(Rect{0, 0, 800, 600}).cameraView) << c.why;
        const Point target = projectToScreen(appState.viewTarget, Rect{0, 0, 800, 600});
        EXPECT_EQ(target.x, 400) << c.why;
        EXPECT_EQ(target.y, 336) << c.why;
    }
}

TEST(CameraFrame, LetterboxesTheCameraAspect) {
    const struct {
        int w, h;
        double aspect;
        Rect expected;
    } cases[] = {
        {1600, 900, 1.0, {350, 0, 1250, 900}},
        {1600, 900, 16.0 / 9.0, {0, 0, 1600, 900}},
        {900, 1600, 16.0 / 9.0, {0, 547, 900, 1053}},
        {1000, 1000, 4.0, {0, 375, 1000, 625}},
        {0, 0, 1.0, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeCameraFrameRect(Rect{0, 0, c.w, c.h}, c.aspect), c.expected) << c.w << "x" << c.h;
    }
}

TEST(CameraFrame, UsesTheActiveCameraAspectClampedOrSixteenByNine) {
    buildStarterScene();
    testing::objectAt(1).camera.aspect = 1.0;
    EXPECT_EQ(cameraFrameRect(Rect{0, 0, 1600, 900}), (Rect{350, 0, 1250, 900}));
    testing::objectAt(1).camera.aspect = 0.01;  // as 0.25
    EXPECT_EQ(cameraFrameRect(Rect{0, 0, 1600, 900}), (Rect{688, 0, 913, 900}));
    appState.project.scene.activeCameraId.clear();
    EXPECT_EQ(cameraFrameRect(Rect{0, 0, 1600, 900}), (Rect{0, 0, 1600, 900}));
}

TEST(GizmoAxis, DefaultViewHandlesPointWhereTheAxesRun) {
    resetApplicationState();
    const Rect viewport{0, 0, 1500, 860};
    const Vec3 origin{0.0, 0.0, 0.0};
    const Point o = projectToScreen(origin, viewport);
    const Point x = gizmoAxisEndpoint(viewport, origin, 1, 62);
    const Point y = gizmoAxisEndpoint(viewport, origin, 2, 62);
    const Point z = gizmoAxisEndpoint(viewport, origin, 3, 62);
    // Seen from above and to the right: X runs right and a little down, Y straight up, Z right
    // and up (away from the viewer).
    EXPECT_GT(x.x - o.x, 0);
    EXPECT_GT(x.y - o.y, 0);
    EXPECT_LT(x.y - o.y, x.x - o.x);
    EXPECT_EQ(y.x, o.x);
    EXPECT_EQ(y.y, o.y - 62);
    EXPECT_GT(z.x - o.x, 0);
    EXPECT_LT(z.y - o.y, 0);
    for (const Point& e : {x, y, z}) EXPECT_NEAR(std::hypot(e.x - o.x, e.y - o.y), 62.0, 1.0);
}

TEST(GizmoAxis, AxisPointingAtTheViewerFallsBackToAFixedDirection) {
    const struct {
        double yaw, pitch;
        int axis;
        int dx, dy;
    } cases[] = {
        {90.0, 0.0, 1, 62, 0},    // X toward the viewer
        {0.0, 90.0, 2, 0, -62},   // looking straight down Y
        {0.0, 0.0, 3, -48, 35},   // Z away from the viewer
        {0.0, 0.0, 0, -48, 35},   // no axis
        {0.0, 0.0, 7, -48, 35},
    };
    for (const auto& c : cases) {
        OrbitViewSettings v;
        v.yaw = c.yaw;
        v.pitch = c.pitch;
        const ViewProjection p = makeOrbitProjection(v, Rect{0, 0, 800, 600});
        const Point o = projectPoint(p, {});
        const Point e = computeGizmoAxisEndpoint(p, {}, c.axis, 62);
        EXPECT_EQ(e.x - o.x, c.dx) << "axis " << c.axis;
        EXPECT_EQ(e.y - o.y, c.dy) << "axis " << c.axis;
    }
}

TEST(Projection, NaNInputIsReportedAndPlacedOffScreen) {
    const ViewProjection p = makeOrbitProjection(OrbitViewSettings{}, Rect{0, 0, 800, 600});
    const ScreenProjection s = projectWithDepth(p, {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0});
    EXPECT_FALSE(s.finite);
    EXPECT_EQ(s.point.x, -200000);
    EXPECT_TRUE(projectWithDepth(p, {1e30, -1e30, 0.0}).finite);
    EXPECT_EQ(projectPoint(p, {1e30, 0.0, 0.0}).x, 200000);
}

}  // namespace
}  // namespace bh
