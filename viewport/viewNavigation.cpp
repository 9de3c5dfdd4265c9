/*
 * Turns mouse drags and wheel notches into changes of appState's orbit yaw, pitch, zoom and pan,
 * or of the selected camera's rotation. Each drag has a begin that records the start state and a
 * step for each mouse move. Orbit, pan and dolly steps work from lastMouseX/Y and update it;
 * camera aim works from the drag start. Orbit, pan and dolly steps compare the view before and
 * after and repaint only when it changed. Zoom and orbit keep a pivot, the selected object or the
 * scene centre, on its pixel by projecting it before and after the change and feeding the
 * difference into the pan.
 */
#include "viewport/viewNavigation.h"

#include <algorithm>
#include <cmath>

#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/objectFactory.h"
#include "scene/sceneBounds.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"
#include "viewport/viewProjection.h"

namespace bh {
namespace {

const SceneObject* findSelectedObject() {
    if (appState.selectedObjectId.empty()) return nullptr;
    return findObjectById(appState.selectedObjectId);
}

// Moves the pan so that a world point seen at pixel `before` is seen there again.
void keepPixel(const Point& before, const Point& after) {
    // The orbit projection adds the pan straight to its centre pixel, so this works for the orbit
    // view; in camera view the pan does not enter the projection. For example, a pivot at (300,
    // 200) before and (310, 195) after changes the pan by (-10, +5), returning the pivot to (300,
    // 200).
    appState.viewPanX += static_cast<double>(before.x) - after.x;
    appState.viewPanY += static_cast<double>(before.y) - after.y;
}

// Scales the zoom around the pivot so that the pivot keeps its pixel.
void zoomAroundPivot(const Rect& viewport, double factor) {
    const Vec3 pivot = findNavigationPivot();
    const Point before = projectToScreen(pivot, viewport);
    // For example, one forward wheel notch at zoom 1.0 gives 1.12. At the 8.0 limit the zoom stays
    // put, and the pixel difference is zero.
    appState.viewZoom = std::clamp(appState.viewZoom * factor, kMinNavigationZoom, kMaxNavigationZoom);
    keepPixel(before, projectToScreen(pivot, viewport));
}

// The angle is rounded to the nearest multiple of the step. With 15-degree steps, 37 gives 30 and
// 38 gives 45.
double snapAngle(double degrees) { return std::round(degrees / kCameraAimSnapDegrees) * kCameraAimSnapDegrees; }

// The view fields a navigation step changes. A move message to the point the last step ended at
// (a window system may send one after each real move) changes none of them, and a step that
// changes nothing repaints nothing: one paint per mouse move.
struct NavigatedView {
    double yaw = 0.0;
    double pitch = 0.0;
    double zoom = 0.0;
    double panX = 0.0;
    double panY = 0.0;
    // Exact comparison is intended: a step to the same mouse point produces bit-identical fields.
    bool operator==(const NavigatedView& o) const {
        return yaw == o.yaw && pitch == o.pitch && zoom == o.zoom && panX == o.panX && panY == o.panY;
    }
};

NavigatedView readNavigatedView() {
    const AppState& state = appState;
    return {state.viewYaw, state.viewPitch, state.viewZoom, state.viewPanX, state.viewPanY};
}

void refreshIfViewChanged(const NavigatedView& before) {
    if (!(readNavigatedView() == before)) refreshStatusAndViewport();
}

}  // namespace

Vec3 findNavigationPivot() {
    if (const SceneObject* selected = findSelectedObject()) return selected->transform.position;
    return sceneBoundsCenter();
}

void beginOrbitDrag(const Rect& viewport) {
    const Vec3 pivot = findNavigationPivot();
    const Point before = projectToScreen(pivot, viewport);
    appState.viewTarget = pivot;
    // Moving the target changes where the pivot projects, so the pan is adjusted to keep it on the
    // pixel it had before the drag.
    keepPixel(before, projectToScreen(pivot, viewport));
    // The pixel is projected again after the pan change, so the remembered pixel is the one the
    // view now shows.
    const Point held = projectToScreen(pivot, viewport);
    appState.orbitPivot = pivot;
    appState.orbitPivotScreenX = held.x;
    appState.orbitPivotScreenY = held.y;
    appState.orbitPivotActive = true;
    appState.orbitDragging = true;
}

void stepOrbitDrag(const Rect& viewport, int x, int y) {
    const NavigatedView before = readNavigatedView();
    const int dx = x - appState.lastMouseX;
    const int dy = y - appState.lastMouseY;
    // Yaw is not wrapped: it only feeds sines and cosines.
    appState.viewYaw += kOrbitYawPerPixel * dx;
    // For example, a pitch of 78 with dy = 20 becomes 83 and is clamped to 80.
    appState.viewPitch = std::clamp(appState.viewPitch + kOrbitPitchPerPixel * dy, -kMaxOrbitPitch, kMaxOrbitPitch);
    // Only beginOrbitDrag sets orbitPivotActive here. Without it, the view simply turns about its
    // target.
    if (appState.orbitPivotActive) {
        keepPixel({appState.orbitPivotScreenX, appState.orbitPivotScreenY},
                  projectToScreen(appState.orbitPivot, viewport));
    }
    appState.lastMouseX = x;
    appState.lastMouseY = y;
    refreshIfViewChanged(before);
}

void stepPanDrag(int x, int y) {
    const NavigatedView before = readNavigatedView();
    // The pan follows the mouse one pixel for one pixel.
    appState.viewPanX += x - appState.lastMouseX;
    appState.viewPanY += y - appState.lastMouseY;
    appState.lastMouseX = x;
    appState.lastMouseY = y;
    refreshIfViewChanged(before);
}

void stepDollyDrag(const Rect& viewport, int x, int y) {
    const NavigatedView before = readNavigatedView();
    const int dy = y - appState.lastMouseY;
    // For example, dragging up 10 pixels (dy = -10) multiplies the zoom by 1.012^10, about 1.127.
    // Dragging down 10 pixels multiplies it by about 0.887.
    zoomAroundPivot(viewport, std::pow(kDollyRateBase, -static_cast<double>(dy)));
    appState.lastMouseX = x;
    appState.lastMouseY = y;
    refreshIfViewChanged(before);
}

void zoomViewByWheel(const Rect& viewport, bool forward) {
    zoomAroundPivot(viewport, forward ? kWheelZoomIn : kWheelZoomOut);
    // A wheel notch always repaints, even when the zoom is already at its limit.
    refreshStatusAndViewport();
}

bool beginCameraAimDrag(int x, int y) {
    const SceneObject* camera = findSelectedObject();
    if (!camera || camera->kind != ObjectKind::Camera) {
        setStatusText(L"*  Camera Aim mode needs a selected camera; select a camera or switch back to Orbit/Pan.");
        return false;
    }
    if (isEffectivelyLocked(*camera)) {
        setStatusText(L"*  Selected camera is locked; camera aim was not changed.");
        return false;
    }
    // The snapshot is taken once, before any change, so a single undo restores the rotation the
    // camera had before the whole drag.
    pushUndoSnapshot();
    camera = findSelectedObject();
    if (!camera || camera->kind != ObjectKind::Camera) return false;
    appState.cameraAimDragging = true;
    appState.lastMouseX = x;
    appState.lastMouseY = y;
    appState.dragStartX = x;
    appState.dragStartY = y;
    // Steps compute the absolute angles from this start rotation and the drag start. Snapping
    // therefore never swallows small moves: the mouse offset keeps growing until it crosses the
    // next step.
    appState.aimStartRotation = camera->transform.rotation;
    setStatusText(L"*  Camera Aim drag: right-drag rotates the selected camera around its anchored position without moving it.");
    return true;
}

void stepCameraAimDrag(int x, int y) {
    SceneObject* camera = appState.selectedObjectId.empty() ? nullptr : findObjectById(appState.selectedObjectId);
    if (!camera || camera->kind != ObjectKind::Camera) return;
    // For example, a start yaw of 10 and a drag of 100 pixels to the right give 10 + 0.35 * 100 =
    // 45 degrees.
    double yaw = wrapDegrees(appState.aimStartRotation.y + kOrbitYawPerPixel * (x - appState.dragStartX));
    double pitch = wrapDegrees(appState.aimStartRotation.x + kOrbitPitchPerPixel * (y - appState.dragStartY));
    if (appState.snapEnabled) {
        yaw = snapAngle(yaw);
        pitch = snapAngle(pitch);
    }
    const Transform transformBefore = camera->transform;
    const CameraSettings cameraBefore = camera->camera;
    const LightSettings lightBefore = camera->light;
    camera->transform.rotation.y = yaw;
    camera->transform.rotation.x = pitch;
    // The comparison below runs after normalisation, because normalisation may change the values
    // just written.
    normalizeCameraAndLight(*camera);
    // A move to the point of the last step changes nothing, and shows nothing again.
    if (camera->transform == transformBefore && camera->camera == cameraBefore && camera->light == lightBefore) return;
    setDirty(true);
    refreshInspectorAndStatus();
}

}  // namespace bh
