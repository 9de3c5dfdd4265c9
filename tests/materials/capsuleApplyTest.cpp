// Applying material capsules, lighting rigs and scene starters: what lands in the scene, the one
// undo step each takes, and the object budget (a scene may end with exactly 256 objects; one more
// is refused before any snapshot).
#include <gtest/gtest.h>

#include "capsulesFixture.h"
#include "materials/lightingCapsules.h"
#include "materials/materialCapsules.h"
#include "materials/materialPresets.h"
#include "materials/sceneStarters.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/applicationReset.h"
#include "shell/commandDispatcher.h"

namespace bh {
namespace {

using MaterialCapsuleApplyTest = CapsulesTest;
using LightingCapsuleApplyTest = CapsulesTest;
using SceneStarterApplyTest = CapsulesTest;

// ---- material capsules --------------------------------------------------------------------------

TEST_F(MaterialCapsuleApplyTest, ReplacesTheActiveSlotMapsIncluded) {
    SceneObject& cube = addSelectedMesh();
    cube.materialSlots.resize(3);
    // Slot 2 is made active so the capsule has to land in a slot other than the first; later
    // checks read through selected() rather than through this reference.
    cube.activeSlotIndex = 2;
    normalizeMaterialSlots(cube);
    // Slot 2 starts with a colour map on wood.png, which the capsule's own maps must replace and
    // which undo must bring back.
    pointMapAt(cube.materialSlots[2], L"color", at("wood.png"));
    // A copy of slot 0 is kept to show that the apply touches only the active slot.
    const Material untouched = cube.materialSlots[0];

    // With false as the second argument the status ends at the capsule title; with true it gains "
    // from Capsules", as the apply of "Paint" further down shows.
    ASSERT_TRUE(applyMaterialCapsule(L"Frosted Glass", false));
    const Material& slot = selected().materialSlots[2];
    EXPECT_EQ(slot.name, L"Frosted Glass");
    EXPECT_EQ(slot.capsuleId, L"material-frosted-glass");
    EXPECT_EQ(slot.capsuleLabel, L"Frosted Glass");
    EXPECT_EQ(slot.r, 156);
    EXPECT_DOUBLE_EQ(slot.alpha, 0.48);
    // The capsule brings six texture maps of its own, each disabled with an empty path, so the
    // wood.png map does not survive in the slot.
    ASSERT_EQ(slot.textureMaps.size(), 6u);
    for (const TextureMap& map : slot.textureMaps) {
        EXPECT_FALSE(map.enabled);
        EXPECT_TRUE(map.path.empty());
    }
    // The object's material mirrors its active slot once the capsule is in.
    EXPECT_TRUE(selected().material == slot);
    EXPECT_TRUE(selected().materialSlots[0] == untouched);
    EXPECT_EQ(selected().activeSlotIndex, 2);
    // The application's active slot follows the object's slot index, which stays at 2.
    EXPECT_EQ(appState.activeMaterialSlot, 2);
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied material capsule: Frosted Glass");
    EXPECT_TRUE(appState.dirty);

    // One undo step brings the old slot back, colour map and all.
    ASSERT_EQ(appState.undoStack.size(), 1u);
    undo();
    // The old slot comes back whole: its colour map path is restored and its capsule id is empty
    // again.
    EXPECT_EQ(selected().materialSlots[2].textureMaps[0].path, at("wood.png"));
    EXPECT_TRUE(selected().materialSlots[2].capsuleId.empty());
}

TEST_F(MaterialCapsuleApplyTest, CommandsAndAPresetAfterwards) {
    addSelectedMesh();
    // Titles are in the same order as the six consecutive commands that start at
    // kCommandMaterialCapsuleBlue, so command i applies row i.
    const wchar_t* titles[] = {L"Blue Anodized Metal", L"Red Gloss Paint", L"Chrome Paint",
                               L"Black Rubber",        L"Frosted Glass",   L"Arc Emission Cyan"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(dispatchCommand(kCommandMaterialCapsuleBlue + i).handled);
        EXPECT_EQ(selected().material.name, titles[i]);
        EXPECT_EQ(appState.statusText, std::wstring(L"\u25CF  Applied material capsule: ") + titles[i]);
    }
    // 2.4 is the emission of the last capsule applied, Arc Emission Cyan.
    EXPECT_DOUBLE_EQ(selected().material.emission, 2.4);
    // Six applies give six undo steps, one per command.
    EXPECT_EQ(appState.undoStack.size(), 6u);
    // A quick preset afterwards keeps its own values and drops the capsule's provenance.
    ASSERT_TRUE(applyMaterialPreset(L"Gold"));
    EXPECT_EQ(selected().material.name, L"Brushed Gold");
    EXPECT_TRUE(selected().material.capsuleId.empty());
    EXPECT_TRUE(selected().material.capsuleNote.empty());
    // "Paint" is an alias that resolves to Red Gloss Paint; true adds " from Capsules" to the
    // status.
    ASSERT_TRUE(applyMaterialCapsule(L"Paint", true));
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied material capsule: Red Gloss Paint from Capsules");
}

TEST_F(MaterialCapsuleApplyTest, RefusalsChangeNothing) {
    // An unknown key is reported before the selection is looked at.
    EXPECT_FALSE(applyMaterialCapsule(L"red", false));
    EXPECT_EQ(appState.statusText, L"\u25CF  Unknown material capsule: red");
    // The camera is pushed straight into the scene with no undo step, so the undo stack stays
    // empty for the check at the end.
    SceneObject camera = createSceneObject(ObjectKind::Camera, L"Camera");
    appState.selectedObjectId = camera.id;
    scene().objects.push_back(camera);
    // The snapshot holds only the camera; the mesh added below is not in it.
    const Project before = appState.project;
    EXPECT_FALSE(applyMaterialCapsule(L"Chrome", false));
    EXPECT_EQ(appState.statusText, L"\u25CF  Materials apply to mesh/text/curve objects in Phase 46");
    // A non-mesh object gives the phase message; a locked mesh gives the locked message; neither
    // changes the material.
    SceneObject& cube = addSelectedMesh();
    cube.locked = true;
    EXPECT_FALSE(applyMaterialCapsule(L"Chrome", false));
    EXPECT_EQ(appState.statusText, L"\u25CF  Selected object is locked; material stack was not changed");
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
    // Only the first object is compared because the mesh was added after the snapshot was taken.
    EXPECT_TRUE(scene().objects.front() == before.scene.objects.front());
}

// ---- lighting capsules --------------------------------------------------------------------------

TEST_F(LightingCapsuleApplyTest, ThreePointAddsThreeLightsAsOneStep) {
    addSelectedMesh();
    const std::wstring cubeId = appState.selectedObjectId;
    // A face selection is set so the test can show that applying a rig clears it.
    appState.selectedFaces = {1};
    ASSERT_TRUE(dispatchCommand(kCommandLightingThreePoint).handled);
    // One cube plus the rig's three lights makes four objects, with the lights appended after the
    // cube at indices 1 to 3.
    ASSERT_EQ(objectCount(), 4u);
    const struct {
        const wchar_t* name;
        const wchar_t* type;
    } expected[] = {{L"Three-Point Lighting - Key Area", L"Area"},
                    {L"Three-Point Lighting - Fill Point", L"Point"},
                    {L"Three-Point Lighting - Rim Spot", L"Spot"}};
    for (int i = 0; i < 3; ++i) {
        const SceneObject& light = scene().objects[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(light.kind, ObjectKind::Light);
        EXPECT_EQ(light.name, expected[i].name);
        EXPECT_EQ(light.light.type, expected[i].type);
        EXPECT_EQ(light.light.capsuleId, L"lighting-three-point");
        EXPECT_EQ(light.light.capsuleLabel, L"Three-Point Lighting");
        // The rig's provenance goes on the light settings, so the object-level capsule id stays
        // empty.
        EXPECT_TRUE(light.objectCapsuleId.empty());
        // The newest light's id ends the first collection's id list.
        EXPECT_EQ(scene().collections.front().objectIds.back(), scene().objects.back().id);
    }
    const SceneObject& key = scene().objects[1];
    EXPECT_DOUBLE_EQ(key.transform.position.x, -3.2);
    EXPECT_DOUBLE_EQ(key.transform.rotation.y, -36.0);
    EXPECT_DOUBLE_EQ(key.light.intensity, 3.6);
    EXPECT_EQ(key.light.g, 232);
    // The selection moves to the key light, the first light of the rig.
    EXPECT_EQ(appState.selectedObjectId, key.id);
    EXPECT_TRUE(appState.selectedFaces.empty());
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied lighting capsule: Three-Point Lighting");
    ASSERT_EQ(appState.undoStack.size(), 1u);
    undo();
    // A single undo takes all three lights out and gives the selection back to the cube.
    EXPECT_EQ(objectCount(), 1u);
    EXPECT_EQ(appState.selectedObjectId, cubeId);
}

TEST_F(LightingCapsuleApplyTest, MoonlitNoteAndUnknownKey) {
    // "Moonlight" is an alias of the Moonlit Blue Setup rig; true adds " from Capsules" to the
    // status.
    ASSERT_TRUE(applyLightingCapsule(L"Moonlight", true));
    EXPECT_EQ(scene().objects.back().light.capsuleNote,
              L"Phase 59 lighting capsule: Cool directional moonlight with blue fill and faint rim for night scenes.");
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied lighting capsule: Moonlit Blue Setup from Capsules");
    // Lookups are case-sensitive, so lowercase "rim" matches no rig.
    EXPECT_FALSE(applyLightingCapsule(L"rim", false));
    EXPECT_EQ(appState.statusText, L"\u25CF  Unknown lighting capsule: rim");
    // Three objects remain: the refused apply adds nothing to the Moonlight rig's three lights.
    EXPECT_EQ(objectCount(), 3u);
}

// Each rig and each starter applies when it leaves exactly 256 objects, and is refused with one
// more object in the scene: no dialog-less refusal, no snapshot, undo and redo as they were.
TEST_F(LightingCapsuleApplyTest, EveryRigAndStarterStopsAtTheObjectBudget) {
    struct Case {
        std::function<bool()> apply;
        // The number of objects a successful apply adds: a rig adds one object per light, a
        // starter adds its objects and lights plus one camera.
        std::size_t adds;
        std::wstring blockedStatus;
        std::wstring blockedTitle;
    };
    std::vector<Case> cases;
    for (const LightingCapsule& rig : getLightingCapsuleTable())
        cases.push_back({[key = rig.id] { return applyLightingCapsule(key, false); }, rig.lights.size(),
                         L"\u25CF  Lighting capsule blocked: scene object budget reached", L"Lighting Capsule Blocked"});
    for (const StarterManifest& manifest : getStarterManifestTable())
        cases.push_back({[key = manifest.id] { return applySceneStarterCapsule(key, false); },
                         manifest.objects.size() + manifest.lights.size() + 1,
                         L"\u25CF  Scene starter capsule blocked: scene object budget reached", L"Scene Starter Blocked"});
    // Five rigs and five starters.
    ASSERT_EQ(cases.size(), 10u);
    for (const Case& c : cases) {
        // Each case starts from a fresh application state so no objects or undo steps carry over
        // from the previous case.
        resetApplicationState();
        // One more object than fits; for a three-light rig that is 256 - 3 + 1 = 254 objects, and
        // 254 + 3 = 257 is over the budget.
        fillSceneTo(256 - c.adds + 1);
        pushUndoSnapshot();  // an earlier step, and something to redo
        undo();
        // The undo and redo stacks are copied so the refusal can be shown to leave both exactly as
        // they were.
        const auto undoBefore = appState.undoStack;
        const auto redoBefore = appState.redoStack;
        const Project before = appState.project;
        bool result = true;
        // dialogsDuring gathers the dialogs shown while the callback runs; a refusal must show
        // exactly one.
        const std::vector<ShownDialog> shown = dialogsDuring([&] { result = c.apply(); });
        EXPECT_FALSE(result);
        EXPECT_EQ(appState.statusText, c.blockedStatus);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.blockedTitle);
        EXPECT_TRUE(appState.project == before);
        EXPECT_TRUE(appState.undoStack == undoBefore);
        EXPECT_TRUE(appState.redoStack == redoBefore);

        // Removing one object brings the scene to 256 - adds, so the same apply now ends at
        // exactly 256 (253 + 3 for a three-light rig).
        scene().objects.pop_back();
        EXPECT_TRUE(c.apply());
        EXPECT_EQ(objectCount(), 256u);
        // A successful apply pushes exactly one undo step on top of what was there.
        EXPECT_EQ(appState.undoStack.size(), undoBefore.size() + 1);
        undo();  // one step takes the whole addition back
        EXPECT_EQ(objectCount(), 256u - c.adds);
    }
}

// ---- scene starters -----------------------------------------------------------------------------

TEST_F(SceneStarterApplyTest, CleanModelingOnAnEmptyScene) {
    // The camera view is turned off first so the test can show that the starter turns it on.
    appState.cameraView = false;
    ASSERT_TRUE(dispatchCommand(kCommandStarterCleanModeling).handled);
    // Clean Modeling adds two objects, one light and a camera, four in all, in that order:
    // objects, then lights, then the camera.
    ASSERT_EQ(objectCount(), 4u);
    const std::vector<SceneObject>& objects = scene().objects;
    EXPECT_EQ(objects[0].name, L"Clean Starter Cube");
    EXPECT_EQ(objects[1].name, L"Clean Starter Ground");
    EXPECT_EQ(objects[2].name, L"Clean Modeling Scene - Modeling Soft Area");
    EXPECT_EQ(objects[3].name, L"Clean Modeling Camera");
    EXPECT_EQ(objects[2].light.type, L"Area");
    EXPECT_EQ(objects[2].light.capsuleNote,
              L"Phase 60 scene starter lighting: Additive starter with a cube target, ground plane, active camera, "
              L"and single soft area light.");
    for (const SceneObject& object : objects) {
        EXPECT_EQ(object.objectCapsuleId, L"starter-clean-modeling");
        EXPECT_EQ(object.objectCapsuleLabel, L"Clean Modeling Scene");
        // rfind with position 0 is a prefix test: it returns 0 only when the note begins with the
        // given text.
        EXPECT_EQ(object.objectCapsuleNote.rfind(L"Phase 60 scene starter capsule: Additive starter", 0), 0u);
    }
    const SceneObject& ground = objects[1];
    EXPECT_EQ(ground.mesh.primitive, L"Plane");
    EXPECT_DOUBLE_EQ(ground.transform.scale.x, 4.2);
    ASSERT_EQ(ground.materialSlots.size(), 1u);
    EXPECT_EQ(ground.materialSlots[0].name, L"Matte Ground");
    EXPECT_EQ(ground.materialSlots[0].capsuleNote, L"Phase 60 scene starter material");
    const SceneObject& camera = objects[3];
    EXPECT_EQ(camera.kind, ObjectKind::Camera);
    EXPECT_DOUBLE_EQ(camera.camera.fov, 48.0);
    EXPECT_DOUBLE_EQ(camera.transform.rotation.x, -17.0);
    // The starter's camera becomes the scene's active camera.
    EXPECT_EQ(scene().activeCameraId, camera.id);
    EXPECT_TRUE(appState.cameraView);
    const TimelineSettings& timeline = scene().timelineSettings;
    EXPECT_EQ(timeline.frameStart, 1);
    EXPECT_EQ(timeline.frameEnd, 120);
    EXPECT_EQ(timeline.currentFrame, 1);
    EXPECT_DOUBLE_EQ(timeline.fps, 24.0);
    EXPECT_TRUE(timeline.loopPlayback);
    // The timeline focuses on the starter's first object, the cube, which is also the new
    // selection.
    EXPECT_EQ(timeline.focusObjectId, objects[0].id);
    EXPECT_EQ(scene().renderSettings.source, L"Camera");
    EXPECT_EQ(scene().renderSettings.outputWidth, 1280);
    EXPECT_TRUE(scene().renderSettings.cropCameraFrame);
    EXPECT_EQ(appState.selectedObjectId, objects[0].id);
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied scene starter capsule: Clean Modeling Scene");
}

TEST_F(SceneStarterApplyTest, UndoRestoresCameraTimelineAndRenderInOneStep) {
    addSelectedMesh();
    // The timeline and render settings are changed first so that undo has non-default values to
    // restore.
    scene().timelineSettings.frameEnd = 40;
    scene().timelineSettings.currentFrame = 12;
    scene().renderSettings.outputWidth = 640;
    const Project before = appState.project;
    // "CinematicTurntable" and "Turntable" are both aliases of the same starter row, so this
    // applies it twice.
    ASSERT_TRUE(applySceneStarterCapsule(L"CinematicTurntable", true));
    EXPECT_EQ(scene().timelineSettings.frameEnd, 96);
    EXPECT_EQ(scene().renderSettings.outputWidth, 1920);
    EXPECT_EQ(scene().renderSettings.outputHeight, 1080);
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied scene starter capsule: Cinematic Turntable Starter from Capsules");
    const std::wstring firstCamera = scene().activeCameraId;
    // A second copy gets fresh ids and its own camera becomes the active one.
    ASSERT_TRUE(applySceneStarterCapsule(L"Turntable", false));
    // The existing mesh plus two applies of seven objects each: 1 + 7 + 7 = 15.
    EXPECT_EQ(objectCount(), 15u);
    EXPECT_NE(scene().activeCameraId, firstCamera);
    // One undo step per starter apply, so two undos are needed to return to the original scene.
    EXPECT_EQ(appState.undoStack.size(), 2u);
    undo();
    undo();
    EXPECT_EQ(objectCount(), 1u);
    // Timeline, render settings and active camera all come back as they were before the first
    // apply.
    EXPECT_TRUE(scene().timelineSettings == before.scene.timelineSettings);
    EXPECT_TRUE(scene().renderSettings == before.scene.renderSettings);
    EXPECT_EQ(scene().activeCameraId, before.scene.activeCameraId);
    // The camera view, which the starter turns on, is off again after both undos.
    EXPECT_FALSE(appState.cameraView);
}

TEST_F(SceneStarterApplyTest, UnknownKey) {
    // Lowercase "blocking" matches no starter, since lookups are case-sensitive.
    EXPECT_FALSE(applySceneStarterCapsule(L"blocking", false));
    EXPECT_EQ(appState.statusText, L"\u25CF  Unknown scene starter capsule: blocking");
    EXPECT_TRUE(appState.undoStack.empty());
    // Nothing is added to the empty scene and no undo step is pushed.
    EXPECT_EQ(objectCount(), 0u);
}

}  // namespace
}  // namespace bh
