// The texts of the timeline panel under the viewport: its four fields, the summary of the range,
// focus and inspector key, and the two key summary lines. Writes the shell's controls (null ones
// are skipped); the panel's layout and its painted rows belong to the shell.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Normalises the live timeline settings in place (no undo step, no unsaved mark) and rewrites
// every text of the panel from them and the selected object.
void refreshTimelinePanel();

// The timeline lines of the inspector's Details text, each ending in a line feed: the range, the
// focus, the transform and camera/light key lines and the inspector key with its values.
std::wstring buildTimelineDetailsLines(const SceneObject& object);

// Repaints, without erasing, what shows the current frame: the viewport, the timeline panel and
// the frame line under the viewport. The rest of the main window is left alone.
void invalidateTimelineViews();

// "Frame 49 / 120  Range 1-120  24.00 fps  120 frames  2.00s  Loop off" for the settings.
std::wstring describeTimeline(const TimelineSettings& settings);

// The name of the object the timeline focuses on, or "Scene".
std::wstring describeTimelineFocus();

// "Transform keys: 2 | no key at current frame | prev 10 | next 30", or the no-selection text.
std::wstring describeTransformKeys(const SceneObject* object);

// "Camera keys: 1 | key at current frame" for a Camera, "Light keys: ..." for a Light, else the
// texts for other kinds and for no selection.
std::wstring describeCameraLightKeys(const SceneObject* object);

}  // namespace bh
