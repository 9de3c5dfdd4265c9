// Test helper: a test process that opens the main window or toggles its panels keeps its workspace
// settings file in a folder of its own, so it neither reads a developer's file nor races another
// test binary. A binary registers it once, in a source of its own:
//   testing::AddGlobalTestEnvironment(new bh::WorkspaceFolderEnvironment("shell"));
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "shell/workspaceFile.h"

namespace bh {

class WorkspaceFolderEnvironment : public testing::Environment {
public:
    // The folder is named for the binary (`tag`) and the process.
    explicit WorkspaceFolderEnvironment(const std::string& tag) : tag_(tag) {}
    void SetUp() override {
        std::error_code error;
        folder_ = std::filesystem::temp_directory_path(error) / ("brimholt-" + tag_ + "-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_, error);
        setWorkspaceIniPathForTesting(folder_ / kWorkspaceFileName);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        setWorkspaceIniPathForTesting({});
    }

private:
    std::string tag_;
    std::filesystem::path folder_;
};

}  // namespace bh
