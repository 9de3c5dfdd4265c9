#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/fileBytes.h"

namespace bh {
namespace {

// The document model builds and runs without any window: every project include in scene/ names
// scene/ or the platform layer beneath it, never a folder above.
TEST(SceneLayering, IncludesNothingFromAbove) {
    const std::filesystem::path sceneDir = std::filesystem::path(BH_FIXTURES_DIR) / ".." / ".." / "scene";
    std::error_code error;
    int filesRead = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sceneDir, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        ++filesRead;
        std::istringstream lines(readFileBytes(entry.path()));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("#include \"", 0) != 0) continue;
            const std::string target = line.substr(10);
            EXPECT_TRUE(target.rfind("scene/", 0) == 0 || target.rfind("platform/", 0) == 0)
                << entry.path().filename().string() << ": " << line;
        }
    }
    ASSERT_FALSE(error) << error.message();
    EXPECT_GT(filesRead, 0);
}

}  // namespace
}  // namespace bh
