// The transform gizmo of the selected object: three axis handles with arrowheads (the
// constrained axis drawn wider), the tool's ring or square and the axis letters. Its handle
// ends are the ones the left-button press tests, through gizmoAxisEndpoint. Drawn by
// paintViewport; changes nothing.
#pragma once

#include "platform/handles.h"

namespace bh {

struct SceneObject;

// Handle length in pixels.
constexpr int kGizmoAxisLength = 62;

// Where the three axis letters X, Y and Z go: each just past its handle's end, unless an earlier
// letter is there; then it stands right of that one. Not shown when the object is behind the
// viewer.
struct GizmoAxisLetters {
    bool shown = false;
    Rect boxes[3];  // X, Y, Z: the rectangle each letter covers
};
GizmoAxisLetters placeGizmoAxisLetters(DcHandle dc, const Rect& viewport, const SceneObject& selected);

void drawTransformGizmo(DcHandle dc, const Rect& viewport, const SceneObject& selected);

// Claims the places of the axis letters among the paint's overlay texts (a letter that would
// cover a text of a fixed place moves just clear of it), where drawTransformGizmo draws them.
void claimTransformGizmoLetters(DcHandle dc, const Rect& viewport, const SceneObject& selected);
// Reserves the handles, arrowheads and ring drawTransformGizmo will draw, so that the objects'
// labels drawn before the gizmo keep clear of it too.
void reserveTransformGizmoShapes(const Rect& viewport, const SceneObject& selected);

// One axis line from o to the end with a 10 x 10 pixel arrowhead, in the axis pen; the
// arrowhead is filled with the brush selected into dc.
void drawGizmoAxis(DcHandle dc, Point origin, PenHandle axisPen, Point end);

}  // namespace bh
