// The mesh paint cache: a repaint of an unchanged scene makes nothing again, and every input of
// a mesh's paint, changed alone after a paint, shows exactly as a paint without the cache shows
// it (never the stale picture).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "tests/support/drawingCanvas.h"
#include "tests/viewport/viewportFixtures.h"
#include "viewport/meshPaintCache.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

// Every pixel comparison below uses this size unless a test passes its own width and height.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Paints only the scene's objects onto a fresh canvas and copies its pixels out while the canvas
// still exists, so that two paints can be compared value by value.
std::vector<std::uint32_t> paintPixels(int width = kWidth, int height = kHeight) {
    DrawingCanvas canvas(width, height);
    ViewportPaintOptions options = testing::objectsOnlyOptions();
    options.showSelection = true;  // the selected mesh is shaded as selected
    testing::paintCanvas(canvas, options);
    return std::vector<std::uint32_t>(canvas.bits, canvas.bits + width * height);
}

class MeshPaintCacheTest : public ::testing::Test {
protected:
    // Builds the starter scene and turns its first object into a sphere with a second material
    // slot whose red is 230, so that a face moved to slot 1 changes colour. Lit shading is the
    // starting mode, so the Solid and Material Preview cases each show a change.
    void SetUp() override {
        testing::buildStarterScene();
        SceneObject& cube = testing::objectAt(0);
        cube.mesh.primitive = L"Sphere";
        rebuildObjectMesh(cube);
        cube.materialSlots.resize(2);
        cube.materialSlots[1].r = 230;
        normalizeMaterialSlots(cube);
        appState.project.scene.viewportShadingMode = ShadingMode::Lit;
    }
    // Drops the cached paint data kept under obj-1, so the next test's first paint builds again
    // and does not reuse this test's entries.
    void TearDown() override { dropMeshPaintData(L"obj-1"); }

public:
    SceneObject& mesh() { return testing::objectAt(0); }
};

// The counts are read between the two paints. Equal view and fill build counts then mean the
// second paint reused everything that the first one made.
TEST_F(MeshPaintCacheTest, ARepaintOfAnUnchangedSceneMakesNothingAgain) {
    const std::vector<std::uint32_t> first = paintPixels();
    const MeshPaintCacheCounts before = readMeshPaintCacheCounts();
    EXPECT_EQ(paintPixels(), first);
    const MeshPaintCacheCounts after = readMeshPaintCacheCounts();
    EXPECT_EQ(after.viewBuilds, before.viewBuilds);
    EXPECT_EQ(after.fillBuilds, before.fillBuilds);
}

TEST_F(MeshPaintCacheTest, EachInputChangedAloneShowsAsWithoutTheCache) {
    const struct {
        const char* what;
        std::function<void(MeshPaintCacheTest&)> change;
        bool editMesh = false;  // painted in Edit Mesh before and after (every edge shows)
    } changes[] = {
        {"a vertex moved", [](MeshPaintCacheTest& t) { t.mesh().meshData.vertices[5].y += 0.2; }},
        {"a face rewired", [](MeshPaintCacheTest& t) {
             FaceIndexList& f = t.mesh().meshData.faces[3].indices;
             std::swap(f[0], f[1]);
         }},
        {"a face's slot", [](MeshPaintCacheTest& t) { t.mesh().meshData.faces[7].materialIndex = 1; }},
        {"a slot's colour", [](MeshPaintCacheTest& t) { t.mesh().materialSlots[0].g = 250; }},
        // The smooth sphere shows no edge in Object mode.
        {"edges dropped", [](MeshPaintCacheTest& t) { t.mesh().meshData.edges.resize(t.mesh().meshData.edges.size() / 2); },
         true},
        {"moved", [](MeshPaintCacheTest& t) { t.mesh().transform.position.x += 0.3; }},
        {"turned", [](MeshPaintCacheTest& t) { t.mesh().transform.rotation.y += 20.0; }},
        {"scaled", [](MeshPaintCacheTest& t) { t.mesh().transform.scale.z = 1.6; }},
        {"orbited", [](MeshPaintCacheTest&) { appState.viewYaw += 7.0; }},
        {"zoomed", [](MeshPaintCacheTest&) { appState.viewZoom *= 1.3; }},
        {"orthographic", [](MeshPaintCacheTest&) { appState.orthographic = true; }},
        {"through the camera", [](MeshPaintCacheTest&) { appState.cameraView = true; }},
        {"the light dimmed", [](MeshPaintCacheTest&) { testing::objectAt(2).light.intensity = 0.4; }},
        {"the light moved", [](MeshPaintCacheTest&) { testing::objectAt(2).transform.position.x = -3.0; }},
        {"deselected", [](MeshPaintCacheTest&) { appState.selectedObjectId.clear(); }},
        // All edges and their pens change, the polygons and fills do not.
        {"edit mesh", [](MeshPaintCacheTest&) { appState.interactionMode = InteractionMode::EditMesh; }},
        {"solid", [](MeshPaintCacheTest&) { appState.project.scene.viewportShadingMode = ShadingMode::Solid; }},
        {"material preview",
         [](MeshPaintCacheTest&) { appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview; }},
    };
    // Each case runs SetUp again because every case runs inside this one test, and TearDown runs
    // only at its end. A case passes if the change is visible at all (fresh differs from before)
    // and the cached paint matches a paint built from nothing.
    for (const auto& c : changes) {
        SetUp();
        // This is set before the first paint, so the before, cached and fresh paints are all made
        // in Edit Mesh, where every edge shows and the dropped edges become visible.
        if (c.editMesh) appState.interactionMode = InteractionMode::EditMesh;
        const std::vector<std::uint32_t> before = paintPixels();
        c.change(*this);
        const std::vector<std::uint32_t> cached = paintPixels();
        // Clearing the entry here makes the next paint build everything again, so it serves as the
        // paint without the cache.
        dropMeshPaintData(L"obj-1");
        const std::vector<std::uint32_t> fresh = paintPixels();
        EXPECT_NE(fresh, before) << c.what << " changes nothing to see";
        EXPECT_EQ(cached, fresh) << c.what;
    }
}

// Only the width changes between the first two paints. The cached picture at the wider size must
// equal one projected again after the entry is dropped.
TEST_F(MeshPaintCacheTest, ANewViewportSizeProjectsAgain) {
    paintPixels(kWidth, kHeight);
    const std::vector<std::uint32_t> cached = paintPixels(kWidth + 40, kHeight);
    dropMeshPaintData(L"obj-1");
    EXPECT_EQ(cached, paintPixels(kWidth + 40, kHeight));
}

}  // namespace
}  // namespace bh
