// glTF image staging: each entry of "images" is classified once, while the document is indexed,
// as an external file, an image embedded in a bufferView, a data URI or a bare metadata entry.
// No image is decoded during an import; the texture code decodes external files later.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/gltfDocument.h"

namespace bh {

// Fills the image's name, MIME type, class, note, sizes and flags and the document's staging
// counters, and adds its warnings. uri and bufferView must already be set.
void stageGltfImage(GltfImportDocument& document, GltfImportImage& image, JsonRef object,
                    std::int32_t imageIndex);

// The lower-cased extension of the URI's file name with its dot (query and fragment cut first),
// or empty.
std::wstring imageUriExtension(const std::wstring& uri);
// The media type written in a data URI (between "data:" and the first ';' or ','), or empty.
std::wstring dataUriMimeType(const std::wstring& uri);
// "image/png", "image/jpeg", ... by the URI's extension, or empty.
std::wstring mimeTypeFromExtension(const std::wstring& uri);
// True for PNG, JPEG, BMP, GIF and TIFF by MIME type (any case) or by the URI's extension.
bool isPreviewableImageFormat(const std::wstring& mimeType, const std::wstring& uri);
// The image's name (or "image N"), MIME type and byte count as one line of at most 160 chars.
std::wstring describeGltfImage(const GltfImportImage& image, std::int32_t imageIndex);

}  // namespace bh
