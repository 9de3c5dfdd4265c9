/*
 * Checks that a test which never returns is stopped by the run's time limit instead of hanging the
 * run. The outer test runs this same executable again in a child process, with a filter that
 * selects only the disabled hanging test, a one-second limit in BH_TEST_TIME_LIMIT and the
 * offscreen Qt platform, and sends the child's output to a temporary file. It polls the child for
 * up to 15 seconds and kills it if it is still running. It then requires exit status 124 and a
 * HUNG line that names the hanging test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/messageLoop.h"
#include "platform/window.h"
#include "tests/support/fileBytes.h"

// The process environment, copied below into the child's environment for posix_spawn.
extern char** environ;

namespace bh {
namespace {

// Run only by the test below, in a child process: a loop that waits for a quit nobody posts, kept
// alive by a timer whose handler never ends it (a broken timer).
TEST(TestWatchdog, DISABLED_WaitsForAQuitNobodyPosts) {
    WindowClass windowClass;
    windowClass.proc = &defWindowProc;
    windowClass.className = L"BhWatchdogTestWindow";
    ASSERT_NE(registerClass(windowClass), 0);
    const WindowHandle window = createWindowEx(0, L"BhWatchdogTestWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0,
                                               100, 100, WindowHandle(), 0, InstanceHandle(), nullptr);
    ASSERT_TRUE(window);
    setTimer(window, 1, 10);
    Msg msg;
    while (getMessage(msg, WindowHandle(), 0, 0) != 0) dispatchMessage(msg);
}

// A hanging test fails the run within its time limit, naming itself, instead of hanging it.
TEST(TestWatchdog, AHangingTestFailsWithinItsLimit) {
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("brimholt-watchdog-" + std::to_string(::getpid()) + ".txt");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        // Any inherited values of the two variables are dropped, so the ones appended below are
        // the only ones the child sees; 16 and 19 are the lengths of the two prefixes, '='
        // included.
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*entry, "BH_TEST_TIME_LIMIT=", 19) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.emplace_back("BH_TEST_TIME_LIMIT=1");
    std::vector<char*> envp;
    // envp points into the strings held by environment, so environment must outlive the
    // posix_spawn call.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // On Linux this path names the running executable, so the child is this same test binary.
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=TestWatchdog.DISABLED_WaitsForAQuitNobodyPosts";
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), alsoDisabled.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout is opened on the output file and stderr is then duplicated onto it, so
    // both streams end up in one file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    int status = 0;
    bool ended = false;
    // Polls with WNOHANG every 50 ms until the child is reaped or 15 seconds pass, well beyond the
    // child's one-second limit.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!ended && std::chrono::steady_clock::now() < giveUpAt) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A child still running at the deadline is killed and reaped; ended stays false, so the
    // assertion below fails.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // The output is read and the file removed before any ASSERT, because an early return would
    // otherwise leave the file behind.
    const std::string printed = readFileBytes(output);
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    ASSERT_TRUE(ended) << "the hanging test was never stopped";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124);
    EXPECT_NE(printed.find("[  HUNG    ] TestWatchdog.DISABLED_WaitsForAQuitNobodyPosts"), std::string::npos)
        << printed;
}

}  // namespace
}  // namespace bh
