// The one projection of the system: world points to view space and to viewport pixels in the
// orbit (perspective or orthographic) and camera views, the letterboxed camera frame and the
// screen ends of the gizmo handles. Every drawer, hit test and drag goes through it.
// Reads appState's view fields and the active camera; never changes them. No Qt.
#pragma once

#include "platform/handles.h"
#include "scene/vectorMath.h"
#include "viewport/rotationMatrix.h"

namespace bh {

struct SceneObject;

// Every projected coordinate lies within +-this, whatever the zoom or depth.
constexpr int kMaxScreenCoordinate = 200000;

// The orbit view's numbers, as appState holds them.
struct OrbitViewSettings {
    double yaw = -35.0;      // degrees
    double pitch = 24.0;     // degrees; positive looks down on the scene
    double zoom = 1.0;
    double panX = 0.0;       // pixels
    double panY = 0.0;       // pixels
    Vec3 target;
    bool orthographic = false;
};

// A view ready to project many points: built once per paint, hit test or drag step.
struct ViewProjection {
    bool cameraView = false;
    Vec3 origin;                 // orbit target or camera position
    RotationMatrix toView;       // world offsets from origin to view space
    bool orthographic = false;   // orbit only
    double scale = 22.0;         // orbit: pixels per unit before perspective
    double nearDepth = 0.1;      // camera: depth of points on or behind the camera
    double focal = 1.0;          // camera: pixels per unit at depth 1
    double centerX = 0.0;        // pixel of the view axis
    double centerY = 0.0;
};

// One projected point with its view-space depth. finite is false when a coordinate was NaN
// (such a point is placed at -kMaxScreenCoordinate and must not be drawn).
struct ScreenProjection {
    Point point;
    double depth = 0.0;
    bool finite = true;
};

// The orbit projection for a viewport of the rectangle's size.
ViewProjection makeOrbitProjection(const OrbitViewSettings& view, const Rect& viewport);

// The projection through a camera object for a viewport of the rectangle's size; the camera's
// fov and near clip are clamped as the view needs, nothing is written back.
ViewProjection makeCameraProjection(const SceneObject& camera, const Rect& viewport);

// The projection in force now: through the active camera when camera view is in force, else
// the orbit view of appState.
ViewProjection makeViewProjection(const Rect& viewport);

// A camera setting clamped for the view or a drawing. The settings' own clamps compare only, so
// a NaN would pass them and poison every pixel: it takes the fallback (the setting's default).
double clampCameraSetting(double value, double lo, double hi, double fallback);

// The orbit settings held in appState.
OrbitViewSettings currentOrbitView();

// View space of a world point: x right, y up, z the depth away from the viewer.
Vec3 toViewSpace(const ViewProjection& view, const Vec3& world);
// The pixel and depth of a world point, relative to the viewport's own origin.
ScreenProjection projectWithDepth(const ViewProjection& view, const Vec3& world);
inline Point projectPoint(const ViewProjection& view, const Vec3& world) {
    return projectWithDepth(view, world).point;
}

// The pixel and depth of a point already in view space.
ScreenProjection projectViewPoint(const ViewProjection& view, const Vec3& viewPoint);

// The screen ends of a world segment. Through a camera the part behind the near plane is cut
// away first, so a line that passes beside or behind the camera keeps its true direction on
// screen; false when no part of it lies in front (or an end is NaN).
bool projectSegment(const ViewProjection& view, const Vec3& a, const Vec3& b, Point& outA, Point& outB);

// True when the view is through a camera and the point lies behind its near plane: such a point
// has no place on screen, so what is drawn at it alone (an icon, a label, a marker) is left out.
bool isBehindViewer(const ViewProjection& view, const Vec3& world);
bool isBehindViewer(const Vec3& world);

// A pixel coordinate from a double: clamped to +-kMaxScreenCoordinate, rounded half away from
// zero; NaN gives -kMaxScreenCoordinate.
int toScreenCoordinate(double value);

// worldToView and projectToScreen of the view in force (appState); see above.
Vec3 worldToView(const Vec3& world);
Point projectToScreen(const Vec3& world, const Rect& viewport);

// The active camera: the object the scene's active camera id names when it is a Camera; null
// otherwise. Valid until the scene's object list changes.
const SceneObject* findActiveCamera();

// Camera view is in force: the cameraView flag is set and an active camera exists.
bool isCameraViewActive();

// The camera frame of a camera aspect inside a viewport of the rectangle's size (local
// coordinates); a zero width or height counts as 1.
Rect computeCameraFrameRect(const Rect& viewport, double aspect);
// The frame for the active camera's aspect (clamped to [0.25, 4]), or 16:9 without one.
Rect cameraFrameRect(const Rect& viewport);

// Screen end of the gizmo handle of axis 1 (X), 2 (Y) or 3 (Z), length pixels from the
// origin's pixel; an axis pointing at the viewer falls back to a fixed direction.
Point computeGizmoAxisEndpoint(const ViewProjection& view, const Vec3& origin, int axis, int length);
Point gizmoAxisEndpoint(const Rect& viewport, const Vec3& origin, int axis, int length);

}  // namespace bh
