// The keyframe inspector: one key of the selected object (the key at the current frame, else the
// track's selected key, else the first key; camera and light keys first for cameras and lights),
// the commands that choose, edit, capture, apply and delete it, its texts, and the refresh of its
// block in the inspector. Keeps no state of its own.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Marks the key at the current frame as its track's selected key (no undo step).
void selectInspectorKeyAtCurrentFrame();
// Selects the next (or previous) key of the inspector's track, wrapping, and moves the current
// frame to it; one undo step.
void selectAdjacentInspectorKey(bool next);
// Writes the frame, curve and note fields into the inspector key; a new frame gives the key the
// id of that frame.
void applyInspectorKeyMetadata();
// The inspector key's value becomes the selected object's.
void captureObjectIntoInspectorKey();
// The selected object's value becomes the inspector key's.
void applyInspectorKeyToObject();
// Removes the inspector key.
void deleteInspectorKey();
// The inspector key's curve becomes the canonical form of the name.
void setInspectorKeyInterpolation(const std::wstring& name);

// Fills the inspector's keyframe block for the object (null: no selection).
void refreshKeyframeInspector(const SceneObject* object);

// "Key Inspector: Transform 1/2  frame 10  curve Linear  tkey-10" or a no-key text.
std::wstring describeInspectorKey(const SceneObject* object);
// "Values: Pos 1.00, 2.00, 3.00 | Rot ... | Curve Linear/constant speed" or a no-key text.
std::wstring describeInspectorKeyValues(const SceneObject* object);

// A note as stored: tab, CR and LF become spaces, other control characters (below 32 and 127)
// are dropped, and at most 240 characters are kept.
std::wstring sanitizeKeyNote(const std::wstring& text);

}  // namespace bh
