// The scene paint fills the faces of all meshes in one far-to-near order: the Product Shot starter
// shows its hero and pedestal before its backdrop. It gathers every mesh's faces before it fills
// any: what the caches hand out for one object must still be that object's when its faces are
// filled, also for two objects of one id (a file can repeat an id) and for meshes past the cache's
// polygon budget; and what has no faces (icons, texts, markers) shows over every face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "materials/sceneStarters.h"
#include "platform/gdiObjects.h"
#include "platform/imaging.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "shell/applicationReset.h"
#include "tests/support/drawingCanvas.h"
#include "tests/support/sampleScenes.h"
#include "tests/viewport/viewportFixtures.h"
#include "viewport/meshPaintCache.h"
#include "viewport/stillRender.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

using testing::makeLight;
using testing::makeMesh;
using testing::objectsOnlyOptions;
using testing::paintCanvas;

constexpr int kWidth = 480;
constexpr int kHeight = 320;

SceneObject& findNamed(const std::wstring& name) {
    for (SceneObject& object : appState.project.scene.objects) {
        if (object.name == name) return object;
    }
    ADD_FAILURE() << "no object named " << std::string(name.begin(), name.end());
    return appState.project.scene.objects.front();
}

// A still through the active camera, as pixels.
PixelImage renderCameraStill() {
    std::wstring error;
    const BitmapHandle bitmap = renderStillBitmap(kWidth, kHeight, true, false, error);
    PixelImage image;
    if (bitmap) readBitmapPixels(bitmap, image);
    deleteObject(bitmap);
    return image;
}

// The starter in an empty scene, seen through its camera: in every filling mode, in the viewport
// and in a still, the middles of the hero sphere and of the pedestal show as they do with the
// backdrop hidden.
TEST(ScenePaintOrder, TheProductShotStarterShowsItsHeroBeforeItsBackdrop) {
    resetPlatformForTest();
    resetApplicationState();
    ASSERT_TRUE(applySceneStarterCapsule(L"ProductShot", false));
    appState.cameraView = true;
    appState.selectedObjectId.clear();
    const Rect viewport{0, 0, kWidth, kHeight};
    const Point hero = projectToScreen(findNamed(L"Product Hero Sphere").transform.position, viewport);
    const Point pedestal = projectToScreen(findNamed(L"Product Pedestal").transform.position, viewport);
    std::wstring error;
    for (const ShadingMode mode : {ShadingMode::Solid, ShadingMode::Lit, ShadingMode::MaterialPreview}) {
        SCOPED_TRACE(static_cast<int>(mode));
        appState.project.scene.viewportShadingMode = mode;
        const auto paintWithBackdrop = [&](bool shown, DrawingCanvas& outCanvas, PixelImage& outStill) {
            findNamed(L"Product Backdrop Proxy").visible = shown;
            paintCanvas(outCanvas, objectsOnlyOptions());
            outStill = renderCameraStill();
        };
        DrawingCanvas withBackdrop(kWidth, kHeight);
        DrawingCanvas withoutBackdrop(kWidth, kHeight);
        PixelImage stillWith;
        PixelImage stillWithout;
        paintWithBackdrop(true, withBackdrop, stillWith);
        paintWithBackdrop(false, withoutBackdrop, stillWithout);
        ASSERT_EQ(stillWith.pixels.size(), std::size_t(kWidth) * kHeight);
        ASSERT_EQ(stillWithout.pixels.size(), stillWith.pixels.size());
        for (const Point p : {hero, pedestal}) {
            EXPECT_EQ(withBackdrop.at(p), withoutBackdrop.at(p)) << p.x << ", " << p.y;
            const std::size_t at = static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x);
            EXPECT_EQ(stillWith.pixels[at], stillWithout.pixels[at]) << "still at " << p.x << ", " << p.y;
        }
    }
    resetPlatformForTest();
}

// Two meshes of one id paint as they do with ids of their own: a cube drawn in full and a
// 30,000-face grid drawn from its sampled preview, each next to a changed copy of itself.
TEST(ScenePaintOrder, TwoObjectsOfOneIdEachShowTheirOwnFaces) {
    SceneObject cube = makeMesh(L"obj-a", L"Cube", {-1.2, 0.0, 0.0});
    SceneObject grid = makeRippledGrid(L"obj-a", L"Grid", 200, 150, 2.0);
    grid.transform.position = {-1.2, 0.0, 0.0};
    const SceneObject meshes[] = {cube, grid};
    for (const SceneObject& mesh : meshes) {
        SCOPED_TRACE(mesh.meshData.faces.size());
        SceneObject other = mesh;
        other.transform.position = {1.2, 0.3, 0.0};
        other.transform.rotation = {0.0, 30.0, 0.0};
        other.meshData.vertices.pop_back();  // another mesh, so neither can stand in for the other
        const auto paint = [&](const std::wstring& otherId) {
            resetApplicationState();
            appState.project.scene.viewportShadingMode = ShadingMode::Lit;
            other.id = otherId;
            appState.project.scene.objects = {mesh, other};
            DrawingCanvas canvas(kWidth, kHeight);
            paintCanvas(canvas, objectsOnlyOptions());
            return std::vector<std::uint32_t>(canvas.bits, canvas.bits + kWidth * kHeight);
        };
        const std::vector<std::uint32_t> ownIds = paint(L"obj-b");
        EXPECT_TRUE(paint(L"obj-a") == ownIds);
        EXPECT_TRUE(paint(L"obj-a") == ownIds) << "painted again";
    }
}

// 34 spheres of 13,000 triangles hold more polygons than the cache keeps; the last ones, past the
// budget, are drawn from data of their own: the two at the sides both show.
TEST(ScenePaintOrder, MeshesPastThePolygonBudgetShowTheirOwnFaces) {
    resetApplicationState();
    appState.project.scene.viewportShadingMode = ShadingMode::Solid;
    const SceneObject sphere = makeDenseSphere();
    std::vector<SceneObject>& objects = appState.project.scene.objects;
    constexpr int kSpheres = 34;
    for (int i = 0; i < kSpheres; ++i) {
        objects.push_back(sphere);
        objects.back().id = L"obj-s" + std::to_wstring(i);
    }
    objects[kSpheres - 2].transform.position = {-5.0, 0.0, 0.0};
    objects[kSpheres - 1].transform.position = {5.0, 0.0, 0.0};
    DrawingCanvas canvas(1200, 720);
    paintCanvas(canvas, objectsOnlyOptions());
    ASSERT_LT(readMeshPaintCacheCounts().entries, std::size_t(kSpheres - 1)) << "two spheres past the budget";
    DrawingCanvas background(1200, 720);
    objects.clear();
    paintCanvas(background, objectsOnlyOptions());
    const Rect viewport{0, 0, 1200, 720};
    for (const double x : {-5.0, 0.0, 5.0}) {
        const Point p = projectToScreen({x, 0.0, 0.0}, viewport);
        EXPECT_NE(canvas.at(p), background.at(p)) << "sphere at x = " << x;
    }
}

// A light and a camera hidden behind a wall created after them still show their icons, as the
// selected wall's origin marker shows on its own faces.
TEST(ScenePaintOrder, IconsAndMarkersShowOverEveryFace) {
    resetApplicationState();
    SceneObject wall = makeMesh(L"wall", L"Cube", {0.0, 0.5, -2.0});
    wall.transform.scale = {8.0, 6.0, 0.2};
    appState.project.scene.objects = {makeLight(L"light", L"Point", {-1.0, 0.5, 1.0}, 1.0),
                                      testing::makeCamera(L"cam", {1.0, 0.5, 1.0}, {}), wall};
    appState.selectedObjectId = L"wall";
    ViewportPaintOptions options = objectsOnlyOptions();
    options.showObjectIcons = true;
    options.showSelection = true;
    DrawingCanvas withWall(kWidth, kHeight);
    paintCanvas(withWall, options);
    const Rect viewport{0, 0, kWidth, kHeight};
    const Point light = projectToScreen({-1.0, 0.5, 1.0}, viewport);
    const Point camera = projectToScreen({1.0, 0.5, 1.0}, viewport);
    const Point origin = projectToScreen({0.0, 0.5, -2.0}, viewport);
    DrawingCanvas bare(kWidth, kHeight);
    paintCanvas(bare, objectsOnlyOptions());
    const ColorRef wallFace = bare.at(origin);
    ASSERT_EQ(bare.at(light), wallFace) << "the light stands behind the wall";
    ASSERT_EQ(bare.at(camera), wallFace) << "the camera stands behind the wall";
    EXPECT_GT(withWall.count(Rect{light.x - 22, light.y - 22, light.x + 23, light.y + 23}, rgb(255, 226, 112)), 20);
    EXPECT_GT(withWall.count(Rect{camera.x - 15, camera.y - 10, camera.x + 28, camera.y + 17}, rgb(140, 210, 255)), 20);
    EXPECT_GT(withWall.count(Rect{origin.x - 10, origin.y - 10, origin.x + 11, origin.y + 11}, rgb(255, 224, 98)), 10);
}

}  // namespace
}  // namespace bh
