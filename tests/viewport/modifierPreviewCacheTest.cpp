// The kept modifier previews: a repaint of an unchanged scene evaluates no stack and makes no
// fill again, and every input of a preview, changed alone after a paint, shows exactly as a paint
// with every cache emptied shows it (never the stale picture). Two objects carry the stacks: a
// small textured grid with Mirror, Array and Bend, drawn in full, and a grid subdivided into a
// dense mesh and tapered, drawn from its sampled preview.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "materials/textureCache.h"
#include "modelling/modifierEntries.h"
#include "platform/imaging.h"
#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/objectCommands.h"
#include "scene/objectFactory.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "tests/support/drawingCanvas.h"
#include "tests/support/sampleScenes.h"
#include "tests/viewport/viewportFixtures.h"
#include "viewport/meshCaches.h"
#include "viewport/meshPaintCache.h"
#include "viewport/modifierPreviewCache.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 480;
constexpr int kHeight = 360;

// Each call paints a new canvas but reuses whatever the caches hold from earlier paints, so
// comparing two results shows whether a cache changed the picture.
std::vector<std::uint32_t> paintPixels() {
    DrawingCanvas canvas(kWidth, kHeight);
    ViewportPaintOptions options = testing::objectsOnlyOptions();
    options.showSelection = true;  // the selected object's first preview is drawn highlighted
    testing::paintCanvas(canvas, options);
    // Copies all 480 * 360 = 172,800 pixels, so two paints can be compared with ==.
    return std::vector<std::uint32_t>(canvas.bits, canvas.bits + kWidth * kHeight);
}

// A paint right after this call is the reference picture the cached paints must match; the texture
// preview cache is left alone here and cleared only in TearDown.
void dropEveryCache() {
    clearModifierPreviewCache();
    clearMeshCaches();
}

// A rippled grid with texture coordinates over 0..1 and faces on two slots in a checker.
SceneObject makeTexturedGrid(int columns, int rows, double size) {
    // Each vertex gets its own coordinate from its position, e.g. x = -0.8 on a grid of size 1.6
    // gives u = -0.8 / 1.6 + 0.5 = 0.0.
    SceneObject grid = makeRippledGrid(L"obj-1", L"Grid", columns, rows, size, 1);
    for (const Vec3& v : grid.meshData.vertices) grid.meshData.uvs.push_back({v.x / size + 0.5, v.z / size + 0.5});
    // The coordinates were pushed one per vertex in vertex order, so each face can reuse its
    // position indices as coordinate indices.
    for (MeshFace& face : grid.meshData.faces) face.uvIndices = face.indices;
    finalizeMeshData(grid);
    // Slot 1 gets a colour unlike slot 0, so switching a face between the two slots shows in the
    // picture.
    grid.materialSlots.resize(2);
    grid.materialSlots[1].r = 230;
    grid.materialSlots[1].g = 120;
    normalizeMaterialSlots(grid);
    return grid;
}

// Bit flags: a case marked kBoth matches either object through the & test in the loop below.
enum : unsigned { kSmall = 1, kDense = 2, kBoth = 3 };

// The stacks: the small grid Mirror (Z), Array (3) and Bend (X); the dense one Subdivision (2)
// and Taper (X).
SceneObject makeStackedGrid(unsigned which) {
    // Only kSmall builds the small grid; any other value, kBoth included, builds the dense one.
    if (which == kSmall) {
        SceneObject grid = makeTexturedGrid(8, 6, 1.6);
        grid.transform.position = {-1.2, 0.2, 0.9};
        grid.modifierStack.push_back(makeModifierEntry(grid, L"Mirror"));
        // Mirror is set to reflect across Z only; the "mirror axis" case later turns X on as well.
        setModifierParamBool(grid.modifierStack[0], L"axisX", false);
        setModifierParamBool(grid.modifierStack[0], L"axisZ", true);
        grid.modifierStack.push_back(makeModifierEntry(grid, L"Array"));
        setModifierParamNumber(grid.modifierStack[1], L"offsetX", 1.9);
        grid.modifierStack.push_back(makeModifierEntry(grid, L"Bend"));
        setModifierParamText(grid.modifierStack[2], L"axis", L"X");
        setModifierParamNumber(grid.modifierStack[2], L"angle", 40);
        return grid;
    }
    // A 30 x 30 grid with two viewport subdivision levels, which the header comment says is drawn
    // from its sampled preview.
    SceneObject grid = makeTexturedGrid(30, 30, 3.0);
    grid.modifierStack.push_back(makeModifierEntry(grid, L"Subdivision"));
    setModifierParamNumber(grid.modifierStack[0], L"viewportLevels", 2);
    grid.modifierStack.push_back(makeModifierEntry(grid, L"Taper"));
    setModifierParamText(grid.modifierStack[1], L"axis", L"X");
    return grid;
}

class ModifierPreviewCacheTest : public ::testing::Test {
protected:
    // Replaces object 0 of the starter scene and keeps the rest; the cases below use object 1 as
    // the camera and object 2 as the light.
    void install(unsigned which) {
        testing::buildStarterScene();
        appState.project.scene.objects[0] = makeStackedGrid(which);
        appState.project.scene.viewportShadingMode = ShadingMode::Lit;
        if (which == kDense) {
            // Close enough that the sampled faces show their fills inside their outlines.
            appState.viewZoom = 4.0;
            appState.viewPitch = 50.0;
        }
        // The caches are dropped last, after the scene is replaced, so no case inherits entries
        // from the previous case or object.
        dropEveryCache();
    }
    // Also clears the texture preview cache that mapColourTexture may have filled, and removes the
    // temporary folder; failures are ignored through ec.
    void TearDown() override {
        dropEveryCache();
        clearTexturePreviewCache();
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }

public:
    // Returns a reference into the scene, so the cases' changes edit the painted object itself.
    SceneObject& grid() { return testing::objectAt(0); }
    // at() throws on an index past the stack, e.g. entry(2) on the dense grid's two entries.
    ModifierEntry& entry(std::size_t i) { return grid().modifierStack.at(i); }
    // A colour map of 4 x 4 squares on slot 0, shown in Material Preview.
    void mapColourTexture() {
        std::error_code ec;
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing a folder.
        folder = fs::temp_directory_path(ec) / ("brimholt-preview-cache-" + std::to_string(::getpid()));
        fs::create_directories(folder, ec);
        PixelImage checker;
        checker.width = 16;
        checker.height = 16;
        for (int y = 0; y < 16; ++y) {
            // The colour flips every 4 pixels in each direction, e.g. x = 5, y = 1 gives (1 + 0) %
            // 2 = 1 and the first colour.
            for (int x = 0; x < 16; ++x) checker.pixels.push_back((x / 4 + y / 4) % 2 ? 0xFFE8C040u : 0xFF3050A0u);
        }
        // An ASSERT inside a void helper returns only from this helper, and the test then goes on
        // painting without the texture.
        ASSERT_TRUE(succeeded(writeImageFile(checker, pathToWide(folder / "checker.png"), "image/png")));
        TextureMap color;
        color.path = pathToWide(folder / "checker.png");
        color.relative = false;
        color.enabled = true;
        // Replaces any maps on slot 0 with this one enabled map on an absolute path; Material
        // Preview shading is needed for the map to show at all.
        grid().materialSlots[0].textureMaps = {color};
        normalizeMaterialSlots(grid());
        appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview;
    }

    // Empty until mapColourTexture sets it, so TearDown removes nothing for cases that never map a
    // texture.
    fs::path folder;
};

TEST_F(ModifierPreviewCacheTest, ARepaintOfAnUnchangedSceneEvaluatesAndShadesNothingAgain) {
    for (const unsigned which : {kSmall, kDense}) {
        install(which);
        // The counters are read after the first paint has filled the caches, so only the second
        // paint's work is measured against them.
        const std::vector<std::uint32_t> first = paintPixels();
        const PreviewCacheCounts previews = readPreviewCacheCounts();
        const MeshPaintCacheCounts paintData = readMeshPaintCacheCounts();
        const MeshCacheCounts dense = readMeshCacheCounts();
        // The same pixels with unchanged counters: the second paint neither evaluated a stack nor
        // built any view, fill or preview data.
        EXPECT_TRUE(paintPixels() == first) << which;
        EXPECT_EQ(readPreviewCacheCounts().evaluations, previews.evaluations) << which;
        EXPECT_EQ(readMeshPaintCacheCounts().viewBuilds, paintData.viewBuilds) << which;
        EXPECT_EQ(readMeshPaintCacheCounts().fillBuilds, paintData.fillBuilds) << which;
        EXPECT_EQ(readMeshCacheCounts().previewBuilds, dense.previewBuilds) << which;
        EXPECT_EQ(readMeshCacheCounts().previewFillBuilds, dense.previewFillBuilds) << which;
        // An orbit keeps the evaluation and makes the pictures again.
        appState.viewYaw += 10.0;
        // A different picture after the orbit shows that the cached view data was not reused for
        // the new view.
        EXPECT_FALSE(paintPixels() == first) << which;
        EXPECT_EQ(readPreviewCacheCounts().evaluations, previews.evaluations) << which;
    }
}

TEST_F(ModifierPreviewCacheTest, EachInputChangedAloneShowsAsWithEveryCacheEmptied) {
    using Test = ModifierPreviewCacheTest;
    const struct {
        const char* what;
        unsigned objects;
        std::function<void(Test&)> prepare;  // before the first paint; may be empty
        std::function<void(Test&)> change;
    } changes[] = {
        {"a vertex moved", kBoth, {},
         [](Test& t) {
             std::vector<Vec3>& vertices = t.grid().meshData.vertices;
             // Lifts the middle vertex by 0.3, changing positions only while the topology stays
             // the same.
             vertices[vertices.size() / 2].y += 0.3;
         }},
        {"a face rewired", kBoth, {},
         [](Test& t) {
             FaceIndexList& f = t.grid().meshData.faces[12].indices;
             // Rewires one corner without changing the face count, e.g. f[0] = 14 makes f[2] = 16.
             f[2] = f[0] + 2;
         }},
        {"texture coordinates", kSmall, [](Test& t) { t.mapColourTexture(); },
         [](Test& t) {
             // Mirrors u, e.g. 0.2 becomes 0.8; the texture only shows in the picture because this
             // case's prepare maps it.
             for (Vec2& uv : t.grid().meshData.uvs) uv.x = 1.0 - uv.x;
         }},
        {"a face's slot", kBoth, {},
         [](Test& t) {
             MeshFace& face = t.grid().meshData.faces[t.grid().meshData.faces.size() / 2];
             // Toggles between slot 0 and slot 1, which the checkered grid's faces are spread
             // over.
             face.materialIndex = 1 - face.materialIndex;
         }},
        {"the stack's order", kBoth, {}, [](Test& t) { std::swap(t.entry(0), t.entry(1)); }},
        {"mirror axis (a flag)", kSmall, {}, [](Test& t) { setModifierParamBool(t.entry(0), L"axisX", true); }},
        {"array count", kSmall, {}, [](Test& t) { setModifierParamNumber(t.entry(1), L"count", 2); }},
        {"array offset", kSmall, {}, [](Test& t) { setModifierParamNumber(t.entry(1), L"offsetY", 0.4); }},
        {"bend angle", kSmall, {}, [](Test& t) { setModifierParamNumber(t.entry(2), L"angle", 75); }},
        {"bend axis (a text)", kSmall, {}, [](Test& t) { setModifierParamText(t.entry(2), L"axis", L"Z"); }},
        {"subdivision level", kDense, {}, [](Test& t) { setModifierParamNumber(t.entry(0), L"viewportLevels", 1); }},
        {"subdivision smoothness", kDense, {},
         [](Test& t) { setModifierParamNumber(t.entry(0), L"smoothness", 1.0); }},
        {"taper strength", kDense, {}, [](Test& t) { setModifierParamNumber(t.entry(1), L"strength", 1.2); }},
        {"an entry disabled", kBoth, {}, [](Test& t) { t.grid().modifierStack.back().enabled = false; }},
        {"an entry removed", kBoth, {}, [](Test& t) { t.grid().modifierStack.pop_back(); }},
        {"moved", kBoth, {}, [](Test& t) { t.grid().transform.position.x += 0.4; }},
        {"turned", kBoth, {}, [](Test& t) { t.grid().transform.rotation.y += 25.0; }},
        {"scaled", kBoth, {}, [](Test& t) { t.grid().transform.scale.z = 1.5; }},
        {"the base colour", kBoth, {},
         [](Test& t) {
             // The object's material and slot 0 are given the same blue, so the paint shows the
             // change whichever of the two it reads.
             t.grid().material.b = 30;
             t.grid().materialSlots[0].b = 30;
         }},
        {"a slot's colour", kBoth, {}, [](Test& t) { t.grid().materialSlots[1].g = 240; }},
        {"the light dimmed", kBoth, {}, [](Test&) { testing::objectAt(2).light.intensity = 0.4; }},
        {"the light moved", kBoth, {}, [](Test&) { testing::objectAt(2).transform.position = {-3.0, 1.0, 2.0}; }},
        {"deselected", kBoth, {}, [](Test&) { appState.selectedObjectId.clear(); }},
        {"solid", kBoth, {}, [](Test&) { appState.project.scene.viewportShadingMode = ShadingMode::Solid; }},
        {"wireframe", kBoth, {}, [](Test&) { appState.project.scene.viewportShadingMode = ShadingMode::Wireframe; }},
        {"orbited", kBoth, {}, [](Test&) { appState.viewPitch += 9.0; }},
        {"through the camera", kBoth, {}, [](Test&) { appState.cameraView = true; }},
        {"the camera's field of view", kBoth, [](Test&) { appState.cameraView = true; },
         [](Test&) { testing::objectAt(1).camera.fov = 35.0; }},
        {"the camera's near clip", kBoth, [](Test&) { appState.cameraView = true; },
         [](Test&) { testing::objectAt(1).camera.nearClip = 5.5; }},
        {"the camera's aspect", kBoth, [](Test&) { appState.cameraView = true; },
         [](Test&) { testing::objectAt(1).camera.aspect = 1.0; }},
        {"hidden", kBoth, {}, [](Test& t) { t.grid().visible = false; }},
    };
    for (const unsigned which : {kSmall, kDense}) {
        for (const auto& c : changes) {
            // e.g. a kSmall case skipped for the dense grid (1 & 2 = 0), while a kBoth case runs
            // for both (3 & 2 = 2).
            if ((c.objects & which) == 0) continue;
            install(which);
            // Runs before the first paint so that its effect, such as camera view, is already part
            // of the baseline.
            if (c.prepare) c.prepare(*this);
            const std::vector<std::uint32_t> before = paintPixels();
            c.change(*this);
            // Painted with the caches exactly as the first paint left them.
            const std::vector<std::uint32_t> cached = paintPixels();
            dropEveryCache();
            const std::vector<std::uint32_t> fresh = paintPixels();
            const std::string what = std::string(c.what) + (which == kSmall ? " (small)" : " (dense)");
            // A case whose change shows nothing would let a stale cached picture pass the next
            // check, so each change must be visible.
            EXPECT_FALSE(fresh == before) << what << " changes nothing to see";
            EXPECT_TRUE(cached == fresh) << what;
        }
    }
}

// Two objects with stacks, and the delete command takes one of them away (each in turn): the
// next paint keeps the other's previews without evaluating its stack again and forgets the
// deleted one's, so every cache is left as a paint of what remains with every cache emptied
// leaves it.
TEST_F(ModifierPreviewCacheTest, ADeletedObjectsPreviewsAreForgottenByTheNextPaint) {
    for (const std::wstring deleted : {L"obj-1", L"obj-4"}) {
        // Converted only for the failure messages.
        const std::string what = toUtf8(deleted);
        install(kSmall);
        SceneObject dense = makeStackedGrid(kDense);
        // An id of its own, so selecting it and deleting removes just this object.
        dense.id = L"obj-4";
        dense.name = L"Dense";
        dense.transform.position = {1.6, 0.0, 0.4};
        appState.project.scene.objects.push_back(dense);
        // This paint evaluates both stacks, giving the two preview entries checked next.
        paintPixels();
        ASSERT_EQ(readPreviewCacheCounts().entries, 2u) << what;
        // The paint after the deletion must add nothing to this count, since the remaining
        // object's stack is unchanged.
        const std::uint64_t evaluations = readPreviewCacheCounts().evaluations;

        appState.selectedObjectId = deleted;
        deleteSelectedObject();
        ASSERT_EQ(findObjectById(deleted), nullptr) << what;
        const std::vector<std::uint32_t> kept = paintPixels();
        EXPECT_EQ(readPreviewCacheCounts().entries, 1u) << what;
        EXPECT_EQ(readPreviewCacheCounts().evaluations, evaluations) << what;
        // Taken after the first paint that follows the deletion, so they show what that paint left
        // in the caches.
        const MeshPaintCacheCounts paintData = readMeshPaintCacheCounts();
        const MeshCacheCounts meshes = readMeshCacheCounts();

        // Repainting from empty caches must give the same picture and the same entry counts, so
        // the deleted object's entries are really gone and not just left unused.
        dropEveryCache();
        EXPECT_TRUE(paintPixels() == kept) << what;
        EXPECT_EQ(readPreviewCacheCounts().entries, 1u) << what;
        EXPECT_EQ(readMeshPaintCacheCounts().entries, paintData.entries) << what;
        EXPECT_EQ(readMeshCacheCounts().previewEntries, meshes.previewEntries) << what;
        EXPECT_EQ(readMeshCacheCounts().topologyEntries, meshes.topologyEntries) << what;
    }
}

}  // namespace
}  // namespace bh
