// The Modifier menu's and the curve commands' ids reach their handlers with the right arguments.
#include <gtest/gtest.h>

#include "modelling/modifierEntries.h"
#include "scene/commandIds.h"
#include "shell/commandDispatcher.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// Gives the selected cube one entry of each of nine modifier types, sends command ids through
// dispatchCommand, and checks the cube's stack and the app state afterwards. With one entry per
// type, entryOf can find the entry a command changed by its type alone. When no entry has that
// type, entryOf returns a shared default entry. Commands within a test run in sequence, so each
// check depends on the state the earlier commands left, such as the active index and the Twist's
// position in the stack.
class ModifierDispatch : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        SceneObject& cube = addSelected(makeCubeObject());
        // The order of this list fixes the stack indices the stack test relies on: Bend sits at 5
        // and Twist at 6.
        for (const wchar_t* type : {L"Mirror", L"Array", L"Bevel", L"Solidify", L"Subdivision", L"Bend", L"Twist",
                                    L"Taper", L"Lattice"}) {
            // Each entry is made against the cube as it stands, so the new entry's id can follow
            // those already pushed.
            cube.modifierStack.push_back(makeModifierEntry(cube, type));
        }
    }
    // Returns the first entry of the type, else a function-local static default entry. That entry
    // is returned const so no test can change it, and its type reads "Unknown", which the removal
    // check relies on.
    const ModifierEntry& entryOf(const std::wstring& type) {
        for (const ModifierEntry& e : selectedObject().modifierStack) {
            if (e.type == type) return e;
        }
        static const ModifierEntry none;
        return none;
    }
};

TEST_F(ModifierDispatch, AddIdsAppendTheirTypes) {
    const wchar_t* types[] = {L"Mirror", L"Array", L"Bevel", L"Solidify", L"Subdivision",
                              L"Bend",   L"Twist", L"Taper", L"Lattice"};
    // The add ids are taken as consecutive and in the same order as `types`, so `id -
    // kCommandAddMirrorModifier` indexes the array; for example, the first id plus 2 must append
    // "Bevel".
    for (std::int32_t id = kCommandAddMirrorModifier; id <= kCommandAddLatticeModifier; ++id) {
        ASSERT_TRUE(dispatchCommand(id).handled) << id;
        EXPECT_EQ(selectedObject().modifierStack.back().type, types[id - kCommandAddMirrorModifier]) << id;
    }
    // An unknown add id still appends an entry, typed "LegacyUnknown"; only the appended type is
    // checked, not `handled`.
    dispatchCommand(kCommandAddUnknownModifier);
    EXPECT_EQ(selectedObject().modifierStack.back().type, L"LegacyUnknown");
}

TEST_F(ModifierDispatch, ParameterIdsStepTheirParameters) {
    const struct {
        std::int32_t id;
        const wchar_t* type;
        const wchar_t* key;
        double expected;  // from the new entry's default
    } cases[] = {
        {kCommandArrayCountUp, L"Array", L"count", 4},
        {kCommandArrayCountDown, L"Array", L"count", 3},
        {kCommandArrayOffsetXUp, L"Array", L"offsetX", 1.5},
        {kCommandArrayOffsetXDown, L"Array", L"offsetX", 1.25},
        {kCommandArrayOffsetYUp, L"Array", L"offsetY", 0.25},
        {kCommandArrayOffsetYDown, L"Array", L"offsetY", 0},
        {kCommandArrayOffsetZUp, L"Array", L"offsetZ", 0.25},
        {kCommandArrayOffsetZDown, L"Array", L"offsetZ", 0},
        {kCommandBevelAmountUp, L"Bevel", L"amount", 0.10},
        {kCommandBevelAmountDown, L"Bevel", L"amount", 0.08},
        {kCommandBevelSegmentsUp, L"Bevel", L"segments", 2},
        {kCommandBevelSegmentsDown, L"Bevel", L"segments", 1},
        {kCommandSolidifyThicknessUp, L"Solidify", L"thickness", 0.17},
        {kCommandSolidifyThicknessDown, L"Solidify", L"thickness", 0.12},
        {kCommandSolidifyOffsetUp, L"Solidify", L"offset", 0.1},
        {kCommandSolidifyOffsetDown, L"Solidify", L"offset", 0},
        {kCommandSubdivisionViewportLevelUp, L"Subdivision", L"viewportLevels", 2},
        {kCommandSubdivisionViewportLevelDown, L"Subdivision", L"viewportLevels", 1},
        {kCommandSubdivisionRenderLevelUp, L"Subdivision", L"renderLevels", 2},
        {kCommandSubdivisionRenderLevelDown, L"Subdivision", L"renderLevels", 1},
        {kCommandSubdivisionSmoothnessUp, L"Subdivision", L"smoothness", 0.75},
        {kCommandSubdivisionSmoothnessDown, L"Subdivision", L"smoothness", 0.65},
        {kCommandBendAngleUp, L"Bend", L"angle", 60},
        {kCommandBendAngleDown, L"Bend", L"angle", 45},
        {kCommandTwistAngleUp, L"Twist", L"angle", 105},
        {kCommandTwistAngleDown, L"Twist", L"angle", 90},
        {kCommandTaperStrengthUp, L"Taper", L"strength", 0.45},
        {kCommandTaperStrengthDown, L"Taper", L"strength", 0.35},
        {kCommandLatticeCellsUp, L"Lattice", L"cells", 4},
        {kCommandLatticeCellsDown, L"Lattice", L"cells", 3},
    };
    // The cases act on the fixture's single entry of each type, so each Down step starts from its
    // Up step's result; for example, Array count goes 3 → 4 → 3.
    for (const auto& c : cases) {
        ASSERT_TRUE(dispatchCommand(c.id).handled) << c.id;
        // The -99 fallback makes a missing parameter fail rather than match; the 1e-9 tolerance
        // absorbs sums such as 0.08 + 0.02.
        EXPECT_NEAR(getModifierParamNumber(entryOf(c.type), c.key, -99), c.expected, 1e-9) << c.id;
    }
}

TEST_F(ModifierDispatch, ToggleAxisResetAndStackIds) {
    // Mirror starts with only X on, so Y and Z are turned on first; turning X off then leaves
    // other axes on and is allowed.
    dispatchCommand(kCommandMirrorToggleY);
    EXPECT_TRUE(getModifierParamBool(entryOf(L"Mirror"), L"axisY", false));
    dispatchCommand(kCommandMirrorToggleZ);
    EXPECT_TRUE(getModifierParamBool(entryOf(L"Mirror"), L"axisZ", false));
    dispatchCommand(kCommandMirrorToggleX);
    EXPECT_FALSE(getModifierParamBool(entryOf(L"Mirror"), L"axisX", true));

    appState.activeModifierIndex = 6;  // the Twist
    // The deformer axis and reset commands act on the active entry, here the Twist at index 6.
    dispatchCommand(kCommandDeformerAxisX);
    EXPECT_EQ(getModifierParamText(entryOf(L"Twist"), L"axis", L""), L"X");
    dispatchCommand(kCommandDeformerAxisZ);
    EXPECT_EQ(getModifierParamText(entryOf(L"Twist"), L"axis", L""), L"Z");
    // The reset sets the axis to Y, whatever the Twist had before.
    dispatchCommand(kCommandDeformerReset);
    EXPECT_EQ(getModifierParamText(entryOf(L"Twist"), L"axis", L""), L"Y");

    // Previous and next move the active index one step each way: 6 → 5 → 6.
    dispatchCommand(kCommandPreviousModifier);
    EXPECT_EQ(appState.activeModifierIndex, 5);
    dispatchCommand(kCommandNextModifier);
    EXPECT_EQ(appState.activeModifierIndex, 6);
    // Moving up swaps the Twist with the Bend at 5. Moving down only brings the Twist back to 6 if
    // the active index followed it to 5.
    dispatchCommand(kCommandMoveModifierUp);
    EXPECT_EQ(selectedObject().modifierStack[5].type, L"Twist");
    dispatchCommand(kCommandMoveModifierDown);
    EXPECT_EQ(selectedObject().modifierStack[6].type, L"Twist");
    dispatchCommand(kCommandToggleModifierEnabled);
    EXPECT_FALSE(entryOf(L"Twist").enabled);
    // Toggling and removal act on the active Twist. After removal entryOf finds no Twist and falls
    // back to its default entry.
    dispatchCommand(kCommandRemoveModifier);
    EXPECT_EQ(entryOf(L"Twist").type, L"Unknown");  // removed

    // For these ids only that dispatch reports them handled is checked; their effects are not.
    for (std::int32_t id : {kCommandArrayResetOffsets, kCommandSolidifyReset, kCommandSubdivisionReset,
                            kCommandAddCurvePoint, kCommandDeleteCurvePoints, kCommandCurveToMesh})
        EXPECT_TRUE(dispatchCommand(id).handled) << id;
}

}  // namespace
}  // namespace bh
