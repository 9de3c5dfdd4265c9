#include "platform/application.h"

#include "platform/fonts.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bh {
namespace {

// Owned explicitly: destroying it among the exit-time destructors would run after Qt's own
// statics are gone.
QApplication*& applicationObject() {
    static QApplication* app = nullptr;
    return app;
}

// Blocks that a document's text, a back buffer or a window grab needs again and again (tens to
// hundreds of megabytes) stay in the heap rather than being mapped afresh and unmapped each time:
// a fresh mapping faults in every 4 KiB page on first touch, which on a virtual machine made a
// 100 MB save or open several times slower than the work itself.
void applyAllocationPolicy() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

bool hasDisplay() {
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && *qpa) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

bool startPlatform(int& argc, char** argv, PlatformMode mode) {
    if (applicationObject()) return true;
    applyAllocationPolicy();
    if (mode == PlatformMode::Offscreen) {
        const char* qpa = std::getenv("QT_QPA_PLATFORM");
        if (!qpa || !*qpa) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (!hasDisplay()) {
        std::fprintf(stderr,
                     "Brimholt Studio needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
        return false;
    }
    // File names are UTF-8 whatever the user's locale says.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    applicationObject() = new QApplication(argc, argv);
    // QApplication may have adopted the user's locale; numbers in files and fields must not.
    std::setlocale(LC_NUMERIC, "C");
    setupPlatformFonts();
    return true;
}

bool isPlatformStarted() { return applicationObject() != nullptr; }

void stopPlatform() {
    delete applicationObject();
    applicationObject() = nullptr;
}

}  // namespace bh
