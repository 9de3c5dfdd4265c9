/*
 * Tests newProject, which replaces the project in appState with a starter scene of a cube, a
 * camera and a point light in one collection, and resets the editor and history state. The first
 * test checks the starter content and that every other project field equals a default Project. The
 * second changes editor state, calls newProject again, and checks which fields are reset, which
 * are kept, and that numbering and undo history start over.
 */
#include <gtest/gtest.h>

#include "appStateFixture.h"
#include "scene/newProject.h"
#include "scene/objectCommands.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

using NewProjectTest = AppStateTest;

TEST_F(NewProjectTest, StarterScene) {
    newProject();
    const Scene& s = appState.project.scene;
    ASSERT_EQ(s.objects.size(), 3u);
    const SceneObject& cube = s.objects[0];
    const SceneObject& camera = s.objects[1];
    const SceneObject& light = s.objects[2];
    EXPECT_EQ(cube.id, L"obj-1");
    EXPECT_EQ(cube.name, L"Starter Cube");
    EXPECT_EQ(cube.kind, ObjectKind::Mesh);
    EXPECT_EQ(cube.mesh.primitive, L"Cube");
    EXPECT_EQ(cube.mesh.faces, 6);
    EXPECT_EQ(cube.material.r, 72);
    EXPECT_EQ(cube.material.roughness, 0.55);
    // The cube's material and its first material slot must be identical.
    EXPECT_EQ(cube.material, cube.materialSlots.at(0));
    EXPECT_EQ(camera.id, L"obj-2");
    EXPECT_EQ(camera.kind, ObjectKind::Camera);
    EXPECT_EQ(camera.transform.position, (Vec3{0, 2, -6}));
    EXPECT_EQ(light.id, L"obj-3");
    EXPECT_EQ(light.name, L"Point Light");
    EXPECT_EQ(light.light.type, L"Point");
    EXPECT_EQ(light.light.intensity, 2.5);
    EXPECT_EQ(light.transform.position, (Vec3{3, 4, -3}));
    for (const SceneObject& o : s.objects) EXPECT_EQ(o.collectionId, L"col-001");

    EXPECT_EQ(s.activeCameraId, L"obj-2");
    ASSERT_EQ(s.collections.size(), 1u);
    EXPECT_EQ(s.collections[0].name, L"Main Collection");
    EXPECT_EQ(s.collections[0].objectIds, (std::vector<std::wstring>{L"obj-1", L"obj-2", L"obj-3"}));
    EXPECT_EQ(appState.selectedObjectId, L"obj-1");
    // Ids obj-1 to obj-3 are taken, so the next object number is 4.
    EXPECT_EQ(appState.nextObjectNumber, 4);
    EXPECT_FALSE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"\u25CF  Ready");
    EXPECT_EQ(appState.projectPath, L"");

    // Only objects, collections and the active camera are copied from the result, so the equality
    // check proves every other project field is still at its default.
    Project expected;
    expected.scene.objects = s.objects;
    expected.scene.collections = s.collections;
    expected.scene.activeCameraId = L"obj-2";
    EXPECT_TRUE(appState.project == expected);  // everything else is the default project
}

TEST_F(NewProjectTest, ResetsEditorStateAndHistory) {
    newProject();
    // Adding a torus makes the project differ from the starter scene before the second reset.
    addObject(ObjectKind::Mesh, L"Torus");
    appState.interactionMode = InteractionMode::EditMesh;
    appState.componentMode = ComponentMode::Face;
    appState.transformTool = TransformTool::Rotate;
    appState.axisConstraint = AxisConstraint::Z;
    appState.selectedFaces = {1, 2};
    appState.cameraView = true;
    appState.snapEnabled = true;
    appState.activeModifierIndex = 3;
    appState.activeMaterialSlot = 2;
    appState.viewYaw = 80;
    appState.viewZoom = 3;
    appState.projectPath = L"/tmp/old.json";
    appState.project.scene.timelineSettings.currentFrame = 40;
    appState.project.scene.capsuleBrowser.appliedCapsuleCount = 3;

    newProject();
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_EQ(appState.componentMode, ComponentMode::Vertex);
    EXPECT_EQ(appState.transformTool, TransformTool::Select);
    EXPECT_EQ(appState.axisConstraint, AxisConstraint::Free);
    EXPECT_TRUE(appState.selectedFaces.empty());
    EXPECT_FALSE(appState.cameraView);
    EXPECT_FALSE(appState.snapEnabled);
    EXPECT_EQ(appState.activeModifierIndex, 0);
    // newProject does not reset the material slot or the view yaw and zoom; these keep their
    // earlier values.
    EXPECT_EQ(appState.activeMaterialSlot, 2);  // not touched
    EXPECT_EQ(appState.viewYaw, 80);
    EXPECT_EQ(appState.viewZoom, 3);
    EXPECT_EQ(appState.projectPath, L"");
    EXPECT_EQ(appState.project.scene.timelineSettings.currentFrame, 1);
    EXPECT_EQ(appState.project.scene.capsuleBrowser.appliedCapsuleCount, 0);
    EXPECT_EQ(appState.project.scene.objects.size(), 3u);
    EXPECT_TRUE(appState.undoStack.empty() && appState.redoStack.empty());
    // With both stacks cleared, undo and redo only report that there is nothing to do.
    undo();
    EXPECT_EQ(appState.statusText, L"\u25CF  Nothing to undo");
    redo();
    EXPECT_EQ(appState.statusText, L"\u25CF  Nothing to redo");
    addObject(ObjectKind::Mesh, L"Cube");
    // The counter starts over after the reset, so the new cube is obj-4 again even though the
    // torus once had that id.
    EXPECT_EQ(appState.selectedObjectId, L"obj-4");
}

}  // namespace
}  // namespace bh
