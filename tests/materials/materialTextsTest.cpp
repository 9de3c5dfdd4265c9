// The material texts of the inspector and the texture preview window against golden texts for a
// fixture object, the per-channel status lines, the resolved-path cut, and the preview window
// painted for real: thumbnail, material colour and checkerboard.
#include <gtest/gtest.h>

#include "materials/materialInspectorText.h"
#include "materials/texturePaths.h"
#include "materials/texturePreviewWindow.h"
#include "materialsFixture.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

class MaterialTextsTest : public MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        // Relative map paths such as tex/wood.png are expected to resolve against this project's
        // folder, so the texts can be compared with at("tex/wood.png").
        appState.projectPath = at("scene.json");
        // The 512 x 256 size is what the status line and preview text report, and the colour (200,
        // 120, 40) is what the painted and grabbed thumbnail pixels are checked against.
        writeSolidPng(folder / "tex" / "wood.png", 512, 256, opaque(200, 120, 40));
    }
    // A selected cube with the given number of slots, the second active and textured.
    SceneObject& fixtureObject(int slots) {
        SceneObject& cube = addSelectedMesh();
        // Clearing the default slots first makes the slot count exactly the argument, so the
        // golden "8 slots" follows from fixtureObject(8).
        cube.materialSlots.clear();
        for (int i = 0; i < slots; ++i) {
            Material slot;
            slot.name = L"Slot " + std::to_wstring(i);
            cube.materialSlots.push_back(slot);
        }
        cube.activeSlotIndex = 1;
        // Index 1 must exist, so callers need at least two slots; both callers pass 2 or 8.
        Material& active = cube.materialSlots[1];
        active.r = 228;
        active.roughness = 0.3;
        active.metallic = 1.0;
        active.capsuleLabel = L"Brass";
        active.capsuleNote = L"from the brass capsule";
        // The colour map points at the file written in SetUp and the normal map at one never
        // written, which gives the golden its OK line and its MISSING line.
        active.textureMaps = {makeTextureMap(L"color", true, L"tex/wood.png"),
                              makeTextureMap(L"normal", true, L"tex/gone.png")};
        // The golden lists six channels in the order Color, Normal, Roughness, Metallic, Alpha,
        // Emission, and the later tests index textureMaps[2] to [4] in that order, so after this
        // call the maps are laid out one per channel.
        normalizeMaterialSlots(cube);
        return cube;
    }
};

TEST_F(MaterialTextsTest, SlotSummaryGolden) {
    SceneObject& cube = fixtureObject(8);
    // Eight slots show rows 0 to 5 and then "...2 more". Only the active slot is marked with ">"
    // and followed by its channel lines. Only slot 1's red was changed, so every other row keeps
    // 72,132,220.
    EXPECT_EQ(buildMaterialSlotsSummary(cube),
              L"Materials: 8 slots\n"
              L"    0: Slot 0 RGB 72,132,220 R 0.55 M 0.00 Tex 0\n"
              L"  > 1: Slot 1 RGB 228,132,220 R 0.30 M 1.00 Tex 2 !  Capsule Brass\n"
              L"    Color: OK rel lazy  wood.png\n"
              L"    Normal: MISSING  gone.png\n"
              L"    Roughness: -\n"
              L"    Metallic: -\n"
              L"    Alpha: -\n"
              L"    Emission: -\n"
              L"    2: Slot 2 RGB 72,132,220 R 0.55 M 0.00 Tex 0\n"
              L"    3: Slot 3 RGB 72,132,220 R 0.55 M 0.00 Tex 0\n"
              L"    4: Slot 4 RGB 72,132,220 R 0.55 M 0.00 Tex 0\n"
              L"    5: Slot 5 RGB 72,132,220 R 0.55 M 0.00 Tex 0\n"
              L"  ...2 more\n"
              L"Capsule note: from the brass capsule\n"
              L"Material menu: slots, PBR fields, face assignment, texture map metadata, and Phase 58 Material "
              L"Capsules.");

    // The file goes: the next refresh shows it as missing.
    fs::remove(folder / "tex" / "wood.png");
    // The summary is built again without clearing anything, so file existence is checked again on
    // each build.
    const std::wstring after = buildMaterialSlotsSummary(cube);
    EXPECT_NE(after.find(L"    Color: MISSING  wood.png\n"), std::wstring::npos);

    SceneObject single;
    single.name = L"Wall";
    // An empty material name falls back to the object's name followed by " Material", and a lone
    // material is counted as "1 slot", singular.
    single.material.name = L"";
    EXPECT_EQ(buildMaterialSlotsSummary(single).substr(0, 55),
              L"Materials: 1 slot\n  > 0: Wall Material RGB 72,132,220 R");
}

TEST_F(MaterialTextsTest, StatusLinesAndResolvedPath) {
    SceneObject& cube = fixtureObject(2);
    Material& active = cube.materialSlots[1];
    // A folder named like an image exists on disk but cannot be decoded, so it reads "load failed"
    // rather than "missing".
    fs::create_directories(folder / "tex" / "folder.png");
    active.textureMaps[4] = makeTextureMap(L"alpha", true, L"tex/folder.png");
    TextureMap staged = makeTextureMap(L"roughness", true, L"Textures/r.png");
    // A data-URI map reports deferred decoding from its metadata alone, and its path is never
    // looked up on disk.
    staged.dataUri = true;
    active.textureMaps[2] = staged;
    const struct {
        std::wstring channel;
        std::wstring label;
        std::wstring line;
    } cases[] = {
        {L"color", L"Color map", L"Color map: found (512x256)"},
        {L"normal", L"Normal map", L"Normal map: missing"},
        {L"roughness", L"Roughness map", L"Roughness map: data URI metadata; decode deferred"},
        {L"alpha", L"Alpha map", L"Alpha map: load failed"},
        {L"emission", L"Emission map", L"Emission map: none"},
    };
    for (const auto& c : cases) EXPECT_EQ(textureMapStatusLine(active, c.channel, c.label), c.line);

    EXPECT_EQ(activeTexturePathText(active), at("tex/wood.png"));
    Material none;
    EXPECT_EQ(activeTexturePathText(none), L"-");
    Material deep;
    // 1 + 195 + 6 = 202 characters, which is more than the 140 that are shown.
    const std::wstring longPath = L"/" + std::wstring(195, L'd') + L"/x.png";  // 202 characters
    pointMapAt(deep, L"color", longPath);
    const std::wstring shown = activeTexturePathText(deep);
    EXPECT_EQ(shown.size(), 140u);
    // The cut keeps the tail: "..." (3) plus the last 137 characters makes 140.
    EXPECT_EQ(shown, L"..." + longPath.substr(longPath.size() - 137));
}

TEST_F(MaterialTextsTest, PreviewTexts) {
    // Just after SetUp nothing is selected, so only the hint text is returned.
    EXPECT_EQ(buildTexturePreviewText(),
              L"Assign a color/normal/roughness/alpha map to see file diagnostics and a thumbnail.");

    // A camera carries no material slots, so no map is found and the resolved path is "-".
    SceneObject& camera = appState.project.scene.objects.emplace_back(createSceneObject(ObjectKind::Camera, L"Cam"));
    appState.selectedObjectId = camera.id;
    EXPECT_EQ(buildTexturePreviewText(), L"No active texture map on the selected material slot.\nResolved: -");

    // The fixture selects the new cube, so from here the preview follows its active slot, whose
    // first enabled map is Color.
    SceneObject& cube = fixtureObject(2);
    EXPECT_EQ(buildTexturePreviewText(),
              L"Source: Color\nStatus: loaded lazily  512x256\nResolved: " + at("tex/wood.png"));
    Material& active = cube.materialSlots[1];
    active.textureMaps[0] = makeTextureMap(L"color", false, L"");
    active.textureMaps[1] = makeTextureMap(L"normal", false, L"");
    active.textureMaps[3] = makeTextureMap(L"metallic", true, L"tex/wood.png");
    // Metallic sits at index 3 and Alpha at 4, yet Alpha is chosen, so the preview's search order
    // is not the array order.
    active.textureMaps[4] = makeTextureMap(L"alpha", true, L"tex/gone.png");  // alpha before metallic
    // A missing file still shows its fully resolved path.
    EXPECT_EQ(buildTexturePreviewText(), L"Source: Alpha\nStatus: missing\nResolved: " + at("tex/gone.png"));
    TextureMap embedded = makeTextureMap(L"alpha", true, L"Textures/a.png");
    embedded.sourceKind = L"embedded-bufferView";
    active.textureMaps[4] = embedded;
    EXPECT_EQ(buildTexturePreviewText(),
              L"Source: Alpha\nStatus: embedded metadata; decode deferred\nResolved: Textures/a.png");
    // The reference returned by the fixture aliases the scene's last object, so the preview above
    // read exactly the map edited here.
    EXPECT_TRUE(appState.project.scene.objects.back().materialSlots[1].textureMaps[4].sourceKind ==
                L"embedded-bufferView");
}

TEST_F(MaterialTextsTest, PreviewPaintsThumbnailOverMaterialColour) {
    const Rect panel{0, 0, 320, 130};
    DrawingCanvas canvas(panel.right, panel.bottom);
    // With nothing selected, only the panel, its frame, the checkerboard and the box frame are
    // painted.
    paintTexturePreview(canvas.dc, panel);
    EXPECT_EQ(canvas.at(5, 60), rgb(22, 27, 36));     // panel fill
    EXPECT_EQ(canvas.at(0, 0), rgb(64, 74, 90));      // panel frame
    EXPECT_EQ(canvas.at(12, 30), rgb(58, 64, 78));    // checkerboard, first cell
    // Ten pixels to the right lands on a checker cell of the other shade.
    EXPECT_EQ(canvas.at(22, 30), rgb(38, 44, 56));
    EXPECT_EQ(canvas.at(10, 28), rgb(96, 104, 120));  // box frame

    SceneObject& cube = fixtureObject(2);
    cube.materialSlots[1].textureMaps[0] = makeTextureMap(L"color", false, L"");
    // Colour is disabled and Normal points at a missing file, so the box shows the slot's own
    // colour instead of an image.
    cube.materialSlots[1].textureMaps[1] = makeTextureMap(L"normal", true, L"tex/gone.png");
    paintTexturePreview(canvas.dc, panel);
    EXPECT_EQ(canvas.at(54, 72), rgb(228, 132, 220));  // a missing file: the slot's colour only
    // The colour fill does not cover the checkerboard point at (12, 30).
    EXPECT_EQ(canvas.at(12, 30), rgb(58, 64, 78));

    // The same canvas is reused, so each paint must overwrite what the previous one left.
    cube.materialSlots[1].textureMaps[0] = makeTextureMap(L"color", true, L"tex/wood.png");
    paintTexturePreview(canvas.dc, panel);
    EXPECT_EQ(canvas.at(54, 72), rgb(200, 120, 40));   // the thumbnail, stretched into the box
    // At x = 11 the frame drawn around the thumbnail replaces the box frame seen at x = 10 in the
    // empty panel.
    EXPECT_EQ(canvas.at(11, 60), rgb(96, 104, 120));   // the thumbnail's own frame inside the box
}

TEST_F(MaterialTextsTest, PreviewWindowProcedure) {
    WindowClass windowClass;
    windowClass.proc = texturePreviewWindowProc;
    windowClass.className = L"BrimholtMaterialsTestPreview";
    registerClass(windowClass);
    const WindowHandle window = createWindowEx(0, L"BrimholtMaterialsTestPreview", L"", WS_OVERLAPPEDWINDOW, 0, 0,
                                               300, 140, WindowHandle{}, 0, InstanceHandle{}, nullptr);
    ASSERT_TRUE(window);
    // Returning 1 for the erase message means the procedure handles the background itself, so its
    // paint is not wiped first.
    EXPECT_EQ(sendMessage(window, WM_ERASEBKGND, 0, 0), 1);
    // The scene is filled only after the window exists; painting reads the current selection when
    // the window is shown.
    fixtureObject(2);
    showWindow(window, SW_SHOW);
    // Pending events are processed so that the paint message runs before the window is grabbed.
    processPendingEvents();
    const PixelImage shot = grabWindow(window);
    ASSERT_GT(shot.width, 60);
    // The top byte is masked off and the pixel is read as 0xRRGGBB, unlike the rgb() values
    // compared with canvas.at.
    const std::uint32_t thumbnail = shot.pixels[std::size_t(72) * std::size_t(shot.width) + 54] & 0xFFFFFFu;
    EXPECT_EQ(thumbnail, 0xC87828u);  // (200, 120, 40)
    destroyWindow(window);
}

}  // namespace
}  // namespace bh
