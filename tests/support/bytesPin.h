// Test helper: the exact bytes of an output (a saved project, an exported file) pinned by size
// and checksum. On a mismatch the bytes are left in the test temp folder so they can be compared
// with the previous build's.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/fileBytes.h"

namespace bh {

struct BytesPin {
    std::size_t size = 0;
    std::uint64_t checksum = 0;  // fnv1a64 of the bytes
};

inline void expectPinned(const std::string& text, const BytesPin& pin, const std::string& name) {
    const std::uint64_t checksum = fnv1a64(text);
    if (text.size() == pin.size && checksum == pin.checksum) return;
    const auto path = std::filesystem::path(testing::TempDir()) / ("pinned-" + name);
    writeFileBytes(path, text);
    ADD_FAILURE() << name << ": " << text.size() << " bytes, checksum 0x" << std::hex << checksum
                  << std::dec << " (pinned " << pin.size << " bytes, 0x" << std::hex << pin.checksum
                  << "); text left in " << path;
}

}  // namespace bh
