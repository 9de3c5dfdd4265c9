#include "materials/browserLayout.h"

#include "scene/appState.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// The browsers' visibility as the last layout pass run from here saw it. A pass run elsewhere
// reads the same flags, so a stale record costs one extra pass at most.
struct LaidOutBrowsers {
    bool preset = true;
    bool capsule = true;
};

}  // namespace

void layoutIfBrowsersToggled() {
    static LaidOutBrowsers laidOut;
    const Scene& scene = appState.project.scene;
    if (laidOut.preset == scene.presetBrowser.visible && laidOut.capsule == scene.capsuleBrowser.visible) return;
    laidOut.preset = scene.presetBrowser.visible;
    laidOut.capsule = scene.capsuleBrowser.visible;
    layoutMainWindow(appState.ui.mainWindow);
}

}  // namespace bh
