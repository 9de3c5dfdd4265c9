// The capsule browser: filtering and stepping with wrap-around, stale saved selections, the
// catalog items, previews that leave the document alone, and the apply routes with their object
// budget and their one undo step.
#include <gtest/gtest.h>

#include "capsulesFixture.h"
#include "materials/capsuleBrowser.h"
#include "scene/commandIds.h"
#include "scene/documentStatus.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"

namespace bh {
namespace {

class CapsuleBrowserTest : public CapsulesTest {
protected:
    // The browser state is part of the scene, so project comparisons and undo snapshots include
    // it.
    CapsuleBrowserState& browser() { return scene().capsuleBrowser; }
    // Writes the saved id directly, with no status text and without touching the preview flag,
    // unlike a step.
    void select(const std::wstring& id) { browser().selectedCapsuleId = id; }
};

// Each case sets a filter and a saved selection, steps, and names the row it lands on.
TEST_F(CapsuleBrowserTest, StepsWrapWithinTheFilter) {
    const struct {
        std::wstring filter;
        std::wstring start;
        int delta;
        std::wstring expected;
    } cases[] = {
        {L"Workflow", L"capsule-workflow-clean-render", 1, L"capsule-workflow-clean-render"},
        {L"Workflow", L"capsule-workflow-clean-render", -1, L"capsule-workflow-clean-render"},
        {L"All", L"capsule-material-pack-authoring", 1, L"capsule-basic-primitive-kit"},
        {L"All", L"capsule-basic-primitive-kit", -1, L"capsule-material-pack-authoring"},
        {L"Lighting", L"capsule-lighting-moonlit-blue", 1, L"capsule-lighting-three-point"},
        {L"Lighting", L"capsule-lighting-three-point", -1, L"capsule-lighting-moonlit-blue"},
        // A selection outside the list counts as its first row.
        {L"Starter", L"capsule-single-cube", 1, L"capsule-starter-product-shot"},
        {L"All", L"no-such-capsule", 1, L"capsule-single-cube"},
        {L"Bogus", L"capsule-single-cube", 1, L"capsule-single-sphere"},  // normalised to All
    };
    for (const auto& c : cases) {
        browser().categoryFilter = c.filter;
        select(c.start);
        // The preview is armed and the document marked clean before each step, so the checks show
        // that the step itself disarms the preview and marks the document dirty.
        browser().previewArmed = true;
        setDirty(false);
        stepCapsuleSelection(c.delta);
        // The id is narrowed character by character for the failure message; the ids here are
        // plain ASCII.
        EXPECT_EQ(browser().selectedCapsuleId, c.expected) << std::string(c.start.begin(), c.start.end());
        EXPECT_FALSE(browser().previewArmed);
        EXPECT_TRUE(appState.dirty);
        EXPECT_EQ(appState.statusText, L"\u25CF  Selected capsule: " + findSelectedCapsule()->label);
    }
    // Stepping changes the document but pushes no undo step.
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(CapsuleBrowserTest, CategoriesAndStaleSelections) {
    // Choosing a category selects that filter's first row and reports the category in the status.
    setCapsuleCategory(L"Starter");
    EXPECT_EQ(browser().selectedCapsuleId, L"capsule-starter-clean-modeling");
    EXPECT_EQ(appState.statusText, L"\u25CF  Capsule category: Starter");
    // Filters are case-sensitive; an unknown name falls back to All, and the selection becomes
    // All's first row.
    setCapsuleCategory(L"lighting");  // wrong case: All
    EXPECT_EQ(browser().categoryFilter, L"All");
    EXPECT_EQ(browser().selectedCapsuleId, L"capsule-basic-primitive-kit");

    // A saved id that names no capsule: the first row is shown, the id is kept under "All" ...
    select(L"capsule-from-a-newer-file");
    // findSelectedCapsule returns the first row for an unknown id; under All it leaves the saved
    // id as it is.
    EXPECT_EQ(findSelectedCapsule()->id, L"capsule-basic-primitive-kit");
    EXPECT_EQ(browser().selectedCapsuleId, L"capsule-from-a-newer-file");
    // ... and replaced by the filter's first row when the first row is filtered out.
    browser().categoryFilter = L"Material";
    EXPECT_EQ(findSelectedCapsule()->id, L"capsule-material-blue-anodized");
    // With the first row of All filtered out, the lookup writes the filter's first row back into
    // the saved id.
    EXPECT_EQ(browser().selectedCapsuleId, L"capsule-material-blue-anodized");
    // A row hidden by the filter gives way to the filter's first row.
    select(L"capsule-single-cube");
    // The object-kit cube is not a Material row, so the lookup gives the Material filter's first
    // row instead.
    EXPECT_EQ(findSelectedCapsule()->id, L"capsule-material-blue-anodized");
}

TEST_F(CapsuleBrowserTest, CatalogItemsSelectByTableRow) {
    browser().categoryFilter = L"Material";
    browser().previewArmed = true;
    // Row command 13 selects table row 13, the Moonlit Blue lighting row, and resets the filter to
    // All so the row is visible.
    EXPECT_TRUE(dispatchCommand(kFirstCapsuleRowCommand + 13).handled);
    EXPECT_EQ(browser().categoryFilter, L"All");
    EXPECT_EQ(browser().selectedCapsuleId, L"capsule-lighting-moonlit-blue");
    EXPECT_FALSE(browser().previewArmed);
    EXPECT_EQ(appState.statusText, L"\u25CF  Selected capsule: Moonlit Blue Setup");
    const CapsuleBrowserState before = browser();
    // The table has 21 rows, so row 21 and the last id of the command range have no row and are
    // not handled.
    for (const std::int32_t id : {kFirstCapsuleRowCommand + 21, kEndCapsuleRowCommands - 1})
        EXPECT_FALSE(dispatchCommand(id).handled) << id;
    EXPECT_TRUE(browser() == before);
}

TEST_F(CapsuleBrowserTest, TextsOfTheBrowser) {
    // The summary has the form "Capsules: <label> [<filter>] <visible rows> visible, applied
    // <count>".
    EXPECT_EQ(buildCapsuleBrowserSummary(), L"Capsules: Basic Primitive Kit [All] 21 visible, applied 0");
    setCapsuleCategory(L"Workflow");
    // The applied count is set directly to show that the summary reports it as stored.
    browser().appliedCapsuleCount = 7;
    EXPECT_EQ(buildCapsuleBrowserSummary(), L"Capsules: Clean Render Workflow [Workflow] 1 visible, applied 7");
    EXPECT_EQ(buildCapsulePreviewText(),
              L"Workflow / Clean Render Workflow Documents the clean active-camera still workflow: camera view, "
              L"active camera export, and helper overlay suppression from Phase 56. Manifest: Commands: render "
              L"settings reference only. No scene mutation in Phase 60. Preview-only workflow capsule.");
}

TEST_F(CapsuleBrowserTest, PreviewLeavesTheDocumentAlone) {
    addSelectedMesh();
    select(L"capsule-starter-product-shot");
    const std::vector<SceneObject> objects = scene().objects;
    // Previewing shows one dialog whose text is the preview text of the selected row.
    const std::vector<ShownDialog> shown = dialogsDuring(previewSelectedCapsule);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"Brimholt Capsule Preview");
    EXPECT_EQ(shown[0].message, buildCapsulePreviewText());
    EXPECT_TRUE(scene().objects == objects);
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
    // Previewing arms the preview but leaves the document clean, with no undo step and the objects
    // as they were.
    EXPECT_TRUE(browser().previewArmed);
    EXPECT_EQ(appState.statusText, L"\u25CF  Previewed capsule: Product Shot Starter");
    // A step after a preview disarms it and marks the document dirty, as any step does.
    stepCapsuleSelection(1);
    EXPECT_FALSE(browser().previewArmed);
    EXPECT_TRUE(appState.dirty);
}

// With nothing to select (an empty table, which the built-in one never is), preview and apply
// refuse by id and change nothing, the material apply does nothing, and the texts say there is
// no capsule.
TEST_F(CapsuleBrowserTest, NothingToSelectIsRefused) {
    const EmptyTableStandIn<CapsuleRecord> emptyTable(setCapsuleTableForTesting);
    addSelectedMesh();
    setDirty(false);
    const Project before = appState.project;
    for (const std::int32_t id : {kCommandPreviewCapsule, kCommandApplyCapsule, kCommandApplyCapsuleMaterial}) {
        // The status is reset before each command so each command's own message is checked; the
        // material apply leaves it untouched.
        appState.statusText = L"before";
        EXPECT_TRUE(dialogsDuring([id] { dispatchCommand(id); }).empty()) << id;
        EXPECT_EQ(appState.statusText, id == kCommandApplyCapsuleMaterial ? L"before" : L"\u25CF  No capsule selected")
            << id;
    }
    EXPECT_EQ(buildCapsulePreviewText(), L"No capsule selected.");
    EXPECT_EQ(buildCapsuleBrowserSummary(), L"Capsules: No capsule [All] 0 visible, applied 0");
    EXPECT_TRUE(appState.project == before);
    EXPECT_FALSE(appState.dirty);
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(CapsuleBrowserTest, PrimitiveKitIsOneUndoStep) {
    // Five objects come first so the kit's ids and indices follow them: the new objects take
    // indices 5 to 7 and ids obj-6 to obj-8.
    fillSceneTo(5);
    ASSERT_TRUE(dispatchCommand(kCommandApplyCapsule).handled);
    // The kit adds three objects: a cube, a sphere and a ground plane.
    ASSERT_EQ(objectCount(), 8u);
    const std::wstring names[] = {L"Capsule Cube", L"Capsule Sphere", L"Capsule Ground Plane"};
    const std::wstring primitives[] = {L"Cube", L"Sphere", L"Plane"};
    for (int i = 0; i < 3; ++i) {
        const SceneObject& object = scene().objects[static_cast<std::size_t>(5 + i)];
        EXPECT_EQ(object.name, names[i]);
        EXPECT_EQ(object.mesh.primitive, primitives[i]);
        EXPECT_EQ(object.id, L"obj-" + std::to_wstring(6 + i));
        ASSERT_EQ(object.materialSlots.size(), 1u);
    }
    EXPECT_EQ(scene().objects[6].materialSlots[0].name, L"Preview Glass");
    EXPECT_DOUBLE_EQ(scene().objects[6].materialSlots[0].alpha, 0.42);
    EXPECT_DOUBLE_EQ(scene().objects[7].transform.scale.x, 3.2);
    // The sphere, the middle object of the kit, becomes the selection.
    EXPECT_EQ(appState.selectedObjectId, scene().objects[6].id);
    // A browser apply counts once and records the id of the row it applied.
    EXPECT_EQ(browser().appliedCapsuleCount, 1);
    EXPECT_EQ(browser().lastAppliedCapsuleId, L"capsule-basic-primitive-kit");
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied capsule: Basic Primitive Kit");
    ASSERT_EQ(appState.undoStack.size(), 1u);
    undo();
    EXPECT_EQ(objectCount(), 5u);
    // The applied count is part of the undo snapshot, so undo takes it back to 0 with the objects.
    EXPECT_EQ(browser().appliedCapsuleCount, 0);
}

TEST_F(CapsuleBrowserTest, ObjectCapsulesStepAlongByTheObjectCount) {
    const struct {
        std::size_t before;
        double x;
    } cases[] = {{0, 1.35}, {1, 1.7}, {4, 2.75}, {5, 1.35}, {9, 2.75}, {10, 1.35}};
    select(L"capsule-single-cube");
    for (const auto& c : cases) {
        // The scene is cleared before each case so the object count before the apply is exactly
        // c.before.
        appState.project.scene.objects.clear();
        fillSceneTo(c.before);
        applySelectedCapsule();
        ASSERT_EQ(objectCount(), c.before + 1);
        const SceneObject& cube = scene().objects.back();
        EXPECT_EQ(cube.name, L"Single Cube Capsule");
        EXPECT_EQ(cube.material.name, L"Brimholt Blue");
        // The cube gets a plain material with no capsule id of its own.
        EXPECT_TRUE(cube.material.capsuleId.empty());
        EXPECT_NEAR(cube.transform.position.x, c.x, 1e-12) << c.before;
        EXPECT_DOUBLE_EQ(cube.transform.position.y, 0.5);
    }
}

TEST_F(CapsuleBrowserTest, KitBudget) {
    // 254 objects: the kit's three would pass the budget; a single cube still fits.
    fillSceneTo(254);
    // One snapshot pushed and undone gives a redo entry, so the refusal can be shown to leave both
    // stacks alone.
    pushUndoSnapshot();
    undo();
    const auto undoBefore = appState.undoStack;
    const auto redoBefore = appState.redoStack;
    // The kit's refusal shows no dialog, only a status message.
    EXPECT_TRUE(dialogsDuring(applySelectedCapsule).empty());
    EXPECT_EQ(appState.statusText, L"\u25CF  Capsule blocked: primitive kit exceeds object budget");
    EXPECT_EQ(objectCount(), 254u);
    EXPECT_TRUE(appState.undoStack == undoBefore);
    EXPECT_TRUE(appState.redoStack == redoBefore);
    EXPECT_EQ(browser().appliedCapsuleCount, 0);

    select(L"capsule-single-cube");
    applySelectedCapsule();
    applySelectedCapsule();
    // Two single cubes take the scene from 254 to 255 and then to exactly 256.
    EXPECT_EQ(objectCount(), 256u);
    const std::size_t steps = appState.undoStack.size();
    // A third cube would make 257; this refusal shows a dialog and pushes no undo step.
    const std::vector<ShownDialog> shown = dialogsDuring(applySelectedCapsule);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"Capsule Apply Blocked");
    EXPECT_EQ(appState.statusText, L"\u25CF  Capsule blocked: scene object budget reached");
    EXPECT_EQ(objectCount(), 256u);
    EXPECT_EQ(appState.undoStack.size(), steps);
}

TEST_F(CapsuleBrowserTest, PreviewOnlyCapsulesExplainThemselves) {
    // A preview-only row does not change the scene; applying it only explains itself in a dialog.
    select(L"capsule-material-pack-authoring");
    const std::vector<ShownDialog> shown = dialogsDuring(applySelectedCapsule);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, L"Brimholt Capsules");
    // rfind with position 0 checks that the message begins with this text.
    EXPECT_EQ(shown[0].message.rfind(L"Material Pack Authoring Note is preview-only in Phase 60.\n\nAuthoring", 0), 0u);
    EXPECT_EQ(appState.statusText, L"\u25CF  Preview-only capsule: Material Pack Authoring Note");
    EXPECT_EQ(browser().appliedCapsuleCount, 0);
    EXPECT_EQ(objectCount(), 0u);
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(CapsuleBrowserTest, MaterialLightingAndStarterRowsApplyThroughTheirOwnCommands) {
    // Nothing selected: the material apply refuses and the browser keeps its state.
    select(L"capsule-material-chrome-paint");
    const CapsuleBrowserState before = browser();
    applySelectedCapsule();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select a mesh object before editing materials");
    // A refused apply leaves the browser state untouched, applied count included.
    EXPECT_TRUE(browser() == before);

    addSelectedMesh();
    // The Apply Capsule Material command applies the selected material row with " from Capsules"
    // in the status.
    EXPECT_TRUE(dispatchCommand(kCommandApplyCapsuleMaterial).handled);
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied material capsule: Chrome Paint from Capsules");
    EXPECT_EQ(browser().appliedCapsuleCount, 0);  // the menu shortcut is no browser apply
    applySelectedCapsule();
    // The same row applied from the browser has no suffix and raises the applied count to 1.
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied material capsule: Chrome Paint");
    EXPECT_EQ(browser().appliedCapsuleCount, 1);

    select(L"capsule-lighting-warm-interior");
    // The material command refuses a row that routes to lighting.
    dispatchCommand(kCommandApplyCapsuleMaterial);
    EXPECT_EQ(appState.statusText, L"\u25CF  Selected capsule is not a material capsule");
    applySelectedCapsule();
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied lighting capsule: Warm Interior Glow");
    // The Warm Interior rig adds three lights to the one mesh: 1 + 3 = 4.
    EXPECT_EQ(objectCount(), 4u);

    select(L"capsule-starter-moonlit-lookdev");
    applySelectedCapsule();
    EXPECT_EQ(appState.statusText, L"\u25CF  Applied scene starter capsule: Moonlit Lookdev Starter");
    // The Moonlit Lookdev starter adds three objects, two lights and a camera: 4 + 6 = 10.
    EXPECT_EQ(objectCount(), 10u);
    EXPECT_EQ(browser().appliedCapsuleCount, 3);
    EXPECT_EQ(browser().lastAppliedCapsuleId, L"capsule-starter-moonlit-lookdev");
    EXPECT_EQ(appState.undoStack.size(), 4u);  // Apply Capsule Material, then one per browser apply
}

}  // namespace
}  // namespace bh
