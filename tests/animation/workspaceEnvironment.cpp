// Every animation test process keeps its workspace settings file in a folder of its own, so tests
// that open the main window or toggle the timeline panel neither read a developer's file nor race
// each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "shell/workspaceFile.h"

namespace {

class WorkspaceFolderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::error_code error;
        folder_ = std::filesystem::temp_directory_path(error) / ("brimholt-animation-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_, error);
        bh::setWorkspaceIniPathForTesting(folder_ / bh::kWorkspaceFileName);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        bh::setWorkspaceIniPathForTesting({});
    }

private:
    std::filesystem::path folder_;
};

const testing::Environment* const kWorkspaceFolder =
    testing::AddGlobalTestEnvironment(new WorkspaceFolderEnvironment);

}  // namespace
