// Sections: glyph choice and colours, painters.
#include "shell/iconGlyphs.h"

#include <initializer_list>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "shell/chromeColor.h"
#include "shell/drawingScope.h"

namespace bh {
namespace {

bool inRange(int id, int low, int high) { return id >= low && id <= high; }

// A glyph's box as its drawings name it: the four edges and the centre.
struct GlyphBox {
    int l, t, r, b, cx, cy;
};

GlyphBox glyphBoxOf(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

ColorRef objectColor(ObjectKind objectKind, const std::wstring& label) {
    switch (objectKind) {
        case ObjectKind::Camera: return rgb(145, 218, 255);
        case ObjectKind::Light: return rgb(255, 215, 96);
        case ObjectKind::Group: return rgb(126, 178, 255);
        case ObjectKind::Text: return rgb(255, 229, 112);
        case ObjectKind::Curve: return rgb(105, 210, 255);
        default: break;
    }
    if (label == L"Sphere") return rgb(194, 132, 255);
    if (label == L"Cylinder") return rgb(255, 176, 88);
    if (label == L"Cone") return rgb(255, 120, 110);
    if (label == L"Torus") return rgb(100, 205, 240);
    if (label == L"Plane") return rgb(92, 220, 178);
    return rgb(92, 174, 255);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Glyph choice and colours
// ---------------------------------------------------------------------------------------------

IconGlyph chooseIconGlyph(int id, ObjectKind kind, const std::wstring& label) {
    if (id == 1102 || kind == ObjectKind::Camera) return IconGlyph::Camera;
    if (id == 1103 || id == 1110 || kind == ObjectKind::Light) return IconGlyph::Light;
    if (id == 1801 || kind == ObjectKind::Group || label == L"Group") return IconGlyph::Group;
    if (id == 1802 || id >= 60000) return IconGlyph::Parent;
    if (id == 1803) return IconGlyph::Unparent;
    if (id == 1804) return IconGlyph::Eye;
    if (id == 1805) return IconGlyph::Lock;
    if (id == 1105 || label == L"Plane") return IconGlyph::Plane;
    if (id == 1106 || label == L"Sphere") return IconGlyph::Sphere;
    if (id == 1107 || label == L"Cylinder") return IconGlyph::Cylinder;
    if (id == 1108 || label == L"Cone") return IconGlyph::Cone;
    if (id == 1111 || label == L"Torus") return IconGlyph::Torus;
    if (id == 1109 || kind == ObjectKind::Text) return IconGlyph::Text;
    switch (id) {
        case 1701: return IconGlyph::Pointer;
        case 1702: return IconGlyph::Move;
        case 1703: return IconGlyph::Rotate;
        case 1704: return IconGlyph::Scale;
        case 1730: return IconGlyph::Cube;
        case 1731: return IconGlyph::EditMesh;
        case 1732: return IconGlyph::Vertices;
        case 1733: return IconGlyph::Edge;
        case 1734: return IconGlyph::Face;
        case 1735: return IconGlyph::Clear;
        case 1710: return IconGlyph::FreeAxis;
        case 1711: return IconGlyph::AxisX;
        case 1712: return IconGlyph::AxisY;
        case 1713: return IconGlyph::AxisZ;
        case 1720: return IconGlyph::Snap;
        case 1204: return IconGlyph::Undo;
        case 1205: return IconGlyph::Redo;
        case 1201: return IconGlyph::Duplicate;
        case 1202:
        case 1005: return IconGlyph::Delete;
        case 1003:
        case 1004: return IconGlyph::Save;
        case 1001: return IconGlyph::New;
        case 1002: return IconGlyph::Open;
        case 1502: return IconGlyph::Frame;
        case 1501:
        case 1203: return IconGlyph::Reset;
        case 1503: return IconGlyph::Projection;
        default: break;
    }
    if (inRange(id, 1120, 1123) || id == 1736 || inRange(id, 1760, 1762) || kind == ObjectKind::Curve) {
        switch (id) {
            case 1122: return IconGlyph::CurveCircle;
            case 1123: return IconGlyph::CurveRect;
            case 1121: return IconGlyph::CurveBezier;
            case 1760: return IconGlyph::CurveAddPoint;
            case 1761: return IconGlyph::CurveDeletePoint;
            default: return IconGlyph::CurveLine;
        }
    }
    switch (id) {
        case 1901: return IconGlyph::Modifier;
        case 1902: return IconGlyph::ModifierArray;
        case 1903: return IconGlyph::ModifierBevel;
        case 1904: return IconGlyph::ModifierSolidify;
        case 1301:
        case 7101: return IconGlyph::Check;
        case 7102: return IconGlyph::Cross;
        case 1401:
        case 1402: return IconGlyph::Info;
        default: return IconGlyph::Cube;
    }
}

ColorRef commandAccentColor(int id, bool selected) {
    if (selected) return rgb(245, 250, 255);
    if (id >= 60000 || id == 1802) return rgb(150, 204, 255);
    switch (id) {
        case 1301: return rgb(245, 250, 255);
        case 1001: case 1002: case 1004: case 1005: case 1401: case 1402: return rgb(175, 195, 222);
        case 1003: return rgb(178, 220, 255);
        case 1101: case 1702: case 1731: case 1740: return rgb(92, 174, 255);
        case 1102: case 1504: case 1505: case 1506: return rgb(143, 218, 255);
        case 1103: case 1110: case 1112: case 1113: return rgb(255, 215, 96);
        case 1104: return rgb(160, 174, 196);
        case 1105: case 1704: case 1733: case 1742: return rgb(92, 220, 178);
        case 1106: case 1734: case 1744: return rgb(194, 132, 255);
        case 1107: case 1703: case 1743: return rgb(255, 176, 88);
        case 1108: return rgb(255, 120, 110);
        case 1109: return rgb(255, 229, 112);
        case 1111: case 1901: return rgb(100, 205, 240);
        case 1120: case 1121: case 1122: case 1123: case 1736: case 1760: case 1761: case 1762:
            return rgb(105, 210, 255);
        case 1201: case 1204: case 1205: return rgb(200, 218, 255);
        case 1202: case 1735: return rgb(255, 136, 136);
        case 1203: return rgb(205, 217, 234);
        case 1501: case 1710: case 1730: return rgb(180, 202, 230);
        case 1502: return rgb(140, 210, 255);
        case 1503: return rgb(150, 190, 255);
        case 1510: case 1511: case 1512: case 1513: case 1514: return rgb(160, 204, 255);
        case 1711: return rgb(235, 78, 78);
        case 1712: return rgb(86, 210, 120);
        case 1713: return rgb(86, 150, 255);
        case 1720: case 1732: return rgb(255, 224, 98);
        case 1741: return rgb(255, 110, 110);
        case 1801: return rgb(126, 178, 255);
        case 1803: return rgb(255, 184, 112);
        case 1804: return rgb(165, 220, 255);
        case 1805: return rgb(255, 216, 130);
        case 1902: return rgb(120, 190, 255);
        case 1903: return rgb(255, 188, 112);
        case 1904: return rgb(142, 220, 255);
        case 2102: case 2103: case 2105: case 9010: return rgb(228, 174, 74);
        case 9011: return rgb(255, 216, 112);
        default: break;
    }
    if (inRange(id, 2130, 2135)) return rgb(228, 174, 74);
    if (inRange(id, 2160, 2163) || inRange(id, 2170, 2177) || inRange(id, 2190, 2194)) {
        return rgb(255, 216, 112);
    }
    if (inRange(id, 2195, 2199)) return rgb(138, 226, 255);
    return rgb(190, 210, 238);
}

ColorRef iconGlyphColor(int commandId, ObjectKind objectKind, const std::wstring& label, bool selected) {
    if (commandId != 0) return commandAccentColor(commandId, selected);
    return objectColor(objectKind, label);
}

// ---------------------------------------------------------------------------------------------
// Painters
// ---------------------------------------------------------------------------------------------

namespace {

// The pen, fill and outline-only brushes of one glyph, with the line-art vocabulary the table
// of glyphs is written in. Every call draws with the glyph's pen; `filled` shapes use its brush.
class GlyphPainter {
public:
    GlyphPainter(DcHandle dc, ColorRef colour, int penWidth, ColorRef fill)
        : dc_(dc),
          colour_(colour),
          fillBrush_(createSolidBrush(fill)),
          scope_(dc, createPen(PS_SOLID, penWidth, colour), fillBrush_) {}

    void line(int x1, int y1, int x2, int y2) {
        moveToEx(dc_, x1, y1, nullptr);
        lineTo(dc_, x2, y2);
    }
    void lines(std::initializer_list<Point> points) {
        std::vector<Point> p(points);
        polyline(dc_, p.data(), static_cast<int>(p.size()));
    }
    void plus(int cx, int cy, int arm) {
        line(cx - arm, cy, cx + arm, cy);
        line(cx, cy - arm, cx, cy + arm);
    }
    void cross(int cx, int cy, int arm) {
        line(cx - arm, cy - arm, cx + arm, cy + arm);
        line(cx + arm, cy - arm, cx - arm, cy + arm);
    }
    void shape(std::initializer_list<Point> points, bool filled) {
        Fill fill(*this, filled);
        std::vector<Point> p(points);
        polygon(dc_, p.data(), static_cast<int>(p.size()));
    }
    void box(int l, int t, int r, int b, bool filled) {
        Fill fill(*this, filled);
        rectangle(dc_, l, t, r, b);
    }
    void roundBox(int l, int t, int r, int b, int corner, bool filled) {
        Fill fill(*this, filled);
        roundRect(dc_, l, t, r, b, corner, corner);
    }
    void oval(int l, int t, int r, int b, bool filled) {
        Fill fill(*this, filled);
        ellipse(dc_, l, t, r, b);
    }
    void circle(int cx, int cy, int radius, bool filled) {
        oval(cx - radius, cy - radius, cx + radius, cy + radius, filled);
    }
    void arcOf(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
        arc(dc_, l, t, r, b, xs, ys, xe, ye);
    }
    void bezier(std::initializer_list<Point> points) {
        std::vector<Point> p(points);
        polyBezier(dc_, p.data(), static_cast<int>(p.size()));
    }
    void letter(const Rect& rect, const wchar_t* text) {
        const FontHandle bold = appState.ui.boldFont ? appState.ui.boldFont : getStockFont(DEFAULT_GUI_FONT);
        const FontHandle oldFont = selectObject(dc_, bold);
        const int oldMode = setBkMode(dc_, TRANSPARENT);
        const ColorRef oldColour = setTextColor(dc_, colour_);
        Rect r = rect;
        drawText(dc_, text, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        setTextColor(dc_, oldColour);
        setBkMode(dc_, oldMode);
        selectObject(dc_, oldFont);
    }
    void pixel(int x, int y) { setPixel(dc_, x, y, colour_); }

private:
    // Selects the glyph's fill brush or the null brush for one shape.
    struct Fill {
        GlyphPainter& painter;
        BrushHandle previous;
        Fill(GlyphPainter& p, bool filled) : painter(p) {
            previous = selectObject(p.dc_, filled ? p.fillBrush_ : getStockBrush(NULL_BRUSH));
        }
        ~Fill() { selectObject(painter.dc_, previous); }
    };

    DcHandle dc_;
    ColorRef colour_;
    BrushHandle fillBrush_;  // owned by scope_
    ScopedPenBrush scope_;
};

// The cube: a hexagon with its front edge and the V of its top face.
void drawCube(GlyphPainter& g, const Rect& r, bool filled) {
    const int cx = (r.left + r.right) / 2;
    const int h = r.bottom - r.top;
    g.shape({{cx, r.top + 2}, {r.right - 2, r.top + h / 3}, {r.right - 2, r.bottom - 4}, {cx, r.bottom - 1},
             {r.left + 2, r.bottom - 4}, {r.left + 2, r.top + h / 3}},
            filled);
    g.line(cx, r.top + 2, cx, r.bottom - 1);
    g.lines({{r.left + 2, r.top + h / 3}, {cx, r.top + h / 2}, {r.right - 2, r.top + h / 3}});
}

void drawGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Camera:
            g.roundBox(l + 2, cy - 5, r - 4, cy + 6, 4, true);
            g.shape({{r - 4, cy - 4}, {r + 4, cy - 9}, {r + 4, cy + 10}, {r - 4, cy + 5}}, true);
            break;
        case IconGlyph::Light:
            g.circle(cx, cy, 5, false);
            g.line(cx - 10, cy, cx - 15, cy);
            g.line(cx + 10, cy, cx + 15, cy);
            g.line(cx, cy - 10, cx, cy - 15);
            g.line(cx, cy + 10, cx, cy + 15);
            g.line(cx - 8, cy - 8, cx - 12, cy - 12);
            g.line(cx + 8, cy - 8, cx + 12, cy - 12);
            break;
        case IconGlyph::Group:
            g.roundBox(l + 2, cy - 6, r - 2, cy + 9, 4, false);
            g.lines({{l + 4, cy - 6}, {l + 9, cy - 11}, {cx, cy - 11}, {cx + 3, cy - 6}});
            break;
        case IconGlyph::Parent:
        case IconGlyph::Unparent:
            g.roundBox(l + 3, t + 4, cx + 2, cy + 2, 3, false);
            g.roundBox(cx - 1, cy - 1, r - 3, b - 4, 3, false);
            if (glyph == IconGlyph::Parent) g.line(cx + 2, cy + 1, cx - 1, cy + 1);
            else g.line(cx - 6, cy + 2, cx + 7, cy - 4);
            break;
        case IconGlyph::Eye:
            g.oval(l + 4, cy - 7, r - 4, cy + 7, false);
            g.circle(cx, cy, 4, false);
            break;
        case IconGlyph::Lock:
            g.roundBox(cx - 8, cy - 1, cx + 8, cy + 11, 3, false);
            g.arcOf(cx - 7, cy - 11, cx + 7, cy + 5, cx - 7, cy - 2, cx + 7, cy - 2);
            break;
        case IconGlyph::Plane:
            g.shape({{cx - 12, cy + 4}, {cx, cy - 4}, {cx + 12, cy + 4}, {cx, cy + 12}}, true);
            break;
        case IconGlyph::Sphere:
            g.oval(l + 3, t + 3, r - 3, b - 3, false);
            g.arcOf(l + 5, t + 3, r - 5, b - 3, l + 7, cy, r - 7, cy);
            g.line(l + 4, cy, r - 4, cy);
            break;
        case IconGlyph::Cylinder:
            g.box(cx - 9, cy - 7, cx + 9, cy + 8, true);
            g.oval(cx - 9, cy - 11, cx + 9, cy - 3, true);
            g.arcOf(cx - 9, cy + 4, cx + 9, cy + 12, cx - 9, cy + 8, cx + 9, cy + 8);
            break;
        case IconGlyph::Cone:
            g.shape({{cx, cy - 12}, {cx - 11, cy + 9}, {cx + 11, cy + 9}}, true);
            g.arcOf(cx - 11, cy + 5, cx + 11, cy + 13, cx - 11, cy + 9, cx + 11, cy + 9);
            break;
        case IconGlyph::Torus:
            g.oval(l + 2, t + 5, r - 2, b - 5, false);
            g.oval(l + 9, t + 10, r - 9, b - 10, false);
            g.line(l + 4, cy, r - 4, cy);
            break;
        case IconGlyph::Text:
            g.letter(rect, L"T");
            break;
        case IconGlyph::Pointer:
            g.shape({{l + 5, t + 3}, {l + 17, b - 5}, {l + 20, cy + 3}}, true);
            break;
        case IconGlyph::Move:
            g.line(cx, t + 3, cx, b - 3);
            g.line(l + 3, cy, r - 3, cy);
            g.line(cx - 4, t + 9, cx, t + 3);
            g.line(cx + 4, t + 9, cx, t + 3);
            g.line(r - 9, cy - 4, r - 3, cy);
            g.line(r - 9, cy + 4, r - 3, cy);
            break;
        case IconGlyph::Rotate:
            g.arcOf(l + 4, t + 4, r - 4, b - 4, r - 7, cy, cx, t + 4);
            g.line(cx, t + 4, cx + 6, t + 6);
            g.line(cx, t + 4, cx + 2, t + 11);
            break;
        case IconGlyph::Scale:
            g.box(cx - 7, cy - 7, cx + 8, cy + 8, false);
            g.line(cx + 8, cy - 8, r - 3, t + 3);
            g.box(r - 7, t + 3, r - 2, t + 8, false);
            break;
        case IconGlyph::EditMesh:
            g.box(cx - 10, cy - 9, cx + 10, cy + 9, false);
            g.line(cx - 10, cy, cx + 10, cy);
            g.line(cx, cy - 9, cx, cy + 9);
            g.circle(cx, cy, 3, false);
            break;
        case IconGlyph::Vertices:
            g.oval(cx - 4, cy - 11, cx + 4, cy - 3, true);
            g.oval(cx - 11, cy + 4, cx - 3, cy + 12, true);
            g.oval(cx + 3, cy + 4, cx + 11, cy + 12, true);
            break;
        case IconGlyph::Edge:
            g.line(cx - 11, cy + 7, cx + 11, cy - 7);
            g.oval(cx - 13, cy + 5, cx - 7, cy + 11, true);
            g.oval(cx + 7, cy - 11, cx + 13, cy - 5, true);
            break;
        case IconGlyph::Face:
            g.shape({{cx - 10, cy - 5}, {cx, cy - 12}, {cx + 10, cy - 5}, {cx + 5, cy + 10}}, true);
            break;
        case IconGlyph::Clear:
            g.cross(cx, cy, 9);
            break;
        case IconGlyph::FreeAxis:
            g.circle(cx, cy, 8, true);
            break;
        case IconGlyph::AxisX: g.letter(rect, L"X"); break;
        case IconGlyph::AxisY: g.letter(rect, L"Y"); break;
        case IconGlyph::AxisZ: g.letter(rect, L"Z"); break;
        case IconGlyph::Snap:
            g.roundBox(cx - 9, cy - 9, cx + 9, cy + 9, 4, false);
            g.plus(cx, cy, 6);
            break;
        case IconGlyph::Undo:
            g.arcOf(cx - 10, cy - 10, cx + 10, cy + 10, cx - 9, cy, cx, cy - 10);
            g.lines({{cx - 10, cy}, {cx - 3, cy - 5}, {cx - 3, cy + 5}});
            break;
        case IconGlyph::Redo:
            g.arcOf(cx - 10, cy - 10, cx + 10, cy + 10, cx + 9, cy, cx, cy - 10);
            g.lines({{cx + 10, cy}, {cx + 3, cy - 5}, {cx + 3, cy + 5}});
            break;
        case IconGlyph::Duplicate:
            g.roundBox(l + 7, t + 5, r - 2, b - 6, 3, false);
            g.roundBox(l + 2, t + 9, r - 7, b - 2, 3, false);
            break;
        case IconGlyph::Delete:
            g.roundBox(cx - 8, cy - 8, cx + 8, cy + 10, 3, false);
            g.line(cx - 11, cy - 10, cx + 11, cy - 10);
            g.line(cx - 4, cy - 13, cx + 4, cy - 13);
            g.line(cx - 3, cy - 4, cx - 3, cy + 6);
            g.line(cx + 3, cy - 4, cx + 3, cy + 6);
            break;
        case IconGlyph::Save:
            g.roundBox(l + 4, t + 2, r - 4, b - 2, 3, false);
            g.box(l + 8, t + 3, r - 9, t + 9, false);
            g.box(l + 9, b - 10, r - 9, b - 3, false);
            break;
        case IconGlyph::New:
            g.roundBox(l + 5, t + 3, r - 5, b - 3, 3, false);
            g.plus(cx, cy, 7);
            break;
        case IconGlyph::Open:
            g.shape({{l + 4, cy + 8}, {l + 7, cy - 5}, {cx - 2, cy - 5}, {cx + 2, cy - 10}, {r - 4, cy - 10},
                     {r - 2, cy + 8}},
                    false);
            break;
        case IconGlyph::Frame:
            g.box(l + 4, t + 4, r - 4, b - 4, false);
            g.plus(cx, cy, 5);
            break;
        case IconGlyph::Reset:
            g.arcOf(l + 4, t + 4, r - 4, b - 4, l + 7, cy, cx, t + 4);
            g.lines({{l + 6, cy - 1}, {l + 4, cy - 8}, {l + 11, cy - 6}});
            break;
        case IconGlyph::Projection:
            drawCube(g, rect, true);
            g.line(l + 2, b - 3, r - 2, b - 3);
            break;
        case IconGlyph::CurveCircle:
            g.oval(l + 3, t + 3, r - 3, b - 3, false);
            break;
        case IconGlyph::CurveRect:
            g.box(l + 4, t + 5, r - 4, b - 5, false);
            break;
        case IconGlyph::CurveBezier:
            g.bezier({{l + 3, cy + 5}, {cx - 4, t + 1}, {cx + 5, b - 2}, {r - 3, cy - 4}});
            break;
        case IconGlyph::CurveLine:
        case IconGlyph::CurveAddPoint:
        case IconGlyph::CurveDeletePoint:
            g.line(l + 3, cy + 5, r - 3, cy - 5);
            if (glyph == IconGlyph::CurveAddPoint) g.plus(cx, cy, 5);
            if (glyph == IconGlyph::CurveDeletePoint) g.line(cx - 5, cy, cx + 5, cy);
            break;
        case IconGlyph::Modifier:
        case IconGlyph::ModifierArray:
        case IconGlyph::ModifierBevel:
        case IconGlyph::ModifierSolidify:
            drawCube(g, rect, false);
            if (glyph == IconGlyph::ModifierArray) g.lines({{cx + 7, cy - 7}, {cx + 13, cy - 7}, {cx + 13, cy - 1}});
            if (glyph == IconGlyph::ModifierBevel) g.line(cx - 9, cy + 8, cx + 9, cy - 8);
            if (glyph == IconGlyph::ModifierSolidify) g.box(cx - 6, cy - 6, cx + 10, cy + 10, false);
            break;
        case IconGlyph::Check:
            g.lines({{cx - 9, cy}, {cx - 3, cy + 6}, {cx + 10, cy - 8}});
            break;
        case IconGlyph::Cross:
            g.cross(cx, cy, 8);
            break;
        case IconGlyph::Info:
            g.circle(cx, cy, 9, false);
            g.line(cx, cy - 1, cx, cy + 7);
            g.pixel(cx, cy - 5);
            break;
        case IconGlyph::Cube:
            drawCube(g, rect, true);
            break;
    }
}

}  // namespace

void drawIconGlyph(DcHandle dc, const Rect& rect, int commandId, ObjectKind objectKind,
                   const std::wstring& primitiveLabel, bool selected) {
    if (!isDc(dc)) return;
    const ColorRef colour = iconGlyphColor(commandId, objectKind, primitiveLabel, selected);
    const ColorRef fill = blendColor(rgb(15, 21, 30), colour, selected ? 0.22 : 0.12);
    GlyphPainter g(dc, colour, selected ? 2 : 1, fill);
    drawGlyph(g, chooseIconGlyph(commandId, objectKind, primitiveLabel), rect);
}

void drawRailGlyph(DcHandle dc, const Rect& rect, int railId, ColorRef colour) {
    if (!isDc(dc) || railId < 7201 || railId > 7205) return;
    GlyphPainter g(dc, colour, 2, blendColor(rgb(10, 17, 27), colour, 0.14));
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (railId) {
        case 7201:  // Outliner: three nodes of a tree
            g.roundBox(l + 3, t + 2, l + 12, t + 11, 3, true);
            g.roundBox(r - 12, cy - 5, r - 3, cy + 4, 3, true);
            g.roundBox(l + 3, b - 11, l + 12, b - 2, 3, true);
            g.lines({{l + 12, t + 7}, {cx, t + 7}, {cx, cy}, {r - 12, cy}});
            g.lines({{cx, cy}, {cx, b - 7}, {l + 12, b - 7}});
            break;
        case 7202:  // Assets: a folder
            g.shape({{l + 3, cy + 7}, {l + 6, cy - 6}, {cx - 3, cy - 6}, {cx + 1, cy - 10}, {r - 4, cy - 10},
                     {r - 2, cy + 7}},
                    false);
            break;
        case 7203:  // Materials: a shaded ball
            g.circle(cx, cy, 10, true);
            g.arcOf(cx - 9, cy - 9, cx + 9, cy + 9, cx - 4, cy - 9, cx + 6, cy + 8);
            g.line(cx - 10, cy, cx + 10, cy);
            break;
        case 7204:  // Scene: a diamond with its axes
            g.shape({{cx, t + 2}, {r - 3, cy}, {cx, b - 2}, {l + 3, cy}}, false);
            g.line(cx, t + 2, cx, b - 2);
            g.line(l + 3, cy, r - 3, cy);
            break;
        case 7205:  // History: a clock with a return arrow
            g.arcOf(cx - 10, cy - 10, cx + 10, cy + 10, cx - 9, cy, cx, cy - 10);
            g.lines({{cx - 10, cy}, {cx - 3, cy - 5}, {cx - 3, cy + 4}});
            g.line(cx, cy, cx, cy - 6);
            g.line(cx, cy, cx + 5, cy + 3);
            break;
        default:
            break;
    }
}

}  // namespace bh
