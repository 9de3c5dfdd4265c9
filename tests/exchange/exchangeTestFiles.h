// Helpers of the exchange tests: a temporary folder per test, a scope that makes a folder the
// current directory, little-endian byte packing of the values glTF buffers hold, a GLB container
// made from a JSON text and a BIN chunk, base64 for data URIs, and a whole glTF load from texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "exchange/gltfDocument.h"
#include "exchange/gltfLoad.h"
#include "scene/appState.h"
#include "scene/objectFactory.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "shell/applicationReset.h"
#include "tests/support/fileBytes.h"

namespace bh {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the fixture.
class ExchangeFilesTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("bh-exchange-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Writes the bytes to a file of the folder and returns its path.
    std::wstring write(const std::string& name, const std::string& bytes) const {
        writeFileBytes(folder / name, bytes);
        return pathToWide(folder / name);
    }
    std::wstring pathOf(const std::string& name) const { return pathToWide(folder / name); }

    // Loads JSON text and an optional BIN chunk as a GLB file of the folder.
    GltfImportDocument loadGlb(const std::string& json, const std::string& bin = {}) const;
    // Loads JSON text as a .gltf file of the folder.
    GltfImportDocument loadGltf(const std::string& json, const std::string& name = "scene.gltf") const;

    fs::path folder;
};

// An empty open scene for the export tests (the app state is reset around each test): add()
// appends a new object of the kind, all() lists the scene's objects as export targets.
class ExportSceneTest : public ExchangeFilesTest {
protected:
    void SetUp() override {
        ExchangeFilesTest::SetUp();
        resetApplicationState();
        appState.project.scene.objects.clear();
    }
    void TearDown() override {
        resetApplicationState();
        ExchangeFilesTest::TearDown();
    }
    SceneObject& add(ObjectKind kind, const std::wstring& name) {
        appState.project.scene.objects.push_back(createSceneObject(kind, name));
        return appState.project.scene.objects.back();
    }
    std::vector<const SceneObject*> all() const {
        std::vector<const SceneObject*> out;
        for (const SceneObject& object : appState.project.scene.objects) out.push_back(&object);
        return out;
    }
};

// The folder is the current directory while the scope lives (a file named by its bare name is
// looked for there); the one before comes back at its end.
class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const fs::path& folder) {
        std::error_code ec;
        before_ = fs::current_path(ec);
        if (!ec) fs::current_path(folder, ec);
        if (ec) ADD_FAILURE() << "cannot enter " << folder << ": " << ec.message();
    }
    ~CurrentDirectoryScope() {
        std::error_code ec;
        fs::current_path(before_, ec);
    }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    fs::path before_;
};

inline void appendLE(std::string& out, const void* value, std::size_t size) {
    out.append(static_cast<const char*>(value), size);  // the test machines are little-endian
}

inline std::string floatsLE(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) appendLE(out, &v, 4);
    return out;
}
inline std::string u32LE(std::initializer_list<std::uint32_t> values) {
    std::string out;
    for (std::uint32_t v : values) appendLE(out, &v, 4);
    return out;
}
inline std::string u16LE(std::initializer_list<std::uint16_t> values) {
    std::string out;
    for (std::uint16_t v : values) appendLE(out, &v, 2);
    return out;
}
inline std::string u8s(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// A GLB container: header, the JSON chunk padded with spaces and the BIN chunk padded with
// zeros to multiples of 4 (no BIN chunk when bin is empty).
inline std::string makeGlb(const std::string& json, const std::string& bin) {
    std::string jsonChunk = json;
    while (jsonChunk.size() % 4 != 0) jsonChunk.push_back(' ');
    std::string binChunk = bin;
    while (binChunk.size() % 4 != 0) binChunk.push_back('\0');
    std::string out = "glTF";
    const std::uint32_t total =
        static_cast<std::uint32_t>(12 + 8 + jsonChunk.size() + (bin.empty() ? 0 : 8 + binChunk.size()));
    out += u32LE({kGlbVersion, total});
    out += u32LE({static_cast<std::uint32_t>(jsonChunk.size()), kGlbChunkJson}) + jsonChunk;
    if (!bin.empty()) out += u32LE({static_cast<std::uint32_t>(binChunk.size()), kGlbChunkBin}) + binChunk;
    return out;
}

inline std::string base64Of(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(alphabet[(v >> s) & 63]);
    }
    if (i + 1 == bytes.size()) {
        const std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        out += {alphabet[(v >> 18) & 63], alphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out += {alphabet[(v >> 18) & 63], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
    }
    return out;
}

inline std::string dataUri(const std::string& bytes) {
    return "data:application/octet-stream;base64," + base64Of(bytes);
}

inline GltfImportDocument ExchangeFilesTest::loadGlb(const std::string& json, const std::string& bin) const {
    GltfImportDocument document;
    std::wstring error;
    EXPECT_TRUE(loadGltfDocument(write("scene.glb", makeGlb(json, bin)), document, error)) << toUtf8(error);
    return document;
}

inline GltfImportDocument ExchangeFilesTest::loadGltf(const std::string& json, const std::string& name) const {
    GltfImportDocument document;
    std::wstring error;
    EXPECT_TRUE(loadGltfDocument(write(name, json), document, error)) << toUtf8(error);
    return document;
}

// The warning list contains a line with this text.
inline bool hasWarning(const GltfImportDocument& document, const std::wstring& part) {
    for (const std::wstring& w : document.warnings) {
        if (w.find(part) != std::wstring::npos) return true;
    }
    return false;
}

}  // namespace bh
