/*
 * Re-runs the main window's layout only when either browser's visible flag differs from the pair
 * recorded in appState.ui.laidOutFor. It then records the new pair, so repeated calls cost
 * nothing.
 */
#include "materials/browserLayout.h"

#include "scene/appState.h"
#include "shell/panelRefresh.h"

namespace bh {

void layoutIfBrowsersToggled() {
    const Scene& scene = appState.project.scene;
    LaidOutFor& laidOut = appState.ui.laidOutFor;
    if (laidOut.presetBrowserVisible == scene.presetBrowser.visible &&
        laidOut.capsuleBrowserVisible == scene.capsuleBrowser.visible) {
        return;
    }
    laidOut.presetBrowserVisible = scene.presetBrowser.visible;
    laidOut.capsuleBrowserVisible = scene.capsuleBrowser.visible;
    layoutMainWindow(appState.ui.mainWindow);
}

}  // namespace bh
