// New Project: replaces the open document by the default project with its starter cube, active
// camera and point light, resets the editor modes and the id counter, and empties the history.
// Run once when the main window is created and by the New Project command (which then refreshes).
#pragma once

namespace bh {

// Asks nothing: unsaved changes are discarded and cannot be undone.
void newProject();

}  // namespace bh
