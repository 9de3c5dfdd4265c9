// The compatibility audit, the last stage of loading: what the importer can and cannot use, found
// without reading vertex data. Its counters feed the preflight text and the report; its warnings
// tell the user in advance what the mesh builder will skip by the same rules.
#pragma once

#include "exchange/gltfDocument.h"

namespace bh {

// Resets and fills the audit counters and feature flags of the document and adds its warnings.
void auditGltfCompatibility(GltfImportDocument& document);

// True when the index names a usable POSITION accessor (VEC3 FLOAT).
bool isUsablePositionAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);

// True when the accessor can be read as texture coordinates (VEC2 FLOAT, UNSIGNED_BYTE or
// UNSIGNED_SHORT).
bool isReadableTexcoordAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);

// The mode of a primitive object (4, TRIANGLES, when absent).
std::int32_t gltfPrimitiveMode(const JsonTree& json, JsonRef primitive);

// The primitives array of a mesh object, or kNoJson.
JsonRef gltfMeshPrimitives(const JsonTree& json, JsonRef mesh);

}  // namespace bh
