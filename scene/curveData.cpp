/*
 * Turns a curve's control points into a sampled polyline with bounds and a one-line summary, and
 * supplies the starting curve for each curve type. rebuildCurveTessellation normalises the points
 * and resolution, then hands the curve to the circle sampler or the segment sampler, both of which
 * append to the cleared tessellation. It then derives the bounds and validation text from that
 * polyline.
 */
#include "scene/curveData.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "scene/documentRecords.h"
#include "scene/numberText.h"

namespace bh {

bool operator==(const CurvePoint& a, const CurvePoint& b) {
    return std::tie(a.position, a.handleIn, a.handleOut, a.handleType) ==
           std::tie(b.position, b.handleIn, b.handleOut, b.handleType);
}
bool operator!=(const CurvePoint& a, const CurvePoint& b) { return !(a == b); }

// The derived fields take part too, so two curves with equal points compare unequal while only one
// of them has been rebuilt.
bool operator==(const CurveData& a, const CurveData& b) {
    return std::tie(a.schema, a.type, a.points, a.closed, a.bevelRadius, a.extrusion, a.resolution,
                    a.tessellation, a.boundsMin, a.boundsMax, a.boundsValid, a.validation) ==
           std::tie(b.schema, b.type, b.points, b.closed, b.bevelRadius, b.extrusion, b.resolution,
                    b.tessellation, b.boundsMin, b.boundsMax, b.boundsValid, b.validation);
}
bool operator!=(const CurveData& a, const CurveData& b) { return !(a == b); }

namespace {

CurvePoint makePoint(Vec3 position, Vec3 handleIn, Vec3 handleOut, const wchar_t* handleType) {
    CurvePoint p;
    p.position = position;
    p.handleIn = handleIn;
    p.handleOut = handleOut;
    p.handleType = handleType;
    return p;
}

// Cubic Bernstein form: t = 0 gives a, t = 1 gives b, and at t = 0.5 the four weights are 1/8,
// 3/8, 3/8 and 1/8.
Vec3 cubicPoint(const Vec3& a, const Vec3& c1, const Vec3& c2, const Vec3& b, double t) {
    const double u = 1.0 - t;
    return a * (u * u * u) + c1 * (3.0 * u * u * t) + c2 * (3.0 * u * t * t) + b * (t * t * t);
}

// Fits an axis-aligned ellipse in the XY plane: the centre is the mean of the positions, each
// radius the largest distance from it along that axis, and the handles are ignored; the points
// must not be empty. For the default circle, points at ±0.7 give centre 0 and radii 0.7.
void tessellateCircle(CurveData& curve) {
    Vec3 center;
    for (const CurvePoint& p : curve.points) center = center + p.position;
    center = center * (1.0 / static_cast<double>(curve.points.size()));
    double rx = 0.0;
    double ry = 0.0;
    for (const CurvePoint& p : curve.points) {
        rx = std::max(rx, std::fabs(p.position.x - center.x));
        ry = std::max(ry, std::fabs(p.position.y - center.y));
    }
    // A floor of 0.1 keeps the ellipse open when every point shares one x or one y.
    rx = std::max(rx, 0.1);
    ry = std::max(ry, 0.1);
    // Resolution 32 gives 64 samples, and resolution 2 gives 4, raised to 12; the first sample is
    // not repeated at the end.
    const int n = std::clamp(2 * curve.resolution, 12, 128);
    for (int i = 0; i < n; ++i) {
        const double a = i * 2.0 * kPi / n;
        curve.tessellation.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a), center.z});
    }
}

void tessellateSegments(CurveData& curve) {
    const std::size_t n = curve.points.size();
    // A closed curve of two points is sampled as open, with one segment; four points give four
    // segments when closed and three when open.
    const std::size_t segments = (curve.closed && n > 2) ? n : (n > 0 ? n - 1 : 0);
    for (std::size_t s = 0; s < segments; ++s) {
        const CurvePoint& a = curve.points[s];
        const CurvePoint& b = curve.points[(s + 1) % n];
        const bool cubic =
            curve.type == L"Bezier" || a.handleType == L"Bezier" || b.handleType == L"Bezier";
        const int steps = cubic ? curve.resolution : 1;
        // After the first segment, j starts at 1 so the point two segments share is stored once.
        // An open two-point Bezier at resolution 16 yields 17 samples, and a closed curve ends on
        // its first point again.
        for (int j = (s == 0 ? 0 : 1); j <= steps; ++j) {
            if (!cubic) {
                curve.tessellation.push_back(j == 0 ? a.position : b.position);
                continue;
            }
            const double t = static_cast<double>(j) / steps;
            // Handles are offsets, so adding them to the positions gives the inner control points.
            curve.tessellation.push_back(cubicPoint(a.position, a.position + a.handleOut,
                                                    b.position + b.handleIn, b.position, t));
        }
    }
}

}  // namespace

CurveData makeDefaultCurveData(const std::wstring& type) {
    CurveData curve;
    if (type == L"Bezier") {
        curve.type = L"Bezier";
        curve.points = {makePoint({-0.8, 0, 0}, {-0.3, 0, 0}, {0.3, 0.45, 0}, L"Bezier"),
                        makePoint({0.8, 0, 0}, {-0.3, -0.45, 0}, {0.3, 0, 0}, L"Bezier")};
    } else if (type == L"Circle") {
        curve.type = L"Circle";
        curve.closed = true;
        curve.resolution = 32;
        curve.points = {makePoint({0.7, 0, 0}, {0, -0.35, 0}, {0, 0.35, 0}, L"Auto"),
                        makePoint({0, 0.7, 0}, {0.35, 0, 0}, {-0.35, 0, 0}, L"Auto"),
                        makePoint({-0.7, 0, 0}, {0, 0.35, 0}, {0, -0.35, 0}, L"Auto"),
                        makePoint({0, -0.7, 0}, {-0.35, 0, 0}, {0.35, 0, 0}, L"Auto")};
    } else if (type == L"Rectangle") {
        curve.type = L"Rectangle";
        curve.closed = true;
        curve.points = {makePoint({-0.75, -0.45, 0}, {}, {}, L"Corner"),
                        makePoint({0.75, -0.45, 0}, {}, {}, L"Corner"),
                        makePoint({0.75, 0.45, 0}, {}, {}, L"Corner"),
                        makePoint({-0.75, 0.45, 0}, {}, {}, L"Corner")};
    } else {
        curve.type = L"Line";
        curve.points = {makePoint({-0.75, 0, 0}, {-0.25, 0, 0}, {0.25, 0, 0}, L"Linear"),
                        makePoint({0.75, 0, 0}, {-0.25, 0, 0}, {0.25, 0, 0}, L"Linear")};
    }
    return curve;
}

void applyDefaultCurve(SceneObject& object, const std::wstring& type) {
    // The whole CurveData is replaced, so the earlier closed flag, bevel and extrusion are lost.
    object.curveData = makeDefaultCurveData(type);
    rebuildCurveTessellation(object);
}

void rebuildCurveTessellation(SceneObject& object) {
    CurveData& curve = object.curveData;
    curve.tessellation.clear();
    curve.boundsValid = false;
    if (object.kind != ObjectKind::Curve || curve.points.empty()) {
        curve.validation = L"No curve data";
        return;
    }
    // The points beyond the limit are dropped from the curve itself, not only from the sampling.
    if (curve.points.size() > kMaxCurvePoints) curve.points.resize(kMaxCurvePoints);
    curve.resolution = std::clamp(curve.resolution, 2, 64);

    if (curve.type == L"Circle" && curve.points.size() >= 2) {
        tessellateCircle(curve);
    } else {
        tessellateSegments(curve);
    }
    // Reached with a single point, where the segment count is zero; the polyline then holds that
    // point, and the bounds collapse onto it.
    if (curve.tessellation.empty()) {
        for (const CurvePoint& p : curve.points) curve.tessellation.push_back(p.position);
    }
    if (!curve.tessellation.empty()) {
        Vec3 lo = curve.tessellation.front();
        Vec3 hi = lo;
        for (const Vec3& v : curve.tessellation) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        curve.boundsMin = lo;
        curve.boundsMax = hi;
        curve.boundsValid = true;
    }
    std::wstring text = L"CurveData v1 | " + curve.type + L" | points " +
                        formatInteger(static_cast<std::int64_t>(curve.points.size())) +
                        L" | tessellated " +
                        formatInteger(static_cast<std::int64_t>(curve.tessellation.size())) + L" | " +
                        (curve.closed ? L"closed" : L"open") + L" | resolution " +
                        formatInteger(curve.resolution);
    // The bevel shows only when positive, and extrusion never appears in the text.
    if (curve.bevelRadius > 0.0) text += L" | bevel " + formatFixed(curve.bevelRadius, 2);
    curve.validation = std::move(text);
}

}  // namespace bh
