// The dispatcher's own commands on the workspace and the display: the activity rail's panel
// choice, the timeline panel's toggle, the workspace reset, the two camera guide toggles and Exit.
// Apart from the timeline panel's toggle (a timeline setting, kept in the document) none of them
// is part of the document: they push no undo snapshot and never mark the project unsaved.
#pragma once

namespace bh {

// Shows rail panel 0..4 (Outliner, Assets, Materials, Scene, History), saves the workspace file,
// lays the window out and names the panel on the status line. Other values change nothing.
void selectRailPanel(int panel);

// Shows or hides the timeline panel (a committed change of the timeline settings, so undo brings
// it back), then saves the workspace file, which keeps the panel's state across runs.
void toggleTimelinePanel();

// Outliner panel, Left Tools open, no outliner filter ("Search..." back in the field), the
// timeline panel shown, every inspector section open and scrolled to the top; then the workspace
// file, a layout pass and a refresh of every panel.
void resetWorkspace();

// Show or hide the camera frustum cages and the look-target and coverage markers.
void toggleFrustumGuides();
void toggleLookTargetGuides();

// Asks the main window to close; it asks about unsaved changes first.
void exitStudio();

}  // namespace bh
