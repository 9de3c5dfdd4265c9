/*
 * Tests for the modifier-type lookups and for normalizeModifierStack, which repairs a
 * SceneObject's modifier entries in place. Entries start from entry(), which blanks the display
 * name and status so normalization must fill them in. The repair tests check known and unknown
 * types, ids, parameters, status text, running the pass twice, and the caps on entry and parameter
 * counts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "scene/documentRecords.h"
#include "scene/modifierStack.h"

namespace bh {
namespace {

// The exact status text that normalization writes on known and unknown entries; it is compared
// verbatim.
const wchar_t* const kKnownStatus =
    L"Phase 46 stack entry; Mirror, Array, Bevel, Solidify, Subdivision, Bend, Twist, Taper, and "
    L"Lattice evaluate as safe non-destructive viewport previews.";
const wchar_t* const kUnknownStatus =
    L"Unknown modifier preserved safely; disabled from evaluation until a later compatible phase.";

ModifierEntry entry(const wchar_t* type) {
    ModifierEntry e;
    e.type = type;
    e.displayName = L"";
    e.status = L"";
    return e;
}

// Matching is exact and case-sensitive: "mirror", an empty type and "Mirror " with a trailing
// space are all unknown, and Lattice alone has a display name that differs from its type.
TEST(ModifierTypes, KnownNamesAndDisplayNames) {
    const struct {
        const wchar_t* type;
        bool known;
        const wchar_t* display;
    } cases[] = {
        {L"Mirror", true, L"Mirror"},       {L"Array", true, L"Array"},
        {L"Bevel", true, L"Bevel"},         {L"Solidify", true, L"Solidify"},
        {L"Subdivision", true, L"Subdivision"}, {L"Bend", true, L"Bend"},
        {L"Twist", true, L"Twist"},         {L"Taper", true, L"Taper"},
        {L"Lattice", true, L"Lattice Placeholder"}, {L"mirror", false, L"Unknown Modifier"},
        {L"", false, L"Unknown Modifier"},  {L"Mirror ", false, L"Unknown Modifier"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isKnownModifierType(c.type), c.known);
        EXPECT_EQ(defaultModifierDisplayName(c.type), c.display);
    }
}

TEST(ModifierStackNormalForm, RepairsEntries) {
    SceneObject o;
    o.modifierStack = {entry(L"Mirror"), entry(L"LegacyUnknown"), entry(L""), entry(L"Lattice"),
                       entry(L"mirror")};
    // Entry 0 arrives marked unknown but has a known type; known is recomputed from the type,
    // while a user-set enabled flag and a preset id survive.
    o.modifierStack[0].known = false;
    o.modifierStack[0].enabled = false;
    o.modifierStack[0].id = L"mod-4";
    o.modifierStack[1].parameters = {ModifierParameter{L"", L"float", 2.5, L"", false},
                                     ModifierParameter{L"k", L"text", std::numeric_limits<double>::infinity(), L"t", true}};
    o.modifierStack[2].parameters = {ModifierParameter{L"n", L"bool", std::numeric_limits<double>::quiet_NaN(), L"", true}};
    o.modifierStack[3].version = 7;
    normalizeModifierStack(o);
    const auto& s = o.modifierStack;

    EXPECT_EQ(s[0].id, L"mod-4");
    EXPECT_TRUE(s[0].known);
    EXPECT_FALSE(s[0].enabled);  // a known entry keeps its flag
    EXPECT_EQ(s[0].displayName, L"Mirror");
    EXPECT_EQ(s[0].status, kKnownStatus);

    // A blank id is filled from the entry's position plus one, so index 1 becomes mod-2.
    EXPECT_EQ(s[1].id, L"mod-2");
    EXPECT_EQ(s[1].type, L"LegacyUnknown");
    EXPECT_FALSE(s[1].known);
    EXPECT_FALSE(s[1].enabled);
    EXPECT_EQ(s[1].displayName, L"Unknown Modifier");
    EXPECT_EQ(s[1].status, kUnknownStatus);
    // An empty key becomes "param" and the "float" kind becomes "number"; the second parameter
    // keeps its "text" kind but its infinite number is replaced with 0.
    EXPECT_EQ(s[1].parameters[0], (ModifierParameter{L"param", L"number", 2.5, L"", false}));
    EXPECT_EQ(s[1].parameters[1], (ModifierParameter{L"k", L"text", 0.0, L"t", true}));

    // An empty type is renamed "Unknown", and a NaN number is zeroed while the "bool" kind is
    // kept.
    EXPECT_EQ(s[2].type, L"Unknown");
    EXPECT_FALSE(s[2].enabled);
    EXPECT_EQ(s[2].parameters[0].number, 0.0);
    EXPECT_EQ(s[2].parameters[0].kind, L"bool");

    EXPECT_EQ(s[3].id, L"mod-4");  // the position rule, even though entry 0 already has it
    EXPECT_EQ(s[3].displayName, L"Lattice Placeholder");
    EXPECT_EQ(s[3].version, 7);
    EXPECT_TRUE(s[3].enabled);

    EXPECT_FALSE(s[4].known);
    EXPECT_FALSE(s[4].enabled);

    // Normalizing an already normalized stack must change nothing.
    const std::vector<ModifierEntry> once = s;
    normalizeModifierStack(o);
    EXPECT_EQ(o.modifierStack, once);
}

TEST(ModifierStackNormalForm, Caps) {
    SceneObject empty;
    normalizeModifierStack(empty);
    EXPECT_TRUE(empty.modifierStack.empty());

    SceneObject o;
    for (int i = 0; i < 70; ++i) {
        ModifierEntry e = entry(L"Array");
        e.id = L"keep-" + std::to_wstring(i);
        o.modifierStack.push_back(e);
    }
    o.modifierStack[0].parameters.resize(80);
    normalizeModifierStack(o);
    // Of 70 entries the first 64 are kept, so keep-63 ends the list; the 80 parameters are
    // likewise cut to 64, and their blank keys are filled in.
    EXPECT_EQ(o.modifierStack.size(), 64u);
    EXPECT_EQ(o.modifierStack.back().id, L"keep-63");
    EXPECT_EQ(o.modifierStack[0].parameters.size(), 64u);
    EXPECT_EQ(o.modifierStack[0].parameters[0].key, L"param");
}

}  // namespace
}  // namespace bh
