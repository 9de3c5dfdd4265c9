#include "viewport/transformGizmo.h"

#include <algorithm>
#include <cmath>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

void drawGizmoAxis(DcHandle dc, Point origin, PenHandle axisPen, Point end) {
    const PenHandle previous = selectObject(dc, axisPen);
    drawScreenLine(dc, origin, end);
    const double dx = static_cast<double>(end.x) - origin.x;
    const double dy = static_cast<double>(end.y) - origin.y;
    const double n = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
    const double ux = dx / n;
    const double uy = dy / n;
    const double bx = end.x - 10.0 * ux;
    const double by = end.y - 10.0 * uy;
    fillScreenPolygon(dc, {end,
                           {toScreenCoordinate(bx - 5.0 * uy), toScreenCoordinate(by + 5.0 * ux)},
                           {toScreenCoordinate(bx + 5.0 * uy), toScreenCoordinate(by - 5.0 * ux)}});
    selectObject(dc, previous);
}

void drawTransformGizmo(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    const ViewProjection view = makeViewProjection(viewport);
    const Vec3& position = selected.transform.position;
    if (isBehindViewer(view, position)) return;
    const Point o = projectPoint(view, position);
    const ColorRef colors[3] = {rgb(235, 78, 78), rgb(86, 210, 120), rgb(86, 150, 255)};
    const wchar_t* names[3] = {L"X", L"Y", L"Z"};
    Point ends[3];
    {
        ScopedBrush brush(dc, rgb(18, 24, 34));
        for (int axis = 1; axis <= 3; ++axis) {
            ends[axis - 1] = computeGizmoAxisEndpoint(view, position, axis, kGizmoAxisLength);
            const int width = static_cast<int>(appState.axisConstraint) == axis ? 3 : 2;
            const PenHandle pen = createPen(PS_SOLID, width, colors[axis - 1]);
            drawGizmoAxis(dc, o, pen, ends[axis - 1]);
            deleteObject(pen);
        }
    }
    {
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
    const FontHandle font = smallFontOrDefault();
    for (int i = 0; i < 3; ++i) drawViewportText(dc, ends[i].x + 4, ends[i].y - 8, names[i], colors[i], font);
}

}  // namespace bh
