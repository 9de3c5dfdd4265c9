// Modifier previews in the viewport paint: a shaped object is drawn only through its preview,
// copies beside their source, the "preview" label on the selected shaped object, and mirrored
// copies lit as the reflection of their source.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "modelling/modifierEntries.h"
#include "modelling/modifierPreview.h"
#include "shell/applicationReset.h"
#include "viewport/meshCaches.h"
#include "viewport/meshEdgeAdjacency.h"
#include "viewport/meshPaintCache.h"
#include "viewport/meshPolygons.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"
#include "viewportFixtures.h"

namespace bh {
namespace {

using testing::makeMesh;
using testing::objectAt;
using testing::paintCanvas;

// The cube "obj-1" at the origin, selected, in Solid shading, with the given entries. Only the
// document starts over: the viewport's caches keep what earlier paints left, as between two
// documents of one run (CachesForgetPreviewsThatAreGone counts entries from such a baseline).
SceneObject& addCubeWith(std::initializer_list<const wchar_t*> types, Vec3 position = {}) {
    appState = AppState();
    appState.project.scene.viewportShadingMode = ShadingMode::Solid;
    SceneObject cube = makeMesh(L"obj-1", L"Cube", position);
    for (const wchar_t* type : types) cube.modifierStack.push_back(makeModifierEntry(cube, type));
    appState.project.scene.objects.push_back(cube);
    appState.selectedObjectId = L"obj-1";
    return objectAt(0);
}

std::uint64_t polygonsFilledByPaint(const ViewportPaintOptions& options) {
    DrawingCanvas canvas(800, 600);
    viewportDrawCounts() = ViewportDrawCounts();
    paintCanvas(canvas, options);
    return viewportDrawCounts().polygonsFilled;
}

TEST(ModifierPreviewDrawing, ShapedObjectsAreDrawnOnlyThroughTheirPreview) {
    const ViewportPaintOptions options = testing::objectsOnlyOptions();
    addCubeWith({});
    EXPECT_EQ(polygonsFilledByPaint(options), 6u);
    addCubeWith({L"Subdivision"});
    EXPECT_EQ(polygonsFilledByPaint(options), 24u);  // not 24 + the cube's own 6
    addCubeWith({L"Mirror"}, {2, 0, 0});
    EXPECT_EQ(polygonsFilledByPaint(options), 12u);  // the cube and its mirror copy
    addCubeWith({L"Mirror", L"Bevel"}, {2, 0, 0});
    EXPECT_EQ(polygonsFilledByPaint(options), 60u);  // both bevelled, the cube itself not drawn
    objectAt(0).modifierStack[1].enabled = false;
    EXPECT_EQ(polygonsFilledByPaint(options), 12u);
}

TEST(ModifierPreviewDrawing, MirrorCopyAppearsAtTheReflectedPlace) {
    addCubeWith({L"Mirror"}, {2, 0, 0});
    DrawingCanvas canvas(800, 600);
    paintCanvas(canvas, testing::objectsOnlyOptions());
    const Rect viewport{0, 0, 800, 600};
    const Point original = projectToScreen({2, 0, 0}, viewport);
    const Point mirrored = projectToScreen({-2, 0, 0}, viewport);
    EXPECT_NE(canvas.at(original), canvas.at(original.x, 5));  // above the cubes: background
    EXPECT_NE(canvas.at(mirrored), canvas.at(mirrored.x, 5));
}

// Pixels near the label's colour (text edges are blended with what lies beneath).
int countLabelPixels(const DrawingCanvas& canvas, const Rect& box) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const ColorRef c = canvas.at(x, y);
            n += c != kOffCanvas && std::abs(int(getRValue(c)) - 118) <= 30 && std::abs(int(getGValue(c)) - 205) <= 30 &&
                 getBValue(c) >= 225;
        }
    }
    return n;
}

TEST(ModifierPreviewDrawing, SelectedShapedObjectCarriesThePreviewLabel) {
    ViewportPaintOptions options = testing::objectsOnlyOptions();
    options.showSelection = true;
    const auto placedLabel = []() -> const PlacedOverlayText* {
        for (const PlacedOverlayText& placed : lastPaintOverlayTexts())
            if (placed.text == L"preview") return &placed;
        return nullptr;
    };

    addCubeWith({L"Twist"});
    DrawingCanvas labelled(800, 600);
    paintCanvas(labelled, options);
    // Beside the origin, moved down clear of the gizmo's handles like every overlay text.
    const PlacedOverlayText* label = placedLabel();
    ASSERT_TRUE(label);
    const Rect labelBox = label->covered;
    const Point p = projectToScreen({0, 0, 0}, Rect{0, 0, 800, 600});
    EXPECT_EQ(labelBox.left, p.x + 10);
    EXPECT_GE(labelBox.top, p.y - 18);

    addCubeWith({L"Mirror"});  // no shape entry: no label
    DrawingCanvas plain(800, 600);
    paintCanvas(plain, options);
    EXPECT_FALSE(placedLabel());
    EXPECT_GT(countLabelPixels(labelled, labelBox), countLabelPixels(plain, labelBox) + 10);
}

TEST(ModifierPreviewDrawing, MirroredCopyIsLitAsTheReflection) {
    resetApplicationState();
    SceneObject object = makeMesh(L"obj-1", L"Cone", {1.5, 0.4, -0.5});
    object.transform.rotation = {25, 40, -30};
    object.transform.scale = {1.2, 0.7, 1.4};
    object.modifierStack.push_back(makeModifierEntry(object, L"Mirror"));
    setModifierParamBool(object.modifierStack[0], L"axisZ", true);
    const std::vector<SceneObject> copies = evaluateModifierPreviews(object);
    ASSERT_EQ(copies.size(), 3u);

    const Rect viewport{0, 0, 800, 600};
    const ViewProjection view = makeViewProjection(viewport);
    std::vector<DrawPolygon> source;
    buildDrawPolygons(object, view, viewport, source);
    ASSERT_FALSE(source.empty());
    for (int copyIndex = 0; copyIndex < 3; ++copyIndex) {
        const int mask = copyIndex == 0 ? 1 : (copyIndex == 1 ? 4 : 5);
        std::vector<DrawPolygon> mirrored;
        buildDrawPolygons(copies[std::size_t(copyIndex)], view, viewport, mirrored);
        std::size_t compared = 0;
        for (const DrawPolygon& a : source) {
            for (const DrawPolygon& b : mirrored) {
                if (a.faceIndex != b.faceIndex) continue;
                const Vec3 n = a.worldNormal;
                const Vec3 reflected{(mask & 1) ? -n.x : n.x, n.y, (mask & 4) ? -n.z : n.z};
                // Faces are lit two-sided, so only the line of the normal matters.
                EXPECT_NEAR(std::fabs(dot(reflected, b.worldNormal)), 1.0, 1e-9) << mask << " face " << a.faceIndex;
                ++compared;
            }
        }
        EXPECT_GT(compared, 3u) << mask;
    }
}

TEST(ModifierPreviewDrawing, CachesForgetPreviewsThatAreGone) {
    const ViewportPaintOptions options = testing::objectsOnlyOptions();
    addCubeWith({});
    polygonsFilledByPaint(options);
    const std::size_t baseline = readMeshPaintCacheCounts().entries;

    SceneObject& cube = addCubeWith({L"Mirror", L"Subdivision"});
    setModifierParamBool(cube.modifierStack[0], L"axisY", true);  // the base copy and three mirrored
    for (int paint = 0; paint < 3; ++paint) polygonsFilledByPaint(options);
    EXPECT_EQ(readMeshPaintCacheCounts().entries, baseline + 4);

    objectAt(0).modifierStack.pop_back();  // the shaped previews disappear, the mirrored ones are renamed
    polygonsFilledByPaint(options);
    polygonsFilledByPaint(options);
    EXPECT_EQ(readMeshPaintCacheCounts().entries, baseline + 3);
    objectAt(0).visible = false;
    polygonsFilledByPaint(options);
    EXPECT_LE(readMeshPaintCacheCounts().entries, baseline);
}

// A flat grid of 150 x 150 quads: 22,801 vertices, dense enough for the mesh caches.
SceneObject makeDenseGrid() {
    SceneObject object;
    object.id = L"obj-1";
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    const int n = 150;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) object.meshData.vertices.push_back({c / 50.0 - 1.5, 0, r / 50.0 - 1.5});
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int a = r * (n + 1) + c;
            object.meshData.faces.push_back(MeshFace{{a, a + 1, a + n + 2, a + n + 1}, {}, 0});
        }
    }
    finalizeMeshData(object);
    return object;
}

TEST(ModifierPreviewDrawing, DensePreviewsKeepTheirCacheEntriesWhileDrawn) {
    resetApplicationState();
    SceneObject grid = makeDenseGrid();
    ASSERT_TRUE(isDenseMesh(grid.meshData));
    grid.modifierStack.push_back(makeModifierEntry(grid, L"Array"));
    appState.project.scene.objects.push_back(grid);
    const ViewportPaintOptions options = testing::objectsOnlyOptions();

    polygonsFilledByPaint(options);
    const MeshCacheCounts first = readMeshCacheCounts();
    EXPECT_EQ(first.previewEntries, 3u);  // the grid and its two copies
    EXPECT_EQ(first.topologyEntries, 3u);
    EXPECT_EQ(first.topologyBuilds, 1u);  // the copies' feature edges are the grid's, found once
    polygonsFilledByPaint(options);
    EXPECT_EQ(readMeshCacheCounts().previewBuilds, first.previewBuilds);  // the same view: nothing rebuilt

    objectAt(0).modifierStack.clear();
    polygonsFilledByPaint(options);
    EXPECT_EQ(readMeshCacheCounts().previewEntries, 1u);
    EXPECT_EQ(readMeshCacheCounts().topologyEntries, 1u);
}

TEST(ModifierPreviewDrawing, SharedFingerprintsFollowTheStorage) {
    const MeshData grid = makeDenseGrid().meshData;
    MeshData moved = grid;
    MeshData changed = grid;
    changed.vertices[5].y = 1.0;
    const std::uint64_t expected = computeMeshFingerprint(grid);
    const std::uint64_t expectedChanged = computeMeshFingerprint(changed);
    {
        const SharedMeshFingerprintScope scope;
        EXPECT_EQ(computeMeshFingerprint(moved), expected);
        MeshData lent = std::move(moved);  // the same storage under another record
        EXPECT_EQ(computeMeshFingerprint(lent), expected);
        EXPECT_EQ(computeMeshFingerprint(changed), expectedChanged);  // other storage, own fingerprint
        // Within the scope the storage alone answers (the drawing never changes a lent mesh):
        // the fingerprint is computed once for all copies that share it.
        lent.vertices[7].x = 5.0;
        EXPECT_EQ(computeMeshFingerprint(lent), expected);
    }
    changed.vertices[5].y = 2.0;  // outside the scope every call reads the content
    EXPECT_NE(computeMeshFingerprint(changed), expectedChanged);
}

}  // namespace
}  // namespace bh
