// The viewport window driven like a person would: its paint read back from the screen, the
// keyboard shortcuts, and right-, middle- and wheel navigation with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/mainControls.h"
#include "viewport/faceShading.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportWindow.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

using ViewportWindowTest = ViewportWindowFixture;

// Reads the packed pixel at p from a row-major image at index y * width + x. For (797, 2) in an
// 800-wide grab that is 2 * 800 + 797 = 2397. Red comes from bits 16-23, green from 8-15 and blue
// from 0-7; p must lie inside the image.
ColorRef pixelAt(const PixelImage& image, Point p) {
    const std::uint32_t v = image.pixels[static_cast<std::size_t>(p.y) * image.width + p.x];
    return rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

TEST_F(ViewportWindowTest, PaintsTheDefaultProject) {
    // Grabbed straight after SetUp, so it shows the window as painted for the fresh default
    // project at the fixture's 800 x 600 client size.
    const PixelImage image = grabWindow(window);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    // The background at the top corner, above the heads-up lines.
    const ColorRef corner = pixelAt(image, {797, 2});
    EXPECT_NEAR(getRValue(corner), 18, 1);
    EXPECT_NEAR(getGValue(corner), 23, 1);
    EXPECT_NEAR(getBValue(corner), 31, 1);
    // The selected starter cube's top face, a little right of the gizmo's Y handle, lit by the
    // starter light from above.
    const Point top = projectToScreen({0.0, 0.5, 0.0}, client());
    const SceneLighting lighting = collectSceneLighting(appState.project.scene);
    // The expected colour comes from the same lighting function the paint uses, so only the
    // pixel's position and the face normal (0, 1, 0) are fixed here.
    EXPECT_EQ(pixelAt(image, {top.x + 14, top.y}),
              litFaceColor(cube().material, lighting, {0.0, 0.5, 0.0}, {0.0, 1.0, 0.0}, true));
}

// The cases run in order against one window and share appState, so several lean on earlier ones.
// "6 already Lit" needs the Lit set just before it, and "P leaves camera view" needs the 0 before
// it. "L does nothing" expects the Perspective status to survive F and R, and both Ctrl+Z cases
// follow the Delete. Reordering the table breaks them.
TEST_F(ViewportWindowTest, KeyboardShortcutsRunTheirCommands) {
    const struct {
        const char* what;
        int key;
        unsigned modifiers;
        // Captureless lambdas convert to plain function pointers, so each check reads the global
        // appState when it is called.
        bool (*check)();
        const wchar_t* status;  // null: not checked
    } cases[] = {
        {"5 Solid", '5', 0, [] { return appState.project.scene.viewportShadingMode == ShadingMode::Solid; },
         L"\u25CF  Viewport shading: Solid"},
        {"4 Wireframe", '4', 0, [] { return appState.project.scene.viewportShadingMode == ShadingMode::Wireframe; },
         nullptr},
        {"7 Material Preview", '7', 0,
         [] { return appState.project.scene.viewportShadingMode == ShadingMode::MaterialPreview; }, nullptr},
        {"6 Lit again", '6', 0, [] { return appState.project.scene.viewportShadingMode == ShadingMode::Lit; },
         L"\u25CF  Viewport shading: Lit"},
        {"6 already Lit", '6', 0, [] { return appState.dirty; }, L"\u25CF  Viewport shading already set to Lit"},
        {"H pan mode", 'H', 0, [] { return appState.navigationMode == NavigationMode::Pan; },
         L"*  Viewport navigation mode: Pan"},
        {"C camera aim", 'C', 0, [] { return appState.navigationMode == NavigationMode::CameraAim; }, nullptr},
        {"O orbit", 'O', 0, [] { return appState.navigationMode == NavigationMode::Orbit; }, nullptr},
        {"Ctrl+W still Move", 'W', kControl, [] { return appState.transformTool == TransformTool::Move; },
         L"\u25CF  Tool: Move"},
        {"S scale", 'S', 0, [] { return appState.transformTool == TransformTool::Scale; }, nullptr},
        {"Y axis", 'Y', 0, [] { return appState.axisConstraint == AxisConstraint::Y; }, L"\u25CF  Axis: Y"},
        {"Esc free and select", VK_ESCAPE, 0,
         [] { return appState.axisConstraint == AxisConstraint::Free && appState.transformTool == TransformTool::Select; },
         L"\u25CF  Tool: Select"},
        {"P orthographic", 'P', 0, [] { return appState.orthographic; }, L"\u25CF  Viewport set to Orthographic"},
        {"0 camera view", '0', 0, [] { return appState.cameraView; }, L"\u25CF  Camera View enabled"},
        {"P leaves camera view", 'P', 0, [] { return !appState.cameraView && !appState.orthographic; },
         L"\u25CF  Viewport set to Perspective"},
        {"F frames the cube", 'F', 0, [] { return std::fabs(appState.viewZoom - 1.15) < 1e-12; }, nullptr},
        {"R resets", 'R', 0, [] { return appState.viewZoom == 1.0; }, nullptr},
        {"L does nothing", 'L', 0, [] { return appState.statusText == L"\u25CF  Viewport set to Perspective"; },
         nullptr},
        {"numpad 4 is no digit", VK_NUMPAD0 + 4, 0,
         [] { return appState.project.scene.viewportShadingMode == ShadingMode::Lit; }, nullptr},
        {"Delete removes the cube", VK_DELETE, 0, [] { return findObjectById(L"obj-1") == nullptr; }, nullptr},
        {"Ctrl+Z brings it back", 'Z', kControl, [] { return findObjectById(L"obj-1") != nullptr; }, nullptr},
        {"Ctrl+Z left the axis alone", 'Z', kControl,
         [] { return appState.axisConstraint == AxisConstraint::Free; }, nullptr},
        {"Z alone constrains", 'Z', 0, [] { return appState.axisConstraint == AxisConstraint::Z; }, nullptr},
    };
    // F and R need a changed view to show; start off the defaults.
    for (const auto& c : cases) {
        // F starts from zoom 1.0 so that the framing's 1.15 shows as a change, and R starts from
        // 3.0 so that its return to 1.0 does.
        if (c.key == 'F') appState.viewZoom = 1.0;
        if (c.key == 'R') appState.viewZoom = 3.0;
        typeKey(c.key, c.modifiers);
        // Drains the queued messages so the command has run before the check reads appState.
        processPendingEvents();
        EXPECT_TRUE(c.check()) << c.what;
        if (c.status) {
            EXPECT_EQ(appState.statusText, c.status) << c.what;
        }
    }
}

// Under another keyboard layout the main row's keys type other characters (a French layout puts
// "\u00E0" on the 0 key and "(" on the 5 key); the viewport still reads them as the digits by
// their physical key, so 0 toggles the camera view and 5 picks Solid shading.
TEST_F(ViewportWindowTest, MainRowDigitsFollowThePhysicalKeyUnderAnyLayout) {
    setFocus(window);
    // The character typed differs from the digit, so only the physical key can make this the 0
    // key. The second press of the same key at the end turns the camera view back off.
    typeLayoutKey(19, L'\u00E0');
    processPendingEvents();
    EXPECT_TRUE(appState.cameraView);
    EXPECT_EQ(appState.statusText, L"\u25CF  Camera View enabled");
    typeLayoutKey(14, L'(');
    processPendingEvents();
    EXPECT_EQ(appState.project.scene.viewportShadingMode, ShadingMode::Solid);
    typeLayoutKey(19, L'\u00E0');
    processPendingEvents();
    EXPECT_FALSE(appState.cameraView);
}

// A key with a modifier never falls through to the command of the same letter without it
// (Ctrl+F frames nothing, Ctrl+E keeps the tool), the mesh keys outside Edit Mesh change no
// document, and F in Edit Mesh mode does not frame.
TEST_F(ViewportWindowTest, ModifiedAndMeshKeysNeverFallThrough) {
    appState.viewZoom = 1.0;
    const struct {
        int key;
        unsigned modifiers;
    } keys[] = {{'F', kControl}, {'E', kControl}, {'P', kControl}, {'B', kControl},
                {'1', 0},        {VK_TAB, 0},     {VK_BACK, 0}};
    // A copy of the whole project, taken before any key and compared with == after each one, so
    // any document change made by these keys fails the test.
    const Project project = appState.project;
    for (const auto& k : keys) {
        typeKey(k.key, k.modifiers);
        processPendingEvents();
        EXPECT_EQ(appState.viewZoom, 1.0) << k.key;
        EXPECT_EQ(appState.transformTool, TransformTool::Select) << k.key;
        EXPECT_EQ(appState.navigationMode, NavigationMode::Orbit) << k.key;
        EXPECT_FALSE(appState.orthographic) << k.key;
        EXPECT_TRUE(appState.project == project) << k.key;
    }
    // Edit Mesh keeps F from framing, while Edit Curve below still lets F move the zoom off 1.0,
    // so the block belongs to Edit Mesh alone.
    appState.interactionMode = InteractionMode::EditMesh;
    typeKey('F');
    EXPECT_EQ(appState.viewZoom, 1.0);
    appState.interactionMode = InteractionMode::EditCurve;
    typeKey('F');
    EXPECT_NE(appState.viewZoom, 1.0);
}

TEST_F(ViewportWindowTest, CtrlZeroMakesTheSelectedCameraActive) {
    // Cleared first so that the assignment made by Ctrl+0 is visible. The check after it also
    // shows that Ctrl+0 does not enter the camera view the way 0 alone does.
    appState.project.scene.activeCameraId.clear();
    appState.selectedObjectId = L"obj-2";
    typeKey('0', kControl);
    processPendingEvents();
    EXPECT_EQ(appState.project.scene.activeCameraId, L"obj-2");
    EXPECT_FALSE(appState.cameraView);
}

TEST_F(ViewportWindowTest, RightDragOrbitsAroundTheSelectionKeepingItsPixel) {
    // Moved off the origin, so keeping its pixel shows the orbit turns around the selection rather
    // than around the world origin.
    cube().transform.position = {2.0, 0.5, 1.0};
    const Point pivotBefore = projectToScreen(cube().transform.position, client());
    // The drag's total offset is (40, 20) whatever the middle point is: yaw -35 + 0.35 * 40 = -21
    // and pitch 24 + 0.25 * 20 = 29. The two moves' deltas therefore add up to the endpoint's.
    pressMouse(window, {400, 300}, MouseButton::Right);
    moveMouse(window, {420, 290});
    moveMouse(window, {440, 320});
    releaseMouse(window, {440, 320}, MouseButton::Right);
    processPendingEvents();
    EXPECT_DOUBLE_EQ(appState.viewYaw, -35.0 + 0.35 * 40);
    EXPECT_DOUBLE_EQ(appState.viewPitch, 24.0 + 0.25 * 20);
    EXPECT_EQ(projectToScreen(cube().transform.position, client()), pivotBefore);
    EXPECT_FALSE(appState.orbitDragging);
    EXPECT_FALSE(appState.orbitPivotActive);
    EXPECT_FALSE(getCapture());
}

TEST_F(ViewportWindowTest, ModifiersAndModesPickTheRightDrag) {
    const struct {
        const char* what;
        NavigationMode mode;
        unsigned modifiers;
        double panX, panY, zoom;
        const wchar_t* status;
    } cases[] = {
        {"shift pans", NavigationMode::Orbit, kShift, 30.0, -20.0, 1.0,
         L"*  Viewport Pan: right-drag repositions the scene without changing orbit angle."},
        {"pan mode pans", NavigationMode::Pan, 0, 30.0, -20.0, 1.0, nullptr},
        {"ctrl dollies, up zooms in", NavigationMode::Orbit, kControl, 0.0, 0.0, std::pow(1.012, 20.0),
         L"*  Viewport Dolly: right-drag up/down zooms around the selected scene pivot."},
        {"dolly mode dollies", NavigationMode::Dolly, 0, 0.0, 0.0, std::pow(1.012, 20.0), nullptr},
        {"ctrl dollies in camera aim mode too", NavigationMode::CameraAim, kControl, 0.0, 0.0, std::pow(1.012, 20.0),
         nullptr},
        {"shift pans in camera aim mode", NavigationMode::CameraAim, kShift, 30.0, -20.0, 1.0, nullptr},
    };
    // Every case is the same drag of (+30, -20) from (300, 300). Pan and zoom are reset each time
    // because the window and appState carry over between cases.
    for (const auto& c : cases) {
        appState.viewPanX = 0.0;
        appState.viewPanY = 0.0;
        appState.viewZoom = 1.0;
        appState.navigationMode = c.mode;
        pressMouse(window, {300, 300}, MouseButton::Right, c.modifiers);
        moveMouse(window, {330, 280}, c.modifiers);
        releaseMouse(window, {330, 280}, MouseButton::Right, c.modifiers);
        processPendingEvents();
        // A dolly turns the 20 pixels upward into zoom 1.012^20, about 1.27. The pan cases leave
        // zoom at 1.0 and move the view by the pixel offset, 30 and -20.
        EXPECT_NEAR(appState.viewZoom, c.zoom, 1e-12) << c.what;
        if (c.zoom == 1.0) {
            EXPECT_DOUBLE_EQ(appState.viewPanX, c.panX) << c.what;
            EXPECT_DOUBLE_EQ(appState.viewPanY, c.panY) << c.what;
        }
        // Yaw stays at -35 in every case, which shows that none of these drags orbits.
        EXPECT_DOUBLE_EQ(appState.viewYaw, -35.0) << c.what;
        if (c.status) {
            EXPECT_EQ(appState.statusText, c.status) << c.what;
        }
        // Neither drag flag may outlive its release.
        EXPECT_FALSE(appState.panDragging || appState.dollyDragging) << c.what;
    }
}

TEST_F(ViewportWindowTest, MiddleButtonPansAndRightReleaseEndsIt) {
    // The middle drag's first move, (10, 15), is the only pan applied. The right button's shift
    // press and release end the pan, so the later move to (260, 215) adds nothing even before the
    // middle button is released.
    pressMouse(window, {200, 200}, MouseButton::Middle);
    moveMouse(window, {210, 215});
    EXPECT_TRUE(appState.panDragging);
    pressMouse(window, {210, 215}, MouseButton::Right, kShift);  // a second pan by the right button
    releaseMouse(window, {210, 215}, MouseButton::Right, kShift);
    EXPECT_FALSE(appState.panDragging);
    moveMouse(window, {260, 215});
    releaseMouse(window, {260, 215}, MouseButton::Middle);
    processPendingEvents();
    EXPECT_DOUBLE_EQ(appState.viewPanX, 10.0);
    EXPECT_DOUBLE_EQ(appState.viewPanY, 15.0);

    // Releasing the middle button does not end a right-button orbit.
    pressMouse(window, {300, 300}, MouseButton::Right);
    pressMouse(window, {300, 300}, MouseButton::Middle);
    releaseMouse(window, {300, 300}, MouseButton::Middle);
    EXPECT_TRUE(appState.orbitDragging);
    releaseMouse(window, {300, 300}, MouseButton::Right);
    EXPECT_FALSE(appState.orbitDragging);
}

TEST_F(ViewportWindowTest, WheelZoomsOneStepPerNotch) {
    // One notch is a wheel delta of 120. Up multiplies zoom by 1.12 and down by 0.89, so up then
    // down does not return to 1.0 (1.12 * 0.89 = 0.9968). The end value here is 1.12 * 0.7921,
    // about 0.887.
    turnWheel(window, {400, 300}, 120);
    processPendingEvents();
    EXPECT_NEAR(appState.viewZoom, 1.12, 1e-12);
    turnWheel(window, {400, 300}, -120);
    turnWheel(window, {400, 300}, -120);
    processPendingEvents();
    EXPECT_NEAR(appState.viewZoom, 1.12 * 0.89 * 0.89, 1e-12);
}

TEST_F(ViewportWindowTest, CameraAimTurnsTheSelectedCameraWithOneUndoStep) {
    // The starting rotation is saved to measure the aim's change; the camera is obj-2 of the
    // default project.
    const Vec3 start = findObjectById(L"obj-2")->transform.rotation;
    appState.navigationMode = NavigationMode::CameraAim;

    // Nothing happens without a selected camera.
    pressMouse(window, {300, 300}, MouseButton::Right);
    moveMouse(window, {340, 300});
    releaseMouse(window, {340, 300}, MouseButton::Right);
    EXPECT_EQ(appState.statusText,
              L"*  Camera Aim mode needs a selected camera; select a camera or switch back to Orbit/Pan.");
    EXPECT_TRUE(appState.undoStack.empty());

    appState.selectedObjectId = L"obj-2";
    // A double-click's second press starts nothing: one snapshot for the whole gesture.
    doubleClickAt(window, {300, 300}, MouseButton::Right);
    EXPECT_EQ(appState.undoStack.size(), 1u);
    // Drag offset (40, 8): yaw gains 0.35 * 40 = 14 and pitch gains 0.25 * 8 = 2, the same rates
    // the orbit uses. The camera's position is left where it was.
    pressMouse(window, {300, 300}, MouseButton::Right);
    moveMouse(window, {320, 290});
    moveMouse(window, {340, 308});
    releaseMouse(window, {340, 308}, MouseButton::Right);
    processPendingEvents();
    // Each completed aim gesture adds exactly one snapshot, however many moves it has.
    EXPECT_EQ(appState.undoStack.size(), 2u);
    EXPECT_NEAR(findObjectById(L"obj-2")->transform.rotation.y, start.y + 0.35 * 40, 1e-9);
    EXPECT_NEAR(findObjectById(L"obj-2")->transform.rotation.x, start.x + 0.25 * 8, 1e-9);
    EXPECT_EQ(findObjectById(L"obj-2")->transform.position, (Vec3{0.0, 2.0, -6.0}));
    EXPECT_TRUE(appState.dirty);

    // A locked camera refuses the aim before any snapshot is taken, so the undo stack stays at 2.
    findObjectById(L"obj-2")->locked = true;
    pressMouse(window, {300, 300}, MouseButton::Right);
    releaseMouse(window, {300, 300}, MouseButton::Right);
    EXPECT_EQ(appState.statusText, L"*  Selected camera is locked; camera aim was not changed.");
    EXPECT_EQ(appState.undoStack.size(), 2u);

    // With Snap on, the aim lands on whole 15-degree steps: yaw 20 + 14 gives 30, pitch -10 + 2
    // gives -15; the position stays.
    findObjectById(L"obj-2")->locked = false;
    findObjectById(L"obj-2")->transform.rotation = {-10.0, 20.0, 0.0};
    appState.snapEnabled = true;
    pressMouse(window, {300, 300}, MouseButton::Right);
    moveMouse(window, {340, 308});
    releaseMouse(window, {340, 308}, MouseButton::Right);
    processPendingEvents();
    EXPECT_EQ(findObjectById(L"obj-2")->transform.rotation, (Vec3{-15.0, 30.0, 0.0}));
    EXPECT_EQ(findObjectById(L"obj-2")->transform.position, (Vec3{0.0, 2.0, -6.0}));
}

TEST_F(ViewportWindowTest, LeftPressTakesTheKeyboardFocus) {
    // Focus is moved off the window first, so only the click can bring it back.
    setFocus(WindowHandle());
    clickAt(window, {100, 100});
    processPendingEvents();
    EXPECT_EQ(getFocus(), window);
}

}  // namespace
}  // namespace bh
