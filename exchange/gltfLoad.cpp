/*
 * Reads a .gltf or .glb file within a size cap, takes out its JSON text, and runs the load stages
 * on a GltfImportDocument in a fixed order. The path's suffix alone chooses between the GLB
 * container and plain JSON text, and the in-memory entry point follows the same route.
 * loadFromJsonText refuses the whole file for bad JSON, a root that is not an object, a required
 * extension outside kReadableExtensions, or an array over its cap. Only after those checks are
 * buffers loaded, the document indexed, materials and nodes imported and the audit run. Error
 * texts begin with a glTF or GLB prefix.
 */
#include "exchange/gltfLoad.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "exchange/boundedRead.h"
#include "exchange/glbContainer.h"
#include "exchange/gltfAudit.h"
#include "exchange/gltfBuffers.h"
#include "exchange/gltfIndex.h"
#include "exchange/gltfMaterials.h"
#include "exchange/gltfNodes.h"
#include "exchange/gltfUri.h"
#include "scene/numberText.h"
#include "scene/text.h"

namespace bh {

namespace {

// Extensions whose content the importer reads, so a file may require them.
const char* const kReadableExtensions[] = {"KHR_materials_emissive_strength"};

// Exact, case-sensitive comparison against each listed name.
bool isReadableExtension(std::string_view name) {
    for (const char* known : kReadableExtensions) {
        if (name == known) return true;
    }
    return false;
}

// The names in "extensionsRequired" that the importer cannot read, each once, in file order.
std::vector<std::string_view> findUnreadableRequiredExtensions(const JsonTree& json) {
    std::vector<std::string_view> names;
    const JsonRef required = findJsonArray(json, jsonRoot(json), "extensionsRequired");
    for (std::uint32_t i = 0; i < jsonArraySize(json, required); ++i) {
        const JsonRef element = jsonArrayElement(json, required, i);
        // Non-string entries are skipped rather than refused.
        if (jsonKindOf(json, element) != JsonKind::String) continue;
        const std::string_view name = jsonStringView(json, element);
        // Readable names and repeats are dropped; repeats are found by a linear search over the
        // names kept so far.
        if (isReadableExtension(name) || std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
    }
    return names;
}

std::wstring listExtensionNames(const std::vector<std::string_view>& names) {
    std::wstring text;
    // Example: six names give the first four, then " and 2 more".
    const std::size_t shown = std::min(names.size(), kNamedExtensionsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += L", ";
        // Each name comes from the file, so it is converted from UTF-8 and passed through
        // sanitizeSingleLine with a limit of 64 before it joins the message.
        text += sanitizeSingleLine(fromUtf8(std::string(names[i])), 64);
    }
    if (names.size() > shown) text += L" and " + formatInteger(static_cast<std::int64_t>(names.size() - shown)) + L" more";
    return text;
}

// The reason a file's arrays are refused, or empty when each is within its cap.
std::wstring checkArrayCounts(const JsonTree& json) {
    const struct {
        const char* key;
        const wchar_t* what;
        std::uint32_t cap;
    } arrays[] = {
        {"images", L"images", kGltfImageCountCap},         {"materials", L"materials", kGltfMaterialCountCap},
        {"buffers", L"buffers", kGltfBufferCountCap},      {"nodes", L"nodes", kGltfNodeCountCap},
        {"accessors", L"accessors", kGltfAccessorCountCap}, {"bufferViews", L"bufferViews", kGltfBufferViewCountCap},
    };
    // Arrays are checked in table order, and the first one over its cap gives the reason, naming
    // its count and its cap.
    for (const auto& a : arrays) {
        const std::uint32_t count = jsonArraySize(json, findJsonArray(json, jsonRoot(json), a.key));
        if (count > a.cap) {
            return L"the file lists " + formatInteger(count) + L" " + a.what + L"; at most " + formatInteger(a.cap) +
                   L" can be imported.";
        }
    }
    return {};
}

// Everything after the container: the JSON tree and the checks that refuse a whole file, then
// the stages that cannot fail.
bool loadFromJsonText(std::string jsonText, bool glb, GltfImportDocument& document, std::wstring& error) {
    const wchar_t* const prefix = glb ? L"GLB import failed: " : L"glTF import failed: ";
    std::wstring reason;
    if (!parseJsonTree(std::move(jsonText), document.json, reason) || !isJsonObject(document.json, jsonRoot(document.json))) {
        // When parsing gave no reason, the failure is the non-object root, and this text covers
        // it.
        if (reason.empty()) reason = L"The JSON text is not an object.";
        error = prefix + reason;
        return false;
    }
    // Runs before the array caps and before any stage, so such a file is refused with nothing
    // staged.
    const std::vector<std::string_view> unreadable = findUnreadableRequiredExtensions(document.json);
    if (!unreadable.empty()) {
        error = prefix + std::wstring(L"the file requires extensions this importer cannot read: ") +
                listExtensionNames(unreadable) + L".";
        return false;
    }
    reason = checkArrayCounts(document.json);
    if (!reason.empty()) {
        error = prefix + reason;
        return false;
    }
    // The order matters: materials read the textures and images lists that indexGltfDocument
    // fills, and the index's buffer checks read the buffers loaded first.
    loadGltfBuffers(document);
    indexGltfDocument(document);
    importGltfMaterials(document);
    importGltfNodes(document);
    auditGltfCompatibility(document);
    return true;
}

void startDocument(const std::wstring& path, GltfImportDocument& document) {
    // The path and its folder are set before anything is read, so later stages resolve external
    // files from the folder.
    document.sourcePath = path;
    document.baseDirectory = parentDirectoryOf(path);
}

// Only the suffix decides, compared case-insensitively; a GLB file named .gltf is read as JSON
// text.
bool isGlbPath(const std::wstring& path) { return endsWithIgnoreCase(path, L".glb"); }

}  // namespace

bool loadGltfDocument(const std::wstring& path, GltfImportDocument& document, std::wstring& error) {
    startDocument(path, document);
    std::string jsonText;
    if (isGlbPath(path)) {
        auto bytes = readBinaryFileLimited(path, kGlbFileCap, error);
        if (!bytes) return false;
        if (!parseGlbContainer(std::move(*bytes), document, jsonText, error)) return false;
        return loadFromJsonText(std::move(jsonText), true, document, error);
    }
    auto text = readTextFileLimited(path, kGltfTextCap, error);
    if (!text) {
        // Replaces whatever the text reader wrote to error with one fixed message.
        error = L"glTF import failed: file could not be opened or exceeded the safe size limit.";
        return false;
    }
    return loadFromJsonText(std::move(*text), false, document, error);
}

bool loadGltfDocumentFromBytes(const std::wstring& path, const std::string& bytes, GltfImportDocument& document,
                               std::wstring& error) {
    startDocument(path, document);
    // loadFromJsonText takes its string by value, so bytes is copied here.
    if (!isGlbPath(path)) return loadFromJsonText(bytes, false, document, error);
    std::string jsonText;
    // The container parser takes a byte vector, so the string's bytes are copied into one.
    if (!parseGlbContainer(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), document, jsonText, error)) return false;
    return loadFromJsonText(std::move(jsonText), true, document, error);
}

}  // namespace bh
