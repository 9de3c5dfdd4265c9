// The Modifier menu's and the curve commands' ids reach their handlers with the right arguments.
#include <gtest/gtest.h>

#include "modelling/modifierEntries.h"
#include "shell/commandDispatcher.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

class ModifierDispatch : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        SceneObject& cube = addSelected(makeCubeObject());
        for (const wchar_t* type : {L"Mirror", L"Array", L"Bevel", L"Solidify", L"Subdivision", L"Bend", L"Twist",
                                    L"Taper", L"Lattice"}) {
            cube.modifierStack.push_back(makeModifierEntry(cube, type));
        }
    }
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
    for (std::int32_t id = 1901; id <= 1909; ++id) {
        ASSERT_TRUE(dispatchCommand(id).handled) << id;
        EXPECT_EQ(selectedObject().modifierStack.back().type, types[id - 1901]) << id;
    }
    dispatchCommand(1919);
    EXPECT_EQ(selectedObject().modifierStack.back().type, L"LegacyUnknown");
}

TEST_F(ModifierDispatch, ParameterIdsStepTheirParameters) {
    const struct {
        std::int32_t id;
        const wchar_t* type;
        const wchar_t* key;
        double expected;  // from the new entry's default
    } cases[] = {
        {1930, L"Array", L"count", 4},           {1931, L"Array", L"count", 3},
        {1932, L"Array", L"offsetX", 1.5},       {1933, L"Array", L"offsetX", 1.25},
        {1934, L"Array", L"offsetY", 0.25},      {1935, L"Array", L"offsetY", 0},
        {1936, L"Array", L"offsetZ", 0.25},      {1937, L"Array", L"offsetZ", 0},
        {1940, L"Bevel", L"amount", 0.10},       {1941, L"Bevel", L"amount", 0.08},
        {1942, L"Bevel", L"segments", 2},        {1943, L"Bevel", L"segments", 1},
        {1950, L"Solidify", L"thickness", 0.17}, {1951, L"Solidify", L"thickness", 0.12},
        {1952, L"Solidify", L"offset", 0.1},     {1953, L"Solidify", L"offset", 0},
        {1960, L"Subdivision", L"viewportLevels", 2}, {1961, L"Subdivision", L"viewportLevels", 1},
        {1962, L"Subdivision", L"renderLevels", 2},   {1963, L"Subdivision", L"renderLevels", 1},
        {1964, L"Subdivision", L"smoothness", 0.75},  {1965, L"Subdivision", L"smoothness", 0.65},
        {1973, L"Bend", L"angle", 60},           {1974, L"Bend", L"angle", 45},
        {1975, L"Twist", L"angle", 105},         {1976, L"Twist", L"angle", 90},
        {1977, L"Taper", L"strength", 0.45},     {1978, L"Taper", L"strength", 0.35},
        {1980, L"Lattice", L"cells", 4},         {1981, L"Lattice", L"cells", 3},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dispatchCommand(c.id).handled) << c.id;
        EXPECT_NEAR(getModifierParamNumber(entryOf(c.type), c.key, -99), c.expected, 1e-9) << c.id;
    }
}

TEST_F(ModifierDispatch, ToggleAxisResetAndStackIds) {
    dispatchCommand(1921);
    EXPECT_TRUE(getModifierParamBool(entryOf(L"Mirror"), L"axisY", false));
    dispatchCommand(1922);
    EXPECT_TRUE(getModifierParamBool(entryOf(L"Mirror"), L"axisZ", false));
    dispatchCommand(1920);
    EXPECT_FALSE(getModifierParamBool(entryOf(L"Mirror"), L"axisX", true));

    appState.activeModifierIndex = 6;  // the Twist
    dispatchCommand(1970);
    EXPECT_EQ(getModifierParamText(entryOf(L"Twist"), L"axis", L""), L"X");
    dispatchCommand(1972);
    EXPECT_EQ(getModifierParamText(entryOf(L"Twist"), L"axis", L""), L"Z");
    dispatchCommand(1979);
    EXPECT_EQ(getModifierParamText(entryOf(L"Twist"), L"axis", L""), L"Y");

    dispatchCommand(1910);
    EXPECT_EQ(appState.activeModifierIndex, 5);
    dispatchCommand(1911);
    EXPECT_EQ(appState.activeModifierIndex, 6);
    dispatchCommand(1913);
    EXPECT_EQ(selectedObject().modifierStack[5].type, L"Twist");
    dispatchCommand(1914);
    EXPECT_EQ(selectedObject().modifierStack[6].type, L"Twist");
    dispatchCommand(1912);
    EXPECT_FALSE(entryOf(L"Twist").enabled);
    dispatchCommand(1915);
    EXPECT_EQ(entryOf(L"Twist").type, L"Unknown");  // removed

    for (std::int32_t id : {1938, 1954, 1966, 1760, 1761, 1762}) EXPECT_TRUE(dispatchCommand(id).handled) << id;
}

}  // namespace
}  // namespace bh
