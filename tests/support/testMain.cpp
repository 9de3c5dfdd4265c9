// Test entry: the offscreen platform (unless another is set) with a screen large enough for the
// 1500 x 860 main window, one application object for every test in the binary, the platform's
// test seams, and a clean platform after every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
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
    const int result = RUN_ALL_TESTS();
    bh::stopPlatform();
    return result;
}
