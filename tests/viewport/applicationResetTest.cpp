// Starting over within one process: after a paint that filled every cache and record the viewport
// keeps outside the application state, and with stand-in catalog tables, the reset leaves each as
// the program starts.
#include <gtest/gtest.h>

#include <vector>

#include "materials/capsuleTable.h"
#include "materials/presetBrowser.h"
#include "modelling/modifierEntries.h"
#include "shell/applicationReset.h"
#include "tests/support/sampleScenes.h"
#include "viewport/meshCaches.h"
#include "viewport/meshPaintCache.h"
#include "viewport/modifierPreviewCache.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewportDrawing.h"
#include "viewportFixtures.h"

namespace bh {
namespace {

TEST(ApplicationReset, EmptiesTheStateAndEveryCacheOutsideIt) {
    resetApplicationState();
    const std::size_t capsules = getCapsuleTable().size();
    const std::size_t presets = getPresetTable().size();
    Scene& scene = appState.project.scene;
    // A dense grid with an Array (both dense caches, preview copies) and a selected cube (the mesh
    // paint cache, the gizmo and its labels).
    SceneObject grid = makeRippledGrid(L"obj-grid", L"Grid", 200, 150, 5.0);
    grid.modifierStack.push_back(makeModifierEntry(grid, L"Array"));
    scene.objects.push_back(grid);
    scene.objects.push_back(testing::makeMesh(L"obj-1", L"Cube"));
    appState.selectedObjectId = L"obj-1";
    DrawingCanvas canvas(800, 600);
    testing::paintCanvas(canvas, ViewportPaintOptions{});
    const std::vector<CapsuleRecord> noCapsules;
    const std::vector<PresetRecord> noPresets;
    setCapsuleTableForTesting(&noCapsules);
    setPresetTableForTesting(&noPresets);

    ASSERT_GT(readMeshCacheCounts().previewEntries, 1u);
    ASSERT_GT(readMeshCacheCounts().topologyBuilds, 0u);
    ASSERT_GT(readMeshPaintCacheCounts().entries, 0u);
    ASSERT_GT(readMeshPaintCacheCounts().viewBuilds, 0u);
    ASSERT_EQ(readPreviewCacheCounts().entries, 1u);
    ASSERT_FALSE(lastPaintOverlayTexts().empty());
    ASSERT_FALSE(lastPaintOverlayLines().empty());
    ASSERT_GT(viewportDrawCounts().polygonsFilled, 0u);
    ASSERT_TRUE(getCapsuleTable().empty());
    ASSERT_TRUE(getPresetTable().empty());

    resetApplicationState();
    EXPECT_TRUE(appState.project.scene.objects.empty());
    EXPECT_TRUE(appState.selectedObjectId.empty());
    const MeshCacheCounts mesh = readMeshCacheCounts();
    EXPECT_EQ(mesh.topologyEntries + mesh.previewEntries, 0u);
    EXPECT_EQ(mesh.topologyBuilds + mesh.previewBuilds, 0u);
    const MeshPaintCacheCounts paint = readMeshPaintCacheCounts();
    EXPECT_EQ(paint.entries, 0u);
    EXPECT_EQ(paint.viewBuilds + paint.fillBuilds, 0u);
    EXPECT_EQ(readPreviewCacheCounts().entries + readPreviewCacheCounts().evaluations, 0u);
    EXPECT_EQ(mesh.previewFillBuilds, 0u);
    EXPECT_TRUE(lastPaintOverlayTexts().empty());
    EXPECT_TRUE(lastPaintOverlayLines().empty());
    EXPECT_EQ(viewportDrawCounts().polygonsFilled + viewportDrawCounts().linesDrawn, 0u);
    EXPECT_EQ(getCapsuleTable().size(), capsules);
    EXPECT_EQ(getPresetTable().size(), presets);
}

}  // namespace
}  // namespace bh
