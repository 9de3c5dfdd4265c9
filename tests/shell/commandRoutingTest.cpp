// The real main window: its buttons reach the dispatcher and their commands change the document,
// the workspace or the view, as a person clicking them would see.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/testing.h"
#include "scene/commandIds.h"
#include "shell/controlTable.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

TEST_F(StudioWindowTest, ButtonsRunTheirCommands) {
    click(C::snapButton);
    EXPECT_TRUE(appState.snapEnabled);
    click(C::rotateToolButton);
    EXPECT_EQ(appState.transformTool, TransformTool::Rotate);
    click(C::orbitNavButton);
    click(C::dollyNavButton);
    EXPECT_EQ(appState.navigationMode, NavigationMode::Dolly);
    click(C::shadingButton);  // Lit cycles to Material Preview
    EXPECT_EQ(appState.project.scene.viewportShadingMode, ShadingMode::MaterialPreview);
    click(C::railHistoryButton);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::History);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Left panel: History");
}

TEST_F(StudioWindowTest, RailSlotsFollowTheActivePanel) {
    const std::size_t before = appState.project.scene.objects.size();
    click(C::railSceneButton);
    click(C::railActionButton1);  // Scene: Add Light
    ASSERT_EQ(appState.project.scene.objects.size(), before + 1);
    EXPECT_EQ(appState.project.scene.objects.back().kind, ObjectKind::Light);
    click(C::railHistoryButton);
    click(C::railActionButton0);  // History: Undo
    EXPECT_EQ(appState.project.scene.objects.size(), before);
    click(C::railActionButton1);  // History: Redo
    EXPECT_EQ(appState.project.scene.objects.size(), before + 1);
}

TEST_F(StudioWindowTest, UndoAndRedoButtons) {
    click(C::rotateToolButton);
    ASSERT_TRUE(appState.undoStack.empty());
    appState.selectedObjectId = appState.project.scene.objects.front().id;
    sendMessage(main, WM_COMMAND, kCommandDelete, 0);  // Delete Selected, as a menu sends it
    const std::size_t after = appState.project.scene.objects.size();
    click(C::undoButton);
    EXPECT_EQ(appState.project.scene.objects.size(), after + 1);
    click(C::redoButton);
    EXPECT_EQ(appState.project.scene.objects.size(), after);
}

// The main window's own keys work whichever control has the focus; in the viewport Ctrl+F stays
// the viewport's.
TEST_F(StudioWindowTest, MainWindowKeysFromAnyFocusedControl) {
    setFocus(control(C::nameEdit));
    typeKey(VK_F6);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Assets);
    setFocus(control(C::outlinerList));
    typeKey('F', kControl);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Outliner);
    EXPECT_EQ(getFocus(), control(C::outlinerSearchEdit));
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Outliner search focused");
    setFocus(control(C::viewportWindow));
    typeKey(VK_F7);
    EXPECT_FALSE(appState.leftToolsOpen);
    appState.activeRailPanel = RailPanel::Scene;
    typeKey('F', kControl);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Scene);
    EXPECT_EQ(getFocus(), control(C::viewportWindow));
}

// Undo and redo keys work after a command from the menu bar or a shelf button, whose button
// keeps the keyboard focus; an edit field keeps Ctrl+Z for its own text.
TEST_F(StudioWindowTest, UndoKeysReachTheDocumentFromMenuAndShelfButtons) {
    const Material before = appState.project.scene.objects.front().material;
    scriptMenuAnswer(kCommandMaterialPresetGold);  // Material > Presets > Brushed Gold
    click(C::materialMenuButton);
    ASSERT_NE(appState.project.scene.objects.front().material, before);
    ASSERT_EQ(getFocus(), control(C::materialMenuButton));
    typeKey('Z', kControl);
    processPendingEvents();
    EXPECT_EQ(appState.project.scene.objects.front().material, before);
    click(C::snapButton);
    typeKey('Y', kControl);
    processPendingEvents();
    EXPECT_NE(appState.project.scene.objects.front().material, before);

    const std::size_t undoSteps = appState.undoStack.size();
    setFocus(control(C::outlinerSearchEdit));
    typeKey('Z', kControl);
    processPendingEvents();
    EXPECT_EQ(appState.undoStack.size(), undoSteps);
}

}  // namespace
}  // namespace bh
