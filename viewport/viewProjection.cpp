/*
 * Builds a ViewProjection from appState, either an orbit view around viewTarget or a pinhole view
 * through the active camera. It maps world points through a rotation into view space and then to
 * integer pixels. Every pixel passes through toScreenCoordinate, which clamps it to
 * ±kMaxScreenCoordinate and turns NaN into the lower bound. Camera settings are clamped, with NaN
 * falling back to defaults, before use. The helpers that take no ViewProjection rebuild one from
 * appState on each call, so code projecting many points should build one once and reuse it.
 */
#include "viewport/viewProjection.h"

#include <algorithm>
#include <cmath>

#include "scene/appState.h"

namespace bh {
namespace {

// In perspective, the orbit viewer sits this many units in front of the target; view depth is
// measured from the target.
constexpr double kOrbitPerspectiveDistance = 72.0;
constexpr double kMaxCameraDepth = 100000.0;

double clampValue(double v, double lo, double hi) { return std::clamp(v, lo, hi); }


}  // namespace

double clampCameraSetting(double value, double lo, double hi, double fallback) {
    // std::clamp would pass a NaN straight through, so NaN is tested first.
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

int toScreenCoordinate(double value) {
    // NaN is tested before the clamp, which would otherwise return it unchanged.
    if (std::isnan(value)) return -kMaxScreenCoordinate;
    const double limit = static_cast<double>(kMaxScreenCoordinate);
    // The clamp keeps the value within int range before the cast.
    return static_cast<int>(std::round(std::clamp(value, -limit, limit)));
}

ViewProjection makeOrbitProjection(const OrbitViewSettings& view, const Rect& viewport) {
    const double w = viewport.right - viewport.left;
    const double h = viewport.bottom - viewport.top;
    const double a = degreesToRadians(view.yaw);
    const double b = degreesToRadians(view.pitch);
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    ViewProjection p;
    p.cameraView = false;
    p.origin = view.target;
    // Yaw turns about Y; a positive pitch then tilts the view down onto the scene, so a point
    // above the target comes nearer to the viewer and one beyond it rises on screen.
    p.toView.row0 = {ca, 0.0, -sa};
    p.toView.row1 = {sb * sa, cb, sb * ca};
    p.toView.row2 = {cb * sa, -sb, cb * ca};
    p.orthographic = view.orthographic;
    // Pixels per unit are the smaller viewport side over 7, at least 22, times the zoom in [0.18,
    // 8]. For example, a 700 x 500 viewport at zoom 1 gives about 71.4 pixels per unit.
    p.scale = std::max(std::min(w, h) / 7.0, 22.0) * clampValue(view.zoom, 0.18, 8.0);
    p.centerX = w / 2.0 + view.panX;
    // The target sits 56 percent of the way down the viewport plus the pan; for h = 500 that is
    // pixel row 280.
    p.centerY = 0.56 * h + view.panY;
    return p;
}

ViewProjection makeCameraProjection(const SceneObject& camera, const Rect& viewport) {
    ViewProjection p;
    p.cameraView = true;
    p.origin = camera.transform.position;
    p.toView = makeInverseRotationMatrix(camera.transform.rotation);
    const CameraSettings defaults;
    // The near clip is held in [0.001, 1000], the fov in [1, 179] and the aspect in [0.25, 4]. A
    // NaN takes the CameraSettings default.
    p.nearDepth = clampCameraSetting(camera.camera.nearClip, 0.001, 1000.0, defaults.nearClip);
    const double fov = clampCameraSetting(camera.camera.fov, 1.0, 179.0, defaults.fov);
    const Rect frame =
        computeCameraFrameRect(viewport, clampCameraSetting(camera.camera.aspect, 0.25, 4.0, defaults.aspect));
    // The focal length comes from the frame's height, so the frame shows exactly the camera's
    // field of view also when it is letterboxed inside a wider or taller viewport.
    const double frameHeight = frame.bottom - frame.top;
    // For example, a frame 400 pixels high with a 90-degree fov gives tan(45°) = 1 and a focal
    // length of 200. A point at depth 1 and height 0.5 then lands on the frame's top edge.
    p.focal = (frameHeight / 2.0) / std::tan(degreesToRadians(fov) / 2.0);
    p.centerX = (frame.left + frame.right) / 2.0;
    p.centerY = (frame.top + frame.bottom) / 2.0;
    return p;
}

OrbitViewSettings currentOrbitView() {
    OrbitViewSettings v;
    v.yaw = appState.viewYaw;
    v.pitch = appState.viewPitch;
    v.zoom = appState.viewZoom;
    v.panX = appState.viewPanX;
    v.panY = appState.viewPanY;
    v.target = appState.viewTarget;
    v.orthographic = appState.orthographic;
    return v;
}

ViewProjection makeViewProjection(const Rect& viewport) {
    if (appState.cameraView) {
        // Camera view without a valid active camera falls back to the orbit view.
        if (const SceneObject* camera = findActiveCamera()) return makeCameraProjection(*camera, viewport);
    }
    return makeOrbitProjection(currentOrbitView(), viewport);
}

Vec3 toViewSpace(const ViewProjection& view, const Vec3& world) {
    return applyRotation(view.toView, world - view.origin);
}

ScreenProjection projectWithDepth(const ViewProjection& view, const Vec3& world) {
    return projectViewPoint(view, toViewSpace(view, world));
}

bool projectSegment(const ViewProjection& view, const Vec3& a, const Vec3& b, Point& outA, Point& outB) {
    Vec3 va = toViewSpace(view, a);
    Vec3 vb = toViewSpace(view, b);
    if (view.cameraView) {
        const double nearDepth = view.nearDepth;
        // Writing the test as !(z >= near) also counts a NaN depth as behind.
        if (!(va.z >= nearDepth) && !(vb.z >= nearDepth)) return false;
        // This slides the behind end along the segment onto the near plane. For example, va.z =
        // -1, vb.z = 3 and near = 0.1 give t = 1.1 / 4 = 0.275 and a new va.z of 0.1. The depths
        // differ here, since one is below near and the other is not.
        if (va.z < nearDepth) va = va + (vb - va) * ((nearDepth - va.z) / (vb.z - va.z));
        if (vb.z < nearDepth) vb = vb + (va - vb) * ((nearDepth - vb.z) / (va.z - vb.z));
    }
    const ScreenProjection pa = projectViewPoint(view, va);
    const ScreenProjection pb = projectViewPoint(view, vb);
    outA = pa.point;
    outB = pb.point;
    return pa.finite && pb.finite;
}

ScreenProjection projectViewPoint(const ViewProjection& view, const Vec3& v) {
    double sx = 0.0;
    double sy = 0.0;
    if (view.cameraView) {
        // Points on or behind the camera take the near depth; the clamp below holds them.
        const double depth = clampValue(v.z, view.nearDepth, kMaxCameraDepth);
        sx = view.centerX + view.focal * v.x / depth;
        sy = view.centerY - view.focal * v.y / depth;
    } else {
        double p = 1.0;
        if (!view.orthographic) {
            // Perspective depth scales each point by 72 / (z + 72), kept between 0.78 and 1.22.
            // For example, z = 0 gives 1, while z = -20 gives 1.385, clamped to 1.22, and z = 30
            // gives 0.706, raised to 0.78.
            const double d = clampValue(v.z + kOrbitPerspectiveDistance, 51.84, 118.8);
            p = clampValue(kOrbitPerspectiveDistance / d, 0.78, 1.22);
        }
        sx = view.centerX + view.scale * v.x * p;
        sy = view.centerY - view.scale * v.y * p;
    }
    ScreenProjection r;
    r.point = {toScreenCoordinate(sx), toScreenCoordinate(sy)};
    r.depth = v.z;
    // A NaN anywhere marks the point unusable even though toScreenCoordinate still returned a
    // pixel for it.
    r.finite = !std::isnan(sx) && !std::isnan(sy) && !std::isnan(v.z);
    return r;
}

bool isBehindViewer(const ViewProjection& view, const Vec3& world) {
    // The orbit view never hides a point. A NaN depth counts as behind.
    return view.cameraView && !(toViewSpace(view, world).z >= view.nearDepth);
}

// Only origin, rotation and near depth decide this, and none of them depend on the rectangle.
bool isBehindViewer(const Vec3& world) { return isBehindViewer(makeViewProjection(Rect{}), world); }

Vec3 worldToView(const Vec3& world) {
    // The rectangle does not enter view space.
    return toViewSpace(makeViewProjection(Rect{}), world);
}

Point projectToScreen(const Vec3& world, const Rect& viewport) {
    return projectPoint(makeViewProjection(viewport), world);
}

const SceneObject* findActiveCamera() {
    const Scene& scene = appState.project.scene;
    if (scene.activeCameraId.empty()) return nullptr;
    for (const SceneObject& object : scene.objects) {
        if (object.id == scene.activeCameraId) {
            // Only the first object with the id is considered. If it is not a camera, the result
            // is null.
            return object.kind == ObjectKind::Camera ? &object : nullptr;
        }
    }
    return nullptr;
}

bool isCameraViewActive() { return appState.cameraView && findActiveCamera() != nullptr; }

Rect computeCameraFrameRect(const Rect& viewport, double aspect) {
    // A zero or negative size counts as 1 pixel, so the aspect divisions stay finite.
    const double w = std::max(viewport.right - viewport.left, 1);
    const double h = std::max(viewport.bottom - viewport.top, 1);
    double fw = w;
    double fh = w / aspect;
    // The frame spans the full width unless that would be too tall; then it spans the full height.
    // For example, a 1000 x 400 viewport at 16:9 gives fh = 400 and fw ≈ 711.1, so left = 144 and
    // top = 0.
    if (w / aspect > h) {
        fh = h;
        fw = h * aspect;
    }
    Rect r;
    r.left = toScreenCoordinate((w - fw) / 2.0);
    r.top = toScreenCoordinate((h - fh) / 2.0);
    // Right and bottom are built from the rounded width and height, so the frame size does not
    // depend on how left and top rounded.
    r.right = r.left + toScreenCoordinate(fw);
    r.bottom = r.top + toScreenCoordinate(fh);
    return r;
}

Rect cameraFrameRect(const Rect& viewport) {
    // Without an active camera, the frame uses a 16:9 aspect.
    double aspect = 16.0 / 9.0;
    if (const SceneObject* camera = findActiveCamera()) {
        aspect = clampCameraSetting(camera->camera.aspect, 0.25, 4.0, CameraSettings().aspect);
    }
    return computeCameraFrameRect(viewport, aspect);
}

Point computeGizmoAxisEndpoint(const ViewProjection& view, const Vec3& origin, int axis, int length) {
    Vec3 unit;
    if (axis == 1) unit = {1.0, 0.0, 0.0};
    if (axis == 2) unit = {0.0, 1.0, 0.0};
    if (axis == 3) unit = {0.0, 0.0, 1.0};
    const Point o = projectPoint(view, origin);
    // A point one world unit along the axis gives the on-screen direction, which is then rescaled
    // so every handle is length pixels long whatever the zoom. For example, o = (100, 100) and e =
    // (130, 60) give n = 50, and with length 62 the end is (137, 50).
    const Point e = projectPoint(view, origin + unit);
    const double dx = static_cast<double>(e.x) - o.x;
    const double dy = static_cast<double>(e.y) - o.y;
    const double n = std::sqrt(dx * dx + dy * dy);
    if (n > 1e-6) {
        return {o.x + toScreenCoordinate(dx / n * length), o.y + toScreenCoordinate(dy / n * length)};
    }
    // The axis points at the viewer: a fixed direction keeps the handle visible.
    if (axis == 1) return {o.x + length, o.y};
    if (axis == 2) return {o.x, o.y - length};
    // A Z axis that points at the viewer falls back to a handle drawn down and to the left.
    return {o.x - static_cast<int>(0.78 * length), o.y + static_cast<int>(0.58 * length)};
}

Point gizmoAxisEndpoint(const Rect& viewport, const Vec3& origin, int axis, int length) {
    return computeGizmoAxisEndpoint(makeViewProjection(viewport), origin, axis, length);
}

}  // namespace bh
