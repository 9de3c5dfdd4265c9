// Posing the scene at a frame: every object whose enabled tracks hold keys takes the values its
// tracks give at that frame, so moving through the timeline shows the motion. Called by the
// commands that move the current frame (frame steps and jumps, scrubbing, key selection and key
// drags); never by undo, Open or painting.
#pragma once

#include <cstdint>

namespace bh {

// Writes the sampled transform of each object with transform keys, the sampled camera settings
// of each Camera with camera keys and the sampled light settings of each Light with light keys.
// Returns true when any stored value changed.
bool poseAnimatedObjects(std::int32_t frame);

// Shows posed values: the whole inspector (the timeline panel's texts included) and the viewport.
void refreshPosedObjects();

// Shows the frame the timeline has moved to: refreshPosedObjects when posing changed anything
// (posed), else the timeline panel's texts and the inspector's Details text (either way the frame
// field); then the status bar and the timeline views.
void showMovedFrame(bool posed);

}  // namespace bh
