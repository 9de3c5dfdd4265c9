// Shared pieces of the material tests: a fresh application state with a scratch folder on disk
// (removed afterwards), a selected mesh to edit, and small image files written pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "materials/textureCache.h"
#include "platform/imaging.h"
#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"
#include "shell/applicationReset.h"
#include "tests/support/fileBytes.h"

namespace bh {

namespace fs = std::filesystem;

class MaterialsTest : public testing::Test {
protected:
    void SetUp() override {
        resetApplicationState();
        std::error_code ec;
        folder = fs::temp_directory_path(ec) / ("brimholt-materials-" + std::to_string(::getpid()));
        fs::remove_all(folder, ec);
        fs::create_directories(folder, ec);
    }
    void TearDown() override {
        resetApplicationState();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The wide form of a path below the scratch folder.
    std::wstring at(const std::string& relative) const { return pathToWide(folder / relative); }

    // A selected Mesh object (a cube unless another primitive is named) appended to the scene.
    SceneObject& addSelectedMesh(const std::wstring& name = L"Cube") {
        SceneObject object = createSceneObject(ObjectKind::Mesh, name);
        appState.selectedObjectId = object.id;
        appState.project.scene.objects.push_back(std::move(object));
        return appState.project.scene.objects.back();
    }
    SceneObject& selected() { return *findObjectById(appState.selectedObjectId); }

    fs::path folder;
};

inline std::uint32_t opaque(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// A PNG of width x height whose pixel (x, y) (top row first) is pixel(x, y) as 0xAARRGGBB.
inline void writePng(const fs::path& path, int width, int height,
                     const std::function<std::uint32_t(int, int)>& pixel) {
    PixelImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(pixel(x, y));
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    ASSERT_TRUE(succeeded(writeImageFile(image, pathToWide(path), "image/png")));
}

inline void writeSolidPng(const fs::path& path, int width, int height, std::uint32_t argb) {
    writePng(path, width, height, [&](int, int) { return argb; });
}

// A PNG whose valid header announces width x height pixels, followed by a few bytes of data.
inline std::string pngWithHugeHeader(std::uint32_t width, std::uint32_t height) {
    auto bigEndian = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const std::string& type, const std::string& data) {
        bigEndian(png, std::uint32_t(data.size()));
        const std::string body = type + data;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (char c : body) {
            crc ^= std::uint8_t(c);
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        png += body;
        bigEndian(png, ~crc);
    };
    std::string header;
    bigEndian(header, width);
    bigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", std::string("\x78\x9c\x63\x00\x00", 5));
    chunk("IEND", "");
    return png;
}

// The active slot's map of a channel pointed straight at a file path (no relative rule).
inline void pointMapAt(Material& material, const std::wstring& channel, const std::wstring& path) {
    normalizeTextureMaps(material);
    for (TextureMap& map : material.textureMaps) {
        if (map.channel != channel) continue;
        map.path = path;
        map.enabled = true;
        map.relative = false;
    }
    normalizeTextureMaps(material);
}

}  // namespace bh
