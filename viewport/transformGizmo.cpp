/*
 * Projects the selected object's position and its three axis handle ends through
 * computeGizmoShape, then draws them, places or claims the X, Y and Z letters, or reserves the
 * gizmo's area for overlay layout. Each public function recomputes the shape from the view in
 * force, so all of them agree while appState and the viewport stay unchanged between calls. When
 * the object lies behind a camera view's near plane, none of them draws, claims or reserves
 * anything. drawTransformGizmo takes its letter places from placeGizmoAxisLetters, the same
 * function claimTransformGizmoLetters uses, so letters are drawn where they were claimed.
 */
#include "viewport/transformGizmo.h"

#include <algorithm>
#include <cmath>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/deviceText.h"
#include "scene/appState.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

void drawGizmoAxis(DcHandle dc, Point origin, PenHandle axisPen, Point end) {
    const PenHandle previous = selectObject(dc, axisPen);
    drawScreenLine(dc, origin, end);
    const double dx = static_cast<double>(end.x) - origin.x;
    const double dy = static_cast<double>(end.y) - origin.y;
    // n is at least 1, so a handle whose end sits on the origin gives a zero direction instead of
    // a division by zero. The arrowhead then collapses onto the end point.
    const double n = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
    const double ux = dx / n;
    const double uy = dy / n;
    // The arrowhead's base centre sits 10 pixels back along the handle, and its two corners lie 5
    // pixels to either side along the perpendicular (-uy, ux). For example, a handle pointing
    // right has u = (1, 0), a base at end.x - 10, and corners at by + 5 and by - 5.
    const double bx = end.x - 10.0 * ux;
    const double by = end.y - 10.0 * uy;
    fillScreenPolygon(dc, {end,
                           {toScreenCoordinate(bx - 5.0 * uy), toScreenCoordinate(by + 5.0 * ux)},
                           {toScreenCoordinate(bx + 5.0 * uy), toScreenCoordinate(by - 5.0 * ux)}});
    // Restoring the previous pen lets the caller delete the axis pen once this returns, as
    // drawTransformGizmo does.
    selectObject(dc, previous);
}

namespace {

// Index i names axis i + 1, matching ends[axis - 1] and colors[axis - 1].
const wchar_t* const kAxisNames[3] = {L"X", L"Y", L"Z"};

// Where the gizmo of the object lands on screen: its origin and three handle ends.
struct GizmoShape {
    bool shown = false;  // false when the object is behind the viewer
    Point origin;
    Point ends[3];
};

GizmoShape computeGizmoShape(const Rect& viewport, const SceneObject& selected) {
    GizmoShape shape;
    const ViewProjection view = makeViewProjection(viewport);
    const Vec3& position = selected.transform.position;
    // Only a camera view can report a point behind the viewer, so in the orbit view the gizmo is
    // always shown.
    if (isBehindViewer(view, position)) return shape;
    shape.shown = true;
    shape.origin = projectPoint(view, position);
    // Axis numbers 1 to 3 are the ones computeGizmoAxisEndpoint understands; ends is indexed from
    // 0.
    for (int axis = 1; axis <= 3; ++axis) {
        shape.ends[axis - 1] = computeGizmoAxisEndpoint(view, position, axis, kGizmoAxisLength);
    }
    return shape;
}

// Half the side of the square that holds the tool's ring or square.
int ringHalfSize() {
    // These half sizes must match the ring, square and small circle that drawTransformGizmo draws
    // (34, 13 and 6). Otherwise the reserved area would not cover the drawn shape.
    if (appState.transformTool == TransformTool::Rotate) return 34;
    if (appState.transformTool == TransformTool::Scale) return 13;
    return 6;
}

}  // namespace

void drawTransformGizmo(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    const GizmoShape shape = computeGizmoShape(viewport, selected);
    if (!shape.shown) return;
    const Point o = shape.origin;
    const Point* ends = shape.ends;
    // The same per-axis colours are used for the handles and their letters.
    const ColorRef colors[3] = {rgb(235, 78, 78), rgb(86, 210, 120), rgb(86, 150, 255)};
    {
        // drawGizmoAxis fills each arrowhead with whatever brush is selected, so this brush
        // colours all three arrowheads.
        ScopedBrush brush(dc, rgb(18, 24, 34));
        for (int axis = 1; axis <= 3; ++axis) {
            // Only the axis whose number equals the constraint is drawn 3 pixels wide. Free, or
            // any other value, leaves all three at 2.
            const int width = static_cast<int>(appState.axisConstraint) == axis ? 3 : 2;
            const PenHandle pen = createPen(PS_SOLID, width, colors[axis - 1]);
            drawGizmoAxis(dc, o, pen, ends[axis - 1]);
            deleteObject(pen);
        }
    }
    {
        // The ring's colour shows whether snapping is on.
        ScopedPen ring(dc, PS_SOLID, 1, appState.snapEnabled ? rgb(255, 224, 98) : rgb(148, 170, 204));
        ScopedBrush hollow(dc);
        if (appState.transformTool == TransformTool::Rotate) {
            ellipse(dc, o.x - 34, o.y - 34, o.x + 34, o.y + 34);
        } else if (appState.transformTool == TransformTool::Scale) {
            rectangle(dc, o.x - 13, o.y - 13, o.x + 13, o.y + 13);
        } else {
            ellipse(dc, o.x - 6, o.y - 6, o.x + 6, o.y + 6);
        }
    }
    // shape.shown was already checked, so the letters are shown too.
    const GizmoAxisLetters letters = placeGizmoAxisLetters(dc, viewport, selected);
    const FontHandle font = smallFontOrDefault();
    for (int i = 0; i < 3; ++i) drawOverlayText(dc, letters.boxes[i].left, letters.boxes[i].top, kAxisNames[i], colors[i], font);
}

GizmoAxisLetters placeGizmoAxisLetters(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    GizmoAxisLetters letters;
    const GizmoShape shape = computeGizmoShape(viewport, selected);
    if (!shape.shown) return letters;
    // Selecting the small font before measuring makes the box sizes match the font drawOverlayText
    // later draws the letters in.
    ScopedFont font(dc, smallFontOrDefault());
    for (int i = 0; i < 3; ++i) {
        TextExtent size;
        getTextExtentPoint32(dc, kAxisNames[i], size);
        const Point end = shape.ends[i];
        // Each letter starts 4 pixels right of its handle end and 8 pixels above it.
        Rect box{end.x + 4, end.y - 8, end.x + 4 + size.width, end.y - 8 + size.height};
        // Two handles that point the same way on screen (Y and Z seen through a level camera) end
        // close together: the later letter steps right of the earlier one instead of covering it.
        for (int pass = 0; pass < i; ++pass) {
            // Shifts only move a box to the right, and one shift can land the box on an earlier
            // box already checked in this pass. Repeating the scan i times lets such a box be
            // moved again.
            for (int j = 0; j < i; ++j) {
                const Rect& earlier = letters.boxes[j];
                if (box.left < earlier.right && earlier.left < box.right && box.top < earlier.bottom &&
                    earlier.top < box.bottom) {
                    // The shift puts the box 2 pixels right of the earlier box. For example,
                    // earlier.right = 120 and box.left = 110 give a shift of 12, so the box's left
                    // becomes 122.
                    const int shift = earlier.right + 2 - box.left;
                    box.left += shift;
                    box.right += shift;
                }
            }
        }
        letters.boxes[i] = box;
    }
    // shown is set only once all three boxes are placed.
    letters.shown = true;
    return letters;
}

void claimTransformGizmoLetters(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    const GizmoAxisLetters letters = placeGizmoAxisLetters(dc, viewport, selected);
    if (!letters.shown) return;
    const FontHandle font = smallFontOrDefault();
    for (int i = 0; i < 3; ++i) claimOverlayText(dc, letters.boxes[i].left, letters.boxes[i].top, kAxisNames[i], font);
}

void reserveTransformGizmoShapes(const Rect& viewport, const SceneObject& selected) {
    const GizmoShape shape = computeGizmoShape(viewport, selected);
    if (!shape.shown) return;
    const Point o = shape.origin;
    const int ring = ringHalfSize();
    reserveOverlayRect(Rect{o.x - ring, o.y - ring, o.x + ring + 1, o.y + ring + 1});
    for (int i = 0; i < 3; ++i) {
        const Point end = shape.ends[i];
        // A width of 3 covers the wider pen of the constrained axis.
        reserveOverlayLine(o, end, 3, OverlayReservation::GizmoShape);
        reserveOverlayRect(Rect{end.x - 6, end.y - 6, end.x + 7, end.y + 7});  // the arrowhead
    }
}

}  // namespace bh
