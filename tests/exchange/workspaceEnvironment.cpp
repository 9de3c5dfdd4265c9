// Every exchange test process keeps its workspace settings file in a folder of its own, so tests
// that open the main window or toggle its panels neither read a developer's file nor race
// each other.
#include "tests/support/workspaceFolder.h"

namespace {

const testing::Environment* const kWorkspaceFolder =
    testing::AddGlobalTestEnvironment(new bh::WorkspaceFolderEnvironment("exchange"));

}  // namespace
