#include "exchange/gltfBuffers.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "exchange/base64.h"
#include "exchange/boundedRead.h"
#include "exchange/gltfUri.h"
#include "scene/numberText.h"
#include "scene/paths.h"

namespace bh {
namespace {

const wchar_t* const kOverTotalText = L" was not loaded: the buffers together exceed the safe size budget.";

std::wstring bufferLabel(std::uint32_t index) { return L"Buffer " + formatInteger(index); }

// The path made absolute against the current directory, then with its links followed as far as
// it exists; absent when either step fails. Absolute first: weakly_canonical leaves a path
// relative when no part of it exists (a missing file beside a glTF file named by its bare name),
// and a relative path never counts as inside an absolute folder.
std::optional<std::filesystem::path> findCanonicalPath(const std::wstring& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(makeFileSystemPath(path), ec);
    if (ec) return std::nullopt;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    return canonical;
}

// True when the URI names a file inside the glTF file's folder, also after the links on the way
// are followed: a buffer is read as mesh data, so a file from elsewhere must not pull in any
// file the user can read (and from there into a saved or exported file).
bool isBufferUriInsideFolder(const std::wstring& baseDirectory, const std::wstring& uri) {
    if (!isFolderRelativeUri(uri)) return false;
    const std::optional<std::filesystem::path> folder = findCanonicalPath(baseDirectory.empty() ? L"." : baseDirectory);
    const std::optional<std::filesystem::path> file = findCanonicalPath(resolveGltfUriPath(baseDirectory, uri));
    if (!folder || !file) return false;
    const std::filesystem::path inside = file->lexically_relative(*folder);
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace

void loadGltfBuffers(GltfImportDocument& document) {
    const JsonTree& json = document.json;
    const JsonRef array = findJsonArray(json, jsonRoot(json), "buffers");
    if (array == kNoJson) {
        if (!document.hasBinChunk) {
            appendGltfWarning(document, L"No glTF buffers were declared; mesh data cannot be imported.");
            return;
        }
        GltfImportBuffer buffer;
        buffer.bytes = std::move(document.binChunk);
        buffer.loaded = true;
        document.hasBinChunk = false;
        document.buffers.push_back(std::move(buffer));
        return;
    }
    std::uint64_t totalBytes = 0;
    const std::uint32_t count = jsonArraySize(json, array);
    for (std::uint32_t i = 0; i < count; ++i) {
        const JsonRef object = jsonArrayElement(json, array, i);
        GltfImportBuffer buffer;
        std::string_view uri;
        findJsonString(json, object, "uri", uri);
        buffer.uri = readGltfUriText(uri);
        const std::uint64_t byteLength = readJsonUnsigned(json, object, "byteLength", 0);
        const std::uint64_t remaining = kGltfBufferTotalCap - std::min(totalBytes, kGltfBufferTotalCap);
        // A buffer that does not load keeps the warning that says why, for a refusal to name.
        auto warnNotLoaded = [&](const std::wstring& text) {
            buffer.problem = text;
            appendGltfWarning(document, text);
        };

        if (buffer.uri.empty() && i == 0 && document.hasBinChunk) {
            // GLB: the first buffer without a URI is the BIN chunk (only buffer 0 can take it).
            buffer.bytes = std::move(document.binChunk);
            document.hasBinChunk = false;
            buffer.loaded = true;
        } else if (isDataUri(buffer.uri)) {
            const std::size_t comma = uri.find(',');
            if (comma != std::string_view::npos) buffer.bytes = decodeBase64(uri.substr(comma + 1));
            if (buffer.bytes.size() > remaining) {
                buffer.bytes = {};
                warnNotLoaded(bufferLabel(i) + kOverTotalText);
            } else {
                buffer.loaded = !buffer.bytes.empty();
                if (!buffer.loaded) {
                    warnNotLoaded(bufferLabel(i) + L" uses a data URI that could not be decoded.");
                }
            }
        } else if (!buffer.uri.empty() && !isBufferUriInsideFolder(document.baseDirectory, buffer.uri)) {
            warnNotLoaded(bufferLabel(i) + L" was not loaded: its URI points outside the glTF file's folder: " +
                          displayGltfUri(buffer.uri));
        } else if (!buffer.uri.empty()) {
            const std::wstring path = resolveGltfUriPath(document.baseDirectory, buffer.uri);
            const std::uint64_t cap = std::min(kGltfBufferFileCap, remaining);
            std::wstring ignored;
            auto bytes = readBinaryFileLimited(path, cap, ignored);
            if (bytes) {
                buffer.bytes = std::move(*bytes);
                buffer.loaded = true;
            } else if (cap < kGltfBufferFileCap && isRegularFilePath(path)) {
                warnNotLoaded(bufferLabel(i) + kOverTotalText);
            } else {
                warnNotLoaded(L"Missing or unreadable external .bin buffer: " + displayGltfUri(buffer.uri));
            }
        } else {
            warnNotLoaded(bufferLabel(i) + L" has no URI and no GLB BIN chunk was available.");
        }
        if (buffer.loaded && byteLength != 0 && buffer.bytes.size() < byteLength) {
            appendGltfWarning(document, bufferLabel(i) + L" is smaller than its declared byteLength.");
        }
        if (buffer.loaded) totalBytes += buffer.bytes.size();
        document.buffers.push_back(std::move(buffer));
    }
}

}  // namespace bh
