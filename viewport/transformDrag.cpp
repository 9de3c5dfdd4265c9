// Sections: screen movement to world movement · drag starts · left press · drag steps · drag end
#include "viewport/transformDrag.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modelling/editMeshMode.h"
#include "modelling/importedMeshSafety.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/curveData.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"
#include "viewport/picking.h"
#include "viewport/viewCommands.h"
#include "viewport/viewProjection.h"

namespace bh {

// ===== Screen movement to world movement =========================================================

namespace {

// World units per pixel along a 100-pixel handle.
constexpr double kWorldUnitsPerPixel = 0.018;
constexpr double kMinZoomForDrag = 0.18;
constexpr int kReferenceHandleLength = 100;

// Axis numbers follow the constraint numbering: 1 gives X, 2 gives Y, and 3 or any other value
// gives Z.
Vec3 worldAxis(std::int32_t axis) {
    if (axis == 1) return {1.0, 0.0, 0.0};
    if (axis == 2) return {0.0, 1.0, 0.0};
    return {0.0, 0.0, 1.0};
}

}  // namespace

// For example, value 0.6 with step 0.25 gives 0.6 / 0.25 = 2.4, which rounds to 2, so the result
// is 0.5.
double snapToStep(double value, double step) { return std::round(value / step) * step; }

// Each call measures from the press point, not from the last step. The world units per pixel fall
// as the zoom rises, with the zoom floored at 0.18. At zoom 1, k is 0.018; at zoom 0.1, the floor
// gives k = 0.018 / 0.18 = 0.1.
Vec3 screenDeltaToWorld(const Rect& viewport, const Vec3& pivot, std::int32_t axis, Point start, Point current) {
    const double dx = static_cast<double>(current.x) - start.x;
    const double dy = static_cast<double>(current.y) - start.y;
    const double k = kWorldUnitsPerPixel / std::max(appState.viewZoom, kMinZoomForDrag);
    const ViewProjection view = makeViewProjection(viewport);
    // Both the handles and the mouse movement are measured from the pivot's screen point, so only
    // the handles' screen directions and lengths matter.
    const Point o = projectPoint(view, pivot);
    auto handle = [&](std::int32_t a) {
        const Point e = computeGizmoAxisEndpoint(view, pivot, a, kReferenceHandleLength);
        return std::pair<double, double>{static_cast<double>(e.x) - o.x, static_cast<double>(e.y) - o.y};
    };
    if (axis >= 1 && axis <= 3) {
        const auto [ax, ay] = handle(axis);
        // This is the squared length. Dividing the dot product by it gives the fraction of the
        // handle that the mouse covered along its direction.
        const double length = ax * ax + ay * ay;
        // An axis pointing at the viewer projects to almost nothing. The drag then gives no
        // movement rather than a huge one.
        if (length <= 1e-6) return {};
        // For example, a handle projecting to (100, 0) and a 50-pixel drag to the right at zoom 1
        // gives 5000 / 10000 * 100 * 0.018 = 0.9 world units.
        const double s = (dx * ax + dy * ay) / length * kReferenceHandleLength * k;
        return worldAxis(axis) * s;
    }
    if (axis != 0) return {};
    const auto [axX, axY] = handle(1);
    const auto [byX, byY] = handle(2);
    // The projected X and Y handles form a 2x2 matrix. Solving it expresses the mouse movement as
    // u X handles plus v Y handles, so the picked point follows the mouse in the XY plane.
    const double det = axX * byY - byX * axY;
    // When the X and Y handles are parallel on screen (the XY plane seen edge-on), the movement is
    // screen-aligned instead. Right gives +X, and up gives +Y because screen y grows downward.
    if (std::fabs(det) <= 1e-6) return {k * dx, -k * dy, 0.0};
    // For example, with handles (100, 0) and (0, -100), det is -10000. A movement of (50, -20)
    // gives u = 0.5 and v = 0.2, which is (0.9, 0.36, 0) at zoom 1.
    const double u = (byY * dx - byX * dy) / det;
    const double v = (axX * dy - axY * dx) / det;
    return {kReferenceHandleLength * k * u, kReferenceHandleLength * k * v, 0.0};
}

// ===== Drag starts ===============================================================================

namespace {

bool hasCurvePoints(const SceneObject& object) {
    return object.kind == ObjectKind::Curve && !object.curveData.points.empty();
}

// The common start of every drag: the snapshot, the flag, the press point and the capture.
void startDrag(TransformDragTarget target, const SceneObject& object, int x, int y) {
    AppState& state = appState;
    // The snapshot is taken before any step changes the scene, so one undo takes the whole drag
    // back.
    pushUndoSnapshot();
    state.transformDragging = true;
    state.dragTarget = target;
    state.dragObjectId = object.id;
    state.dragStartX = x;
    state.dragStartY = y;
    state.lastMouseX = x;
    state.lastMouseY = y;
    // With the capture, the viewport keeps getting the moves and the release of this drag while
    // the mouse is outside it.
    if (state.ui.viewportWindow) setCapture(state.ui.viewportWindow);
}

void beginObjectDrag(const SceneObject& object, int x, int y) {
    // The snapshot first: it must hold the object as it was before anything changes.
    appState.dragStartTransform = object.transform;
    startDrag(TransformDragTarget::Object, object, x, y);
}

// All point positions are saved by point index, not only the selected ones, so
// dragStartCurvePoints[k] is the start of point k. The selection is copied so later selection
// changes don't alter which points this drag moves.
void beginCurvePointDrag(const SceneObject& curve, int x, int y) {
    AppState& state = appState;
    state.dragStartCurvePoints.clear();
    for (const CurvePoint& point : curve.curveData.points) state.dragStartCurvePoints.push_back(point.position);
    state.dragCurvePointIndices = state.selectedCurvePoints;
    startDrag(TransformDragTarget::CurvePoints, curve, x, y);
}

}  // namespace

// The object must be an edit-mesh candidate, allowed by canEditMeshComponents and not locked. Each
// refusal sets its own status text.
bool beginComponentDrag(int x, int y) {
    AppState& state = appState;
    SceneObject* object = findObjectById(state.selectedObjectId);
    if (!object || !isEditMeshCandidate(*object)) {
        setStatusText(L"\u25CF  Select an editable mesh object first");
        return false;
    }
    std::wstring reason;
    if (!canEditMeshComponents(*object, &reason)) {
        setStatusText(L"\u25CF  " + reason);
        return false;
    }
    if (isEffectivelyLocked(*object)) {
        setStatusText(L"\u25CF  Mesh is locked by object or parent");
        return false;
    }
    std::vector<std::int32_t> affected = collectAffectedVertexIndices(*object);
    if (affected.empty()) {
        // With nothing selected, the press itself tries to pick a component. The object is then
        // looked up again because the pick may change the selected object.
        pickMeshComponentAt(x, y);
        object = findObjectById(state.selectedObjectId);
        if (!object || !isEditMeshCandidate(*object)) return false;
        affected = collectAffectedVertexIndices(*object);
    }
    if (affected.empty()) {
        setStatusText(L"\u25CF  Click a vertex, edge, or face in the viewport first");
        return false;
    }
    // collectAffectedVertexIndices keeps only vertices in range, so the two lists match.
    state.dragVertexIndices = affected;
    state.dragStartVertexPositions.clear();
    // The start positions are kept parallel to dragVertexIndices: entry i is the start of vertex
    // dragVertexIndices[i].
    for (std::int32_t v : affected) state.dragStartVertexPositions.push_back(object->meshData.vertices[static_cast<std::size_t>(v)]);
    startDrag(TransformDragTarget::MeshComponents, *object, x, y);
    setStatusText(L"\u25CF  Transforming " + componentModeName(static_cast<std::int32_t>(state.componentMode)) +
                  L" selection");
    return true;
}

// ===== Left press ================================================================================

namespace {

// The Move gizmo handle under the press (1, 2, 3), or 0.
std::int32_t findGizmoHandleAt(const SceneObject& object, const Rect& viewport, int x, int y) {
    // Each axis scores the smaller of the weighted squared distance to the handle's tip and the
    // squared distance to its shaft. The lowest score wins if it is within 256, which is 16
    // pixels. The 0.65 weight reaches further at the tip: 19 pixels scores 234.65 and is taken,
    // while 20 pixels scores 260 and is not.
    const ViewProjection view = makeViewProjection(viewport);
    const Vec3& position = object.transform.position;
    // The gizmo is not drawn at a pivot behind the viewer, so a press there never hits a handle.
    if (isBehindViewer(view, position)) return 0;  // no gizmo is drawn there
    const Point o = projectPoint(view, position);
    std::int32_t bestAxis = 0;
    double best = 0.0;
    for (std::int32_t axis = 1; axis <= 3; ++axis) {
        const Point e = computeGizmoAxisEndpoint(view, position, axis, kGizmoHandlePickLength);
        const double tipX = static_cast<double>(x) - e.x;
        const double tipY = static_cast<double>(y) - e.y;
        const double d = std::min(kGizmoHandleTipWeight * (tipX * tipX + tipY * tipY),
                                  pointSegmentDistanceSquared(o, e, x, y));
        // On equal scores the lower axis keeps the pick.
        if (bestAxis == 0 || d < best) {
            bestAxis = axis;
            best = d;
        }
    }
    return best <= kGizmoHandlePickRadiusSquared ? bestAxis : 0;
}

}  // namespace

void handleViewportLeftDown(int x, int y) {
    AppState& state = appState;
    if (state.transformDragging) return;  // one drag at a time
    SceneObject* selected = findObjectById(state.selectedObjectId);
    const TransformTool tool = state.transformTool;

    bool handleHit = false;
    // A handle hit sets the axis constraint before the mode decides what the press does, so the
    // constraint stays even when the press then only picks.
    if (tool == TransformTool::Move && selected) {
        const std::int32_t axis = findGizmoHandleAt(*selected, viewportClientRect(), x, y);
        if (axis != 0) {
            handleHit = true;
            state.axisConstraint = static_cast<AxisConstraint>(axis);
            invalidateToolButtons();
            setStatusText(L"\u25CF  Move gizmo axis: " + axisConstraintName(axis));
        }
    }

    if (state.interactionMode == InteractionMode::EditMesh) {
        if (tool == TransformTool::Select) {
            pickMeshComponentAt(x, y);
        } else if (handleHit && collectAffectedVertexIndices(*selected).empty()) {
            setStatusText(L"\u25CF  Select mesh vertices, edges, or faces before dragging a move gizmo axis");
        } else {
            // beginComponentDrag makes its own checks and sets a status text when it refuses.
            beginComponentDrag(x, y);
        }
        return;
    }

    if (state.interactionMode == InteractionMode::EditCurve) {
        if (tool == TransformTool::Select) {
            pickCurvePointAt(x, y);
            return;
        }
        // Move, Rotate and Scale act on the selected points of the selected curve.
        if (selected && hasCurvePoints(*selected)) {
            if (handleHit && state.selectedCurvePoints.empty()) {
                setStatusText(L"\u25CF  Select curve points before dragging a move gizmo axis");
                return;
            }
            // With no points selected, the press picks first, so pressing on a point selects and
            // drags it in one go.
            if (!handleHit && state.selectedCurvePoints.empty()) pickCurvePointAt(x, y);
            // The selection is trimmed against the curve's point count before beginCurvePointDrag
            // copies it.
            pruneIndexList(state.selectedCurvePoints, selected->curveData.points.size());
            // When no point is selected even after the pick, control falls through to the object
            // rule, and the transform tool drags the whole curve object.
            if (!state.selectedCurvePoints.empty()) {
                beginCurvePointDrag(*selected, x, y);
                return;
            }
        }
    }

    // The object rule. The Select tool picks whatever is selected or locked; the transform tools
    // act on the selected object from anywhere in the viewport, unless it is locked.
    if (tool == TransformTool::Select) {
        pickObjectAt(x, y);
        return;
    }
    // A transform tool with no selected object, or with a locked one, ignores the press.
    if (!selected || isEffectivelyLocked(*selected)) return;
    beginObjectDrag(*selected, x, y);
}

// ===== Drag steps ================================================================================

namespace {

// Turns p about c by degrees around one axis: X turns (y, z), Y turns (x, z), Z and Free (x, y).
Vec3 rotateAbout(const Vec3& p, const Vec3& c, double degrees, AxisConstraint axis) {
    // Positive degrees turn counter-clockwise about the axis. For example, (1, 0, 0) turned 90
    // degrees about Z around the origin gives (0, 1, 0).
    const double a = degreesToRadians(degrees);
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    const Vec3 d = p - c;
    Vec3 r = d;
    if (axis == AxisConstraint::X) {
        r.y = d.y * cs - d.z * sn;
        r.z = d.y * sn + d.z * cs;
    } else if (axis == AxisConstraint::Y) {
        r.x = d.x * cs + d.z * sn;
        r.z = -d.x * sn + d.z * cs;
    } else {
        r.x = d.x * cs - d.y * sn;
        r.y = d.x * sn + d.y * cs;
    }
    return c + r;
}

// Scales p - c by f on the constrained axis only, or on all three with Free.
Vec3 scaleAbout(const Vec3& p, const Vec3& c, double f, AxisConstraint axis) {
    Vec3 d = p - c;
    if (axis == AxisConstraint::X || axis == AxisConstraint::Free) d.x *= f;
    if (axis == AxisConstraint::Y || axis == AxisConstraint::Free) d.y *= f;
    if (axis == AxisConstraint::Z || axis == AxisConstraint::Free) d.z *= f;
    return c + d;
}

Vec3 snapPosition(const Vec3& p) {
    return {snapToStep(p.x, kPositionSnapStep), snapToStep(p.y, kPositionSnapStep), snapToStep(p.z, kPositionSnapStep)};
}

// A world movement as a movement of the object's local points, so a dragged vertex or curve
// point follows the mouse also on a rotated or scaled object. A zero scale axis keeps its points.
Vec3 worldDeltaToLocal(const SceneObject& object, const Vec3& worldDelta) {
    // A delta needs no translation: the rotation is undone and then each axis is divided by the
    // scale. For example, a world move of 1 on an object scaled 2 on X becomes 0.5 local, which is
    // again 1 in the world.
    const Vec3 unrotated = inverseRotateEuler(worldDelta, object.transform.rotation);
    const Vec3& s = object.transform.scale;
    auto divide = [](double v, double by) { return std::fabs(by) > 1e-12 ? v / by : 0.0; };
    return {divide(unrotated.x, s.x), divide(unrotated.y, s.y), divide(unrotated.z, s.z)};
}

double rotateAngle(double t, bool snap) {
    // The rate is 0.45 degrees per pixel, so t = 100 gives 45 degrees. With snap, t = 50 gives
    // 22.5 degrees, and 22.5 / 15 = 1.5 rounds to 2, giving 30 degrees.
    const double a = kDragRotateDegreesPerPixel * t;
    return snap ? snapToStep(a, kDragRotateSnapDegrees) : a;
}

double componentScaleFactor(double t, bool snap) {
    // The factor is floored at 0.05, so a shrink drag never reaches zero or flips the points. For
    // example, t = -200 gives 1 - 2 = -1, which is raised to 0.05.
    const double f = std::max(1.0 + kComponentScalePerPixel * t, kSmallestDragScaleFactor);
    return snap ? snapToStep(f, kScaleSnapStep) : f;
}

Vec3 meanOf(const std::vector<Vec3>& points) {
    Vec3 sum;
    for (const Vec3& p : points) sum = sum + p;
    // On an empty list, the sum is returned without dividing, so there is no division by zero.
    return points.empty() ? sum : sum * (1.0 / static_cast<double>(points.size()));
}

// Moves, turns or scales start positions of an object's points (vertices or curve points) by
// the tool; the move is the mouse movement taken into the object's local frame.
struct PointDragStep {
    TransformTool tool = TransformTool::Select;
    AxisConstraint axis = AxisConstraint::Free;
    bool snap = false;
    Vec3 localMove;
    double angle = 0.0;
    double factor = 1.0;
    // The mean of the start positions. Rotate and Scale turn and scale about it.
    Vec3 centre;
};

// Every value is computed from the drag start, not from the last step. All three amounts are made
// whatever the tool; applyPointDragStep uses only the one the tool needs.
PointDragStep makePointDragStep(const SceneObject& object, const std::vector<Vec3>& starts, int x, int y) {
    const AppState& state = appState;
    PointDragStep step;
    step.tool = state.transformTool;
    step.axis = state.axisConstraint;
    step.snap = state.snapEnabled;
    // Right and up both increase t. For example, 30 pixels right and 10 up gives 30 - (-10) = 40.
    const double t = static_cast<double>(x - state.dragStartX) - static_cast<double>(y - state.dragStartY);
    // The constraint is passed as the axis number screenDeltaToWorld takes, the same numbering
    // handleViewportLeftDown uses when it casts a handle 1..3 into an AxisConstraint.
    const Vec3 worldMove = screenDeltaToWorld(viewportClientRect(), object.transform.position,
                                              static_cast<std::int32_t>(step.axis),
                                              {state.dragStartX, state.dragStartY}, {x, y});
    step.localMove = worldDeltaToLocal(object, worldMove);
    step.angle = rotateAngle(t, step.snap);
    step.factor = componentScaleFactor(t, step.snap);
    step.centre = meanOf(starts);
    return step;
}

Vec3 applyPointDragStep(const PointDragStep& step, const Vec3& start) {
    Vec3 p = start;
    if (step.tool == TransformTool::Move) {
        p = start + step.localMove;
    } else if (step.tool == TransformTool::Rotate) {
        p = rotateAbout(start, step.centre, step.angle, step.axis);
    } else if (step.tool == TransformTool::Scale) {
        p = scaleAbout(start, step.centre, step.factor, step.axis);
    }
    // Snap acts on the result of every tool, the Select tool included.
    return step.snap ? snapPosition(p) : p;
}

bool stepComponentDrag(SceneObject& object, int x, int y) {
    const AppState& state = appState;
    if (!isEditMeshCandidate(object) || state.dragVertexIndices.empty() ||
        state.dragVertexIndices.size() != state.dragStartVertexPositions.size()) {
        return false;
    }
    const PointDragStep step = makePointDragStep(object, state.dragStartVertexPositions, x, y);
    std::vector<Vec3>& vertices = object.meshData.vertices;
    bool moved = false;
    for (std::size_t i = 0; i < state.dragVertexIndices.size(); ++i) {
        const std::int32_t v = state.dragVertexIndices[i];
        // Indices past the end of a mesh that changed during the drag are skipped, not written.
        if (v < 0 || static_cast<std::size_t>(v) >= vertices.size()) continue;
        const Vec3 next = applyPointDragStep(step, state.dragStartVertexPositions[i]);
        Vec3& vertex = vertices[static_cast<std::size_t>(v)];
        moved = moved || !(vertex == next);
        vertex = next;
    }
    // A step to the point of the last one (a window system may repeat a move) changes nothing.
    if (!moved && object.mesh.primitive == L"Edited Mesh") return false;
    object.mesh.primitive = L"Edited Mesh";
    // The mesh is finalized after the positions change, and then the component selection is
    // checked against the result.
    finalizeMeshData(object);
    sanitizeComponentSelection(object);
    return true;
}

bool stepCurvePointDrag(SceneObject& object, int x, int y) {
    const AppState& state = appState;
    if (!hasCurvePoints(object)) return false;
    std::vector<CurvePoint>& points = object.curveData.points;
    // Only the points this drag saved, and only while the curve still has them.
    std::vector<std::size_t> moved;
    std::vector<Vec3> starts;
    // Indices that the curve or the saved starts no longer cover are dropped. moved and starts
    // stay parallel, and the centre is the mean of only the points kept.
    for (std::int32_t k : state.dragCurvePointIndices) {
        if (k < 0 || static_cast<std::size_t>(k) >= points.size() ||
            static_cast<std::size_t>(k) >= state.dragStartCurvePoints.size()) {
            continue;
        }
        moved.push_back(static_cast<std::size_t>(k));
        starts.push_back(state.dragStartCurvePoints[static_cast<std::size_t>(k)]);
    }
    if (moved.empty()) return false;
    const PointDragStep step = makePointDragStep(object, starts, x, y);
    bool changed = false;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const Vec3 next = applyPointDragStep(step, starts[i]);
        changed = changed || !(points[moved[i]].position == next);
        points[moved[i]].position = next;
    }
    if (!changed) return false;  // a step to the point of the last one
    rebuildCurveTessellation(object);
    return true;
}

bool stepObjectDrag(SceneObject& object, int x, int y) {
    const AppState& state = appState;
    if (isEffectivelyLocked(object)) return false;
    const Transform& t0 = state.dragStartTransform;
    Transform t = t0;
    const AxisConstraint axis = state.axisConstraint;
    const bool snap = state.snapEnabled;
    const int dy = y - state.dragStartY;
    // As with point drags, right and up both increase the amount.
    const double amount = static_cast<double>(x - state.dragStartX) - static_cast<double>(dy);
    switch (state.transformTool) {
        case TransformTool::Move: {
            // The pivot is the start position, so the gizmo's screen handles stay those of the
            // press during the whole drag.
            const Vec3 move = screenDeltaToWorld(viewportClientRect(), t0.position, static_cast<std::int32_t>(axis),
                                                 {state.dragStartX, state.dragStartY}, {x, y});
            t.position = t0.position + move;
            if (snap) t.position = snapPosition(t.position);
            break;
        }
        case TransformTool::Rotate: {
            const double a = rotateAngle(amount, snap);
            if (axis == AxisConstraint::X) {
                t.rotation.x += a;
            } else if (axis == AxisConstraint::Y) {
                t.rotation.y += a;
            } else if (axis == AxisConstraint::Z) {
                t.rotation.z += a;
            } else {
                // Free turns the yaw by the whole amount and the pitch by the vertical movement
                // alone. For example, 10 pixels up gives dy = -10, which raises x by 2 degrees and
                // also adds 4.5 degrees of yaw.
                t.rotation.y += a;
                t.rotation.x = t0.rotation.x - kFreeRotatePitchPerPixel * dy;
            }
            break;
        }
        case TransformTool::Scale: {
            // For example, an amount of 100 gives 1.6. Snapping keeps the floor of 0.05, and each
            // scaled axis keeps at least 0.01.
            double f = std::max(1.0 + kObjectScalePerPixel * amount, kSmallestDragScaleFactor);
            if (snap) f = std::max(snapToStep(f, kScaleSnapStep), kSmallestDragScaleFactor);
            if (axis == AxisConstraint::X || axis == AxisConstraint::Free) t.scale.x = std::max(t0.scale.x * f, kSmallestObjectScale);
            if (axis == AxisConstraint::Y || axis == AxisConstraint::Free) t.scale.y = std::max(t0.scale.y * f, kSmallestObjectScale);
            if (axis == AxisConstraint::Z || axis == AxisConstraint::Free) t.scale.z = std::max(t0.scale.z * f, kSmallestObjectScale);
            break;
        }
        case TransformTool::Select: break;
    }
    // The whole transform is compared, so any component that changed counts as a change.
    if (object.transform == t) return false;  // a step to the point of the last one
    object.transform = t;
    return true;
}

}  // namespace

void updateTransformDrag(int x, int y) {
    AppState& state = appState;
    if (!state.transformDragging) return;
    SceneObject* object = findObjectById(state.dragObjectId);
    // A drag object that no longer exists leaves the drag on without a step and without updating
    // the last mouse point.
    if (!object) return;
    bool changed = false;
    switch (state.dragTarget) {
        case TransformDragTarget::MeshComponents: changed = stepComponentDrag(*object, x, y); break;
        case TransformDragTarget::CurvePoints: changed = stepCurvePointDrag(*object, x, y); break;
        case TransformDragTarget::Object: changed = stepObjectDrag(*object, x, y); break;
        case TransformDragTarget::None: break;
    }
    state.lastMouseX = x;
    state.lastMouseY = y;
    if (!changed) return;
    // The document is marked dirty and the panels refresh only on a real change, so repeated moves
    // cost nothing.
    setDirty(true);
    refreshInspectorAndStatus();
}

// ===== Drag end ==================================================================================

void endTransformDrag() {
    AppState& state = appState;
    if (!state.transformDragging) return;
    // Cleared before the capture goes, so the capture-changed message finds no drag to end.
    state.transformDragging = false;
    state.dragTarget = TransformDragTarget::None;
    state.dragObjectId.clear();
    state.dragCurvePointIndices.clear();
    state.dragVertexIndices.clear();
    state.dragStartVertexPositions.clear();
    // The capture is released only while this viewport holds it, so a capture taken by another
    // window is left alone.
    if (state.ui.viewportWindow && getCapture() == state.ui.viewportWindow) releaseCapture();
    // The refresh runs after the drag state is cleared, so the panels show the result without a
    // drag in progress.
    refreshInspectorAndStatus();
}

}  // namespace bh
