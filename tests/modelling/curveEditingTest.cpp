// Edit Curve commands on the default curves: the guard, adding and deleting points with their
// limits, and conversion into a mesh copy at the budget edges, with undo and a save round trip.
#include <gtest/gtest.h>

#include <functional>

#include "modelling/curveEditing.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/curveData.h"
#include "scene/undoHistory.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// Every test starts with a fresh AppStateTest state and adds the curves it needs through addCurve.
class CurveEditing : public AppStateTest {
protected:
    // A selected default curve of the type ("Line", "Bezier", "Circle", "Rectangle") in Edit Curve mode.
    SceneObject& addCurve(const std::wstring& type) {
        // addSelected adds the object and selects it. Setting the mode afterwards gets the
        // commands past their mode guard.
        SceneObject& curve = addSelected(createSceneObject(ObjectKind::Curve, type));
        appState.interactionMode = InteractionMode::EditCurve;
        return curve;
    }
    std::vector<CurvePoint>& points() { return selectedObject().curveData.points; }
    // Replaces the selected curve's points by `count` points along x.
    void setPointCount(std::size_t count) {
        std::vector<CurvePoint>& list = points();
        // resize keeps the fields of the points already there, such as handleType, and gives new
        // points default values.
        list.resize(count);
        for (std::size_t i = 0; i < count; ++i) list[i].position = {double(i), 0, 0};
        rebuildCurveTessellation(selectedObject());
    }
};

TEST_F(CurveEditing, GuardRefusals) {
    SceneObject& mesh = addSelected(makeCubeObject());
    // With a cube selected, the curve commands see no curve at all.
    curveAddPoint();
    EXPECT_EQ(appState.statusText, bulleted(L"Select an editable curve first"));
    (void)mesh;

    SceneObject& curve = addCurve(L"Line");
    const std::wstring curveId = curve.id;
    // A curve in Object mode is refused before any change is made.
    appState.interactionMode = InteractionMode::Object;
    curveAddPoint();
    EXPECT_EQ(appState.statusText, bulleted(L"Switch to Edit Curve mode first"));

    appState.interactionMode = InteractionMode::EditCurve;
    // The curve itself is unlocked. Only its parent is locked, and that alone blocks conversion.
    addBareObject(L"obj-parent", ObjectKind::Empty).locked = true;
    findObjectById(curveId)->parentId = L"obj-parent";
    curveConvertToMesh();
    EXPECT_EQ(appState.statusText, bulleted(L"Curve is locked by object or parent"));

    findObjectById(curveId)->parentId.clear();
    // A curve with no points gets the same refusal as a cube.
    findObjectById(curveId)->curveData.points.clear();
    curveDeleteSelectedPoints();
    EXPECT_EQ(appState.statusText, bulleted(L"Select an editable curve first"));
    // None of the four refusals pushed an undo step.
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(CurveEditing, AddAppendsOrInsertsAfterTheLastSelectedPoint) {
    addCurve(L"Line");
    // The default Line has two points. With nothing selected, the new point is appended, selected
    // and made Linear.
    curveAddPoint();
    ASSERT_EQ(points().size(), 3u);
    EXPECT_EQ(points()[2].position, (Vec3{1.0, 0, 0}));
    EXPECT_EQ(points()[2].handleType, L"Linear");
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(appState.statusText, bulleted(L"Added curve point"));
    // The tessellation is rebuilt with the add and now holds three samples.
    EXPECT_EQ(selectedObject().curveData.tessellation.size(), 3u);  // rebuilt
    EXPECT_TRUE(appState.dirty);

    setPointCount(4);
    // The selection holds 7 (past the four points), -1 and a second 0. These are dropped, so the
    // point is inserted after point 0.
    appState.selectedCurvePoints = {7, 0, -1, 0};  // sanitised to [0]
    curveAddPoint();
    // The new point goes at the midpoint of points 0 and 1, (0+1)/2 = 0.5, and takes index 1.
    EXPECT_EQ(points()[1].position, (Vec3{0.5, 0, 0}));
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{1}));

    // Undo removes the inserted point, which leaves the four from setPointCount.
    undo();
    EXPECT_EQ(points().size(), 4u);
}

TEST_F(CurveEditing, AddOnABezierCurveMakesABezierPoint) {
    addCurve(L"Bezier");
    for (CurvePoint& p : points()) p.handleType = L"Auto";
    // Every point is Auto, but the test name and its check show that a Bezier curve receives a
    // Bezier point.
    curveAddPoint();
    EXPECT_EQ(points().back().handleType, L"Bezier");
}

TEST_F(CurveEditing, AddStopsAtFiveHundredTwelvePoints) {
    addCurve(L"Line");
    setPointCount(511);
    curveAddPoint();
    EXPECT_EQ(points().size(), 512u);
    const std::size_t undoDepth = appState.undoStack.size();
    // At 512 points the add is refused, and the undo depth shows that no step was pushed.
    curveAddPoint();
    EXPECT_EQ(points().size(), 512u);
    EXPECT_EQ(appState.statusText, bulleted(L"Curve point limit reached"));
    EXPECT_EQ(appState.undoStack.size(), undoDepth);
}

// Deleting is refused when it would leave fewer than two points on an open curve or three on a
// closed one.
TEST_F(CurveEditing, DeleteKeepsEnoughPoints) {
    const struct {
        bool closed;
        std::size_t count;
        std::vector<std::int32_t> selected;
        // For example, 3 closed points minus 1 would leave 2, so the row is refused. 5 closed
        // points minus 2 leaves 3, which is allowed.
        std::size_t left;  // the count itself when refused
    } cases[] = {
        {true, 3, {1}, 3}, {false, 4, {1, 2}, 2}, {false, 4, {0, 1, 3}, 4}, {false, 2, {0}, 2}, {true, 5, {0, 4}, 3},
    };
    addCurve(L"Line");
    // The same curve is reused for every row, and setPointCount resets its points each time.
    for (const auto& c : cases) {
        setPointCount(c.count);
        selectedObject().curveData.closed = c.closed;
        appState.selectedCurvePoints = c.selected;
        curveDeleteSelectedPoints();
        EXPECT_EQ(points().size(), c.left) << c.count << " closed " << c.closed;
        EXPECT_EQ(appState.statusText, bulleted(c.left == c.count
                                                    ? L"Curve needs at least two open points or three closed points"
                                                    : L"Deleted selected curve points"));
    }
    setPointCount(4);
    selectedObject().curveData.closed = false;
    appState.selectedCurvePoints = {1, 2};
    curveDeleteSelectedPoints();
    // Of the points at x = 0, 1, 2, 3, deleting indices 1 and 2 leaves x = 3 at index 1.
    EXPECT_EQ(points()[1].position, (Vec3{3, 0, 0}));
    EXPECT_TRUE(appState.selectedCurvePoints.empty());
    // The delete emptied the selection, so a second delete asks for points.
    curveDeleteSelectedPoints();
    EXPECT_EQ(appState.statusText, bulleted(L"Select curve points to delete"));
}

TEST_F(CurveEditing, ConvertingTheDefaultCurves) {
    addBareObject(L"obj-parent", ObjectKind::Empty);  // unlocked: the curve may be converted
    const struct {
        const wchar_t* type;
        std::size_t vertices;
        std::size_t faces;
        std::size_t firstFaceCorners;
        const wchar_t* parent;  // the copy keeps the curve's parent
    } cases[] = {
        {L"Circle", 64, 1, 64, L""},
        {L"Rectangle", 4, 1, 4, L""},  // the closing point is not repeated as a fifth vertex
        {L"Line", 4, 1, 4, L""},
        {L"Circle", 64, 1, 64, L"obj-parent"},
        {L"Line", 4, 1, 4, L"obj-parent"},
    };
    // Each row adds a new curve, so the selected object is always the newest one.
    for (const auto& c : cases) {
        SceneObject& curve = addCurve(c.type);
        curve.parentId = c.parent;
        curve.transform.position = {1, 2, 3};
        // Red is set on slot 0 and normalized into the material so the test can check that both
        // carry over to the copy.
        curve.materialSlots[0].r = 11;
        normalizeMaterialSlots(curve);
        const std::wstring curveId = curve.id;
        // A full copy of the curve is kept to prove that conversion leaves it untouched.
        const SceneObject before = curve;
        // Conversion adds a new mesh, selects it and returns to Object mode.
        curveConvertToMesh();
        const SceneObject& mesh = selectedObject();
        EXPECT_NE(mesh.id, curveId);
        EXPECT_EQ(mesh.kind, ObjectKind::Mesh);
        EXPECT_EQ(mesh.name, before.name + L" Mesh");
        EXPECT_EQ(mesh.mesh.primitive, L"Curve Mesh");
        EXPECT_EQ(mesh.transform, before.transform);
        EXPECT_EQ(mesh.parentId, c.parent) << c.type;
        EXPECT_EQ(mesh.material.r, 11);
        EXPECT_EQ(mesh.materialSlots.at(0).r, 11);
        EXPECT_EQ(mesh.meshData.vertices.size(), c.vertices) << c.type;
        ASSERT_EQ(mesh.meshData.faces.size(), c.faces) << c.type;
        EXPECT_EQ(mesh.meshData.faces[0].indices.size(), c.firstFaceCorners) << c.type;
        EXPECT_EQ(mesh.mesh.faces, static_cast<std::int32_t>(c.faces));  // finalised
        EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
        EXPECT_EQ(*findObjectById(curveId), before);
        EXPECT_EQ(appState.statusText, bulleted(L"Converted curve to new editable mesh copy"));
    }
    // The Line's ribbon is 0.07 wide.
    const MeshData& ribbon = selectedObject().meshData;
    // The last row is a Line, so the selected mesh is its four-vertex ribbon, and vertices 0 and 1
    // differ in y by 0.07.
    EXPECT_DOUBLE_EQ(ribbon.vertices[0].y - ribbon.vertices[1].y, 0.07);

    const std::size_t objects = appState.project.scene.objects.size();
    // One undo takes out only the last copy.
    undo();
    EXPECT_EQ(appState.project.scene.objects.size(), objects - 1);
}

TEST_F(CurveEditing, ConversionBudgetEdges) {
    const struct {
        bool closed;
        std::size_t points;
        CurveMeshOutcome outcome;
        const wchar_t* status;  // what Convert to Mesh says of a selected curve so tessellated
    } cases[] = {
        {false, 1, CurveMeshOutcome::TooFewPoints, L"Curve conversion failed safely: not enough tessellated points"},
        {true, 0, CurveMeshOutcome::TooFewPoints, L"Curve conversion failed safely: not enough tessellated points"},
        {false, 30000, CurveMeshOutcome::Built, L"Converted curve to new editable mesh copy"},
        {false, 30001, CurveMeshOutcome::OverBudget, L"Curve conversion blocked by Phase 40 safety budget"},
        {true, 128, CurveMeshOutcome::Built, L"Converted curve to new editable mesh copy"},
        {true, 129, CurveMeshOutcome::TooManyCorners,
         L"Curve conversion blocked: a closed curve face may have at most 128 corners"},
    };
    // Each row calls buildCurveMeshData directly on a bare curve, then runs the command on a
    // selected curve that has the same tessellation.
    for (const auto& c : cases) {
        SceneObject curve;
        curve.kind = ObjectKind::Curve;
        curve.curveData.closed = c.closed;
        // Only the tessellation is filled, so these rows test the sample count rather than control
        // points.
        for (std::size_t i = 0; i < c.points; ++i) curve.curveData.tessellation.push_back({double(i), double(i % 3), 0});
        MeshData mesh;
        // An open curve builds with 30000 samples but is over budget at 30001. A closed one builds
        // with 128 but not with 129, and fewer than two samples give TooFewPoints.
        EXPECT_EQ(buildCurveMeshData(curve, mesh), c.outcome) << c.points;
        if (c.outcome == CurveMeshOutcome::Built) {
            EXPECT_LE(mesh.vertices.size(), kCurveMeshVertexBudget);
            EXPECT_LE(mesh.faces[0].indices.size(), kMaxCurveMeshFaceCorners);
        }

        // The command on such a curve: a refusal adds no object and no undo step.
        addCurve(L"Line").curveData.tessellation = curve.curveData.tessellation;
        selectedObject().curveData.closed = c.closed;
        const std::size_t objects = appState.project.scene.objects.size();
        const std::size_t undoDepth = appState.undoStack.size();
        curveConvertToMesh();
        EXPECT_EQ(appState.statusText, bulleted(c.status)) << c.points;
        const bool built = c.outcome == CurveMeshOutcome::Built;
        EXPECT_EQ(appState.project.scene.objects.size(), objects + (built ? 1 : 0)) << c.points;
        EXPECT_EQ(appState.undoStack.size(), undoDepth + (built ? 1 : 0)) << c.points;
    }
    // The built rows pushed undo steps. Clearing them lets the last part of the test expect an
    // empty stack.
    appState.undoStack.clear();

    // The largest closed Bezier curve tessellates far beyond 128 corners: refused, no undo step.
    addCurve(L"Bezier");
    setPointCount(40);
    selectedObject().curveData.closed = true;
    // setPointCount tessellated the curve while it was open, so it is rebuilt after being closed.
    rebuildCurveTessellation(selectedObject());
    const std::size_t objects = appState.project.scene.objects.size();
    curveConvertToMesh();
    EXPECT_EQ(appState.statusText, bulleted(L"Curve conversion blocked: a closed curve face may have at most 128 corners"));
    EXPECT_EQ(appState.project.scene.objects.size(), objects);
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(CurveEditing, ConvertedMeshSurvivesSaveAndReopen) {
    addCurve(L"Circle");
    curveConvertToMesh();
    const SceneObject converted = selectedObject();
    // The written JSON goes straight to the reader without a file.
    const ProjectReadResult read = readProjectJson(writeProjectJson(appState.project, 0));
    ASSERT_TRUE(read.usable);
    const SceneObject* reopened = nullptr;
    // The converted object is found by id, because the scene also holds the original curve.
    for (const SceneObject& o : read.project.scene.objects) {
        if (o.id == converted.id) reopened = &o;
    }
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->mesh.primitive, L"Curve Mesh");
    EXPECT_EQ(reopened->meshData.faces, converted.meshData.faces);
    // 64 vertices is the count the Circle row gives before saving.
    EXPECT_EQ(reopened->meshData.vertices.size(), 64u);
    EXPECT_EQ(reopened->material.r, converted.material.r);
}

}  // namespace
}  // namespace bh
