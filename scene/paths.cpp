/*
 * Text-level path helpers: the file name after a drive or "//server" root, drive-letter, absolute
 * and control-character tests, slash and whitespace normalising, and UTF-8 conversion to and from
 * std::filesystem paths. Each function reads only its argument.
 */
#include "scene/paths.h"

#include "scene/text.h"

namespace bh {
namespace {

bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }
bool isAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Length of the root name: "X:" or a network root "//server" (either slash).
std::size_t rootNameLength(const std::wstring& path) {
    // A bare "C:" counts here, unlike in hasDriveLetter, so fileNameOrPath("C:") returns "C:"
    // unchanged.
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == L':') return 2;
    // A third separator gives no server root. Otherwise the root runs to the next slash, e.g.
    // "//srv/share/a.txt" gives 5.
    if (path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
        std::size_t end = 2;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        return end;
    }
    return 0;
}

}  // namespace

std::wstring fileNameOrPath(const std::wstring& path) {
    const std::size_t root = rootNameLength(path);
    std::size_t start = root;
    // For "C:/dir/file.obj", start ends at 7, giving "file.obj". A trailing slash leaves start at
    // the end, and the whole path is returned.
    for (std::size_t i = root; i < path.size(); ++i) {
        if (isSeparator(path[i])) start = i + 1;
    }
    if (start >= path.size()) return path;
    return path.substr(start);
}

bool hasDriveLetter(const std::wstring& path) {
    return path.size() > 2 && isAsciiLetter(path[0]) && path[1] == L':';
}

bool isAbsolutePath(const std::wstring& path) {
    return hasDriveLetter(path) || (!path.empty() && path[0] == L'/');
}

bool hasControlCharacter(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

bool isLocalFilePathText(const std::wstring& path) {
    return !path.empty() && !hasDriveLetter(path) && !hasControlCharacter(path);
}

std::wstring normalizePathText(const std::wstring& path) {
    std::wstring text = path;
    for (wchar_t& c : text) {
        if (c == L'\\') c = L'/';
    }
    // Slashes are swapped before trimming, and the 1024 cut comes after the trim.
    text = trimWideString(std::move(text));
    if (text.size() > 1024) text.resize(1024);
    return text;
}

bool isNormalPathText(const std::wstring& path) {
    if (path.empty()) return true;
    const auto isTrimmedEnd = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    // The same conditions normalizePathText enforces, tested without building a copy.
    return path.size() <= 1024 && !isTrimmedEnd(path.front()) && !isTrimmedEnd(path.back()) &&
           path.find(L'\\') == std::wstring::npos;
}

std::filesystem::path makeFileSystemPath(const std::wstring& path) {
    return std::filesystem::path(toUtf8(path));
}

std::wstring pathToWide(const std::filesystem::path& path) { return fromUtf8(path.string()); }

}  // namespace bh
