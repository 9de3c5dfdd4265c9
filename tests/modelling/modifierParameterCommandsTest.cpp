// The Modifier menu's parameter commands: which entry they change, their steps and clamps, the
// bad numbers a file may hold, the toggles and resets, and one undo step per change.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "modelling/modifierCommands.h"
#include "modelling/modifierEntries.h"
#include "modelling/modifierParameterCommands.h"
#include "scene/undoHistory.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// Runs the modifier parameter commands directly on the selected cube and checks the stored
// parameter, the status line, the entry's own status and the undo stack. onlyEntry replaces the
// whole stack with one entry of a type and overwrites one parameter, so each table case starts
// from a known value whatever the previous case left. A command changes the active entry when it
// has the right type, else the first entry of that type, enabled or not. When no entry of the type
// exists, it sets a refusal message and pushes no undo step. Each change that succeeds is one undo
// step.
class ModifierParameterCommands : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        addSelected(makeCubeObject());
    }
    // Returns a reference into the vector, which any reassignment of the stack invalidates, so
    // tests call it again after each rebuild instead of keeping the result.
    ModifierEntry& entry(std::size_t i) { return selectedObject().modifierStack[i]; }
    // A stack holding one entry of the type whose parameter `key` holds `stored`.
    ModifierEntry& onlyEntry(const wchar_t* type, const wchar_t* key, double stored) {
        SceneObject& object = selectedObject();
        // Assigning a fresh one-element stack drops every earlier entry, so the command has only
        // this entry to find, whatever the active index holds.
        object.modifierStack = {makeModifierEntry(object, type)};
        // The value is stored as a number even when it is out of range, such as 1e300, so the
        // commands' clamping is what gets tested.
        setModifierParamNumber(object.modifierStack[0], key, stored);
        return object.modifierStack[0];
    }
};

TEST_F(ModifierParameterCommands, StepsClampIntoEachRange) {
    const struct {
        const wchar_t* type;
        const wchar_t* key;
        double stored;
        std::function<void()> command;
        double expected;
        const wchar_t* message;
    } cases[] = {
        {L"Array", L"count", 32, [] { modifierAdjustArrayCount(1); }, 32, L"Array count: 32"},
        {L"Array", L"count", 2.6, [] { modifierAdjustArrayCount(1); }, 4, L"Array count: 4"},
        {L"Array", L"count", 1, [] { modifierAdjustArrayCount(-1); }, 1, L"Array count: 1"},
        {L"Array", L"offsetY", 11.9, [] { modifierAdjustArrayOffset(L"offsetY", 0.25); }, 12, L"Array offset updated"},
        {L"Bevel", L"amount", 0.41, [] { modifierAdjustBevelAmount(0.02); }, 0.42, L"Bevel amount updated"},
        {L"Bevel", L"segments", 6, [] { modifierAdjustBevelSegments(1); }, 6, L"Bevel segments: 6"},
        {L"Solidify", L"thickness", 0.03, [] { modifierAdjustSolidifyThickness(-0.05); }, 0.01,
         L"Solidify thickness updated"},
        {L"Solidify", L"offset", -0.95, [] { modifierAdjustSolidifyOffset(-0.1); }, -1, L"Solidify offset updated"},
        {L"Subdivision", L"viewportLevels", 3, [] { modifierAdjustSubdivisionLevel(L"viewportLevels", 1); }, 3,
         L"Subdivision viewport level updated"},
        {L"Subdivision", L"renderLevels", 3, [] { modifierAdjustSubdivisionLevel(L"renderLevels", 1); }, 4,
         L"Subdivision render level updated"},
        {L"Subdivision", L"smoothness", 0.95, [] { modifierAdjustSubdivisionSmoothness(0.1); }, 1,
         L"Subdivision smoothness updated"},
        {L"Lattice", L"cells", 2, [] { modifierAdjustLatticeCells(-1); }, 2, L"Lattice cage cells: 2"},
        {L"Twist", L"angle", 720, [] { modifierAdjustParameter(L"Twist", L"angle", 15, 90, -720, 720, L"angle"); },
         720, L"Twist angle updated"},
        {L"Bend", L"angle", -270, [] { modifierAdjustParameter(L"Bend", L"angle", -15, 45, -270, 270, L"angle"); },
         -270, L"Bend angle updated"},
        {L"Taper", L"strength", -0.8,
         [] { modifierAdjustParameter(L"Taper", L"strength", -0.1, 0.35, -0.85, 1.5, L"strength"); }, -0.85,
         L"Taper strength updated"},
        // Numbers a file may hold: huge values clamp in double, never through an integer.
        {L"Array", L"count", 1e300, [] { modifierAdjustArrayCount(-1); }, 32, L"Array count: 32"},
        {L"Array", L"count", -1e300, [] { modifierAdjustArrayCount(1); }, 1, L"Array count: 1"},
        {L"Lattice", L"cells", 2147483647.0, [] { modifierAdjustLatticeCells(1); }, 8, L"Lattice cage cells: 8"},
        {L"Subdivision", L"renderLevels", -2147483648.0, [] { modifierAdjustSubdivisionLevel(L"renderLevels", -1); }, 0,
         L"Subdivision render level updated"},
        {L"Bevel", L"amount", 1e300, [] { modifierAdjustBevelAmount(0.02); }, 0.42, L"Bevel amount updated"},
    };
    // Each case rebuilds the stack through onlyEntry, so cases never see each other's values.
    for (const auto& c : cases) {
        onlyEntry(c.type, c.key, c.stored);
        c.command();
        EXPECT_NEAR(getModifierParamNumber(entry(0), c.key, -99), c.expected, 1e-9) << c.type << " " << c.key;
        // bulleted gives the form in which a command's message appears in the status line.
        EXPECT_EQ(appState.statusText, bulleted(c.message)) << c.type << " " << c.key;
    }
}

TEST_F(ModifierParameterCommands, BadStoredNumbersStartFromTheFallback) {
    // A text parameter holding "nan" or "inf" reads as missing: the stepper starts from its
    // fallback (the offset stepper from 0, the smoothness stepper from 1).
    for (const wchar_t* bad : {L"nan", L"inf", L"-inf", L"1e999"}) {
        // Each bad string gets a freshly built pair of entries, so one string's result never feeds
        // the next.
        SceneObject& object = selectedObject();
        object.modifierStack = {makeModifierEntry(object, L"Array"), makeModifierEntry(object, L"Subdivision")};
        setModifierParamText(object.modifierStack[0], L"offsetX", bad);
        setModifierParamText(object.modifierStack[0], L"count", bad);
        setModifierParamText(object.modifierStack[1], L"smoothness", bad);
        modifierAdjustArrayOffset(L"offsetX", 0.25);
        modifierAdjustArrayCount(1);
        modifierAdjustSubdivisionSmoothness(-0.1);
        EXPECT_EQ(getModifierParamNumber(entry(0), L"offsetX", -99), 0.25) << bad;
        // A bad count starts from 3, so one step up gives 4.
        EXPECT_EQ(getModifierParamNumber(entry(0), L"count", -99), 4) << bad;
        EXPECT_NEAR(getModifierParamNumber(entry(1), L"smoothness", -99), 0.9, 1e-12) << bad;
    }
}

TEST_F(ModifierParameterCommands, TheActiveEntryOfTheTypeWinsElseTheFirst) {
    SceneObject& object = selectedObject();
    object.modifierStack = {makeModifierEntry(object, L"Array"), makeModifierEntry(object, L"Mirror"),
                            makeModifierEntry(object, L"Array")};
    // Index 2 is an Array, so the active one wins: it goes 3 → 4 while the first Array keeps its
    // default 3. The command writes its own status onto that entry.
    appState.activeModifierIndex = 2;
    modifierAdjustArrayCount(1);
    EXPECT_EQ(getModifierParamNumber(entry(2), L"count", 0), 4);
    EXPECT_EQ(getModifierParamNumber(entry(0), L"count", 0), 3);
    EXPECT_EQ(entry(2).status, L"Phase 46 live Array preview: count adjusted safely.");
    // The command changes parameters only, never which entry is active.
    EXPECT_EQ(appState.activeModifierIndex, 2);

    appState.activeModifierIndex = 1;  // a Mirror: the first Array is changed
    modifierAdjustArrayCount(1);
    EXPECT_EQ(getModifierParamNumber(entry(0), L"count", 0), 4);
    EXPECT_EQ(appState.activeModifierIndex, 1);

    entry(0).enabled = false;  // disabled entries count alike
    modifierAdjustArrayCount(-1);
    // The disabled first Array is still the target: 4 - 1 = 3.
    EXPECT_EQ(getModifierParamNumber(entry(0), L"count", 0), 3);
}

TEST_F(ModifierParameterCommands, MissingEntryIsRefusedWithoutUndo) {
    // The depth is recorded before any command so the final check proves that none of the refusals
    // pushed an undo step.
    const std::size_t undoDepth = appState.undoStack.size();
    const struct {
        std::function<void()> command;
        const wchar_t* message;
    } cases[] = {
        {[] { modifierAdjustArrayCount(1); }, L"Add or select an Array modifier before changing count"},
        {[] { modifierResetSolidify(); }, L"Add or select a Solidify modifier before resetting"},
        {[] { modifierToggleMirrorAxis(L"axisY"); }, L"Add or select a Mirror modifier before changing mirror axes"},
        {[] { modifierSetDeformerAxis(L"X"); },
         L"Add/select Bend, Twist, Taper, or Lattice before changing deformer axis"},
        {[] { modifierResetDeformer(); }, L"Add/select a deformer modifier before resetting"},
        {[] { modifierAdjustParameter(L"Taper", L"strength", 0.1, 0.35, -0.85, 1.5, L"strength"); },
         L"Add or select a Taper modifier before changing strength"},
        {[] { modifierAdjustArrayOffset(L"offsetX", 0.25); }, L"Add or select an Array modifier before changing offsets"},
        {[] { modifierAdjustBevelAmount(0.02); }, L"Add or select a Bevel modifier before changing amount"},
        {[] { modifierAdjustBevelSegments(1); }, L"Add or select a Bevel modifier before changing segments"},
        {[] { modifierAdjustSolidifyThickness(0.05); }, L"Add or select a Solidify modifier before changing thickness"},
        {[] { modifierAdjustSolidifyOffset(0.1); }, L"Add or select a Solidify modifier before changing offset"},
        {[] { modifierAdjustSubdivisionLevel(L"viewportLevels", 1); },
         L"Add or select a Subdivision modifier before changing levels"},
        {[] { modifierAdjustSubdivisionSmoothness(0.1); },
         L"Add or select a Subdivision modifier before changing smoothness"},
        {[] { modifierAdjustLatticeCells(1); }, L"Add or select a Lattice modifier before changing cage cells"},
        {[] { modifierResetArrayOffsets(); }, L"Add or select an Array modifier before resetting offsets"},
        {[] { modifierResetSubdivision(); }, L"Add or select a Subdivision modifier before resetting"},
    };
    // Every case runs on the fixture's cube, whose stack has no entry of the type each command
    // needs.
    for (const auto& c : cases) {
        c.command();
        EXPECT_EQ(appState.statusText, bulleted(c.message));
    }
    // Refusals also leave the document unmodified.
    EXPECT_EQ(appState.undoStack.size(), undoDepth);
    EXPECT_FALSE(appState.dirty);
}

TEST_F(ModifierParameterCommands, EachChangeIsOneUndoStep) {
    // A new Bevel starts at 0.08; the two steps give 0.10 and then 0.12.
    modifierAddEntry(L"Bevel");
    modifierAdjustBevelAmount(0.02);
    modifierAdjustBevelAmount(0.02);
    EXPECT_NEAR(getModifierParamNumber(entry(0), L"amount", 0), 0.12, 1e-12);
    // Each undo removes exactly one step. The second undo leaves the entry present at 0.08, which
    // shows that adding the entry was its own, earlier step.
    undo();
    EXPECT_NEAR(getModifierParamNumber(entry(0), L"amount", 0), 0.10, 1e-12);
    undo();
    EXPECT_NEAR(getModifierParamNumber(entry(0), L"amount", 0), 0.08, 1e-12);
}

TEST_F(ModifierParameterCommands, MirrorKeepsAtLeastOneAxis) {
    modifierAddEntry(L"Mirror");
    modifierToggleMirrorAxis(L"axisZ");
    EXPECT_TRUE(getModifierParamBool(entry(0), L"axisZ", false));
    EXPECT_EQ(appState.statusText, bulleted(L"Mirror axis updated"));
    // Z goes back off, so the X toggle would leave no axis on; the command turns X back on and
    // reports it.
    modifierToggleMirrorAxis(L"axisZ");
    modifierToggleMirrorAxis(L"axisX");  // Y and Z off: X comes back
    EXPECT_TRUE(getModifierParamBool(entry(0), L"axisX", false));
    EXPECT_EQ(appState.statusText, bulleted(L"Mirror requires at least one axis; X was restored"));
    EXPECT_EQ(entry(0).status, L"Phase 46 live Mirror preview: toggled X/Y/Z axis controls.");

    entry(0).parameters.clear();  // missing axes: X reads on, so toggling turns it off
    // Y is turned on first, so X may then go off.
    modifierToggleMirrorAxis(L"axisY");
    modifierToggleMirrorAxis(L"axisX");
    EXPECT_FALSE(getModifierParamBool(entry(0), L"axisX", true));
    EXPECT_TRUE(getModifierParamBool(entry(0), L"axisY", false));
}

TEST_F(ModifierParameterCommands, DeformerAxisAndResetFindTheDeformer) {
    SceneObject& object = selectedObject();
    object.modifierStack = {makeModifierEntry(object, L"Array"), makeModifierEntry(object, L"Twist"),
                            makeModifierEntry(object, L"Bend")};
    // The active entry is an Array, not a deformer, so the axis command falls back to the first
    // deformer, the Twist. The lower-case "z" is normalised to "Z".
    appState.activeModifierIndex = 0;
    modifierSetDeformerAxis(L"z");
    EXPECT_EQ(getModifierParamText(entry(1), L"axis", L""), L"Z");
    EXPECT_EQ(appState.statusText, bulleted(L"Deformer axis set to Z"));

    appState.activeModifierIndex = 2;
    // A changed angle shows that the reset writes the angle as well as the axis.
    setModifierParamNumber(entry(2), L"angle", 120);
    modifierResetDeformer();  // the active Bend: axis Y (not the new entry's Z), angle 45
    EXPECT_EQ(getModifierParamText(entry(2), L"axis", L""), L"Y");
    EXPECT_EQ(getModifierParamNumber(entry(2), L"angle", 0), 45);
    EXPECT_EQ(entry(2).status, L"Phase 46 deformer preview: defaults restored.");
    EXPECT_EQ(appState.statusText, bulleted(L"Deformer defaults reset"));

    object.modifierStack = {makeModifierEntry(object, L"Lattice")};
    setModifierParamNumber(entry(0), L"cells", 7);
    setModifierParamBool(entry(0), L"placeholder", false);
    // For a Lattice the reset restores 3 cells and turns the placeholder flag back on.
    modifierResetDeformer();
    EXPECT_EQ(getModifierParamNumber(entry(0), L"cells", 0), 3);
    EXPECT_TRUE(getModifierParamBool(entry(0), L"placeholder", false));
}

TEST_F(ModifierParameterCommands, ResetsSetTheirFixedValuesOnly) {
    SceneObject& object = selectedObject();
    object.modifierStack = {makeModifierEntry(object, L"Array"), makeModifierEntry(object, L"Subdivision")};
    setModifierParamNumber(entry(0), L"offsetX", 4);
    setModifierParamNumber(entry(0), L"count", 9);
    // Only the offsets are reset, offsetX to 1.25; count keeps its 9.
    modifierResetArrayOffsets();
    EXPECT_EQ(getModifierParamNumber(entry(0), L"offsetX", 0), 1.25);
    EXPECT_EQ(getModifierParamNumber(entry(0), L"count", 0), 9);
    EXPECT_EQ(appState.statusText, bulleted(L"Array offsets reset"));

    // With all parameters cleared, the reset writes back all three, so the summary matches a new
    // entry's.
    entry(1).parameters.clear();
    modifierResetSubdivision();
    EXPECT_EQ(describeModifierParameters(entry(1)), L"viewportLevels=1.00, renderLevels=1.00, smoothness=0.65");
}

}  // namespace
}  // namespace bh
