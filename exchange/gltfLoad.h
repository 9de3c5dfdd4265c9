// The loading sequence of a glTF/GLB import: the file read within its cap, the GLB container or
// the JSON text parsed, then buffers, index, materials, nodes and the audit. Only reading and
// parsing can fail; everything after becomes warnings in the document.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/gltfDocument.h"

namespace bh {

// The most entries the arrays of one file may hold; a file past any of them is refused before
// anything is staged. Each is far above what a file the import can take holds (the preflight
// budgets are lower still), and bounds what a text of many tiny entries can make the loader
// allocate: an image or a material is staged as a record of kilobytes.
constexpr std::uint32_t kGltfImageCountCap = 16384;
constexpr std::uint32_t kGltfMaterialCountCap = 16384;
constexpr std::uint32_t kGltfBufferCountCap = 4096;
constexpr std::uint32_t kGltfNodeCountCap = 65536;
constexpr std::uint32_t kGltfAccessorCountCap = 65536;
constexpr std::uint32_t kGltfBufferViewCountCap = 65536;
// The most unreadable required extensions a refusal names one by one.
constexpr std::size_t kNamedExtensionsShown = 4;

// Loads the file at path into document (a new, default-constructed one). False with the reason
// in error when the file cannot be read, is not a valid GLB container, its JSON text is not
// valid JSON, it requires an extension the importer cannot read (glTF 2.0: such a file must
// not load), or an array holds more entries than its cap; the document must then not be used.
[[nodiscard]] bool loadGltfDocument(const std::wstring& path, GltfImportDocument& document,
                                    std::wstring& error);

// As loadGltfDocument for a file whose bytes are already in memory (path names it: its folder
// resolves external files and its suffix tells a .glb from a .gltf).
[[nodiscard]] bool loadGltfDocumentFromBytes(const std::wstring& path, const std::string& bytes,
                                             GltfImportDocument& document, std::wstring& error);

}  // namespace bh
