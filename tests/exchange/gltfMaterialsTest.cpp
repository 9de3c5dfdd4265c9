/*
 * Tests how glTF materials and images are imported: factor values become Material fields, missing
 * factors take glTF's defaults, texture references become staged maps, and what the import drops
 * or cannot read is reported as warnings. Each test loads JSON text through the ExchangeFilesTest
 * fixture and checks the returned GltfImportDocument's materials, images, warnings and counters.
 * Files written with write() sit in the fixture's folder, and pathOf() names them there. One test
 * changes the shared appState.projectPath and restores it right after loading, because the stored
 * texture path depends on it.
 */
#include <gtest/gtest.h>

#include "exchange/gltfImages.h"
#include "materials/materialSlotCommands.h"
#include "scene/appState.h"
#include "scene/textureMaps.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfMaterialsTest = ExchangeFilesTest;

// Returns the first map on the given channel. If there is none, it records a non-fatal failure and
// returns a static default map, so the test goes on and later checks compare against default
// fields instead of reading a dangling reference.
const TextureMap& mapOf(const Material& m, const std::wstring& channel) {
    for (const TextureMap& map : m.textureMaps) {
        if (map.channel == channel) return map;
    }
    static const TextureMap none;
    ADD_FAILURE() << "no map";
    return none;
}

TEST_F(GltfMaterialsTest, FactorsMapToMaterialFields) {
    const GltfImportDocument d = loadGltf(
        R"({"materials":[)"
        R"({"name":"Paint","pbrMetallicRoughness":{"baseColorFactor":[1,0.5,0,0.25],"metallicFactor":0.7,"roughnessFactor":2}},)"
        R"({"pbrMetallicRoughness":{"baseColorFactor":[2,-1,0.5]},"emissiveFactor":[1,1,1]},)"
        R"({"emissiveFactor":[3,3,3]},{"emissiveFactor":[1.5,0,0]},{"emissiveFactor":[-1,0,0]},)"
        R"({"emissiveFactor":[1,1,1],"extensions":{"KHR_materials_emissive_strength":{"emissiveStrength":1.5}}}]})");
    ASSERT_EQ(d.materials.size(), 6u);
    const Material& paint = d.materials[0];
    EXPECT_EQ(paint.name, L"Paint");
    // Each factor is clamped to 0..1 and scaled to 0..255. For example, 0.5 gives 127.5, which is
    // expected as 128.
    EXPECT_EQ((std::vector<int>{paint.r, paint.g, paint.b}), (std::vector<int>{255, 128, 0}));
    EXPECT_EQ(paint.alpha, 0.25);
    EXPECT_EQ(paint.metallic, 0.7);
    // A roughnessFactor of 2 is held at 1.0.
    EXPECT_EQ(paint.roughness, 1.0);
    EXPECT_EQ(paint.capsuleId, L"phase65-gltf-material");
    const Material& second = d.materials[1];
    // An unnamed material is named by its 1-based position in the array.
    EXPECT_EQ(second.name, L"glTF Material 2");
    EXPECT_EQ((std::vector<int>{second.r, second.g, second.b}), (std::vector<int>{255, 0, 128}));
    EXPECT_EQ(second.alpha, 1.0);
    EXPECT_EQ(second.metallic, 1.0);  // glTF's defaults for factors the file leaves out
    EXPECT_EQ(second.roughness, 1.0);
    // The expected emissions fit twice the mean of emissiveFactor times emissiveStrength, kept
    // within 0..4. [1,1,1] gives 2, [3,3,3] gives 6 held at 4, [1.5,0,0] gives 1, [-1,0,0] gives
    // 0, and [1,1,1] with strength 1.5 gives 3.
    EXPECT_EQ(second.emission, 2.0);
    EXPECT_EQ(d.materials[2].emission, 4.0);
    EXPECT_EQ(d.materials[3].emission, 1.0);
    EXPECT_EQ(d.materials[4].emission, 0.0);
    EXPECT_EQ(d.materials[5].emission, 3.0);
    // Only materials 0 and 1 give a baseColorFactor. Only Paint gives metallic and roughness.
    // Materials 1 to 5 give an emissiveFactor.
    EXPECT_EQ(d.pbrBaseColorMapped, 2);
    EXPECT_EQ(d.pbrMetallicMapped, 1);
    EXPECT_EQ(d.pbrRoughnessMapped, 1);
    EXPECT_EQ(d.emissiveMapped, 5);
}

// A factor the file leaves out means glTF's default (white, metallic 1, roughness 1), not the
// studio's blue-grey import default; the default's other fields stay.
TEST_F(GltfMaterialsTest, MissingFactorsTakeGltfDefaults) {
    const GltfImportDocument d = loadGltf(
        R"({"materials":[{"name":"Bare"},{"name":"Empty pbr","pbrMetallicRoughness":{}},)"
        R"({"name":"Grey","pbrMetallicRoughness":{"baseColorFactor":[0.5,0.5,0.5]}},)"
        R"({"name":"Dielectric","pbrMetallicRoughness":{"metallicFactor":0}},)"
        R"({"name":"Glossy","pbrMetallicRoughness":{"roughnessFactor":0.25}}]})");
    const struct {
        const wchar_t* name;
        int grey;
        double metallic;
        double roughness;
    } cases[] = {
        {L"Bare", 255, 1.0, 1.0},       {L"Empty pbr", 255, 1.0, 1.0}, {L"Grey", 128, 1.0, 1.0},
        {L"Dielectric", 255, 0.0, 1.0}, {L"Glossy", 255, 1.0, 0.25},
    };
    ASSERT_EQ(d.materials.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        // Starting from the import default means the whole-material comparison below also proves
        // that every field the factors do not set keeps the default's value.
        Material expected = makeImportDefaultMaterial();
        expected.name = cases[k].name;
        expected.r = expected.g = expected.b = cases[k].grey;
        expected.metallic = cases[k].metallic;
        expected.roughness = cases[k].roughness;
        expected.capsuleId = L"phase65-gltf-material";
        expected.capsuleLabel = L"glTF Material Import";
        // The note is copied from the loaded material, so this test does not depend on its
        // wording.
        expected.capsuleNote = d.materials[k].capsuleNote;
        normalizeTextureMaps(expected);
        EXPECT_EQ(d.materials[k], expected);
    }
    // Only Dielectric sets metallicFactor and only Glossy sets roughnessFactor. An empty or absent
    // pbrMetallicRoughness counts for neither.
    EXPECT_EQ(d.pbrMetallicMapped, 1);
    EXPECT_EQ(d.pbrRoughnessMapped, 1);
}

// What the import drops of a texture reference is said: a second UV set (the info's texCoord,
// or the transform's own, which overrides it) and a texture transform. A reference that maps
// nothing says nothing.
TEST_F(GltfMaterialsTest, TexturesOnOtherUvSetsOrTransformedAreReported) {
    // The whole list is compared, so order and absence both matter. Image staging's data URI
    // warning comes first, then one warning per dropped feature in material order, and the
    // embedded-image note comes last. Plain uses UV set 0 with no transform, and Unmapped names a
    // texture that does not exist, so neither adds a line.
    const GltfImportDocument d = loadGltf(
        R"({"buffers":[],"images":[{"uri":"data:image/png;base64,AAAA"}],"textures":[{"source":0}],"materials":[)"
        R"({"name":"Second","pbrMetallicRoughness":{"baseColorTexture":{"index":0,"texCoord":1}}},)"
        R"({"name":"Moved","normalTexture":{"index":0,"extensions":{"KHR_texture_transform":{"offset":[0.5,0]}}}},)"
        R"({"name":"Both","emissiveTexture":{"index":0,"texCoord":0,"extensions":{"KHR_texture_transform":{"texCoord":2}}}},)"
        R"({"name":"Plain","pbrMetallicRoughness":{"baseColorTexture":{"index":0,"texCoord":0},"metallicRoughnessTexture":{"index":0}}},)"
        R"({"name":"Unmapped","pbrMetallicRoughness":{"baseColorTexture":{"index":7,"texCoord":1}}}]})");
    EXPECT_EQ(d.warnings,
              (std::vector<std::wstring>{
                  L"Phase 65.4: data URI texture metadata detected; decode is deferred so import cannot freeze on image handling.",
                  L"Texture uses UV set 1, which is not imported; it is mapped with the first UV set: Second",
                  L"Texture transform (KHR_texture_transform) is not imported; the texture is mapped untransformed: Moved",
                  L"Texture uses UV set 2, which is not imported; it is mapped with the first UV set: Both",
                  L"Texture transform (KHR_texture_transform) is not imported; the texture is mapped untransformed: Both",
                  L"Phase 65.3: embedded/data image metadata is detected; decode/render is deferred to the texture staging phase.",
              }));
}

// An absent materials array and an empty one are told apart. Only the absent array gets the glTF
// default, with its note and its blue-grey colour. An empty array gets a material named "Imported
// OBJ Default" with no capsule id.
TEST_F(GltfMaterialsTest, DefaultsWithoutMaterials) {
    const GltfImportDocument absent = loadGltf(R"({"asset":{}})");
    ASSERT_EQ(absent.materials.size(), 1u);
    EXPECT_EQ(absent.materials[0].name, L"Imported glTF Default");
    EXPECT_EQ(absent.materials[0].capsuleNote, L"Default material created because the imported glTF/GLB had no material array.");
    EXPECT_EQ((std::vector<int>{absent.materials[0].r, absent.materials[0].g, absent.materials[0].b}),
              (std::vector<int>{168, 184, 205}));
    const GltfImportDocument empty = loadGltf(R"({"materials":[]})");
    ASSERT_EQ(empty.materials.size(), 1u);
    EXPECT_EQ(empty.materials[0].name, L"Imported OBJ Default");
    EXPECT_TRUE(empty.materials[0].capsuleId.empty());
}

// Texture references become maps with the staging of their image: an external file beside the
// document (present or missing), a data URI and an embedded image; BLEND adds the alpha map.
TEST_F(GltfMaterialsTest, TexturesBecomeStagedMaps) {
    // This text is 25 bytes, the byteLength expected below. It is not a PNG, so the map's PNG mime
    // type and its lazy preview show that the file is staged by its name and size, not decoded.
    write("wood.png", "not decoded during import");
    const GltfImportDocument d = loadGltf(
        R"({"images":[{"uri":"wood.png"},{"uri":"gone.jpg"},{"uri":"data:image/jpeg;base64,AAAA"},)"
        R"({"bufferView":3,"mimeType":"image/png"}],)"
        R"("textures":[{"source":0},{"source":1},{"source":2},{"source":3},{"source":9}],)"
        R"("materials":[{"alphaMode":"BLEND","pbrMetallicRoughness":{"baseColorTexture":{"index":0},"metallicRoughnessTexture":{"index":2}},)"
        R"("normalTexture":{"index":9},"emissiveTexture":{"index":3}},)"
        R"({"alphaMode":"blend","pbrMetallicRoughness":{"baseColorTexture":{"index":1}},"normalTexture":{"index":4}}]})");
    ASSERT_EQ(d.materials.size(), 2u);
    const Material& first = d.materials[0];
    const TextureMap& color = mapOf(first, L"color");
    EXPECT_TRUE(color.enabled);
    EXPECT_EQ(color.path, normalizePathText(pathOf("wood.png")));
    EXPECT_FALSE(color.relative);
    EXPECT_FALSE(color.missing);
    EXPECT_TRUE(color.lazyPreview);
    EXPECT_EQ(color.sourceKind, L"external");
    EXPECT_EQ(color.mimeType, L"image/png");
    EXPECT_EQ(color.byteLength, 25u);
    // BLEND makes an alpha map that reuses the base colour texture, so both indices are 0.
    const TextureMap& alpha = mapOf(first, L"alpha");
    EXPECT_EQ(alpha.textureIndex, 0);
    EXPECT_EQ(alpha.imageIndex, 0);
    const TextureMap& roughness = mapOf(first, L"roughness");
    EXPECT_TRUE(roughness.dataUri);
    EXPECT_TRUE(roughness.deferredDecode);
    EXPECT_FALSE(roughness.missing);
    EXPECT_EQ(roughness.path, L"data:image/jpeg;base64,AAAA");
    // The metallicRoughness texture is stored Linear, while the emissive one below is stored sRGB.
    EXPECT_EQ(roughness.colorSpace, L"Linear");
    const TextureMap& emission = mapOf(first, L"emission");
    EXPECT_TRUE(emission.embedded);
    EXPECT_EQ(emission.path, L"embedded-image-bufferView-3");
    EXPECT_EQ(emission.colorSpace, L"sRGB");
    EXPECT_FALSE(mapOf(first, L"normal").enabled);  // texture 9 names image 9, which does not exist

    const Material& second = d.materials[1];
    const TextureMap& missing = mapOf(second, L"color");
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(mapOf(second, L"alpha").enabled);  // "blend" in lower case is no alpha mode
    EXPECT_FALSE(mapOf(second, L"normal").enabled);  // texture index 4 names image 9

    // The counters trace as follows. Only the upper-case BLEND adds alpha. Both normal references
    // are counted although neither map is enabled. Five slots resolved an image, with the missing
    // gone.jpg among them. Two of them are lazy, the colour and alpha maps on the present
    // wood.png.
    EXPECT_EQ(d.pbrAlphaMapped, 1);
    EXPECT_EQ(d.normalTexturesMapped, 2);
    EXPECT_EQ(d.textureSlotsPreserved, 5);
    EXPECT_EQ(d.textureSlotsLazyPreview, 2);
}

// With a saved project around the file the texture is stored relative to the project, so the
// project folder can move with its textures.
TEST_F(GltfMaterialsTest, TexturesInsideTheProjectFolderAreStoredRelative) {
    fs::create_directories(folder / "models" / "tex");
    write("models/tex/wood.png", "png");
    const std::wstring savedProject = appState.projectPath;
    // The project file sits in the fixture folder, so stored paths are made relative to that
    // folder.
    appState.projectPath = pathOf("scene.json");
    const GltfImportDocument d = loadGltf(R"({"images":[{"uri":"tex/wood.png"}],"textures":[{"source":0}],)"
                                          R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}]})",
                                          "models/chair.gltf");
    // Restored before any check, so later tests see the project path they started with.
    appState.projectPath = savedProject;
    const TextureMap& color = mapOf(d.materials[0], L"color");
    // tex/wood.png is resolved beside models/chair.gltf, then rewritten relative to the project
    // with forward slashes.
    EXPECT_EQ(color.path, L"models/tex/wood.png");
    EXPECT_TRUE(color.relative);
}

TEST_F(GltfMaterialsTest, ImagesAreClassifiedWithoutDecoding) {
    write("textures/wood.webp", "");
    fs::create_directories(folder / "textures");
    write("textures/wood.webp", "1234");
    // A directory named like an image, which image 7 points at.
    fs::create_directories(folder / "folder.png");
    const GltfImportDocument d = loadGltf(
        R"({"bufferViews":[{"byteLength":5120,"byteOffset":64}],"images":[)"
        R"({"uri":"tex/wood.PNG?v=2#frag"},{"uri":"textures/wood.webp","name":"Wood"},)"
        R"({"uri":"data:image/jpeg;base64,AAAA"},{"uri":"data:image/jpeg;base64,BBBB"},)"
        R"({"bufferView":0,"mimeType":"IMAGE/PNG"},{"bufferView":7},{},{"uri":"folder.png"}]})");
    ASSERT_EQ(d.images.size(), 8u);
    // The extension is taken from the URI with its query and fragment removed and its letters
    // lowered. The mime type is then inferred from that extension, even though the file is
    // missing.
    EXPECT_EQ(imageUriExtension(d.images[0].uri), L".png");
    EXPECT_EQ(d.images[0].mimeType, L"image/png");
    EXPECT_FALSE(d.images[0].unsupportedFormat);
    EXPECT_TRUE(d.images[0].missing);
    EXPECT_TRUE(d.images[1].unsupportedFormat);
    // The warning names the image, its mime type and its on-disk size of 4 bytes.
    EXPECT_TRUE(hasWarning(d, L"Phase 65.4: unsupported or unknown texture preview format for Wood image/webp 4 bytes; safe fallback material color will be used."));
    EXPECT_EQ(d.images[2].mimeType, L"image/jpeg");
    EXPECT_EQ(d.stagedDataUri, 2);
    EXPECT_EQ(d.images[4].uri, L"embedded-image-bufferView-0");
    // An embedded image takes its length and offset from its bufferView. Its mime type keeps the
    // file's capitals, yet it is still treated as a supported format.
    EXPECT_EQ(d.images[4].byteLength, 5120u);
    EXPECT_EQ(d.images[4].byteOffset, 64u);
    EXPECT_EQ(d.images[4].mimeType, L"IMAGE/PNG");
    EXPECT_FALSE(d.images[4].unsupportedFormat);
    EXPECT_TRUE(d.images[5].embedded);
    // A bufferView that does not exist still marks the image as embedded, with length 0.
    EXPECT_EQ(d.images[5].byteLength, 0u);
    EXPECT_EQ(d.images[6].sourceKind, L"metadata-only");
    EXPECT_TRUE(d.images[6].unsupportedFormat);
    EXPECT_TRUE(d.images[7].missing);  // a folder is no texture
    // Images 0, 1 and 7 are external, and images 0 and 7 of those are missing.
    EXPECT_EQ(d.stagedExternal, 3);
    EXPECT_EQ(d.stagedMissingExternal, 2);
    EXPECT_EQ(d.imagesDeferred, 6);
    // Two data URIs are staged, but the data URI warning is given only once.
    int dataWarnings = 0;
    for (const std::wstring& w : d.warnings) dataWarnings += w.find(L"data URI texture metadata") != std::wstring::npos;
    EXPECT_EQ(dataWarnings, 1);
}

}  // namespace
}  // namespace bh
