// The status bar: the status line and the unsaved-changes state that scene/documentStatus.h
// records (its setters are declared there and reach every caller through this header), the
// seven status-bar labels and the view buttons' labels. refreshStatusBar, with the other panel
// refreshes, is declared in shell/panelRefresh.h. Every control is looked up in appState.ui and
// skipped while null, so all of this runs (and changes only appState) before the main window
// exists.
#pragma once

#include "scene/documentStatus.h"
#include "shell/panelRefresh.h"

namespace bh {

// The texts of the projection, camera and shading buttons; the viewport header buttons repaint.
void refreshViewButtonLabels();

}  // namespace bh
