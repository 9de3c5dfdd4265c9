// The buffers of a glTF import: the GLB BIN chunk, base64 data URIs and external .bin files,
// each external file within its own cap and all buffers together within one total cap.
#pragma once

#include <cstdint>

#include "exchange/gltfDocument.h"

namespace bh {

// The most bytes all buffers of one import may hold together (the GLB container's cap).
constexpr std::uint64_t kGltfBufferTotalCap = 100663296;

// Fills document.buffers from the "buffers" array of the JSON tree, one record per element in
// order (loaded or not, so indices stay aligned); problems become warnings. Without the array,
// a BIN chunk becomes the one buffer.
void loadGltfBuffers(GltfImportDocument& document);

}  // namespace bh
