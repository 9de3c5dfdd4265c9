// Imaging: reading image files into 32-bit pixels (regular files only, within a file-size and a
// pixel-count cap, in an allowed format), the few drawing operations the texture thumbnails and
// sample grids need, conversion to and from bitmaps, and checked PNG/JPEG writing. Called by the
// texture cache, the texture preview and the still render export. No Qt types here; failures are
// returned as values with a reason, never thrown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/handles.h"

namespace bh {

enum class ImageFailure {
    None,
    NotFound,           // nothing at the path
    NotRegularFile,     // a directory, device, FIFO or socket (symbolic links are followed)
    FileTooLarge,       // above ImageLimits::maxFileBytes
    TooManyPixels,      // the header (a GIF's frames) or the decoded image has more than ImageLimits::maxPixels
    UnsupportedFormat,  // not PNG, JPEG, BMP, TGA, WebP or GIF
    Unreadable,         // could not be opened or decoded, is cut short, or holds too many JPEG markers
    NoEncoder,          // no encoder for the MIME type
    WriteFailed,        // the file could not be written; nothing was left behind
};

struct ImageLimits {
    std::uint64_t maxFileBytes = std::uint64_t(256) << 20;  // 256 MiB
    std::uint64_t maxPixels = std::uint64_t(1) << 26;       // 8192 x 8192
    // Markers in a JPEG file (real files hold a few dozen; the decoder's header work grows with
    // the square of their number, so 200,000 comments would keep it busy for minutes).
    int maxJpegMarkers = 4096;
};

struct ImageReadResult {
    ImageFailure failure = ImageFailure::None;
    std::wstring reason;  // a sentence for logs and diagnostics; empty on success
    PixelImage image;     // 0xAARRGGBB, not premultiplied; filled only on success
};

struct ImageWriteResult {
    ImageFailure failure = ImageFailure::None;
    std::wstring reason;
};

inline bool succeeded(const ImageReadResult& result) { return result.failure == ImageFailure::None; }
inline bool succeeded(const ImageWriteResult& result) { return result.failure == ImageFailure::None; }

// ---- Start and stop -----------------------------------------------------------------------------

// Imaging needs no start-up of its own; this succeeds unless a test has asked it to fail, so the
// callers' start-up failure paths can be exercised.
[[nodiscard]] bool startImaging();
void stopImaging();
void setImagingStartFailsForTests(bool fails);

// ---- Reading ------------------------------------------------------------------------------------

// Reads and decodes an image file (the first frame of an animation). The size, pixel (for a GIF,
// of the canvas its frames need) and JPEG marker caps are checked before any pixel is decoded,
// the decoded size once more, and a TGA file must hold all its pixels. The same bytes and limits
// give the same answer whatever was read before. The format is found from the content (a file's
// name is only a hint, needed for TGA, which has no signature).
[[nodiscard]] ImageReadResult readImageFile(const std::wstring& path, const ImageLimits& limits = ImageLimits{});

// ---- Drawing on pixel images (all clip to the image; colours are 0xAARRGGBB) --------------------

// A width x height image of one colour; an empty image for sizes below 1 or above the pixel cap.
PixelImage makePixelImage(int width, int height, std::uint32_t argb);

// Fills the rectangle (right and bottom exclusive), blending a translucent colour over what is there.
void fillImageRect(PixelImage& target, const Rect& rect, std::uint32_t argb);

// Draws source scaled (smoothly, ignoring its aspect ratio) into dest, blended over the target.
void drawImageStretched(PixelImage& target, const PixelImage& source, const Rect& dest);

// A 1-pixel outline just inside the rectangle.
void drawImageRectOutline(PixelImage& target, const Rect& rect, std::uint32_t argb);

// One pixel; false outside the image.
bool readImagePixel(const PixelImage& image, int x, int y, std::uint32_t& outArgb);

// ---- Bitmaps ------------------------------------------------------------------------------------

// A bitmap of the image with its translucent pixels blended over the background colour.
// Null for an empty or malformed image. The caller deletes it.
BitmapHandle createBitmapFromImage(const PixelImage& image, ColorRef background);

// The pixels of a bitmap, all opaque (a bitmap's top byte carries no alpha). False for a stale
// handle.
bool readBitmapPixels(BitmapHandle bitmap, PixelImage& outImage);

// ---- Writing ------------------------------------------------------------------------------------

// True when an encoder exists for exactly this MIME type ("image/png", "image/jpeg").
bool hasImageEncoder(const std::string& mimeType);

// Encodes the image by MIME type (quality 0-100 for JPEG, -1: the encoder's default) into the
// bytes of a whole file, for callers that write files through their own checked write.
[[nodiscard]] ImageWriteResult encodeImage(const PixelImage& image, const std::string& mimeType, int quality,
                                           std::string& outBytes);

// Encodes the image to path by MIME type; quality 0-100 for JPEG (-1: the encoder's default).
// The file is written beside its destination and renamed into place only when complete, so a
// failure leaves any existing file as it was and no partial file behind.
[[nodiscard]] ImageWriteResult writeImageFile(const PixelImage& image, const std::wstring& path,
                                              const std::string& mimeType, int quality = -1);

}  // namespace bh
