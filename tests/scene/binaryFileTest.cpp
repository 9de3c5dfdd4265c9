#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scene/binaryFile.h"
#include "scene/paths.h"
#include "tests/support/fileBytes.h"
#include "tests/support/unprivilegedRun.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(countFolderEntries(folder), 1u);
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
    EXPECT_EQ(countFolderEntries(folder), 1u);  // only "taken": no temporary file is left
}

TEST_F(BinaryFileTest, ReadOnlyFolderKeepsTheOldFile) {
    const fs::path target = folder / "old.json";
    writeFileBytes(target, "old content");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::optional<bool> held = runUnprivileged([&] {
        return !writeBinaryFile(wide(target), "new content") && readFileBytes(target) == "old content" &&
               countFolderEntries(folder) == 1;
    });
    if (!held) GTEST_SKIP() << "no unprivileged user to run the check as";
    EXPECT_TRUE(*held);
}

// A file the user may not write is refused whole: one marked read-only (refused for every user,
// the superuser too) and one that belongs to someone else in a folder anyone may write to (where
// a rename alone would replace it).
TEST_F(BinaryFileTest, RefusesAFileTheUserMayNotWrite) {
    const fs::path readOnly = folder / "read-only.json";
    writeFileBytes(readOnly, "old content");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(writeBinaryFile(wide(readOnly), "new content"));
    EXPECT_EQ(readFileBytes(readOnly), "old content");
    EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms(0444));
    EXPECT_EQ(countFolderEntries(folder), 1u);

    if (::geteuid() != 0) return;  // the second file needs another user as its owner
    const fs::path othersFile = folder / "others.json";
    writeFileBytes(othersFile, "old content");
    fs::permissions(othersFile, fs::perms(0644));
    fs::permissions(folder, fs::perms::all);
    const std::optional<bool> held = runUnprivileged([&] {
        return !writeBinaryFile(wide(othersFile), "new content") && readFileBytes(othersFile) == "old content" &&
               countFolderEntries(folder) == 2;
    });
    if (!held) GTEST_SKIP() << "no unprivileged user to run the check as";
    EXPECT_TRUE(*held);
}

// Replacing a file keeps what the user set on it: its permission bits, and the symbolic link
// it was opened through (the link's final target gets the bytes).
TEST_F(BinaryFileTest, KeepsPermissionBitsAndLinks) {
    for (const fs::perms bits : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        const fs::path target = folder / "private.json";
        writeFileBytes(target, "old");
        fs::permissions(target, bits);
        ASSERT_TRUE(writeBinaryFile(wide(target), "new"));
        EXPECT_EQ(readFileBytes(target), "new");
        EXPECT_EQ(fs::status(target).permissions(), bits) << static_cast<int>(bits);
        fs::remove(target);
    }

    fs::create_directories(folder / "real");
    const fs::path real = folder / "real" / "project.json";
    writeFileBytes(real, "old");
    fs::permissions(real, fs::perms(0600));
    fs::create_symlink("real/project.json", folder / "link.json");      // relative
    fs::create_symlink(folder / "link.json", folder / "chain.json");    // absolute, to a link
    for (const char* name : {"link.json", "chain.json"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeBinaryFile(wide(folder / name), std::string("through ") + name));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / name)));
        EXPECT_EQ(readFileBytes(real), std::string("through ") + name);
        EXPECT_EQ(fs::status(real).permissions(), fs::perms(0600));
    }
    EXPECT_EQ(fs::read_symlink(folder / "link.json"), fs::path("real/project.json"));

    fs::create_symlink("real/new.json", folder / "dangling.json");  // creates the file it names
    ASSERT_TRUE(writeBinaryFile(wide(folder / "dangling.json"), "created"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "dangling.json")));
    EXPECT_EQ(readFileBytes(folder / "real" / "new.json"), "created");

    fs::create_symlink("loop-b.json", folder / "loop-a.json");
    fs::create_symlink("loop-a.json", folder / "loop-b.json");
    EXPECT_FALSE(writeBinaryFile(wide(folder / "loop-a.json"), "never"));
    EXPECT_EQ(countFolderEntries(folder), 6u);  // real, link, chain, dangling, two loop links: no temporary file
}

// Any name the file system takes can be saved to: the temporary name never grows with it.
TEST_F(BinaryFileTest, WritesToTheLongestNames) {
    for (const std::size_t length : {248u, 250u, 255u}) {
        const std::string name = std::string(length - 5, 'n') + ".json";
        ASSERT_TRUE(writeBinaryFile(wide(folder / name), "long")) << length;
        EXPECT_EQ(readFileBytes(folder / name), "long");
        ASSERT_TRUE(writeBinaryFile(wide(folder / name), "again")) << length;  // replacing one too
        EXPECT_EQ(readFileBytes(folder / name), "again");
        fs::remove(folder / name);
    }
    EXPECT_FALSE(writeBinaryFile(wide(folder / (std::string(251, 'n') + ".json")), "too long"));
    EXPECT_EQ(countFolderEntries(folder), 0u);
}

// A file-size limit makes the writes themselves fail (also for the superuser). In a child process
// that keeps the system's default for the file-size signal, the write must fail and be reported
// instead of ending the program, the old file must stay whole and no temporary file may remain.
TEST_F(BinaryFileTest, FailedWriteKeepsTheOldFile) {
    const fs::path target = folder / "old.json";
    writeFileBytes(target, "old content");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited{};
        ::getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) ::_exit(3);
        ::_exit(writeBinaryFile(wide(target), std::string(100000, 'n')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(readFileBytes(target), "old content");
    EXPECT_EQ(countFolderEntries(folder), 1u);
}

}  // namespace
}  // namespace bh
