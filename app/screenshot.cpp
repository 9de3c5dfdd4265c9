// Developer tool: opens the main window on Qt's offscreen platform at a chosen client size, lets it
// lay out and paint, and writes what it shows to a PNG file. Usage:
//   brimholt-screenshot [out.png] [width height]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/application.h"
#include "platform/imaging.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "scene/paths.h"
#include "shell/mainWindow.h"

namespace {

// Qt's offscreen screen is smaller than the main window unless a configuration names a larger one.
std::filesystem::path writeScreenConfig(int width, int height) {
    // The file name carries the size. Any error gives an empty path, and main then starts the
    // offscreen platform without the configuration.
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path(error) / ("brimholt-screenshot-" + std::to_string(width) + "x" +
                                                       std::to_string(height) + ".json");
    if (error) return {};
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return {};
    // The screen is 200 pixels larger each way than the client size, so the window fits on it.
    // With frame margins off and a ratio of 1, the image pixels equal the requested size.
    std::fprintf(out,
                 "{ \"windowFrameMargins\": false, \"screens\": [ { \"name\": \"Screenshot\", \"x\": 0, \"y\": 0, "
                 "\"width\": %d, \"height\": %d, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n",
                 width + 200, height + 200);
    std::fclose(out);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "brimholt-screenshot.png";
    // Width and height are read only when both are given. atoi turns non-numeric text into 0,
    // which the range check then rejects.
    const int width = argc > 3 ? std::atoi(argv[2]) : bh::kMainWindowWidth;
    const int height = argc > 3 ? std::atoi(argv[3]) : bh::kMainWindowHeight;
    if (width < 1 || height < 1 || width > 8000 || height > 8000) {
        std::fprintf(stderr, "usage: brimholt-screenshot [out.png] [width height]\n");
        return 2;
    }
    const std::filesystem::path config = writeScreenConfig(width, height);
    // The environment variable is set before startPlatform so that Qt reads it while starting.
    if (!config.empty()) setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    // Only the program name is passed on, so Qt never parses the tool's own arguments.
    int qtArgc = 1;
    if (!bh::startPlatform(qtArgc, argv, bh::PlatformMode::Offscreen)) return 1;

    int status = 1;
    if (bh::registerWindowClasses(bh::InstanceHandle{})) {
        const bh::WindowHandle window = bh::createMainWindow(bh::InstanceHandle{});
        if (window) {
            bh::moveWindow(window, 0, 0, width, height, true);
            bh::showWindow(window, bh::SW_SHOW);
            bh::updateWindow(window);
            // Lets the pending layout and paint events run before the grab.
            bh::processPendingEvents();
            const bh::PixelImage image = bh::grabWindow(window);
            if (bh::succeeded(bh::writeImageFile(image, bh::pathToWide(out), "image/png"))) {
                std::printf("%s: %d x %d\n", out.c_str(), image.width, image.height);
                status = 0;
            } else {
                std::fprintf(stderr, "could not write %s\n", out.c_str());
            }
            bh::destroyWindow(window);
        }
    }
    bh::stopPlatform();
    std::error_code error;
    // The temporary configuration is removed; a failure to remove it is ignored.
    if (!config.empty()) std::filesystem::remove(config, error);
    return status;
}
