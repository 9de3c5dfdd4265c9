// Whole viewport paints pinned by a checksum of every pixel: the New Project scene in the four
// shading modes, through its camera and orthographic, and as stills from both sources; a fresh
// sphere; a 13,000-triangle sphere (the most a mesh drawn in full holds), a 30,000-face grid
// drawn from its sampled preview, a mesh past the proxy limits and a placeholder; Edit Mesh
// overlays, a mesh with material slots, a colour map and an alpha cut-out; modifier previews,
// alone and beside another object, and in every shading mode drawn in full and from sampled
// previews; and a crowd of cubes under many lights, lit and in wireframe, and as the benchmark
// paints it in every mode. Faster drawing must leave every pixel as it was; a change that means
// to change pixels updates the pin and says why. On a mismatch the paint is written as a PNG into
// the test temp folder.
// Every scene with the active camera's frame: its top edge runs where the first heads-up line is
// given, so that line stands just below the frame's title. In Edit Mesh the coverage label steps
// below the grid's "Origin" label it used to cover.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "modelling/modifierEntries.h"
#include "platform/imaging.h"
#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "scene/paths.h"
#include "scene/primitiveMeshes.h"
#include "scene/textureMaps.h"
#include "shell/applicationReset.h"
#include "tests/support/drawingCanvas.h"
#include "tests/support/sampleScenes.h"
#include "viewport/stillRender.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1200;
constexpr int kHeight = 720;

// Compares the canvas's pixels with the pin; on a mismatch leaves it as a PNG.
void expectCanvasPinned(const std::string& name, const DrawingCanvas& canvas, std::uint64_t pin) {
    const std::uint64_t sum = canvas.checksum();
    if (sum == pin) return;
    const fs::path path = fs::path(testing::TempDir()) / ("paint-" + name + ".png");
    canvas.writePng(path);
    ADD_FAILURE() << name << ": checksum 0x" << std::hex << sum << " (pinned 0x" << pin << std::dec
                  << "); paint left in " << path;
}

// Paints the scene of appState with every overlay on and compares the pixels with the pin; then
// paints it again, as a repaint of an unchanged view draws it from what the first paint kept.
void expectPaintPinned(const std::string& name, std::uint64_t pin) {
    DrawingCanvas canvas(kWidth, kHeight);
    paintViewport(canvas.dc, Rect{0, 0, kWidth, kHeight}, ViewportPaintOptions{});
    expectCanvasPinned(name, canvas, pin);
    canvas.clear(rgb(0, 0, 0));
    paintViewport(canvas.dc, Rect{0, 0, kWidth, kHeight}, ViewportPaintOptions{});
    expectCanvasPinned(name + "-repaint", canvas, pin);
}

// Renders a still of appState's scene and compares its pixels with the pin.
void expectStillPinned(const std::string& name, bool throughCamera, bool crop, std::uint64_t pin) {
    std::wstring error;
    const BitmapHandle bitmap = renderStillBitmap(640, 360, throughCamera, crop, error);
    ASSERT_TRUE(bitmap) << name;
    PixelImage image;
    const bool read = readBitmapPixels(bitmap, image);
    deleteObject(bitmap);
    ASSERT_TRUE(read) << name;
    ASSERT_EQ(image.pixels.size(), 640u * 360u) << name;
    DrawingCanvas canvas(640, 360);
    std::copy(image.pixels.begin(), image.pixels.end(), canvas.bits);
    expectCanvasPinned(name, canvas, pin);
}

class PinnedPaints : public testing::Test {
protected:
    void SetUp() override {
        resetApplicationState();
        newProject();
    }
    void TearDown() override {
        resetApplicationState();
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
    SceneObject& cube() { return appState.project.scene.objects.front(); }
    void setMode(ShadingMode mode) { appState.project.scene.viewportShadingMode = mode; }

    fs::path folder;
};

TEST_F(PinnedPaints, TheNewProjectSceneInEveryShadingMode) {
    const std::uint64_t pins[] = {0x39b82f0a180a4a49ull, 0x8fdab1162920b120ull,
                                  0x3b3a33f0f0378fd5ull, 0xe247c0e9f6fa102eull};
    for (int mode = 0; mode < 4; ++mode) {
        setMode(static_cast<ShadingMode>(mode));
        expectPaintPinned("new-project-mode" + std::to_string(mode), pins[mode]);
    }
}

TEST_F(PinnedPaints, TheNewProjectSceneThroughItsCameraAndOrthographic) {
    appState.cameraView = true;
    expectPaintPinned("camera-view", 0x9d6c068be5aa47ceull);  // the Z letter stands right of Y's
    appState.cameraView = false;
    appState.orthographic = true;
    setMode(ShadingMode::Solid);
    expectPaintPinned("orthographic", 0x9cd955788d9bf5d5ull);
}

TEST_F(PinnedPaints, TheNewProjectSceneAsStillsFromBothSources) {
    expectStillPinned("still-viewport", false, false, 0xfc9320e8c6a09d40ull);
    expectStillPinned("still-camera", true, false, 0x04f56d4ae43f7cb6ull);
    setMode(ShadingMode::MaterialPreview);
    expectStillPinned("still-camera-crop", true, true, 0xb3c105381dba8b1aull);
}

TEST_F(PinnedPaints, ADenseSphereSolidLitAndSelected) {
    cube() = makeDenseSphere();
    appState.selectedObjectId.clear();
    setMode(ShadingMode::Solid);
    expectPaintPinned("dense-solid", 0x956e62c493a2cd5eull);
    setMode(ShadingMode::Lit);
    expectPaintPinned("dense-lit", 0x802e5acaba4b302dull);
    appState.selectedObjectId = cube().id;
    expectPaintPinned("dense-lit-selected", 0xb96c9b72b576d3adull);
    setMode(ShadingMode::Wireframe);
    expectPaintPinned("dense-wireframe-selected", 0x7f8a2ae681281c3dull);
}

// A fresh sphere in place of the cube: a smooth ball, drawn with its silhouette and no creases.
TEST_F(PinnedPaints, AFreshSphereSolidLitAndSelected) {
    cube().mesh.primitive = L"Sphere";
    rebuildObjectMesh(cube());
    appState.selectedObjectId.clear();
    setMode(ShadingMode::Solid);
    expectPaintPinned("sphere-solid", 0xc96d0f730a4a6d91ull);
    setMode(ShadingMode::Lit);
    expectPaintPinned("sphere-lit", 0xbd0d5bb162786b51ull);
    appState.selectedObjectId = cube().id;
    expectPaintPinned("sphere-lit-selected", 0x87fc02445ad8359aull);
}

TEST_F(PinnedPaints, AThirtyThousandFaceGridDrawnFromItsPreview) {
    cube() = makeRippledGrid(L"obj-grid", L"obj-grid", 200, 150, 5.0, 4);
    ASSERT_EQ(cube().meshData.faces.size(), 30000u);
    appState.selectedObjectId.clear();
    setMode(ShadingMode::Solid);
    expectPaintPinned("grid30k-solid", 0x32ab8684e250bc6eull);
    setMode(ShadingMode::Lit);
    expectPaintPinned("grid30k-lit", 0xc5a3b5890d4c514bull);
}

// Through the camera, a grid just under its eye that runs on behind it: the edges that cross the
// near plane are cut there rather than drawn toward the clamped pixels of their ends behind it.
TEST_F(PinnedPaints, AGridRunningBehindTheCamera) {
    appState.cameraView = true;
    appState.selectedObjectId.clear();
    setMode(ShadingMode::Wireframe);
    const SceneObject* camera = findActiveCamera();
    ASSERT_TRUE(camera);
    const Vec3 eye = camera->transform.position;
    cube() = makeRippledGrid(L"obj-grid", L"obj-grid", 16, 16, 60.0);
    cube().transform.position = {eye.x, eye.y - 0.02, eye.z};
    expectPaintPinned("behind-camera", 0x52b59d3ac71a97d9ull);
}

// One mesh past the proxy limits (its bounding box and note) and one with no usable data (its
// placeholder), each alone.
TEST_F(PinnedPaints, AProxyMeshAndAPlaceholder) {
    cube() = makeRippledGrid(L"obj-grid", L"obj-grid", 300, 240, 5.0);
    appState.selectedObjectId.clear();
    setMode(ShadingMode::Lit);
    expectPaintPinned("proxy-lit", 0xd996495694cc79d3ull);
    newProject();
    cube().meshData = MeshData{};
    setMode(ShadingMode::Solid);
    expectPaintPinned("placeholder-solid", 0x7fb6d66e4bccd9c8ull);
}

TEST_F(PinnedPaints, EditMeshOverlaysOfEachComponentMode) {
    cube().mesh.primitive = L"Sphere";
    rebuildObjectMesh(cube());
    appState.interactionMode = InteractionMode::EditMesh;
    appState.selectedVertices = {0, 3, 7};
    appState.selectedEdges = {1, 2};
    appState.selectedFaces = {0, 5};
    const std::uint64_t pins[] = {0x835d8a82f861428full, 0x64e712acce46343dull, 0x1b39c1111fce6d21ull};
    for (int mode = 0; mode < 3; ++mode) {
        appState.componentMode = static_cast<ComponentMode>(mode);
        expectPaintPinned("edit-mesh-components" + std::to_string(mode), pins[mode]);
    }
}

// Two slots in a checker of 4 x 4 quads, a checker colour map on one and an alpha map that cuts
// the other's faces out.
TEST_F(PinnedPaints, MaterialSlotsWithAColourMapAndAnAlphaCutOut) {
    std::error_code ec;
    folder = fs::temp_directory_path(ec) / ("brimholt-pinned-paints-" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    PixelImage checker;
    checker.width = 16;
    checker.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            checker.pixels.push_back((x / 4 + y / 4) % 2 ? 0xFFE8C040u : 0xFF3050A0u);
        }
    }
    ASSERT_TRUE(succeeded(writeImageFile(checker, pathToWide(folder / "checker.png"), "image/png")));
    PixelImage black;
    black.width = 2;
    black.height = 2;
    black.pixels.assign(4, 0xFF000000u);
    ASSERT_TRUE(succeeded(writeImageFile(black, pathToWide(folder / "black.png"), "image/png")));

    cube() = makeRippledGrid(L"obj-grid", L"obj-grid", 16, 16, 3.0, 4);
    SceneObject& grid = cube();
    grid.meshData.uvs.clear();
    for (const Vec3& v : grid.meshData.vertices) grid.meshData.uvs.push_back({v.x / 3.0 + 0.5, v.z / 3.0 + 0.5});
    for (MeshFace& face : grid.meshData.faces) face.uvIndices = face.indices;
    finalizeMeshData(grid);
    grid.materialSlots.resize(3);
    grid.materialSlots[1].r = 200;
    grid.materialSlots[1].g = 90;
    grid.materialSlots[1].b = 60;
    TextureMap color;
    color.path = pathToWide(folder / "checker.png");
    color.relative = false;
    color.enabled = true;
    grid.materialSlots[0].textureMaps = {color};
    TextureMap alpha;
    alpha.channel = L"alpha";
    alpha.colorSpace = L"Linear";
    alpha.path = pathToWide(folder / "black.png");
    alpha.relative = false;
    alpha.enabled = true;
    grid.materialSlots[2].textureMaps = {alpha};
    for (std::size_t f = 0; f < grid.meshData.faces.size(); ++f) {
        grid.meshData.faces[f].materialIndex = static_cast<std::int32_t>(f % 7 == 0 ? 2 : f % 2);
    }
    normalizeMaterialSlots(grid);
    appState.selectedObjectId = grid.id;
    const std::uint64_t pins[] = {0x70c1b3d337f9fae8ull, 0xb3d66c42ef1661ccull, 0xe31c1a6aa478bc77ull};
    const ShadingMode modes[] = {ShadingMode::Solid, ShadingMode::Lit, ShadingMode::MaterialPreview};
    for (int m = 0; m < 3; ++m) {
        setMode(modes[m]);
        expectPaintPinned("material-slots" + std::to_string(m), pins[m]);
    }
}

TEST_F(PinnedPaints, AModifierPreviewOfArrayAndBend) {
    SceneObject grid = makeRippledGrid(L"obj-grid", L"obj-grid", 30, 12, 1.0, 4);
    grid.modifierStack.push_back(makeModifierEntry(grid, L"Array"));
    setModifierParamNumber(grid.modifierStack[0], L"count", 5);
    grid.modifierStack.push_back(makeModifierEntry(grid, L"Bend"));
    setModifierParamText(grid.modifierStack[1], L"axis", L"X");
    appState.project.scene.objects.push_back(grid);
    appState.selectedObjectId = grid.id;
    setMode(ShadingMode::Lit);
    // "preview" clear of the gizmo; the bent grid within the cube behind the cube's nearer faces
    expectPaintPinned("modifier-array-bend", 0x0f1d8ed05bd0fe85ull);
    setMode(ShadingMode::Solid);
    expectPaintPinned("modifier-array-bend-solid", 0x56e2a8704fa28e6full);
}

// The cube alone, drawn only through its subdivided preview, and with a mirrored copy beside it.
TEST_F(PinnedPaints, ModifierPreviewsOfOneObject) {
    cube().modifierStack.push_back(makeModifierEntry(cube(), L"Subdivision"));
    setMode(ShadingMode::Lit);
    expectPaintPinned("modifier-subdivision-lit", 0x09f80841b1352197ull);
    setMode(ShadingMode::Solid);
    appState.selectedObjectId.clear();
    expectPaintPinned("modifier-subdivision-solid", 0xa91fa789c6f6c31full);
    cube().modifierStack = {makeModifierEntry(cube(), L"Mirror")};
    cube().transform.position = {0.4, 0.0, 0.0};  // the copy stands partly before the cube
    setMode(ShadingMode::MaterialPreview);
    expectPaintPinned("modifier-mirror-preview", 0x35226751138063c4ull);  // the copy's face within the cube hidden
}

// Modifier previews in the four shading modes: the cube drawn through its subdivided preview
// (selected) beside an array of bent grids, both drawn in full; and the benchmarks' dense
// previews, a subdivided grid and 32 bent copies, drawn from their sampled previews.
TEST_F(PinnedPaints, ModifierPreviewsInEveryShadingMode) {
    const struct {
        const char* name;
        void (*install)(SceneObject& cube);
        std::uint64_t pins[4];
    } scenes[] = {
        {"modifier-small",
         [](SceneObject& cube) {
             cube.modifierStack.push_back(makeModifierEntry(cube, L"Subdivision"));
             SceneObject grid = makeRippledGrid(L"obj-grid", L"obj-grid", 30, 12, 1.0, 4);
             grid.transform.position = {1.5, 0.0, 0.5};
             grid.modifierStack.push_back(makeModifierEntry(grid, L"Array"));
             setModifierParamNumber(grid.modifierStack[0], L"count", 5);
             grid.modifierStack.push_back(makeModifierEntry(grid, L"Bend"));
             appState.project.scene.objects.push_back(grid);
         },
         {0xd2037a8c0c2df612ull, 0x6847e2fd2368a315ull, 0x7126060b5ab40099ull, 0xfd37fa9cab0aa1abull}},
        {"modifier-dense-subdivision",
         [](SceneObject&) {
             appState.project.scene.objects.push_back(makeSubdivisionPreviewGrid());
             appState.selectedObjectId = L"obj-grid";
         },
         {0x16d233e8d7b1cf00ull, 0xeabac69f384892fbull, 0x5dfae4239fe08797ull, 0xe584b151737e9188ull}},
        {"modifier-dense-array-bend",
         [](SceneObject&) {
             appState.project.scene.objects.push_back(makeArrayBendPreviewGrid());
             appState.selectedObjectId = L"obj-grid";
         },
         {0x614ae2f0b949c0bbull, 0x4dfc0eb02976fa45ull, 0xe0c3b871d807ef55ull, 0x6c8ef06db3b8f5faull}},
    };
    for (const auto& scene : scenes) {
        SetUp();
        scene.install(cube());
        for (int mode = 0; mode < 4; ++mode) {
            setMode(static_cast<ShadingMode>(mode));
            expectPaintPinned(scene.name + std::string("-mode") + std::to_string(mode), scene.pins[mode]);
        }
    }
}

// 900 small cubes under 100 point lights, as the Lit stress benchmark paints them.
TEST_F(PinnedPaints, ACrowdOfCubesUnderManyLights) {
    installCubesUnderLights(7.0);
    setMode(ShadingMode::Lit);
    expectPaintPinned("lit-crowd", 0x482ec986a36f30a7ull);  // nearer rows over farther ones, not row by row
    setMode(ShadingMode::Wireframe);
    expectPaintPinned("wireframe-crowd", 0x03f5138c5e47ca22ull);
}

// The Lit stress benchmark's scene itself (no cube turned) in the four shading modes.
TEST_F(PinnedPaints, TheBenchmarksCrowdInEveryShadingMode) {
    installCubesUnderLights(0.0);
    const std::uint64_t pins[] = {0x2307e9156aea7e3full, 0x0a08ed5b6d42c4c0ull, 0x6c82960dfaf6688full,
                                  0x8b340fd715f8fc22ull};
    for (int mode = 0; mode < 4; ++mode) {
        setMode(static_cast<ShadingMode>(mode));
        expectPaintPinned("crowd-mode" + std::to_string(mode), pins[mode]);
    }
}

}  // namespace
}  // namespace bh
