// The only way the importers read files: the whole file into memory, never more than a byte cap
// the caller chooses, and only when the path names a regular file (after following links; a
// FIFO, device or folder is never opened). Failures are an absent result and one line of error
// text; nothing is shown and no application state is touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bh {

// Caps of the importers' files, in bytes.
constexpr std::uint64_t kObjFileCap = 8388608;          // OBJ text
constexpr std::uint64_t kMtlFileCap = 2097152;          // MTL library
constexpr std::uint64_t kGltfTextCap = 16777216;        // .gltf JSON
constexpr std::uint64_t kGlbFileCap = 100663296;        // .glb container
constexpr std::uint64_t kGltfBufferFileCap = 67108864;  // one external .bin buffer

// The whole file's bytes (no newline or encoding translation), or absent with error replaced by
// one of the text reader's three messages (they name OBJ whatever the file is). A file of exactly
// cap bytes is read; a file that grows past cap while it is read is refused.
std::optional<std::string> readTextFileLimited(const std::wstring& path, std::uint64_t cap,
                                               std::wstring& error);

// As readTextFileLimited, as bytes, with the binary reader's own three messages.
std::optional<std::vector<std::uint8_t>> readBinaryFileLimited(const std::wstring& path,
                                                               std::uint64_t cap,
                                                               std::wstring& error);

// True when the path names an existing regular file after following links.
bool isRegularFilePath(const std::wstring& path);

}  // namespace bh
