// The workspace settings file on disk: defaults without a file, the written file, files with CR LF
// line ends, damaged values and binary junk, the size cap, and where the file lives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "scene/appState.h"
#include "shell/applicationReset.h"
#include "shell/workspaceFile.h"
#include "tests/shell/shellFixtures.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

class WorkspaceFileTest : public testing::Test {
protected:
    AppStateRestore restore;
    std::filesystem::path path = workspaceIniPath();
    void SetUp() override {
        resetApplicationState();
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    void useFixture(const char* name) {
        std::error_code error;
        std::filesystem::copy_file(std::filesystem::path(BH_FIXTURES_DIR) / "workspace" / name, path,
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << name;
    }
    static std::string stateText() {
        WorkspaceSettings s;
        s.activeRailPanel = static_cast<int>(appState.activeRailPanel);
        s.leftToolsOpen = appState.leftToolsOpen;
        s.timelineVisible = appState.project.scene.timelineSettings.showTimelinePanel;
        s.inspectorTransformOpen = appState.inspectorTransformOpen;
        s.inspectorDisplayOpen = appState.inspectorDisplayOpen;
        s.inspectorCameraOpen = appState.inspectorCameraOpen;
        s.inspectorKeyframesOpen = appState.inspectorKeyframesOpen;
        s.inspectorNotesOpen = appState.inspectorNotesOpen;
        return formatWorkspaceText(s);
    }
};

TEST_F(WorkspaceFileTest, MissingFileKeepsTheDefaultsAndSavingWritesAllLines) {
    loadWorkspaceIni();
    EXPECT_EQ(stateText(), formatWorkspaceText(WorkspaceSettings{}));
    saveWorkspaceIni();
    EXPECT_EQ(readFileBytes(path), formatWorkspaceText(WorkspaceSettings{}));
}

TEST_F(WorkspaceFileTest, RoundTripThroughTheFile) {
    appState.activeRailPanel = RailPanel::Scene;
    appState.leftToolsOpen = false;
    appState.project.scene.timelineSettings.showTimelinePanel = false;
    appState.inspectorKeyframesOpen = false;
    saveWorkspaceIni();
    const std::string written = stateText();
    resetApplicationState();
    loadWorkspaceIni();
    EXPECT_EQ(stateText(), written);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Scene);
}

TEST_F(WorkspaceFileTest, FixtureFiles) {
    struct Case {
        const char* fixture;
        WorkspaceSettings expected;
    };
    WorkspaceSettings crlf;  // every value of the file, read without its CR
    crlf.activeRailPanel = 2;
    crlf.leftToolsOpen = false;
    crlf.timelineVisible = false;
    crlf.inspectorDisplayOpen = false;
    crlf.inspectorKeyframesOpen = false;
    WorkspaceSettings damaged;  // only the valid lines count; the last valid one wins
    damaged.inspectorDisplayOpen = false;
    WorkspaceSettings marked;  // a byte-order mark before the first line: that line still counts
    marked.activeRailPanel = 3;
    marked.leftToolsOpen = false;
    const Case cases[] = {
        {"crlf_line_ends.ini", crlf},
        {"byte_order_mark.ini", marked},
        {"damaged_values.ini", damaged},
        {"binary_junk.ini", WorkspaceSettings{}},
    };
    for (const Case& c : cases) {
        resetApplicationState();
        useFixture(c.fixture);
        loadWorkspaceIni();
        EXPECT_EQ(stateText(), formatWorkspaceText(c.expected)) << c.fixture;
    }
}

TEST_F(WorkspaceFileTest, FilesThatAreNotSettingsAreIgnored) {
    // Larger than any settings file could be.
    writeFileBytes(path, "activeRailPanel=3\n" + std::string(70000, '#'));
    loadWorkspaceIni();
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Outliner);
    std::error_code error;
    std::filesystem::remove(path, error);
    // A folder where the file should be.
    std::filesystem::create_directory(path, error);
    loadWorkspaceIni();
    EXPECT_EQ(stateText(), formatWorkspaceText(WorkspaceSettings{}));
    saveWorkspaceIni();  // cannot replace a folder: nothing is written, nothing breaks
    EXPECT_TRUE(std::filesystem::is_directory(path, error));
}

// The start-up probe of the executable's folder creates its own file and never touches one that
// has its name: a link there is not followed (its target keeps its content), a file stays whole.
TEST(WorkspaceLocation, TheFolderProbeNeverFollowsLinksNorEmptiesFiles) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bh-workspace-probe-" + std::to_string(::getpid()));
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder / "linked");
    fs::create_directories(folder / "planted");
    writeFileBytes(folder / "victim.txt", "precious");
    fs::create_symlink(folder / "victim.txt", folder / "linked" / ".brimholt_workspace_probe.tmp");
    writeFileBytes(folder / "planted" / ".brimholt_workspace_probe.tmp", "kept");
    EXPECT_TRUE(acceptsNewFiles(folder / "linked"));
    EXPECT_TRUE(acceptsNewFiles(folder / "planted"));
    EXPECT_EQ(readFileBytes(folder / "victim.txt"), "precious");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "linked" / ".brimholt_workspace_probe.tmp")));
    EXPECT_EQ(readFileBytes(folder / "planted" / ".brimholt_workspace_probe.tmp"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "planted"), fs::directory_iterator()), 1);
    EXPECT_FALSE(acceptsNewFiles(folder / "missing"));
    EXPECT_FALSE(acceptsNewFiles(folder / "victim.txt"));
    fs::remove_all(folder, error);
}

TEST(WorkspaceLocation, NextToTheExecutableWhenThatFolderTakesFiles) {
    const std::filesystem::path overridden = workspaceIniPath();
    setWorkspaceIniPathForTesting({});
    const std::filesystem::path chosen = workspaceIniPath();
    setWorkspaceIniPathForTesting(overridden);
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error);
    EXPECT_EQ(chosen, executable.parent_path() / kWorkspaceFileName);
}

}  // namespace
}  // namespace bh
