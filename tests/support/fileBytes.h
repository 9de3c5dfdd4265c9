// Test helper shared by every test binary: a whole file read or written as raw bytes in one call,
// for tests that check what a save wrote or plant a file for a load to find, and the entries of a
// folder counted, for tests that check a save left no temporary file behind. Nothing is reported:
// a missing file reads as empty, a failed write leaves what was there. Also the checksum that pins
// a text or a file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bh {

inline std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the file's content with bytes (creating the file).
inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every entry of the folder: files, links and folders alike.
inline std::size_t countFolderEntries(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
}

// FNV-1a, 64 bits: the checksum of pinned bytes.
inline std::uint64_t fnv1a64(const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace bh
