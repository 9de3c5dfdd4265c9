#include <gtest/gtest.h>

#include "exchange/gltfLoad.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfLoadTest = ExchangeFilesTest;

// glTF 2.0: a file that requires an extension the importer cannot read must not load. The
// refusal names each such extension once (a few by name, the rest counted); an extension that
// is only used, or one the importer reads, loads.
TEST_F(GltfLoadTest, RequiredExtensionsTheImporterCannotReadRefuseTheFile) {
    const std::string longName(300, 'x');
    const struct {
        const char* what;
        std::string json;
        bool glb;
        std::wstring error;  // empty: the file loads
    } cases[] = {
        {"mesh compression", R"({"extensionsRequired":["KHR_draco_mesh_compression"]})", false,
         L"glTF import failed: the file requires extensions this importer cannot read: KHR_draco_mesh_compression."},
        {"the same from a GLB", R"({"extensionsRequired":["KHR_draco_mesh_compression"]})", true,
         L"GLB import failed: the file requires extensions this importer cannot read: KHR_draco_mesh_compression."},
        {"each name once, in file order",
         R"({"extensionsRequired":["KHR_mesh_quantization","KHR_texture_transform","KHR_mesh_quantization"]})", false,
         L"glTF import failed: the file requires extensions this importer cannot read: KHR_mesh_quantization, KHR_texture_transform."},
        {"a readable one is not named",
         R"({"extensionsRequired":["KHR_materials_emissive_strength","EXT_meshopt_compression"]})", false,
         L"glTF import failed: the file requires extensions this importer cannot read: EXT_meshopt_compression."},
        {"six names", R"({"extensionsRequired":["A","B","C","D","E","F"]})", false,
         L"glTF import failed: the file requires extensions this importer cannot read: A, B, C, D and 2 more."},
        {"a hostile name is one short line", R"({"extensionsRequired":["a\nb)" + longName + R"("]})", false,
         L"glTF import failed: the file requires extensions this importer cannot read: a b" + std::wstring(61, L'x') + L"."},
        {"only used", R"({"extensionsUsed":["KHR_draco_mesh_compression"]})", false, L""},
        {"a readable one", R"({"extensionsRequired":["KHR_materials_emissive_strength"]})", false, L""},
        {"not names", R"({"extensionsRequired":[1,null,{},[]]})", false, L""},
        {"none", R"({"extensionsRequired":[]})", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GltfImportDocument d;
        std::wstring error;
        const std::wstring path = c.glb ? write("x.glb", makeGlb(c.json, "")) : write("x.gltf", c.json);
        EXPECT_EQ(loadGltfDocument(path, d, error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

// A file whose arrays hold more entries than their caps is refused before anything is staged;
// at a cap it loads. Each entry is an empty object, the cheapest text that still makes a record.
TEST_F(GltfLoadTest, ArrayCountsAreCappedBeforeStaging) {
    const struct {
        const char* key;
        std::uint32_t cap;
    } arrays[] = {
        {"images", kGltfImageCountCap},     {"materials", kGltfMaterialCountCap},
        {"buffers", kGltfBufferCountCap},   {"nodes", kGltfNodeCountCap},
        {"accessors", kGltfAccessorCountCap}, {"bufferViews", kGltfBufferViewCountCap},
    };
    for (const auto& a : arrays) {
        SCOPED_TRACE(a.key);
        std::string entries = "{}";
        for (std::uint32_t i = 1; i < a.cap; ++i) entries += ",{}";
        GltfImportDocument atCap;
        std::wstring error;
        EXPECT_TRUE(loadGltfDocumentFromBytes(L"cap.gltf", "{\"" + std::string(a.key) + "\":[" + entries + "]}", atCap, error))
            << toUtf8(error);
        EXPECT_LE(atCap.warnings.size(), kGltfWarningCap);

        GltfImportDocument past;
        EXPECT_FALSE(loadGltfDocumentFromBytes(L"cap.gltf", "{\"" + std::string(a.key) + "\":[" + entries + ",{}]}", past, error));
        EXPECT_EQ(error, L"glTF import failed: the file lists " + std::to_wstring(a.cap + 1) + L" " + fromUtf8(a.key) +
                             L"; at most " + std::to_wstring(a.cap) + L" can be imported.");
        EXPECT_TRUE(past.images.empty());
        EXPECT_TRUE(past.materials.empty());
    }
}

}  // namespace
}  // namespace bh
