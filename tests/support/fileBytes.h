// Test helper shared by every test binary: a whole file read or written as raw bytes in one call,
// for tests that check what a save wrote or plant a file for a load to find. Nothing is reported:
// a missing file reads as empty, a failed write leaves what was there.
#pragma once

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

}  // namespace bh
