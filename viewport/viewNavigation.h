// The right- and middle-button navigation of the viewport: orbit about a pivot that keeps its
// pixel, pan, dolly, wheel zoom and camera aim. The viewport window procedure calls these with
// its client rectangle and the mouse point; they change appState's view fields only (camera aim
// also the selected camera, with one undo snapshot when it starts). No Qt.
#pragma once

#include "platform/handles.h"
#include "scene/vectorMath.h"

namespace bh {

constexpr double kOrbitYawPerPixel = 0.35;
constexpr double kOrbitPitchPerPixel = 0.25;
constexpr double kMaxOrbitPitch = 80.0;
constexpr double kDollyRateBase = 1.012;   // zoom times this to the power of minus dy
constexpr double kWheelZoomIn = 1.12;
constexpr double kWheelZoomOut = 0.89;
constexpr double kMinNavigationZoom = 0.18;
constexpr double kMaxNavigationZoom = 8.0;
constexpr double kCameraAimSnapDegrees = 15.0;

// The selected object's position, or the scene centre when nothing (existing) is selected.
Vec3 findNavigationPivot();

// Orbit start: the view target moves to the pivot while the pan keeps it on its pixel, and the
// pivot's pixel is remembered for the steps. Sets orbitDragging; the caller captures the mouse.
void beginOrbitDrag(const Rect& viewport);
// Orbit step to the mouse point: yaw and pitch (within +-80) follow the movement since the
// last point, and the pan holds the pivot on its remembered pixel.
void stepOrbitDrag(const Rect& viewport, int x, int y);
void stepPanDrag(int x, int y);
// Dragging up zooms in around the pivot, which keeps its pixel; zoom within [0.18, 8].
void stepDollyDrag(const Rect& viewport, int x, int y);
// One wheel notch: forward zooms in by 1.12, backward out by 0.89, around the pivot.
void zoomViewByWheel(const Rect& viewport, bool forward);

// Starts a camera-aim drag of the selected camera (one undo snapshot); false with a status
// text when no camera is selected or it is locked. The caller captures the mouse on true.
bool beginCameraAimDrag(int x, int y);
// Turns the selected camera from its rotation at the start by the movement since the start;
// ignored when the selection is no longer a camera.
void stepCameraAimDrag(int x, int y);

}  // namespace bh
