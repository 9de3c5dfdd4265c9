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

bool loadGltfDocument(const std::wstring& path, GltfImportDocument& document, std::wstring& error) {
    document.sourcePath = path;
    document.baseDirectory = parentDirectoryOf(path);
    std::string jsonText;
    const bool glb = endsWithIgnoreCase(path, L".glb");
    if (glb) {
        auto bytes = readBinaryFileLimited(path, kGlbFileCap, error);
        if (!bytes) return false;
        if (!parseGlbContainer(std::move(*bytes), document, jsonText, error)) return false;
    } else {
        auto text = readTextFileLimited(path, kGltfTextCap, error);
        if (!text) {
            error = L"glTF import failed: file could not be opened or exceeded the safe size limit.";
            return false;
        }
        jsonText = std::move(*text);
    }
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

}  // namespace bh
