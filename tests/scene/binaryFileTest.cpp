#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "scene/binaryFile.h"
#include "scene/paths.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Every file in the folder, so a test can see that no temporary file was left behind.
std::size_t countEntries(const fs::path& folder) {
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

class BinaryFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("bh-binary-file-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    std::wstring wide(const fs::path& p) const { return pathToWide(p); }
    fs::path folder;
};

TEST_F(BinaryFileTest, WritesAndReplacesWholeContent) {
    const fs::path target = folder / "project.json";
    const std::string first("{\"a\":1}\0tail", 12);
    ASSERT_TRUE(writeBinaryFile(wide(target), first));
    EXPECT_EQ(readFileBytes(target), first);
    ASSERT_TRUE(writeBinaryFile(wide(target), "short"));
    EXPECT_EQ(readFileBytes(target), "short");
    ASSERT_TRUE(writeBinaryFile(wide(target), ""));
    EXPECT_EQ(readFileBytes(target), "");
    EXPECT_EQ(countEntries(folder), 1u);
}

TEST_F(BinaryFileTest, WritesToANonAsciiName) {
    const std::wstring name = L"sc\u00e8ne \u25cf.json";
    const fs::path target = folder / makeFileSystemPath(name);
    ASSERT_TRUE(writeBinaryFile(wide(folder) + L"/" + name, "x"));
    EXPECT_EQ(readFileBytes(target), "x");
}

TEST_F(BinaryFileTest, RefusesTargetsThatCannotBeWritten) {
    const fs::path directoryTarget = folder / "taken";
    fs::create_directories(directoryTarget / "inner");
    EXPECT_FALSE(writeBinaryFile(wide(directoryTarget), "data"));
    EXPECT_TRUE(fs::is_directory(directoryTarget / "inner"));
    EXPECT_FALSE(writeBinaryFile(wide(folder / "missing" / "file.json"), "data"));
    EXPECT_FALSE(writeBinaryFile(L"", "data"));
    EXPECT_FALSE(writeBinaryFile(wide(folder) + L"/", "data"));
    EXPECT_EQ(countEntries(folder), 1u);  // only "taken": no temporary file is left
}

TEST_F(BinaryFileTest, ReadOnlyFolderKeepsTheOldFile) {
    const fs::path target = folder / "old.json";
    writeFileBytes(target, "old content");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path probe = folder / "probe";
    if (std::ofstream(probe).good()) {
        fs::remove(probe);
        GTEST_SKIP() << "this user can write into a read-only folder";
    }
    EXPECT_FALSE(writeBinaryFile(wide(target), "new content"));
    EXPECT_EQ(readFileBytes(target), "old content");
}

// A file-size limit makes the writes themselves fail (also for root): the failure must be
// reported, and the old file must stay whole.
TEST_F(BinaryFileTest, FailedWriteKeepsTheOldFile) {
    const fs::path target = folder / "old.json";
    writeFileBytes(target, "old content");
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = writeBinaryFile(wide(target), std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFileBytes(target), "old content");
    EXPECT_EQ(countEntries(folder), 1u);
}

}  // namespace
}  // namespace bh
