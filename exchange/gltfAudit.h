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

// The audit's warnings on what the mesh builder will skip, shared with the builder so that a
// refused import names its cause in the words the report already lists.
extern const wchar_t* const kGltfNoAttributesWarning;
extern const wchar_t* const kGltfPositionUnsupportedWarning;
std::wstring formatUnsupportedModeWarning(std::int32_t mode);
std::wstring formatIndexComponentWarning(std::int32_t componentType);

// The warning that says why the stored elements of the accessor cannot be read: its buffer's
// load problem, its bufferView's range problem, its missing bufferView, or its reaching past the
// end of its bufferView; empty when none of these is the cause (or the index names no accessor).
std::wstring explainUnreadableGltfAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);

}  // namespace bh
