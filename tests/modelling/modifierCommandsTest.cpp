// The stack commands on a selected cube: add (to the 64-entry limit), select, enable, move and
// remove, each one undo step and each refusal without one; the inspector text of a stack.
#include <gtest/gtest.h>

#include "modelling/modifierCommands.h"
#include "modelling/modifierEntries.h"
#include "scene/undoHistory.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// Each test starts from the fixture's app state with a newly built cube added and selected, so the
// stack begins empty.
class ModifierStackCommands : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        addSelected(makeCubeObject());
    }
    // Looked up again on each call rather than held, so a test always sees the selected object's
    // current stack.
    std::vector<ModifierEntry>& stack() { return selectedObject().modifierStack; }
    // Type names in stack order, so a whole stack can be compared in one expectation.
    std::vector<std::wstring> types() {
        std::vector<std::wstring> out;
        for (const ModifierEntry& e : stack()) out.push_back(e.type);
        return out;
    }
    // Adds the types one after the other (each active in turn).
    void addAll(std::initializer_list<const wchar_t*> list) {
        // Each add goes through the command, so each one is its own undo step.
        for (const wchar_t* type : list) modifierAddEntry(type);
    }
};

// Entries pushed straight onto the stack are not commands and make no undo steps. Only the
// command's 64th entry and its refusal of a 65th are under test.
TEST_F(ModifierStackCommands, AddStopsAtSixtyFourEntriesWithoutAnUndoStep) {
    for (int i = 0; i < 63; ++i) stack().push_back(makeModifierEntry(selectedObject(), L"Array"));
    modifierAddEntry(L"Mirror");  // the 64th still succeeds
    ASSERT_EQ(stack().size(), 64u);
    // The added entry becomes active at its own index, 63 of 0..63, and is numbered mod-64.
    EXPECT_EQ(appState.activeModifierIndex, 63);
    EXPECT_EQ(stack().back().id, L"mod-64");
    EXPECT_EQ(appState.statusText, bulleted(L"Added Mirror modifier stack entry"));
    EXPECT_TRUE(appState.dirty);

    const std::size_t undoDepth = appState.undoStack.size();
    modifierAddEntry(L"Bend");
    EXPECT_EQ(stack().size(), 64u);
    EXPECT_EQ(appState.undoStack.size(), undoDepth);
    EXPECT_EQ(appState.statusText, bulleted(L"Modifier stack limit reached"));

    // Undo removes only the entry the command made, which leaves the 63 direct pushes.
    undo();
    EXPECT_EQ(stack().size(), 63u);
}

// Undo and redo restore both the entries and which entry is active.
TEST_F(ModifierStackCommands, AddAndUndoRestoreStackAndActiveIndex) {
    addAll({L"Mirror", L"Subdivision"});
    EXPECT_EQ(types(), (std::vector<std::wstring>{L"Mirror", L"Subdivision"}));
    EXPECT_EQ(appState.activeModifierIndex, 1);
    undo();
    EXPECT_EQ(types(), (std::vector<std::wstring>{L"Mirror"}));
    EXPECT_EQ(appState.activeModifierIndex, 0);
    redo();
    EXPECT_EQ(types(), (std::vector<std::wstring>{L"Mirror", L"Subdivision"}));

    // An unrecognised type is still added, as a disabled entry with a generic display name that
    // the status repeats.
    modifierAddEntry(L"LegacyUnknown");
    EXPECT_EQ(stack().back().displayName, L"Unknown Modifier");
    EXPECT_FALSE(stack().back().enabled);
    EXPECT_EQ(appState.statusText, bulleted(L"Added Unknown Modifier modifier stack entry"));
}

// Selection steps move the active index without an undo step and without marking the project
// dirty. At either end they report success without moving.
TEST_F(ModifierStackCommands, SelectingStepsWithinTheStackWithoutUndo) {
    modifierSelectNext();
    EXPECT_EQ(appState.statusText, bulleted(L"No modifiers on selected object"));

    addAll({L"Mirror", L"Array", L"Bevel"});
    const std::size_t undoDepth = appState.undoStack.size();
    appState.dirty = false;
    modifierSelectNext();  // already last
    EXPECT_EQ(appState.activeModifierIndex, 2);
    EXPECT_EQ(appState.statusText, bulleted(L"Selected next modifier"));
    appState.activeModifierIndex = 0;
    modifierSelectPrevious();  // already first: stays and still says so
    EXPECT_EQ(appState.activeModifierIndex, 0);
    EXPECT_EQ(appState.statusText, bulleted(L"Selected previous modifier"));
    // 40 is past the last index 2, so it is clamped to 2 and the step back lands on 1.
    appState.activeModifierIndex = 40;  // clamped before the step
    modifierSelectPrevious();
    EXPECT_EQ(appState.activeModifierIndex, 1);
    EXPECT_EQ(appState.undoStack.size(), undoDepth);
    EXPECT_FALSE(appState.dirty);
}

// Each of these commands acts on the active entry, which after addAll is the last one, Bevel.
TEST_F(ModifierStackCommands, ToggleMoveAndRemoveTheActiveEntry) {
    addAll({L"Mirror", L"Array", L"Bevel"});
    modifierToggleActiveEnabled();
    EXPECT_FALSE(stack()[2].enabled);
    EXPECT_EQ(appState.statusText, bulleted(L"Disabled active modifier"));
    modifierToggleActiveEnabled();
    EXPECT_TRUE(stack()[2].enabled);
    EXPECT_EQ(appState.statusText, bulleted(L"Enabled active modifier"));
    // The third toggle leaves Bevel disabled for the rest of the test.
    modifierToggleActiveEnabled();

    // +1 would move Bevel down, but it is last, so the move is refused. -1 swaps it with Array,
    // and the active index follows it to 1.
    modifierMoveActive(1);
    EXPECT_EQ(appState.statusText, bulleted(L"Active modifier is already at the stack boundary"));
    modifierMoveActive(-1);
    EXPECT_EQ(types(), (std::vector<std::wstring>{L"Mirror", L"Bevel", L"Array"}));
    EXPECT_EQ(appState.activeModifierIndex, 1);
    EXPECT_EQ(appState.statusText, bulleted(L"Moved active modifier up"));

    // Index 2 now holds Array, the last entry.
    appState.activeModifierIndex = 2;
    modifierRemoveActive();  // the last of three: the second becomes active
    EXPECT_EQ(types(), (std::vector<std::wstring>{L"Mirror", L"Bevel"}));
    EXPECT_EQ(appState.activeModifierIndex, 1);
    EXPECT_EQ(appState.statusText, bulleted(L"Removed active modifier"));

    // Undo brings Array back at the end and makes it active again.
    undo();
    EXPECT_EQ(types(), (std::vector<std::wstring>{L"Mirror", L"Bevel", L"Array"}));
    EXPECT_EQ(appState.activeModifierIndex, 2);

    // With one entry left, removing it empties the stack and leaves the active index at 0. A
    // further remove reports that there is nothing to remove.
    stack().resize(1);
    appState.activeModifierIndex = 0;
    modifierRemoveActive();
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(appState.activeModifierIndex, 0);
    modifierRemoveActive();
    EXPECT_EQ(appState.statusText, bulleted(L"No modifiers on selected object"));
}

// Removing keeps the position active: the entry that moved up into it, or the new last one.
TEST_F(ModifierStackCommands, RemovingAnyOfThreeKeepsThePositionOrTheNewLastActive) {
    const struct {
        std::int32_t active;
        std::vector<std::wstring> left;
        std::int32_t activeAfter;
    } cases[] = {
        {0, {L"Array", L"Bevel"}, 0},
        {1, {L"Mirror", L"Bevel"}, 1},
        {2, {L"Mirror", L"Array"}, 1},
    };
    for (const auto& c : cases) {
        // Cleared directly so that each case starts from the same three entries.
        stack().clear();
        addAll({L"Mirror", L"Array", L"Bevel"});
        appState.activeModifierIndex = c.active;
        modifierRemoveActive();
        EXPECT_EQ(types(), c.left) << c.active;
        EXPECT_EQ(appState.activeModifierIndex, c.activeAfter) << c.active;
        EXPECT_EQ(appState.statusText, bulleted(L"Removed active modifier"));
    }
}

// An unknown entry cannot be enabled, and the refusal adds no undo step.
TEST_F(ModifierStackCommands, UnknownEntriesStayDisabled) {
    modifierAddEntry(L"LegacyUnknown");
    const std::size_t undoDepth = appState.undoStack.size();
    modifierToggleActiveEnabled();
    EXPECT_EQ(appState.statusText, bulleted(L"Unknown modifiers remain disabled for safety"));
    EXPECT_FALSE(stack()[0].enabled);
    EXPECT_EQ(appState.undoStack.size(), undoDepth);
}

// A locked object refuses all four editing commands with one message and no change, but may still
// be browsed. With no selection, the commands ask for one.
TEST_F(ModifierStackCommands, GuardRefusesMissingAndLockedObjects) {
    addAll({L"Mirror", L"Array"});
    selectedObject().locked = true;
    const std::size_t undoDepth = appState.undoStack.size();
    const std::vector<ModifierEntry> before = stack();
    // The unary plus turns each captureless lambda into a plain function pointer, so all four
    // share one type and fit in one initializer list.
    const auto refusals = {+[] { modifierAddEntry(L"Bend"); }, +[] { modifierToggleActiveEnabled(); },
                           +[] { modifierMoveActive(-1); }, +[] { modifierRemoveActive(); }};
    for (auto command : refusals) {
        // Cleared so that each command must write the message itself rather than leave the
        // previous one showing.
        appState.statusText.clear();
        command();
        EXPECT_EQ(appState.statusText, bulleted(L"Selected object is locked; modifier stack was not changed"));
    }
    EXPECT_EQ(stack(), before);
    EXPECT_EQ(appState.undoStack.size(), undoDepth);

    // Adding two entries left index 1 active; stepping back to 0 is allowed on a locked object.
    modifierSelectPrevious();  // a locked object may still be browsed
    EXPECT_EQ(appState.activeModifierIndex, 0);

    appState.selectedObjectId.clear();
    modifierAddEntry(L"Bend");
    EXPECT_EQ(appState.statusText, bulleted(L"Select an object before editing the modifier stack"));
}

TEST_F(ModifierStackCommands, InspectorTextListsEntriesWithTheActiveMarked) {
    // An empty stack gives a single line that points to the Modifier menu.
    EXPECT_EQ(describeModifierStack(selectedObject()),
              L"Modifiers: 0 (none - use Modifier menu to add stack entries)");

    modifierAddEntry(L"Mirror");
    const std::wstring closing =
        L"Active modifier: Modifier menu edits stack order. Mirror/Array/Bevel/Solidify/Subdivision plus "
        L"Bend/Twist/Taper/Lattice have live viewport preview controls.";
    // An entry line shows the active marker "*", its 1-based number, [on] or [off], the display
    // name and the type. The next line lists its first parameters and ends with "...", and the
    // closing text follows the list.
    EXPECT_EQ(describeModifierStack(selectedObject()),
              L"Modifiers: 1\n* 1. [on] Mirror (Mirror)\n     axisX=on, axisY=off, axisZ=off, bisect=off, ...\n" +
                  closing);

    modifierAddEntry(L"LegacyUnknown");
    // Ten entries in all: Mirror, the unknown entry and eight Bends, with the second one active.
    for (int i = 0; i < 8; ++i) stack().push_back(makeModifierEntry(selectedObject(), L"Bend"));
    appState.activeModifierIndex = 1;
    const std::wstring text = describeModifierStack(selectedObject());
    // The unknown entry is listed as off, carries a SAFE-FALLBACK tag and has the active marker.
    EXPECT_NE(text.find(L"\n* 2. [off] Unknown Modifier (LegacyUnknown) SAFE-FALLBACK\n"), std::wstring::npos);
    // Only entries 1 to 8 are listed. The remaining two are summed up as "...2 more" before the
    // closing text, and no ninth entry line appears.
    EXPECT_NE(text.find(L"\n  8. [on] Bend (Bend)\n     axis=Z, angle=45.00\n  ...2 more\n" + closing),
              std::wstring::npos);
    EXPECT_EQ(text.find(L"  9. "), std::wstring::npos);
}

// Only the first two cases give true: an enabled Bevel on a mesh and an enabled Taper on a text. A
// disabled entry, Mirror, Lattice and an entry on a curve all give false.
TEST(ModifierQueries, TopologyModifierOnlyForEnabledKnownShapeEntriesOfMeshesAndTexts) {
    const struct {
        ObjectKind kind;
        const wchar_t* type;
        bool enabled;
        bool expected;
    } cases[] = {
        {ObjectKind::Mesh, L"Bevel", true, true},      {ObjectKind::Text, L"Taper", true, true},
        {ObjectKind::Mesh, L"Subdivision", false, false}, {ObjectKind::Mesh, L"Mirror", true, false},
        {ObjectKind::Mesh, L"Lattice", true, false},   {ObjectKind::Curve, L"Bend", true, false},
    };
    for (const auto& c : cases) {
        SceneObject object;
        object.kind = c.kind;
        ModifierEntry entry = makeModifierEntry(object, c.type);
        entry.enabled = c.enabled;
        object.modifierStack.push_back(entry);
        EXPECT_EQ(hasTopologyModifier(object), c.expected) << c.type;
    }
    // A Bevel entry marked as not known is not counted.
    SceneObject unknownShape;
    ModifierEntry entry = makeModifierEntry(unknownShape, L"Bevel");
    entry.known = false;  // as a file may claim; the flag decides
    unknownShape.modifierStack.push_back(entry);
    EXPECT_FALSE(hasTopologyModifier(unknownShape));
}

}  // namespace
}  // namespace bh
