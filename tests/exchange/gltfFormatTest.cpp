#include <gtest/gtest.h>

#include "exchange/gltfFormat.h"

namespace bh {
namespace {

// Each named number is the one glTF 2.0 gives it, with its size and the name reports print.
TEST(GltfFormatTest, NamesHoldTheFormatsNumbers) {
    const struct {
        std::int32_t named;
        std::int32_t number;
        std::int32_t size;
        const wchar_t* text;
        bool index;
        bool texcoord;
    } components[] = {
        {kGltfByte, 5120, 1, L"BYTE", false, false},
        {kGltfUnsignedByte, 5121, 1, L"UNSIGNED_BYTE", true, true},
        {kGltfShort, 5122, 2, L"SHORT", false, false},
        {kGltfUnsignedShort, 5123, 2, L"UNSIGNED_SHORT", true, true},
        {kGltfUnsignedInt, 5125, 4, L"UNSIGNED_INT", true, false},
        {kGltfFloat, 5126, 4, L"FLOAT", false, true},
        {5124, 5124, 0, L"UNKNOWN(5124)", false, false},
    };
    for (const auto& c : components) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.named, c.number);
        EXPECT_EQ(componentTypeSize(c.named), c.size);
        EXPECT_EQ(componentTypeName(c.named), c.text);
        EXPECT_EQ(isGltfIndexComponentType(c.named), c.index);
        EXPECT_EQ(isGltfTexcoordComponentType(c.named), c.texcoord);
    }
    const struct {
        std::int32_t named;
        std::int32_t number;
        const wchar_t* text;
    } modes[] = {
        {kGltfModePoints, 0, L"POINTS"},         {kGltfModeLines, 1, L"LINES"},
        {kGltfModeLineLoop, 2, L"LINE_LOOP"},     {kGltfModeLineStrip, 3, L"LINE_STRIP"},
        {kGltfModeTriangles, 4, L"TRIANGLES"},    {kGltfModeTriangleStrip, 5, L"TRIANGLE_STRIP"},
        {kGltfModeTriangleFan, 6, L"TRIANGLE_FAN"}, {7, 7, L"UNKNOWN(7)"},
        {-1, -1, L"UNKNOWN(-1)"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.number);
        EXPECT_EQ(m.named, m.number);
        EXPECT_EQ(primitiveModeName(m.named), m.text);
    }
    EXPECT_EQ(kGltfTargetVertexData, 34962u);
    EXPECT_EQ(kGltfTargetIndexData, 34963u);
    // The GLB words are their ASCII names read as little-endian numbers.
    auto word = [](const char* text) {
        return std::uint32_t(std::uint8_t(text[0])) | std::uint32_t(std::uint8_t(text[1])) << 8 |
               std::uint32_t(std::uint8_t(text[2])) << 16 | std::uint32_t(std::uint8_t(text[3])) << 24;
    };
    EXPECT_EQ(kGlbMagic, word("glTF"));
    EXPECT_EQ(kGlbChunkJson, word("JSON"));
    EXPECT_EQ(kGlbChunkBin, word("BIN\0"));
    EXPECT_EQ(kGlbVersion, 2u);
}

TEST(GltfFormatTest, AccessorTypesCountTheirComponents) {
    const struct {
        const char* type;
        std::int32_t components;
    } cases[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}, {"MAT3", 0}, {"vec3", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(accessorTypeComponents(c.type), c.components) << c.type;
}

}  // namespace
}  // namespace bh
