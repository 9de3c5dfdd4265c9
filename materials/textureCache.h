// The texture preview cache (AppState::texturePreviewCache): each texture file decoded once per
// change into an 88 x 88 thumbnail for the preview window and a 64 x 64 sample grid for the
// viewport, both from the one decode; staged glTF sources get a placeholder that is never
// decoded. Called by the inspector texts, the face shading and the preview window. Files are read
// only through the imaging layer's capped, regular-file-only reader; a failure is a message in
// the entry, never a dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdiObjects.h"
#include "platform/handles.h"
#include "scene/documentRecords.h"
#include "scene/uiRecords.h"

namespace bh {

constexpr int kTextureThumbnailSize = 88;
constexpr int kTextureSampleRequest = 64;
constexpr const wchar_t* kStagedTextureKeyPrefix = L"phase65.4-staged:";

// The map's file as an absolute, lexically normal path (the cache key); empty for a map without
// a path or a staged source. A drive-letter path is returned as it stands.
std::wstring resolveTexturePathNormalized(const TextureMap& map);

// The cache entry of the map, made (or remade, when the file's existence, size or write time
// changed) on demand; null when the map is disabled or has no path. The pointer is valid only
// until the next lookup or clear: read it at once and never keep it.
const TexturePreviewEntry* getTexturePreview(const TextureMap& map);

// Empties the cache; every thumbnail is deleted with its entry.
void clearTexturePreviewCache();

// Deletes the entry's thumbnail, if any.
void releaseTexturePreviewBitmap(TexturePreviewEntry& entry);

// While one of these is alive, each texture file is looked at once and each map's path resolved
// once (a paint fills many faces with the same map); the next scope looks again, so a file
// changed between paints is decoded again on the next paint. Scopes may nest.
struct TextureProbeScope {
    TextureProbeScope();
    ~TextureProbeScope();
    TextureProbeScope(const TextureProbeScope&) = delete;
    TextureProbeScope& operator=(const TextureProbeScope&) = delete;
};

// ---- Decoding (one decode serves the thumbnail and the samples) ---------------------------------

// Decodes the image file within the imaging layer's caps. On failure outError says why, in the
// entry's words for a file that cannot be decoded and with the cap for one that is too big.
[[nodiscard]] bool loadTextureImage(const std::wstring& path, PixelImage& outImage, std::wstring& outError);

// The size x size thumbnail: a checkerboard, the image fitted inside a 6-pixel margin and
// centred, and a 1-pixel frame. False (with outError) when the image is empty or the bitmap could
// not be made.
[[nodiscard]] bool makeTextureThumbnail(const PixelImage& image, int size, OwnedBitmap& outBitmap,
                                        std::wstring& outError);

// The image squashed onto an N x N grid (N = requested clamped to 8..256) over the dark base
// colour, as 0x00BBGGRR values, top row first. False (with outError) for an empty image.
[[nodiscard]] bool fillTextureSamples(const PixelImage& image, int requested, std::vector<std::uint32_t>& outPixels,
                                      std::int32_t& outWidth, std::int32_t& outHeight, std::wstring& outError);

}  // namespace bh
