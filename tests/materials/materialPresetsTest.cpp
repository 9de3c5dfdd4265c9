// The quick presets: each row's values land on the active slot only, texture maps stay, capsule
// provenance goes, one undo step per application, and the bool result callers rely on.
#include <gtest/gtest.h>

#include "materials/materialPresets.h"
#include "materialsFixture.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

using MaterialPresetsTest = MaterialsTest;

// Applies all five presets in turn to slot 1 of a three-slot cube and checks each row's values,
// the slot name mirrored into the object's material, that the active index stays 1, and one undo
// step per application.
TEST_F(MaterialPresetsTest, EachPresetSetsTheActiveSlot) {
    const struct {
        std::wstring key;
        int r, g, b;
        double roughness, metallic, alpha, emission;
        std::wstring name;
    } rows[] = {
        {L"Blue", 72, 132, 220, 0.55, 0.0, 1.0, 0.0, L"Brimholt Blue"},
        {L"Gold", 228, 174, 74, 0.32, 0.35, 1.0, 0.0, L"Brushed Gold"},
        {L"Chrome", 205, 218, 230, 0.12, 1.0, 1.0, 0.0, L"Polished Chrome"},
        {L"Glass", 142, 220, 255, 0.04, 0.0, 0.42, 0.0, L"Preview Glass"},
        {L"Emissive", 90, 220, 255, 0.28, 0.0, 1.0, 1.8, L"Arc Emissive"},
    };
    // The size check ties this table to the preset list, so a preset added without a row here
    // fails.
    ASSERT_EQ(materialQuickPresets().size(), 5u);
    SceneObject& cube = addSelectedMesh();
    cube.materialSlots.resize(3);
    cube.activeSlotIndex = 1;
    normalizeMaterialSlots(cube);
    // Copied after normalizing, so the final comparison shows that the presets left slot 0 alone
    // and touched only the active slot.
    const Material untouched = cube.materialSlots[0];
    for (const auto& row : rows) {
        ASSERT_TRUE(applyMaterialPreset(row.key));
        const Material& slot = selected().materialSlots[1];
        EXPECT_EQ(slot.r, row.r);
        EXPECT_EQ(slot.g, row.g);
        EXPECT_EQ(slot.b, row.b);
        EXPECT_DOUBLE_EQ(slot.roughness, row.roughness);
        EXPECT_DOUBLE_EQ(slot.metallic, row.metallic);
        EXPECT_DOUBLE_EQ(slot.alpha, row.alpha);
        EXPECT_DOUBLE_EQ(slot.emission, row.emission);
        EXPECT_EQ(slot.name, row.name);
        EXPECT_EQ(selected().material.name, row.name);
        EXPECT_EQ(selected().activeSlotIndex, 1);
        EXPECT_EQ(appState.statusText, L"\u25CF  Applied material preset: " + row.key);
    }
    EXPECT_TRUE(selected().materialSlots[0] == untouched);
    EXPECT_EQ(appState.undoStack.size(), 5u);
    EXPECT_TRUE(appState.dirty);
}

// A preset replaces the slot's look but keeps each texture map's path, enabled flag and colour
// space, and empties the capsule id, label and note.
TEST_F(MaterialPresetsTest, KeepsMapsAndDropsCapsuleProvenance) {
    SceneObject& cube = addSelectedMesh();
    normalizeMaterialSlots(cube);
    Material& slot = cube.materialSlots[0];
    pointMapAt(slot, L"color", L"/textures/wood.png");
    slot.textureMaps[0].colorSpace = L"Linear";
    slot.capsuleId = L"mat-steel";
    slot.capsuleLabel = L"Steel";
    slot.capsuleNote = L"from a capsule";
    const TextureMap map = slot.textureMaps[0];

    ASSERT_TRUE(applyMaterialPreset(L"Glass"));
    const Material& after = selected().materialSlots[0];
    EXPECT_EQ(after.textureMaps[0].path, map.path);
    EXPECT_EQ(after.textureMaps[0].enabled, map.enabled);
    EXPECT_EQ(after.textureMaps[0].colorSpace, L"Linear");
    EXPECT_DOUBLE_EQ(after.alpha, 0.42);
    EXPECT_TRUE(after.capsuleId.empty());
    EXPECT_TRUE(after.capsuleLabel.empty());
    EXPECT_TRUE(after.capsuleNote.empty());
    // The object's material mirrors the edited active slot as a whole, not just its name.
    EXPECT_TRUE(selected().material == after);
}

TEST_F(MaterialPresetsTest, ResultAndUndo) {
    EXPECT_FALSE(applyMaterialPreset(L"Gold"));  // nothing selected
    EXPECT_EQ(appState.statusText, L"\u25CF  Select a mesh object before editing materials");
    addSelectedMesh();
    // Keys match case-sensitively: lower-case gold returns false and records no undo step.
    EXPECT_FALSE(applyMaterialPreset(L"gold"));  // keys are exact: nothing happens
    EXPECT_TRUE(appState.undoStack.empty());

    ASSERT_TRUE(applyMaterialPreset(L"Chrome"));
    const Project afterFirst = appState.project;
    // A direct edit with no undo step, so the second Chrome has something to overwrite and the
    // first undo can show it again.
    selected().materialSlots[0].roughness = 0.9;
    normalizeMaterialSlots(selected());
    // Reapplying the same preset still records its own step, giving two.
    ASSERT_TRUE(applyMaterialPreset(L"Chrome"));
    EXPECT_EQ(appState.undoStack.size(), 2u);
    undo();
    EXPECT_DOUBLE_EQ(selected().materialSlots[0].roughness, 0.9);
    // The second undo goes back past the first Chrome; 72 is the red of the Blue row in the
    // previous test.
    undo();
    EXPECT_FALSE(appState.project == afterFirst);
    EXPECT_EQ(selected().materialSlots[0].r, 72);  // the starting blue again
}

}  // namespace
}  // namespace bh
