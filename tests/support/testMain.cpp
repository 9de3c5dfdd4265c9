// Test entry: the offscreen platform (unless another is set) and one application object for
// every test in the binary.
#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!bh::startPlatform(argc, argv, bh::PlatformMode::Offscreen)) return 1;
    const int result = RUN_ALL_TESTS();
    bh::stopPlatform();
    return result;
}
