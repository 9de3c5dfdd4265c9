// The program's entry point: the platform first, then the studio's own start-up and message loop,
// then the platform's end.
#include "platform/application.h"
#include "platform/window.h"
#include "shell/mainWindow.h"

int main(int argc, char** argv) {
    if (!bh::startPlatform(argc, argv, bh::PlatformMode::Desktop)) return 1;
    const int exitCode = bh::runStudio(bh::InstanceHandle{}, bh::SW_SHOWDEFAULT);
    bh::stopPlatform();
    return exitCode;
}
