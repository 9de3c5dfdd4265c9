/*
 * Draws the grid, the two axis lines, the origin cross and the labels through one view projection
 * of the viewport. Each pen lives in its own block, so it is released before the next colour is
 * set.
 */
#include "viewport/groundGrid.h"

#include "platform/gdiObjects.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

void drawGroundGrid(DcHandle dc, const Rect& viewport) {
    const ViewProjection view = makeViewProjection(viewport);
    // Draws nothing for a segment that projectSegment rejects.
    auto line = [&](const Vec3& a, const Vec3& b) {
        Point from;
        Point to;
        if (projectSegment(view, a, b, from, to)) drawScreenLine(dc, from, to);
    };
    {
        ScopedPen pen(dc, PS_SOLID, 1, rgb(42, 50, 63));
        // i from -10 to 10 gives 21 lines along each axis, one unit apart.
        for (int i = -10; i <= 10; ++i) {
            line({static_cast<double>(i), 0.0, -10.0}, {static_cast<double>(i), 0.0, 10.0});
            line({-10.0, 0.0, static_cast<double>(i)}, {10.0, 0.0, static_cast<double>(i)});
        }
    }
    {
        // Drawn after the grid, so it covers the grid line at z = 0.
        ScopedPen pen(dc, PS_SOLID, 2, rgb(220, 82, 82));
        line({-10.0, 0.0, 0.0}, {10.0, 0.0, 0.0});
    }
    {
        ScopedPen pen(dc, PS_SOLID, 2, rgb(67, 141, 255));
        line({0.0, 0.0, -10.0}, {0.0, 0.0, 10.0});
    }
    // Tested once and reused for both the cross and the Origin label.
    const bool originShown = !isBehindViewer(view, {0.0, 0.0, 0.0});
    const Point o = projectPoint(view, {0.0, 0.0, 0.0});
    if (originShown) {
        ScopedPen pen(dc, PS_SOLID, 2, rgb(235, 241, 250));
        // Arms of 6 pixels each side make a 13-pixel cross.
        drawScreenLine(dc, {o.x - 6, o.y}, {o.x + 6, o.y});
        drawScreenLine(dc, {o.x, o.y - 6}, {o.x, o.y + 6});
    }
    const FontHandle font = smallFontOrDefault();
    auto label = [&](const Vec3& at, const wchar_t* text, ColorRef color) {
        if (isBehindViewer(view, at)) return;
        const Point p = projectPoint(view, at);
        drawMarkerLabel(dc, p.x, p.y, text, color, font);
    };
    // Placed half a unit past each axis end; a label behind the viewer is skipped.
    label({10.5, 0.0, 0.0}, L"X", rgb(235, 110, 110));
    label({0.0, 0.0, 10.5}, L"Z", rgb(110, 168, 255));
    if (originShown) drawMarkerLabel(dc, o.x + 8, o.y - 16, L"Origin", rgb(220, 230, 244), font);
}

}  // namespace bh
