// The preset browser: filtering and stepping with wrap-around, the catalog items, stale saved
// selections, one-line details, previews, and applies through the scene starters and the quick
// material presets (refusals leave the browser as it was).
#include <gtest/gtest.h>

#include "capsulesFixture.h"
#include "materials/presetBrowser.h"
#include "scene/commandIds.h"
#include "scene/documentStatus.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"

namespace bh {
namespace {

class PresetBrowserTest : public CapsulesTest {
protected:
    // Short access to the browser state stored in the scene, which the tests read and edit
    // directly.
    PresetBrowserState& browser() { return scene().presetBrowser; }
};

TEST_F(PresetBrowserTest, CategoriesAndStepsWrap) {
    // Choosing a category selects that category's first preset and reports the category in the
    // status text.
    ASSERT_TRUE(dispatchCommand(kCommandPresetCategoryCamera).handled);
    EXPECT_EQ(browser().selectedPresetId, L"camera-product-hero");
    EXPECT_EQ(appState.statusText, L"\u25CF  Preset category: Camera");
    dispatchCommand(kCommandNextPreset);
    EXPECT_EQ(browser().selectedPresetId, L"camera-orthographic-blueprint");
    EXPECT_EQ(appState.statusText, L"\u25CF  Selected preset: Orthographic Blueprint Camera");
    // Camera holds two presets, so stepping forward from the second wraps back to the first.
    dispatchCommand(kCommandNextPreset);
    EXPECT_EQ(browser().selectedPresetId, L"camera-product-hero");
    dispatchCommand(kCommandPreviousPreset);
    EXPECT_EQ(browser().selectedPresetId, L"camera-orthographic-blueprint");
    EXPECT_EQ(browser().categoryFilter, L"Camera");

    // An unknown category falls back to "All", and the selection moves to the first preset of the
    // whole table.
    setPresetCategory(L"Foo");
    EXPECT_EQ(browser().categoryFilter, L"All");
    EXPECT_EQ(browser().selectedPresetId, L"starter-clean-modeling-scene");
    // Stepping back from the first preset wraps to the last one in the table.
    stepPresetSelection(-1);
    EXPECT_EQ(browser().selectedPresetId, L"anim-ease-showcase");
    // Browser changes mark the document dirty but push no undo step.
    EXPECT_TRUE(appState.dirty);
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(PresetBrowserTest, CatalogItemsResetTheFilter) {
    setPresetCategory(L"Camera");
    // A row command selects that table row and resets the filter to "All", even though Camera was
    // set just before.
    EXPECT_TRUE(dispatchCommand(kFirstPresetRowCommand + 5).handled);
    EXPECT_EQ(browser().categoryFilter, L"All");
    EXPECT_EQ(browser().selectedPresetId, L"mat-preview-glass");
    EXPECT_EQ(appState.statusText, L"\u25CF  Selected preset: Preview Glass Material");
    // The table has 12 rows (0 to 11), so row 12 is not handled and the selection stays as it was.
    EXPECT_FALSE(dispatchCommand(kFirstPresetRowCommand + 12).handled);  // past the table
    EXPECT_EQ(browser().selectedPresetId, L"mat-preview-glass");
}

TEST_F(PresetBrowserTest, TextsAndStaleSelections) {
    EXPECT_EQ(buildPresetBrowserSummary(), L"Preset Browser: Clean Modeling Scene  Category All  (12 visible)");
    browser().selectedPresetId = L"preset-from-a-newer-file";
    // An unknown saved id is shown as the first visible preset.
    EXPECT_EQ(buildPresetBrowserSummary(), L"Preset Browser: Clean Modeling Scene  Category All  (12 visible)");
    browser().categoryFilter = L"Lighting";
    EXPECT_EQ(buildPresetBrowserSummary(), L"Preset Browser: Three-Point Lighting  Category Lighting  (2 visible)");
    // After the summary is built, the stored id is the first Lighting preset, so a stale id does
    // not survive a summary.
    EXPECT_EQ(browser().selectedPresetId, L"lighting-three-point");
    const std::wstring details = buildPresetDetailsText();
    // The details line is the name, then " / ", the category and the description.
    EXPECT_EQ(details, L"Three-Point Lighting / Lighting Preset record for a future key/fill/rim lighting capsule "
                       L"with bounded intensities. Preview-only until Lighting Capsules.");
}

TEST_F(PresetBrowserTest, PreviewShowsTheDetailsOnly) {
    addSelectedMesh();
    const std::vector<SceneObject> objects = scene().objects;
    // dialogsDuring records each dialog shown while the call runs; a preview shows exactly one and
    // edits nothing.
    const std::vector<ShownDialog> shown = dialogsDuring(previewSelectedPreset);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"Preset Preview");
    EXPECT_EQ(shown[0].message, buildPresetDetailsText());
    EXPECT_TRUE(scene().objects == objects);
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_EQ(appState.statusText, L"\u25CF  Previewed preset: Clean Modeling Scene");
}

TEST_F(PresetBrowserTest, StarterAndMaterialPresetsApplyAsOneStep) {
    ASSERT_TRUE(dispatchCommand(kCommandApplyPreset).handled);  // Clean Modeling Scene
    EXPECT_EQ(objectCount(), 4u);
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied starter preset: Clean Modeling Scene");
    // The browser keeps the same status text without the bullet prefix.
    EXPECT_EQ(browser().lastPreviewStatus, L"Applied starter preset: Clean Modeling Scene");
    EXPECT_EQ(appState.undoStack.size(), 1u);

    // The starter leaves a mesh selected, so the material preset has a target.
    selectPresetByIndex(3);  // Brushed Gold, on the starter's cube (selected by the starter)
    applySelectedPreset();
    EXPECT_EQ(findObjectById(appState.selectedObjectId)->material.name, L"Brushed Gold");
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied preset: Brushed Gold Material");
    ASSERT_EQ(appState.undoStack.size(), 2u);
    // Two undos reverse the two applies one at a time, which shows that each apply was a single
    // step.
    undo();
    EXPECT_EQ(findObjectById(appState.selectedObjectId)->material.name, L"Starter Blue");
    undo();
    EXPECT_EQ(objectCount(), 0u);
}

TEST_F(PresetBrowserTest, RefusalsAndPreviewOnlyRows) {
    selectPresetByIndex(2);  // Brimholt Blue Material, nothing selected
    // Clearing the dirty flag first lets the check below prove that the refusal dirtied nothing.
    setDirty(false);
    const PresetBrowserState before = browser();
    applySelectedPreset();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select a mesh object before editing materials");
    EXPECT_TRUE(browser() == before);
    EXPECT_FALSE(appState.dirty);

    // 251 + 6 = 257, so applying the starter is blocked before any object is added.
    fillSceneTo(251);  // the blocking starter's 6 objects would make 257
    selectPresetByIndex(1);  // Animation Blocking Setup: 6 objects
    EXPECT_EQ(dialogsDuring(applySelectedPreset).size(), 1u);
    EXPECT_EQ(appState.statusText, L"\u25CF  Scene starter capsule blocked: scene object budget reached");
    // A blocked apply does not replace the last status with an applied text.
    EXPECT_EQ(browser().lastPreviewStatus, L"Selected preset: Animation Blocking Setup");
    EXPECT_EQ(objectCount(), 251u);

    selectPresetByIndex(8);  // Product Softbox
    const std::vector<ShownDialog> shown = dialogsDuring(applySelectedPreset);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"Preset Browser");
    // rfind with position 0 checks that the message starts with this text.
    EXPECT_EQ(shown[0].message.rfind(L"Product Softbox is preview-only in Phase 60.\n\nPreset record", 0), 0u);
    EXPECT_EQ(appState.statusText, L"\u25CF  Preview-only preset until its capsule phase: Product Softbox");
    EXPECT_EQ(objectCount(), 251u);
    // Neither refusal nor the blocked starter recorded an undo step.
    EXPECT_TRUE(appState.undoStack.empty());
}

// With nothing to select (an empty table, which the built-in one never is), preview and apply
// refuse by id and change nothing, and the texts say there is no preset.
TEST_F(PresetBrowserTest, NothingToSelectIsRefused) {
    const EmptyTableStandIn<PresetRecord> emptyTable(setPresetTableForTesting);
    setDirty(false);
    // The whole project is copied so the final check proves that neither command changed it.
    const Project before = appState.project;
    for (const std::int32_t id : {kCommandPreviewPreset, kCommandApplyPreset}) {
        // The status is cleared so the check below proves that each command set it itself.
        appState.statusText.clear();
        EXPECT_TRUE(dialogsDuring([id] { dispatchCommand(id); }).empty()) << id;
        EXPECT_EQ(appState.statusText, L"\u25CF  No preset selected") << id;
    }
    EXPECT_EQ(buildPresetDetailsText(), L"No preset selected.");
    // With no rows, the summary names no preset and counts 0 visible.
    EXPECT_EQ(buildPresetBrowserSummary(), L"Preset Browser: No preset  Category All  (0 visible)");
    EXPECT_TRUE(appState.project == before);
    EXPECT_FALSE(appState.dirty);
    EXPECT_TRUE(appState.undoStack.empty());
}

}  // namespace
}  // namespace bh
