/*
 * Turns glTF URI text into paths without touching the disk. Percent-decoding works on the UTF-8
 * bytes, and both the folder check and path resolution decode first, so an escaped slash or ".."
 * is judged in its decoded form.
 */
#include "exchange/gltfUri.h"

#include <cstdint>
#include <filesystem>

#include "scene/paths.h"
#include "scene/text.h"

namespace bh {
namespace {

// -1 marks a character that is not a hex digit, which leaves the '%' and what follows as plain
// bytes.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool isDataUri(const std::wstring& uri) { return uri.rfind(L"data:", 0) == 0; }

std::wstring percentDecodeUri(const std::wstring& uri) {
    const std::string bytes = toUtf8(uri);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Decoding bytes rather than wide characters lets %C3%A9 rebuild a two-byte UTF-8
        // character before the conversion back to wide text.
        if (bytes[i] == '%' && i + 2 < bytes.size()) {
            const int high = hexValue(bytes[i + 1]);
            const int low = hexValue(bytes[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(bytes[i]);
    }
    return fromUtf8(out);
}

bool isFolderRelativeUri(const std::wstring& uri) {
    const std::wstring path = percentDecodeUri(uri);
    if (path.empty() || path.front() == L'/' || path.front() == L'\\' || hasControlCharacter(path)) return false;
    // "C:", "file:", "http:": a drive or a scheme names something outside the folder.
    const std::size_t colon = path.find(L':');
    // A colon before the first separator, or a colon with no separator at all, is rejected: "C:/x"
    // and "a:b" fail, while "dir/a:b" passes this step.
    if (colon != std::wstring::npos && path.find_first_of(L"/\\") > colon) return false;
    std::int64_t depth = 0;
    std::size_t start = 0;
    // The loop runs once more past the last separator, so a trailing empty part is seen and
    // ignored. Example: "a/../../b" reaches depth -1 at the second ".." and fails.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(L"/\\", start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (part == L"..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != L".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::wstring resolveGltfUriPath(const std::wstring& baseDirectory, const std::wstring& uri) {
    if (uri.empty()) return {};
    const std::filesystem::path relative = makeFileSystemPath(percentDecodeUri(uri));
    if (baseDirectory.empty()) return pathToWide(relative);
    return pathToWide(makeFileSystemPath(baseDirectory) / relative);
}

std::wstring readGltfUriText(std::string_view utf8) {
    // The cut is made in bytes, before the conversion to wide text.
    if (utf8.rfind("data:", 0) == 0 && utf8.size() > 1024) return fromUtf8(std::string(utf8.substr(0, 1024)));
    return fromUtf8(std::string(utf8));
}

std::wstring parentDirectoryOf(const std::wstring& path) {
    std::filesystem::path parent = makeFileSystemPath(path).parent_path();
    std::wstring text = pathToWide(parent);
    while (text.size() > 1 && (text.back() == L'/' || text.back() == L'\\')) text.pop_back();
    return text;
}

}  // namespace bh
