// The preset and capsule browser panels in the running main window: showing or hiding a browser
// relays the inspector out at once (also when undo brings the other state back), the labels and
// filter buttons follow the browser state, and the panel's buttons apply what they show, undone
// in one step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/testing.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "shell/inspector.h"
#include "shell/menuTable.h"
#include "shell/statusLine.h"
#include "shell/workspaceFile.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

class BrowserPanelsTest : public StudioWindowTest {
protected:
    void SetUp() override {
        std::error_code error;
        folder = std::filesystem::temp_directory_path(error) / ("brimholt-browsers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder, error);
        previousWorkspaceFile = workspaceIniPath();
        setWorkspaceIniPathForTesting(folder / kWorkspaceFileName);
        StudioWindowTest::SetUp();
    }
    void TearDown() override {
        resetPlatformForTest();
        setWorkspaceIniPathForTesting(previousWorkspaceFile);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Scrolls the inspector until the control is shown; false when no position shows it.
    bool scrollIntoView(MainControl c) {
        for (std::int32_t scroll = 0; scroll <= appState.inspectorMaxScroll; scroll += 60) {
            setInspectorScroll(scroll);
            processPendingEvents();
            if (isWindowVisible(control(c))) return true;
        }
        return false;
    }

    std::wstring menuLabel(std::int32_t menuId, std::int32_t commandId) {
        for (const MenuItem& item : buildMenuItems(menuId))
            if (item.id == commandId) return item.label;
        return L"";
    }

    std::filesystem::path folder;
    std::filesystem::path previousWorkspaceFile;  // the binary's own folder, given back afterwards
};

TEST_F(BrowserPanelsTest, ShowingAndHidingRelaysTheInspectorAtOnce) {
    ASSERT_TRUE(scrollIntoView(C::capsuleApplyButton));
    EXPECT_TRUE(dispatchCommand(kCommandToggleCapsuleBrowser).handled);
    EXPECT_FALSE(isWindowVisible(control(C::capsuleBrowserTitleLabel)));
    EXPECT_FALSE(isWindowVisible(control(C::capsuleApplyButton)));
    EXPECT_FALSE(scrollIntoView(C::capsuleApplyButton));
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Capsule browser hidden");
    EXPECT_EQ(menuLabel(kMenuCapsules, kCommandToggleCapsuleBrowser), L"Capsule Panel: Hidden");
    dispatchCommand(kCommandToggleCapsuleBrowser);
    EXPECT_TRUE(scrollIntoView(C::capsuleApplyButton));
    EXPECT_EQ(menuLabel(kMenuCapsules, kCommandToggleCapsuleBrowser), L"Capsule Panel: Shown");

    // Undo brings a shown panel back even though the toggle itself takes no undo step.
    pushUndoSnapshot();
    ASSERT_TRUE(scrollIntoView(C::presetApplyButton));
    dispatchCommand(kCommandTogglePresetBrowser);
    EXPECT_FALSE(isWindowVisible(control(C::presetBrowserTitleLabel)));
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Preset browser hidden");
    undo();
    processPendingEvents();
    EXPECT_TRUE(appState.project.scene.presetBrowser.visible);
    EXPECT_TRUE(scrollIntoView(C::presetApplyButton));
}

TEST_F(BrowserPanelsTest, LabelsFollowTheBrowsers) {
    dispatchCommand(kCommandCapsuleCategoryObjectKit);
    EXPECT_EQ(textOf(control(C::capsuleFilterButton)), L"Filter: Object Kit");
    EXPECT_EQ(textOf(control(C::capsuleBrowserStatusLabel)), L"Capsules: Basic Primitive Kit [Object Kit] 3 visible, applied 0");
    dispatchCommand(kCommandNextCapsule);
    EXPECT_EQ(textOf(control(C::capsuleBrowserDescriptionLabel)).rfind(L"Object Kit / Single Cube Capsule Creates", 0), 0u);
    dispatchCommand(kCommandPresetCategoryMaterial);
    EXPECT_EQ(textOf(control(C::presetFilterButton)), L"Filter: Material");
    EXPECT_EQ(textOf(control(C::presetBrowserStatusLabel)),
              L"Preset Browser: Brimholt Blue Material  Category Material  (5 visible)");
    EXPECT_EQ(textOf(control(C::presetBrowserDescriptionLabel)).rfind(L"Brimholt Blue Material / Material Applies", 0),
              0u);
    const std::wstring details = textOf(control(C::inspectorInfoLabel));
    EXPECT_NE(details.find(L"\nPreset status: Preset category: Material\n"), std::wstring::npos);
    EXPECT_NE(details.find(L"\nCapsule status: Selected capsule: Single Cube Capsule\n"), std::wstring::npos);
}

TEST_F(BrowserPanelsTest, PanelButtonsApplyAndUndoTakesItBack) {
    const std::size_t count = appState.project.scene.objects.size();
    // The capsule panel's Next and Apply buttons: the single cube after the kit.
    ASSERT_TRUE(scrollIntoView(C::capsuleNextButton));
    click(C::capsuleNextButton);
    EXPECT_EQ(appState.project.scene.capsuleBrowser.selectedCapsuleId, L"capsule-single-cube");
    ASSERT_TRUE(scrollIntoView(C::capsuleApplyButton));
    click(C::capsuleApplyButton);
    ASSERT_EQ(appState.project.scene.objects.size(), count + 1);
    EXPECT_NE(objectNamed(L"Single Cube Capsule"), nullptr);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Applied capsule: Single Cube Capsule");
    dispatchCommand(kCommandUndo);
    EXPECT_EQ(appState.project.scene.objects.size(), count);
    EXPECT_EQ(objectNamed(L"Single Cube Capsule"), nullptr);

    // The preset panel's Apply button runs the selected starter.
    ASSERT_TRUE(scrollIntoView(C::presetApplyButton));
    click(C::presetApplyButton);
    EXPECT_EQ(appState.project.scene.objects.size(), count + 4);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Applied starter preset: Clean Modeling Scene");
    dispatchCommand(kCommandUndo);
    EXPECT_EQ(appState.project.scene.objects.size(), count);
}

}  // namespace
}  // namespace bh
