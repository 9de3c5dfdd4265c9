// The mode switches, the guard every operation passes, the budget at its edge through a real
// command, the commit, and the small selection functions.
#include <gtest/gtest.h>

#include <functional>

#include "editMeshScene.h"
#include "meshFixtures.h"
#include "modelling/meshBridgeFill.h"
#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "modelling/meshMergeNormals.h"
#include "modelling/meshSeparateJoin.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"

namespace bh {
namespace {

using Indices = std::vector<std::int32_t>;

// Every Edit Mesh operation's command.
const std::pair<const char*, void (*)()> kOperations[] = {
    {"extrude", meshExtrudeSelection}, {"delete", meshDeleteSelection},  {"merge", meshMergeSelection},
    {"flip", meshFlipNormals},         {"recalc", meshRecalculateNormals}, {"inset", meshInsetFaces},
    {"bevel", meshBevelSelection},     {"bridge", meshBridgeEdges},      {"loop cut", meshLoopCutPlaceholder},
    {"fill", meshFillFace},            {"separate", meshSeparateFaces},  {"join", meshJoinVisible},
};

using EditMeshModes = EditMeshSceneTest;

TEST_F(EditMeshModes, TabLeavesEitherEditModeAndEntersByTheSelectedKind) {
    // The test expects a new curve to have points, since a curve with none cannot enter Edit
    // Curve.
    const std::wstring curveId = addObject(ObjectKind::Curve, L"Curve");
    ASSERT_FALSE(findObjectById(curveId)->curveData.points.empty());
    const struct {
        const char* what;
        std::wstring select;
        InteractionMode from;
        InteractionMode to;
        std::wstring status;
    } cases[] = {
        {"nothing selected", L"", InteractionMode::Object, InteractionMode::Object,
         L"\u25CF  Edit Mesh requires a mesh/text object with mesh data"},
        {"cube", starterCubeId(), InteractionMode::Object, InteractionMode::EditMesh, L"\u25CF  Mode: Edit Mesh"},
        {"curve", curveId, InteractionMode::Object, InteractionMode::EditCurve, L"\u25CF  Mode: Edit Curve"},
        {"back from mesh", starterCubeId(), InteractionMode::EditMesh, InteractionMode::Object, L"\u25CF  Mode: Object"},
        {"back from curve", curveId, InteractionMode::EditCurve, InteractionMode::Object, L"\u25CF  Mode: Object"},
    };
    for (const auto& c : cases) {
        appState.selectedObjectId = c.select;
        appState.interactionMode = c.from;
        // The selections are seeded so that the check after the toggle shows a mode change clears
        // them and a refusal keeps them.
        appState.selectedVertices = {1};
        appState.selectedCurvePoints = {0};
        toggleEditModeFromKey();
        EXPECT_EQ(appState.interactionMode, c.to) << c.what;
        EXPECT_EQ(appState.statusText, c.status) << c.what;
        EXPECT_EQ(appState.selectedVertices.empty(), c.to != c.from) << c.what;
    }
    // A curve without points is no curve to edit: Tab asks for Edit Mesh, which refuses it.
    findObjectById(curveId)->curveData.points.clear();
    appState.selectedObjectId = curveId;
    appState.interactionMode = InteractionMode::Object;
    toggleEditModeFromKey();
    EXPECT_EQ(appState.statusText, L"\u25CF  Edit Mesh requires a mesh/text object with mesh data");
    setInteractionMode(InteractionMode::EditCurve);
    EXPECT_EQ(appState.statusText, L"\u25CF  Edit Curve requires a curve object");
    EXPECT_TRUE(appState.undoStack.empty());
    // Neither refusal marks the project dirty or pushes an undo step.
    EXPECT_FALSE(appState.dirty);
}

TEST_F(EditMeshModes, ComponentKeysEnterEditMeshKeepingThePrunedLists) {
    // On the cube, 9 lies beyond the vertices, -1 is invalid and the second 3 is a duplicate, so
    // only {3} stays. Edge 40 is out of range as well.
    appState.selectedVertices = {9, 3, -1, 3};
    appState.selectedEdges = {40, 2};
    setComponentMode(ComponentMode::Edge);
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);
    EXPECT_EQ(appState.componentMode, ComponentMode::Edge);
    EXPECT_EQ(appState.selectedVertices, Indices{3});
    EXPECT_EQ(appState.selectedEdges, Indices{2});
    EXPECT_EQ(appState.statusText, L"\u25CF  Edge mode: click components in the viewport; Shift toggles selection");

    // A Text object may enter Edit Mesh, like a mesh.
    const std::wstring textId = addObject(ObjectKind::Text, L"Text");
    appState.selectedObjectId = textId;
    setInteractionMode(InteractionMode::EditMesh);
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);

    appState.selectedObjectId = addObject(ObjectKind::Light, L"Light");
    // A Light is refused, and the component mode stays Edge.
    setComponentMode(ComponentMode::Face);
    EXPECT_EQ(appState.statusText, L"\u25CF  Component modes require an editable mesh object");
    EXPECT_EQ(appState.componentMode, ComponentMode::Edge);

}

TEST_F(EditMeshModes, GuardRefusesInOrderAndChangesNothing) {
    const std::wstring groupId = addObject(ObjectKind::Group, L"Group");
    // The cube is unlocked, but its parent group is locked.
    selected().parentId = groupId;
    findObjectById(groupId)->locked = true;
    enterEditMesh();  // the switch itself ignores locks
    appState.selectedFaces = {4};
    const MeshData before = selected().meshData;
    // Each of the twelve operations gives the lock refusal. The checks after the loop show the
    // mesh is unchanged and no undo step was pushed.
    for (const auto& [what, run] : kOperations) {
        run();
        EXPECT_EQ(appState.statusText, L"\u25CF  Mesh is locked by object or parent") << what;
    }
    EXPECT_EQ(selected().meshData, before);
    EXPECT_TRUE(appState.undoStack.empty());

    findObjectById(groupId)->locked = false;
    // With the lock gone, Object mode gets its own refusal, and so does an empty selection.
    appState.interactionMode = InteractionMode::Object;
    meshInsetFaces();
    EXPECT_EQ(appState.statusText, L"\u25CF  Switch to Edit Mesh mode first");
    appState.selectedObjectId.clear();
    meshInsetFaces();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select an editable mesh first");
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(EditMeshModes, BudgetIsCheckedBeforeTheUndoStepAtItsExactEdge) {
    const struct {
        std::size_t vertices, faces, addedVertices, addedFaces;
        bool within;
    } cases[] = {
        {59999, 6, 1, 0, true},  {59999, 6, 2, 0, false}, {8, 59990, 0, 10, true},
        {8, 59990, 0, 11, false}, {60000, 60000, 0, 0, true}, {8, 6, SIZE_MAX, 0, false},
    };
    for (const auto& c : cases) {
        MeshData mesh;
        mesh.vertices.resize(c.vertices);
        mesh.faces.resize(c.faces);
        EXPECT_EQ(isWithinMeshEditBudget(mesh, c.addedVertices, c.addedFaces), c.within)
            << c.vertices << " " << c.faces << " +" << c.addedVertices << " +" << c.addedFaces;
    }

    // The cube's first eight vertices stay, and the rest are padding up to 59999.
    selected().meshData.vertices.resize(59999, Vec3{0.25, 0.25, 0.25});
    enterEditMesh();
    // Extruding two vertices would add two, for 60001, so the budget refuses before any change or
    // undo step.
    appState.selectedVertices = {8, 9};
    const MeshData before = selected().meshData;
    meshExtrudeSelection();
    EXPECT_EQ(appState.statusText, kMeshEditBudgetStatus);
    EXPECT_EQ(selected().meshData, before);
    EXPECT_EQ(undoDepth(), 0u);
    // The refusal also keeps the selection.
    EXPECT_EQ(appState.selectedVertices, (Indices{8, 9}));

    // One vertex adds one, reaching exactly 60000, which is still within budget.
    appState.selectedVertices = {8};
    meshExtrudeSelection();
    EXPECT_EQ(selected().meshData.vertices.size(), 60000u);
    EXPECT_EQ(undoDepth(), 1u);
}

TEST_F(EditMeshModes, CommitLabelsMarksAndSelectsWhatTheEditLeft) {
    enterEditMesh();
    appState.selectedFaces = {4};
    appState.selectedEdges = {0};
    meshInsetFaces();
    // The commit relabels the mesh, and undo brings back the Cube label.
    EXPECT_EQ(selected().mesh.primitive, L"Edited Mesh");
    // The selected edge's two faces are targets as well: three faces each become five.
    EXPECT_EQ(selected().mesh.faces, 3 + 3 * 5);
    // The fifteen new faces become the selection, and the edge selection is cleared.
    EXPECT_EQ(appState.selectedFaces.size(), 15u);
    EXPECT_TRUE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"\u25CF  Inset selected faces");
    EXPECT_TRUE(appState.selectedEdges.empty());
    EXPECT_EQ(undoDepth(), 1u);

    undo();
    EXPECT_EQ(selected().meshData.faces.size(), 6u);
    EXPECT_EQ(selected().mesh.primitive, L"Cube");
}

// Buttons and menu items send ids: each Edit Mesh id reaches its command (read back from the
// status line it leaves on the default cube in Edit Mesh with its top face selected).
TEST_F(EditMeshModes, EveryCommandIdReachesItsHandler) {
    const struct {
        std::int32_t id;
        std::wstring status;
    } rows[] = {
        {kCommandObjectMode, L"\u25CF  Mode: Object"},
        {kCommandEditMeshMode, L"\u25CF  Mode: Edit Mesh"},
        {kCommandVertexMode, L"\u25CF  Vertex mode: click components in the viewport; Shift toggles selection"},
        {kCommandEdgeMode, L"\u25CF  Edge mode: click components in the viewport; Shift toggles selection"},
        {kCommandFaceMode, L"\u25CF  Face mode: click components in the viewport; Shift toggles selection"},
        {kCommandEditCurveMode, L"\u25CF  Edit Curve requires a curve object"},
        {kCommandExtrude, L"\u25CF  Extruded faces outward along corrected face normals"},
        {kCommandDeleteComponents, L"\u25CF  Deleted selected mesh components"},
        {kCommandMerge, L"\u25CF  Merged / welded selected vertices"},
        {kCommandFlipNormals, L"\u25CF  Flipped normals"},
        {kCommandRecalculateNormals, L"\u25CF  Recalculated normals outside"},
        {kCommandInsetFaces, L"\u25CF  Inset selected faces"},
        {kCommandBevel, L"\u25CF  Beveled selected face region"},
        {kCommandBridgeEdges, L"\u25CF  Select at least two edges to bridge"},
        {kCommandLoopCut, L"\u25CF  Loop-cut placeholder split applied"},
        {kCommandFillFace, L"\u25CF  Filled face from selected vertices"},
        {kCommandSeparateFaces, L"\u25CF  Separated selected faces into a new mesh object"},
        {kCommandJoinMeshes, L"\u25CF  Joined visible mesh objects into selected mesh"},
        {kCommandToggleImportedReadOnly, L"\u25CF  Select an imported glTF/GLB mesh first"},
        {kCommandConvertImportedToEditable, L"\u25CF  Select an imported glTF/GLB mesh to convert"},
        {kCommandRecoverImportedEditSafety, L"\u25CF  Select an imported glTF/GLB mesh first"},
    };
    for (const auto& row : rows) {
        // Calling SetUp again rebuilds the scene, so every row starts from the default cube.
        SetUp();
        enterEditMesh();
        appState.selectedFaces = {4};
        // Join needs a second visible mesh to take in.
        if (row.id == kCommandJoinMeshes) addObject(ObjectKind::Mesh, L"Other");
        EXPECT_TRUE(dispatchCommand(row.id).handled) << row.id;
        EXPECT_EQ(appState.statusText, row.status) << row.id;
    }
    // Creating a curve goes straight into Edit Curve.
    dispatchCommand(kCommandAddLineCurve);
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditCurve);
}

TEST(EditMeshSelection, VertexUnionAndTargetFacesTakeAllThreeLists) {
    const MeshData cube = cubeMesh();
    // Vertex 99, edge 500 and face 44 are out of range and ignored.
    const ComponentLists lists{{7, 0, 99}, {findEdge(cube, 2, 6), 500}, {4, 44}};
    // The union joins vertices 0 and 7, the ends of edge 2–6, and the corners of face 4.
    EXPECT_EQ(collectSelectedVertexUnion(cube, lists), (Indices{0, 2, 3, 6, 7}));
    // Opposite corners 0 and 7 between them touch all six faces.
    EXPECT_EQ(collectTargetFaces(cube, lists), (Indices{0, 1, 2, 3, 4, 5}));
    // An edge alone targets the two faces that share it.
    EXPECT_EQ(collectTargetFaces(cube, edgesSelected({findEdge(cube, 2, 6)})), (Indices{3, 4}));
}

}  // namespace
}  // namespace bh
