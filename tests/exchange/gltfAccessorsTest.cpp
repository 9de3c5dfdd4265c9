/*
 * Exercises the accessor readers on GLB documents built in memory, with JSON naming one buffer and
 * its views over the BIN chunk and bytes from little-endian helpers. readAccessorComponent returns
 * one component as a double and reports success through ok. The index, Vec2 and Vec3 readers
 * return whole lists, and an empty list for any accessor they do not accept. The cases cover each
 * component type, normalisation, interleaving by stride, bounds on counts and offsets taken from
 * the file, per-reader count caps, sparse storage, appending, and stopping through the progress
 * callback.
 */
#include <gtest/gtest.h>

#include <limits>

#include "exchange/gltfAccessors.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfAccessorsTest = ExchangeFilesTest;

// One buffer (the BIN chunk), one view over all of it (with an optional stride) and the given
// accessors JSON.
std::string accessorJson(std::size_t binSize, const std::string& accessors, const std::string& viewExtra = "") {
    return R"({"buffers":[{"byteLength":)" + std::to_string(binSize) + R"(}],"bufferViews":[{"buffer":0,"byteLength":)" +
           std::to_string(binSize) + viewExtra + R"(}],"accessors":[)" + accessors + "]}";
}

// Builds one accessor on view 0; extra is raw JSON placed inside the object, such as a byteOffset
// or a sparse block.
std::string accessor(int componentType, const char* type, long long count, const std::string& extra = "") {
    return R"({"bufferView":0,"componentType":)" + std::to_string(componentType) + R"(,"type":")" + type +
           R"(","count":)" + std::to_string(count) + extra + "}";
}

TEST_F(GltfAccessorsTest, EveryComponentTypeDecodes) {
    const struct {
        int componentType;
        std::string bytes;
        double first;
        double second;
    } cases[] = {
        {kGltfByte, u8s({0xFF, 0x7F}), -1.0, 127.0},
        {kGltfUnsignedByte, u8s({0xFF, 0x7F}), 255.0, 127.0},
        {kGltfShort, u8s({0xFE, 0xFF, 0xFF, 0x7F}), -2.0, 32767.0},
        {kGltfUnsignedShort, u16LE({65535, 7}), 65535.0, 7.0},
        {kGltfUnsignedInt, u32LE({0xFFFFFFFFu, 70000}), 4294967295.0, 70000.0},
        {kGltfFloat, floatsLE({1.5f, -0.25f}), 1.5, -0.25},
    };
    // Two elements per case: 0xFF reads as -1 for BYTE but 255 for UNSIGNED_BYTE, and bytes FE FF
    // read as -2 for SHORT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.componentType);
        const GltfImportDocument d = loadGlb(accessorJson(c.bytes.size(), accessor(c.componentType, "SCALAR", 2)), c.bytes);
        bool ok = false;
        // The arguments are document, accessor 0, element, then component.
        EXPECT_EQ(readAccessorComponent(d, 0, 0, 0, ok), c.first);
        EXPECT_TRUE(ok);
        EXPECT_EQ(readAccessorComponent(d, 0, 1, 0, ok), c.second);
        // With count 2, element 2 is past the end: the call returns 0.0 and clears ok.
        EXPECT_EQ(readAccessorComponent(d, 0, 2, 0, ok), 0.0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(readAccessorComponent(d, 0, 0, 1, ok), 0.0);  // a SCALAR has one component
        EXPECT_FALSE(ok);
    }
}

TEST_F(GltfAccessorsTest, ReadersAcceptOnlyTheirTypes) {
    // Sixteen bytes, four UNSIGNED_INT scalars; the other accessors share these bytes only to show
    // that their types are refused.
    const std::string bin = u32LE({0, 1, 2, 0x80000000u});
    GltfImportDocument d = loadGlb(accessorJson(bin.size(), accessor(kGltfUnsignedInt, "SCALAR", 4) + "," +
                                                                accessor(kGltfFloat, "SCALAR", 4) + "," +
                                                                accessor(kGltfUnsignedInt, "VEC2", 2) + "," +
                                                                accessor(kGltfByte, "VEC2", 2) + "," +
                                                                accessor(kGltfShort, "VEC2", 2) + "," +
                                                                accessor(kGltfUnsignedShort, "VEC3", 2)),
                                   bin);
    // 0x80000000 comes back as the lowest int32, its bit pattern kept rather than clamped.
    EXPECT_EQ(readGltfIndexAccessor(d, 0),
              (std::vector<std::int32_t>{0, 1, 2, std::numeric_limits<std::int32_t>::min()}));
    // Index reading takes only integer SCALAR accessors: a FLOAT scalar and an UNSIGNED_INT VEC2
    // both give an empty list.
    EXPECT_TRUE(readGltfIndexAccessor(d, 1).empty());
    EXPECT_TRUE(readGltfIndexAccessor(d, 2).empty());
    // BYTE and SHORT VEC2 are refused as texture coordinates, while UNSIGNED_BYTE and
    // UNSIGNED_SHORT are read in the next test.
    EXPECT_TRUE(readGltfVec2Accessor(d, 3).empty());
    EXPECT_TRUE(readGltfVec2Accessor(d, 4).empty());
    EXPECT_TRUE(readGltfVec3Accessor(d, 5, L"POSITION").empty());
    // Accessor 6 does not exist and -1 is negative; both give an empty list, not an error.
    EXPECT_TRUE(readGltfIndexAccessor(d, 6).empty());
    EXPECT_TRUE(readGltfIndexAccessor(d, -1).empty());
}

TEST_F(GltfAccessorsTest, TexcoordsNormaliseIntegerTypesOnly) {
    // Sixteen bytes: two unsigned shorts at 0, bytes 0 and 255 at 4 (two more unused), two floats
    // at 8. The views name no buffer and still read buffer 0.
    const std::string bin = u16LE({0, 65535}) + u8s({0, 255, 0, 0}) + floatsLE({255.0f, 2.0f});
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{"byteLength":16}],"bufferViews":[{"byteLength":4},{"byteOffset":4,"byteLength":2},)"
        R"({"byteOffset":8,"byteLength":8}],"accessors":[)"
        R"({"bufferView":0,"componentType":5123,"type":"VEC2","count":1,"normalized":true},)"
        R"({"bufferView":0,"componentType":5123,"type":"VEC2","count":1},)"
        R"({"bufferView":1,"componentType":5121,"type":"VEC2","count":1,"normalized":true},)"
        R"({"bufferView":2,"componentType":5126,"type":"VEC2","count":1,"normalized":true}]})",
        bin);
    // Normalised UNSIGNED_SHORT 65535 gives 65535 / 65535 = 1.0 and UNSIGNED_BYTE 255 gives 1.0.
    // Without the flag 65535 stays 65535, and on FLOAT the flag changes nothing, so 255.0 stays
    // 255.0.
    const struct {
        int accessor;
        double u;
        double v;
    } cases[] = {{0, 0.0, 1.0}, {1, 0.0, 65535.0}, {2, 0.0, 1.0}, {3, 255.0, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accessor);
        const std::vector<Vec2> uv = readGltfVec2Accessor(d, c.accessor);
        ASSERT_EQ(uv.size(), 1u);
        EXPECT_EQ(uv[0].x, c.u);
        EXPECT_EQ(uv[0].y, c.v);
    }
}

// Positions and texture coordinates interleaved in one strided view, the second accessor
// starting at byteOffset 12.
TEST_F(GltfAccessorsTest, InterleavedStridedAccessors) {
    std::string bin;
    // Each vertex takes five floats, 20 bytes: the position i, 10i, 100i, then the texture
    // coordinate 0.5i, 0.25i; 60 bytes in all.
    for (int i = 0; i < 3; ++i) bin += floatsLE({float(i), float(i * 10), float(i * 100), 0.5f * i, 0.25f * i});
    GltfImportDocument d = loadGlb(accessorJson(bin.size(), accessor(kGltfFloat, "VEC3", 3) + "," +
                                                                accessor(kGltfFloat, "VEC2", 3, R"(,"byteOffset":12)"),
                                                R"(,"byteStride":20)"),
                                   bin);
    const std::vector<Vec3> p = readGltfVec3Accessor(d, 0, L"POSITION");
    const std::vector<Vec2> uv = readGltfVec2Accessor(d, 1);
    ASSERT_EQ(p.size(), 3u);
    ASSERT_EQ(uv.size(), 3u);
    // Vertex 2 starts at byte 40 and holds (2, 20, 200); its texture coordinate at byte 52 is
    // (1.0, 0.5).
    EXPECT_EQ(p[2], (Vec3{2.0, 20.0, 200.0}));
    EXPECT_EQ(uv[2].x, 1.0);
    EXPECT_EQ(uv[2].y, 0.5);
}

// Counts and offsets from the file never wrap a bound: only what lies inside the view is read.
TEST_F(GltfAccessorsTest, HostileCountsOffsetsAndStrides) {
    // 36 bytes, exactly three FLOAT VEC3 elements of 12 bytes each.
    const std::string bin = floatsLE({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const struct {
        const char* what;
        std::string json;
        std::size_t expected;
    } cases[] = {
        {"count past the view", accessorJson(36, accessor(kGltfFloat, "VEC3", 10)), 3},
        {"negative count", accessorJson(36, accessor(kGltfFloat, "VEC3", -5)), 0},
        {"huge accessor offset", accessorJson(36, accessor(kGltfFloat, "VEC3", 3, R"(,"byteOffset":18446744073709551600)")), 0},
        {"offset inside, one element fits", accessorJson(36, accessor(kGltfFloat, "VEC3", 3, R"(,"byteOffset":24)")), 1},
        {"view past buffer", R"({"buffers":[{}],"bufferViews":[{"byteOffset":4,"byteLength":36}],"accessors":[)" + accessor(kGltfFloat, "VEC3", 3) + "]}", 0},
        {"view offset near 2^64", R"({"buffers":[{}],"bufferViews":[{"byteOffset":18446744073709551615,"byteLength":36}],"accessors":[)" + accessor(kGltfFloat, "VEC3", 3) + "]}", 0},
        {"huge stride", accessorJson(36, accessor(kGltfFloat, "VEC3", 2147483647), R"(,"byteStride":4611686018427387904)"), 1},
        {"stride below element", accessorJson(36, accessor(kGltfFloat, "VEC3", 3), R"(,"byteStride":4)"), 0},
        {"no bufferView", R"({"buffers":[{}],"accessors":[{"componentType":5126,"type":"VEC3","count":3}]})", 0},
        {"missing buffer", R"({"buffers":[{}],"bufferViews":[{"buffer":3,"byteLength":36}],"accessors":[)" + accessor(kGltfFloat, "VEC3", 3) + "]}", 0},
    };
    // Traced: count 10 yields the 3 elements that fit; byteOffset 24 leaves 12 bytes, one element;
    // a view from byte 4 of length 36 ends at 40, past the 36 loaded; a stride of 2^62 leaves no
    // second element; a stride of 4 is smaller than the 12-byte element and yields nothing. With
    // neither a bufferView nor sparse storage nothing is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GltfImportDocument d = loadGlb(c.json, bin);
        EXPECT_EQ(readGltfVec3Accessor(d, 0, L"POSITION").size(), c.expected);
    }
}

TEST_F(GltfAccessorsTest, CountsAreCappedPerReader) {
    // Half a million single-byte indices, all of value 1, inside one view.
    const std::string bin(500000, '\x01');
    GltfImportDocument d = loadGlb(accessorJson(bin.size(), accessor(kGltfUnsignedByte, "SCALAR", 500000)), bin);
    // The index reader stops at 360000 though the view holds 500000.
    EXPECT_EQ(readGltfIndexAccessor(d, 0).size(), 360000u);
}

// glTF 2.0 sparse storage replaces listed elements; without a bufferView the base is zeros.
TEST_F(GltfAccessorsTest, SparseValuesReplaceTheirElements) {
    // Bytes 0-35 are the base elements (1,1,1), (2,2,2), (3,3,3); bytes 36-39 the UNSIGNED_SHORT
    // indices 2 and 0; bytes 40-63 the replacements (9,8,7) and (6,5,4).
    const std::string bin = floatsLE({1, 1, 1, 2, 2, 2, 3, 3, 3}) + u16LE({2, 0}) + floatsLE({9, 8, 7, 6, 5, 4});
    const std::string views =
        R"("bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":4},{"byteOffset":40,"byteLength":24}])";
    const std::string sparse =
        R"(,"sparse":{"count":2,"indices":{"bufferView":1,"componentType":5123},"values":{"bufferView":2}})";
    const std::string unreadable =
        R"(,"sparse":{"count":2,"indices":{"bufferView":9,"componentType":5123},"values":{"bufferView":2}})";
    // Accessor 0 has the base view, accessor 1 has no view and so a base of zeros, and accessor 2
    // names index view 9, which does not exist.
    GltfImportDocument d = loadGlb(R"({"buffers":[{}],)" + views + R"(,"accessors":[)" +
                                       accessor(kGltfFloat, "VEC3", 3, sparse) + R"(,{"componentType":5126,"type":"VEC3","count":3)" +
                                       sparse + R"(},{"componentType":5126,"type":"VEC3","count":3)" + unreadable + "}]}",
                                   bin);
    // Index 2 takes the first replacement and index 0 the second; element 1 keeps its base (2, 2,
    // 2).
    EXPECT_EQ(readGltfVec3Accessor(d, 0, L"POSITION"),
              (std::vector<Vec3>{{6, 5, 4}, {2, 2, 2}, {9, 8, 7}}));
    EXPECT_EQ(readGltfVec3Accessor(d, 1, L"POSITION"),
              (std::vector<Vec3>{{6, 5, 4}, {0, 0, 0}, {9, 8, 7}}));
    // An unreadable sparse block empties the whole accessor, not only the replaced elements.
    EXPECT_TRUE(readGltfVec3Accessor(d, 2, L"POSITION").empty());

    // Appended after other elements, the sparse indices count from the appended run's start, and
    // what cannot be read leaves the elements before it as they were.
    std::vector<Vec3> list{{-1, -1, -1}};
    appendGltfVec3Accessor(d, 0, L"POSITION", list);
    appendGltfVec3Accessor(d, 2, L"POSITION", list);
    appendGltfVec3Accessor(d, 1, L"POSITION", list);
    // Accessor 1's index 0 lands on list[4], the start of its run, not on list[0]; accessor 2
    // added nothing.
    EXPECT_EQ(list, (std::vector<Vec3>{{-1, -1, -1}, {6, 5, 4}, {2, 2, 2}, {9, 8, 7}, {6, 5, 4}, {0, 0, 0}, {9, 8, 7}}));
}

// The progress poll comes every 4,096 elements; a request to stop ends the read there.
TEST_F(GltfAccessorsTest, EscapeAtAProgressPointStopsTheRead) {
    // 20000 zeroed FLOAT VEC3 elements, 240000 bytes.
    const std::string bin(20000 * 12, '\0');
    GltfImportDocument d = loadGlb(accessorJson(bin.size(), accessor(kGltfFloat, "VEC3", 20000)), bin);
    std::vector<std::wstring> shown;
    // Returning true asks the read to stop.
    d.progress = [&](const std::wstring& text) {
        shown.push_back(text);
        return true;
    };
    // The first poll comes after 4096 elements, so exactly that many are returned.
    EXPECT_EQ(readGltfVec3Accessor(d, 0, L"POSITION").size(), 4096u);
    EXPECT_EQ(shown, std::vector<std::wstring>{L"Phase 65.5.1 import: reading vertex accessor 4096 / 20000"});
    EXPECT_TRUE(d.cancelled);

    GltfImportDocument quiet = loadGlb(accessorJson(bin.size(), accessor(kGltfFloat, "VEC3", 20000)), bin);
    int polls = 0;
    // Always returns false, so the read never stops; polls counts the calls.
    quiet.progress = [&](const std::wstring&) { return ++polls < 0; };
    EXPECT_EQ(readGltfVec3Accessor(quiet, 0, L"POSITION").size(), 20000u);
    // Polls fall at 4096, 8192, 12288 and 16384; the next one, at 20480, would lie past 20000.
    EXPECT_EQ(polls, 4);
}

}  // namespace
}  // namespace bh
