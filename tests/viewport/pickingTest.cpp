// Picking through the real viewport window on small exact scenes seen from the front without
// perspective (a world point (x, y) lands on pixel (400 + 100 x, 336 - 100 y)): which object,
// vertex, edge, face or curve point a click selects, ties, misses, and what the camera hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/curveData.h"
#include "scene/meshData.h"
#include "tests/support/sampleScenes.h"
#include "viewport/picking.h"
#include "viewport/viewProjection.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

constexpr double kHundredPixelsPerUnit = 7.0 / 6.0;  // zoom that makes 100 pixels per unit

SceneObject& addObject(const std::wstring& id, ObjectKind kind, Vec3 position) {
    SceneObject object;
    object.id = id;
    object.name = id;
    object.kind = kind;
    object.transform.position = position;
    appState.project.scene.objects.push_back(object);
    return appState.project.scene.objects.back();
}

SceneObject& addMesh(const std::wstring& id, Vec3 position, std::vector<Vec3> vertices,
                     std::vector<std::vector<std::int32_t>> faces) {
    SceneObject& object = addObject(id, ObjectKind::Mesh, position);
    object.mesh.primitive = L"Edited Mesh";
    setRawMesh(object, std::move(vertices), std::move(faces));
    return object;
}

// A unit square in the XY plane around its position.
SceneObject& addSquare(const std::wstring& id, Vec3 position) {
    return addMesh(id, position, {{-0.5, -0.5, 0.0}, {0.5, -0.5, 0.0}, {0.5, 0.5, 0.0}, {-0.5, 0.5, 0.0}},
                   {{0, 1, 2, 3}});
}

SceneObject& addLineCurve(const std::wstring& id, Vec3 position, std::vector<Vec3> points) {
    SceneObject& object = addObject(id, ObjectKind::Curve, position);
    object.curveData.type = L"Line";
    for (const Vec3& p : points) {
        CurvePoint point;
        point.position = p;
        object.curveData.points.push_back(point);
    }
    rebuildCurveTessellation(object);
    return object;
}

class PickingTest : public ViewportWindowFixture {
protected:
    void SetUp() override {
        ViewportWindowFixture::SetUp();
        appState.project.scene.objects.clear();
        appState.project.scene.activeCameraId.clear();
        appState.selectedObjectId.clear();
        useFrontOrthographicView(kHundredPixelsPerUnit);
    }
    void click(Point p, unsigned modifiers = 0) {
        clickAt(window, p, MouseButton::Left, modifiers);
        processPendingEvents();
    }
};

TEST_F(PickingTest, ObjectUnderTheClickWins) {
    addSquare(L"front", {0.0, 0.0, 0.0});  // pixels 350..450 x 286..386, centre (400, 336)
    addSquare(L"back", {0.3, 0.0, 2.0});   // farther away, 380..480, centre (430, 336)
    // Two squares meeting at one corner: their box holds a corner that neither face covers.
    addMesh(L"ell", {-2.5, 1.5, 0.0},
            {{-0.5, -0.5, 0.0}, {0.0, -0.5, 0.0}, {0.0, 0.0, 0.0}, {-0.5, 0.0, 0.0}, {0.5, 0.0, 0.0},
             {0.5, 0.5, 0.0}, {0.0, 0.5, 0.0}},
            {{0, 1, 2, 3}, {2, 4, 5, 6}});  // pixels 100..200 x 136..236
    addObject(L"camera", ObjectKind::Camera, {2.5, 1.0, 0.0});  // pixel (650, 236)
    addLineCurve(L"curve", {-2.5, -1.5, 0.0}, {{-0.5, 0.0, 0.0}, {0.5, 0.0, 0.0}});  // (100..200, 486)
    addObject(L"empty-1", ObjectKind::Empty, {0.0, 2.5, 0.0});  // pixel (400, 86)
    addObject(L"empty-2", ObjectKind::Empty, {0.0, 2.5, 0.0});
    addObject(L"hidden", ObjectKind::Empty, {3.5, -2.0, 0.0}).visible = false;  // pixel (750, 536)

    const struct {
        const char* what;
        Point at;
        const wchar_t* picked;  // null: nothing under the cursor
    } cases[] = {
        {"inside the front face", {400, 336}, L"front"},
        {"both faces: the nearer face centre wins, not the nearer depth", {420, 336}, L"back"},
        {"both faces, front centre nearer", {390, 336}, L"front"},
        {"in the box, 30 px from the nearest edge", {180, 216}, L"ell"},
        {"outside the widened box and 34 px from the mesh", {215, 216}, nullptr},
        {"camera 30 px away", {680, 236}, L"camera"},
        {"camera 36 px away", {686, 236}, nullptr},
        {"near the curve's segment", {150, 500}, L"curve"},
        {"34 px from a control point", {100, 520}, L"curve"},
        {"35 px from it", {100, 521}, nullptr},
        {"a tie keeps the earlier object", {410, 86}, L"empty-1"},
        {"a hidden object is not there", {750, 536}, nullptr},
    };
    for (const auto& c : cases) {
        appState.selectedObjectId = L"front";
        if (c.picked && std::wstring(c.picked) == L"front") appState.selectedObjectId = L"camera";
        click(c.at);
        if (c.picked) {
            EXPECT_EQ(appState.selectedObjectId, c.picked) << c.what;
            EXPECT_EQ(appState.statusText, L"\u25CF  Viewport selected object") << c.what;
        } else {
            EXPECT_EQ(appState.selectedObjectId, L"front") << c.what;
            EXPECT_EQ(appState.statusText, L"\u25CF  No object under cursor") << c.what;
        }
    }
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
}

// A circle of radius 2 around the origin tessellated into 12 points (30 degrees apart, 103 px);
// the click lies on the segment from the last point back to the first, 52 px from every other
// segment and control point: only the closed curve draws, and so answers, that segment.
TEST_F(PickingTest, AClosedCurveIsPickedOnItsClosingSegmentAndAnOpenOneIsNot) {
    const struct {
        bool closed;
        const wchar_t* picked;
    } cases[] = {{true, L"circle"}, {false, nullptr}};
    for (const auto& c : cases) {
        appState.project.scene.objects.clear();
        SceneObject& circle = addObject(L"circle", ObjectKind::Curve, {0.0, 0.0, 0.0});
        circle.curveData.type = L"Circle";
        circle.curveData.resolution = 2;
        for (const Vec3& p : {Vec3{2, 0, 0}, Vec3{0, 2, 0}, Vec3{-2, 0, 0}, Vec3{0, -2, 0}}) {
            CurvePoint point;
            point.position = p;
            circle.curveData.points.push_back(point);
        }
        circle.curveData.closed = c.closed;
        rebuildCurveTessellation(circle);
        ASSERT_EQ(circle.curveData.tessellation.size(), 12u);
        appState.selectedObjectId.clear();
        click({587, 386});  // (1.866, -0.5): the closing segment's midpoint
        EXPECT_EQ(appState.selectedObjectId, c.picked ? c.picked : L"") << c.closed;
    }
}

TEST_F(PickingTest, SelectToolPicksAlsoWhenTheSelectionIsLockedOrEmpty) {
    addSquare(L"front", {0.0, 0.0, 0.0});
    addObject(L"camera", ObjectKind::Camera, {2.5, 1.0, 0.0}).locked = true;
    appState.selectedObjectId = L"camera";
    click({400, 336});
    EXPECT_EQ(appState.selectedObjectId, L"front");
    appState.selectedObjectId.clear();
    click({650, 236});
    EXPECT_EQ(appState.selectedObjectId, L"camera");
}

TEST_F(PickingTest, PickingAnotherObjectLeavesAnEditModeItCannotServe) {
    addSquare(L"front", {0.0, 0.0, 0.0});
    addObject(L"camera", ObjectKind::Camera, {2.5, 1.0, 0.0});
    appState.selectedObjectId = L"front";
    appState.interactionMode = InteractionMode::EditMesh;
    appState.selectedVertices = {1};
    pickObjectAt(650, 236);
    EXPECT_EQ(appState.selectedObjectId, L"camera");
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_TRUE(appState.selectedVertices.empty());
}

TEST_F(PickingTest, DenseMeshIsAnsweredByItsScreenBox) {
    // 20,001 vertices make the mesh dense; the sampled ones (every 9th) span 2.4..2.6 x -2.6..-2.4,
    // pixels 640..660 x 576..596, centre (650, 586).
    SceneObject& dense = addMesh(L"dense", {0.0, 0.0, 0.0}, {}, {});
    std::vector<Vec3>& v = dense.meshData.vertices;
    v.assign(20001, Vec3{2.5, -2.5, 0.0});
    v[0] = {2.4, -2.4, 0.0};
    v[9] = {2.6, -2.6, 0.0};
    v[1] = {2.5, -2.05, 0.0};  // not sampled: 45 px above the centre, outside the box
    dense.meshData.faces.clear();
    finalizeMeshData(dense);
    ASSERT_TRUE(isDenseMesh(dense.meshData));
    const struct {
        Point at;
        bool hit;
        double score;
    } cases[] = {
        {{650, 586}, true, 0.0},
        {{624, 560}, true, 26.0 * 26.0 * 2.0},  // the box widened by 16, left and top inclusive
        {{676, 586}, false, 0.0},               // right edge exclusive
        {{650, 541}, false, 0.0},               // on the unsampled vertex
    };
    for (const auto& c : cases) {
        double score = 0.0;
        EXPECT_EQ(hitTestObject(dense, client(), c.at.x, c.at.y, score), c.hit) << c.at.x << "," << c.at.y;
        if (c.hit) {
            EXPECT_DOUBLE_EQ(score, c.score);
        }
    }
}

TEST_F(PickingTest, FacesBehindTheCameraCannotBePicked) {
    // A small square 5 units behind a camera that looks along +Z would project, with its depth
    // clamped to the near plane, onto the middle of the frame; the drawing leaves it out.
    addObject(L"cam", ObjectKind::Camera, {0.0, 0.0, 0.0});
    appState.project.scene.activeCameraId = L"cam";
    appState.cameraView = true;
    SceneObject& behind = addMesh(L"behind", {0.0, 0.0, -5.0},
                                  {{-0.01, -0.01, 0.0}, {0.01, -0.01, 0.0}, {0.01, 0.01, 0.0}, {-0.01, 0.01, 0.0}},
                                  {{0, 1, 2, 3}});
    const Rect frame = cameraFrameRect(client());
    const Point centre{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    double score = 0.0;
    EXPECT_FALSE(hitTestObject(behind, client(), centre.x, centre.y, score));
    behind.transform.position.z = 5.0;  // the same square in front is there
    EXPECT_TRUE(hitTestObject(behind, client(), centre.x, centre.y, score));
}

TEST(PickingGeometry, SegmentDistanceAndPolygonTest) {
    EXPECT_DOUBLE_EQ(pointSegmentDistanceSquared({0, 0}, {10, 0}, 5, 3), 9.0);
    EXPECT_DOUBLE_EQ(pointSegmentDistanceSquared({0, 0}, {10, 0}, -4, 3), 25.0);  // beyond an end
    EXPECT_DOUBLE_EQ(pointSegmentDistanceSquared({2, 2}, {2, 2}, 5, 6), 25.0);    // a point
    // Far-out points near the +-200000 clamp: squares stay exact beyond 32 bits.
    EXPECT_DOUBLE_EQ(pointSegmentDistanceSquared({-200000, 0}, {-200000, 0}, 200000, 0), 1.6e11);
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(pointInPolygon(square, 5, 5));
    EXPECT_FALSE(pointInPolygon(square, 15, 5));
    EXPECT_FALSE(pointInPolygon({{0, 0}, {10, 0}}, 5, 0));
}

class ComponentPickingTest : public PickingTest {
protected:
    void SetUp() override {
        PickingTest::SetUp();
        // Two squares side by side (pixels 300..500 x 286..386) and a small triangle at (600, 336).
        addMesh(L"strip", {0.0, 0.0, 0.0},
                {{-1.0, -0.5, 0.0}, {0.0, -0.5, 0.0}, {1.0, -0.5, 0.0}, {-1.0, 0.5, 0.0}, {0.0, 0.5, 0.0},
                 {1.0, 0.5, 0.0}, {2.0, 0.0, 0.0}, {2.1, 0.0, 0.0}, {2.0, 0.1, 0.0}},
                {{0, 1, 4, 3}, {1, 2, 5, 4}, {6, 7, 8}});
        appState.selectedObjectId = L"strip";
        appState.interactionMode = InteractionMode::EditMesh;
    }
    std::int32_t edgeBetween(std::int32_t a, std::int32_t b) {
        const auto& edges = findObjectById(L"strip")->meshData.edges;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if ((edges[i][0] == a && edges[i][1] == b) || (edges[i][0] == b && edges[i][1] == a)) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }
};

TEST_F(ComponentPickingTest, NearestComponentOfTheMode) {
    using List = std::vector<std::int32_t>;
    const struct {
        const char* what;
        ComponentMode mode;
        Point at;
        List vertices, edges, faces;
        const wchar_t* status;
    } cases[] = {
        {"vertex 0", ComponentMode::Vertex, {305, 380}, {0}, {}, {}, L"\u25CF  Viewport selected vertex"},
        {"no vertex within 18 px", ComponentMode::Vertex, {330, 336}, {}, {}, {}, nullptr},
        {"top edge of the left square", ComponentMode::Edge, {350, 290}, {}, {edgeBetween(3, 4)}, {},
         L"\u25CF  Viewport selected edge"},
        {"inside the right square", ComponentMode::Face, {450, 336}, {}, {}, {1}, L"\u25CF  Viewport selected face"},
        {"beside the small triangle, near its centre", ComponentMode::Face, {615, 340}, {}, {}, {2},
         L"\u25CF  Viewport selected face"},
    };
    for (const auto& c : cases) {
        appState.componentMode = c.mode;
        appState.selectedVertices = {5};
        appState.selectedEdges = {2};
        appState.selectedFaces = {0};
        appState.statusText.clear();
        click(c.at);
        EXPECT_EQ(appState.selectedVertices, c.vertices) << c.what;
        EXPECT_EQ(appState.selectedEdges, c.edges) << c.what;
        EXPECT_EQ(appState.selectedFaces, c.faces) << c.what;
        if (c.status) {
            EXPECT_EQ(appState.statusText, c.status) << c.what;
        }
    }
}

TEST_F(ComponentPickingTest, ShiftTogglesWithinTheModesList) {
    appState.componentMode = ComponentMode::Vertex;
    appState.selectedVertices = {0, 2};
    appState.selectedFaces = {1};
    click({305, 380}, kShift);  // vertex 0 again: removed, the other lists kept
    EXPECT_EQ(appState.selectedVertices, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(appState.selectedFaces, (std::vector<std::int32_t>{1}));
    click({400, 290}, kShift);  // vertex 4: appended
    EXPECT_EQ(appState.selectedVertices, (std::vector<std::int32_t>{2, 4}));
    click({700, 100}, kShift);  // nothing there: Shift keeps everything
    EXPECT_EQ(appState.selectedVertices, (std::vector<std::int32_t>{2, 4}));
    appState.selectedCurvePoints = {1};
    click({680, 100});  // without Shift all four lists empty
    EXPECT_TRUE(appState.selectedVertices.empty() && appState.selectedFaces.empty() &&
                appState.selectedCurvePoints.empty());
}

TEST_F(ComponentPickingTest, ReadOnlyImportRefusesComponents) {
    SceneObject& strip = *findObjectById(L"strip");
    strip.objectCapsuleId = L"phase65-gltf-import";
    strip.importedMeshReadOnly = true;
    appState.selectedVertices = {1};
    click({305, 380});
    EXPECT_TRUE(appState.selectedVertices.empty());
    EXPECT_EQ(appState.statusText.rfind(L"\u25CF  Phase 65.5.1: imported mesh is read-only.", 0), 0u);

    appState.selectedObjectId.clear();
    click({305, 380});
    EXPECT_EQ(appState.statusText, L"\u25CF  No editable mesh component under selection");
}

TEST_F(PickingTest, CurvePointsInEditCurveMode) {
    addLineCurve(L"curve", {0.0, 0.0, 0.0}, {{-1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});  // x 300, 400, 500
    appState.selectedObjectId = L"curve";
    appState.interactionMode = InteractionMode::EditCurve;
    click({412, 345});  // 15 px from point 1
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(appState.statusText, L"\u25CF  Viewport selected curve point");
    click({500, 330}, kShift);
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{1, 2}));
    click({517, 348}, kShift);  // just over 20 px: a miss, and Shift keeps the list
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{1, 2}));
    click({450, 336});  // between points: a miss clears
    EXPECT_TRUE(appState.selectedCurvePoints.empty());
    appState.selectedObjectId.clear();
    click({400, 336});
    EXPECT_EQ(appState.statusText, L"\u25CF  No editable curve point under selection");
}

}  // namespace
}  // namespace bh
