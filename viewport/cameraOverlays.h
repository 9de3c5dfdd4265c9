// Cameras drawn with their viewing volume: every visible camera's body, shortened frustum, look
// target and label, the marker that says whether the selected object is inside the active
// camera's view, and the camera frame with letterbox bars, thirds and title. Drawn by
// paintViewport when camera overlays are shown; the frustum tests are plain predicates.
#pragma once

#include "platform/handles.h"
#include "scene/vectorMath.h"

namespace bh {

struct SceneObject;

// Scenes larger than this draw only the active and the selected camera.
constexpr std::size_t kMaxCamerasDrawnAll = 256;

// The shortened viewing volume a camera is drawn with, in world space.
struct CameraFrustumShape {
    Vec3 position;
    Vec3 right;             // unit axes of the camera
    Vec3 up;
    Vec3 nearCenter;
    Vec3 farCenter;
    Vec3 nearCorners[4];    // top-left, top-right, bottom-right, bottom-left
    Vec3 farCorners[4];
    double depth = 0.0;     // distance from the camera to the far rectangle
    double farHalfWidth = 0.0;
    double farHalfHeight = 0.0;
};

// The drawn frustum of a camera: its far clip cut to 4.5 units, or 7.5 when it is active or
// selected (emphasised), and kept within its near distance + 0.75 and 12.
CameraFrustumShape makeCameraFrustumShape(const SceneObject& camera, bool emphasised);

// Every visible camera, the coverage marker, or the no-camera hint; nothing in camera view or
// with frustums switched off.
void drawCameraOverlays(DcHandle dc, const Rect& viewport);
void drawCameraObject(DcHandle dc, const Rect& viewport, const SceneObject& camera, bool isActive, bool isSelected);
void drawCameraLabel(DcHandle dc, const Rect& viewport, const SceneObject& camera, Point anchor, ColorRef color,
                     bool isActive, bool isSelected);
void drawCameraCoverageMarker(DcHandle dc, const Rect& viewport, const SceneObject& activeCamera);
// The active camera's frame: letterbox bars in camera view, the frame, thirds and a title.
void drawCameraViewFrame(DcHandle dc, const Rect& viewport);

// Reserves the active camera's frame edges among the paint's overlay texts, so that no text is
// drawn across them.
void reserveCameraFrameEdges(const Rect& viewport);
// Claims the places of the camera overlays' fixed texts: the no-camera hint, then the frame's
// title.
void claimCameraOverlayTexts(DcHandle dc, const Rect& viewport);

// Whether a visible object's position, or its placed mesh-bounds centre or a corner, lies in
// the camera's view (widened by 8 percent).
bool isObjectInCameraView(const SceneObject& camera, const SceneObject& object);
// Whether a world point lies between the camera's clip planes and within its field of view
// widened by margin (1 is the exact frustum; its sides count as inside).
bool isPointInCameraFrustum(const SceneObject& camera, const Vec3& point, double margin);

}  // namespace bh
