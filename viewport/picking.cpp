// Sections: screen geometry · projected meshes · object hit test · object picking ·
// component picking · curve-point picking
#include "viewport/picking.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "modelling/editMeshMode.h"
#include "modelling/importedMeshSafety.h"
#include "platform/input.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "shell/panelRefresh.h"
#include "viewport/meshPolygons.h"
#include "viewport/viewProjection.h"

namespace bh {

// ===== Screen geometry ===========================================================================

namespace {

// Score for "no measurement". It is above every pick radius, so an object left at it is never hit,
// and any real distance beats it.
constexpr double kNothingMeasured = 1e18;
// Penalties that let a face or an origin win over a nearby vertex, edge or curve segment.
constexpr double kVertexPenalty = 12.0;
// Penalties are added to squared pixel distances, not to pixels. A vertex 3 px away scores 9 + 12
// = 21 and loses to a face centre 4 px away, which scores 16.
constexpr double kEdgePenalty = 6.0;
constexpr double kCurveSegmentPenalty = 4.0;
// Pixels added on each side of a mesh's screen box in the ordinary test; the dense margin below
// serves the sampled box of heavy meshes.
constexpr int kMeshBoxMargin = 12;
constexpr int kDenseBoxMargin = 16;

// In doubles: coordinates reach +-200000, whose squares overflow 32 bits.
double squaredDistance(Point p, int x, int y) {
    const double dx = static_cast<double>(x) - p.x;
    const double dy = static_cast<double>(y) - p.y;
    return dx * dx + dy * dy;
}

}  // namespace

// Projects the click onto the line through a and b and clamps the parameter t to [0,1] so the
// nearest point stays on the segment. Example: a=(0,0), b=(10,0), click (15,3): t=1.5 clamps to 1,
// giving (10-15)²+3² = 34.
double pointSegmentDistanceSquared(Point a, Point b, int x, int y) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = dx * dx + dy * dy;
    double t = 0.0;
    // A segment under 1e-3 px long keeps t = 0, which avoids dividing by a near-zero length.
    if (length > 1e-6) {
        t = ((static_cast<double>(x) - a.x) * dx + (static_cast<double>(y) - a.y) * dy) / length;
        t = std::clamp(t, 0.0, 1.0);
    }
    const double px = a.x + t * dx - x;
    const double py = a.y + t * dy - y;
    return px * px + py * py;
}

// Casts a ray from the click towards +x and flips the result at each polygon edge the ray crosses;
// an odd number of crossings means inside.
bool pointInPolygon(const std::vector<Point>& points, int x, int y) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& pi = points[i];
        const Point& pj = points[j];
        // Only edges whose ends lie on opposite sides of the click's row can cross the ray. The
        // strict > puts a corner lying exactly on the row above it, so a corner shared by two
        // edges is counted once.
        if ((pi.y > y) == (pj.y > y)) continue;
        double denominator = static_cast<double>(pj.y) - pi.y;
        if (denominator == 0.0) denominator = 1.0;
        // The x at which the edge meets the click's row, interpolated linearly from pi.
        const double crossing = (static_cast<double>(y) - pi.y) * (static_cast<double>(pj.x) - pi.x) / denominator + pi.x;
        if (crossing > x) inside = !inside;
    }
    return inside;
}

Rect viewportClientRect() {
    Rect client;
    if (appState.ui.viewportWindow) getClientRect(appState.ui.viewportWindow, client);
    return client;
}

// ===== Projected meshes ==========================================================================

namespace {

// A point the viewer can see: finite and, through a camera, in front of its near plane. Drawing
// leaves the others out, so picking does too.
bool isPickable(const ViewProjection& view, const ScreenProjection& p) {
    // Written as !(depth >= nearDepth) so that, under a camera, a NaN depth fails too. Without
    // camera view only finiteness matters.
    return p.finite && !(view.cameraView && !(p.depth >= view.nearDepth));
}

// Every vertex of an object's mesh placed and projected once per click.
struct ProjectedMesh {
    ViewProjection view;
    ObjectPlacement placement;
    std::vector<ScreenProjection> points;
};

// Builds the view and placement once and projects every vertex. The vertex, edge and face passes
// of one click share these projections, indexed like meshData.vertices.
ProjectedMesh projectMesh(const SceneObject& object, const Rect& viewport) {
    ProjectedMesh m;
    m.view = makeViewProjection(viewport);
    m.placement = makeObjectPlacement(object);
    fillProjectedVertices(object.meshData, m.placement, m.view, m.points);
    return m;
}

// Checks face and edge indices taken from the mesh against negative and past-the-end values before
// they index projected points.
bool isVertexIndexIn(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// The screen polygon of a face as drawing makes it: its in-range corners, at least three, all
// finite, not wholly behind the camera, and of a sane size. False for a face drawing rejects.
bool buildPickPolygon(const MeshFace& face, const ProjectedMesh& m, const Rect& viewport, std::vector<Point>& out) {
    out.clear();
    // Without a camera view every corner counts as in front, so only the finiteness and sanity
    // checks remain.
    bool anyInFront = !m.view.cameraView;
    for (std::int32_t index : face.indices) {
        // Out-of-range indices are skipped, so a face keeps its valid corners; a non-finite
        // corner, by contrast, rejects the whole face.
        if (!isVertexIndexIn(index, m.points.size())) continue;
        const ScreenProjection& p = m.points[static_cast<std::size_t>(index)];
        if (!p.finite) return false;
        anyInFront = anyInFront || p.depth >= m.view.nearDepth;
        out.push_back(p.point);
    }
    return out.size() >= 3 && anyInFront && isScreenPolygonSane(out, viewport);
}

// Squared distance from the click to an edge as drawn (cut at the camera's near plane); false
// when no part of it is visible.
bool edgeDistanceSquared(const MeshData& mesh, const MeshEdge& edge, const ProjectedMesh& m, int x, int y,
                         double& out) {
    const std::size_t count = m.points.size();
    if (!isVertexIndexIn(edge[0], count) || !isVertexIndexIn(edge[1], count)) return false;
    const ScreenProjection& a = m.points[static_cast<std::size_t>(edge[0])];
    const ScreenProjection& b = m.points[static_cast<std::size_t>(edge[1])];
    // When both ends are visible, their projected pixels are used directly. Otherwise the edge is
    // placed again in 3D and clipped by projectSegment, so an edge crossing the near plane is
    // measured only along its visible part.
    if (isPickable(m.view, a) && isPickable(m.view, b)) {
        out = pointSegmentDistanceSquared(a.point, b.point, x, y);
        return true;
    }
    Point from;
    Point to;
    if (!projectSegment(m.view, placePoint(m.placement, mesh.vertices[static_cast<std::size_t>(edge[0])]),
                        placePoint(m.placement, mesh.vertices[static_cast<std::size_t>(edge[1])]), from, to)) {
        return false;
    }
    out = pointSegmentDistanceSquared(from, to, x, y);
    return true;
}

// The pixel of a face's centroid; false when it lies behind the camera.
bool faceCentrePixel(const SceneObject& object, const MeshFace& face, const ProjectedMesh& m, Point& out) {
    // The centroid is computed in object space, then placed and projected like the vertices.
    const ScreenProjection p = projectWithDepth(m.view, placePoint(m.placement, faceCentroid(object.meshData, face)));
    out = p.point;
    return isPickable(m.view, p);
}

// Integer screen box; empty until a point grows it.
struct ScreenBox {
    // Starting min above max makes an untouched box contain nothing. With margin 16, x would have
    // to be at least 999984 and also below -999984.
    std::int64_t minX = 1000000;
    std::int64_t minY = 1000000;
    std::int64_t maxX = -1000000;
    std::int64_t maxY = -1000000;
    void grow(Point p) {
        minX = std::min<std::int64_t>(minX, p.x);
        minY = std::min<std::int64_t>(minY, p.y);
        maxX = std::max<std::int64_t>(maxX, p.x);
        maxY = std::max<std::int64_t>(maxY, p.y);
    }
    // Left and top inclusive, right and bottom exclusive, widened by margin on every side.
    bool contains(int x, int y, int margin) const {
        return x >= minX - margin && x < maxX + margin && y >= minY - margin && y < maxY + margin;
    }
};

// ===== Object hit test ===========================================================================

bool hitTestMesh(const SceneObject& object, const Rect& viewport, int x, int y, double& best) {
    const MeshData& mesh = object.meshData;
    // Dense meshes and imported meshes that need safe selection are judged by a sampled screen
    // box, with no per-face or per-edge work.
    const bool byBox = isDenseMesh(mesh) || importedMeshNeedsSafeSelection(object);
    const ViewProjection view = makeViewProjection(viewport);
    ScreenBox box;

    if (byBox) {
        // A heavy mesh is answered by the box of a sample of its vertices, so a click costs a few
        // thousand projections however large the mesh.
        const std::size_t n = mesh.vertices.size();
        // The stride is rounded up so the sample count stays at or below kPickBoxVertexSamples.
        // For 10000 vertices: (10000+2399)/2400 = 5, so 2000 are projected.
        const std::size_t stride = n > kPickBoxVertexSamples ? (n + kPickBoxVertexSamples - 1) / kPickBoxVertexSamples : 1;
        const ObjectPlacement placement = makeObjectPlacement(object);
        for (std::size_t v = 0; v < n; v += stride) {
            const ScreenProjection p = projectWithDepth(view, placePoint(placement, mesh.vertices[v]));
            if (!isPickable(view, p)) continue;
            box.grow(p.point);
        }
        // Inside the box, widened by 16 px, the click is a hit scored by its distance to the box
        // centre. Of two overlapping heavy meshes, the one whose centre is nearer the click wins.
        if (!box.contains(x, y, kDenseBoxMargin)) return false;
        const Point centre{static_cast<int>((box.minX + box.maxX) / 2), static_cast<int>((box.minY + box.maxY) / 2)};
        best = squaredDistance(centre, x, y);
        return true;
    }

    // Full path: each visible vertex grows the box and is scored with the vertex penalty.
    const ProjectedMesh m = projectMesh(object, viewport);
    for (const ScreenProjection& p : m.points) {
        if (!isPickable(m.view, p)) continue;
        box.grow(p.point);
        best = std::min(best, squaredDistance(p.point, x, y) + kVertexPenalty);
    }
    std::vector<Point> polygon;
    for (const MeshFace& face : mesh.faces) {
        // The first face whose drawn polygon holds the click ends the test as a hit. Its score is
        // the distance to its centre when that centre is visible, otherwise the best vertex score
        // so far.
        if (!buildPickPolygon(face, m, viewport, polygon) || !pointInPolygon(polygon, x, y)) continue;
        Point centre;
        if (faceCentrePixel(object, face, m, centre)) best = std::min(best, squaredDistance(centre, x, y));
        return true;
    }
    // Reached only when no face contains the click; edges then compete with the vertex scores.
    for (const MeshEdge& edge : mesh.edges) {
        double d = 0.0;
        if (edgeDistanceSquared(mesh, edge, m, x, y, d)) best = std::min(best, d + kEdgePenalty);
    }
    // Within the mesh's box plus 12 px, a score up to 3468 (about 59 px) still hits; elsewhere it
    // must be at most 324 (18 px). Example: nearest edge 30 px away scores 900 + 6 = 906, a hit
    // inside the box and a miss outside it.
    return (box.contains(x, y, kMeshBoxMargin) && best <= kPickMeshBoxRadiusSquared) || best <= kPickMeshRadiusSquared;
}

// Control points are scored at plain squared distance and tessellated segments with a penalty, so
// a control point beats a segment at the same distance. It is a hit within 34 px.
bool hitTestCurve(const SceneObject& object, const Rect& viewport, int x, int y, double& best) {
    const CurveData& curve = object.curveData;
    const ViewProjection view = makeViewProjection(viewport);
    const ObjectPlacement placement = makeObjectPlacement(object);
    for (const CurvePoint& point : curve.points) {
        const ScreenProjection p = projectWithDepth(view, placePoint(placement, point.position));
        if (isPickable(view, p)) best = std::min(best, squaredDistance(p.point, x, y));
    }
    const std::vector<Vec3>& line = curve.tessellation;
    auto segment = [&](const Vec3& a, const Vec3& b) {
        Point from;
        Point to;
        // Each segment is clipped at the near plane, so a segment partly behind the camera is
        // measured along its visible part only.
        if (projectSegment(view, placePoint(placement, a), placePoint(placement, b), from, to)) {
            best = std::min(best, pointSegmentDistanceSquared(from, to, x, y) + kCurveSegmentPenalty);
        }
    };
    for (std::size_t i = 1; i < line.size(); ++i) segment(line[i - 1], line[i]);
    // A closed curve is drawn with its closing segment, so it can be clicked there too.
    if (curve.closed && line.size() > 2) segment(line.back(), line.front());
    return best <= kPickPointRadiusSquared;
}

}  // namespace

// Meshes and texts with vertices use the mesh test and curves use the curve test. Anything else,
// including a mesh or text with no vertices, is hit by its origin within 34 px.
bool hitTestObject(const SceneObject& object, const Rect& viewport, int x, int y, double& outBest) {
    // Reset first, so the caller reads the sentinel for a hidden or missed object.
    outBest = kNothingMeasured;
    if (!isEffectivelyVisible(object)) return false;
    const bool meshLike = object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
    if (meshLike && !object.meshData.vertices.empty()) return hitTestMesh(object, viewport, x, y, outBest);
    if (object.kind == ObjectKind::Curve) return hitTestCurve(object, viewport, x, y, outBest);
    const ViewProjection view = makeViewProjection(viewport);
    const ScreenProjection p = projectWithDepth(view, object.transform.position);
    if (!isPickable(view, p)) return false;
    outBest = squaredDistance(p.point, x, y);
    return outBest <= kPickPointRadiusSquared;
}

// ===== Object picking ============================================================================

namespace {

// A curve without control points makes Edit Curve drop back to Object mode when picked, and
// curve-point picking refuses it.
bool hasCurvePoints(const SceneObject& object) {
    return object.kind == ObjectKind::Curve && !object.curveData.points.empty();
}

// getKeyState reports a pressed key with the high bit set, which makes the value negative.
bool isShiftDown() { return getKeyState(VK_SHIFT) < 0; }

}  // namespace

namespace {

// The object nearest the point among those it hits; null when it hits none.
const SceneObject* findObjectAt(int x, int y) {
    const EffectiveFlagsScope effectiveFlags;  // one pass over the hierarchy for every object tested
    const Rect viewport = viewportClientRect();
    const SceneObject* winner = nullptr;
    double winnerScore = kNothingMeasured;
    for (const SceneObject& object : appState.project.scene.objects) {
        double score = kNothingMeasured;
        if (!hitTestObject(object, viewport, x, y, score)) continue;
        // Strict less-than keeps the earlier object in scene order when scores tie.
        if (!winner || score < winnerScore) {
            winner = &object;
            winnerScore = score;
        }
    }
    return winner;
}

}  // namespace

void pickObjectAt(int x, int y) {
    AppState& state = appState;
    const SceneObject* winner = findObjectAt(x, y);
    if (!winner) {
        setStatusText(L"\u25CF  No object under cursor");
        return;
    }
    // Picking the object that is already selected keeps its component selection and interaction
    // mode; only the status and viewport refresh.
    if (winner->id == state.selectedObjectId) {
        refreshStatusAndViewport();
    } else {
        state.selectedObjectId = winner->id;
        // Component indices belong to the previous object, so any change of object clears them.
        clearComponentSelection();
        // The edit mode is left only when the new object cannot be edited in it; otherwise the
        // mode stays.
        const bool leaveEditMesh = state.interactionMode == InteractionMode::EditMesh && !isEditMeshCandidate(*winner);
        const bool leaveEditCurve = state.interactionMode == InteractionMode::EditCurve && !hasCurvePoints(*winner);
        if (leaveEditMesh || leaveEditCurve) {
            state.interactionMode = InteractionMode::Object;
            invalidateToolButtons();
        }
        refreshOutliner();  // its highlighted row follows the selection
        refreshInspectorAndStatus();
    }
    // Set in both branches, after their refresh calls.
    setStatusText(importedMeshNeedsSafeSelection(*winner) ? L"\u25CF  Viewport selected imported mesh using Phase 65.5.1 safe object/gizmo "
                               L"selection; Object Mode transforms remain available."
                             : L"\u25CF  Viewport selected object");
}

// ===== Component picking =========================================================================

void pickMeshComponentAt(int x, int y) {
    AppState& state = appState;
    SceneObject* object = findObjectById(state.selectedObjectId);
    if (!object || !isEditMeshCandidate(*object)) {
        setStatusText(L"\u25CF  No editable mesh component under selection");
        return;
    }
    std::wstring reason;
    // When the mesh refuses component editing, any component selection is dropped and the reason
    // is shown.
    if (!canEditMeshComponents(*object, &reason)) {
        clearComponentSelection();
        setStatusText(L"\u25CF  " + reason);
        refreshInspectorAndStatus();
        return;
    }
    const bool shift = isShiftDown();
    const Rect viewport = viewportClientRect();
    const MeshData& mesh = object->meshData;
    const ProjectedMesh m = projectMesh(*object, viewport);
    const ComponentMode mode = state.componentMode;

    // -1 means no winner. consider keeps the first of equally near candidates because its
    // comparison is strict.
    std::int32_t winner = -1;
    double best = kNothingMeasured;
    auto consider = [&](std::size_t index, double d) {
        if (d < best) {
            best = d;
            winner = static_cast<std::int32_t>(index);
        }
    };
    if (mode == ComponentMode::Vertex) {
        for (std::size_t v = 0; v < m.points.size(); ++v) {
            if (isPickable(m.view, m.points[v])) consider(v, squaredDistance(m.points[v].point, x, y));
        }
        // Vertices, and edges below, must be within 18 px of the click.
        if (best > kPickMeshRadiusSquared) winner = -1;
    } else if (mode == ComponentMode::Edge) {
        for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
            double d = 0.0;
            if (edgeDistanceSquared(mesh, mesh.edges[e], m, x, y, d)) consider(e, d);
        }
        if (best > kPickMeshRadiusSquared) winner = -1;
    } else {
        std::vector<Point> polygon;
        for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
            const MeshFace& face = mesh.faces[f];
            Point centre;
            // A face whose centre is behind the camera is skipped, even when its polygon holds the
            // click.
            if (!faceCentrePixel(*object, face, m, centre)) continue;
            const double d = squaredDistance(centre, x, y);
            const bool inside = buildPickPolygon(face, m, viewport, polygon) && pointInPolygon(polygon, x, y);
            // Candidates compete by centre distance with no further cutoff. A click inside a large
            // face picks it however far away its centre is, unless another candidate's centre is
            // nearer.
            if (inside || d <= kPickFaceCentreRadiusSquared) consider(f, d);
        }
    }

    if (winner < 0) {
        // A Shift-click on nothing leaves the selection untouched; a plain miss clears it.
        if (shift) return;
        clearComponentSelection();
        refreshInspectorAndStatus();
        return;
    }
    // Faces are the default list, so any mode other than Vertex or Edge acts on faces, matching
    // the picking above.
    std::vector<std::int32_t>* list = &state.selectedFaces;
    const wchar_t* status = L"\u25CF  Viewport selected face";
    if (mode == ComponentMode::Vertex) {
        list = &state.selectedVertices;
        status = L"\u25CF  Viewport selected vertex";
    } else if (mode == ComponentMode::Edge) {
        list = &state.selectedEdges;
        status = L"\u25CF  Viewport selected edge";
    }
    // A plain click limits the selection to one component kind by emptying the other two lists;
    // Shift leaves them as they are.
    if (!shift) {
        for (std::vector<std::int32_t>* other : {&state.selectedVertices, &state.selectedEdges, &state.selectedFaces}) {
            if (other != list) other->clear();
        }
    }
    selectComponentIndex(*list, winner, shift);
    refreshInspectorAndStatus();
    setStatusText(status);
}

// ===== Curve-point picking =======================================================================

void pickCurvePointAt(int x, int y) {
    AppState& state = appState;
    const SceneObject* object = findObjectById(state.selectedObjectId);
    if (!object || !hasCurvePoints(*object)) {
        setStatusText(L"\u25CF  No editable curve point under selection");
        return;
    }
    const bool shift = isShiftDown();
    const ViewProjection view = makeViewProjection(viewportClientRect());
    const ObjectPlacement placement = makeObjectPlacement(*object);
    std::int32_t winner = -1;
    double best = kNothingMeasured;
    const std::vector<CurvePoint>& points = object->curveData.points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ScreenProjection p = projectWithDepth(view, placePoint(placement, points[i].position));
        if (!isPickable(view, p)) continue;
        const double d = squaredDistance(p.point, x, y);
        if (d < best) {
            best = d;
            winner = static_cast<std::int32_t>(i);
        }
    }
    // Curve points must be within 20 px; the nearest pickable point wins, and the earlier one on
    // ties.
    if (best > kPickCurvePointRadiusSquared) winner = -1;
    if (winner < 0) {
        if (shift) return;
        state.selectedCurvePoints.clear();
        refreshInspectorAndStatus();
        return;
    }
    selectComponentIndex(state.selectedCurvePoints, winner, shift);
    refreshInspectorAndStatus();
    setStatusText(L"\u25CF  Viewport selected curve point");
}

}  // namespace bh
