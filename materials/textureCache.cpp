// Sections: probes and the probe scope · lookup · decoding
#include "materials/textureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "materials/texturePaths.h"
#include "platform/imaging.h"
#include "scene/appState.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Packs an opaque 32-bit colour with alpha in the top byte and red, green, blue below it. The
// channels are not clamped, so callers pass 0..255, e.g. argb(17, 22, 30) gives 0xFF11161E.
constexpr std::uint32_t argb(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// The base the sample grid is composed over (translucent texels are mixed toward it).
constexpr int kSampleBaseR = 17;
constexpr int kSampleBaseG = 22;
constexpr int kSampleBaseB = 30;

// ===== probes and the probe scope ================================================================

struct FileProbe {
    bool exists = false;
    std::uint64_t size = 0;
    // The raw tick count of the file clock; it is only compared for equality with a cached entry,
    // never read as a date.
    std::uint64_t time = 0;
};

// A regular file, a folder or a symbolic link counts as existing; a FIFO, device or socket does
// not. Nothing is opened.
FileProbe probeFile(const std::wstring& path) {
    FileProbe probe;
    // Non-local path text is reported missing without touching the file system.
    if (!isLocalFilePathText(path)) return probe;
    const fs::path file = makeFileSystemPath(path);
    std::error_code ec;
    // symlink_status does not follow a link, so a link counts by its own type, while file_size and
    // last_write_time do follow it. A folder's size query fails and stores 0.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec) return probe;
    const fs::file_type type = status.type();
    probe.exists = type == fs::file_type::regular || type == fs::file_type::directory || type == fs::file_type::symlink;
    if (!probe.exists) return probe;
    const std::uintmax_t size = fs::file_size(file, ec);
    probe.size = ec ? 0 : std::uint64_t(size);
    const fs::file_time_type time = fs::last_write_time(file, ec);
    probe.time = ec ? 0 : std::uint64_t(time.time_since_epoch().count());
    return probe;
}

// Remembers probes by resolved path and keys by stored path plus relative flag. Within one scope
// each file is probed and each path resolved at most once, however many maps share it.
struct ProbeMemo {
    int depth = 0;
    std::map<std::wstring, FileProbe> probes;   // by resolved path
    std::map<std::wstring, std::wstring> keys;  // by stored path and relative flag
};

ProbeMemo& probeMemo() {
    static ProbeMemo memo;  // empty outside a TextureProbeScope: the outermost scope empties it
    return memo;
}

FileProbe probeFileOnce(const std::wstring& path) {
    ProbeMemo& memo = probeMemo();
    if (memo.depth == 0) return probeFile(path);
    const auto found = memo.probes.find(path);
    if (found != memo.probes.end()) return found->second;
    const FileProbe probe = probeFile(path);
    memo.probes.emplace(path, probe);
    return probe;
}

std::wstring fileKeyOnce(const TextureMap& map) {
    ProbeMemo& memo = probeMemo();
    auto compute = [&] {
        std::wstring key = resolveTexturePathNormalized(map);
        // A map whose path does not resolve still gets a key, its normalised stored text, so
        // distinct unresolved paths keep distinct cache entries.
        return key.empty() ? normalizePathText(map.path) : key;
    };
    if (memo.depth == 0) return compute();
    // The relative flag is part of the key because the same stored text resolves differently as a
    // relative or an absolute path.
    const std::wstring memoKey = map.path + (map.relative ? L"\nrelative" : L"\nabsolute");
    const auto found = memo.keys.find(memoKey);
    if (found != memo.keys.end()) return found->second;
    std::wstring key = compute();
    memo.keys.emplace(memoKey, key);
    return key;
}

}  // namespace

TextureProbeScope::TextureProbeScope() { ++probeMemo().depth; }

TextureProbeScope::~TextureProbeScope() {
    ProbeMemo& memo = probeMemo();
    // Scopes nest; only the outermost destructor, when depth returns to 0, empties the memo, so an
    // inner scope keeps the outer scope's results.
    if (--memo.depth > 0) return;
    memo.probes.clear();
    memo.keys.clear();
}

// ===== lookup ====================================================================================

std::wstring resolveTexturePathNormalized(const TextureMap& map) {
    const std::wstring resolved = resolveTexturePath(map);
    if (resolved.empty()) return {};
    if (!isLocalFilePathText(resolved)) return normalizePathText(resolved);
    fs::path path = makeFileSystemPath(resolved);
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    // If absolute() fails, the path as resolved is kept. Lexical normalisation then folds it, e.g.
    // dir/./a/../wood.png becomes dir/wood.png.
    if (!ec && !absolute.empty()) path = absolute;
    return pathToWide(path.lexically_normal());
}

const TexturePreviewEntry* getTexturePreview(const TextureMap& map) {
    if (!hasTexturePath(map)) return nullptr;
    std::map<std::wstring, TexturePreviewEntry>& cache = appState.texturePreviewCache.entries;

    // Staged sources skip the probe and the decode. Their key is the staged prefix, the normalised
    // path, ":" and the channel, so each channel of one file gets its own entry, marked existing
    // but left unprobed and undecoded.
    if (isStagedTextureSource(map)) {
        const std::wstring key = kStagedTextureKeyPrefix + normalizePathText(map.path) + L":" + map.channel;
        const auto found = cache.find(key);
        if (found != cache.end()) return &found->second;
        TexturePreviewEntry entry;
        entry.sourcePath = map.path;
        entry.resolvedPath = key;
        entry.exists = true;
        entry.message = map.unsupportedFormat
                            ? L"Texture format is unsupported for preview; fallback material color is used."
                            : L"Texture decode deferred by Phase 65.4 staging.";
        return &cache.emplace(key, std::move(entry)).first->second;
    }

    const std::wstring key = fileKeyOnce(map);
    const FileProbe probe = probeFileOnce(key);
    const auto found = cache.find(key);
    if (found != cache.end()) {
        const TexturePreviewEntry& cached = found->second;
        // A cached entry is kept when existence still matches and, for a present file, size and
        // write time are both unchanged; a file missing then and now keeps its entry.
        const bool same = cached.exists == probe.exists &&
                          (!probe.exists || (cached.fileSize == probe.size && cached.fileTime == probe.time));
        if (same) return &cached;
        // std::map keeps pointers to other entries valid across erase and emplace, so only a
        // caller still holding this erased entry loses it.
        cache.erase(found);  // the entry's thumbnail goes with it
    }

    TexturePreviewEntry entry;
    entry.sourcePath = map.path;
    entry.resolvedPath = key;
    entry.exists = probe.exists;
    entry.probed = true;
    entry.fileSize = probe.size;
    entry.fileTime = probe.time;
    if (!probe.exists) {
        entry.message = L"Texture file not found.";
    } else {
        PixelImage image;
        // Each stage writes its own failure text into entry.message. decoded reflects only the
        // thumbnail, so a sampling failure keeps decoded true and replaces the message only when
        // it has text.
        if (loadTextureImage(key, image, entry.message)) {
            entry.imageWidth = image.width;
            entry.imageHeight = image.height;
            entry.decoded = makeTextureThumbnail(image, kTextureThumbnailSize, entry.thumbnail, entry.message);
            if (entry.decoded) {
                std::wstring sampleError;
                if (!fillTextureSamples(image, kTextureSampleRequest, entry.pixels, entry.sampleWidth,
                                        entry.sampleHeight, sampleError) &&
                    !sampleError.empty()) {
                    entry.message = sampleError;
                }
            }
        }
        if (!entry.decoded && entry.message.empty()) entry.message = L"Texture file exists, but preview decoding failed.";
    }
    return &cache.emplace(key, std::move(entry)).first->second;
}

void releaseTexturePreviewBitmap(TexturePreviewEntry& entry) { entry.thumbnail.reset(); }

// Each thumbnail is released before the map is cleared; pointers returned by getTexturePreview are
// invalid afterwards.
void clearTexturePreviewCache() {
    for (auto& [key, entry] : appState.texturePreviewCache.entries) releaseTexturePreviewBitmap(entry);
    appState.texturePreviewCache.entries.clear();
}

// ===== decoding ==================================================================================

bool loadTextureImage(const std::wstring& path, PixelImage& outImage, std::wstring& outError) {
    outImage = PixelImage{};
    outError.clear();
    // Imaging is started for this one read and stopped right after it, before the result is
    // inspected, so the stop runs on success and failure alike.
    if (!startImaging()) {
        outError = L"GDI+ could not start for texture preview loading.";
        return false;
    }
    ImageReadResult read = readImageFile(path);
    stopImaging();
    switch (read.failure) {
        case ImageFailure::None:
            break;
        // Only the two size-cap failures keep the reader's reason; the other six failure kinds
        // share one generic message.
        case ImageFailure::FileTooLarge:
        case ImageFailure::TooManyPixels:
            outError = read.reason;  // the cap and the size say more than a generic failure
            return false;
        case ImageFailure::NotFound:
        case ImageFailure::NotRegularFile:
        case ImageFailure::UnsupportedFormat:
        case ImageFailure::Unreadable:
        case ImageFailure::NoEncoder:
        case ImageFailure::WriteFailed:
            outError = L"GDI+ could not decode this image file.";
            return false;
    }
    if (read.image.width < 1 || read.image.height < 1) {
        outError = L"Image dimensions were invalid.";
        return false;
    }
    outImage = std::move(read.image);
    return true;
}

bool makeTextureThumbnail(const PixelImage& image, int size, OwnedBitmap& outBitmap, std::wstring& outError) {
    outBitmap.reset();
    outError.clear();
    if (image.width < 1 || image.height < 1 || size < 1) {
        outError = L"Image dimensions were invalid.";
        return false;
    }
    // The canvas is a checkerboard of 10-pixel cells, the darker shade where the cell column plus
    // row is odd.
    PixelImage canvas = makePixelImage(size, size, argb(0, 0, 0));
    for (int y = 0; y < size; y += 10) {
        for (int x = 0; x < size; x += 10) {
            const bool odd = ((x / 10 + y / 10) % 2) != 0;
            fillImageRect(canvas, Rect{x, y, x + 10, y + 10}, odd ? argb(38, 44, 56) : argb(58, 64, 78));
        }
    }
    const double inner = double(size - 12);
    // The image is fitted inside size - 12 pixels, its aspect kept and the result centred. E.g.
    // size 96 and a 400 x 200 image give inner 84, scale 0.21, an 84 x 42 rectangle at left 6, top
    // 27. The scale never drops below 0.01.
    const double scale = std::max(0.01, std::min(inner / image.width, inner / image.height));
    // Rounded half away from zero; clamped in double before the conversion.
    const int drawnWidth = int(std::clamp(std::round(scale * image.width), 1.0, double(size)));
    const int drawnHeight = int(std::clamp(std::round(scale * image.height), 1.0, double(size)));
    const int left = (size - drawnWidth) / 2;
    const int top = (size - drawnHeight) / 2;
    drawImageStretched(canvas, image, Rect{left, top, left + drawnWidth, top + drawnHeight});
    drawImageRectOutline(canvas, Rect{0, 0, size, size}, argb(96, 104, 120));
    OwnedBitmap bitmap(createBitmapFromImage(canvas, 0));
    if (!bitmap) {
        outError = L"Texture loaded, but the preview thumbnail could not be created.";
        return false;
    }
    outBitmap = std::move(bitmap);
    return true;
}

bool fillTextureSamples(const PixelImage& image, int requested, std::vector<std::uint32_t>& outPixels,
                        std::int32_t& outWidth, std::int32_t& outHeight, std::wstring& outError) {
    outPixels.clear();
    outWidth = 0;
    outHeight = 0;
    outError.clear();
    if (image.width < 1 || image.height < 1) {
        outError = L"Texture dimensions were invalid for sampling.";
        return false;
    }
    // The grid side is clamped to 8..256, e.g. a request of 4 gives 8 and 1000 gives 256. The grid
    // starts filled with the sample base before the image is stretched across all of it.
    const int n = std::clamp(requested, 8, 256);
    PixelImage grid = makePixelImage(n, n, argb(kSampleBaseR, kSampleBaseG, kSampleBaseB));
    drawImageStretched(grid, image, Rect{0, 0, n, n});
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(n) * std::size_t(n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::uint32_t p = 0;
            if (!readImagePixel(grid, x, y, p)) {
                // A pixel that cannot be read becomes mid grey, the same value in either byte
                // order.
                pixels.push_back(0x808080u);
                continue;
            }
            const int a = int(p >> 24);
            int r = int((p >> 16) & 0xFF);
            int g = int((p >> 8) & 0xFF);
            int b = int(p & 0xFF);
            if (a < 255) {
                // Translucent texels are mixed toward the base by alpha with integer division,
                // e.g. a = 128, r = 255 gives 17 + 238 * 128 / 255 = 136.
                r = kSampleBaseR + (r - kSampleBaseR) * a / 255;
                g = kSampleBaseG + (g - kSampleBaseG) * a / 255;
                b = kSampleBaseB + (b - kSampleBaseB) * a / 255;
            }
            // Stored with red in the low byte, blue in bits 16-23 and no alpha, the reverse of the
            // argb layout used for drawing.
            pixels.push_back(std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16));
        }
    }
    if (pixels.size() != std::size_t(n) * std::size_t(n)) {
        outError = L"Texture sampling cache did not receive a complete pixel buffer.";
        return false;
    }
    outPixels = std::move(pixels);
    outWidth = n;
    outHeight = n;
    return true;
}

}  // namespace bh
