/*
 * Runs the workspace and display commands: each one changes fields of appState and then, depending
 * on the command, saves the workspace file, lays out the main window, refreshes panels or
 * invalidates the viewport. Two local helpers hold the shared endings: saveAndRelayout serves the
 * commands that change the layout, and repaintGuides serves the two guide toggles. When a command
 * writes a status line, it does so after its saves and refreshes.
 */
#include "shell/workspaceCommands.h"

#include "animation/timelineCommands.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "shell/layoutPass.h"
#include "shell/outliner.h"
#include "shell/statusLine.h"
#include "shell/workspaceFile.h"

namespace bh {
namespace {

// One line per rail panel, in the order of the panel numbers 0..4 that selectRailPanel accepts, so
// panel 2 shows the Materials line.
constexpr const wchar_t* kRailPanelStatus[] = {
    L"\u25CF  Left panel: Outliner", L"\u25CF  Left panel: Assets", L"\u25CF  Left panel: Materials",
    L"\u25CF  Left panel: Scene",    L"\u25CF  Left panel: History",
};

void saveAndRelayout() {
    saveWorkspaceIni();
    layoutMainWindow(appState.ui.mainWindow);
}

// Refreshes the status-bar labels and invalidates the viewport so the guides are drawn again on
// its next paint.
void repaintGuides(const wchar_t* statusText) {
    refreshStatusBar();
    invalidateRect(appState.ui.viewportWindow, nullptr, false);
    setStatusText(statusText);
}

}  // namespace

void selectRailPanel(int panel) {
    // This check keeps both the cast to RailPanel and the index into kRailPanelStatus within the
    // five panels.
    if (panel < 0 || panel > 4) return;
    appState.activeRailPanel = static_cast<RailPanel>(panel);
    saveAndRelayout();
    setStatusText(kRailPanelStatus[panel]);
}

void toggleTimelinePanel() {
    timelineTogglePanel();
    saveWorkspaceIni();
}

void resetWorkspace() {
    AppState& state = appState;
    state.activeRailPanel = RailPanel::Outliner;
    state.leftToolsOpen = true;
    // The filter is emptied and the field shows its placeholder text again, so the outliner lists
    // everything.
    state.outlinerSearchText.clear();
    setSearchFieldText(L"Search...");
    state.project.scene.timelineSettings.showTimelinePanel = true;
    state.timelineSelectedRow = 1;
    state.inspectorScroll = 0;
    state.inspectorTransformOpen = true;
    state.inspectorDisplayOpen = true;
    state.inspectorCameraOpen = true;
    state.inspectorKeyframesOpen = true;
    state.inspectorNotesOpen = true;
    saveAndRelayout();
    refreshAllPanels();
    setStatusText(L"\u25CF  Workspace reset to the Phase 65.5.1 imported mesh edit safety layout");
}

void toggleFrustumGuides() {
    appState.showFrustums = !appState.showFrustums;
    repaintGuides(appState.showFrustums ? L"\u25CF  Camera frustum guides enabled"
                                        : L"\u25CF  Camera frustum guides hidden");
}

void toggleLookTargetGuides() {
    appState.showLookTargets = !appState.showLookTargets;
    repaintGuides(appState.showLookTargets ? L"\u25CF  Camera look-target and coverage guides enabled"
                                           : L"\u25CF  Camera look-target and coverage guides hidden");
}

void exitStudio() {
    // Closing goes through WM_CLOSE, so the main window's own handler decides what happens; with
    // no main window the command does nothing.
    if (appState.ui.mainWindow) sendMessage(appState.ui.mainWindow, WM_CLOSE, 0, 0);
}

}  // namespace bh
