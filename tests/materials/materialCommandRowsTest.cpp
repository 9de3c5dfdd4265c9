// The Material menu's command ids reach their handlers through the dispatcher, each with the
// status its handler ends with, and the inspector's material block for a textured object.
#include <gtest/gtest.h>

#include "materials/materialInspectorText.h"
#include "materials/texturePaths.h"
#include "materialsFixture.h"
#include "platform/testing.h"
#include "scene/commandIds.h"
#include "shell/commandDispatcher.h"

namespace bh {
namespace {

using MaterialCommandRowsTest = MaterialsTest;

// Dispatches every Material menu id in table order against one shared state and checks that each
// is handled and ends with its handler's status. The rows build on each other: add and duplicate
// run before remove, so remove finds more than one slot and does not hit its last-slot refusal.
TEST_F(MaterialCommandRowsTest, EveryMaterialIdRunsItsCommand) {
    // t.png is the file the scripted dialog hands to each Set map row; its size and colour show up
    // in no expected status.
    writeSolidPng(folder / "t.png", 2, 2, opaque(1, 2, 3));
    addSelectedMesh();
    // Edit Mesh, Face mode and face 0 selected let the assign row pass its guard, which is why its
    // text reads 1 selected face(s).
    appState.interactionMode = InteractionMode::EditMesh;
    appState.componentMode = ComponentMode::Face;
    appState.selectedFaces = {0};
    const struct {
        std::int32_t id;
        std::wstring status;
    } rows[] = {
        {kCommandAddMaterialSlot, L"\u25CF  Added material slot"},
        {kCommandDuplicateMaterialSlot, L"\u25CF  Duplicated active material slot"},
        {kCommandPreviousMaterialSlot, L"\u25CF  Active material slot selected"},
        {kCommandNextMaterialSlot, L"\u25CF  Active material slot selected"},
        {kCommandRemoveMaterialSlot, L"\u25CF  Removed active material slot and remapped faces safely"},
        {kCommandAssignMaterialToFaces, L"\u25CF  Assigned active material to 1 selected face(s)"},
        {kCommandMaterialPresetBlue, L"\u25CF  Applied material preset: Blue"},
        {kCommandMaterialPresetGold, L"\u25CF  Applied material preset: Gold"},
        {kCommandMaterialPresetChrome, L"\u25CF  Applied material preset: Chrome"},
        {kCommandMaterialPresetGlass, L"\u25CF  Applied material preset: Glass"},
        {kCommandMaterialPresetEmissive, L"\u25CF  Applied material preset: Emissive"},
        {kCommandRoughnessUp, L"\u25CF  Material roughness updated"},
        {kCommandRoughnessDown, L"\u25CF  Material roughness updated"},
        {kCommandMetallicUp, L"\u25CF  Material metallic updated"},
        {kCommandMetallicDown, L"\u25CF  Material metallic updated"},
        {kCommandSetColorMap, L"\u25CF  Color texture reference stored for active material"},
        {kCommandSetNormalMap, L"\u25CF  Normal texture reference stored for active material"},
        {kCommandSetRoughnessMap, L"\u25CF  Roughness texture reference stored for active material"},
        {kCommandSetMetallicMap, L"\u25CF  Metallic texture reference stored for active material"},
        {kCommandSetAlphaMap, L"\u25CF  Alpha texture reference stored for active material"},
        {kCommandSetEmissionMap, L"\u25CF  Emission texture reference stored for active material"},
        {kCommandClearColorMap, L"\u25CF  Cleared Color texture metadata"},
        {kCommandClearNormalMap, L"\u25CF  Cleared Normal texture metadata"},
        {kCommandClearRoughnessMap, L"\u25CF  Cleared Roughness texture metadata"},
        {kCommandClearMetallicMap, L"\u25CF  Cleared Metallic texture metadata"},
        {kCommandClearAlphaMap, L"\u25CF  Cleared Alpha texture metadata"},
        {kCommandClearEmissionMap, L"\u25CF  Cleared Emission texture metadata"},
        {kCommandRefreshTextureStatus, L"\u25CF  Refreshed texture map missing/relative status for active material"},
    };
    // Only rows whose id lies between the Color and Emission set ids get a scripted file-dialog
    // answer picking t.png; every other row dispatches with no answer scripted.
    for (const auto& row : rows) {
        if (row.id >= kCommandSetColorMap && row.id <= kCommandSetEmissionMap)
            scriptFileDialogAnswer(FileDialogAnswer{true, at("t.png")});
        // Clearing the status first means a handler that sets no text shows up as an empty string,
        // not as the previous row's text.
        appState.statusText.clear();
        // Streaming row.id names the failing row, since the table holds ids rather than names.
        EXPECT_TRUE(dispatchCommand(row.id).handled) << row.id;
        EXPECT_EQ(appState.statusText, row.status) << row.id;
    }
}

// Two real 8 x 8 files back the color and alpha maps, so the details text reports them found with
// their sizes; the normal and roughness maps are never pointed and read none.
TEST_F(MaterialCommandRowsTest, DetailsBlockOfATexturedObject) {
    writeSolidPng(folder / "c.png", 8, 8, opaque(200, 10, 10));
    writeSolidPng(folder / "a.png", 8, 8, opaque(255, 255, 255));
    SceneObject& cube = addSelectedMesh();
    normalizeMaterialSlots(cube);
    pointMapAt(cube.materialSlots[0], L"color", at("c.png"));
    pointMapAt(cube.materialSlots[0], L"alpha", at("a.png"));
    const std::wstring text = buildMaterialDetailsText(cube);
    const std::wstring expectedTail =
        L"Texture diagnostics:\n"
        L"  Color map: found (8x8)\n"
        L"  Normal map: none\n"
        L"  Roughness map: none\n"
        L"  Alpha map: found (8x8)\n"
        L"  Alpha cutout: preview threshold on (0.42)\n"
        L"  Resolved file: " + at("c.png") + L"\n"
        L"  Basic color preview: active, generated object-space mapping\n"
        L"  Viewport warning: texture maps are assigned, but this object has no authored UVs yet. Phase 63 uses "
        L"generated fallback mapping for color preview because this mesh has no authored UVs.\n";
    // Asserting the length first keeps the substr start in range; substr throws std::out_of_range
    // when its position passes the size.
    ASSERT_GE(text.size(), expectedTail.size());
    EXPECT_EQ(text.substr(text.size() - expectedTail.size()), expectedTail);
    // rfind with position 0 can only match at the start, so a result of 0 means the text begins
    // with the slot count line.
    EXPECT_EQ(text.rfind(L"Materials: 1 slot\n", 0), 0u);
}

}  // namespace
}  // namespace bh
