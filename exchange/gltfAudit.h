// The compatibility audit, the last stage of loading: what the importer can and cannot use, found
// without reading vertex data. Its counters feed the preflight text and the report; its warnings
// tell the user in advance what the mesh builder will skip by the same rules.
#pragma once

#include "exchange/gltfDocument.h"

namespace bh {

// Resets and fills the audit counters and feature flags of the document and adds its warnings.
void auditGltfCompatibility(GltfImportDocument& document);

// The mode of a primitive object (glTF 2.0: kGltfModeTriangles when absent).
std::int32_t gltfPrimitiveMode(const JsonTree& json, JsonRef primitive);

// The primitives array of a mesh object, or kNoJson.
JsonRef gltfMeshPrimitives(const JsonTree& json, JsonRef mesh);

}  // namespace bh
