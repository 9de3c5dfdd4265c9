// The caches of dense meshes: budgets and strides while dragging and at rest, the proxy limit,
// feature edges, reuse of an unchanged view, and rebuilds after an edit, an undo and a moved
// camera; the entries of objects that left the scene are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "scene/meshData.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/applicationReset.h"
#include "viewport/meshCaches.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"
#include "viewportFixtures.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

using testing::paintCanvas;

const Rect kViewport{0, 0, 800, 600};

// A flat grid of columns x rows quads of the unit's size in the XZ plane, centred, each quad split
// in two triangles. Its only feature edges are its border.
SceneObject makeGrid(const std::wstring& id, int columns, int rows, double unit = 0.04) {
    SceneObject object;
    object.id = id;
    object.name = id;
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    MeshData& mesh = object.meshData;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            mesh.vertices.push_back({(c - columns / 2.0) * unit, 0.0, (r - rows / 2.0) * unit});
        }
    }
    auto at = [&](int c, int r) { return r * (columns + 1) + c; };
    auto triangle = [&](int a, int b, int c) {
        MeshFace face;
        face.indices = {a, b, c};
        mesh.faces.push_back(face);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            triangle(at(c, r), at(c + 1, r), at(c + 1, r + 1));
            triangle(at(c, r), at(c + 1, r + 1), at(c, r + 1));
        }
    }
    finalizeMeshData(object);
    return object;
}

// A torus of rings x sides quads: closed and smooth, so none of its edges is a crease.
SceneObject makeTorus(int rings, int sides) {
    SceneObject object;
    object.id = L"torus";
    object.kind = ObjectKind::Mesh;
    MeshData& mesh = object.meshData;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const double u = 2.0 * kPi * r / rings;
            const double v = 2.0 * kPi * s / sides;
            mesh.vertices.push_back({(2.0 + 0.5 * std::cos(v)) * std::cos(u), 0.5 * std::sin(v),
                                     (2.0 + 0.5 * std::cos(v)) * std::sin(u)});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            MeshFace face;
            face.indices = {r * sides + s, ((r + 1) % rings) * sides + s, ((r + 1) % rings) * sides + (s + 1) % sides,
                            r * sides + (s + 1) % sides};
            mesh.faces.push_back(face);
        }
    }
    finalizeMeshData(object);
    return object;
}

// A mesh of the given counts whose faces have no corners: only the counts matter to it.
SceneObject makeCountedMesh(std::size_t vertices, std::size_t faces) {
    SceneObject object;
    object.id = L"counted";
    object.kind = ObjectKind::Mesh;
    object.meshData.vertices.resize(vertices);
    object.meshData.faces.resize(faces);
    return object;
}

class MeshCachesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetApplicationState();
        appState.viewPitch = 90.0;  // looking straight down on the grids: every triangle shows
    }
    void TearDown() override {
        resetApplicationState();
    }
    std::vector<std::vector<Point>> polygonPoints(const SceneObject& object) {
        std::vector<std::vector<Point>> out;
        for (const DrawPolygon& p : getMeshPreviewCache(object, kViewport).polygons) out.push_back(p.points);
        return out;
    }
};

TEST_F(MeshCachesTest, BudgetsStridesAndTheProxyLimit) {
    const struct {
        const char* what;
        std::size_t vertices, faces;
        bool dragging;
        bool proxy;
        std::uint64_t faceStride, faceBudget, edgeBudget;
    } cases[] = {
        {"40000 faces while orbiting", 100, 40000, true, false, 96, 420, 700},
        {"40000 faces at rest", 100, 40000, false, false, 29, 1400, 2200},
        {"70000 faces and vertices are sampled", 70000, 70000, false, false, 50, 1400, 2200},
        {"one face more is a proxy", 100, 70001, false, true, 51, 1400, 2200},
        {"one vertex more is a proxy", 70001, 100, false, true, 1, 1400, 2200},
    };
    for (const auto& c : cases) {
        const SceneObject mesh = makeCountedMesh(c.vertices, c.faces);
        appState.orbitDragging = c.dragging;
        const MeshPreviewEntry& entry = getMeshPreviewCache(mesh, kViewport);
        EXPECT_EQ(entry.proxy, c.proxy) << c.what;
        EXPECT_EQ(entry.live, c.dragging) << c.what;
        EXPECT_EQ(entry.faceStride, c.faceStride) << c.what;
        EXPECT_EQ(entry.faceBudget, c.faceBudget) << c.what;
        EXPECT_EQ(entry.edgeBudget, c.edgeBudget) << c.what;
        EXPECT_EQ(entry.faceCount, c.faces) << c.what;
        EXPECT_EQ(entry.screenPoints.size(), c.proxy ? 0u : c.vertices) << c.what;
    }
}

TEST_F(MeshCachesTest, FeatureEdgesBordersCreasesAndSmoothMeshes) {
    // A flat grid: only its 2 * (4 + 3) border edges.
    const SceneObject grid = makeGrid(L"grid", 4, 3, 0.01);
    const MeshTopologyEntry& flat = getMeshTopologyCache(grid);
    EXPECT_EQ(flat.featureEdges.size(), 14u);
    for (std::uint64_t e : flat.featureEdges) {
        const MeshEdge& edge = grid.meshData.edges[e];
        const Vec3 a = grid.meshData.vertices[static_cast<std::size_t>(edge[0])];
        const Vec3 b = grid.meshData.vertices[static_cast<std::size_t>(edge[1])];
        const bool onBorder = (a.x == b.x && std::fabs(a.x) == 0.02) || (a.z == b.z && std::fabs(a.z) == 0.015);
        EXPECT_TRUE(onBorder) << e;
    }
    // A cube: every edge is a crease.
    SceneObject cube = testing::makeMesh(L"cube", L"Cube");
    EXPECT_EQ(getMeshTopologyCache(cube).featureEdges.size(), 12u);
    // A smooth torus (4800 edges) has none, so every 3rd edge stands in: ceil(4800 / 2200) = 3.
    const SceneObject torus = makeTorus(60, 40);
    const MeshTopologyEntry& smooth = getMeshTopologyCache(torus);
    ASSERT_EQ(smooth.featureEdges.size(), 1600u);
    EXPECT_EQ(smooth.featureEdges[1], 3u);
}

TEST_F(MeshCachesTest, UnchangedViewReusesAndEveryChangeRebuilds) {
    // 150 x 101 quads: 30300 triangles, a dense mesh.
    appState.project.scene.objects.push_back(makeGrid(L"obj-grid", 150, 101));
    SceneObject* grid = &appState.project.scene.objects.back();
    ASSERT_TRUE(isDenseMesh(grid->meshData));
    const std::vector<std::vector<Point>> first = polygonPoints(*grid);
    const std::uint64_t builds = readMeshCacheCounts().previewBuilds;
    EXPECT_EQ(polygonPoints(*grid), first);
    EXPECT_EQ(readMeshCacheCounts().previewBuilds, builds) << "an unchanged view reuses its entry";

    // An edit that keeps the counts: a corner of the first face moves aside.
    pushUndoSnapshot();
    const std::int32_t corner = grid->meshData.faces[0].indices[2];
    grid->meshData.vertices[static_cast<std::size_t>(corner)].x += 0.2;
    finalizeMeshData(*grid);
    const std::vector<std::vector<Point>> edited = polygonPoints(*grid);
    EXPECT_NE(edited, first) << "the edit shows";

    undo();
    grid = findObjectById(L"obj-grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(polygonPoints(*grid), first) << "the undo shows";

    // Through a camera, moving the camera alone changes the picture.
    SceneObject camera = testing::makeCamera(L"obj-cam", {0.0, 1.0, -3.0}, {-20.0, 0.0, 0.0});
    appState.project.scene.objects.push_back(camera);
    appState.project.scene.activeCameraId = L"obj-cam";
    appState.cameraView = true;
    grid = findObjectById(L"obj-grid");
    const std::vector<std::vector<Point>> throughCamera = polygonPoints(*grid);
    findObjectById(L"obj-cam")->transform.position.x = 0.2;
    EXPECT_NE(polygonPoints(*findObjectById(L"obj-grid")), throughCamera) << "the moved camera shows";
}

// A change of texture coordinates or slots alone changes the sampled fills, and a change of the
// edge list the feature edges, so each changes the key.
TEST_F(MeshCachesTest, FingerprintFollowsTextureCoordinatesSlotsAndEdges) {
    SceneObject grid = makeGrid(L"obj-grid", 4, 3);
    MeshData& mesh = grid.meshData;
    mesh.uvs = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}};
    mesh.faces[0].uvIndices = {0, 1, 2};
    finalizeMeshData(grid);
    const std::uint64_t base = computeMeshFingerprint(mesh);
    EXPECT_EQ(computeMeshFingerprint(mesh), base);
    const std::function<void(MeshData&)> edits[] = {
        [](MeshData& m) { m.uvs[1].x = 0.5; },
        [](MeshData& m) { m.faces[0].uvIndices = {0, 2, 1}; },
        [](MeshData& m) { m.faces[0].uvIndices.clear(); },
        [](MeshData& m) { m.faces[1].materialIndex = 1; },
        [](MeshData& m) { m.uvsValid = !m.uvsValid; },
        [](MeshData& m) { std::swap(m.edges[2][0], m.edges[2][1]); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        MeshData edited = mesh;
        edits[i](edited);
        EXPECT_NE(computeMeshFingerprint(edited), base) << "edit " << i;
    }
}

TEST_F(MeshCachesTest, DenseMeshIsPaintedFromItsSamples) {
    appState.project.scene.objects.push_back(makeGrid(L"obj-grid", 150, 101));
    appState.project.scene.viewportShadingMode = ShadingMode::Solid;
    DrawingCanvas canvas(800, 600);
    viewportDrawCounts() = {};
    paintCanvas(canvas, testing::objectsOnlyOptions());
    const MeshPreviewEntry& entry = getMeshPreviewCache(appState.project.scene.objects.back(), kViewport);
    EXPECT_EQ(entry.faceStride, 22u);  // ceil(30300 / 1400)
    EXPECT_EQ(entry.polygons.size(), 1378u);
    EXPECT_EQ(viewportDrawCounts().polygonsFilled, entry.polygons.size());
    // The border's 2 * (150 + 101) edges, not the mesh's 75,851.
    EXPECT_EQ(viewportDrawCounts().linesDrawn, 502u);
}

TEST_F(MeshCachesTest, EntriesOfObjectsThatLeftTheSceneAreDropped) {
    appState.project.scene.objects.push_back(makeGrid(L"obj-grid", 150, 101));
    DrawingCanvas canvas(800, 600);
    paintCanvas(canvas, testing::objectsOnlyOptions());
    EXPECT_EQ(readMeshCacheCounts().previewEntries, 1u);
    EXPECT_EQ(readMeshCacheCounts().topologyEntries, 1u);
    newProject();
    paintCanvas(canvas, testing::objectsOnlyOptions());
    EXPECT_EQ(readMeshCacheCounts().previewEntries, 0u);
    EXPECT_EQ(readMeshCacheCounts().topologyEntries, 0u);
    // The scene is as it was at the last paint, but an entry was made for an object outside it.
    getMeshPreviewCache(makeGrid(L"obj-elsewhere", 150, 101), kViewport);
    EXPECT_EQ(readMeshCacheCounts().previewEntries, 1u);
    paintCanvas(canvas, testing::objectsOnlyOptions());
    EXPECT_EQ(readMeshCacheCounts().previewEntries, 0u);
    EXPECT_EQ(readMeshCacheCounts().topologyEntries, 0u);
}

// In the real window: lighter while the view is dragged, the resting detail once it is released.
using DenseMeshWindowTest = ViewportWindowFixture;

TEST_F(DenseMeshWindowTest, OrbitingUsesTheLiveBudgetsUntilTheRelease) {
    dropMeshCacheEntriesNotIn(Scene{});
    appState.project.scene.objects.push_back(makeGrid(L"obj-grid", 150, 101));
    const SceneObject& grid = appState.project.scene.objects.back();
    pressMouse(window, {400, 300}, MouseButton::Right);
    moveMouse(window, {430, 300});
    processPendingEvents();
    EXPECT_TRUE(getMeshPreviewCache(grid, client()).live);
    releaseMouse(window, {430, 300}, MouseButton::Right);
    processPendingEvents();
    const std::uint64_t builds = readMeshCacheCounts().previewBuilds;
    const MeshPreviewEntry& resting = getMeshPreviewCache(grid, client());
    EXPECT_FALSE(resting.live);
    EXPECT_EQ(resting.faceBudget, kStillFaceBudget);
    EXPECT_EQ(readMeshCacheCounts().previewBuilds, builds) << "the release repainted the viewport";
    dropMeshCacheEntriesNotIn(Scene{});
}

}  // namespace
}  // namespace bh
