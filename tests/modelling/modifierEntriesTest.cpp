// Entry defaults, ids of new entries, the typed parameter accessors and the entry summary.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modelling/modifierEntries.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// Checks the free functions that build and read modifier entries: default parameters and display
// names of new entries, the next "mod-N" id, the typed getters and setters with their fallbacks,
// and the axis and rounding helpers. objectWithIds builds an object whose stack holds bare entries
// carrying only the given ids, so id sets can be fed to nextModifierIdNumber without building full
// entries. Each test stands alone, working on local objects and entries, with no fixture state.
SceneObject objectWithIds(std::initializer_list<const wchar_t*> ids) {
    SceneObject object;
    for (const wchar_t* id : ids) {
        ModifierEntry entry;
        entry.id = id;
        object.modifierStack.push_back(entry);
    }
    return object;
}

TEST(ModifierEntries, NewEntriesCarryTheirTypesDefaults) {
    const SceneObject object;
    const ModifierEntry mirror = makeModifierEntry(object, L"Mirror");
    // On an object with an empty stack, the first id is "mod-1".
    EXPECT_EQ(mirror.id, L"mod-1");
    EXPECT_EQ(mirror.displayName, L"Mirror");
    EXPECT_TRUE(mirror.known);
    EXPECT_TRUE(mirror.enabled);
    // The summary prints each parameter as key=value with bools as on/off; Mirror's list is cut
    // with an ellipsis after four.
    EXPECT_EQ(describeModifierParameters(mirror), L"axisX=on, axisY=off, axisZ=off, bisect=off, ...");

    // Numbers print with two decimals and text as stored, and Bend's new entry has axis Z.
    EXPECT_EQ(describeModifierParameters(makeModifierEntry(object, L"Bend")), L"axis=Z, angle=45.00");
    EXPECT_EQ(describeModifierParameters(makeModifierEntry(object, L"Subdivision")),
              L"viewportLevels=1.00, renderLevels=1.00, smoothness=0.65");
    const ModifierEntry lattice = makeModifierEntry(object, L"Lattice");
    EXPECT_EQ(lattice.displayName, L"Lattice Placeholder");
    EXPECT_EQ(getModifierParamText(lattice, L"note", L""), L"Preview cage only; deformation solver arrives later.");

    // A type that is not recognised still gives an entry, marked unknown and disabled, whose
    // sourceType records the type it was asked for.
    const ModifierEntry unknown = makeModifierEntry(object, L"LegacyUnknown");
    EXPECT_EQ(unknown.displayName, L"Unknown Modifier");
    EXPECT_FALSE(unknown.known);
    EXPECT_FALSE(unknown.enabled);
    EXPECT_EQ(describeModifierParameters(unknown),
              L"sourceType=LegacyUnknown, note=Preserved by Phase 46 safe fallback.");
}

TEST(ModifierEntries, NewIdFollowsTheLargestNumber) {
    const struct {
        std::initializer_list<const wchar_t*> ids;
        const wchar_t* expected;
    } cases[] = {
        {{L"mod-2", L"mod-7"}, L"mod-8"},
        {{L"custom"}, L"mod-1"},
        {{L"mod-12b", L"mod-3"}, L"mod-13"},       // digits read up to the first non-digit
        {{L"mod- 4", L"mod-x"}, L"mod-5"},         // leading space accepted; no number skipped
        {{L"mod--9"}, L"mod-1"},                   // negatives never lower the count
        {{L"mod-2147483647"}, L"mod-2147483648"},  // the successor of the 32-bit maximum
        {{L"mod-99999999999999999999", L"mod-4"}, L"mod-5"},  // beyond 64 bits: skipped
        {{L"mod-"}, L"mod-1"},
    };
    // Each case gives the largest number after "mod-" plus one, and at least 1. For example,
    // {mod-12b, mod-3} reads 12 and 3 and gives mod-13. Each case is labelled with its first id.
    for (const auto& c : cases) EXPECT_EQ(nextModifierIdNumber(objectWithIds(c.ids)), c.expected) << *c.ids.begin();
}

TEST(ModifierEntries, ReadingParametersOfEveryKind) {
    ModifierEntry entry;
    entry.parameters = {makeTextModifierParam(L"on", L"on"),        makeTextModifierParam(L"num", L" 2.5x"),
                        makeTextModifierParam(L"letters", L"abc"),  makeNumberModifierParam(L"small", 0.00005),
                        makeBoolModifierParam(L"flag", true),       makeTextModifierParam(L"nan", L"nan"),
                        makeTextModifierParam(L"huge", L"1e999"),   makeNumberModifierParam(L"value", 1.5)};
    // The text "on" reads true. Unparseable text reads false even with a true fallback, and so
    // does a tiny number such as 0.00005. Only a missing key yields the fallback.
    EXPECT_TRUE(getModifierParamBool(entry, L"on", false));
    EXPECT_FALSE(getModifierParamBool(entry, L"letters", true));
    EXPECT_FALSE(getModifierParamBool(entry, L"small", true));
    EXPECT_TRUE(getModifierParamBool(entry, L"missing", true));
    // Text numbers parse past a leading space and stop at trailing characters, so " 2.5x" gives
    // 2.5. A bool reads as 1.0, and unparseable or non-finite text gives the fallback.
    EXPECT_EQ(getModifierParamNumber(entry, L"num", 9), 2.5);
    EXPECT_EQ(getModifierParamNumber(entry, L"letters", 9), 9);
    EXPECT_EQ(getModifierParamNumber(entry, L"flag", 9), 1.0);
    EXPECT_EQ(getModifierParamNumber(entry, L"nan", 9), 9);   // never a NaN from a file
    EXPECT_EQ(getModifierParamNumber(entry, L"huge", 9), 9);  // out of range
    // Numbers read as text with two decimals and bools as "true"; a missing key yields the
    // fallback text.
    EXPECT_EQ(getModifierParamText(entry, L"value", L"-"), L"1.50");
    EXPECT_EQ(getModifierParamText(entry, L"flag", L"-"), L"true");
    EXPECT_EQ(getModifierParamText(entry, L"missing", L"-"), L"-");

    // A stored number that is not finite reads through its text, else the fallback.
    ModifierParameter broken = makeNumberModifierParam(L"angle", std::numeric_limits<double>::quiet_NaN());
    entry.parameters.push_back(broken);
    EXPECT_EQ(getModifierParamNumber(entry, L"angle", 45), 45);
}

TEST(ModifierEntries, SettersChangeTheKindAndKeepItConsistent) {
    ModifierEntry entry;
    // Setting an absent key appends one parameter; the non-finite value is stored as 0.
    setModifierParamNumber(entry, L"count", std::numeric_limits<double>::infinity());
    ASSERT_EQ(entry.parameters.size(), 1u);
    EXPECT_EQ(entry.parameters[0].number, 0.0);  // a non-finite value is stored as 0

    // Writing `text` directly shows what each kind change keeps: switching to number leaves the
    // text alone.
    entry.parameters[0].text = L"kept";
    setModifierParamNumber(entry, L"count", 4);
    EXPECT_EQ(entry.parameters[0].kind, L"number");
    EXPECT_TRUE(entry.parameters[0].flag);
    EXPECT_EQ(entry.parameters[0].text, L"kept");

    // Switching to text zeroes the number while the flag still reads true; switching to bool
    // empties the text. The key is rewritten in place, never duplicated.
    setModifierParamText(entry, L"count", L"Z");
    EXPECT_EQ(entry.parameters[0].kind, L"text");
    EXPECT_EQ(entry.parameters[0].number, 0.0);
    EXPECT_TRUE(entry.parameters[0].flag);

    setModifierParamBool(entry, L"count", false);
    EXPECT_EQ(entry.parameters[0].kind, L"bool");
    EXPECT_TRUE(entry.parameters[0].text.empty());
    EXPECT_EQ(entry.parameters.size(), 1u);
}

TEST(ModifierEntries, AxisAndRoundingNormalForms) {
    // A single axis letter in either case is upper-cased; anything else, including two letters or
    // an empty string, becomes Y.
    EXPECT_EQ(normalizeModifierAxis(L"x"), L"X");
    EXPECT_EQ(normalizeModifierAxis(L"Z"), L"Z");
    EXPECT_EQ(normalizeModifierAxis(L"XY"), L"Y");
    EXPECT_EQ(normalizeModifierAxis(L""), L"Y");

    // Halves round away from zero, so 2.5 → 3 and -2.5 → -3. Out-of-range values clamp in double
    // before any integer conversion, NaN gives the lower bound, and the 32-bit maximum passes
    // through exactly.
    EXPECT_EQ(roundToBoundedInt(2.5, 1, 32), 3);
    EXPECT_EQ(roundToBoundedInt(-2.5, -10, 10), -3);
    EXPECT_EQ(roundToBoundedInt(1e300, 1, 32), 32);
    EXPECT_EQ(roundToBoundedInt(-1e300, 1, 32), 1);
    EXPECT_EQ(roundToBoundedInt(std::numeric_limits<double>::quiet_NaN(), 1, 32), 1);
    EXPECT_EQ(roundToBoundedInt(2147483647.0, 0, 2147483647), 2147483647);
}

}  // namespace
}  // namespace bh
