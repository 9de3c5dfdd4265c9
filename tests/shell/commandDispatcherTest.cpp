// The command dispatcher without windows: each id reaches its handler with its arguments, unknown
// and not-yet-built ids change nothing and claim nothing, the rail panel slots run the command of
// the active panel, and the dispatcher's own object, guide and workspace commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/commandDispatcher.h"
#include "tests/scene/appStateFixture.h"

namespace bh {
namespace {

// The newest object sits at the back, which is where the add commands' results are read. The scene
// must not be empty.
const SceneObject& lastObject() { return appState.project.scene.objects.back(); }
// Returns the first object with that name. On a miss it records a test failure and still returns
// the front object, so callers get a valid reference.
SceneObject& objectNamed(const std::wstring& name) {
    for (SceneObject& o : appState.project.scene.objects)
        if (o.name == name) return o;
    ADD_FAILURE() << "no object named";
    return appState.project.scene.objects.front();
}

class CommandDispatcherTest : public AppStateTest {
protected:
    // Each test starts from the three-object starter project. The table and slot loops call SetUp
    // again so that no case sees another's changes.
    void SetUp() override {
        AppStateTest::SetUp();
        newProject();  // Starter Cube, Camera, Point Light
    }
    std::size_t objectCount() const { return appState.project.scene.objects.size(); }
    // Selects by id, so the name must exist in the scene.
    void select(const std::wstring& name) { appState.selectedObjectId = objectNamed(name).id; }
};

// ===== Ids to handlers ===========================================================================

TEST_F(CommandDispatcherTest, IdsReachTheirHandlersWithTheirArguments) {
    // before arranges the state that one dispatch needs. holds checks the effect after the
    // dispatch.
    struct Case {
        std::int32_t id;
        const char* what;
        std::function<void()> before;
        std::function<bool()> holds;
    };
    const auto nothing = [] {};
    // Captured by copy into the holds lambdas through [=].
    const auto shading = [] { return appState.project.scene.viewportShadingMode; };
    // Some cases need a before step to show a change. Perspective first sets orthographic. The
    // second cycle starts at Material Preview so it wraps to Wireframe. Undo first adds a cube,
    // taking the count from 3 to 4, then expects 3 again. The light cases select the Point Light,
    // and spot angle down expects the default angle minus 5.
    const Case cases[] = {
        {kCommandAddCube, "cube", nothing,
         [] { return lastObject().kind == ObjectKind::Mesh && lastObject().mesh.primitive == L"Cube"; }},
        {kCommandAddCamera, "camera", nothing, [] { return lastObject().kind == ObjectKind::Camera; }},
        {kCommandAddText, "text", nothing, [] { return lastObject().kind == ObjectKind::Text; }},
        {kCommandAddDirectionalLight, "directional light", nothing,
         [] { return lastObject().light.type == L"Directional"; }},
        {kCommandAddRectangleCurve, "rectangle curve", nothing, [] { return lastObject().kind == ObjectKind::Curve; }},
        {kCommandPerspective, "perspective", [] { appState.orthographic = true; },
         [] { return !appState.orthographic; }},
        {kCommandOrthographic, "orthographic", nothing, [] { return appState.orthographic; }},
        {kCommandToggleProjection, "toggle projection", nothing, [] { return appState.orthographic; }},
        {kCommandShadingWireframe, "wireframe", nothing, [=] { return shading() == ShadingMode::Wireframe; }},
        {kCommandShadingMaterialPreview, "material preview", nothing,
         [=] { return shading() == ShadingMode::MaterialPreview; }},
        {kCommandCycleShading, "cycle from lit", nothing, [=] { return shading() == ShadingMode::MaterialPreview; }},
        {kCommandCycleShading, "cycle wraps",
         [] { appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview; },
         [=] { return shading() == ShadingMode::Wireframe; }},
        {kCommandNavigateDolly, "dolly navigation", nothing,
         [] { return appState.navigationMode == NavigationMode::Dolly; }},
        {kCommandRotateTool, "rotate tool", nothing, [] { return appState.transformTool == TransformTool::Rotate; }},
        {kCommandAxisY, "axis y", nothing, [] { return appState.axisConstraint == AxisConstraint::Y; }},
        {kCommandToggleSnap, "snap", nothing, [] { return appState.snapEnabled; }},
        {kCommandClearComponentSelection, "clear components", [] { appState.selectedFaces = {0, 1}; },
         [] { return appState.selectedFaces.empty() && appState.statusText == L"\u25CF  Component selection cleared"; }},
        {kCommandUndo, "undo", [] { dispatchCommand(kCommandAddCube); },
         [] { return appState.project.scene.objects.size() == 3; }},
        {kCommandRailScene, "scene panel", nothing,
         [] { return appState.activeRailPanel == RailPanel::Scene && appState.statusText == L"\u25CF  Left panel: Scene"; }},
        {kCommandLightTypeSpot, "spot light type", [] { appState.selectedObjectId = objectNamed(L"Point Light").id; },
         [] { return objectNamed(L"Point Light").light.type == L"Spot"; }},
        {kCommandLightSpotAngleDown, "spot angle down",
         [] { appState.selectedObjectId = objectNamed(L"Point Light").id; },
         [] { return objectNamed(L"Point Light").light.spotAngle == LightSettings{}.spotAngle - 5.0; }},
    };
    for (const Case& c : cases) {
        // Resets the state before each case, so toggles such as snap or projection always start
        // from the project's defaults.
        SetUp();
        c.before();
        // A handled result must echo the dispatched id, not some other command.
        const CommandResult result = dispatchCommand(c.id);
        EXPECT_EQ(result.commandId, c.id) << c.what;
        EXPECT_TRUE(result.handled) << c.what;
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

TEST_F(CommandDispatcherTest, UnknownAndNotYetBuiltIdsChangeNothing) {
    // The outliner list, the search field and the menu buttons are handled by the main window
    // before the dispatcher; 1000, 1549, 1737, 1755, 7206 and 7209 are no commands; the last
    // capsule row is past the capsule table's rows; from the end of the capsule rows to the first
    // parent target is no range at all.
    const std::int32_t ids[] = {0, -1, 1000, 1549, 1737, 1755, 7206, 7209, kControlOutlinerList, kControlOutlinerSearch,
                                kMenuFile, kMenuRender, kEndCapsuleRowCommands - 1, kEndCapsuleRowCommands,
                                kFirstParentTargetCommand - 1};
    // A selected object gives object commands a target, so "nothing changed" cannot come just from
    // an empty selection.
    appState.selectedObjectId = appState.project.scene.objects.front().id;
    // A full copy of the project, compared with operator== after every dispatch.
    const Project before = appState.project;
    const std::wstring status = appState.statusText;
    for (const std::int32_t id : ids) {
        const CommandResult result = dispatchCommand(id);
        EXPECT_FALSE(result.handled) << id;
        EXPECT_EQ(result.commandId, id) << id;
        // An id with no handler must also report none from hasCommandHandler, so both checks
        // agree.
        EXPECT_FALSE(hasCommandHandler(id)) << id;
    }
    EXPECT_TRUE(appState.project == before);
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_EQ(appState.statusText, status);
    // None of the ids may mark the document unsaved.
    EXPECT_FALSE(appState.dirty);
}

// ===== Rail panel action slots ===================================================================

TEST_F(CommandDispatcherTest, PanelSlotsBecomeTheCommandOfTheActivePanel) {
    // Rows follow the RailPanel values 0 to 4, the panel cast from int below. Row 0 is the panel a
    // fresh project opens on, and row 4 is History. For example, panel 3, slot 1 resolves to
    // kCommandAddPointLight.
    const std::int32_t expected[5][6] = {
        {kCommandAddEmpty, kCommandDuplicate, kCommandDelete, kCommandToggleVisibility, kCommandToggleLock,
         kCommandGroup},
        {kCommandImportGltf, kCommandImportObj, kCommandExportGltf, kCommandExportObj, kCommandSave,
         kCommandOpenProject},
        {kCommandTogglePresetBrowser, kCommandToggleCapsuleBrowser, kCommandMaterialPresetBlue,
         kCommandMaterialPresetChrome, kCommandAddMaterialSlot, kCommandAssignMaterialToFaces},
        {kCommandAddCamera, kCommandAddPointLight, kCommandStarterCleanModeling, kCommandStarterProductShot,
         kCommandToggleCameraView, kCommandToggleFrustumGuides},
        {kCommandUndo, kCommandRedo, kCommandSave, kCommandResetWorkspace, kCommandNewProject, kCommandOpenProject},
    };
    for (int panel = 0; panel < 5; ++panel) {
        for (int slot = 0; slot < 6; ++slot) {
            SetUp();
            appState.activeRailPanel = static_cast<RailPanel>(panel);
            const CommandResult result = dispatchCommand(kFirstRailSlotCommand + slot);
            // A slot reports the id of the command it resolved to, not the slot id.
            EXPECT_EQ(result.commandId, expected[panel][slot]) << panel << "/" << slot;
            // A slot bound to a command that has no handler comes back unhandled but still names
            // that command.
            EXPECT_EQ(result.handled, hasCommandHandler(expected[panel][slot])) << panel << "/" << slot;
        }
    }
    // Outliner slot 1 really adds an Empty; History slot 4 resets the workspace.
    SetUp();
    // Runs on the panel a fresh project opens with, so slot 0 is Add Empty.
    dispatchCommand(kFirstRailSlotCommand);
    EXPECT_EQ(lastObject().kind, ObjectKind::Empty);
    appState.activeRailPanel = RailPanel::History;
    // Closed first so that the reset visibly reopens it.
    appState.leftToolsOpen = false;
    dispatchCommand(kFirstRailSlotCommand + 3);
    EXPECT_TRUE(appState.leftToolsOpen);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Outliner);
}

TEST_F(CommandDispatcherTest, PanelSlotOfAnUnknownPanelSaysSo) {
    // 7 is past the five rows. The slot is still claimed and keeps its own id.
    appState.activeRailPanel = static_cast<RailPanel>(7);
    const Project before = appState.project;
    const CommandResult result = dispatchCommand(kFirstRailSlotCommand + 2);
    EXPECT_TRUE(result.handled);
    EXPECT_EQ(result.commandId, kFirstRailSlotCommand + 2);
    EXPECT_EQ(appState.statusText, L"\u25CF  No action available in this panel slot");
    EXPECT_TRUE(appState.project == before);
}

// ===== The dispatcher's own object commands ======================================================

TEST_F(CommandDispatcherTest, ParentTargetsComeFromTheLastPopup) {
    select(L"Camera");
    // kFirstParentTargetCommand + i picks parentTargetIds[i]. Here 0 is the cube and 1 is the
    // selection itself.
    appState.parentTargetIds = {objectNamed(L"Starter Cube").id, objectNamed(L"Camera").id};
    // Index 0: a valid target, one snapshot, unsaved.
    EXPECT_TRUE(dispatchCommand(kFirstParentTargetCommand).handled);
    EXPECT_EQ(objectNamed(L"Camera").parentId, objectNamed(L"Starter Cube").id);
    // A valid reparent pushes exactly one undo snapshot and marks the document dirty.
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_TRUE(appState.dirty);
    // Index 1: the object itself is refused with a status text and no snapshot.
    EXPECT_TRUE(dispatchCommand(kFirstParentTargetCommand + 1).handled);
    EXPECT_EQ(appState.statusText, L"\u25CF  Invalid parent target");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    // A descendant of the selection is refused too.
    select(L"Starter Cube");
    // The camera is now the cube's child, so parenting the cube under it would form a cycle.
    appState.parentTargetIds = {objectNamed(L"Camera").id};
    dispatchCommand(kFirstParentTargetCommand);
    EXPECT_EQ(appState.statusText, L"\u25CF  Invalid parent target");
    EXPECT_TRUE(objectNamed(L"Starter Cube").parentId.empty());
    // Past the list: not handled, nothing changes.
    EXPECT_FALSE(dispatchCommand(kFirstParentTargetCommand + 1).handled);
    // An id far beyond any target range is not claimed either.
    EXPECT_FALSE(dispatchCommand(65535).handled);
    EXPECT_EQ(appState.undoStack.size(), 1u);
    // Without a selection the command is handled and does nothing.
    appState.selectedObjectId.clear();
    // With no selection the command is claimed but changes nothing.
    EXPECT_TRUE(dispatchCommand(kFirstParentTargetCommand).handled);
    EXPECT_EQ(appState.undoStack.size(), 1u);
}

TEST_F(CommandDispatcherTest, UnparentVisibilityLockAndReset) {
    SceneObject& camera = objectNamed(L"Camera");
    select(L"Camera");
    // Unparent without a parent: no snapshot.
    dispatchCommand(kCommandUnparent);
    EXPECT_TRUE(appState.undoStack.empty());
    camera.parentId = objectNamed(L"Starter Cube").id;
    // With a parent it clears the link and pushes one snapshot.
    dispatchCommand(kCommandUnparent);
    EXPECT_TRUE(objectNamed(L"Camera").parentId.empty());
    EXPECT_EQ(appState.undoStack.size(), 1u);

    // Visibility and lock toggle on a locked object too.
    objectNamed(L"Camera").locked = true;
    // The lock does not block visibility or lock toggles. Each toggle adds a snapshot, for 3 in
    // all.
    dispatchCommand(kCommandToggleVisibility);
    EXPECT_FALSE(objectNamed(L"Camera").visible);
    dispatchCommand(kCommandToggleLock);
    EXPECT_FALSE(objectNamed(L"Camera").locked);
    EXPECT_EQ(appState.undoStack.size(), 3u);

    // Reset Transform: refused under a locked ancestor, with no snapshot and no status.
    SceneObject& cube = objectNamed(L"Starter Cube");
    cube.locked = true;
    objectNamed(L"Camera").parentId = cube.id;
    objectNamed(L"Camera").transform.position = Vec3{1, 2, 3};
    const std::wstring status = appState.statusText;
    // Refused because the parent cube is locked. The position, the snapshot count and the status
    // text stay as they were.
    dispatchCommand(kCommandResetTransform);
    EXPECT_EQ(objectNamed(L"Camera").transform.position.x, 1.0);
    EXPECT_EQ(appState.undoStack.size(), 3u);
    EXPECT_EQ(appState.statusText, status);
    objectNamed(L"Starter Cube").locked = false;
    objectNamed(L"Camera").transform.rotation = Vec3{10, 20, 30};
    objectNamed(L"Camera").transform.scale = Vec3{2, 2, 2};
    // With the cube unlocked, the reset zeroes position and rotation, sets scale to 1 and adds a
    // fourth snapshot.
    dispatchCommand(kCommandResetTransform);
    const Transform reset = objectNamed(L"Camera").transform;
    EXPECT_EQ(reset.position.x, 0.0);
    EXPECT_EQ(reset.rotation.z, 0.0);
    EXPECT_EQ(reset.scale.y, 1.0);
    EXPECT_EQ(appState.undoStack.size(), 4u);

    // Nothing selected: all five do nothing.
    appState.selectedObjectId.clear();
    // Each id is still claimed without a selection, but none adds a snapshot.
    for (const std::int32_t id :
         {kCommandResetTransform, kCommandUnparent, kCommandToggleVisibility, kCommandToggleLock})
        EXPECT_TRUE(dispatchCommand(id).handled);
    EXPECT_EQ(appState.undoStack.size(), 4u);
}

// ===== Guides and workspace ======================================================================

TEST_F(CommandDispatcherTest, GuideTogglesAreNotDocumentChanges) {
    // Frustum guides start shown, so the first toggle hides them and the second brings them back.
    dispatchCommand(kCommandToggleFrustumGuides);
    EXPECT_FALSE(appState.showFrustums);
    EXPECT_EQ(appState.statusText, L"\u25CF  Camera frustum guides hidden");
    dispatchCommand(kCommandToggleFrustumGuides);
    EXPECT_EQ(appState.statusText, L"\u25CF  Camera frustum guides enabled");
    dispatchCommand(kCommandToggleLookTargetGuides);
    EXPECT_FALSE(appState.showLookTargets);
    EXPECT_EQ(appState.statusText, L"\u25CF  Camera look-target and coverage guides hidden");
    // Guide toggles change only the view and status text: no snapshot and no dirty flag.
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
}

TEST_F(CommandDispatcherTest, WorkspaceResetRestoresThePanels) {
    // Moves each workspace setting away from its default so that the reset has something to
    // restore.
    appState.activeRailPanel = RailPanel::Materials;
    appState.leftToolsOpen = false;
    appState.outlinerSearchText = L"cube";
    appState.project.scene.timelineSettings.showTimelinePanel = false;
    appState.timelineSelectedRow = 3;
    appState.inspectorScroll = 90;
    appState.inspectorCameraOpen = false;
    appState.inspectorNotesOpen = false;
    // The timeline panel flag lives in the project, yet the reset pushes no snapshot and leaves
    // dirty unset.
    dispatchCommand(kCommandResetWorkspace);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Outliner);
    EXPECT_TRUE(appState.leftToolsOpen);
    EXPECT_TRUE(appState.outlinerSearchText.empty());
    EXPECT_TRUE(appState.project.scene.timelineSettings.showTimelinePanel);
    // The selected timeline row resets to 1, not 0.
    EXPECT_EQ(appState.timelineSelectedRow, 1);
    EXPECT_EQ(appState.inspectorScroll, 0);
    EXPECT_TRUE(appState.inspectorCameraOpen && appState.inspectorNotesOpen);
    EXPECT_FALSE(appState.dirty);
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_EQ(appState.statusText, L"\u25CF  Workspace reset to the Phase 65.5.1 imported mesh edit safety layout");
}

}  // namespace
}  // namespace bh
