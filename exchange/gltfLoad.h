// The loading sequence of a glTF/GLB import: the file read within its cap, the GLB container or
// the JSON text parsed, then buffers, index, materials, nodes and the audit. Only reading and
// parsing can fail; everything after becomes warnings in the document.
#pragma once

#include <string>

#include "exchange/gltfDocument.h"

namespace bh {

// Loads the file at path into document (a new, default-constructed one). False with the reason
// in error when the file cannot be read, is not a valid GLB container, or its JSON text is not
// valid JSON; the document must then not be used.
[[nodiscard]] bool loadGltfDocument(const std::wstring& path, GltfImportDocument& document,
                                    std::wstring& error);

// As loadGltfDocument for a file whose bytes are already in memory (path names it: its folder
// resolves external files and its suffix tells a .glb from a .gltf).
[[nodiscard]] bool loadGltfDocumentFromBytes(const std::wstring& path, const std::string& bytes,
                                             GltfImportDocument& document, std::wstring& error);

}  // namespace bh
