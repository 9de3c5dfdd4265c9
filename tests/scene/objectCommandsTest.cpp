/*
 * Drives the scene's object commands through tables of cases that one harness runs against the
 * global appState: add, group, duplicate, delete, active camera and light controls. Each case
 * starts from a reset application and a new project, which holds the cube obj-1, the camera obj-2
 * and the light obj-3. The case then applies its setup, and only after that are undo history and
 * status cleared. The harness checks the status text and that exactly one snapshot equal to the
 * prior state was pushed, or that nothing changed. It then runs an undo/redo round trip.
 * Standalone tests cover the command tables and commands whose object list reallocates or holds a
 * duplicate id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "appStateFixture.h"
#include "scene/commandIds.h"
#include "scene/hierarchy.h"
#include "scene/newProject.h"
#include "scene/objectCommandTables.h"
#include "scene/objectCommands.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/applicationReset.h"
#include "shell/statusLine.h"

namespace bh {
namespace {

// Compared verbatim with appState.statusText; kReady is written before each run, so a command that
// sets no status leaves exactly kReady.
const std::wstring kUnsaved = L"\u25CF  Unsaved changes";
const std::wstring kReady = L"\u25CF  Ready";

// These helpers reach into appState directly; references from object() and the pointer from
// selected() point into the objects vector, so a command that appends can leave them dangling.
Scene& scene() { return appState.project.scene; }
SceneObject& object(std::size_t i) { return scene().objects[i]; }
SceneObject* selected() { return findObjectById(appState.selectedObjectId); }
void select(const std::wstring& id) { appState.selectedObjectId = id; }

// One command: what to prepare after New Project, what to run, whether it must push exactly one
// snapshot, the status text it must leave, and the facts it must establish.
struct CommandCase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* what;
    std::function<void()> setup;
    std::function<void()> run;
    // True demands exactly one undo snapshot and a dirty document; false demands no snapshot and a
    // document identical to the one before the run.
    bool pushes;
    std::wstring status;
    // Runs only for pushing cases, after the snapshot checks and before the undo/redo round trip.
    std::function<void()> check;
};

// The closing undo/redo round trip also checks that the single pushed snapshot is enough to move
// between the states before and after the command.
void runCase(const CommandCase& c) {
    SCOPED_TRACE(c.what);
    resetApplicationState();
    newProject();
    c.setup();
    // Setups may push snapshots themselves (addObject does), so the history is cleared only after
    // setup to keep those out of the one-snapshot check.
    clearUndoHistory();
    setStatusText(kReady);
    // Taken after setup and the status reset, so it is the state the command starts from and the
    // value its pushed snapshot must equal.
    const UndoSnapshot before = captureUndoSnapshot();

    c.run();
    EXPECT_EQ(appState.statusText, c.status);
    if (!c.pushes) {
        EXPECT_TRUE(appState.undoStack.empty());
        // A refused command must leave the whole snapshot, document and selection alike,
        // untouched.
        EXPECT_TRUE(captureUndoSnapshot() == before) << "a refused command changed the document";
        return;
    }
    ASSERT_EQ(appState.undoStack.size(), 1u);
    EXPECT_TRUE(appState.undoStack.back() == before) << "the snapshot is not the state before";
    EXPECT_TRUE(appState.dirty);
    c.check();

    // An undo selects the first object when the snapshot's selection names none.
    UndoSnapshot expected = before;
    // For example, a setup that selects the empty id leaves no object matching it, so the expected
    // restore selects obj-1; front() is reached only in pushing cases, whose setups all leave
    // objects in place.
    const std::vector<SceneObject>& objectsBefore = before.project.scene.objects;
    if (std::none_of(objectsBefore.begin(), objectsBefore.end(),
                     [&](const SceneObject& o) { return o.id == before.selectedObjectId; })) {
        expected.selectedObjectId = objectsBefore.front().id;
    }
    // Captured before undo so redo can be compared against the exact post-command state.
    const UndoSnapshot after = captureUndoSnapshot();
    undo();
    EXPECT_TRUE(captureUndoSnapshot() == expected) << "undo did not restore the state before";
    redo();
    EXPECT_TRUE(captureUndoSnapshot() == after) << "redo did not restore the state after";
}

void noSetup() {}
void noCheck() {}

TEST(ObjectCommands, AddGroupDuplicateDelete) {
    // An added camera becomes active only when none is: obj-2 stays active in the second case, and
    // obj-4 takes over once the id is cleared. Duplicating with an unknown selection, deleting the
    // last remaining object and deleting with no selection are all refused without a snapshot.
    const CommandCase cases[] = {
        {"add a sphere", noSetup, [] { addObject(ObjectKind::Mesh, L"Sphere"); }, true, kUnsaved,
         [] {
             // The three starter objects sit at indices 0 to 2, so the new mesh lands at index 3
             // with the next id, obj-4, and is appended to the first collection.
             ASSERT_EQ(scene().objects.size(), 4u);
             EXPECT_EQ(object(3).id, L"obj-4");
             EXPECT_EQ(object(3).mesh.primitive, L"Sphere");
             EXPECT_EQ(appState.selectedObjectId, L"obj-4");
             EXPECT_EQ(scene().collections[0].objectIds.back(), L"obj-4");
         }},
        {"add a second camera", noSetup, [] { addObject(ObjectKind::Camera, L"Camera"); }, true, kUnsaved,
         [] { EXPECT_EQ(scene().activeCameraId, L"obj-2"); }},
        {"add a camera with none active", [] { scene().activeCameraId.clear(); },
         [] { addObject(ObjectKind::Camera, L"Camera"); }, true, kUnsaved,
         [] { EXPECT_EQ(scene().activeCameraId, L"obj-4"); }},
        {"add in Edit Mesh keeps the mode, clears components",
         [] {
             // Edit Mesh with a face selection, to show that adding an object keeps the mode but
             // drops the component selection.
             appState.interactionMode = InteractionMode::EditMesh;
             appState.selectedFaces = {1, 2};
         },
         [] { addObject(ObjectKind::Curve, L"Bezier"); }, true, kUnsaved,
         [] {
             EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);
             EXPECT_TRUE(appState.selectedFaces.empty());
             EXPECT_EQ(object(3).curveData.type, L"Bezier");
         }},
        {"group a child", [] {
             // Traced: the group takes the child's position {1, 2, 3} but a zero rotation, and
             // sits at the root rather than under obj-3.
             object(0).parentId = L"obj-3";
             object(0).transform.position = {1, 2, 3};
             object(0).transform.rotation = {0, 45, 0};
         },
         [] { groupSelectedObject(); }, true, kUnsaved,
         [] {
             ASSERT_EQ(scene().objects.size(), 4u);
             const SceneObject& group = object(3);
             EXPECT_EQ(group.kind, ObjectKind::Group);
             // The group is named after the selected object with a Group suffix; the child is
             // re-parented to it and the group becomes the selection.
             EXPECT_EQ(group.name, L"Starter Cube Group");
             EXPECT_EQ(group.parentId, L"");
             EXPECT_EQ(group.transform.position, (Vec3{1, 2, 3}));
             EXPECT_EQ(group.transform.rotation, (Vec3{0, 0, 0}));
             EXPECT_EQ(object(0).parentId, group.id);
             EXPECT_EQ(appState.selectedObjectId, group.id);
         }},
        {"group without a selection", [] { select(L""); }, [] { groupSelectedObject(); }, true, kUnsaved,
         [] {
             // With no selection the group gets the plain name Group, sits at the origin, and no
             // object is re-parented.
             EXPECT_EQ(object(3).name, L"Group");
             EXPECT_EQ(object(3).transform.position, (Vec3{0, 0, 0}));
             for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(object(i).parentId, L"");
         }},
        {"duplicate a locked object", [] {
             // Locked and parented, to show that both carry over to the copy.
             object(0).locked = true;
             object(0).parentId = L"obj-3";
         },
         [] { duplicateSelectedObject(); }, true, kUnsaved,
         [] {
             const SceneObject& copy = object(3);
             EXPECT_EQ(copy.id, L"obj-4");
             // The copy is named after the source with a Copy suffix, keeps its lock, parent and
             // mesh data, takes the next id obj-4 and becomes the selection; its x position is
             // compared exactly with 1.35.
             EXPECT_EQ(copy.name, L"Starter Cube Copy");
             EXPECT_TRUE(copy.locked);
             EXPECT_EQ(copy.parentId, L"obj-3");
             EXPECT_EQ(copy.transform.position.x, 1.35);
             EXPECT_TRUE(copy.meshData == object(0).meshData);
             EXPECT_EQ(appState.selectedObjectId, L"obj-4");
         }},
        {"duplicate with nothing selected", [] { select(L"gone"); }, [] { duplicateSelectedObject(); },
         false, kReady, noCheck},
        {"delete the last object", [] { scene().objects.resize(1); }, [] { deleteSelectedObject(); },
         false, kReady, noCheck},
        {"delete with nothing selected", [] { select(L""); }, [] { deleteSelectedObject(); }, false,
         kReady, noCheck},
        {"delete a parent: grandchildren keep theirs", [] {
             object(1).parentId = L"obj-3";  // the camera is a child of the light
             object(0).parentId = L"obj-2";  // the cube a grandchild
             // Deleting obj-3 must re-root only its direct child, the camera; the cube, a
             // grandchild, keeps obj-2 as its parent.
             select(L"obj-3");
         },
         [] { deleteSelectedObject(); }, true, kUnsaved,
         [] {
             ASSERT_EQ(scene().objects.size(), 2u);
             EXPECT_EQ(object(1).parentId, L"");
             EXPECT_EQ(object(0).parentId, L"obj-2");
             // After deletion the selection moves to the first remaining object, and the
             // collection loses the deleted id.
             EXPECT_EQ(appState.selectedObjectId, L"obj-1");
             EXPECT_EQ(scene().collections[0].objectIds, (std::vector<std::wstring>{L"obj-1", L"obj-2"}));
         }},
        {"delete a parent's children become roots", [] {
             // Both direct children of the light become roots when it is deleted.
             object(0).parentId = L"obj-3";
             object(1).parentId = L"obj-3";
             select(L"obj-3");
         },
         [] { deleteSelectedObject(); }, true, kUnsaved,
         [] {
             EXPECT_EQ(object(0).parentId, L"");
             EXPECT_EQ(object(1).parentId, L"");
         }},
        {"delete the active camera, another remains", [] {
             // The added camera obj-4 is not active because obj-2 already is; deleting obj-2 must
             // hand the active role to obj-4 and keep Camera View on.
             addObject(ObjectKind::Camera, L"Camera");
             select(L"obj-2");
             appState.cameraView = true;
         },
         [] { deleteSelectedObject(); }, true, kUnsaved,
         [] {
             EXPECT_EQ(scene().activeCameraId, L"obj-4");
             EXPECT_TRUE(appState.cameraView);
         }},
        {"delete the only camera", [] {
             // With the only camera deleted, the active id empties and Camera View is switched
             // off.
             select(L"obj-2");
             appState.cameraView = true;
         },
         [] { deleteSelectedObject(); }, true, kUnsaved,
         [] {
             EXPECT_EQ(scene().activeCameraId, L"");
             EXPECT_FALSE(appState.cameraView);
         }},
    };
    // Cases run in sequence on shared global state; runCase resets it at the start of each, and
    // SCOPED_TRACE tags failures with the case label.
    for (const CommandCase& c : cases) runCase(c);
}

TEST(ObjectCommands, ActiveCameraAndLights) {
    // Selects the starter light obj-3, which sits at index 2.
    const auto selectLight = [] { select(L"obj-3"); };
    // The refusal cases rely on the cube being selected after New Project. In the third case the
    // setup's addObject selects obj-4, so the command makes that camera active. An unknown light
    // type such as Sun is refused silently: no snapshot, and the status stays kReady.
    const CommandCase cases[] = {
        {"set active camera on a mesh", noSetup, [] { setActiveCameraFromSelection(); }, false,
         L"\u25CF  Select a camera before setting the active camera", noCheck},
        {"set the active camera again", [] { select(L"obj-2"); }, [] { setActiveCameraFromSelection(); },
         false, L"\u25CF  Selected camera is already active", noCheck},
        {"set another camera active", [] { addObject(ObjectKind::Camera, L"Camera"); },
         [] { setActiveCameraFromSelection(); }, true, L"\u25CF  Active camera set to selected camera",
         [] {
             EXPECT_EQ(scene().activeCameraId, L"obj-4");
             // Setting the active camera leaves Camera View off.
             EXPECT_FALSE(appState.cameraView);
         }},
        {"clear with no active camera", [] { scene().activeCameraId.clear(); }, [] { clearActiveCamera(); },
         false, L"\u25CF  No active camera to clear", noCheck},
        {"clear the active camera", [] { appState.cameraView = true; }, [] { clearActiveCamera(); }, true,
         L"\u25CF  Active camera cleared; Camera View disabled",
         [] {
             EXPECT_EQ(scene().activeCameraId, L"");
             EXPECT_FALSE(appState.cameraView);
         }},
        {"light type on a mesh", noSetup, [] { setSelectedLightType(L"Spot"); }, false,
         L"\u25CF  Select a light before using light controls", noCheck},
        {"unknown light type", selectLight, [] { setSelectedLightType(L"Sun"); }, false, kReady, noCheck},
        {"directional raises the range", selectLight, [] { setSelectedLightType(L"Directional"); }, true,
         L"\u25CF  Light type set to Directional",
         [] {
             // Directional raises the default range of 10 to 50; the next case shows that Point
             // does not lower a raised range.
             EXPECT_EQ(object(2).light.type, L"Directional");
             EXPECT_EQ(object(2).light.range, 50.0);
         }},
        {"point keeps a raised range",
         [] {
             select(L"obj-3");
             object(2).light.type = L"Directional";
             object(2).light.range = 50;
         },
         [] { setSelectedLightType(L"Point"); }, true, L"\u25CF  Light type set to Point",
         [] { EXPECT_EQ(object(2).light.range, 50.0); }},
        {"area raises the size", selectLight, [] { setSelectedLightType(L"Area"); }, true,
         L"\u25CF  Light type set to Area",
         [] { EXPECT_EQ(object(2).light.areaSize, 2.0); }},
        {"step on a mesh", noSetup, [] { stepSelectedLightSetting(L"range", 1); }, false,
         L"\u25CF  Select a light before using light controls", noCheck},
        {"step the range at its maximum",
         [] {
             // A step from the 10000 maximum is clamped back to 10000, yet the command still
             // pushes a snapshot and reports an update.
             select(L"obj-3");
             object(2).light.range = 10000;
         },
         [] { stepSelectedLightSetting(L"range", 1.0); }, true, L"\u25CF  Light control updated",
         [] { EXPECT_EQ(object(2).light.range, 10000.0); }},
        {"step the intensity below zero",
         [] {
             // 0.1 - 0.25 = -0.15, which clamps to the floor of 0.
             select(L"obj-3");
             object(2).light.intensity = 0.1;
         },
         [] { stepSelectedLightSetting(L"intensity", -0.25); }, true, L"\u25CF  Light control updated",
         [] { EXPECT_EQ(object(2).light.intensity, 0.0); }},
        {"step the spot angle", selectLight, [] { stepSelectedLightSetting(L"spotAngle", 5.0); }, true,
         L"\u25CF  Light control updated", [] { EXPECT_EQ(object(2).light.spotAngle, 40.0); }},
        {"step an unknown field", selectLight, [] { stepSelectedLightSetting(L"colour", 5.0); }, true,
         L"\u25CF  Light control updated",
         [] {
             // The spot-angle case before this steps 35 by 5 to 40. An unknown field name still
             // pushes a snapshot and reports an update, but every light value stays at its
             // default: 2.5, 10, 35 and 1.
             const LightSettings& l = object(2).light;
             EXPECT_EQ(l.intensity, 2.5);
             EXPECT_EQ(l.range, 10.0);
             EXPECT_EQ(l.spotAngle, 35.0);
             EXPECT_EQ(l.areaSize, 1.0);
         }},
    };
    for (const CommandCase& c : cases) runCase(c);
}

// The command tables name the handlers' arguments; every add command makes what its name says.
TEST(ObjectCommands, CommandTablesDriveTheHandlers) {
    // Each add command from the table must select an object whose kind and name match its table
    // entry.
    resetApplicationState();
    newProject();
    for (const AddObjectCommand& command : kAddObjectCommands) {
        addObject(command.kind, command.name);
        EXPECT_EQ(selected()->kind, command.kind) << command.id;
        EXPECT_EQ(selected()->name, command.name) << command.id;
    }
    // Three starter objects plus one per command; the index checks below pin table order, so
    // reordering either table breaks them.
    EXPECT_EQ(scene().objects.size(), 3u + std::size(kAddObjectCommands));
    EXPECT_EQ(std::size(kAddObjectCommands), 17u);
    EXPECT_EQ(kAddObjectCommands[16].id, kCommandAddRectangleCurve);
    EXPECT_EQ(kLightStepCommands[5].id, kCommandLightSpotAngleDown);
    EXPECT_EQ(kLightStepCommands[5].delta, -5.0);
    // Reset so the added objects do not leak into later tests.
    resetApplicationState();
}

// The group is appended while the selected object is still to be re-parented: with the list at
// its capacity the append moves every object, and the command must find the child again. Under
// the address sanitizer a kept pointer is a use-after-free; without it, the write is lost.
TEST(ObjectCommands, GroupFindsTheChildAgainAfterTheListMoves) {
    resetApplicationState();
    newProject();
    // Five meshes give eight objects; shrink_to_fit is only a request, so the next assertion
    // confirms there is no spare capacity before grouping.
    for (int i = 0; i < 5; ++i) addObject(ObjectKind::Mesh, L"Cube");
    select(L"obj-2");
    scene().objects.shrink_to_fit();
    ASSERT_EQ(scene().objects.capacity(), scene().objects.size());
    const SceneObject* before = scene().objects.data();
    groupSelectedObject();
    // Guards that the append really reallocated; otherwise the test would not exercise the move.
    ASSERT_NE(scene().objects.data(), before);  // the list really moved
    const SceneObject* child = findObjectById(L"obj-2");
    ASSERT_NE(child, nullptr);
    // The child is looked up again by id, and its parent must be the group the command selected.
    EXPECT_EQ(child->parentId, appState.selectedObjectId);
    EXPECT_EQ(findObjectById(appState.selectedObjectId)->kind, ObjectKind::Group);
    resetApplicationState();
}

// Duplicates the light with no spare capacity, so appending the copy reallocates; the copy's light
// settings must still equal the source's.
TEST(ObjectCommands, DuplicateSurvivesTheListMoving) {
    resetApplicationState();
    newProject();
    select(L"obj-3");
    scene().objects.shrink_to_fit();
    duplicateSelectedObject();
    EXPECT_EQ(object(3).name, L"Point Light Copy");
    EXPECT_EQ(object(3).light, object(2).light);
    resetApplicationState();
}

// A damaged file may hold two objects with one id: deleting removes exactly the one found, and
// what refers to the id stays with the object that still has it.
TEST(ObjectCommands, DeleteRemovesOnlyTheObjectFound) {
    resetApplicationState();
    newProject();
    SceneObject twin = object(1);  // a second "obj-2", also a camera
    twin.name = L"Twin";
    // The twin lands at index 3, after the starter objects.
    scene().objects.push_back(twin);
    object(0).parentId = L"obj-2";
    select(L"obj-2");
    // Only the first obj-2, at index 1, is removed, so the twin shifts to index 2, and the cube's
    // parent and the active camera still name an existing obj-2.
    deleteSelectedObject();
    ASSERT_EQ(scene().objects.size(), 3u);
    EXPECT_EQ(object(2).name, L"Twin");
    EXPECT_EQ(object(0).parentId, L"obj-2");
    EXPECT_EQ(scene().activeCameraId, L"obj-2");
    resetApplicationState();
}

}  // namespace
}  // namespace bh
