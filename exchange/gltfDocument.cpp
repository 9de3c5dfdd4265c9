#include "exchange/gltfDocument.h"

#include <filesystem>

#include "exchange/gltfUri.h"
#include "scene/numberText.h"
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
    if (line.empty() || document.warningSet.count(line) != 0) return;
    if (document.warnings.size() >= kGltfWarningCap) {
        ++document.warningsOmitted;
        return;
    }
    document.warningSet.insert(line);
    document.warnings.push_back(std::move(line));
}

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
    if (document.cancelled) return true;
    if (document.progress && document.progress(text)) document.cancelled = true;
    return document.cancelled;
}

std::int32_t componentTypeSize(std::int32_t componentType) {
    switch (componentType) {
    case 5120:
    case 5121:
        return 1;
    case 5122:
    case 5123:
        return 2;
    case 5125:
    case 5126:
        return 4;
    default:
        return 0;
    }
}

std::wstring componentTypeName(std::int32_t componentType) {
    switch (componentType) {
    case 5120: return L"BYTE";
    case 5121: return L"UNSIGNED_BYTE";
    case 5122: return L"SHORT";
    case 5123: return L"UNSIGNED_SHORT";
    case 5125: return L"UNSIGNED_INT";
    case 5126: return L"FLOAT";
    default: return L"UNKNOWN(" + formatInteger(componentType) + L")";
    }
}

std::wstring primitiveModeName(std::int32_t mode) {
    switch (mode) {
    case 0: return L"POINTS";
    case 1: return L"LINES";
    case 2: return L"LINE_LOOP";
    case 3: return L"LINE_STRIP";
    case 4: return L"TRIANGLES";
    case 5: return L"TRIANGLE_STRIP";
    case 6: return L"TRIANGLE_FAN";
    default: return L"UNKNOWN(" + formatInteger(mode) + L")";
    }
}

std::int32_t accessorTypeComponents(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4") return 4;
    if (type == "MAT4") return 16;
    return 0;
}

std::wstring gltfSourceName(const std::wstring& path) {
    const std::wstring stem = pathToWide(makeFileSystemPath(path).stem());
    return stem.empty() ? L"Imported glTF" : stem;
}

bool endsWithIgnoreCase(const std::wstring& text, const std::wstring& suffix) {
    const std::wstring a = toLowerWide(text);
    const std::wstring b = toLowerWide(suffix);
    return a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

std::uint32_t readUint32LE(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
    const std::uint8_t* p = bytes.data() + offset;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

}  // namespace bh
