/*
 * Classifies each glTF image entry during import without decoding it, and derives MIME types from
 * data URIs or file extensions. stageGltfImage fills the entry and bumps the document's counters
 * in one call. It picks the class by precedence: data URI, then bufferView, then no URI, then
 * external file. It then flags any format the previewer cannot show. The string helpers above it
 * are pure and are reused by stageGltfImage.
 */
#include "exchange/gltfImages.h"

#include <filesystem>
#include <system_error>

#include "exchange/boundedRead.h"
#include "exchange/gltfUri.h"
#include "scene/numberText.h"
#include "scene/paths.h"
#include "scene/text.h"

namespace bh {
namespace {

// Stored as the image's stagingNote, one per class; the external class picks between the last two
// by whether the file exists.
const wchar_t* const kDataUriNote =
    L"Data URI image preserved as metadata; decoding is deferred and not run during import.";
const wchar_t* const kEmbeddedNote =
    L"Embedded GLB image bytes preserved as bufferView metadata; extraction/decode is deferred.";
const wchar_t* const kMetadataOnlyNote =
    L"Image entry has no URI or bufferView; texture slot can be preserved only as metadata.";
const wchar_t* const kExternalNote =
    L"External texture reference preserved; thumbnail/sample decode is lazy when the texture preview is visible.";
const wchar_t* const kMissingNote = L"External texture reference missing; fallback material color is used.";

}  // namespace

std::wstring imageUriExtension(const std::wstring& uri) {
    if (uri.empty()) return {};
    // The query is cut before the fragment, e.g. "tex/a.PNG?v=2#x" gives the name "a.PNG" and the
    // result ".png".
    std::wstring path = uri.substr(0, uri.find(L'?'));
    path = path.substr(0, path.find(L'#'));
    std::size_t start = path.find_last_of(L"/\\");
    std::wstring name = start == std::wstring::npos ? path : path.substr(start + 1);
    // With no slash, a prefix up to a colon is dropped, e.g. "C:a.jpg" gives "a.jpg".
    const std::size_t colon = name.find(L':');
    if (colon != std::wstring::npos) name = name.substr(colon + 1);
    if (name == L"." || name == L"..") return {};
    const std::size_t dot = name.rfind(L'.');
    // A name with no dot, or only a leading one such as ".png", has no extension.
    if (dot == std::wstring::npos || dot == 0) return {};
    return toLowerWide(name.substr(dot));
}

std::wstring dataUriMimeType(const std::wstring& uri) {
    if (!isDataUri(uri)) return {};
    std::size_t end = uri.find(L';');
    if (end == std::wstring::npos) end = uri.find(L',');
    // The type starts after the five characters of "data:", so an end below 6 means an empty type,
    // e.g. "data:;base64,..." puts ';' at 5 and gives empty.
    if (end == std::wstring::npos || end < 6) return {};
    return uri.substr(5, end - 5);
}

// WebP gets a MIME type here, but isPreviewableImageFormat does not accept it, so such images are
// staged as unsupported.
std::wstring mimeTypeFromExtension(const std::wstring& uri) {
    const std::wstring ext = imageUriExtension(uri);
    if (ext == L".png") return L"image/png";
    if (ext == L".jpg" || ext == L".jpeg") return L"image/jpeg";
    if (ext == L".bmp") return L"image/bmp";
    if (ext == L".gif") return L"image/gif";
    if (ext == L".tif" || ext == L".tiff") return L"image/tiff";
    if (ext == L".webp") return L"image/webp";
    return {};
}

bool isPreviewableImageFormat(const std::wstring& mimeType, const std::wstring& uri) {
    const std::wstring type = toLowerWide(mimeType);
    // Either the MIME type or the extension is enough, so an image with no type but a .png name
    // still passes; image/jpg is taken alongside image/jpeg.
    for (const wchar_t* known : {L"image/png", L"image/jpeg", L"image/jpg", L"image/bmp", L"image/gif", L"image/tiff"}) {
        if (type == known) return true;
    }
    const std::wstring ext = imageUriExtension(uri);
    for (const wchar_t* known : {L".png", L".jpg", L".jpeg", L".bmp", L".gif", L".tif", L".tiff"}) {
        if (ext == known) return true;
    }
    return false;
}

std::wstring describeGltfImage(const GltfImportImage& image, std::int32_t imageIndex) {
    std::wstring text = image.name.empty() ? L"image " + formatInteger(imageIndex) : image.name;
    if (!image.mimeType.empty()) text += L" " + image.mimeType;
    // The byte count appears only once staging has set it from a bufferView or a file size.
    if (image.byteLength != 0) text += L" " + formatInteger(static_cast<std::int64_t>(image.byteLength)) + L" bytes";
    return sanitizeSingleLine(text, 160);
}

void stageGltfImage(GltfImportDocument& document, GltfImportImage& image, JsonRef object,
                    std::int32_t imageIndex) {
    const JsonTree& json = document.json;
    image.name = sanitizeSingleLine(readJsonWideString(json, object, "name", L""), 240);
    image.mimeType = sanitizeSingleLine(readJsonWideString(json, object, "mimeType", L""), 120);
    // Every class is marked deferred, including a missing file.
    image.deferredDecode = true;
    // A declared mimeType wins, then a data URI's own type, then the extension, e.g. no mimeType
    // and uri "a.jpeg" gives image/jpeg.
    if (image.mimeType.empty()) image.mimeType = dataUriMimeType(image.uri);
    if (image.mimeType.empty() && !image.uri.empty()) image.mimeType = mimeTypeFromExtension(image.uri);

    // A data URI takes this class even when a bufferView is also set.
    if (isDataUri(image.uri)) {
        image.dataUri = true;
        image.sourceKind = L"data-uri";
        image.stagingNote = kDataUriNote;
        ++document.stagedDataUri;
        ++document.imagesDeferred;
        addGltfWarning(document, L"Phase 65.4: data URI texture metadata detected; decode is deferred so import cannot freeze on image handling.");
    } else if (image.bufferView >= 0) {
        image.embedded = true;
        image.sourceKind = L"embedded-bufferView";
        // An unknown view index leaves byteLength and byteOffset unchanged.
        if (const GltfImportBufferView* view = findGltfBufferView(document, image.bufferView)) {
            image.byteLength = view->byteLength;
            image.byteOffset = view->byteOffset;
        }
        // A uri without a dot is given here, e.g. view 3 gives embedded-image-bufferView-3, so the
        // format check below rests on mimeType alone.
        if (image.uri.empty()) image.uri = L"embedded-image-bufferView-" + formatInteger(image.bufferView);
        image.stagingNote = kEmbeddedNote;
        ++document.stagedEmbedded;
        ++document.imagesDeferred;
        addGltfWarning(document, L"Phase 65.4: embedded GLB image metadata detected and staged without decoding on import.");
    } else if (image.uri.empty()) {
        image.sourceKind = L"metadata-only";
        image.stagingNote = kMetadataOnlyNote;
        // Counted as deferred but in no staged counter.
        ++document.imagesDeferred;
    } else {
        image.external = true;
        image.sourceKind = L"external";
        image.resolvedPath = resolveGltfUriPath(document.baseDirectory, image.uri);
        // Only a regular file can be a texture; a folder, FIFO or device counts as missing.
        image.missing = !isRegularFilePath(image.resolvedPath);
        if (!image.missing) {
            std::error_code ec;
            // The error_code form does not throw; on failure byteLength keeps its value.
            const std::uintmax_t size = std::filesystem::file_size(makeFileSystemPath(image.resolvedPath), ec);
            if (!ec) image.byteLength = size;
        }
        ++document.stagedExternal;
        // A missing file is the only case not counted as deferred.
        if (image.missing) {
            ++document.stagedMissingExternal;
            addGltfWarning(document, L"Phase 65.4: missing external texture URI is reported and preserved without crashing: " +
                                         displayGltfUri(image.uri));
        } else {
            ++document.imagesDeferred;
        }
        image.stagingNote = image.missing ? kMissingNote : kExternalNote;
    }
    // Runs for every class, so a missing file or a data URI can add this second warning.
    if (!isPreviewableImageFormat(image.mimeType, image.uri)) {
        image.unsupportedFormat = true;
        ++document.stagedUnsupportedFormat;
        addGltfWarning(document, L"Phase 65.4: unsupported or unknown texture preview format for " +
                                     describeGltfImage(image, imageIndex) + L"; safe fallback material color will be used.");
    }
}

}  // namespace bh
