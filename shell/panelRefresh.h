// The shell's one door for the floors below it: the refresh and layout entry points a command
// ends with once it has changed the document, the selection or a mode. viewport/, modelling/,
// materials/, animation/, project/ and exchange/ include this header and no other of shell/.
// Every control is looked up in appState.ui and skipped while null, so all of this runs (and
// changes only appState) before the main window exists. Nothing else belongs here.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// After a change of the document: the outliner, the inspector, the status bar and the tool
// buttons, then the viewport and the main window repaint.
void refreshAllPanels();
// After a selection or mode change: the inspector, the status bar, the outliner list and the
// viewport repaint.
void refreshInspectorAndStatus();
// While navigating: the status bar and the viewport.
void refreshStatusAndViewport();
// The view buttons' labels and the seven status-bar labels.
void refreshStatusBar();

// Fills the type, name, transform, colour and light/camera fields, the Details text and the
// Hide/Show and Lock/Unlock labels from the selected object. With nothing selected the fields
// keep their last texts.
void refreshInspector();
// Writes the Details text of the selected object anew (its frame, keys and the rest) and nothing
// else; with nothing selected the text keeps what it shows.
void refreshInspectorDetails();

// Rebuilds the outliner's list and AppState::outlinerRows from the scene, the search text and the
// selection. Iterative over a child index built once per refresh, so any depth of parent chain is
// fine.
void refreshOutliner();

// Repaints (with erase) the buttons whose active look follows the tool, axis, snap, interaction
// and component mode, after a layout pass if the shelf's texts must change with them.
void invalidateToolButtons();

// Lays the main window out for its client size and the current state: stores the region
// rectangles and the inspector's scroll range, places, shows, hides and relabels the controls,
// and repaints (only the inspector's body after an inspector scroll or section change).
void layoutMainWindow(WindowHandle mainWindow);

// The progress pump of long imports: shows the text at once, repaints the object-count label and
// the main window, and handles at most 8 pending messages (a quit is posted again).
void reportProgress(const std::wstring& text);

}  // namespace bh
