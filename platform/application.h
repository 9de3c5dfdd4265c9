// Process-wide start of the platform layer: the heap's allocation policy, the Qt application
// object, the C numeric locale, UTF-8 file names and the font setup. Called once by the entry
// point, the screenshot tool, the bench main and the test main.
// No Qt types here.
#pragma once

namespace bh {

enum class PlatformMode {
    Desktop,    // the real display; fails when there is none
    Offscreen,  // Qt's offscreen platform unless another is set (tests, screenshots)
};

// Creates the application object and applies the process-wide settings.
// Returns false (after printing why) when no display is available in Desktop mode.
[[nodiscard]] bool startPlatform(int& argc, char** argv, PlatformMode mode);

// True once startPlatform has succeeded.
bool isPlatformStarted();

// Destroys the application object; the entry point calls it before returning.
void stopPlatform();

}  // namespace bh
