/*
 * Shared helpers of a glTF import document: a warning list capped at kGltfWarningCap with each
 * line cleaned to a single line, a progress poll whose cancel request sticks, bounds-checked
 * accessor and bufferView lookups, and small text and byte helpers.
 */
#include "exchange/gltfDocument.h"

#include <filesystem>

#include "exchange/gltfUri.h"
#include "scene/paths.h"
#include "scene/text.h"

namespace bh {

namespace {

std::wstring warningLine(const std::wstring& text) {
    return sanitizeSingleLine(text, kMaxWarningChars);
}

}  // namespace

void addGltfWarning(GltfImportDocument& document, const std::wstring& text) {
    std::wstring line = warningLine(text);
    // Duplicates are dropped silently and do not count as omitted; only lines refused because the
    // cap is full raise warningsOmitted.
    if (line.empty() || document.warningSet.count(line) != 0) return;
    if (document.warnings.size() >= kGltfWarningCap) {
        ++document.warningsOmitted;
        return;
    }
    document.warningSet.insert(line);
    document.warnings.push_back(std::move(line));
}

// Unlike addGltfWarning, this skips the duplicate check, so the same text can appear twice. It
// still records the line, so a later addGltfWarning with that text is dropped.
void appendGltfWarning(GltfImportDocument& document, const std::wstring& text) {
    std::wstring line = warningLine(text);
    if (line.empty()) return;
    if (document.warnings.size() >= kGltfWarningCap) {
        ++document.warningsOmitted;
        return;
    }
    document.warningSet.insert(line);
    document.warnings.push_back(std::move(line));
}

std::wstring displayGltfUri(const std::wstring& uri) {
    if (isDataUri(uri)) return L"data URI";
    return sanitizeSingleLine(uri, 120);
}

bool pollGltfProgress(GltfImportDocument& document, const std::wstring& text) {
    // Once cancelled, every later poll returns true without calling the callback again.
    if (document.cancelled) return true;
    if (document.progress && document.progress(text)) document.cancelled = true;
    return document.cancelled;
}

const GltfImportAccessor* findGltfAccessor(const GltfImportDocument& document, std::int32_t accessorIndex) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= document.accessors.size()) return nullptr;
    return &document.accessors[static_cast<std::size_t>(accessorIndex)];
}

const GltfImportBufferView* findGltfBufferView(const GltfImportDocument& document, std::int32_t viewIndex) {
    if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= document.bufferViews.size()) return nullptr;
    return &document.bufferViews[static_cast<std::size_t>(viewIndex)];
}

std::wstring gltfSourceName(const std::wstring& path) {
    const std::wstring stem = pathToWide(makeFileSystemPath(path).stem());
    // The file name without folder or extension, for example "car" for a path ending in car.gltf;
    // a fixed name stands in when that is empty.
    return stem.empty() ? L"Imported glTF" : stem;
}

bool endsWithIgnoreCase(const std::wstring& text, const std::wstring& suffix) {
    const std::wstring a = toLowerWide(text);
    const std::wstring b = toLowerWide(suffix);
    return a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

std::uint32_t readUint32LE(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
    // The first test keeps size minus offset from wrapping around. For example, a size of 10 and
    // an offset of 7 leave 3 bytes, so the result is 0, which cannot be told apart from a stored
    // zero.
    if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
    const std::uint8_t* p = bytes.data() + offset;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

}  // namespace bh
