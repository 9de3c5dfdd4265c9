// Sections: shared placement · placeholder family · curves and text · icons and proxy
#include "viewport/objectDrawers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "viewport/meshPolygons.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

// ===== Shared placement ==========================================================================

namespace {

// A selected placeholder is outlined 3 pixels wide in this colour, else 1 pixel in its own.
constexpr ColorRef kPlaceholderSelectedPen = rgb(168, 214, 255);

// Projects object-local points placed by the object's transform.
struct ObjectProjector {
    // The object's transform as a placement; drawCurveObject uses it directly to place points in
    // world space before clipping them, without projecting.
    ObjectPlacement placement;
    // The viewport's projection; drawCurveObject passes it to projectSegment and isBehindViewer.
    ViewProjection view;
    // Places a local point into world space, then projects it. No behind-viewer test is made here,
    // so drawCurveObject tests each control point itself before calling this.
    Point operator()(const Vec3& local) const { return projectPoint(view, placePoint(placement, local)); }
};

// Built once per draw call and reused for every vertex of the shape.
ObjectProjector makeProjector(const Rect& viewport, const SceneObject& object) {
    return {makeObjectPlacement(object), makeViewProjection(viewport)};
}

// Projects the object's raw position with projectToScreen rather than through an ObjectProjector;
// it anchors icons, labels and the sphere.
Point projectedPosition(const Rect& viewport, const SceneObject& object) {
    return projectToScreen(object.transform.position, viewport);
}

ColorRef materialColor(const SceneObject& object) {
    return rgb(object.material.r, object.material.g, object.material.b);
}

// Returns n points evenly spaced by angle, starting at +X (a = 0) and turning toward +Z. With n =
// 18 the step is 20°, so ring[9] is at 180° (-X) and ring[4] and ring[13] are at 80° and 260°.
// Callers index up to 13, so n must exceed that.
std::vector<Point> projectRing(const ObjectProjector& project, int n, double radius, double y, double tilt) {
    // tilt scales the sine into y as well (the torus rings bulge), 0 for a flat ring.
    std::vector<Point> ring;
    ring.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = i * 2.0 * kPi / n;
        // With tilt 0.18 the point at 90° sits 0.18 above y and the point at 270° sits 0.18 below
        // it.
        ring.push_back(project({radius * std::cos(a), y + tilt * std::sin(a), radius * std::sin(a)}));
    }
    return ring;
}

}  // namespace

// Moves each channel from the base toward c by k: k = 0 gives the base and k = 1 gives c. For
// example, r = 200 with k = 0.52 gives (200 − 14) × 0.52 + 14 = 110.72, which becomes 110. Results
// are masked to 8 bits, not clamped: 496 becomes 240.
ColorRef blendPlaceholderColor(int r, int g, int b, double k) {
    auto channel = [k](int c, int base) {
        const double v = (static_cast<double>(c) - base) * k + base;
        // A non-finite or huge value returns the base, which keeps the long long conversion in
        // range.
        if (!std::isfinite(v) || std::fabs(v) > 1e18) return base;
        return static_cast<int>(static_cast<long long>(v) & 0xFF);
    };
    return rgb(channel(r, 14), channel(g, 18), channel(b, 26));
}

// ===== Placeholder family ========================================================================

namespace {

ColorRef blendedMaterial(const SceneObject& object, double k) {
    return blendPlaceholderColor(object.material.r, object.material.g, object.material.b, k);
}

}  // namespace

// The cone is a ring of radius 0.5 at y = −0.55 with its apex at 0.72. It is filled first so that
// the ring and the slant lines are drawn over the fill.
void drawConePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    const ObjectProjector project = makeProjector(viewport, object);
    const std::vector<Point> ring = projectRing(project, 18, 0.5, -0.55, 0.0);
    const Point apex = project({0.0, 0.72, 0.0});
    // The pen and brush stay selected until the function returns.
    ScopedPen pen(dc, PS_SOLID, selected ? 3 : 1, selected ? kPlaceholderSelectedPen : rgb(245, 204, 198));
    ScopedBrush brush(dc, blendedMaterial(object, 0.52));
    // The only fill is the triangle from the apex to ring points 1 and 9, at 20° and 180°.
    fillScreenPolygon(dc, {apex, ring[1], ring[9]});
    drawClosedRing(dc, ring);
    // Four slant lines run to the points at 0°, 80°, 180° and 260°.
    for (int k : {0, 4, 9, 13}) drawScreenLine(dc, apex, ring[static_cast<std::size_t>(k)]);
}

void drawCylinderPlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    const ObjectProjector project = makeProjector(viewport, object);
    const std::vector<Point> top = projectRing(project, 18, 0.46, 0.55, 0.0);
    const std::vector<Point> bottom = projectRing(project, 18, 0.46, -0.55, 0.0);
    ScopedPen pen(dc, PS_SOLID, selected ? 3 : 1, selected ? kPlaceholderSelectedPen : rgb(235, 220, 198));
    ScopedBrush brush(dc, blendedMaterial(object, 0.46));
    // The side silhouette is the quad between the 0° and 180° points of both rings.
    fillScreenPolygon(dc, {bottom[0], bottom[9], top[9], top[0]});
    drawClosedRing(dc, top);
    drawClosedRing(dc, bottom);
    for (int k : {0, 4, 9, 13}) drawScreenLine(dc, bottom[static_cast<std::size_t>(k)], top[static_cast<std::size_t>(k)]);
}

// Two tilted rings, outer 0.75 and inner 0.36, joined by 36 filled quads.
void drawTorusPlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    const ObjectProjector project = makeProjector(viewport, object);
    const std::vector<Point> outer = projectRing(project, 36, 0.75, 0.0, 0.18);
    const std::vector<Point> inner = projectRing(project, 36, 0.36, 0.0, 0.08);
    ScopedPen pen(dc, PS_SOLID, selected ? 3 : 1, selected ? kPlaceholderSelectedPen : rgb(180, 235, 250));
    ScopedBrush brush(dc, blendedMaterial(object, 0.48));
    for (std::size_t i = 0; i < 36; ++i) {
        // Wraps at the end, so quad 35 joins back to point 0.
        const std::size_t j = (i + 1) % 36;
        fillScreenPolygon(dc, {outer[i], outer[j], inner[j], inner[i]});
    }
    drawClosedRing(dc, outer);
    drawClosedRing(dc, inner);
}

// A ±0.8 square on local y = 0, filled with the undimmed material colour.
void drawPlanePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    const ObjectProjector project = makeProjector(viewport, object);
    ScopedPen pen(dc, PS_SOLID, selected ? 3 : 1, selected ? kPlaceholderSelectedPen : rgb(196, 220, 210));
    ScopedBrush brush(dc, materialColor(object));
    fillScreenPolygon(dc, {project({-0.8, 0.0, -0.8}), project({0.8, 0.0, -0.8}), project({0.8, 0.0, 0.8}),
                           project({-0.8, 0.0, 0.8})});
}

// Drawn in screen space around the projected centre, so rotation does not change it. For zoom 1
// and scale 1, r = 42, R = 42 and V = 34.
void drawSpherePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    if (isBehindViewer(object.transform.position)) return;
    const Point p = projectedPosition(viewport, object);
    const Vec3& s = object.transform.scale;
    double r = std::clamp(appState.viewZoom, 0.35, 2.0) * 42.0 * ((s.x + s.y + s.z) / 3.0);
    if (!std::isfinite(r)) r = 12.0;  // a NaN zoom or scale draws the smallest sphere
    // The clamp keeps the int casts in range, and a negative mean scale still draws the 12-pixel
    // minimum.
    r = std::clamp(r, 12.0, static_cast<double>(kMaxScreenCoordinate));
    const int R = static_cast<int>(r);
    const int V = static_cast<int>(0.82 * r);
    ScopedPen pen(dc, PS_SOLID, selected ? 3 : 1, selected ? kPlaceholderSelectedPen : rgb(220, 210, 245));
    ScopedBrush brush(dc, materialColor(object));
    ellipse(dc, p.x - R, p.y - V, p.x + R, p.y + V);
    // The arc of an ellipse inset 8 pixels horizontally, running between the ends of the
    // horizontal diameter.
    arc(dc, p.x - R + 8, p.y - V, p.x + R - 8, p.y + V, p.x - R, p.y, p.x + R, p.y);
    drawScreenLine(dc, {p.x - R, p.y}, {p.x + R, p.y});
    drawScreenLine(dc, {p.x, p.y - V}, {p.x, p.y + V});
}

namespace {

// Unit cube corners: indices 0–3 lie at z = −0.5 and 4–7 at z = +0.5, with the same x, y order.
// The proxy picks lo or hi from the sign of each coordinate.
const Vec3 kBoxCorners[8] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                             {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5}};
// Four edges around the back face, four around the front, and four joining i to i + 4.
const int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

void drawBoxEdges(DcHandle dc, const Point (&corners)[8]) {
    for (const auto& e : kBoxEdges) drawScreenLine(dc, corners[e[0]], corners[e[1]]);
}

}  // namespace

// The block ends the first pen and brush before the thin selection pen is selected.
void drawCubePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    const ObjectProjector project = makeProjector(viewport, object);
    Point c[8];
    for (int i = 0; i < 8; ++i) c[i] = project(kBoxCorners[i]);
    {
        ScopedPen pen(dc, PS_SOLID, selected ? 3 : 1, selected ? kPlaceholderSelectedPen : rgb(210, 222, 245));
        ScopedBrush brush(dc, materialColor(object));
        // The +X, +Z and +Y faces in this order, whatever the view: a placeholder has no depth test.
        fillScreenPolygon(dc, {c[1], c[2], c[6], c[5]});
        fillScreenPolygon(dc, {c[4], c[5], c[6], c[7]});
        fillScreenPolygon(dc, {c[3], c[2], c[6], c[7]});
        drawBoxEdges(dc, c);
    }
    if (selected) {
        ScopedPen pen(dc, PS_SOLID, 1, rgb(112, 180, 255));
        // A 1-pixel lighter line is drawn over the 3-pixel selection edges.
        drawBoxEdges(dc, c);
    }
}

// ===== Curves and text ===========================================================================

void drawCurveObject(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    // The polyline is clipped segment by segment in world space; control points are drawn when the
    // curve is selected or in Edit Curve mode; the label is drawn only when selected.
    const ObjectProjector project = makeProjector(viewport, object);
    const CurveData& curve = object.curveData;
    const ColorRef c = selected ? rgb(255, 224, 98) : rgb(105, 210, 255);
    ScopedPen linePen(dc, PS_SOLID, selected ? 3 : 2, c);
    // With fewer than two tessellated points no line is drawn.
    if (curve.tessellation.size() >= 2) {
        std::vector<Vec3> world;
        // The extra slot holds the closing point.
        world.reserve(curve.tessellation.size() + 1);
        for (const Vec3& t : curve.tessellation) world.push_back(placePoint(project.placement, t));
        // A closed curve of only two points is not closed, since that would retrace its one
        // segment.
        if (curve.closed && curve.tessellation.size() > 2) world.push_back(world.front());
        for (std::size_t i = 0; i + 1 < world.size(); ++i) {
            Point from;
            Point to;
            if (projectSegment(project.view, world[i], world[i + 1], from, to)) drawScreenLine(dc, from, to);
        }
    }
    if (selected || appState.interactionMode == InteractionMode::EditCurve) {
        for (const CurvePoint& cp : curve.points) {
            // The test is made in world space because the projector makes none. The handles are
            // not tested separately.
            if (isBehindViewer(project.view, placePoint(project.placement, cp.position))) continue;
            const Point p = project(cp.position);
            if (selected && (curve.type == L"Bezier" || cp.handleType == L"Bezier")) {
                ScopedPen dotted(dc, PS_DOT, 1, rgb(125, 150, 180));
                ScopedBrush hollow(dc);
                const Point hIn = project(cp.position + cp.handleIn);
                const Point hOut = project(cp.position + cp.handleOut);
                drawScreenLine(dc, hIn, p);
                drawScreenLine(dc, p, hOut);
                // Handle circles are about 7 pixels across; the control points are about 9.
                for (const Point& h : {hIn, hOut}) ellipse(dc, h.x - 3, h.y - 3, h.x + 4, h.y + 4);
            }
            // Selected after the hollow brush's scope has ended, so each point is filled in the
            // curve colour.
            ScopedBrush brush(dc, c);
            ellipse(dc, p.x - 4, p.y - 4, p.x + 5, p.y + 5);
        }
    }
    if (selected && !isBehindViewer(project.view, object.transform.position)) {
        const Point o = projectedPosition(viewport, object);
        drawOverlayText(dc, o.x + 12, o.y - 22, curve.type + L" curve", rgb(255, 235, 140), smallFontOrDefault());
    }
}

// A 92 × 48 plate centred on the projected position.
void drawTextObject(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    if (isBehindViewer(object.transform.position)) return;
    const Point p = projectedPosition(viewport, object);
    const unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // The plate marks the object's spot: it keeps clear of texts placed before it, and the
    // selection frame goes with it.
    const Rect box =
        placeMarkerLabelBox(dc, Rect{p.x - 46, p.y - 24, p.x + 46, p.y + 24}, L"Text", titleFontOrDefault(), format);
    drawViewportTextBox(dc, box, L"Text", selected ? rgb(255, 230, 120) : materialColor(object), titleFontOrDefault(),
                        format);
    // The frame follows the box as placed, so it moves with the plate when the plate was moved
    // clear.
    if (selected) {
        ScopedPen pen(dc, PS_SOLID, 1, rgb(168, 214, 255));
        ScopedBrush hollow(dc);
        roundRect(dc, box.left, box.top, box.right, box.bottom, 8, 8);
    }
}

// ===== Icons and proxy ===========================================================================

void drawObjectIcon(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    // Also the camera being looked through: it sits at its own eye.
    if (isBehindViewer(object.transform.position)) return;
    const Point p = projectedPosition(viewport, object);
    // The selected gold takes precedence over the camera blue; every other unselected kind is
    // yellow.
    ColorRef color = rgb(255, 226, 112);
    if (selected) {
        color = rgb(255, 211, 86);
    } else if (object.kind == ObjectKind::Camera) {
        color = rgb(140, 210, 255);
    }
    ScopedPen pen(dc, PS_SOLID, selected ? 3 : 2, color);
    ScopedBrush brush(dc, rgb(23, 29, 38));
    // A 30 × 20 body with a lens to its right, from x + 15 to x + 27.
    if (object.kind == ObjectKind::Camera) {
        roundRect(dc, p.x - 15, p.y - 10, p.x + 15, p.y + 10, 5, 5);
        drawScreenLine(dc, {p.x + 15, p.y - 8}, {p.x + 27, p.y - 16});
        drawScreenLine(dc, {p.x + 27, p.y - 16}, {p.x + 27, p.y + 16});
        drawScreenLine(dc, {p.x + 27, p.y + 16}, {p.x + 15, p.y + 8});
    } else if (object.kind == ObjectKind::Light) {
        // A 24-pixel circle crossed by 44-pixel lines.
        ellipse(dc, p.x - 12, p.y - 12, p.x + 12, p.y + 12);
        drawScreenLine(dc, {p.x - 22, p.y}, {p.x + 22, p.y});
        drawScreenLine(dc, {p.x, p.y - 22}, {p.x, p.y + 22});
    } else {
        rectangle(dc, p.x - 7, p.y - 7, p.x + 7, p.y + 7);
    }
}

void drawHeavyMeshProxy(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    const MeshData& mesh = object.meshData;
    // Without vertices the mesh has no bounds, so the unit cube is drawn instead.
    if (mesh.vertices.empty()) {
        drawCubePlaceholder(dc, viewport, object, selected);
        return;
    }
    const auto [lo, hi] = meshBounds(mesh);
    const ObjectProjector project = makeProjector(viewport, object);
    Point c[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3& unit = kBoxCorners[i];
        // Each unit corner takes lo on its negative axes and hi on its positive ones, giving the
        // placed bounding box.
        c[i] = project({unit.x < 0 ? lo.x : hi.x, unit.y < 0 ? lo.y : hi.y, unit.z < 0 ? lo.z : hi.z});
    }
    {
        // Edges only, no fill; the pen is released before the label is drawn.
        ScopedPen pen(dc, PS_SOLID, selected ? 2 : 1, selected ? rgb(255, 224, 98) : rgb(96, 132, 166));
        drawBoxEdges(dc, c);
    }
    // The box is still drawn when the origin is behind the viewer; only the label is skipped.
    if (isBehindViewer(project.view, object.transform.position)) return;
    const Point p = projectedPosition(viewport, object);
    // The label is placed through the overlay reservations, so it may move down or right clear of
    // earlier texts and the gizmo.
    drawOverlayText(dc, p.x + 10, p.y + 12,
                    L"Phase 65.2 preview proxy: " + std::to_wstring(mesh.vertices.size()) + L" verts / " +
                        std::to_wstring(mesh.faces.size()) + L" tris",
                    selected ? rgb(255, 232, 128) : rgb(168, 188, 214), smallFontOrDefault());
}

}  // namespace bh
