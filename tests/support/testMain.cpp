// Test entry: the offscreen platform (unless another is set) with a screen large enough for the
// 1500 x 860 main window, one application object for every test in the binary, the platform's
// test seams, a clean platform after every test, and a watchdog that fails a test that hangs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/application.h"
#include "platform/testing.h"

namespace {

// Qt's offscreen platform reads its screens from a JSON file named in the platform argument; its
// default screen is smaller than the main window.
std::filesystem::path writeOffscreenConfig() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    std::filesystem::path file = dir / ("brimholt-offscreen-" + std::to_string(::getpid()) + ".json");
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return {};
    std::fputs("{ \"windowFrameMargins\": false,\n"
               "  \"screens\": [ { \"name\": \"BrimholtTestScreen\", \"x\": 0, \"y\": 0,\n"
               "                   \"width\": 1920, \"height\": 1080,\n"
               "                   \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n",
               out);
    std::fclose(out);
    return file;
}

class PlatformReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { bh::resetPlatformForTest(); }
};

// A test that waits on a loop nobody ends (a timer that never fires, a modal box nobody answers)
// would hang the run. The watchdog ends the process with a message naming the test once one test
// has run for longer than its limit: BH_TEST_TIME_LIMIT seconds, 45 when unset, so that it fires
// before ctest's own 60-second timeout and says which test hung.
class TestWatchdog : public testing::EmptyTestEventListener {
public:
    // The watching thread is detached and outlives gtest's listener list, which deletes this
    // listener at exit; so what it reads lives in a record that is never freed.
    explicit TestWatchdog(int limitSeconds) : state_(new State) {
        state_->limitSeconds = limitSeconds;
        State* state = state_;
        std::thread([state] { watch(*state); }).detach();
    }

private:
    struct State {
        int limitSeconds = 45;
        std::string name;  // written before running is set, read only while it is set
        std::atomic<std::int64_t> startedAt{0};
        std::atomic<bool> running{false};
    };

    void OnTestStart(const testing::TestInfo& info) override {
        state_->name = std::string(info.test_suite_name()) + "." + info.name();
        state_->startedAt.store(now());
        state_->running.store(true);
    }
    void OnTestEnd(const testing::TestInfo&) override { state_->running.store(false); }

    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    static void watch(State& state) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (state.running.load() && now() - state.startedAt.load() > std::int64_t(state.limitSeconds) * 1000) {
                std::fprintf(stderr, "\n[  HUNG    ] %s ran for more than %d s and was stopped\n",
                             state.name.c_str(), state.limitSeconds);
                std::fflush(stderr);
                std::_Exit(124);
            }
        }
    }

    State* state_;
};

int testTimeLimitSeconds() {
    const char* text = std::getenv("BH_TEST_TIME_LIMIT");
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : 45;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::filesystem::path config;
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (!qpa || !*qpa || std::string(qpa) == "offscreen") {
        config = writeOffscreenConfig();
        if (!config.empty()) setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    }
    const bool started = bh::startPlatform(argc, argv, bh::PlatformMode::Offscreen);
    if (!config.empty()) {
        std::error_code ec;
        std::filesystem::remove(config, ec);
    }
    if (!started) return 1;
    bh::enableTestSeams();
    testing::UnitTest::GetInstance()->listeners().Append(new PlatformReset);
    testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog(testTimeLimitSeconds()));
    const int result = RUN_ALL_TESTS();
    bh::stopPlatform();
    return result;
}
