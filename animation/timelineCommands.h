// The timeline settings commands: every committed change of the frame range, current frame,
// frame rate, loop, panel or focus goes through timelineCommitSettings (one undo step and the
// unsaved mark, or "Timeline unchanged"); scrubbing moves the current frame with neither.
// Reached by command id, viewport keys, F8 and the timeline's mouse handling.
#pragma once

#include <cstdint>
#include <string>

#include "platform/handles.h"
#include "scene/documentRecords.h"

namespace bh {

// Installs the normalised proposal as one undo step with the given status text, or shows
// "●  Timeline unchanged" when it equals the live settings (fps within 0.0001). Lays the window
// out again when the panel's visibility changes.
void timelineCommitSettings(const TimelineSettings& proposed, const std::wstring& statusText);

// Commits the frame clamped into the range, with "●  " + label + ": frame " + frame.
void timelineGoToFrame(std::int32_t frame, const std::wstring& label);

// Moves the current frame to the frame clamped into the range, with no undo step and no unsaved
// mark; a frame that is already current does nothing at all.
void timelineScrubToFrame(std::int32_t frame, const std::wstring& label);

// timelineGoToFrame to the range's first or last frame ("Timeline jumped to start" / "... end").
void timelineGoToStart();
void timelineGoToEnd();

// Commits the current frame plus delta, wrapping at the range's ends while the loop is on.
void timelineStepFrame(std::int32_t delta);

// Commits the flipped loop flag.
void timelineToggleLoop();

// Commits the flipped panel flag (the window is laid out again). The shell's toggleTimelinePanel
// then writes the workspace file.
void timelineTogglePanel();

// Commits the focus on the selected object, or clears it to the scene.
void timelineFocusSelection();

// Commits the current frame, start, end and fps typed into the timeline panel's fields; a field
// that holds no usable number keeps its value.
void timelineApplyFields();

// Commits the range 1-120 at 24 fps with the current frame at 1.
void timelineResetRange();

// Runs the layout pass when the panel's flag no longer matches the last layout (undo, redo and
// Open change the flag without a commit), so the panel appears or goes at once.
void layoutIfTimelinePanelToggled();

// The integer at the start of the field's text, saturated to the 32-bit range; fallback when the
// text starts with no digits.
std::int32_t readFrameField(WindowHandle control, std::int32_t fallback);

}  // namespace bh
