// Paints of the viewport into an offscreen bitmap, read back pixel by pixel: the background
// gradient, the starter cube's top face in each shading mode, Lit lighting it from above, the
// nearer of two objects in front whichever came first, hidden objects leaving no trace, and the
// letterbox of the camera view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdiObjects.h"
#include "platform/imaging.h"
#include "scene/hierarchy.h"
#include "scene/meshData.h"
#include "shell/applicationReset.h"
#include "viewportFixtures.h"
#include "viewport/faceShading.h"
#include "viewport/stillRender.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

using testing::buildStarterScene;
using testing::makeCamera;
using testing::makeMesh;
using testing::objectAt;
using testing::paintCanvas;

using Canvas = DrawingCanvas;

ViewportPaintOptions nothingButObjects() { return testing::objectsOnlyOptions(); }

int luminance(ColorRef c) { return getRValue(c) * 2126 + getGValue(c) * 7152 + getBValue(c) * 722; }

TEST(ViewportPaint, BackgroundGradientRunsTopToBottom) {
    resetApplicationState();
    Canvas canvas(320, 200);
    ASSERT_NE(canvas.bits, nullptr);
    paintCanvas(canvas, nothingButObjects());
    EXPECT_EQ(canvas.at(0, 0), rgb(18, 23, 31));
    EXPECT_EQ(canvas.at(319, 0), rgb(18, 23, 31));
    for (int x : {0, 319}) {
        const ColorRef bottom = canvas.at(x, 199);
        EXPECT_NEAR(getRValue(bottom), 13, 1);
        EXPECT_NEAR(getGValue(bottom), 18, 1);
        EXPECT_NEAR(getBValue(bottom), 26, 1);
    }
}

// The ground grid, zoomed out: its lines on the plane y = 0 (one of each family, away
// from the axes), the red X and blue Z axes through the origin and the origin's cross; a cell's
// inside and the ground beyond the grid's edge show the background.
TEST(ViewportPaint, GroundGridLinesLieOnTheGroundPlane) {
    resetApplicationState();
    appState.viewZoom = 0.4;  // zoomed out far enough to see the grid's edges
    ViewportPaintOptions gridOnly = nothingButObjects();
    gridOnly.showGrid = true;
    Canvas grid(800, 600);
    Canvas bare(800, 600);
    paintCanvas(grid, gridOnly);
    paintCanvas(bare, nothingButObjects());
    const Rect viewport{0, 0, 800, 600};
    const auto drawnNear = [&](const Vec3& world, ColorRef color) {
        const Point p = projectToScreen(world, viewport);
        return grid.count(Rect{p.x - 1, p.y - 1, p.x + 2, p.y + 2}, color) > 0;
    };
    const ColorRef line = rgb(42, 50, 63);
    for (const double i : {-7.0, -3.0, 2.0, 6.0}) {
        EXPECT_TRUE(drawnNear({i, 0.0, 0.5}, line)) << "x = " << i;
        EXPECT_TRUE(drawnNear({0.5, 0.0, i}, line)) << "z = " << i;
    }
    for (const double t : {-6.5, -2.5, 3.5, 7.5}) {
        EXPECT_TRUE(drawnNear({t, 0.0, 0.0}, rgb(220, 82, 82))) << t;
        EXPECT_TRUE(drawnNear({0.0, 0.0, t}, rgb(67, 141, 255))) << t;
    }
    EXPECT_TRUE(drawnNear({0.0, 0.0, 0.0}, rgb(235, 241, 250)));
    for (const Vec3& empty : {Vec3{2.5, 0.0, 3.5}, Vec3{-4.5, 0.0, -1.5}, Vec3{-12.5, 0.0, 0.0}, Vec3{0.0, 0.0, -12.5}}) {
        const Point p = projectToScreen(empty, viewport);
        ASSERT_NE(grid.at(p), kOffCanvas);
        EXPECT_EQ(grid.count(Rect{p.x - 2, p.y - 2, p.x + 3, p.y + 3}, line), 0) << empty.x << ", " << empty.z;
        EXPECT_EQ(grid.at(p), bare.at(p));
    }
}

TEST(ViewportPaint, StarterCubeTopFaceInEachShadingMode) {
    buildStarterScene();
    const Rect viewport{0, 0, 800, 600};
    const Point top = projectToScreen({0.0, 0.5, 0.0}, viewport);
    const SceneObject& cube = objectAt(0);
    const SceneLighting lighting = collectSceneLighting(appState.project.scene);
    const struct {
        ShadingMode mode;
        ColorRef expected;
    } cases[] = {
        {ShadingMode::Solid, rgb(78, 92, 112)},
        {ShadingMode::Lit, litFaceColor(cube.material, lighting, {0.0, 0.5, 0.0}, {0.0, 1.0, 0.0}, false)},
        {ShadingMode::MaterialPreview, materialPreviewFaceColor(cube.material, {0.0, 1.0, 0.0}, false)},
    };
    for (const auto& c : cases) {
        appState.project.scene.viewportShadingMode = c.mode;
        Canvas canvas(800, 600);
        paintCanvas(canvas, nothingButObjects());
        EXPECT_EQ(canvas.at(top), c.expected) << static_cast<int>(c.mode);
    }
    // Wireframe fills nothing: the background shows through the top face.
    appState.project.scene.viewportShadingMode = ShadingMode::Wireframe;
    Canvas wire(800, 600);
    paintCanvas(wire, nothingButObjects());
    Canvas empty(800, 600);
    appState.project.scene.objects.clear();
    paintCanvas(empty, nothingButObjects());
    EXPECT_EQ(wire.at(top), empty.at(top));
}

TEST(ViewportPaint, LitShadesTheTopOfTheStarterCubeBrightestUnderItsLight) {
    buildStarterScene();
    appState.project.scene.viewportShadingMode = ShadingMode::Lit;
    const Rect viewport{0, 0, 800, 600};
    Canvas canvas(800, 600);
    paintCanvas(canvas, nothingButObjects());
    const ColorRef top = canvas.at(projectToScreen({0.0, 0.5, 0.0}, viewport));
    const ColorRef front = canvas.at(projectToScreen({0.0, 0.0, -0.5}, viewport));
    const ColorRef side = canvas.at(projectToScreen({0.5, 0.0, 0.0}, viewport));
    EXPECT_GT(luminance(top), luminance(front));
    EXPECT_GT(luminance(top), luminance(side));
    // The light does reach it: with the light at intensity 0 only the ambient 0.3 is left.
    objectAt(2).light.intensity = 0.0;
    Canvas ambient(800, 600);
    paintCanvas(ambient, nothingButObjects());
    EXPECT_GT(luminance(top), luminance(ambient.at(projectToScreen({0.0, 0.5, 0.0}, viewport))));
}

// A still of appState's scene as pixels; empty when it failed.
std::vector<std::uint32_t> renderStillPixels(int w, int h, bool throughCamera) {
    std::wstring error;
    const BitmapHandle bitmap = renderStillBitmap(w, h, throughCamera, false, error);
    PixelImage image;
    if (bitmap) readBitmapPixels(bitmap, image);
    deleteObject(bitmap);
    return image.pixels;
}

// A red cube stands in front of a farther, larger object: a cube right behind it, or a ground
// plane below it. Whichever of the two was created first, every filling mode paints the same
// picture, in the viewport and in a still from either source; and every pixel the red cube paints
// alone (its faces, outlines and edges) shows as it does alone, untouched by the farther object's
// faces or edges.
TEST(ViewportPaint, TheNearerObjectShowsWhicheverWasCreatedFirst) {
    resetApplicationState();
    // The orbit view's line of sight, so that the far cube stands right behind the red one.
    const Vec3 eye = worldToView({});
    const Vec3 away{worldToView({1.0, 0.0, 0.0}).z - eye.z, worldToView({0.0, 1.0, 0.0}).z - eye.z,
                    worldToView({0.0, 0.0, 1.0}).z - eye.z};
    SceneObject red = makeMesh(L"red", L"Cube", {0.0, 0.5, -1.5});
    red.material.r = 230;
    red.material.g = 30;
    red.material.b = 30;
    SceneObject farCube = makeMesh(L"far", L"Cube", red.transform.position + away * 4.0);
    farCube.transform.scale = {2.5, 2.5, 2.5};
    SceneObject lifted = red;
    lifted.transform.position = {0.0, 1.2, 0.0};
    SceneObject ground = makeMesh(L"ground", L"Plane");
    ground.transform.scale = {6.0, 1.0, 6.0};
    const struct {
        const char* what;
        SceneObject nearObject;
        SceneObject farObject;
    } scenes[] = {{"cube behind", red, farCube}, {"ground below", lifted, ground}};
    const ShadingMode modes[] = {ShadingMode::Solid, ShadingMode::Lit, ShadingMode::MaterialPreview};
    constexpr int kW = 480;
    constexpr int kH = 320;
    ViewportPaintOptions options;
    options.showSelection = false;
    for (const auto& scene : scenes) {
        for (const ShadingMode mode : modes) {
            SCOPED_TRACE(std::string(scene.what) + ", mode " + std::to_string(static_cast<int>(mode)));
            // The meshes, in this creation order, after the active camera: the canvas and both stills.
            struct Paint {
                Canvas canvas{kW, kH};
                std::vector<std::uint32_t> orbitStill;
                std::vector<std::uint32_t> cameraStill;
            };
            const auto paintInOrder = [&](std::vector<SceneObject> meshes, Paint& out) {
                resetApplicationState();
                Scene& s = appState.project.scene;
                s.objects = {makeCamera(L"cam", {0.0, 2.6, -7.0}, {-15.0, 0.0, 0.0})};
                for (SceneObject& m : meshes) s.objects.push_back(std::move(m));
                s.activeCameraId = L"cam";
                s.viewportShadingMode = mode;
                paintCanvas(out.canvas, options);
                out.orbitStill = renderStillPixels(kW, kH, false);
                out.cameraStill = renderStillPixels(kW, kH, true);
            };
            Paint nearFirst;
            Paint farFirst;
            Paint nearAlone;
            Paint cameraAlone;
            paintInOrder({scene.nearObject, scene.farObject}, nearFirst);
            paintInOrder({scene.farObject, scene.nearObject}, farFirst);
            paintInOrder({scene.nearObject}, nearAlone);
            paintInOrder({}, cameraAlone);
            ASSERT_FALSE(nearFirst.orbitStill.empty());
            EXPECT_EQ(nearFirst.canvas.countDifferences(farFirst.canvas), 0u);
            EXPECT_TRUE(nearFirst.orbitStill == farFirst.orbitStill) << "viewport still";
            EXPECT_TRUE(nearFirst.cameraStill == farFirst.cameraStill) << "camera still";
            int nearPixels = 0;
            int covered = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    if (nearAlone.canvas.at(x, y) == cameraAlone.canvas.at(x, y)) continue;
                    ++nearPixels;
                    covered += nearFirst.canvas.at(x, y) != nearAlone.canvas.at(x, y) ? 1 : 0;
                }
            }
            EXPECT_GT(nearPixels, 2000);
            EXPECT_EQ(covered, 0) << "of " << nearPixels << " pixels of the nearer object";
        }
    }
}

TEST(ViewportPaint, HiddenObjectsAndTheirChildrenLeaveNoTrace) {
    // Grid, icons and camera overlays on; the selection's overlays and the HUD belong to the
    // selection whether or not it is drawn, so they are off.
    ViewportPaintOptions options;
    options.showSelection = false;
    options.showHud = false;
    const struct {
        const char* what;
        bool hideSelf;
        bool hideParent;
    } cases[] = {{"hidden cube", true, false}, {"cube in a hidden group", false, true}};
    for (const auto& c : cases) {
        resetApplicationState();
        Scene& scene = appState.project.scene;
        SceneObject group;
        group.id = L"grp";
        group.kind = ObjectKind::Group;
        group.visible = !c.hideParent;
        SceneObject cube = makeMesh(L"cube", L"Cube");
        cube.visible = !c.hideSelf;
        cube.parentId = L"grp";
        scene.objects = {group, cube};
        Canvas withCube(400, 300);
        paintCanvas(withCube, options);
        scene.objects = {group};
        Canvas withoutCube(400, 300);
        paintCanvas(withoutCube, options);
        EXPECT_EQ(withCube.countDifferences(withoutCube), 0u) << c.what;
    }
}

// A cube at the foot of a 10,000-deep parent chain (a file can hold one): the paint and the
// status bar's triangle count settle every object's visibility in one pass, so both finish at
// once, and both follow the walk's 512-step reach: a hidden ancestor further up is not seen.
TEST(ViewportPaint, ADeepParentChainPaintsAndCountsAtOnce) {
    constexpr int kDepth = 10000;
    const struct {
        int hiddenAt;  // index of the hidden chain member; -1: none
        bool cubeShows;
    } cases[] = {{-1, true}, {0, true}, {kDepth - 100, false}};
    Canvas background(400, 300);
    resetApplicationState();
    paintCanvas(background, nothingButObjects());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hiddenAt);
        resetApplicationState();
        std::vector<SceneObject>& objects = appState.project.scene.objects;
        objects.reserve(kDepth + 1);
        for (int i = 0; i < kDepth; ++i) {
            SceneObject link;
            link.id = L"link-" + std::to_wstring(i);
            link.kind = ObjectKind::Empty;
            if (i > 0) link.parentId = L"link-" + std::to_wstring(i - 1);
            link.visible = i != c.hiddenAt;
            objects.push_back(std::move(link));
        }
        SceneObject cube = makeMesh(L"cube", L"Cube");
        cube.parentId = L"link-" + std::to_wstring(kDepth - 1);
        objects.push_back(std::move(cube));

        EXPECT_EQ(countVisibleTriangles(), c.cubeShows ? 12 : 0);
        Canvas canvas(400, 300);
        paintCanvas(canvas, nothingButObjects());
        EXPECT_EQ(canvas.countDifferences(background) > 0, c.cubeShows);
    }
}

TEST(ViewportPaint, CameraViewLetterboxesOutsideTheFrame) {
    buildStarterScene();
    objectAt(1).camera.aspect = 1.0;
    appState.cameraView = true;
    Canvas canvas(800, 600);
    paintCanvas(canvas, ViewportPaintOptions{});
    const Rect frame = cameraFrameRect(Rect{0, 0, 800, 600});
    ASSERT_EQ(frame, (Rect{100, 0, 700, 600}));
    EXPECT_EQ(canvas.at(20, 300), rgb(9, 12, 17));
    EXPECT_EQ(canvas.at(780, 500), rgb(9, 12, 17));
    EXPECT_NE(canvas.at(400, 590), rgb(9, 12, 17));
}

TEST(ViewportPaint, NothingBehindTheViewingCameraShowsUp) {
    // Through the starter camera the light is out of view, so with the camera's own icon (at its
    // eye) left out, icons on or off paint the same picture; a small cube just behind the camera
    // on its axis must not fold back into view either.
    buildStarterScene();
    appState.cameraView = true;
    ViewportPaintOptions icons = nothingButObjects();
    icons.showObjectIcons = true;
    Canvas withIcons(800, 600);
    paintCanvas(withIcons, icons);
    Canvas withoutIcons(800, 600);
    paintCanvas(withoutIcons, nothingButObjects());
    EXPECT_EQ(withIcons.countDifferences(withoutIcons), 0u);

    SceneObject behind = makeMesh(L"behind", L"Cube", {0.0, 2.2, -7.0});
    behind.transform.scale = {0.05, 0.05, 0.05};
    appState.project.scene.objects.push_back(behind);
    Canvas withBehind(800, 600);
    paintCanvas(withBehind, nothingButObjects());
    EXPECT_EQ(withBehind.countDifferences(withoutIcons), 0u);
}

}  // namespace
}  // namespace bh
