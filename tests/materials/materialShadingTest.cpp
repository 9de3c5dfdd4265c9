// Face shading from materials: the slot of each face, texture coordinates (wrapping, NaN, the
// generated box projection), nearest sampling, the alpha cut-out at 15/16 and 14/16, the colour
// map blend, and a painted checker-textured cube in Material Preview.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chrome/chromeColor.h"
#include "materials/materialShading.h"
#include "materialsFixture.h"
#include "tests/support/drawingCanvas.h"
#include "viewport/faceFills.h"
#include "viewport/faceShading.h"
#include "viewport/meshPolygons.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

// Non-finite inputs for the wrap and sampling cases, which expect them to act as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using MaterialShadingTest = MaterialsTest;

// Only name and colour are set; the name is how the face-material cases tell slots apart.
Material namedSlot(const std::wstring& name, int r, int g, int b) {
    Material m;
    m.name = name;
    m.r = r;
    m.g = g;
    m.b = b;
    return m;
}

// Face resolution rules: with no slots, the base material; a face's in-range index picks its slot;
// an out-of-range index falls to slot 0; a face index that names no face uses the active slot, and
// an active index past the slots falls to slot 0 as well.
TEST(FaceMaterial, EachFaceTakesItsSlot) {
    SceneObject object;
    object.meshData.faces.resize(3);
    object.meshData.faces[0].materialIndex = 1;
    object.meshData.faces[1].materialIndex = 7;   // no such slot
    object.meshData.faces[2].materialIndex = -2;
    object.material = namedSlot(L"base", 1, 1, 1);
    EXPECT_EQ(resolveFaceMaterial(object, 0).name, L"base");  // no slots: the base material
    object.materialSlots = {namedSlot(L"s0", 0, 0, 0), namedSlot(L"s1", 0, 0, 0), namedSlot(L"s2", 0, 0, 0)};
    object.activeSlotIndex = 2;
    const struct {
        std::int32_t face;
        std::wstring slot;
    } cases[] = {{0, L"s1"}, {1, L"s0"}, {2, L"s0"}, {-1, L"s2"}, {3, L"s2"}};
    // Traced: face 0 has index 1, so s1; face 1 has 7 and face 2 has -2, both outside 0..2, so s0;
    // -1 and 3 name none of the three faces, so the active s2.
    for (const auto& c : cases) EXPECT_EQ(resolveFaceMaterial(object, c.face).name, c.slot) << c.face;
    object.activeSlotIndex = 9;
    // Active index 9 with three slots falls back to s0.
    EXPECT_EQ(resolveFaceMaterial(object, -1).name, L"s0");
}

TEST(TextureCoordinates, WrapAndGenerate) {
    const struct {
        double x;
        double wrapped;
    } wraps[] = {{-0.25, 0.75}, {3.0, 0.0}, {0.9999995, 0.999999}, {0.5, 0.5},
                 {kNaN, 0.0},   {kInf, 0.0}, {-kInf, 0.0},          {1e300, 0.0}};
    // Finite values keep x minus floor(x): -0.25 gives 0.75 and 3.0 gives 0. 1e300 gives 0 because
    // a double that large is a whole number; 0.9999995 comes back as 0.999999, held below 1.
    for (const auto& w : wraps) EXPECT_DOUBLE_EQ(wrapTextureCoordinate(w.x), w.wrapped) << w.x;

    // The axis with the largest normal component is dropped and the other two are used. Every
    // expected value here equals the coordinate times 1.35 plus 0.5, wrapped: x 0.2 gives 0.77, z
    // 0.1 gives 0.635, and y -0.4 gives -0.04, which wraps to 0.96.
    const struct {
        Vec3 point;
        Vec3 normal;
        double u, v;
    } uvs[] = {
        {{0.2, -0.4, 3.0}, {0.0, 0.0, 1.0}, 0.77, 0.96},  // Z dominant: x and y
        {{0.2, -0.4, 0.1}, {1.0, 1.0, 0.0}, 0.77, 0.635},  // a tie goes to Y: x and z
        {{0.2, -0.4, 0.1}, {-2.0, 0.5, 0.0}, 0.635, 0.96},  // X dominant: z and y
        {{kNaN, 0.0, 0.0}, {0.0, 0.0, 1.0}, 0.0, 0.5},
    };
    // In the NaN row, u wraps to 0 and the y of 0 gives v 0.5.
    for (const auto& c : uvs) {
        const Vec2 uv = generateTextureUv(c.point, c.normal);
        EXPECT_NEAR(uv.x, c.u, 1e-12);
        EXPECT_NEAR(uv.y, c.v, 1e-12);
    }
}

// Pixels are stored top row first, each value its own index x + 4y. The expected values fit column
// floor(u * 4) and row floor((1 - v) * 4) held at 3: v 0 gives row 3 (12), v 0.5 gives row 2 (8),
// (0.99, 0.99) gives column 3 row 0 (3), and (1.25, -0.75) wraps to (0.25, 0.25), column 1 row 3
// (13).
TEST(TextureSampling, NearestSampleWithVUpward) {
    TexturePreviewEntry entry;
    entry.sampleWidth = 4;
    entry.sampleHeight = 4;
    for (std::uint32_t i = 0; i < 16; ++i) entry.pixels.push_back(i);  // value = x + 4 * y
    const struct {
        double u, v;
        ColorRef expected;
    } cases[] = {
        {0.0, 0.0, 12},     // v = 0 reads the bottom row
        {0.0, 0.5, 8},      // the middle row
        {0.99, 0.99, 3},    // top right
        {1.25, -0.75, 13},  // wrapped
        {kNaN, kNaN, 12},   // non-finite coordinates sample as 0
        {kInf, 0.3, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(sampleTextureColor(entry, c.u, c.v), c.expected) << c.u << "," << c.v;
    // Five stored pixels against a declared 4 x 4: (0.99, 0) would read index 15, so the fallback
    // comes back; an empty entry gives the same.
    entry.pixels.resize(5);  // a grid that lies about its size
    EXPECT_EQ(sampleTextureColor(entry, 0.99, 0.0), kTextureFallbackColor);
    EXPECT_EQ(sampleTextureColor(TexturePreviewEntry(), 0.5, 0.5), kTextureFallbackColor);
}

// An alpha map with k black texels out of 16 gives coverage (16 - k) / 16. The face is cut only
// below 15/16, so one black texel keeps it and two cut it.
TEST_F(MaterialShadingTest, AlphaCoverageCutsBelowFifteenSixteenths) {
    const Vec3 point{0.0, 0.0, 0.0};
    const Vec3 normal{0.0, 1.0, 0.0};
    const Vec2 low{0.0, 0.0};
    const Vec2 high{1.0, 1.0};
    appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview;
    const struct {
        int blackTexels;  // of a 4 x 4 alpha map, the rest white
        double coverage;
        bool cut;
    } cases[] = {{0, 1.0, false}, {1, 15.0 / 16.0, false}, {2, 14.0 / 16.0, true}, {16, 0.0, true}};
    for (const auto& c : cases) {
        const fs::path file = folder / ("alpha" + std::to_string(c.blackTexels) + ".png");
        writePng(file, 4, 4, [&](int x, int y) { return x + 4 * y < c.blackTexels ? opaque(0, 0, 0) : opaque(255, 255, 255); });
        Material material;
        pointMapAt(material, L"alpha", pathToWide(file));
        EXPECT_DOUBLE_EQ(computeAlphaCoverage(material, point, normal, std::nullopt, true, high, low), c.coverage);
        EXPECT_EQ(isFaceAlphaCut(material, point, normal, std::nullopt, true, low, high), c.cut) << c.blackTexels;
    }

    Material black;
    pointMapAt(black, L"alpha", at("alpha16.png"));
    // An all-black map cuts both with a given UV and with the generated one.
    EXPECT_TRUE(isFaceAlphaCut(black, point, normal, Vec2{0.5, 0.5}, false, low, low));  // one sample
    EXPECT_TRUE(isFaceAlphaCut(black, point, normal, std::nullopt, false, low, low));    // generated UV
    // In Wireframe the same map never cuts.
    appState.project.scene.viewportShadingMode = ShadingMode::Wireframe;
    EXPECT_FALSE(isFaceAlphaCut(black, point, normal, std::nullopt, false, low, low));
    appState.project.scene.viewportShadingMode = ShadingMode::Solid;
    // An alpha map pointing at a missing file counts as full coverage and never cuts.
    Material missing;
    pointMapAt(missing, L"alpha", at("none.png"));
    EXPECT_DOUBLE_EQ(computeAlphaCoverage(missing, point, normal, std::nullopt, true, low, high), 1.0);
    EXPECT_FALSE(isFaceAlphaCut(missing, point, normal, std::nullopt, true, low, high));
}

// In Lit with generated UVs, the shaded colour moves 62 % toward the tinted texel, so red goes 100
// + 0.62 * 155 = 196.1, read as 196. An explicit UV expects a texel with green 20 and a blend of
// 0.72; the true flag expects green 40 and 0.48.
TEST_F(MaterialShadingTest, ColorMapBlend) {
    writeSolidPng(folder / "red.png", 2, 2, opaque(255, 0, 0));
    Material white = namedSlot(L"w", 255, 255, 255);
    pointMapAt(white, L"color", at("red.png"));
    const ColorRef shaded = rgb(100, 100, 100);
    const Vec3 point{0.1, 0.2, 0.3};
    const Vec3 normal{0.0, 0.0, 1.0};
    appState.project.scene.viewportShadingMode = ShadingMode::Lit;
    // The texel is tinted 16 % toward white, then the shaded colour moves 62 % toward it.
    EXPECT_EQ(shadeWithColorTexture(white, point, normal, shaded, false, std::nullopt), rgb(196, 62, 62));
    EXPECT_EQ(shadeWithColorTexture(white, point, normal, shaded, false, Vec2{0.5, 0.5}),
              blendColor(shaded, rgb(255, 20, 20), 0.72));
    EXPECT_EQ(shadeWithColorTexture(white, point, normal, shaded, true, std::nullopt),
              blendColor(shaded, rgb(255, 40, 40), 0.48));

    // Wireframe, an embedded map and a missing file each return the shaded colour unchanged.
    appState.project.scene.viewportShadingMode = ShadingMode::Wireframe;
    EXPECT_EQ(shadeWithColorTexture(white, point, normal, shaded, false, std::nullopt), shaded);
    appState.project.scene.viewportShadingMode = ShadingMode::Solid;
    Material staged = white;
    staged.textureMaps[0].embedded = true;  // a glTF image: never decoded, never blended
    EXPECT_EQ(shadeWithColorTexture(staged, point, normal, shaded, false, std::nullopt), shaded);
    Material noFile = white;
    pointMapAt(noFile, L"color", at("none.png"));
    EXPECT_EQ(shadeWithColorTexture(noFile, point, normal, shaded, false, std::nullopt), shaded);
}

// Generated UVs are in use when any slot, here slot 1, has a map pointed and the mesh has no valid
// UVs; setting UVs together with uvsValid ends that.
TEST_F(MaterialShadingTest, GeneratedUvNote) {
    SceneObject& cube = addSelectedMesh();
    EXPECT_FALSE(usesGeneratedTextureUvs(cube));
    cube.materialSlots.push_back(Material());
    pointMapAt(cube.materialSlots[1], L"roughness", at("r.png"));
    EXPECT_TRUE(usesGeneratedTextureUvs(cube));
    cube.meshData.uvs = {{0, 0}, {1, 0}, {1, 1}};
    cube.meshData.uvsValid = true;
    EXPECT_FALSE(usesGeneratedTextureUvs(cube));
}

// ---- The face loop and a painted cube -----------------------------------------------------------

// A cube with each side cut into 2 x 2 quads (24 faces, no UVs).
SceneObject makeSplitCube() {
    // Each of the three axes gives two sides, at -0.5 and 0.5, each spanned by the next two axes;
    // s and t at -0.5 and 0 start four 0.5-wide quads covering -0.5..0.5. That makes 3 * 2 * 4 =
    // 24 faces of four vertices each, 96 vertices in all, none shared.
    SceneObject cube = createSceneObject(ObjectKind::Mesh, L"Cube");
    MeshData& mesh = cube.meshData;
    mesh.vertices.clear();
    mesh.faces.clear();
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (double side : {-0.5, 0.5}) {
            const Vec3 n = axes[axis] * side;
            const Vec3 a = axes[(axis + 1) % 3];
            const Vec3 b = axes[(axis + 2) % 3];
            for (double s : {-0.5, 0.0}) {
                for (double t : {-0.5, 0.0}) {
                    const auto base = static_cast<std::int32_t>(mesh.vertices.size());
                    mesh.vertices.push_back(n + a * s + b * t);
                    mesh.vertices.push_back(n + a * (s + 0.5) + b * t);
                    mesh.vertices.push_back(n + a * (s + 0.5) + b * (t + 0.5));
                    mesh.vertices.push_back(n + a * s + b * (t + 0.5));
                    MeshFace face;
                    face.indices = {base, base + 1, base + 2, base + 3};
                    mesh.faces.push_back(face);
                }
            }
        }
    }
    finalizeMeshData(cube);
    normalizeMaterialSlots(cube);
    return cube;
}

// Faces cycle over three slots by f % 3, eight per slot. Slot 2 has an all-black alpha map, so in
// Material Preview its faces get fills that are not drawn, while every other fill matches
// shadeFaceColor for its own slot. Wireframe draws no fill at all.
TEST_F(MaterialShadingTest, FaceLoopUsesEachFacesSlotAndCutsAlpha) {
    writeSolidPng(folder / "black.png", 2, 2, opaque(0, 0, 0));
    SceneObject cube = makeSplitCube();
    cube.materialSlots = {namedSlot(L"red", 220, 40, 40), namedSlot(L"green", 40, 220, 40),
                          namedSlot(L"holes", 40, 40, 220)};
    pointMapAt(cube.materialSlots[2], L"alpha", at("black.png"));
    for (std::size_t f = 0; f < cube.meshData.faces.size(); ++f) cube.meshData.faces[f].materialIndex = f % 3;
    // The indices were set directly, so the slots are normalized again before drawing.
    normalizeMaterialSlots(cube);

    std::vector<DrawPolygon> polygons;
    const Rect viewport{0, 0, 640, 480};
    buildDrawPolygons(cube, makeViewProjection(viewport), viewport, polygons);
    ASSERT_FALSE(polygons.empty());
    const SceneLighting lighting = collectSceneLighting(appState.project.scene);
    appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview;
    std::vector<FaceFill> fills;
    fillMaterialFaceFills(cube, polygons, ShadingMode::MaterialPreview, lighting, false, fills);
    ASSERT_EQ(fills.size(), polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const DrawPolygon& poly = polygons[i];
        // faceIndex % 3 recovers the slot each face was given above.
        const int slot = poly.faceIndex % 3;
        EXPECT_EQ(fills[i].drawn, slot != 2) << poly.faceIndex;
        if (slot == 2) continue;
        EXPECT_EQ(fills[i].color, shadeFaceColor(ShadingMode::MaterialPreview, cube.materialSlots[slot], lighting,
                                                 poly.worldCentroid, poly.worldNormal, false));
    }
    fillMaterialFaceFills(cube, polygons, ShadingMode::Wireframe, lighting, false, fills);
    for (const FaceFill& fill : fills) EXPECT_FALSE(fill.drawn);
}

// Paints the viewport with the cube in Material Preview and reads the centres of the four top-side
// quads, first without a map, then with a 64 x 64 checker on slot 0.
TEST_F(MaterialShadingTest, CheckerTexturedCubeShowsTheCheckerInMaterialPreview) {
    // A 2 x 2 checker: white top-left and bottom-right, black elsewhere.
    writePng(folder / "checker.png", 64, 64,
             [](int x, int y) { return (x < 32) == (y < 32) ? opaque(255, 255, 255) : opaque(0, 0, 0); });
    SceneObject cube = makeSplitCube();
    appState.project.scene.objects.push_back(cube);
    appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview;
    const ViewportPaintOptions objectsOnly{false, false, false, false, false};
    const Rect viewport{0, 0, 640, 480};

    // The four quads of the top side, at their centres.
    const Vec3 centres[4] = {{-0.25, 0.5, -0.25}, {0.25, 0.5, 0.25}, {0.25, 0.5, -0.25}, {-0.25, 0.5, 0.25}};
    // Repaints the whole viewport and reads the pixel under each projected centre; centres 0 and 1
    // form one diagonal pair, and 2 and 3 the other.
    auto paintTop = [&](ColorRef out[4]) {
        DrawingCanvas canvas(viewport.right, viewport.bottom);
        paintViewport(canvas.dc, viewport, objectsOnly);
        for (int i = 0; i < 4; ++i) out[i] = canvas.at(projectToScreen(centres[i], viewport));
    };
    ColorRef plain[4];
    paintTop(plain);
    // Without a map, the four quads share one slot and one normal, so they paint alike.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(plain[i], plain[0]);  // one flat colour without a map

    // The map goes on the scene's copy; push_back copied cube, so editing the local object would
    // change nothing that is drawn.
    pointMapAt(appState.project.scene.objects.back().materialSlots[0], L"color", at("checker.png"));
    normalizeMaterialSlots(appState.project.scene.objects.back());
    ColorRef textured[4];
    paintTop(textured);
    // luma sums the three channels, 0 to 765; a difference above 200 shows one neighbour on a
    // light cell and the other on a dark one.
    auto luma = [](ColorRef c) { return getRValue(c) + getGValue(c) + getBValue(c); };
    EXPECT_EQ(textured[0], textured[1]);  // diagonal quads alike
    EXPECT_EQ(textured[2], textured[3]);
    EXPECT_GT(std::abs(luma(textured[0]) - luma(textured[2])), 200);  // neighbours in contrast
    EXPECT_NE(textured[0], plain[0]);
}

}  // namespace
}  // namespace bh
