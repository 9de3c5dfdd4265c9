// The glTF import preflight: before any scene object exists, the loaded document's element
// counts and its geometry (estimated from accessor counts, per node instance) are compared with
// fixed budgets, deciding whether the import is blocked, must be confirmed as dense, or goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/gltfDocument.h"

namespace bh {

constexpr std::int64_t kGltfNodeBudget = 512;
constexpr std::int64_t kGltfMeshBudget = 128;
constexpr std::int64_t kGltfMaterialBudget = 128;
constexpr std::int64_t kGltfImageBudget = 256;
constexpr std::int64_t kGltfAccessorBudget = 1024;
constexpr std::int64_t kGltfVertexBudget = 120000;
constexpr std::int64_t kGltfTriangleBudget = 120000;

struct GltfPreflight {
    std::int64_t nodeCount = 0;
    std::int64_t meshCount = 0;
    std::int64_t materialCount = 0;
    std::int64_t imageCount = 0;
    std::int64_t textureCount = 0;
    std::int64_t accessorCount = 0;
    std::int64_t bufferCount = 0;
    std::int64_t estimatedVertices = 0;   // positions (or texture coordinates, when more) per instance
    std::int64_t estimatedTriangles = 0;
    std::uint64_t loadedBufferBytes = 0;
    bool blocked = false;
    bool needsConfirmation = false;
    bool densePreview = false;
    bool proxyOnly = false;
    std::vector<std::wstring> warnings;  // at most kGltfWarningCap, duplicates kept
    std::int64_t warningsOmitted = 0;    // warnings past the cap, only counted
};

// The preflight of a loaded document; changes nothing. The geometry of a mesh counts once per
// imported node that shows it (once per mesh for a file without nodes).
GltfPreflight runGltfPreflight(const GltfImportDocument& document);

// The preflight text shown in the blocked and confirmation boxes and on the Assets panel; every
// line ends in a line feed.
std::wstring formatGltfPreflightReport(const GltfImportDocument& document, const GltfPreflight& preflight);

// Appends the dense or proxy-only safety note to a Mesh object's capsule note when the import is
// dense or the object's own mesh is.
void appendImportSafetyNote(SceneObject& object, const GltfPreflight& preflight);

}  // namespace bh
