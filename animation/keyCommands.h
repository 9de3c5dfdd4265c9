// The key commands on the selected object's three tracks at the current frame: set or update,
// delete, clear, apply the keyed value, and jump to the previous or next key. Reached by command
// id, viewport keys and the timeline's double-click. Each writes its own status line; refusals
// change nothing and leave the undo history as it was.
#pragma once

namespace bh {

// Key the selected object at the current frame (update the key there, else add one, at most 1000
// per track). The camera command needs a Camera, the light command a Light.
void setTransformKey();
void setCameraKey();
void setLightKey();

// Remove the key at the current frame.
void deleteTransformKey();
void deleteCameraKey();
void deleteLightKey();

// Remove every key of the track.
void clearTransformKeys();
void clearCameraKeys();
void clearLightKeys();

// Write the value sampled at the current frame into the object, as one undo step.
void applyKeyedTransform();
void applyKeyedCamera();
void applyKeyedLight();

// Move the current frame to the next (or previous) key, wrapping at the ends.
void jumpToTransformKey(bool next);
void jumpToCameraKey(bool next);
void jumpToLightKey(bool next);

}  // namespace bh
