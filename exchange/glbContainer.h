// The GLB binary container: a 12-byte header ("glTF", version 2, total length) and chunks of
// JSON text and BIN data. Pure: no file access, no state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/gltfDocument.h"

namespace bh {

// Splits a GLB file's bytes into its JSON text (trailing padding removed) and, when present, its
// BIN chunk, which document.binChunk takes over in place, inside the file's bytes (a later chunk
// of a kind replaces an earlier one). False with the error text for a bad header, a version other than 2, a
// declared length beyond the file, a chunk running past the end, a JSON chunk over the .gltf
// text cap, or no JSON content; then nothing of the document is changed.
[[nodiscard]] bool parseGlbContainer(std::vector<std::uint8_t> bytes, GltfImportDocument& document,
                                     std::string& outJsonText, std::wstring& error);

}  // namespace bh
