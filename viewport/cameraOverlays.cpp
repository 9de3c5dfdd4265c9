// Sections: frustum tests · camera bodies and labels · coverage marker · camera frame
#include "viewport/cameraOverlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

// ===== Frustum tests =============================================================================

bool isPointInCameraFrustum(const SceneObject& camera, const Vec3& point, double margin) {
    // Moves the point into camera space: offset from the camera, then the camera's Euler rotation
    // undone. +z is then the viewing direction (the forward axis makeCameraFrustumShape rotates
    // from +z), and x and y are the right and up offsets.
    const Vec3 v = inverseRotateEuler(point - camera.transform.position, camera.transform.rotation);
    const double nearClip = std::clamp(camera.camera.nearClip, 0.001, 1000.0);
    // Far is kept at least 0.01 beyond near, so the depth range is never empty or inverted. For
    // example, near 0 becomes 0.001 and far 0 becomes 0.011.
    const double farClip = std::clamp(camera.camera.farClip, nearClip + 0.01, 100000.0);
    if (!(v.z >= nearClip && v.z <= farClip)) return false;  // NaN is outside
    const double fov = std::clamp(camera.camera.fov, 1.0, 179.0);
    // The half-height of the view at depth z is tan(fov/2)·z, times margin; the half-width is that
    // times the clamped aspect. For example, fov 90, z 10, margin 1 and aspect 1.5 give h = 10 and
    // w = 15, so x = 14, y = −9 is inside.
    const double h = std::tan(degreesToRadians(fov) / 2.0) * v.z * margin;
    const double w = h * std::clamp(camera.camera.aspect, 0.25, 4.0);
    return std::fabs(v.x) <= w && std::fabs(v.y) <= h;
}

bool isObjectInCameraView(const SceneObject& camera, const SceneObject& object) {
    // Hidden objects never count. An object whose origin is in view counts even without a mesh.
    if (!isEffectivelyVisible(object)) return false;
    if (isPointInCameraFrustum(camera, object.transform.position, 1.08)) return true;
    // Without a usable mesh only the origin is tested.
    if (!hasUsableMesh(object)) return false;
    const Vec3& lo = object.meshData.boundsMin;
    const Vec3& hi = object.meshData.boundsMax;
    // The centre of the local bounds is placed into world space like the corners.
    const Vec3 center{(lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0};
    if (isPointInCameraFrustum(camera, objectLocalToWorld(object, center), 1.08)) return true;
    // The bits of i pick lo or hi on each axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z, and
    // 0..7 covers all eight corners. Only these ten points are tested, so a box that spans the
    // view with all of them outside counts as out of view.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        if (isPointInCameraFrustum(camera, objectLocalToWorld(object, corner), 1.08)) return true;
    }
    return false;
}

// ===== Camera bodies and labels ==================================================================

namespace {

// The format used by every text box in this file: one line, vertically centred, with an ellipsis
// when too long.
constexpr unsigned kLabelFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// Clamps to a range 2000 pixels wider than lo..hi on each side. A camera projected far off-screen
// keeps its label near the viewport, while one slightly outside still moves with its anchor. For
// example, lo 0, hi 800 and value −5000 give −2000.
int clampToWidened(int value, int lo, int hi) { return std::clamp(value, lo - 2000, hi + 2000); }

}  // namespace

void drawCameraLabel(DcHandle dc, const Rect& viewport, const SceneObject& camera, Point anchor, ColorRef color,
                     bool isActive, bool isSelected) {
    // The label is built as name, then status (active wins over selected), then the field of view
    // with no decimals, for example "Cam  ACTIVE  FOV 50 deg".
    std::wstring text = camera.name;
    if (isActive) {
        text += L"  ACTIVE";
    } else if (isSelected) {
        text += L"  SELECTED";
    }
    text += L"  FOV " + formatFixed(camera.camera.fov, 0) + L" deg";
    Rect box;
    // The box starts 10 pixels right of the anchor, spans from 14 above to 10 below it (24
    // pixels), and runs to 8 pixels short of the viewport's right edge.
    box.left = clampToWidened(anchor.x + 10, viewport.left, viewport.right);
    box.top = clampToWidened(anchor.y - 14, viewport.top, viewport.bottom);
    box.bottom = clampToWidened(anchor.y + 10, viewport.top, viewport.bottom);
    box.right = viewport.right - 8;
    drawOverlayTextBox(dc, box, text, color, smallFontOrDefault(), kLabelFormat);
}

CameraFrustumShape makeCameraFrustumShape(const SceneObject& camera, bool emphasised) {
    const Vec3& rotation = camera.transform.rotation;
    // The camera's basis is its local +z (forward), +x (right) and +y (up), each rotated by its
    // Euler angles and normalised.
    const Vec3 f = normalizeVec3(rotateEuler({0.0, 0.0, 1.0}, rotation));
    const Vec3 r = normalizeVec3(rotateEuler({1.0, 0.0, 0.0}, rotation));
    const Vec3 u = normalizeVec3(rotateEuler({0.0, 1.0, 0.0}, rotation));
    const CameraSettings& settings = camera.camera;
    // A default-constructed CameraSettings supplies the fallback value for each clampCameraSetting
    // call.
    const CameraSettings defaults;
    const double fov = clampCameraSetting(settings.fov, 1.0, 179.0, defaults.fov);
    const double a = clampCameraSetting(settings.aspect, 0.25, 4.0, defaults.aspect);
    // The drawn near distance is kept within 0.08..0.45 whatever the real near clip, so the near
    // rectangle stays small and close to the body.
    const double n = clampCameraSetting(settings.nearClip, 0.08, 0.45, defaults.nearClip);
    // Only NaN is replaced here; any other far value goes into the min below.
    const double farClip = std::isnan(settings.farClip) ? defaults.farClip : settings.farClip;
    // With far 100, not emphasised, and n 0.3: min gives 4.5, and clamp(4.5, 1.05, 12) keeps 4.5.
    // With far 0.5 the result is raised to 1.05.
    const double d = std::clamp(std::min(farClip, emphasised ? 7.5 : 4.5), n + 0.75, 12.0);
    const double t = std::tan(degreesToRadians(fov) / 2.0);
    // Half sizes of the near and far rectangles. For example, fov 60 gives t ≈ 0.577; with n 0.3
    // and a 1.5, hn ≈ 0.173 and wn ≈ 0.26; with d 4.5, hf ≈ 2.6 and wf ≈ 3.9.
    const double hn = t * n, wn = hn * a, hf = t * d, wf = hf * a;
    CameraFrustumShape shape;
    shape.position = camera.transform.position;
    shape.right = r;
    shape.up = u;
    shape.nearCenter = shape.position + f * n;
    shape.farCenter = shape.position + f * d;
    const Vec3 nc = shape.nearCenter;
    const Vec3 fc = shape.farCenter;
    // Minus r is left and plus u is top, which gives the corner order stated in the header.
    shape.nearCorners[0] = nc - r * wn + u * hn;
    shape.nearCorners[1] = nc + r * wn + u * hn;
    shape.nearCorners[2] = nc + r * wn - u * hn;
    shape.nearCorners[3] = nc - r * wn - u * hn;
    shape.farCorners[0] = fc - r * wf + u * hf;
    shape.farCorners[1] = fc + r * wf + u * hf;
    shape.farCorners[2] = fc + r * wf - u * hf;
    shape.farCorners[3] = fc - r * wf - u * hf;
    // The far half sizes are kept so drawCameraObject can size its crosshair on the far rectangle.
    shape.depth = d;
    shape.farHalfWidth = wf;
    shape.farHalfHeight = hf;
    return shape;
}

void drawCameraObject(DcHandle dc, const Rect& viewport, const SceneObject& camera, bool isActive, bool isSelected) {
    // Active or selected cameras get the longer emphasised frustum. Every shape point is projected
    // once and drawn in three pen scopes.
    const CameraFrustumShape shape = makeCameraFrustumShape(camera, isActive || isSelected);
    const ViewProjection view = makeViewProjection(viewport);
    auto proj = [&](const Vec3& w) { return projectPoint(view, w); };
    const Point p = proj(shape.position);
    Point nearCorners[4];
    Point farCorners[4];
    for (int i = 0; i < 4; ++i) {
        nearCorners[i] = proj(shape.nearCorners[i]);
        farCorners[i] = proj(shape.farCorners[i]);
    }
    const Point nc = proj(shape.nearCenter);
    const Point fc = proj(shape.farCenter);
    const Vec3& FC = shape.farCenter;
    const Vec3& r = shape.right;
    const Vec3& u = shape.up;
    const double wf = shape.farHalfWidth;
    const double hf = shape.farHalfHeight;

    // The default look is a thin dotted blue. Active cameras are drawn in solid 2-pixel cyan and
    // selected ones in solid 2-pixel yellow; active wins when both apply.
    ColorRef mainColor = rgb(116, 155, 190);
    ColorRef guideColor = rgb(62, 82, 105);
    int mainStyle = PS_DOT;
    int mainWidth = 1;
    if (isActive) {
        mainColor = rgb(92, 218, 255);
        guideColor = rgb(48, 126, 156);
        mainStyle = PS_SOLID;
        mainWidth = 2;
    } else if (isSelected) {
        mainColor = rgb(255, 221, 92);
        guideColor = rgb(144, 124, 58);
        mainStyle = PS_SOLID;
        mainWidth = 2;
    }
    {
        // The main pen draws the four edges from the body to the far corners, then the far
        // rectangle.
        ScopedPen mainPen(dc, mainStyle, mainWidth, mainColor);
        for (const Point& c : farCorners) drawScreenLine(dc, p, c);
        for (int i = 0; i < 4; ++i) drawScreenLine(dc, farCorners[i], farCorners[(i + 1) % 4]);
    }
    {
        // The guide pen is always dotted and 1 pixel wide. It draws the near rectangle, the axis
        // from near to far centre, and a crosshair on the far plane spanning 0.18 of the far half
        // width and height on each side.
        ScopedPen guidePen(dc, PS_DOT, 1, guideColor);
        for (int i = 0; i < 4; ++i) drawScreenLine(dc, nearCorners[i], nearCorners[(i + 1) % 4]);
        drawScreenLine(dc, nc, fc);
        drawScreenLine(dc, proj(FC - r * (0.18 * wf)), proj(FC + r * (0.18 * wf)));
        drawScreenLine(dc, proj(FC - u * (0.18 * hf)), proj(FC + u * (0.18 * hf)));
    }
    {
        // The main pen is selected again after the guide scope ends. It draws hollow squares from
        // c−4 to c+5 at the far top-left and bottom-right corners (indices 0 and 2).
        ScopedPen mainPen(dc, mainStyle, mainWidth, mainColor);
        ScopedBrush hollow(dc);
        for (const Point& c : {farCorners[0], farCorners[2]}) rectangle(dc, c.x - 4, c.y - 4, c.x + 5, c.y + 5);
    }
    // The look target sits at the far centre. The cross spans ±12 pixels and the white-filled
    // circle of radius 8 is drawn after it, so only the arms outside the circle stay visible.
    if (appState.showLookTargets) {
        ScopedPen targetPen(dc, PS_SOLID, isActive || isSelected ? 2 : 1, mainColor);
        drawScreenLine(dc, {fc.x - 12, fc.y}, {fc.x + 12, fc.y});
        drawScreenLine(dc, {fc.x, fc.y - 12}, {fc.x, fc.y + 12});
        ScopedBrush white(dc, rgb(255, 255, 255));
        ellipse(dc, fc.x - 8, fc.y - 8, fc.x + 9, fc.y + 9);
    }
    // The label is anchored at the projected camera position, in the same colour as the body.
    drawCameraLabel(dc, viewport, camera, p, mainColor, isActive, isSelected);
}

// ===== Coverage marker ===========================================================================

void drawCameraCoverageMarker(DcHandle dc, const Rect& viewport, const SceneObject& activeCamera) {
    // Drawn only with look targets on and a selected id that resolves to an object.
    if (!appState.showLookTargets || appState.selectedObjectId.empty()) return;
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (!selected) return;
    const ObjectKind kind = selected->kind;
    // Only Mesh, Text, Curve and Group objects get a marker; cameras and other kinds do not.
    if (kind != ObjectKind::Mesh && kind != ObjectKind::Text && kind != ObjectKind::Curve && kind != ObjectKind::Group) {
        return;
    }
    const Point p = projectToScreen(selected->transform.position, viewport);
    const bool inside = isObjectInCameraView(activeCamera, *selected);
    // Inside gives a green ring of radius 12; outside gives a red-orange ring of radius 15.
    const ColorRef color = inside ? rgb(116, 238, 170) : rgb(255, 126, 104);
    const int R = inside ? 12 : 15;
    {
        ScopedPen pen(dc, PS_SOLID, 2, color);
        ScopedBrush white(dc, rgb(255, 255, 255));
        ellipse(dc, p.x - R, p.y - R, p.x + R + 1, p.y + R + 1);
        // Each tick runs from 5 pixels outside the ring to 2 pixels inside it; with R 12 the left
        // tick goes from p.x−17 to p.x−10.
        drawScreenLine(dc, {p.x - R - 5, p.y}, {p.x - R + 2, p.y});
        drawScreenLine(dc, {p.x + R - 2, p.y}, {p.x + R + 5, p.y});
        drawScreenLine(dc, {p.x, p.y - R - 5}, {p.x, p.y - R + 2});
        drawScreenLine(dc, {p.x, p.y + R - 2}, {p.x, p.y + R + 5});
    }
    // The text starts past the right-hand tick (p.x + R + 5), so its first letter is not drawn into it.
    drawOverlayTextBox(dc, Rect{p.x + R + 8, p.y - 14, viewport.right - 8, p.y + 12},
                       inside ? L"IN ACTIVE CAMERA" : L"OUT OF ACTIVE CAMERA", color, smallFontOrDefault(), kLabelFormat);
}

namespace {

const wchar_t* const kNoCameraHint =
    L"No camera in scene: Create > Camera, then Ctrl+0 makes it active for render export.";
// The hint box is 26 pixels tall, inset 18 pixels from the sides and bottom. Drawing and claiming
// share it, so both use the same place.
Rect noCameraHintBox(const Rect& viewport) {
    return Rect{viewport.left + 18, viewport.bottom - 44, viewport.right - 18, viewport.bottom - 18};
}

// Visible cameras only. The active and selected cameras are always drawn; the others only while
// the whole scene, counting every object kind, has at most kMaxCamerasDrawnAll objects. With 300
// objects and three cameras, only the active and selected ones are drawn.
bool isCameraDrawn(const SceneObject& object, const SceneObject* active) {
    if (object.kind != ObjectKind::Camera || !isEffectivelyVisible(object)) return false;
    const bool isActive = &object == active;
    const bool isSelected = !appState.selectedObjectId.empty() && object.id == appState.selectedObjectId;
    return isActive || isSelected || appState.project.scene.objects.size() <= kMaxCamerasDrawnAll;
}

// Camera overlays are off in camera view and when frustums are switched off.
bool showsCameraOverlays() { return !isCameraViewActive() && appState.showFrustums; }

// True only when overlays are shown and no object passes isCameraDrawn. This covers a scene with
// no camera, and also one where every camera is hidden or filtered out.
bool showsNoCameraHint() {
    if (!showsCameraOverlays()) return false;
    const SceneObject* active = findActiveCamera();
    for (const SceneObject& object : appState.project.scene.objects) {
        if (isCameraDrawn(object, active)) return false;
    }
    return true;
}

Rect cameraFrameTitleBox(const Rect& viewport, const Rect& frame) {
    // The title box is 22 pixels tall, inset 10 pixels inside the frame, and its top is kept at
    // least 4 pixels below the viewport top when the frame starts above it.
    return Rect{frame.left + 10, std::max(viewport.top + 4, frame.top + 8), frame.right - 10, frame.top + 30};
}

std::wstring cameraFrameTitle(const SceneObject& camera) {
    // The suffix tells whether the viewport looks through the camera or shows its frame from
    // outside.
    return L"Active Camera: " + camera.name + (isCameraViewActive() ? L"  (Camera View)" : L"  (frame)");
}

}  // namespace

void drawCameraOverlays(DcHandle dc, const Rect& viewport) {
    if (!showsCameraOverlays()) return;
    const SceneObject* active = findActiveCamera();
    // Cameras are drawn first, the coverage marker over them, and the hint last. Selection is
    // worked out again here because isCameraDrawn does not return it.
    for (const SceneObject& object : appState.project.scene.objects) {
        if (!isCameraDrawn(object, active)) continue;
        const bool isSelected = !appState.selectedObjectId.empty() && object.id == appState.selectedObjectId;
        drawCameraObject(dc, viewport, object, &object == active, isSelected);
    }
    // Without an active camera there is no coverage marker.
    if (active) drawCameraCoverageMarker(dc, viewport, *active);
    if (showsNoCameraHint()) {
        drawOverlayTextBox(dc, noCameraHintBox(viewport), kNoCameraHint, rgb(150, 166, 190), smallFontOrDefault(),
                           kLabelFormat);
    }
}

// ===== Camera frame ==============================================================================

void drawCameraViewFrame(DcHandle dc, const Rect& viewport) {
    // The frame is drawn whenever an active camera exists, including outside camera view, where it
    // is thin and has no bars.
    const SceneObject* camera = findActiveCamera();
    if (!camera) return;
    const Rect F = cameraFrameRect(viewport);
    const bool inCameraView = isCameraViewActive();
    if (inCameraView) {
        // The bars fill up to four strips outside F. The top and bottom strips span the full width
        // and the side strips only F's height, so they never overlap. Each strip is skipped when F
        // reaches that edge, and the brush is deleted after use.
        const BrushHandle bars = createSolidBrush(rgb(9, 12, 17));
        if (F.top > viewport.top) fillRect(dc, Rect{viewport.left, viewport.top, viewport.right, F.top}, bars);
        if (F.bottom < viewport.bottom) fillRect(dc, Rect{viewport.left, F.bottom, viewport.right, viewport.bottom}, bars);
        if (F.left > viewport.left) fillRect(dc, Rect{viewport.left, F.top, F.left, F.bottom}, bars);
        if (F.right < viewport.right) fillRect(dc, Rect{F.right, F.top, viewport.right, F.bottom}, bars);
        deleteObject(bars);
    }
    {
        // The frame is 2 pixels wide in camera view and 1 pixel otherwise, the same widths
        // reserveCameraFrameEdges reserves.
        ScopedPen pen(dc, PS_SOLID, inCameraView ? 2 : 1, rgb(139, 209, 255));
        ScopedBrush hollow(dc);
        rectangle(dc, F.left, F.top, F.right, F.bottom);
    }
    {
        ScopedPen thirds(dc, PS_DOT, 1, rgb(75, 105, 135));
        // The thirds spacing is an integer division, at least 1. A width of 800 gives 266, so
        // lines fall 266 and 532 pixels from the left.
        const int tw = std::max((F.right - F.left) / 3, 1);
        const int th = std::max((F.bottom - F.top) / 3, 1);
        for (int k = 1; k <= 2; ++k) {
            drawScreenLine(dc, {F.left + k * tw, F.top}, {F.left + k * tw, F.bottom});
            drawScreenLine(dc, {F.left, F.top + k * th}, {F.right, F.top + k * th});
        }
    }
    drawOverlayTextBox(dc, cameraFrameTitleBox(viewport, F), cameraFrameTitle(*camera), rgb(173, 221, 255),
                       smallFontOrDefault(), kLabelFormat);
}

// Must match drawCameraViewFrame: same condition, same rectangle and same pen width. The corners
// use F.right−1 and F.bottom−1 as the frame's last pixel column and row.
void reserveCameraFrameEdges(const Rect& viewport) {
    if (!findActiveCamera()) return;
    const Rect F = cameraFrameRect(viewport);
    const int width = isCameraViewActive() ? 2 : 1;
    const Point corners[4] = {{F.left, F.top}, {F.right - 1, F.top}, {F.right - 1, F.bottom - 1}, {F.left, F.bottom - 1}};
    for (int i = 0; i < 4; ++i) reserveOverlayLine(corners[i], corners[(i + 1) % 4], width, OverlayReservation::FrameEdge);
}

void claimCameraOverlayTexts(DcHandle dc, const Rect& viewport) {
    // The hint is claimed before the title, under the same condition and with the same box, text
    // and format as drawCameraOverlays.
    if (showsNoCameraHint()) claimOverlayTextBox(dc, noCameraHintBox(viewport), kNoCameraHint, smallFontOrDefault(), kLabelFormat);
    // The title is claimed whenever an active camera exists, the same condition under which
    // drawCameraViewFrame draws it.
    if (const SceneObject* camera = findActiveCamera()) {
        claimOverlayTextBox(dc, cameraFrameTitleBox(viewport, cameraFrameRect(viewport)), cameraFrameTitle(*camera),
                            smallFontOrDefault(), kLabelFormat);
    }
}

}  // namespace bh
