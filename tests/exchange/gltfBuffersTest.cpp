#include <gtest/gtest.h>

#include <sys/stat.h>

#include "exchange/gltfBuffers.h"
#include "exchange/gltfLoad.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfBuffersTest = ExchangeFilesTest;

std::string bufferBytes(const GltfImportDocument& d, std::size_t i) {
    return std::string(d.buffers[i].bytes.begin(), d.buffers[i].bytes.end());
}

// Only buffer 0 can take the BIN chunk; a second buffer without URI has nothing to load.
TEST_F(GltfBuffersTest, GlbBinChunkIsBufferZero) {
    const GltfImportDocument d = loadGlb(R"({"buffers":[{"byteLength":4},{"byteLength":4}]})", "BIN!");
    ASSERT_EQ(d.buffers.size(), 2u);
    EXPECT_TRUE(d.buffers[0].loaded);
    EXPECT_EQ(bufferBytes(d, 0), "BIN!");
    EXPECT_FALSE(d.buffers[1].loaded);
    EXPECT_EQ(d.warnings, std::vector<std::wstring>{L"Buffer 1 has no URI and no GLB BIN chunk was available."});

    const GltfImportDocument noArray = loadGlb(R"({"asset":{"version":"2.0"}})", "BIN!");
    ASSERT_EQ(noArray.buffers.size(), 1u);
    EXPECT_EQ(bufferBytes(noArray, 0), "BIN!");
}

TEST_F(GltfBuffersTest, DataUrisDecodeAndFailuresWarn) {
    const std::string big(1500000, '\x5a');  // a data URI buffer over 1 MB
    const GltfImportDocument d = loadGltf(R"({"buffers":[{"uri":")" + dataUri("abc") + R"("},)" +
                                          R"({"uri":"data:application/octet-stream;base64"},)" +
                                          R"({"uri":")" + dataUri(big) + R"(","byteLength":1500000}]})");
    ASSERT_EQ(d.buffers.size(), 3u);
    EXPECT_EQ(bufferBytes(d, 0), "abc");
    EXPECT_FALSE(d.buffers[1].loaded);
    EXPECT_TRUE(d.buffers[2].loaded);
    EXPECT_EQ(d.buffers[2].bytes.size(), big.size());
    EXPECT_LE(d.buffers[2].uri.size(), 1024u);  // the payload is not kept as text
    EXPECT_EQ(d.warnings, std::vector<std::wstring>{L"Buffer 1 uses a data URI that could not be decoded."});

    const GltfImportDocument none = loadGltf(R"({"buffers":[]})");
    EXPECT_TRUE(none.buffers.empty());
    EXPECT_TRUE(none.warnings.empty());
    const GltfImportDocument absent = loadGltf(R"({"asset":{}})");
    EXPECT_EQ(absent.warnings, std::vector<std::wstring>{L"No glTF buffers were declared; mesh data cannot be imported."});
}

// External files: percent-decoded names beside the .gltf, declared lengths compared, a FIFO and
// a missing file reported (each mention on its own line) without ever being opened.
TEST_F(GltfBuffersTest, ExternalFilesResolveBesideTheDocument) {
    write("my mesh.bin", std::string(64, 'm'));
    write("\xc3\xa9t\xc3\xa9.bin", std::string(120, 'e'));
    ASSERT_EQ(::mkfifo((folder / "pipe.bin").c_str(), 0600), 0);
    const GltfImportDocument d = loadGltf(
        R"({"buffers":[{"uri":"my%20mesh.bin","byteLength":100},{"uri":"%C3%A9t%C3%A9.bin","byteLength":100},)"
        R"({"uri":"pipe.bin"},{"uri":"gone.bin"},{"uri":"gone.bin"}]})");
    ASSERT_EQ(d.buffers.size(), 5u);
    EXPECT_TRUE(d.buffers[0].loaded);
    EXPECT_EQ(d.buffers[1].bytes.size(), 120u);
    EXPECT_FALSE(d.buffers[2].loaded);
    EXPECT_FALSE(d.buffers[3].loaded);
    EXPECT_EQ(d.warnings, (std::vector<std::wstring>{
                              L"Buffer 0 is smaller than its declared byteLength.",
                              L"Missing or unreadable external .bin buffer: pipe.bin",
                              L"Missing or unreadable external .bin buffer: gone.bin",
                              L"Missing or unreadable external .bin buffer: gone.bin",
                          }));
}

// A buffer is read as mesh data, so only files inside the glTF file's folder are read: a URI
// that is absolute, names a drive or a scheme, climbs out with "..", spelled plainly or percent-
// encoded, or reaches a file outside through a link is refused with a warning; a file inside
// that is not there is reported missing. The same holds for a glTF file named by its bare name,
// from its folder as the current directory, as by its absolute path.
TEST_F(GltfBuffersTest, BufferUrisOutsideTheFolderAreRefused) {
    fs::create_directories(folder / "model" / "sub");
    write("secret.bin", "secret");
    write("model/inside.bin", "inside");
    fs::create_symlink(folder / "secret.bin", folder / "model" / "link.bin");
    fs::create_symlink(folder, folder / "model" / "up");
    fs::create_symlink(folder / "model" / "inside.bin", folder / "model" / "sub" / "near.bin");
    const std::string secret = toUtf8(pathOf("secret.bin"));
    enum class Found { Inside, Outside, Missing };
    const struct {
        std::string uri;
        Found found;
    } cases[] = {
        {"inside.bin", Found::Inside},
        {"./inside.bin", Found::Inside},
        {"sub/../inside.bin", Found::Inside},
        {"sub/near.bin", Found::Inside},  // a link that stays inside
        {"gone.bin", Found::Missing},
        {"nowhere/gone.bin", Found::Missing},
        {"../secret.bin", Found::Outside},
        {"sub/../../secret.bin", Found::Outside},
        {"%2e%2e/secret.bin", Found::Outside},
        {"..%2Fsecret.bin", Found::Outside},
        {"..%5Csecret.bin", Found::Outside},  // a backslash, which climbs out on other systems
        {"inside.bin%00/../../secret.bin", Found::Outside},
        {secret, Found::Outside},
        {"file://" + secret, Found::Outside},
        {"C:/secret.bin", Found::Outside},
        {"link.bin", Found::Outside},
        {"up/secret.bin", Found::Outside},
        {"../model/gone.bin", Found::Outside},
    };
    const CurrentDirectoryScope inModel(folder / "model");
    for (const auto& c : cases) {
        const std::wstring absolute = write("model/scene.gltf", R"({"buffers":[{"uri":")" + c.uri + R"("}]})");
        for (const std::wstring& path : {absolute, std::wstring(L"scene.gltf")}) {
            SCOPED_TRACE(c.uri + " from " + toUtf8(path));
            GltfImportDocument d;
            std::wstring error;
            ASSERT_TRUE(loadGltfDocument(path, d, error)) << toUtf8(error);
            ASSERT_EQ(d.buffers.size(), 1u);
            EXPECT_EQ(d.buffers[0].loaded, c.found == Found::Inside);
            switch (c.found) {
            case Found::Inside:
                EXPECT_EQ(bufferBytes(d, 0), "inside");
                EXPECT_TRUE(d.warnings.empty());
                break;
            case Found::Outside:
                EXPECT_TRUE(d.buffers[0].bytes.empty());
                EXPECT_EQ(d.warnings, std::vector<std::wstring>{
                                          L"Buffer 0 was not loaded: its URI points outside the glTF file's folder: " +
                                          fromUtf8(c.uri)});
                break;
            case Found::Missing:
                EXPECT_EQ(d.warnings, std::vector<std::wstring>{L"Missing or unreadable external .bin buffer: " +
                                                                fromUtf8(c.uri)});
                break;
            }
        }
    }
}

// The cap holds for all buffers together, not for each file alone.
// A glTF file read from memory under a name in a folder that is not on disk: a buffer beside it
// is missing, not outside the folder, by its absolute name as by a name relative to the current
// directory; one that climbs out is still refused.
TEST_F(GltfBuffersTest, AFolderNotOnDiskHoldsMissingBuffers) {
    write("secret.bin", "secret");
    const CurrentDirectoryScope inFolder(folder);
    const struct {
        std::string uri;
        std::wstring warning;
    } cases[] = {
        {"mesh.bin", L"Missing or unreadable external .bin buffer: mesh.bin"},
        {"sub/mesh.bin", L"Missing or unreadable external .bin buffer: sub/mesh.bin"},
        {"../../secret.bin", L"Buffer 0 was not loaded: its URI points outside the glTF file's folder: ../../secret.bin"},
    };
    for (const auto& c : cases) {
        for (const std::wstring& path : {pathOf("nowhere/deeper/scene.gltf"), std::wstring(L"nowhere/deeper/scene.gltf")}) {
            SCOPED_TRACE(c.uri + " from " + toUtf8(path));
            GltfImportDocument d;
            std::wstring error;
            ASSERT_TRUE(loadGltfDocumentFromBytes(path, R"({"buffers":[{"uri":")" + c.uri + R"("}]})", d, error))
                << toUtf8(error);
            ASSERT_EQ(d.buffers.size(), 1u);
            EXPECT_FALSE(d.buffers[0].loaded);
            EXPECT_EQ(d.warnings, std::vector<std::wstring>{c.warning});
        }
    }
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST_F(GltfBuffersTest, BuffersTogetherStayWithinTheTotalCap) {
    for (const char* name : {"a.bin", "b.bin"}) {
        fs::resize_file(fs::path(write(name, "")), 60u << 20);  // sparse: no disk, quick to read
    }
    const GltfImportDocument d = loadGltf(R"({"buffers":[{"uri":"a.bin"},{"uri":"b.bin"}]})");
    ASSERT_EQ(d.buffers.size(), 2u);
    EXPECT_TRUE(d.buffers[0].loaded);
    EXPECT_FALSE(d.buffers[1].loaded);
    EXPECT_EQ(d.warnings, std::vector<std::wstring>{
                              L"Buffer 1 was not loaded: the buffers together exceed the safe size budget."});
}

}  // namespace
}  // namespace bh
