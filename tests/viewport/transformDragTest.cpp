// Transform drags driven through the real viewport window: press, moves, release. Mostly seen
// from the front without perspective at zoom 1, where a free move of 100 pixels is 1.8 units.
// Covers the one undo step of a drag, the tools, axis constraints and gizmo handles, snapping,
// component and curve-point drags, and what ends a drag early.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/curveData.h"
#include "scene/meshData.h"
#include "shell/applicationReset.h"
#include "viewport/transformDrag.h"
#include "viewport/viewProjection.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

// Absolute tolerance for comparing transform and vertex coordinates.
constexpr double kTolerance = 1e-9;

// Compares each coordinate separately and labels any failure with what.
void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Drags go through the real window: a press, moves and a release. Release also processes pending
// events, so work queued by the button-up finishes before the checks run.
class TransformDragTest : public ViewportWindowFixture {
protected:
    void SetUp() override {
        ViewportWindowFixture::SetUp();
        useFrontOrthographicView();  // the cube's origin is at pixel (400, 336)
    }
    void press(Point p, unsigned modifiers = 0) { pressMouse(window, p, MouseButton::Left, modifiers); }
    void move(Point p) { moveMouse(window, p); }
    void release(Point p) {
        releaseMouse(window, p, MouseButton::Left);
        processPendingEvents();
    }
};

TEST_F(TransformDragTest, MoveDragIsOneUndoStep) {
    typeKey('W');
    press({100, 100});  // far from the object and its gizmo: the tool acts from anywhere
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_EQ(getCapture(), window);
    move({150, 100});
    move({200, 50});
    release({200, 50});
    expectNear(cube().transform.position, {1.8, 0.9, 0.0}, "free move 100 right, 50 up");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_TRUE(appState.dirty);
    EXPECT_FALSE(appState.transformDragging);
    EXPECT_FALSE(getCapture());

    // Ctrl+Z restores the origin and takes the snapshot off the stack. That is why the following
    // press and release leaves exactly one step again.
    typeKey('Z', kControl);
    processPendingEvents();
    EXPECT_EQ(cube().transform.position, (Vec3{0.0, 0.0, 0.0}));

    // A press and release without moving still pushes its one snapshot.
    press({100, 100});
    release({100, 100});
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_EQ(cube().transform.position, (Vec3{0.0, 0.0, 0.0}));
}

TEST_F(TransformDragTest, GizmoHandleConstrainsThisAndLaterDrags) {
    typeKey('W');
    // The press lands 2 pixels beside the Y handle's column, which is still close enough to pick
    // the Y axis and report it.
    press({402, 280});  // beside the Y handle, which runs from (400, 336) up to (400, 272)
    EXPECT_EQ(appState.axisConstraint, AxisConstraint::Y);
    EXPECT_EQ(appState.statusText, L"\u25CF  Move gizmo axis: Y");
    move({432, 240});  // 30 right, 40 up: only the upward part counts
    release({432, 240});
    // Only the 40 upward pixels count: 40 * 0.018 = 0.72. The axis stays Y after release, so a
    // later 100-pixel sideways drag off the handles moves nothing.
    expectNear(cube().transform.position, {0.0, 0.72, 0.0}, "along Y");
    EXPECT_EQ(appState.axisConstraint, AxisConstraint::Y);

    dragLeft({100, 100}, {{200, 100}});  // a later drag off the handles keeps the axis
    expectNear(cube().transform.position, {0.0, 0.72, 0.0}, "sideways along Y moves nothing");
}

// Rotation rates follow from the cases: 20 pixels is 9 degrees and 200 pixels is 90, so 0.45 per
// pixel. Snapping turns 9 into 15. Scale changes by 0.006 per pixel, so 43 right gives 1.258,
// snapped to 1.3. 200 left would go below zero, so a free scale stops at 0.05 and a single axis
// stops at 0.01. A snapped 0.05 rounds up to 0.1. A snapped 10-pixel move of 0.18 lands on 0.25.
TEST_F(TransformDragTest, ObjectToolsAxesAndSnapping) {
    const struct {
        const char* what;
        int toolKey;
        AxisConstraint axis;
        bool snap;
        Transform start;
        Point to;  // from (300, 300)
        Transform expected;
    } cases[] = {
        {"free rotate: 10 right and 10 down", 'E', AxisConstraint::Free, false, {}, {310, 310},
         {{}, {-2.0, 0.0, 0.0}, {1.0, 1.0, 1.0}}},
        {"rotate about X", 'E', AxisConstraint::X, false, {}, {320, 300}, {{}, {9.0, 0.0, 0.0}, {1.0, 1.0, 1.0}}},
        {"rotate about Z snapped", 'E', AxisConstraint::Z, true, {}, {320, 300}, {{}, {0.0, 0.0, 15.0}, {1.0, 1.0, 1.0}}},
        {"a quarter turn about Y", 'E', AxisConstraint::Y, false, {}, {500, 300}, {{}, {0.0, 90.0, 0.0}, {1.0, 1.0, 1.0}}},
        {"scale 200 left stops at 0.05", 'S', AxisConstraint::Free, false, {}, {100, 300},
         {{}, {}, {0.05, 0.05, 0.05}}},
        {"no axis below 0.01", 'S', AxisConstraint::X, false, {{}, {}, {0.1, 0.1, 0.1}}, {100, 300},
         {{}, {}, {0.01, 0.1, 0.1}}},
        {"scale Y snapped: 1.258 to 1.3", 'S', AxisConstraint::Y, true, {}, {343, 300}, {{}, {}, {1.0, 1.3, 1.0}}},
        {"snapped 0.05 scale becomes 0.1", 'S', AxisConstraint::Free, true, {}, {100, 300}, {{}, {}, {0.1, 0.1, 0.1}}},
        {"move snapped to the quarter grid", 'W', AxisConstraint::Free, true, {}, {310, 300},
         {{0.25, 0.0, 0.0}, {}, {1.0, 1.0, 1.0}}},
    };
    for (const auto& c : cases) {
        cube().transform = c.start;
        appState.snapEnabled = c.snap;
        typeKey(c.toolKey);
        appState.axisConstraint = c.axis;
        dragLeft({300, 300}, {c.to});
        const Transform& t = cube().transform;
        expectNear(t.position, c.expected.position, c.what);
        expectNear(t.rotation, c.expected.rotation, c.what);
        expectNear(t.scale, c.expected.scale, c.what);
        // A quarter turn about Y must carry the local +X direction to world −Z.
        if (c.toolKey == 'E' && c.axis == AxisConstraint::Y) {
            expectNear(objectLocalToWorld(cube(), {1.0, 0.0, 0.0}), {0.0, 0.0, -1.0}, "+x turned to -z");
        }
    }
}

// The drag wanders away and returns to the press point. Exact equality is required for each tool,
// so the result may depend only on the final offset from the press point, not on the path taken.
TEST_F(TransformDragTest, ReturningToThePressPointRestoresTheStart) {
    cube().transform.position = {0.3, -0.7, 0.1};
    cube().transform.rotation = {5.0, 10.0, 0.0};
    const Transform start = cube().transform;
    for (int key : {'W', 'E', 'S'}) {
        typeKey(key);
        dragLeft({300, 300}, {{380, 250}, {120, 410}, {300, 300}});
        const Transform& t = cube().transform;
        EXPECT_TRUE(t.position == start.position && t.rotation == start.rotation && t.scale == start.scale)
            << static_cast<char>(key);
    }
}

// A locked object and then no selection: neither drag moves anything, pushes a step or leaves a
// drag running.
TEST_F(TransformDragTest, LockedOrMissingSelectionDoesNothing) {
    typeKey('W');
    cube().locked = true;
    dragLeft({100, 100}, {{200, 100}});
    appState.selectedObjectId.clear();
    dragLeft({100, 100}, {{200, 100}});
    EXPECT_EQ(cube().transform.position, (Vec3{0.0, 0.0, 0.0}));
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.transformDragging);
}

// Each listed key, with or without Ctrl, must end a running drag and release capture. Later moves
// with the button still down must not change the position.
TEST_F(TransformDragTest, KeysThatChangeTheDocumentEndTheDragFirst) {
    typeKey('W');
    const struct {
        const char* what;
        int key;
        unsigned modifiers;
    } cases[] = {{"Ctrl+Z", 'Z', kControl}, {"Ctrl+Y", 'Y', kControl}, {"Tab", VK_TAB, 0},
                 {"M", 'M', 0},              {"Backspace", VK_BACK, 0},   {"Ctrl+E", 'E', kControl},
                 // I and M run their Edit Mesh operation with Ctrl held too, and end the drag as well.
                 {"Ctrl+M", 'M', kControl},  {"Ctrl+I", 'I', kControl}};
    for (const auto& c : cases) {
        appState.undoStack.clear();
        appState.redoStack.clear();
        // Tab switches to Edit Mesh, so the mode is reset to Object before each case's drag.
        appState.interactionMode = InteractionMode::Object;  // Tab left Edit Mesh on
        cube().transform = Transform{};
        press({100, 100});
        move({200, 100});
        ASSERT_TRUE(appState.transformDragging) << c.what;
        typeKey(c.key, c.modifiers);
        processPendingEvents();
        EXPECT_FALSE(appState.transformDragging) << c.what;
        EXPECT_FALSE(getCapture()) << c.what;
        const Vec3 after = cube().transform.position;
        move({300, 150});  // the button is still down, but no drag is left to step
        release({300, 150});
        EXPECT_EQ(cube().transform.position, after) << c.what;
    }
    // Ctrl+Z took the drag's own step back.
    appState.undoStack.clear();
    cube().transform = Transform{};
    press({100, 100});
    move({200, 100});
    typeKey('Z', kControl);
    release({200, 100});
    EXPECT_EQ(cube().transform.position, (Vec3{0.0, 0.0, 0.0}));
}

// Tool, axis and view keys change what the following steps do; the drag goes on.
TEST_F(TransformDragTest, ToolAxisAndViewKeysKeepTheDrag) {
    // X, E, 4 and F change the axis, the tool or the view while the drag stays active until the
    // release.
    typeKey('W');
    press({100, 100});
    move({200, 100});
    for (const int key : {'X', 'E', '4', 'F'}) {
        typeKey(key);
        processPendingEvents();
        EXPECT_TRUE(appState.transformDragging) << static_cast<char>(key);
    }
    release({200, 100});
    EXPECT_FALSE(appState.transformDragging);
}

TEST_F(TransformDragTest, LosingTheCaptureEndsTheDrag) {
    // A second viewport-class window takes the capture mid-drag, which must end the drag at once.
    WindowHandle other = createWindowEx(0, kViewportWindowClass, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 0, 100,
                                        100, WindowHandle(), 0, InstanceHandle(), nullptr);
    typeKey('W');
    press({100, 100});
    move({200, 100});
    setCapture(other);
    EXPECT_FALSE(appState.transformDragging);
    const Vec3 after = cube().transform.position;
    // Before the capture moved, the 100-pixel move had placed the cube at 1.8 on X. A mouse-move
    // message sent straight to the viewport afterwards leaves it there.
    expectNear(after, {1.8, 0.0, 0.0}, "moved before the capture went");
    sendMessage(window, WM_MOUSEMOVE, 0, makeLParam(300, 100));
    EXPECT_EQ(cube().transform.position, after);
    releaseCapture();
}

// At zoom 1, a pixel is 0.018 units, and screen up is +Y. Dividing by the zoom gives 50 * 0.018 /
// 2 = 0.45 at zoom 2. Zooms below 0.18 count as 0.18, so 100 * 0.018 / 0.18 = 10. Axis code 0 is
// free, 1 is X and 2 is Y. An unknown code moves nothing.
TEST(ScreenDeltaToWorld, RatesAndAxes) {
    const Rect viewport{0, 0, 800, 600};
    const struct {
        const char* what;
        double zoom;
        std::int32_t axis;
        Point to;  // from (400, 300)
        Vec3 expected;
    } cases[] = {
        {"free, 100 right", 1.0, 0, {500, 300}, {1.8, 0.0, 0.0}},
        {"free, 100 up", 1.0, 0, {400, 200}, {0.0, 1.8, 0.0}},
        {"zoom below 0.18 moves as at 0.18", 0.1, 0, {500, 300}, {10.0, 0.0, 0.0}},
        {"X axis ignores vertical movement", 1.0, 1, {400, 200}, {0.0, 0.0, 0.0}},
        {"Y axis, 50 up", 2.0, 2, {430, 250}, {0.0, 0.45, 0.0}},
        {"unknown axis", 1.0, 7, {500, 300}, {0.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        resetApplicationState();
        appState.viewYaw = 0.0;
        appState.viewPitch = 0.0;
        appState.orthographic = true;
        appState.viewZoom = c.zoom;
        expectNear(screenDeltaToWorld(viewport, {}, c.axis, {400, 300}, c.to), c.expected, c.what);
    }
    // In the default view, moving the mouse along the projected X handle by 100 pixels moves
    // 1.8 units along X whichever way the handle points.
    resetApplicationState();
    // In the default turned view, a 100-pixel move along the projected X handle still gives about
    // 1.8 on X. The 0.02 margin allows for rounding to whole pixels, and Z stays exactly 0.
    const Point o = projectToScreen({}, viewport);
    const Point e = gizmoAxisEndpoint(viewport, {}, 1, 100);
    const Vec3 move = screenDeltaToWorld(viewport, {}, 0, o, e);
    EXPECT_NEAR(move.x, 1.8, 0.02);
    EXPECT_NEAR(move.y, 0.0, 0.02);
    EXPECT_EQ(move.z, 0.0);
    resetApplicationState();
}

// Values are rounded to the nearest multiple of the step, with halves going away from zero. 0.05 /
// 0.1 = 0.5 goes up to 0.1, and −0.125 / 0.25 = −0.5 goes to −0.25. 7.4 / 15 ≈ 0.49 goes to 0.
TEST(SnapToStep, HalvesAwayFromZero) {
    EXPECT_DOUBLE_EQ(snapToStep(0.05, 0.1), 0.1);
    EXPECT_DOUBLE_EQ(snapToStep(1.26, 0.1), 1.3);
    EXPECT_DOUBLE_EQ(snapToStep(-0.125, 0.25), -0.25);
    EXPECT_DOUBLE_EQ(snapToStep(9.0, 15.0), 15.0);
    EXPECT_DOUBLE_EQ(snapToStep(7.4, 15.0), 0.0);
}

// ---- Components and curve points ----------------------------------------------------------------

class ComponentDragTest : public TransformDragTest {
protected:
    // The mesh is replaced by one square face of four vertices, and finalizeMeshData is run on it.
    // In Face mode with face 0 selected, all four vertices take part in a drag.
    void SetUp() override {
        TransformDragTest::SetUp();
        // A square of side 20 around the cube's origin replaces its mesh.
        SceneObject& square = cube();
        square.meshData = MeshData();
        square.meshData.vertices = {{-10.0, -10.0, 0.0}, {10.0, -10.0, 0.0}, {10.0, 10.0, 0.0}, {-10.0, 10.0, 0.0}};
        MeshFace face;
        face.indices = {0, 1, 2, 3};
        square.meshData.faces = {face};
        finalizeMeshData(square);
        appState.interactionMode = InteractionMode::EditMesh;
        appState.componentMode = ComponentMode::Face;
        appState.selectedFaces = {0};
    }
    const std::vector<Vec3>& vertices() { return cube().meshData.vertices; }
};

// Ctrl+Z before each later drag returns the square to its start. Each drag therefore acts on the
// original corners, centred on (0, 0).
TEST_F(ComponentDragTest, ToolsActOnTheSelectedVertices) {
    typeKey('W');
    press({100, 100});
    EXPECT_EQ(appState.statusText, L"\u25CF  Transforming Face selection");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    move({200, 100});
    release({200, 100});
    // A 100-pixel move shifts each corner by 1.8 on X, so −10 becomes −8.2. The mesh is then
    // marked as edited, and the drag's vertex list is cleared on release.
    expectNear(vertices()[0], {-8.2, -10.0, 0.0}, "moved 1.8 along X");
    EXPECT_EQ(cube().mesh.primitive, L"Edited Mesh");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_TRUE(appState.dragVertexIndices.empty());

    typeKey('Z', kControl);
    typeKey('E');
    dragLeft({100, 100}, {{300, 100}});  // 200 px: a quarter turn about the centre
    expectNear(vertices()[0], {10.0, -10.0, 0.0}, "corner 0 took corner 1's place");
    expectNear(vertices()[1], {10.0, 10.0, 0.0}, "corner 1 took corner 2's place");

    typeKey('Z', kControl);
    typeKey('S');
    appState.snapEnabled = true;
    dragLeft({300, 100}, {{200, 100}});  // factor 0.05, snapped to 0.1, never to 0
    expectNear(vertices()[2], {1.0, 1.0, 0.0}, "scaled to a tenth");

    typeKey('Z', kControl);
    typeKey('E');
    appState.snapEnabled = false;
    appState.axisConstraint = AxisConstraint::Y;
    // Turning about Y carries corner 1 from (10, −10, 0) to (0, −10, −10) and corner 3 from (−10,
    // 10, 0) to (0, 10, 10).
    dragLeft({100, 100}, {{300, 100}});  // a quarter turn about Y takes +x to -z
    expectNear(vertices()[1], {0.0, -10.0, -10.0}, "corner 1 about Y");
    expectNear(vertices()[3], {0.0, 10.0, 10.0}, "corner 3 about Y");
}

// The object is turned 90 degrees about Z and scaled by 2, yet a vertex's world position must
// still move exactly with the mouse, 1.8 on X for 100 pixels.
TEST_F(ComponentDragTest, VerticesFollowTheMouseOnATurnedAndScaledObject) {
    cube().transform.rotation = {0.0, 0.0, 90.0};
    cube().transform.scale = {2.0, 2.0, 2.0};
    const Vec3 before = objectLocalToWorld(cube(), vertices()[0]);
    typeKey('W');
    dragLeft({100, 100}, {{200, 100}});
    const Vec3 after = objectLocalToWorld(cube(), vertices()[0]);
    expectNear(after - before, {1.8, 0.0, 0.0}, "the world movement of the mouse");
}

// Each case resets the lock, the Face mode, the face selection and the Scale tool, then applies
// its own change. Every refusal reports its reason, pushes no step and leaves the vertices as they
// were.
TEST_F(ComponentDragTest, RefusalsChangeNothing) {
    const struct {
        const char* what;
        void (*setUp)();
        const wchar_t* status;
    } cases[] = {
        {"locked", [] { findObjectById(L"obj-1")->locked = true; }, L"\u25CF  Mesh is locked by object or parent"},
        {"no vertex selected, none clicked",
         [] {
             appState.componentMode = ComponentMode::Vertex;
             appState.selectedFaces.clear();
         },
         L"\u25CF  Click a vertex, edge, or face in the viewport first"},
        {"a handle without components",
         [] {
             appState.selectedFaces.clear();
             appState.transformTool = TransformTool::Move;
         },
         L"\u25CF  Select mesh vertices, edges, or faces before dragging a move gizmo axis"},
    };
    const std::vector<Vec3> start = vertices();
    for (const auto& c : cases) {
        cube().locked = false;
        appState.componentMode = ComponentMode::Face;
        appState.selectedFaces = {0};
        appState.transformTool = TransformTool::Scale;
        c.setUp();
        // On the X handle with the Move tool, else far from the corners (they lie off screen).
        const Point at = appState.transformTool == TransformTool::Move ? Point{464, 337} : Point{700, 560};
        dragLeft(at, {{600, 500}});
        EXPECT_EQ(appState.statusText, c.status) << c.what;
        EXPECT_TRUE(appState.undoStack.empty()) << c.what;
        EXPECT_EQ(vertices(), start) << c.what;
    }
}

// Two curves are added to the scene, and the scene enters curve editing. addCurve builds each
// point list and its tessellation before pushing the object into the scene.
class CurveDragTest : public TransformDragTest {
protected:
    void SetUp() override {
        TransformDragTest::SetUp();
        addCurve(L"curve-a", {{-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
        addCurve(L"curve-b", {{-0.5, 1.0, 0.0}, {0.5, 1.0, 0.0}, {0.5, 2.0, 0.0}});
        appState.interactionMode = InteractionMode::EditCurve;
    }
    void addCurve(const std::wstring& id, std::vector<Vec3> points) {
        SceneObject curve;
        curve.id = id;
        curve.kind = ObjectKind::Curve;
        for (const Vec3& p : points) {
            CurvePoint point;
            point.position = p;
            curve.curveData.points.push_back(point);
        }
        rebuildCurveTessellation(curve);
        appState.project.scene.objects.push_back(curve);
    }
    Vec3 pointOf(const wchar_t* id, std::size_t i) { return findObjectById(id)->curveData.points[i].position; }
};

// Moving curve A's point 1 by 100 pixels takes it from 1 to 2.8 on X.
TEST_F(CurveDragTest, EachToolActsOnThisDragsOwnPoints) {
    appState.selectedObjectId = L"curve-a";
    appState.selectedCurvePoints = {1};
    typeKey('W');
    dragLeft({100, 100}, {{200, 100}});
    expectNear(pointOf(L"curve-a", 1), {2.8, 0.0, 0.0}, "curve A's point moved");
    expectNear(pointOf(L"curve-a", 0), {-1.0, 0.0, 0.0}, "its other point stayed");

    // Rotate and Scale turn and scale curve B's selected points about their centroid; nothing of
    // curve A's saved positions reaches curve B.
    appState.selectedObjectId = L"curve-b";
    appState.selectedCurvePoints = {0, 1};
    typeKey('E');
    // Curve B's selected points (−0.5, 1) and (0.5, 1) turn about their centroid (0, 1) to (0,
    // 0.5) and (0, 1.5).
    dragLeft({100, 100}, {{300, 100}});  // a quarter turn about (0, 1)
    expectNear(pointOf(L"curve-b", 0), {0.0, 0.5, 0.0}, "turned");
    expectNear(pointOf(L"curve-b", 1), {0.0, 1.5, 0.0}, "turned");
    expectNear(pointOf(L"curve-b", 2), {0.5, 2.0, 0.0}, "not selected");
    expectNear(findObjectById(L"curve-b")->transform.rotation, {}, "the curve object itself did not turn");

    typeKey('S');
    // Scaling by 2 about (0, 1) takes the turned points to (0, 0) and (0, 2). Three drags leave
    // three undo steps.
    dragLeft({100, 100}, {{200, 100}});  // factor 2 about (0, 1)
    expectNear(pointOf(L"curve-b", 0), {0.0, 0.0, 0.0}, "scaled");
    expectNear(pointOf(L"curve-b", 1), {0.0, 2.0, 0.0}, "scaled");
    EXPECT_EQ(appState.undoStack.size(), 3u);

    // A handle press without selected points refuses.
    appState.selectedCurvePoints.clear();
    typeKey('W');
    const Point origin = projectToScreen({}, client());
    // The press lands 40 pixels right of the projected origin, on the move handle. With no points
    // selected, it refuses and pushes no fourth step.
    dragLeft({origin.x + 40, origin.y}, {{origin.x + 80, origin.y}});
    EXPECT_EQ(appState.statusText, L"\u25CF  Select curve points before dragging a move gizmo axis");
    EXPECT_EQ(appState.undoStack.size(), 3u);
}

}  // namespace
}  // namespace bh
