// The camera guides: the frustum test at its edges, the object-in-view test with its bounding
// box, the drawn frustum's depth, and when the camera bodies and the no-camera hint appear.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/applicationReset.h"
#include "viewportFixtures.h"
#include "viewport/cameraOverlays.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

using testing::buildStarterScene;
using testing::makeCamera;
using testing::makeMesh;
using testing::objectAt;
using testing::paintCanvas;

// A camera at the origin looking down +z: fov 90 (half-height = depth), aspect 2.
SceneObject squareCamera() {
    SceneObject camera = makeCamera(L"cam", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    camera.camera.fov = 90.0;
    camera.camera.aspect = 2.0;
    camera.camera.nearClip = 0.5;
    camera.camera.farClip = 100.0;
    return camera;
}

TEST(CameraFrustum, PointsOnTheEdgesAreInside) {
    const SceneObject camera = squareCamera();
    const double t = std::tan(degreesToRadians(45.0));
    const struct {
        Vec3 point;
        double margin;
        bool inside;
    } cases[] = {
        {{0.0, 0.0, 10.0}, 1.0, true},
        {{0.0, 10.0 * t, 10.0}, 1.0, true},        // on the top plane
        {{20.0 * t, 0.0, 10.0}, 1.0, true},        // on the side plane (aspect 2)
        {{0.0, 10.0 * t + 0.01, 10.0}, 1.0, false},
        {{0.0, 10.5, 10.0}, 1.08, true},           // the marker's 8 percent margin
        {{0.0, 0.0, 0.5}, 1.0, true},              // at the near plane
        {{0.0, 0.0, 0.49}, 1.0, false},
        {{0.0, 0.0, 100.0}, 1.0, true},            // at the far plane
        {{0.0, 0.0, 100.5}, 1.0, false},
        {{0.0, 0.0, -10.0}, 1.0, false},           // behind
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPointInCameraFrustum(camera, c.point, c.margin), c.inside)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST(CameraFrustum, ObjectCountsWhenAnyBoundingCornerIsInView) {
    resetApplicationState();
    const SceneObject camera = squareCamera();
    // Origin just outside the top plane at depth 10, the box reaching down into view.
    SceneObject cube = makeMesh(L"cube", L"Cube", {0.0, 11.0, 10.0});
    cube.transform.scale = {1.0, 3.0, 1.0};
    EXPECT_TRUE(isObjectInCameraView(camera, cube));
    cube.transform.scale = {1.0, 1.0, 1.0};
    cube.transform.position = {0.0, 12.0, 10.0};
    EXPECT_FALSE(isObjectInCameraView(camera, cube));
    cube.transform.position = {0.0, 0.0, 10.0};
    cube.visible = false;
    EXPECT_FALSE(isObjectInCameraView(camera, cube));
}

TEST(CameraFrustum, DrawnDepthIsTheFarClipCutShort) {
    const struct {
        double nearClip, farClip;
        bool emphasised;
        double depth;
    } cases[] = {
        {0.1, 1000.0, false, 4.5},
        {0.1, 1000.0, true, 7.5},
        {0.3, 0.5, false, 1.05},   // at least near + 0.75
        {0.3, 3.0, true, 3.0},
        {0.01, 0.2, false, 0.83},  // near drawn at 0.08
    };
    for (const auto& c : cases) {
        SceneObject camera = squareCamera();
        camera.camera.nearClip = c.nearClip;
        camera.camera.farClip = c.farClip;
        const CameraFrustumShape shape = makeCameraFrustumShape(camera, c.emphasised);
        EXPECT_NEAR(shape.depth, c.depth, 1e-12);
        EXPECT_NEAR(length(shape.farCenter - shape.position), c.depth, 1e-12);
        EXPECT_NEAR(shape.farHalfHeight, c.depth, 1e-9);  // fov 90
        EXPECT_NEAR(shape.farHalfWidth, 2.0 * c.depth, 1e-9);
    }
}

// How many pixels of a colour a paint (grid and HUD off) leaves inside a box.
int countColor(const Rect& box, ColorRef color) {
    ViewportPaintOptions options;
    options.showGrid = false;
    options.showHud = false;
    DrawingCanvas canvas(800, 600);
    paintCanvas(canvas, options);
    return canvas.count(box, color);
}

TEST(CameraOverlays, BodiesAndTheNoCameraHint) {
    const Rect hintBox{18, 556, 782, 582};
    const ColorRef hint = rgb(150, 166, 190);
    const ColorRef activeBody = rgb(92, 218, 255);
    const Rect whole{0, 0, 800, 600};

    buildStarterScene();
    EXPECT_GT(countColor(whole, activeBody), 0);
    EXPECT_EQ(countColor(hintBox, hint), 0);

    appState.cameraView = true;  // no bodies in camera view
    EXPECT_EQ(countColor(whole, activeBody), 0);
    appState.cameraView = false;

    objectAt(1).visible = false;  // every camera hidden: the hint
    EXPECT_GT(countColor(hintBox, hint), 0);
    appState.showFrustums = false;  // frustums off: no hint either
    EXPECT_EQ(countColor(hintBox, hint), 0);
    objectAt(1).visible = true;
    EXPECT_EQ(countColor(whole, activeBody), 0);
}

}  // namespace
}  // namespace bh
