/*
 * Checks parseGlbContainer, which splits a binary glTF file into its JSON text and BIN chunk. The
 * helpers build each file from a 12-byte header and chunks with 8-byte headers, so each broken
 * case differs from a readable file in a single field. Every refusal is matched against its exact
 * message.
 */
#include <gtest/gtest.h>

#include "exchange/glbContainer.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

// Copies the text into a byte vector, the form parseGlbContainer takes.
bool parse(const std::string& file, GltfImportDocument& document, std::string& json, std::wstring& error) {
    return parseGlbContainer(std::vector<std::uint8_t>(file.begin(), file.end()), document, json, error);
}

// Twelve bytes: the magic, then the version and the declared total length as little-endian 32-bit
// words.
std::string header(std::uint32_t version, std::uint32_t length) { return "glTF" + u32LE({version, length}); }
// Each chunk header holds the data length, then the type; the data follows with no padding added.
std::string chunk(std::uint32_t type, const std::string& data) {
    return u32LE({static_cast<std::uint32_t>(data.size()), type}) + data;
}
constexpr std::uint32_t kJson = kGlbChunkJson;
constexpr std::uint32_t kBin = kGlbChunkBin;

TEST(GlbContainerTest, RefusesBrokenContainers) {
    // Twelve bytes, so header plus body makes a 24-byte file, against the declared length of 20
    // used in most cases.
    const std::string body = chunk(kJson, "{}  ");
    const struct {
        const char* what;
        std::string file;
        const wchar_t* error;
    } cases[] = {
        {"short", "glTF" + u32LE({2, 12}), L"GLB import failed: invalid GLB header."},
        {"magic", "gltf" + u32LE({2, 20}) + body, L"GLB import failed: invalid GLB header."},
        {"version 1", header(1, 20) + body, L"GLB import failed: only glTF 2.0 binary containers are supported."},
        {"length past end", header(2, 25) + body, L"GLB import failed: only glTF 2.0 binary containers are supported."},
        {"chunk past end", header(2, 20) + u32LE({5, kJson}) + "{}  ", L"GLB import failed: chunk length exceeds file size."},
        {"wrapping chunk length", header(2, 20) + u32LE({0xFFFFFFF8u, kJson}) + "{}  ", L"GLB import failed: chunk length exceeds file size."},
        {"padding only", header(2, 20) + chunk(kJson, "    "), L"GLB import failed: no JSON chunk was found."},
        {"bin only", header(2, 20) + chunk(kBin, "abcd"), L"GLB import failed: no JSON chunk was found."},
    };
    // On every refusal the outputs must stay as they were given: json keeps its seed and no BIN
    // chunk is flagged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GltfImportDocument document;
        // Seeded so that a parse which wrote json before failing would show up here.
        std::string json = "unchanged";
        std::wstring error;
        EXPECT_FALSE(parse(c.file, document, json, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(json, "unchanged");
        EXPECT_FALSE(document.hasBinChunk);
    }
}

// Chunks in either order; padding stripped from JSON; unknown chunks skipped; a declared length
// shorter than the file is accepted and up to 7 trailing bytes ignored; the last chunk of a kind wins.
TEST(GlbContainerTest, ReadsChunksInAnyOrder) {
    // The BIN chunk "old!" comes first and "BIN!" follows the JSON, so only the later bytes may
    // come back.
    const std::string file = header(2, 20) + chunk(kBin, "old!") + chunk(0x12345678u, "skip") +
                             chunk(kJson, "{\"a\":1}\0\n \t") + chunk(kBin, "BIN!") + "xyz";
    GltfImportDocument document;
    std::string json;
    std::wstring error;
    ASSERT_TRUE(parse(file, document, json, error));
    EXPECT_EQ(json, "{\"a\":1}");
    EXPECT_TRUE(document.hasBinChunk);
    EXPECT_EQ(std::string(document.binChunk.begin(), document.binChunk.end()), "BIN!");
}

}  // namespace
}  // namespace bh
