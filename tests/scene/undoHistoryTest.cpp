/*
 * Checks the undo history kept in the shared app state. pushUndoSnapshot stores the project
 * together with the selection, mode and id counter on a stack capped at 80. undo and redo move
 * snapshots between undoStack and redoStack and set a status text, and restoreUndoSnapshot repairs
 * what it puts back. Each test starts from newProject, whose objects obj-1 to obj-3 the cases rely
 * on. A tentative push can be cancelled only while it is still the newest change.
 */
#include <gtest/gtest.h>

#include "appStateFixture.h"
#include "scene/newProject.h"
#include "scene/objectCommands.h"
#include "scene/objectFactory.h"
#include "scene/primitiveMeshes.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

class UndoHistoryTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        newProject();
    }
    Scene& scene() { return appState.project.scene; }
    SceneObject& object(std::size_t i) { return scene().objects[i]; }
    // A push after a visible change, so every snapshot differs from its neighbours.
    void pushNumbered(int n) {
        pushUndoSnapshot();
        object(0).transform.position.x = n;
    }
};

// Push i saves the state from before x = i is set. After 81 pushes the oldest is dropped, so the
// front holds x = 1. Undoing all 80 returns to that state, and one more undo only reports that
// nothing is left.
TEST_F(UndoHistoryTest, KeepsTheNewestEighty) {
    for (int i = 1; i <= 81; ++i) pushNumbered(i);
    ASSERT_EQ(appState.undoStack.size(), 80u);
    EXPECT_EQ(appState.undoStack.front().project.scene.objects[0].transform.position.x, 1);  // push 1 is gone
    for (int i = 0; i < 80; ++i) undo();
    EXPECT_EQ(object(0).transform.position.x, 1);
    EXPECT_EQ(appState.redoStack.size(), 80u);
    undo();
    EXPECT_EQ(appState.statusText, L"\u25CF  Nothing to undo");
    EXPECT_EQ(object(0).transform.position.x, 1);
}

// Three undos leave three redo entries. A new push clears them all, so the following redo has
// nothing to restore and x stays 9.
TEST_F(UndoHistoryTest, PushClearsRedo) {
    for (int i = 1; i <= 5; ++i) pushNumbered(i);
    undo();
    undo();
    undo();
    EXPECT_EQ(appState.statusText, L"\u25CF  Undo restored exact in-memory mesh snapshot");
    EXPECT_EQ(appState.redoStack.size(), 3u);
    redo();
    EXPECT_EQ(appState.statusText, L"\u25CF  Redo restored exact in-memory mesh snapshot");
    pushNumbered(9);
    EXPECT_TRUE(appState.redoStack.empty());
    redo();
    EXPECT_EQ(appState.statusText, L"\u25CF  Nothing to redo");
    EXPECT_EQ(object(0).transform.position.x, 9);
}

// Undo brings back the three objects and the selection saved in the snapshot. It also marks the
// project dirty, even though dirty was cleared after the delete.
TEST_F(UndoHistoryTest, UndoDeleteReselectsTheObject) {
    appState.selectedObjectId = L"obj-3";
    deleteSelectedObject();
    EXPECT_EQ(appState.selectedObjectId, L"obj-1");
    appState.dirty = false;
    undo();
    EXPECT_EQ(scene().objects.size(), 3u);
    EXPECT_EQ(appState.selectedObjectId, L"obj-3");
    EXPECT_TRUE(appState.dirty);
}

// A restored selection that names no object in the scene falls back to the first object.
TEST_F(UndoHistoryTest, SelectionFallsBackToTheFirstObject) {
    UndoSnapshot snapshot = captureUndoSnapshot();
    snapshot.selectedObjectId = L"obj-99";
    restoreUndoSnapshot(snapshot);
    EXPECT_EQ(appState.selectedObjectId, L"obj-1");
}

// In EditMesh on the starter cube, faces past its six and repeated entries are dropped, leaving 0
// and 5, while the curve points stay. On the camera obj-2, EditMesh clears both lists. EditCurve
// keeps both lists exactly, and Object mode clears both.
TEST_F(UndoHistoryTest, ComponentSelectionPerMode) {
    const struct {
        const char* what;
        InteractionMode mode;
        const wchar_t* selected;
        std::vector<std::int32_t> faces;
        std::vector<std::int32_t> curvePoints;
    } cases[] = {
        {"edit mesh prunes", InteractionMode::EditMesh, L"obj-1", {0, 5}, {7}},
        {"edit mesh on a camera clears", InteractionMode::EditMesh, L"obj-2", {}, {}},
        {"edit curve keeps", InteractionMode::EditCurve, L"obj-1", {9, 0, 5, 5}, {7}},
        {"object mode clears", InteractionMode::Object, L"obj-1", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UndoSnapshot snapshot = captureUndoSnapshot();
        snapshot.interactionMode = c.mode;
        snapshot.selectedObjectId = c.selected;
        snapshot.selectedFaces = {9, 0, 5, 5};
        snapshot.selectedCurvePoints = {7};
        restoreUndoSnapshot(snapshot);
        EXPECT_EQ(appState.interactionMode, c.mode);
        EXPECT_EQ(appState.selectedFaces, c.faces);
        EXPECT_EQ(appState.selectedCurvePoints, c.curvePoints);
    }
}

// Undo also restores the counter, so the second add hands out obj-4 again. A high restored counter
// is kept, but a low one is raised past the highest id in the scene: 2 becomes 5, one more than
// obj-4.
TEST_F(UndoHistoryTest, IdCounterComesBackWithTheSnapshot) {
    addObject(ObjectKind::Mesh, L"Cube");
    EXPECT_EQ(appState.selectedObjectId, L"obj-4");
    undo();
    addObject(ObjectKind::Mesh, L"Cube");
    EXPECT_EQ(appState.selectedObjectId, L"obj-4");

    UndoSnapshot snapshot = captureUndoSnapshot();
    snapshot.nextObjectNumber = 50;
    restoreUndoSnapshot(snapshot);
    EXPECT_EQ(appState.nextObjectNumber, 50);
    snapshot.nextObjectNumber = 2;  // lower than the scene's ids: never hands one out again
    restoreUndoSnapshot(snapshot);
    EXPECT_EQ(appState.nextObjectNumber, 5);
}

// What the user made comes back as it was: an edited mesh keeps its faces and its notes, a large
// mesh is not rebuilt, an emptied mesh stays empty. Only faces that name missing vertices go.
TEST_F(UndoHistoryTest, RestoreKeepsValidMeshesExactly) {
    SceneObject& edited = object(0);
    edited.mesh.primitive = L"Edited Mesh";
    edited.meshData = makePrimitiveMeshData(L"Sphere");
    finalizeMeshData(edited);
    edited.meshData.validation += L" | Phase 46.3 import-safe geometry verified";

    SceneObject big = createSceneObject(ObjectKind::Mesh, L"Big");
    big.mesh.primitive = L"glTF Mesh";
    // There are more vertices than the highest index any face uses (70001), so every face is in
    // range.
    big.meshData.vertices.resize(70003);
    big.meshData.faces.clear();
    for (std::int32_t i = 0; i < 70000; ++i) big.meshData.faces.push_back(MeshFace{{i, i + 1, i + 2}, {}, 0});
    for (std::int32_t i = 0; i < 70003; ++i) big.meshData.vertices[static_cast<std::size_t>(i)] = {double(i), double(i % 7), 0};
    finalizeMeshData(big);
    big.meshData.validation += L" | note";
    scene().objects.push_back(big);
    addToMainCollection(big.id);

    SceneObject emptied = createSceneObject(ObjectKind::Mesh, L"Cube");
    emptied.meshData.vertices.clear();
    emptied.meshData.faces.clear();
    finalizeMeshData(emptied);
    scene().objects.push_back(emptied);
    addToMainCollection(emptied.id);

    // Snapshot, wipe the scene, then undo. The project must compare equal, including each mesh's
    // appended validation note.
    pushUndoSnapshot();
    const Project captured = appState.project;
    scene().objects.clear();
    undo();
    EXPECT_TRUE(appState.project == captured);
}

// Faces naming missing vertices are dropped while the rest and the primitive name stay, leaving
// six faces. A mesh with no valid faces left is rebuilt from its primitive, with normals valid. An
// empty id becomes obj-restored, and a phase of 12 comes back as 65000. Missing collections are
// recreated as one list of every object, in scene order.
TEST_F(UndoHistoryTest, RestoreRepairsInvalidMeshes) {
    SceneObject& partly = object(0);
    partly.mesh.primitive = L"Edited Mesh";
    partly.meshData.faces.push_back(MeshFace{{0, 1, 99}, {}, 0});
    UndoSnapshot snapshot = captureUndoSnapshot();
    SceneObject broken = createSceneObject(ObjectKind::Mesh, L"Torus");
    for (MeshFace& f : broken.meshData.faces) f.indices = {0, 0, 1};
    snapshot.project.scene.objects.push_back(broken);
    SceneObject nameless = createSceneObject(ObjectKind::Empty, L"Empty");
    nameless.id = L"";
    snapshot.project.scene.objects.push_back(nameless);
    snapshot.project.scene.collections.clear();
    snapshot.project.phase = 12;

    restoreUndoSnapshot(snapshot);
    EXPECT_EQ(object(0).meshData.faces.size(), 6u);  // the bad face is dropped
    EXPECT_EQ(object(0).mesh.faces, 6);
    EXPECT_EQ(object(0).mesh.primitive, L"Edited Mesh");
    EXPECT_EQ(object(3).meshData.faces.size(), 128u);  // all faces invalid: the torus again
    EXPECT_TRUE(object(3).meshData.normalsValid);
    EXPECT_EQ(object(4).id, L"obj-restored");
    EXPECT_EQ(appState.project.phase, 65000);
    ASSERT_EQ(scene().collections.size(), 1u);
    EXPECT_EQ(scene().collections[0].objectIds,
              (std::vector<std::wstring>{L"obj-1", L"obj-2", L"obj-3", broken.id, L"obj-restored"}));
}

TEST_F(UndoHistoryTest, RestoreRepairsCamerasCurvesAndMembers) {
    UndoSnapshot snapshot = captureUndoSnapshot();
    Scene& s = snapshot.project.scene;
    // A zero field of view comes back as 1.0. An active camera id naming a light falls back to the
    // camera obj-2, and a width of 10 is raised to 64.
    s.objects[1].camera.fov = 0;
    s.activeCameraId = L"obj-3";  // a light: not a camera
    s.renderSettings.outputWidth = 10;
    SceneObject curve = createSceneObject(ObjectKind::Curve, L"Circle");
    curve.curveData.points.clear();
    s.objects.push_back(curve);
    std::swap(s.collections[0].objectIds[0], s.collections[0].objectIds[1]);
    restoreUndoSnapshot(snapshot);
    EXPECT_EQ(object(1).camera.fov, 1.0);
    EXPECT_EQ(scene().activeCameraId, L"obj-2");
    EXPECT_EQ(scene().renderSettings.outputWidth, 64);
    EXPECT_EQ(object(3).curveData.points.size(), 4u);  // the default of its own type
    // The curve was no member: the list is rebuilt in scene order.
    EXPECT_EQ(scene().collections[0].objectIds,
              (std::vector<std::wstring>{L"obj-1", L"obj-2", L"obj-3", curve.id}));

    // A list that holds every object once, in another order, is valid and kept as it is.
    UndoSnapshot permuted = captureUndoSnapshot();
    std::swap(permuted.project.scene.collections[0].objectIds[0], permuted.project.scene.collections[0].objectIds[1]);
    restoreUndoSnapshot(permuted);
    EXPECT_EQ(scene().collections[0].objectIds, permuted.project.scene.collections[0].objectIds);
}

// A push that its caller takes back leaves the history exactly as it was.
TEST_F(UndoHistoryTest, TentativePushCancels) {
    // Covers an empty stack and a stack at the cap of 80, where the push drops the oldest entry
    // and the cancel must put it back. It also covers redo entries, which the push clears and the
    // cancel restores.
    const struct {
        const char* what;
        int pushes;
        int undos;
    } cases[] = {{"empty history", 0, 0}, {"some history", 5, 0}, {"full history", 80, 0},
                 {"full with redo", 82, 3}, {"redo only", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newProject();
        for (int i = 1; i <= c.pushes; ++i) pushNumbered(i);
        for (int i = 0; i < c.undos; ++i) undo();
        const std::vector<UndoSnapshot> undoBefore = appState.undoStack;
        const std::vector<UndoSnapshot> redoBefore = appState.redoStack;

        TentativeUndoPush push = pushTentativeUndoSnapshot();
        EXPECT_TRUE(appState.redoStack.empty());
        // At the cap the push drops the oldest snapshot instead of growing the stack.
        EXPECT_EQ(appState.undoStack.size(), std::min<std::size_t>(undoBefore.size() + 1, 80));
        EXPECT_TRUE(cancelTentativeUndoPush(push));
        EXPECT_TRUE(appState.undoStack == undoBefore);
        EXPECT_TRUE(appState.redoStack == redoBefore);
        EXPECT_FALSE(cancelTentativeUndoPush(push));  // a second cancel does nothing
        EXPECT_TRUE(appState.undoStack == undoBefore);
    }
}

// Once another push follows, the cancel is refused and the history is left alone. A tentative push
// that is kept acts as an ordinary step: undo restores the name from before it, and a later cancel
// is refused as well.
TEST_F(UndoHistoryTest, StaleTentativePushIsIgnored) {
    pushNumbered(1);
    TentativeUndoPush push = pushTentativeUndoSnapshot();
    pushNumbered(2);  // the history moved on
    const std::vector<UndoSnapshot> undoBefore = appState.undoStack;
    EXPECT_FALSE(cancelTentativeUndoPush(push));
    EXPECT_TRUE(appState.undoStack == undoBefore);

    TentativeUndoPush kept = pushTentativeUndoSnapshot();
    object(0).name = L"moved";  // the caller keeps the push: it is an ordinary undo step
    undo();
    EXPECT_EQ(object(0).name, L"Starter Cube");
    EXPECT_FALSE(cancelTentativeUndoPush(kept));
}

}  // namespace
}  // namespace bh
