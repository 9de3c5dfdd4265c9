// Navigation maths and the view commands: orbit rates and the pitch limit, the pivot keeping
// its pixel through orbit, dolly and wheel, the zoom limits, frame selected, reset view, the
// projection switch and the pivot without a selection.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/appState.h"
#include "scene/sceneBounds.h"
#include "scene/undoHistory.h"
#include "viewportFixtures.h"
#include "viewport/viewCommands.h"
#include "viewport/viewNavigation.h"
#include "viewport/viewProjection.h"

namespace bh {
namespace {

using testing::buildStarterScene;
using testing::makeMesh;
using testing::objectAt;

// A 1200 x 800 viewport at the origin is used by every test in this file.
const Rect kViewport{0, 0, 1200, 800};

// The starter scene with the cube moved off-centre, so that keeping its pixel takes work.
void buildOffCentreScene() {
    buildStarterScene();
    // Object 0 is the starter cube and the selection; moving it off the view centre makes the
    // pixel-keeping checks meaningful.
    objectAt(0).transform.position = {3.0, 1.0, -2.0};
}

// Yaw moves 0.35 degrees per pixel across and pitch 0.25 per pixel down. For example, dx 40 gives
// -35 + 14 and dy 20 gives 24 + 5. Pitch clamps to plus or minus 80, while 2000 pixels add 700
// degrees of yaw unwrapped.
TEST(OrbitDrag, RatesAndThePitchLimit) {
    const struct {
        double startPitch;
        int dx, dy;
        double yaw, pitch;
    } cases[] = {
        {24.0, 40, 20, -35.0 + 14.0, 29.0},
        {24.0, -100, -8, -70.0, 22.0},
        {70.0, 0, 100, -35.0, 80.0},     // stops at 80
        {-70.0, 0, -100, -35.0, -80.0},  // and at -80
        {24.0, 2000, 0, -35.0 + 700.0, 24.0},  // yaw is not wrapped
    };
    for (const auto& c : cases) {
        // Rebuilding the scene restores yaw to its default of -35, which every expected yaw starts
        // from.
        buildOffCentreScene();
        appState.viewPitch = c.startPitch;
        appState.lastMouseX = 500;
        appState.lastMouseY = 400;
        beginOrbitDrag(kViewport);
        // The step measures the movement from the last stored mouse position and then stores the
        // new one, as the following checks confirm.
        stepOrbitDrag(kViewport, 500 + c.dx, 400 + c.dy);
        EXPECT_DOUBLE_EQ(appState.viewYaw, c.yaw);
        EXPECT_DOUBLE_EQ(appState.viewPitch, c.pitch);
        EXPECT_EQ(appState.lastMouseX, 500 + c.dx);
        EXPECT_EQ(appState.lastMouseY, 400 + c.dy);
    }
}

TEST(OrbitDrag, PivotKeepsItsPixelFromStartThroughEveryStep) {
    buildOffCentreScene();
    const Vec3 pivot = objectAt(0).transform.position;
    const Point before = projectToScreen(pivot, kViewport);
    appState.lastMouseX = 600;
    appState.lastMouseY = 400;
    // Starting the drag retargets the view on the selection's position but shifts the view so that
    // the pivot's pixel does not move.
    beginOrbitDrag(kViewport);
    EXPECT_TRUE(appState.orbitDragging);
    EXPECT_TRUE(appState.orbitPivotActive);
    EXPECT_EQ(appState.viewTarget, pivot);
    EXPECT_EQ(projectToScreen(pivot, kViewport), before);
    EXPECT_EQ(appState.orbitPivotScreenX, before.x);
    EXPECT_EQ(appState.orbitPivotScreenY, before.y);
    // The three steps each run from the previous point, and the pivot still lands on the exact
    // same integer pixel after every one.
    for (Point to : {Point{650, 380}, Point{420, 520}, Point{900, 100}}) {
        stepOrbitDrag(kViewport, to.x, to.y);
        EXPECT_EQ(projectToScreen(pivot, kViewport), before);
    }
}

TEST(OrbitDrag, WithoutASelectionThePivotIsTheSceneCentre) {
    buildOffCentreScene();
    appState.selectedObjectId.clear();
    EXPECT_EQ(findNavigationPivot(), sceneBoundsCenter());
    // An id that names no object falls back to the scene bounds centre, the same as an empty
    // selection.
    appState.selectedObjectId = L"obj-404";  // a stale id counts as no selection
    EXPECT_EQ(findNavigationPivot(), sceneBoundsCenter());
}

// Pan follows the mouse one pixel per pixel. In x, (35 - 10) + (30 - 35) = 20; in y, (5 - 20) +
// (15 - 5) = -5.
TEST(PanDrag, MovesByTheMouseMovement) {
    buildStarterScene();
    appState.lastMouseX = 10;
    appState.lastMouseY = 20;
    stepPanDrag(35, 5);
    stepPanDrag(30, 15);
    EXPECT_DOUBLE_EQ(appState.viewPanX, 20.0);
    EXPECT_DOUBLE_EQ(appState.viewPanY, -5.0);
}

// Dragging the dolly up by a pixel multiplies zoom by 1.012, and down divides by it. A wheel notch
// multiplies by 1.12 forward or 0.89 back, and every result clamps to [0.18, 8].
TEST(DollyAndWheel, ZoomAroundThePivotWithinLimits) {
    const struct {
        const char* what;
        double startZoom;
        int dy;           // dolly movement; 0 means a wheel notch
        int wheel;        // +1 forward, -1 backward
        double expected;
    } cases[] = {
        {"dolly up zooms in", 1.0, -50, 0, std::pow(1.012, 50.0)},
        {"dolly down zooms out", 1.0, 30, 0, std::pow(1.012, -30.0)},
        {"dolly stops at 8", 7.5, -100, 0, 8.0},
        {"dolly stops at 0.18", 0.2, 200, 0, 0.18},
        {"wheel forward", 1.0, 0, 1, 1.12},
        {"wheel backward", 1.0, 0, -1, 0.89},
        {"wheel stops at 8", 7.9, 0, 1, 8.0},
        {"wheel stops at 0.18", 0.19, 0, -1, 0.18},
    };
    for (const auto& c : cases) {
        buildOffCentreScene();
        appState.viewZoom = c.startZoom;
        const Point before = projectToScreen(objectAt(0).transform.position, kViewport);
        if (c.wheel != 0) {
            zoomViewByWheel(kViewport, c.wheel > 0);
        } else {
            appState.lastMouseX = 300;
            appState.lastMouseY = 300;
            // Only the vertical movement counts; the 10-pixel x change does not alter the zoom.
            stepDollyDrag(kViewport, 310, 300 + c.dy);
            EXPECT_EQ(appState.lastMouseY, 300 + c.dy) << c.what;
        }
        EXPECT_NEAR(appState.viewZoom, c.expected, 1e-12) << c.what;
        // Zooming adjusts the view so that the selected cube's pixel stays put.
        EXPECT_EQ(projectToScreen(objectAt(0).transform.position, kViewport), before) << c.what;
    }
}

TEST(ViewCommands, FrameSelectedAimsAndZoomsInAStep) {
    const struct {
        double startZoom;
        double expected;
    } cases[] = {{1.0, 1.15}, {0.1, 1.15}, {1.05, 1.1025}, {2.0, 2.1}, {7.9, 8.0}};
    for (const auto& c : cases) {
        buildOffCentreScene();
        appState.viewZoom = c.startZoom;
        appState.viewPanX = 33.0;
        appState.orthographic = true;
        frameSelected();
        EXPECT_NEAR(appState.viewZoom, c.expected, 1e-12);
        EXPECT_EQ(appState.viewTarget, objectAt(0).transform.position);
        EXPECT_EQ(appState.viewPanX, 0.0);
        EXPECT_TRUE(appState.orthographic);  // the projection stays
    }
    buildOffCentreScene();
    // With nothing selected, frameSelected leaves the zoom as it was.
    appState.selectedObjectId.clear();
    appState.viewZoom = 3.0;
    frameSelected();
    EXPECT_EQ(appState.viewZoom, 3.0);
}

TEST(ViewCommands, ResetViewRestoresTheDefaultsAimedAtTheSceneCentre) {
    // Each setting is pushed away from its default, and camera view is turned on, so the checks
    // below show resetView restores every one of them.
    buildOffCentreScene();
    appState.viewYaw = 100.0;
    appState.viewPitch = -50.0;
    appState.viewZoom = 4.0;
    appState.viewPanX = 12.0;
    appState.viewPanY = -7.0;
    appState.orthographic = true;
    appState.cameraView = true;
    resetView();
    EXPECT_EQ(appState.viewYaw, -35.0);
    EXPECT_EQ(appState.viewPitch, 24.0);
    EXPECT_EQ(appState.viewZoom, 1.0);
    EXPECT_EQ(appState.viewPanX, 0.0);
    EXPECT_EQ(appState.viewPanY, 0.0);
    EXPECT_FALSE(appState.orthographic);
    EXPECT_FALSE(appState.cameraView);
    EXPECT_EQ(appState.viewTarget, sceneBoundsCenter());
}

}  // namespace
}  // namespace bh
