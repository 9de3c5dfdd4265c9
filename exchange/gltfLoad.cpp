#include "exchange/gltfLoad.h"

#include "exchange/boundedRead.h"
#include "exchange/glbContainer.h"
#include "exchange/gltfAudit.h"
#include "exchange/gltfBuffers.h"
#include "exchange/gltfIndex.h"
#include "exchange/gltfMaterials.h"
#include "exchange/gltfNodes.h"
#include "exchange/gltfUri.h"

namespace bh {

namespace {

// Everything after the container: the JSON tree, then the stages that cannot fail.
bool loadFromJsonText(std::string jsonText, bool glb, GltfImportDocument& document, std::wstring& error) {
    std::wstring reason;
    if (!parseJsonTree(jsonText, document.json, reason) || !isJsonObject(document.json, jsonRoot(document.json))) {
        if (reason.empty()) reason = L"The JSON text is not an object.";
        error = (glb ? L"GLB import failed: " : L"glTF import failed: ") + reason;
        return false;
    }
    jsonText = std::string();
    loadGltfBuffers(document);
    indexGltfDocument(document);
    importGltfMaterials(document);
    importGltfNodes(document);
    auditGltfCompatibility(document);
    return true;
}

void startDocument(const std::wstring& path, GltfImportDocument& document) {
    document.sourcePath = path;
    document.baseDirectory = parentDirectoryOf(path);
}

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
        error = L"glTF import failed: file could not be opened or exceeded the safe size limit.";
        return false;
    }
    return loadFromJsonText(std::move(*text), false, document, error);
}

bool loadGltfDocumentFromBytes(const std::wstring& path, const std::string& bytes, GltfImportDocument& document,
                               std::wstring& error) {
    startDocument(path, document);
    if (!isGlbPath(path)) return loadFromJsonText(bytes, false, document, error);
    std::string jsonText;
    if (!parseGlbContainer(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), document, jsonText, error)) return false;
    return loadFromJsonText(std::move(jsonText), true, document, error);
}

}  // namespace bh
