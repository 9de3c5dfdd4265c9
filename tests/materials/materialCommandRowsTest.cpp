// The Material menu's command ids reach their handlers through the dispatcher, each with the
// status its handler ends with, and the inspector's material block for a textured object.
#include <gtest/gtest.h>

#include "materials/materialInspectorText.h"
#include "materials/texturePaths.h"
#include "materialsFixture.h"
#include "platform/testing.h"
#include "shell/commandDispatcher.h"

namespace bh {
namespace {

using MaterialCommandRowsTest = MaterialsTest;

TEST_F(MaterialCommandRowsTest, EveryMaterialIdRunsItsCommand) {
    writeSolidPng(folder / "t.png", 2, 2, opaque(1, 2, 3));
    addSelectedMesh();
    appState.interactionMode = InteractionMode::EditMesh;
    appState.componentMode = ComponentMode::Face;
    appState.selectedFaces = {0};
    const struct {
        std::int32_t id;
        std::wstring status;
    } rows[] = {
        {2102, L"\u25CF  Added material slot"},
        {2103, L"\u25CF  Duplicated active material slot"},
        {2100, L"\u25CF  Active material slot selected"},
        {2101, L"\u25CF  Active material slot selected"},
        {2104, L"\u25CF  Removed active material slot and remapped faces safely"},
        {2105, L"\u25CF  Assigned active material to 1 selected face(s)"},
        {2110, L"\u25CF  Applied material preset: Blue"},
        {2111, L"\u25CF  Applied material preset: Gold"},
        {2112, L"\u25CF  Applied material preset: Chrome"},
        {2113, L"\u25CF  Applied material preset: Glass"},
        {2114, L"\u25CF  Applied material preset: Emissive"},
        {2120, L"\u25CF  Material roughness updated"},
        {2121, L"\u25CF  Material roughness updated"},
        {2122, L"\u25CF  Material metallic updated"},
        {2123, L"\u25CF  Material metallic updated"},
        {2130, L"\u25CF  Color texture reference stored for active material"},
        {2131, L"\u25CF  Normal texture reference stored for active material"},
        {2132, L"\u25CF  Roughness texture reference stored for active material"},
        {2133, L"\u25CF  Metallic texture reference stored for active material"},
        {2134, L"\u25CF  Alpha texture reference stored for active material"},
        {2135, L"\u25CF  Emission texture reference stored for active material"},
        {2140, L"\u25CF  Cleared Color texture metadata"},
        {2141, L"\u25CF  Cleared Normal texture metadata"},
        {2142, L"\u25CF  Cleared Roughness texture metadata"},
        {2143, L"\u25CF  Cleared Metallic texture metadata"},
        {2144, L"\u25CF  Cleared Alpha texture metadata"},
        {2145, L"\u25CF  Cleared Emission texture metadata"},
        {2150, L"\u25CF  Refreshed texture map missing/relative status for active material"},
    };
    for (const auto& row : rows) {
        if (row.id >= 2130 && row.id <= 2135) scriptFileDialogAnswer(FileDialogAnswer{true, at("t.png")});
        appState.statusText.clear();
        EXPECT_TRUE(dispatchCommand(row.id).handled) << row.id;
        EXPECT_EQ(appState.statusText, row.status) << row.id;
    }
}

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
    ASSERT_GE(text.size(), expectedTail.size());
    EXPECT_EQ(text.substr(text.size() - expectedTail.size()), expectedTail);
    EXPECT_EQ(text.rfind(L"Materials: 1 slot\n", 0), 0u);
}

}  // namespace
}  // namespace bh
