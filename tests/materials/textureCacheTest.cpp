// The texture preview cache: one decode per file change feeding both the thumbnail and the
// sample grid, the thumbnail's geometry, staged placeholders, shared entries, and the files it
// must refuse at once (a huge header, a FIFO, a link to a FIFO, a folder). A reader that opened
// a FIFO would block here for ever rather than fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "materialsFixture.h"
#include "platform/gdiObjects.h"
#include "shell/applicationReset.h"
#include "tests/support/gifBytes.h"

namespace bh {
namespace {

using TextureCacheTest = MaterialsTest;

TextureMap fileMap(const std::wstring& channel, const std::wstring& path) {
    TextureMap map;
    map.channel = channel;
    map.path = path;
    map.enabled = true;
    map.relative = false;
    return map;
}

// Reads the thumbnail back: 0x00RRGGBB pixels with the top byte set.
PixelImage thumbnailPixels(const TexturePreviewEntry& entry) {
    PixelImage image;
    EXPECT_TRUE(readBitmapPixels(entry.thumbnail.get(), image));
    return image;
}

std::uint32_t pixelAt(const PixelImage& image, int x, int y) {
    return image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] & 0xFFFFFFu;
}

TEST_F(TextureCacheTest, WideImageDecodesOnceIntoThumbnailAndSamples) {
    // Left half red, right half blue: the squashed 64 x 64 grid keeps the split.
    writePng(folder / "wide.png", 1024, 512, [](int x, int) { return x < 512 ? opaque(255, 0, 0) : opaque(0, 0, 255); });
    const TexturePreviewEntry* entry = getTexturePreview(fileMap(L"color", at("wide.png")));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->exists);
    EXPECT_TRUE(entry->probed);
    EXPECT_TRUE(entry->decoded);
    EXPECT_EQ(entry->imageWidth, 1024);
    EXPECT_EQ(entry->imageHeight, 512);
    EXPECT_EQ(entry->sampleWidth, 64);
    EXPECT_EQ(entry->sampleHeight, 64);
    ASSERT_EQ(entry->pixels.size(), 4096u);
    EXPECT_EQ(entry->pixels[0], rgb(255, 0, 0));  // red in the lowest byte
    EXPECT_EQ(entry->pixels[63 * 64 + 63], rgb(0, 0, 255));
    EXPECT_EQ(entry->resolvedPath, at("wide.png"));
    EXPECT_GT(entry->fileSize, 0u);

    // The image part of the thumbnail is 76 x 38 at (6, 25), inside a frame on a checkerboard.
    const PixelImage thumb = thumbnailPixels(*entry);
    ASSERT_EQ(thumb.width, 88);
    EXPECT_EQ(pixelAt(thumb, 0, 0), 0x606878u);   // frame (96, 104, 120)
    EXPECT_EQ(pixelAt(thumb, 2, 2), 0x3A404Eu);   // even cell (58, 64, 78)
    EXPECT_EQ(pixelAt(thumb, 12, 2), 0x262C38u);  // odd cell (38, 44, 56)
    EXPECT_EQ(pixelAt(thumb, 6, 25), 0xFF0000u);
    EXPECT_EQ(pixelAt(thumb, 81, 62), 0x0000FFu);
    EXPECT_NE(pixelAt(thumb, 6, 24), 0xFF0000u);
    EXPECT_NE(pixelAt(thumb, 6, 63), 0xFF0000u);
    EXPECT_NE(pixelAt(thumb, 5, 30), 0xFF0000u);

    // An unchanged file is not decoded again: the same entry comes back.
    EXPECT_EQ(getTexturePreview(fileMap(L"alpha", at("wide.png"))), entry);  // shared by channels
    EXPECT_EQ(appState.texturePreviewCache.entries.size(), 1u);
}

TEST_F(TextureCacheTest, TinyImageAndSmallGrid) {
    writeSolidPng(folder / "dot.png", 1, 1, opaque(10, 200, 30));
    const TexturePreviewEntry* entry = getTexturePreview(fileMap(L"color", at("dot.png")));
    ASSERT_TRUE(entry && entry->decoded);
    for (std::uint32_t p : entry->pixels) ASSERT_EQ(p, rgb(10, 200, 30));
    const PixelImage thumb = thumbnailPixels(*entry);
    EXPECT_EQ(pixelAt(thumb, 6, 6), 0x0AC81Eu);    // the image part fills 76 x 76
    EXPECT_EQ(pixelAt(thumb, 81, 81), 0x0AC81Eu);
    EXPECT_NE(pixelAt(thumb, 82, 82), 0x0AC81Eu);

    // Translucent texels are mixed toward the dark base on the way into the grid.
    PixelImage half;
    writeSolidPng(folder / "half.png", 4, 4, 0x80FFFFFFu);
    std::vector<std::uint32_t> pixels;
    std::int32_t width = 0, height = 0;
    std::wstring error;
    ASSERT_TRUE(loadTextureImage(at("half.png"), half, error));
    ASSERT_TRUE(fillTextureSamples(half, 2, pixels, width, height, error));  // clamped up to 8
    EXPECT_EQ(width, 8);
    EXPECT_NEAR(getRValue(pixels[0]), 17 + (255 - 17) * 128 / 255, 2);
}

TEST_F(TextureCacheTest, ChangedFileIsDecodedAgainAndMissingFileReported) {
    writeSolidPng(folder / "t.png", 4, 4, opaque(255, 0, 0));
    const TextureMap map = fileMap(L"color", at("t.png"));
    ASSERT_EQ(getTexturePreview(map)->pixels[0], rgb(255, 0, 0));

    writeSolidPng(folder / "t.png", 8, 4, opaque(0, 255, 0));
    const TexturePreviewEntry* changed = getTexturePreview(map);
    EXPECT_EQ(changed->imageWidth, 8);
    EXPECT_EQ(changed->pixels[0], rgb(0, 255, 0));

    fs::remove(folder / "t.png");
    const TexturePreviewEntry* gone = getTexturePreview(map);
    EXPECT_FALSE(gone->exists);
    EXPECT_FALSE(gone->decoded);
    EXPECT_FALSE(gone->thumbnail);
    EXPECT_EQ(gone->message, L"Texture file not found.");
    EXPECT_EQ(gone->fileSize, 0u);

    // Inside one probe scope a file is looked at once; the next scope looks again.
    writeSolidPng(folder / "t.png", 2, 2, opaque(0, 0, 255));
    {
        TextureProbeScope scope;
        EXPECT_TRUE(getTexturePreview(map)->decoded);
        writeSolidPng(folder / "t.png", 3, 3, opaque(255, 255, 255));
        EXPECT_EQ(getTexturePreview(map)->imageWidth, 2);
    }
    EXPECT_EQ(getTexturePreview(map)->imageWidth, 3);

    EXPECT_EQ(getTexturePreview(TextureMap()), nullptr);  // disabled
    TextureMap empty = map;
    empty.path.clear();
    EXPECT_EQ(getTexturePreview(empty), nullptr);
}

TEST_F(TextureCacheTest, RefusedFilesReturnAtOnceWithAMessage) {
    writeFileBytes(folder / "huge.png", pngWithHugeHeader(30000, 30000));
    writeFileBytes(folder / "garbage.png", "not an image at all");
    writeFileBytes(folder / "tall.gif", makeGifBytes(1950, 65535, {{0, 0, 1950, 2}}));  // 35 bytes
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    fs::create_symlink(folder / "pipe.png", folder / "link.png");
    fs::create_directories(folder / "folder.png");
    const struct {
        std::string name;
        bool exists;
        std::wstring message;
    } cases[] = {
        {"huge.png", true, L"The image is 30000 x 30000 pixels, more than the 67108864-pixel limit."},
        {"tall.gif", true, L"The image is 1950 x 65535 pixels, more than the 67108864-pixel limit."},
        {"garbage.png", true, L"GDI+ could not decode this image file."},
        {"pipe.png", false, L"Texture file not found."},  // never opened
        {"link.png", true, L"GDI+ could not decode this image file."},
        {"folder.png", true, L"GDI+ could not decode this image file."},
    };
    for (const auto& c : cases) {
        const TexturePreviewEntry* entry = getTexturePreview(fileMap(L"color", at(c.name)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->exists, c.exists) << c.name;
        EXPECT_FALSE(entry->decoded);
        EXPECT_TRUE(entry->pixels.empty());
        EXPECT_EQ(entry->message, c.message) << c.name;
    }

    setImagingStartFailsForTests(true);
    writeSolidPng(folder / "fine.png", 2, 2, opaque(1, 2, 3));
    EXPECT_EQ(getTexturePreview(fileMap(L"color", at("fine.png")))->message,
              L"GDI+ could not start for texture preview loading.");
    setImagingStartFailsForTests(false);
}

TEST_F(TextureCacheTest, StagedSourcesGetPlaceholdersPerChannel) {
    TextureMap embedded = fileMap(L"color", L"Textures\\albedo.png");
    embedded.embedded = true;
    const TexturePreviewEntry* entry = getTexturePreview(embedded);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->resolvedPath, L"phase65.4-staged:Textures/albedo.png:color");
    EXPECT_TRUE(entry->exists);
    EXPECT_FALSE(entry->probed);
    EXPECT_FALSE(entry->decoded);
    EXPECT_EQ(entry->message, L"Texture decode deferred by Phase 65.4 staging.");

    TextureMap unsupported = embedded;
    unsupported.channel = L"alpha";
    unsupported.unsupportedFormat = true;
    EXPECT_EQ(getTexturePreview(unsupported)->message,
              L"Texture format is unsupported for preview; fallback material color is used.");
    EXPECT_EQ(appState.texturePreviewCache.entries.size(), 2u);

    clearTexturePreviewCache();
    EXPECT_TRUE(appState.texturePreviewCache.entries.empty());
}

TEST_F(TextureCacheTest, EntriesOwnTheirThumbnails) {
    writeSolidPng(folder / "t.png", 4, 4, opaque(9, 9, 9));
    const BitmapHandle thumbnail = getTexturePreview(fileMap(L"color", at("t.png")))->thumbnail.get();
    PixelImage read;
    ASSERT_TRUE(readBitmapPixels(thumbnail, read));
    {
        // A copy of the application state (a test's saved state) starts with no entries.
        const AppState copy = appState;
        EXPECT_TRUE(copy.texturePreviewCache.entries.empty());
    }
    EXPECT_TRUE(readBitmapPixels(thumbnail, read));
    clearTexturePreviewCache();
    EXPECT_FALSE(readBitmapPixels(thumbnail, read));  // deleted with its entry
}

TEST(TexturePathNormalized, ResolvesAgainstTheProjectFolder) {
    resetApplicationState();
    appState.projectPath = L"/work/scene/a.json";
    TextureMap map;
    map.enabled = true;
    map.path = L"tex/../tex/./wood.png";
    EXPECT_EQ(resolveTexturePathNormalized(map), L"/work/scene/tex/wood.png");
    map.path = L"C:/tex/wood.png";
    EXPECT_EQ(resolveTexturePathNormalized(map), L"C:/tex/wood.png");
    map.dataUri = true;
    EXPECT_EQ(resolveTexturePathNormalized(map), L"");
    resetApplicationState();
}

}  // namespace
}  // namespace bh
