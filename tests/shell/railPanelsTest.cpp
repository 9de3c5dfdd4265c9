// The rail panels' texts: titles, descriptions and action labels for every panel value, and the
// details built from the live state.
#include <gtest/gtest.h>

#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/applicationReset.h"
#include "shell/railPanels.h"
#include "tests/shell/shellFixtures.h"

namespace bh {
namespace {

// Panel values 0 to 4 each have their own title, description and action labels. Out-of-range
// values such as 5 and -1 fall back to the OUTLINER title but get an empty description and empty
// labels.
TEST(RailPanels, TextsForEveryPanelValue) {
    struct Case {
        int panel;
        const wchar_t* title;
        bool hasDescription;
        const wchar_t* firstAction;
        const wchar_t* lastAction;
    };
    const Case cases[] = {
        {0, L"OUTLINER", true, L"New Empty", L"New Group"},
        {1, L"ASSETS", true, L"Import glTF", L"Open Project"},
        {2, L"MATERIALS", true, L"Preset Browser", L"Assign Faces"},
        {3, L"SCENE", true, L"Add Camera", L"Frustums"},
        {4, L"HISTORY", true, L"Undo", L"Open"},
        {5, L"OUTLINER", false, L"", L""},
        {-1, L"OUTLINER", false, L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(railPanelTitle(c.panel), c.title) << c.panel;
        EXPECT_EQ(!railPanelDescription(c.panel).empty(), c.hasDescription) << c.panel;
        EXPECT_EQ(railActionLabel(c.panel, 0), c.firstAction) << c.panel;
        // Index 5 is the last action on every valid panel, so each panel has six actions, indices
        // 0 to 5.
        EXPECT_EQ(railActionLabel(c.panel, 5), c.lastAction) << c.panel;
    }
    // Panel 1's indices just outside that range, 6 and -1, give empty labels.
    EXPECT_EQ(railActionLabel(1, 6), L"");
    EXPECT_EQ(railActionLabel(1, -1), L"");
    EXPECT_EQ(railPanelDescription(4), L"Undo/redo, save/open, workspace reset, and recent state reminders.");
}

TEST(RailPanels, ClampAndActiveButton) {
    EXPECT_EQ(clampRailPanel(4), 4);
    // An out-of-range value goes to 0 (Outliner), not to the nearest bound: 5 gives 0 rather than
    // 4.
    EXPECT_EQ(clampRailPanel(5), 0);
    EXPECT_EQ(clampRailPanel(-3), 0);
    // Copies appState now, so the assignment below is undone when the test ends.
    AppStateRestore restore;
    appState.activeRailPanel = RailPanel::Scene;
    EXPECT_TRUE(isRailButtonActive(kCommandRailScene));
    EXPECT_FALSE(isRailButtonActive(kCommandRailOutliner));
    // kCommandRailHistory + 1 is past the last rail command, so it matches no panel.
    EXPECT_FALSE(isRailButtonActive(kCommandRailHistory + 1));
    EXPECT_FALSE(isRailButtonActive(kCommandSelectTool));
}

TEST(RailPanels, DetailsFromTheLiveState) {
    AppStateRestore restore;
    // Starts from a known state: nothing to undo or redo, saved, no active camera, frustums and
    // look targets shown.
    resetApplicationState();
    EXPECT_EQ(railPanelDetails(4), L"Undo 0 | Redo 0 | Saved");
    EXPECT_EQ(railPanelDetails(2), L"Select an object to edit material slots, presets, and capsule application.");
    EXPECT_EQ(railPanelDetails(3), L"Active camera: none | Frustums on | Look targets on");
    // Only the Outliner panel has no details line.
    EXPECT_EQ(railPanelDetails(0), L"");

    SceneObject cube;
    cube.id = L"obj-1";
    cube.name = L"Starter Cube";
    cube.material.name = L"Blue";
    SceneObject camera;
    camera.id = L"obj-2";
    camera.name = L"Camera";
    camera.kind = ObjectKind::Camera;
    appState.project.scene.objects = {cube, camera};
    appState.project.scene.activeCameraId = L"obj-2";
    appState.selectedObjectId = L"obj-1";
    appState.showLookTargets = false;
    appState.dirty = true;
    appState.importReport = L"Import report: none";

    EXPECT_EQ(railPanelDetails(2), L"Selected: Starter Cube | Material Blue | Slots 1");  // empty slot list
    // Once the slot list has entries, the count follows its size.
    appState.project.scene.objects[0].materialSlots.resize(3);
    EXPECT_EQ(railPanelDetails(2), L"Selected: Starter Cube | Material Blue | Slots 3");
    EXPECT_EQ(railPanelDetails(3), L"Active camera: Camera | Frustums on | Look targets off");
    EXPECT_EQ(railPanelDetails(4), L"Undo 0 | Redo 0 | Unsaved changes");
    // The 2 is the number of scene objects. The import report follows on a new line.
    EXPECT_EQ(railPanelDetails(1),
              L"Project assets: 2 scene objects. Phase 65 glTF/GLB import is live; OBJ/MTL import/export "
              L"and glTF export remain live.\nImport report: none");

    // An active camera id naming an object of another kind counts as none.
    appState.project.scene.activeCameraId = L"obj-1";
    EXPECT_EQ(railPanelDetails(3), L"Active camera: none | Frustums on | Look targets off");
}

}  // namespace
}  // namespace bh
