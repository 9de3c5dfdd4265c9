// Transform drags: the left press in the viewport that picks or starts a drag (with the Move
// gizmo's axis handles), the drag steps that move, rotate and scale the selected object, mesh
// components or curve points with axis constraint and snapping, and the conversion of a mouse
// movement into a world movement. A drag pushes one undo snapshot when it starts; it records
// what it moves and follows that to its end. Called by the viewport window procedure. No Qt.
#pragma once

#include <cstdint>

#include "platform/handles.h"
#include "scene/vectorMath.h"

namespace bh {

// Move gizmo handles: their length, the pick radius (squared) and the weight of the tip.
constexpr int kGizmoHandlePickLength = 64;
constexpr double kGizmoHandlePickRadiusSquared = 256.0;
constexpr double kGizmoHandleTipWeight = 0.65;

// Rates and snaps of the drag steps.
constexpr double kDragRotateDegreesPerPixel = 0.45;
constexpr double kDragRotateSnapDegrees = 15.0;
constexpr double kComponentScalePerPixel = 0.01;
constexpr double kObjectScalePerPixel = 0.006;
constexpr double kSmallestDragScaleFactor = 0.05;
constexpr double kScaleSnapStep = 0.1;
constexpr double kSmallestObjectScale = 0.01;
constexpr double kFreeRotatePitchPerPixel = 0.2;
constexpr double kPositionSnapStep = 0.25;

// The left press at (x, y): a Move gizmo handle sets the axis constraint; then by mode and tool
// it picks (Select tool) or starts a drag of the components, the curve points or the object.
void handleViewportLeftDown(int x, int y);

// Starts a drag of the selected mesh components (picking one first when none is selected);
// false with a status text when the object cannot be edited or nothing is selected.
bool beginComponentDrag(int x, int y);

// One step of the drag in progress at the mouse point; nothing without one. Every step starts
// from the values saved when the drag began, so returning to the press point restores them.
void updateTransformDrag(int x, int y);

// Ends the drag in progress (a button release, a lost capture, or a key that changes the
// document under it): clears the drag state, releases the capture and refreshes. Nothing
// without a drag.
void endTransformDrag();

// The world movement for a mouse movement from start to current around a pivot: along the
// projected world axis 1 (X), 2 (Y) or 3 (Z), or in the world XY plane for 0 (Free); zero for
// any other axis.
Vec3 screenDeltaToWorld(const Rect& viewport, const Vec3& pivot, std::int32_t axis, Point start, Point current);

// A value rounded to the nearest multiple of step, halves away from zero.
double snapToStep(double value, double step);

}  // namespace bh
