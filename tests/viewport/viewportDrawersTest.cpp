// The drawers read back from paints: the transform gizmo (when it shows, the constrained axis,
// the snap ring), the Edit Mesh overlay's dots by component mode, the placeholder shapes of
// unusable meshes with their fills, and the Bezier handles of selected curves.
#include <gtest/gtest.h>

#include "scene/curveData.h"
#include "scene/editorModes.h"
#include "shell/applicationReset.h"
#include "viewportFixtures.h"
#include "viewport/editOverlays.h"
#include "viewport/objectDrawers.h"
#include "viewport/transformGizmo.h"
#include "viewport/viewProjection.h"

namespace bh {
namespace {

using testing::makeLight;
using testing::makeMesh;
using testing::objectAt;
using testing::paintCanvas;

const Rect kViewport{0, 0, 800, 600};

ViewportPaintOptions selectionOnly() {
    ViewportPaintOptions o = testing::objectsOnlyOptions();
    o.showSelection = true;
    return o;
}

void selectOnly(const SceneObject& object) {
    resetApplicationState();
    appState.project.scene.objects = {object};
    appState.selectedObjectId = object.id;
}

TEST(TransformGizmo, ShownForAnySelectedKindUnlessEditingWithTheSelectTool) {
    const ColorRef yAxis = rgb(86, 210, 120);
    const struct {
        const char* what;
        bool light;
        InteractionMode mode;
        TransformTool tool;
        bool shown;
    } cases[] = {
        {"selected light", true, InteractionMode::Object, TransformTool::Select, true},
        {"selected cube", false, InteractionMode::Object, TransformTool::Select, true},
        {"edit mesh, select tool", false, InteractionMode::EditMesh, TransformTool::Select, false},
        {"edit mesh, move tool", false, InteractionMode::EditMesh, TransformTool::Move, true},
    };
    for (const auto& c : cases) {
        selectOnly(c.light ? makeLight(L"l", L"Point", {}, 1.0) : makeMesh(L"c", L"Cube"));
        appState.interactionMode = c.mode;
        appState.transformTool = c.tool;
        DrawingCanvas canvas(800, 600);
        paintCanvas(canvas, selectionOnly());
        const Point o = projectToScreen({}, kViewport);
        // The Y handle runs straight up from the origin's pixel.
        const int count = canvas.count(Rect{o.x - 3, o.y - 50, o.x + 4, o.y - 20}, yAxis);
        EXPECT_EQ(count > 0, c.shown) << c.what;
    }
    appState.selectedObjectId.clear();
    DrawingCanvas nothing(800, 600);
    paintCanvas(nothing, selectionOnly());
    EXPECT_EQ(nothing.count(Rect{0, 0, 800, 600}, yAxis), 0);
}

TEST(TransformGizmo, ConstrainedAxisIsWiderAndSnapTurnsTheRingYellow) {
    selectOnly(makeLight(L"l", L"Point", {}, 1.0));
    const Point o = projectToScreen({}, kViewport);
    const Rect row{o.x - 6, o.y - 30, o.x + 7, o.y - 29};  // one row across the Y handle
    DrawingCanvas free(800, 600);
    paintCanvas(free, selectionOnly());
    appState.axisConstraint = AxisConstraint::Y;
    DrawingCanvas constrained(800, 600);
    paintCanvas(constrained, selectionOnly());
    EXPECT_EQ(free.count(row, rgb(86, 210, 120)), 2);
    EXPECT_EQ(constrained.count(row, rgb(86, 210, 120)), 3);

    // The Rotate tool's ring, below the origin where no handle runs.
    appState.transformTool = TransformTool::Rotate;
    const Rect ringBottom{o.x - 3, o.y + 31, o.x + 4, o.y + 37};
    DrawingCanvas plain(800, 600);
    paintCanvas(plain, selectionOnly());
    appState.snapEnabled = true;
    DrawingCanvas snapping(800, 600);
    paintCanvas(snapping, selectionOnly());
    EXPECT_GT(plain.count(ringBottom, rgb(148, 170, 204)), 0);
    EXPECT_EQ(plain.count(ringBottom, rgb(255, 224, 98)), 0);
    EXPECT_GT(snapping.count(ringBottom, rgb(255, 224, 98)), 0);
}

TEST(EditMeshOverlay, DotsFollowTheComponentModeAndSelection) {
    const ColorRef vertexDot = rgb(90, 178, 220);
    const ColorRef faceDot = rgb(96, 108, 130);
    const ColorRef selectedDot = rgb(255, 246, 176);
    selectOnly(makeMesh(L"c", L"Cube"));
    appState.interactionMode = InteractionMode::EditMesh;
    const SceneObject& cube = objectAt(0);
    auto vertexPixel = [&](std::size_t v) { return projectToScreen(cube.meshData.vertices[v], kViewport); };

    appState.componentMode = ComponentMode::Vertex;
    appState.selectedVertices = {6};
    DrawingCanvas vertexMode(800, 600);
    paintCanvas(vertexMode, selectionOnly());
    EXPECT_EQ(vertexMode.at(vertexPixel(6)), selectedDot);
    EXPECT_EQ(vertexMode.at(vertexPixel(3)), vertexDot);
    EXPECT_EQ(vertexMode.count(Rect{0, 0, 800, 600}, faceDot), 0);  // no face dots in Vertex mode

    appState.componentMode = ComponentMode::Face;
    appState.selectedVertices.clear();
    appState.selectedFaces = {4};  // the top face
    DrawingCanvas faceMode(800, 600);
    paintCanvas(faceMode, selectionOnly());
    EXPECT_EQ(faceMode.at(projectFaceCentroid(cube, 4, kViewport)), selectedDot);
    EXPECT_EQ(faceMode.at(projectFaceCentroid(cube, 0, kViewport)), faceDot);
    EXPECT_EQ(faceMode.count(Rect{0, 0, 800, 600}, vertexDot), 0);  // no vertex dots in Face mode

    // Object mode shows no overlay at all.
    appState.interactionMode = InteractionMode::Object;
    DrawingCanvas objectMode(800, 600);
    paintCanvas(objectMode, selectionOnly());
    EXPECT_EQ(objectMode.count(Rect{0, 0, 800, 600}, selectedDot), 0);
}

// An imported mesh whose components may not be edited shows its proxy box and the reason in
// yellow where the help line would be, and none of its components.
TEST(EditMeshOverlay, RefusedImportShowsTheProxyAndWhyInsteadOfComponents) {
    const ColorRef vertexDot = rgb(90, 178, 220);
    const ColorRef helpYellow = rgb(255, 224, 98);
    selectOnly(makeMesh(L"c", L"Cube"));
    appState.interactionMode = InteractionMode::EditMesh;
    appState.componentMode = ComponentMode::Vertex;
    const Rect textBand{18, 62, 782, 116};

    DrawingCanvas editable(800, 600);
    paintCanvas(editable, selectionOnly());
    EXPECT_GT(editable.count(Rect{0, 0, 800, 600}, vertexDot), 0);

    SceneObject& cube = appState.project.scene.objects.front();
    cube.objectCapsuleId = L"phase65-gltf-import";
    cube.importedMeshReadOnly = true;
    DrawingCanvas refused(800, 600);
    paintCanvas(refused, selectionOnly());
    EXPECT_EQ(refused.count(Rect{0, 0, 800, 600}, vertexDot), 0);
    EXPECT_GT(refused.count(textBand, helpYellow), editable.count(textBand, helpYellow));
    // The reason wraps onto a second line below the single help line.
    EXPECT_GT(refused.count(Rect{18, 86, 782, 116}, helpYellow), 0);
    EXPECT_EQ(editable.count(Rect{18, 86, 782, 116}, helpYellow), 0);
}

TEST(Placeholders, UnusableMeshesDrawTheShapeTheirLabelNames) {
    const Material material;  // 72, 132, 220
    const ColorRef full = rgb(72, 132, 220);
    const struct {
        const wchar_t* label;
        Vec3 sample;  // object-space point inside the filled shape, away from its lines
        ColorRef fill;
    } cases[] = {
        {L"Cube", {0.0, 0.5, 0.0}, full},
        {L"Edited Mesh", {0.0, 0.5, 0.0}, full},  // any other label is the cube
        {L"Plane", {0.2, 0.0, 0.3}, full},
        {L"Cylinder", {0.25, 0.2, 0.0}, rgb(40, 70, 115)},
        {L"Cone", {-0.01, -0.127, 0.057}, blendPlaceholderColor(72, 132, 220, 0.52)},
        {L"Torus", {0.5529, 0.0113, 0.0484}, blendPlaceholderColor(72, 132, 220, 0.48)},  // mid-quad
    };
    for (const auto& c : cases) {
        SceneObject object = makeMesh(L"m", c.label);
        object.meshData = MeshData();  // not usable: the placeholder stands in
        selectOnly(object);
        appState.selectedObjectId.clear();
        DrawingCanvas canvas(800, 600);
        paintCanvas(canvas, testing::objectsOnlyOptions());
        EXPECT_EQ(canvas.at(projectToScreen(c.sample, kViewport)), c.fill) << std::string(c.label, c.label + 4);
    }
    // The sphere is a screen-space disc of radius 42 at zoom 1 (and of at least 12 pixels).
    SceneObject sphere = makeMesh(L"s", L"Sphere");
    sphere.meshData = MeshData();
    for (double zoom : {1.0, 0.01}) {
        selectOnly(sphere);
        appState.selectedObjectId.clear();
        appState.viewZoom = zoom;
        const int r = zoom == 1.0 ? 42 : 12;
        DrawingCanvas canvas(800, 600);
        paintCanvas(canvas, testing::objectsOnlyOptions());
        const Point p = projectToScreen({}, kViewport);
        EXPECT_EQ(canvas.at(p.x + r / 2, p.y + r / 3), full) << zoom;
        EXPECT_NE(canvas.at(p.x + r + 3, p.y), full) << zoom;
    }
}

TEST(CurveDrawer, HandlesOfBezierCurvesAndPointsOnlyWhenSelected) {
    const ColorRef handle = rgb(125, 150, 180);
    const struct {
        const char* what;
        const wchar_t* type;
        bool bezierPoint;
        bool selected;
        bool handles;
    } cases[] = {
        {"selected Bezier curve", L"Bezier", false, true, true},
        {"unselected Bezier curve", L"Bezier", false, false, false},
        {"selected Line curve", L"Line", false, true, false},
        {"Line curve with a Bezier point", L"Line", true, true, true},
    };
    for (const auto& c : cases) {
        SceneObject curve;
        curve.id = L"curve";
        curve.kind = ObjectKind::Curve;
        curve.transform.scale = {3.0, 3.0, 3.0};
        applyDefaultCurve(curve, c.type);
        if (c.bezierPoint) curve.curveData.points[0].handleType = L"Bezier";
        selectOnly(curve);
        if (!c.selected) appState.selectedObjectId.clear();
        DrawingCanvas canvas(800, 600);
        paintCanvas(canvas, selectionOnly());
        EXPECT_EQ(canvas.count(Rect{0, 0, 800, 600}, handle) > 0, c.handles) << c.what;
    }
}

}  // namespace
}  // namespace bh
