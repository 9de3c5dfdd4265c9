// The program's entry point: the platform first, then the studio's own start-up.
#include "platform/application.h"

int main(int argc, char** argv) {
    if (!bh::startPlatform(argc, argv, bh::PlatformMode::Desktop)) return 1;
    bh::stopPlatform();
    return 0;
}
