// The panel refreshes every command ends with, and the progress pump of long imports.
#include "shell/panelRefresh.h"

#include "chrome/modalDialog.h"
#include "platform/messageLoop.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"

namespace bh {
namespace {

void invalidate(WindowHandle window) {
    if (window) invalidateRect(window, nullptr, false);
}

}  // namespace

// ===== refresh ===================================================================================

void refreshAllPanels() {
    refreshOutliner();
    refreshInspector();
    refreshStatusBar();
    invalidateToolButtons();  // an undo or a new project restores the tool and the modes
    invalidate(appState.ui.viewportWindow);
    invalidate(appState.ui.mainWindow);
}

void refreshInspectorAndStatus() {
    refreshInspector();
    refreshStatusBar();
    invalidate(appState.ui.outlinerList);
    invalidate(appState.ui.viewportWindow);
}

void refreshStatusAndViewport() {
    refreshStatusBar();
    invalidate(appState.ui.viewportWindow);
}

// ===== progress pump =============================================================================

void reportProgress(const std::wstring& text) {
    const UiHandles& ui = appState.ui;
    setStatusText(text);
    if (ui.statusLabel) updateWindow(ui.statusLabel);
    if (ui.objectCountLabel) updateWindow(ui.objectCountLabel);
    if (ui.mainWindow) updateWindow(ui.mainWindow);
    // The import that called us is still on the stack: the main window must not close under it.
    NestedLoopScope nested;
    // Input is dropped (the key state still records Escape): the import owns the document.
    pumpPendingMessages(8, PumpInput::Swallow);
}

}  // namespace bh
