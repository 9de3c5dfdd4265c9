// The layout pass when a browser panel was shown or hidden by anything (its command, undo, Open),
// so the inspector makes room for it or closes the gap at once. Called by the browsers' toggles
// and by the browser labels' refresh; reaches the layout pass through the shell's door.
#pragma once

namespace bh {

// Runs the layout pass when a browser's visibility differs from the one it was last laid out
// with here, so a panel shown or hidden (by its command, undo or Open) appears or goes at once.
void layoutIfBrowsersToggled();

}  // namespace bh
