// Starting over within one process: the application state and every cache, memo and record the
// subsystems keep outside it go back to how the program starts. For tests and benchmarks that run
// many documents one after another; the program itself never calls it (New Project keeps the
// view, the panels and the caches). No Qt.
#pragma once

namespace bh {

// appState becomes a fresh AppState (its texture previews deleted with it, what the main window
// was laid out for forgotten); the dense-mesh caches, the mesh paint cache and the kept modifier
// previews are emptied and their counts zeroed; the kept far-to-near order of faces, the drawn
// modifier previews, the last paint's overlay texts and the viewport's draw counts are forgotten;
// the capsule and preset tables are the built-in ones again. Windows are not touched: the state
// forgets their handles, it does not destroy them. Kept for the run: the workspace file's
// location (chosen once, or pointed elsewhere by a test binary), the status viewer and dialog
// button painter the shell installs, the temporary-file name counter and the platform layer's
// own state. Not during a paint, an import or a dialog.
void resetApplicationState();

}  // namespace bh
