// The commands the dispatcher carries out itself on the selected object: parent it to a target,
// unparent it, toggle its visibility or lock, and reset its transform. Each pushes one undo
// snapshot before it changes anything, marks the project unsaved and refreshes every panel; with
// nothing selected (or nothing to change) it does nothing and shows nothing.
#pragma once

#include <string>

namespace bh {

// Makes targetId the selected object's parent; a target that fails canParentTo shows
// "●  Invalid parent target" and changes nothing.
void parentSelectedTo(const std::wstring& targetId);

// Clears the selected object's parent; no snapshot when it has none.
void unparentSelected();

// Flip the selected object's own visible or locked flag (a locked object may be toggled too).
void toggleSelectedVisibility();
void toggleSelectedLock();

// Position and rotation to zero, scale to one; nothing for an effectively locked object.
void resetSelectedTransform();

}  // namespace bh
