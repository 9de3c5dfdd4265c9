// Sections: glyph choice and colours, painters.
#include "shell/iconGlyphs.h"

#include <initializer_list>
#include <vector>

#include "chrome/chromeColor.h"
#include "chrome/drawingScope.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/commandIds.h"

namespace bh {
namespace {

// Inclusive at both ends, so inRange(5, 5, 9) and inRange(9, 5, 9) are true. When low is greater
// than high, no id passes.
bool inRange(int id, int low, int high) { return id >= low && id <= high; }

// A glyph's box as its drawings name it: the four edges and the centre.
struct GlyphBox {
    // The centre coordinates are integer midpoints of the edges. For example, left 0 and right 25
    // give cx 12.
    int l, t, r, b, cx, cy;
};

// Every painter unpacks this box as [l, t, r, b, cx, cy], so the order of GlyphBox's fields has to
// match those bindings.
GlyphBox glyphBoxOf(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The kind is checked before the label, so a camera, light, group, text or curve keeps its kind's
// colour whatever its label is. The label match is exact and case-sensitive. Each label colour
// equals the accent that commandAccentColor gives the matching Add command, so an outliner row and
// its create button share a colour. Any other object falls back to the accent of kCommandAddCube.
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

// ===== Glyph choice and colours ==================================================================

IconGlyph chooseIconGlyph(int id, ObjectKind kind, const std::wstring& label) {
    // The tests run in order and the first match wins. A Camera-kind object is therefore a camera
    // whatever its id is, and a Light-kind object is a light unless it is a camera.
    if (id == kCommandAddCamera || kind == ObjectKind::Camera) return IconGlyph::Camera;
    if (id == kCommandAddPointLight || id == kCommandAddDirectionalLight || kind == ObjectKind::Light) {
        return IconGlyph::Light;
    }
    // A label of "Group" makes a group glyph for any kind that is not already a camera or a light.
    if (id == kCommandGroup || kind == ObjectKind::Group || label == L"Group") return IconGlyph::Group;
    // Every id at or above kFirstParentTargetCommand becomes Parent here. Those ids never reach
    // the switches below.
    if (id == kCommandParentTo || id >= kFirstParentTargetCommand) return IconGlyph::Parent;
    if (id == kCommandUnparent) return IconGlyph::Unparent;
    if (id == kCommandToggleVisibility) return IconGlyph::Eye;
    if (id == kCommandToggleLock) return IconGlyph::Lock;
    // These label tests come before the Text-kind test. A Text object labelled "Torus" therefore
    // draws the torus glyph.
    if (id == kCommandAddPlane || label == L"Plane") return IconGlyph::Plane;
    if (id == kCommandAddSphere || label == L"Sphere") return IconGlyph::Sphere;
    if (id == kCommandAddCylinder || label == L"Cylinder") return IconGlyph::Cylinder;
    if (id == kCommandAddCone || label == L"Cone") return IconGlyph::Cone;
    if (id == kCommandAddTorus || label == L"Torus") return IconGlyph::Torus;
    if (id == kCommandAddText || kind == ObjectKind::Text) return IconGlyph::Text;
    // Only exact command ids are matched here. Several commands share a glyph: Delete and Exit,
    // Save and Save As, Reset View and Reset Transform.
    switch (id) {
        case kCommandSelectTool: return IconGlyph::Pointer;
        case kCommandMoveTool: return IconGlyph::Move;
        case kCommandRotateTool: return IconGlyph::Rotate;
        case kCommandScaleTool: return IconGlyph::Scale;
        case kCommandObjectMode: return IconGlyph::Cube;
        case kCommandEditMeshMode: return IconGlyph::EditMesh;
        case kCommandVertexMode: return IconGlyph::Vertices;
        case kCommandEdgeMode: return IconGlyph::Edge;
        case kCommandFaceMode: return IconGlyph::Face;
        case kCommandClearComponentSelection: return IconGlyph::Clear;
        case kCommandAxisFree: return IconGlyph::FreeAxis;
        case kCommandAxisX: return IconGlyph::AxisX;
        case kCommandAxisY: return IconGlyph::AxisY;
        case kCommandAxisZ: return IconGlyph::AxisZ;
        case kCommandToggleSnap: return IconGlyph::Snap;
        case kCommandUndo: return IconGlyph::Undo;
        case kCommandRedo: return IconGlyph::Redo;
        case kCommandDuplicate: return IconGlyph::Duplicate;
        case kCommandDelete:
        case kCommandExit: return IconGlyph::Delete;
        case kCommandSave:
        case kCommandSaveAs: return IconGlyph::Save;
        case kCommandNewProject: return IconGlyph::New;
        case kCommandOpenProject: return IconGlyph::Open;
        case kCommandFrameSelected: return IconGlyph::Frame;
        case kCommandResetView:
        case kCommandResetTransform: return IconGlyph::Reset;
        case kCommandToggleProjection: return IconGlyph::Projection;
        default: break;
    }
    // This block is reached by either the curve command ranges or a Curve-kind object. Ids without
    // a dedicated case fall back to CurveLine. That includes id 0 on a curve object, Edit Curve
    // Mode, Curve To Mesh and anything else inside the ranges. A curve object whose id matched the
    // switch above has already returned.
    if (inRange(id, kCommandAddLineCurve, kCommandAddRectangleCurve) || id == kCommandEditCurveMode ||
        inRange(id, kCommandAddCurvePoint, kCommandCurveToMesh) || kind == ObjectKind::Curve) {
        switch (id) {
            case kCommandAddCircleCurve: return IconGlyph::CurveCircle;
            case kCommandAddRectangleCurve: return IconGlyph::CurveRect;
            case kCommandAddBezierCurve: return IconGlyph::CurveBezier;
            case kCommandAddCurvePoint: return IconGlyph::CurveAddPoint;
            case kCommandDeleteCurvePoints: return IconGlyph::CurveDeletePoint;
            default: return IconGlyph::CurveLine;
        }
    }
    // This is the final fallback. Any id not matched earlier, including id 0 on a mesh whose label
    // is unknown, draws the cube. The dialog button ids go through the same chain as command ids.
    switch (id) {
        case kCommandAddMirrorModifier: return IconGlyph::Modifier;
        case kCommandAddArrayModifier: return IconGlyph::ModifierArray;
        case kCommandAddBevelModifier: return IconGlyph::ModifierBevel;
        case kCommandAddSolidifyModifier: return IconGlyph::ModifierSolidify;
        case kCommandApplyInspector:
        case kDialogFirstButton: return IconGlyph::Check;
        case kDialogSecondButton: return IconGlyph::Cross;
        case kCommandAbout:
        case kCommandCopyright: return IconGlyph::Info;
        default: return IconGlyph::Cube;
    }
}

// Selection overrides everything, and parent-target ids come next. Apply Inspector shares the
// selected colour even when it is not selected. Menu ids such as kMenuMaterial and kMenuView are
// coloured here too.
ColorRef commandAccentColor(int id, bool selected) {
    if (selected) return rgb(245, 250, 255);
    if (id >= kFirstParentTargetCommand || id == kCommandParentTo) return rgb(150, 204, 255);
    switch (id) {
        case kCommandApplyInspector: return rgb(245, 250, 255);
        case kCommandNewProject:
        case kCommandOpenProject:
        case kCommandSaveAs:
        case kCommandExit:
        case kCommandAbout:
        case kCommandCopyright: return rgb(175, 195, 222);
        case kCommandSave: return rgb(178, 220, 255);
        case kCommandAddCube:
        case kCommandMoveTool:
        case kCommandEditMeshMode:
        case kCommandExtrude: return rgb(92, 174, 255);
        case kCommandAddCamera:
        case kCommandToggleCameraView:
        case kCommandSetActiveCamera:
        case kCommandClearActiveCamera: return rgb(143, 218, 255);
        case kCommandAddPointLight:
        case kCommandAddDirectionalLight:
        case kCommandAddSpotLight:
        case kCommandAddAreaLight: return rgb(255, 215, 96);
        case kCommandAddEmpty: return rgb(160, 174, 196);
        case kCommandAddPlane:
        case kCommandScaleTool:
        case kCommandEdgeMode:
        case kCommandMerge: return rgb(92, 220, 178);
        case kCommandAddSphere:
        case kCommandFaceMode:
        case kCommandRecalculateNormals: return rgb(194, 132, 255);
        case kCommandAddCylinder:
        case kCommandRotateTool:
        case kCommandFlipNormals: return rgb(255, 176, 88);
        case kCommandAddCone: return rgb(255, 120, 110);
        case kCommandAddText: return rgb(255, 229, 112);
        case kCommandAddTorus:
        case kCommandAddMirrorModifier: return rgb(100, 205, 240);
        case kCommandAddLineCurve:
        case kCommandAddBezierCurve:
        case kCommandAddCircleCurve:
        case kCommandAddRectangleCurve:
        case kCommandEditCurveMode:
        case kCommandAddCurvePoint:
        case kCommandDeleteCurvePoints:
        case kCommandCurveToMesh: return rgb(105, 210, 255);
        case kCommandDuplicate:
        case kCommandUndo:
        case kCommandRedo: return rgb(200, 218, 255);
        case kCommandDelete:
        case kCommandClearComponentSelection: return rgb(255, 136, 136);
        case kCommandResetTransform: return rgb(205, 217, 234);
        case kCommandResetView:
        case kCommandAxisFree:
        case kCommandObjectMode: return rgb(180, 202, 230);
        case kCommandFrameSelected: return rgb(140, 210, 255);
        case kCommandToggleProjection: return rgb(150, 190, 255);
        case kCommandShadingWireframe:
        case kCommandShadingSolid:
        case kCommandShadingLit:
        case kCommandShadingMaterialPreview:
        case kCommandCycleShading: return rgb(160, 204, 255);
        case kCommandAxisX: return rgb(235, 78, 78);
        case kCommandAxisY: return rgb(86, 210, 120);
        case kCommandAxisZ: return rgb(86, 150, 255);
        case kCommandToggleSnap:
        case kCommandVertexMode: return rgb(255, 224, 98);
        case kCommandDeleteComponents: return rgb(255, 110, 110);
        case kCommandGroup: return rgb(126, 178, 255);
        case kCommandUnparent: return rgb(255, 184, 112);
        case kCommandToggleVisibility: return rgb(165, 220, 255);
        case kCommandToggleLock: return rgb(255, 216, 130);
        case kCommandAddArrayModifier: return rgb(120, 190, 255);
        case kCommandAddBevelModifier: return rgb(255, 188, 112);
        case kCommandAddSolidifyModifier: return rgb(142, 220, 255);
        case kCommandAddMaterialSlot:
        case kCommandDuplicateMaterialSlot:
        case kCommandAssignMaterialToFaces:
        case kMenuMaterial: return rgb(228, 174, 74);
        case kMenuView: return rgb(255, 216, 112);
        default: break;
    }
    // The ranges are tested only after the switch. An id that falls inside a range but is also
    // listed above keeps its switch colour. Anything left over gets the neutral fallback.
    if (inRange(id, kCommandSetColorMap, kCommandSetEmissionMap)) return rgb(228, 174, 74);
    if (inRange(id, kCommandLightTypePoint, kCommandLightTypeArea) ||
        inRange(id, kCommandLightIntensityUp, kCommandLightAreaSizeDown) ||
        inRange(id, kCommandLightingThreePoint, kCommandLightingMoonlitBlue)) {
        return rgb(255, 216, 112);
    }
    if (inRange(id, kCommandStarterCleanModeling, kCommandStarterMoonlitLookdev)) return rgb(138, 226, 255);
    return rgb(190, 210, 238);
}

// Command id 0 means the glyph belongs to an object rather than a command. Then the colour comes
// from objectColor, and `selected` has no effect on it. For objects, only the pen width and the
// fill in drawIconGlyph change with selection.
ColorRef iconGlyphColor(int commandId, ObjectKind objectKind, const std::wstring& label, bool selected) {
    if (commandId != 0) return commandAccentColor(commandId, selected);
    return objectColor(objectKind, label);
}

// ===== Painters ==================================================================================

namespace {

// The pen, fill and outline-only brushes of one glyph, with the line-art vocabulary the table
// of glyphs is written in. Every call draws with the glyph's pen; `filled` shapes use its brush.
class GlyphPainter {
public:
    // Members are built in declaration order. fillBrush_ is created before scope_ receives it
    // together with the new pen, and this depends on fillBrush_ being declared above scope_.
    GlyphPainter(DcHandle dc, ColorRef colour, int penWidth, ColorRef fill)
        : dc_(dc),
          colour_(colour),
          fillBrush_(createSolidBrush(fill)),
          scope_(dc, createPen(PS_SOLID, penWidth, colour), fillBrush_) {}

    // The DC's current position is left at (x2, y2). Nothing in this class relies on it, because
    // every line moves first.
    void line(int x1, int y1, int x2, int y2) {
        moveToEx(dc_, x1, y1, nullptr);
        lineTo(dc_, x2, y2);
    }
    // The points are copied into a vector so that polyline gets a contiguous array and a count.
    // The segments join consecutive points, and the last point does not connect back to the first.
    void lines(std::initializer_list<Point> points) {
        std::vector<Point> p(points);
        polyline(dc_, p.data(), static_cast<int>(p.size()));
    }
    // Draws two strokes through the centre, each 2 * arm long. For example, arm 6 at (12, 12) runs
    // from x 6 to 18 and from y 6 to 18.
    void plus(int cx, int cy, int arm) {
        line(cx - arm, cy, cx + arm, cy);
        line(cx, cy - arm, cx, cy + arm);
    }
    // Same reach as plus, but along the two diagonals of the square of half-side arm.
    void cross(int cx, int cy, int arm) {
        line(cx - arm, cy - arm, cx + arm, cy + arm);
        line(cx + arm, cy - arm, cx - arm, cy + arm);
    }
    // Unlike lines, polygon closes the outline. The Fill guard lives until the end of this call,
    // so the chosen brush is in the DC only while this one shape is drawn.
    void shape(std::initializer_list<Point> points, bool filled) {
        Fill fill(*this, filled);
        std::vector<Point> p(points);
        polygon(dc_, p.data(), static_cast<int>(p.size()));
    }
    void box(int l, int t, int r, int b, bool filled) {
        Fill fill(*this, filled);
        rectangle(dc_, l, t, r, b);
    }
    // The same corner value is passed as both the width and the height of the rounding ellipse.
    void roundBox(int l, int t, int r, int b, int corner, bool filled) {
        Fill fill(*this, filled);
        roundRect(dc_, l, t, r, b, corner, corner);
    }
    void oval(int l, int t, int r, int b, bool filled) {
        Fill fill(*this, filled);
        ellipse(dc_, l, t, r, b);
    }
    // Turns a centre and radius into the bounding box that oval needs. For example, radius 5 at
    // (12, 12) gives the box 7, 7, 17, 17.
    void circle(int cx, int cy, int radius, bool filled) {
        oval(cx - radius, cy - radius, cx + radius, cy + radius, filled);
    }
    // Draws the part of the ellipse bounded by l, t, r, b that lies between the radials through
    // (xs, ys) and (xe, ye). It uses the pen only, so an arc is never filled.
    void arcOf(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
        arc(dc_, l, t, r, b, xs, ys, xe, ye);
    }
    // polyBezier takes a start point plus three points per segment. The one caller passes four
    // points, which makes one cubic segment.
    void bezier(std::initializer_list<Point> points) {
        std::vector<Point> p(points);
        polyBezier(dc_, p.data(), static_cast<int>(p.size()));
    }
    // Text is drawn without the pen, so the glyph colour is set as the text colour. The app's bold
    // font is used when one exists, and the stock GUI font otherwise. The font, background mode
    // and text colour are each saved and restored in reverse order, so the DC goes back to how it
    // was. The rect is copied because drawText takes a mutable rect. DT_NOPREFIX keeps an '&' from
    // being taken as a mnemonic marker.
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
    // Sets exactly one pixel in the glyph colour, independent of the pen width. The Info dot stays
    // one pixel even when a selected glyph draws with a 2-pixel pen.
    void pixel(int x, int y) { setPixel(dc_, x, y, colour_); }

private:
    // Selects the glyph's fill brush or the null brush for one shape.
    struct Fill {
        // The painter whose DC gets its brush back when the guard is destroyed.
        GlyphPainter& painter;
        // The brush that was in the DC before this shape, restored by the destructor.
        BrushHandle previous;
        // `filled` false selects the stock null brush, so the shape's interior is left untouched
        // and only its outline is drawn.
        Fill(GlyphPainter& p, bool filled) : painter(p) {
            previous = selectObject(p.dc_, filled ? p.fillBrush_ : getStockBrush(NULL_BRUSH));
        }
        // Restoring the brush here means the next call starts from the brush that was selected
        // before this shape, not from this shape's brush.
        ~Fill() { selectObject(painter.dc_, previous); }
    };

    // The painter draws on this DC but does not own it.
    DcHandle dc_;
    // Used only by letter and pixel. Every other call draws with the pen that scope_ holds.
    ColorRef colour_;
    BrushHandle fillBrush_;  // owned by scope_
    // Declared last, so it is constructed after fillBrush_ exists and destroyed before the other
    // members.
    ScopedPenBrush scope_;
};

// The cube: a hexagon with its front edge and the V of its top face.
void drawCube(GlyphPainter& g, const Rect& r, bool filled) {
    // Worked example for a 0, 0, 24, 24 rect: cx is 12 and h is 24. The top vertex is (12, 2), the
    // side vertices sit at y 8 and y 20, and the bottom vertex is (12, 23). The V of the top face
    // meets the front edge at (12, 12). Callers choose `filled`: the Cube and Projection glyphs
    // fill it, and the modifier glyphs leave it hollow.
    const int cx = (r.left + r.right) / 2;
    const int h = r.bottom - r.top;
    g.shape({{cx, r.top + 2}, {r.right - 2, r.top + h / 3}, {r.right - 2, r.bottom - 4}, {cx, r.bottom - 1},
             {r.left + 2, r.bottom - 4}, {r.left + 2, r.top + h / 3}},
            filled);
    g.line(cx, r.top + 2, cx, r.bottom - 1);
    g.lines({{r.left + 2, r.top + h / 3}, {cx, r.top + h / 2}, {r.right - 2, r.top + h / 3}});
}

// Objects of the outliner and their create commands: camera, light, group and text.
void drawObjectGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    // The camera's lens reaches out to r + 4, four pixels past the right edge of the rect. The
    // light is a ring of radius 5 with rays from 10 to 15 pixels out: four along the axes and two
    // on the upper diagonals.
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
            // The tab on top of the group's folder box is an open polyline, so only its outline is
            // drawn.
            g.lines({{l + 4, cy - 6}, {l + 9, cy - 11}, {cx, cy - 11}, {cx + 3, cy - 6}});
            break;
        case IconGlyph::Text:
            // Drawn as text in the glyph colour, centred in the whole rect, not with the pen.
            g.letter(rect, L"T");
            break;
        default:
            break;
    }
}

// Hierarchy and object flags: parent, unparent, visible and lock.
void drawHierarchyGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Parent:
        case IconGlyph::Unparent:
            // Parent and Unparent share the two overlapping boxes and differ only in their stroke.
            // Parent gets a short bar where the boxes overlap, and Unparent a long diagonal across
            // both.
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
            // The arc runs between the radials at cy - 2 on both sides of its box. This puts the
            // shackle above the lock body, which starts at cy - 1.
            g.arcOf(cx - 7, cy - 11, cx + 7, cy + 5, cx - 7, cy - 2, cx + 7, cy - 2);
            break;
        default:
            break;
    }
}

// The primitive meshes: plane, sphere, cylinder, cone, torus and the cube every other icon is.
void drawPrimitiveGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Plane:
            g.shape({{cx - 12, cy + 4}, {cx, cy - 4}, {cx + 12, cy + 4}, {cx, cy + 12}}, true);
            break;
        case IconGlyph::Sphere:
            // The sphere is an outline, a narrower arc for curvature and an equator line, all
            // drawn hollow.
            g.oval(l + 3, t + 3, r - 3, b - 3, false);
            g.arcOf(l + 5, t + 3, r - 5, b - 3, l + 7, cy, r - 7, cy);
            g.line(l + 4, cy, r - 4, cy);
            break;
        case IconGlyph::Cylinder:
            // The order matters here. The filled top oval is drawn after the filled body box, so
            // it paints over the box's upper edge and forms the cap. The bottom arc then adds the
            // rounded base.
            g.box(cx - 9, cy - 7, cx + 9, cy + 8, true);
            g.oval(cx - 9, cy - 11, cx + 9, cy - 3, true);
            g.arcOf(cx - 9, cy + 4, cx + 9, cy + 12, cx - 9, cy + 8, cx + 9, cy + 8);
            break;
        case IconGlyph::Cone:
            // The triangle's base is at cy + 9. The arc's box, cy + 5 to cy + 13, is centred on
            // that line, so the arc curves the base.
            g.shape({{cx, cy - 12}, {cx - 11, cy + 9}, {cx + 11, cy + 9}}, true);
            g.arcOf(cx - 11, cy + 5, cx + 11, cy + 13, cx - 11, cy + 9, cx + 11, cy + 9);
            break;
        case IconGlyph::Torus:
            // Two ovals, the inner one inset further from every edge, give the torus's ring. A
            // line through the centre crosses both.
            g.oval(l + 2, t + 5, r - 2, b - 5, false);
            g.oval(l + 9, t + 10, r - 9, b - 10, false);
            g.line(l + 4, cy, r - 4, cy);
            break;
        case IconGlyph::Cube:
            drawCube(g, rect, true);
            break;
        default:
            break;
    }
}

// The transform tools: select, move, rotate and scale.
void drawToolGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Pointer:
            // The pointer's vertices are fixed offsets from the left and top edges rather than
            // from the centre, so it leans toward the rect's left side.
            g.shape({{l + 5, t + 3}, {l + 17, b - 5}, {l + 20, cy + 3}}, true);
            break;
        case IconGlyph::Move:
            // The two axis lines span the rect. Arrowheads are drawn only at the top and right
            // ends.
            g.line(cx, t + 3, cx, b - 3);
            g.line(l + 3, cy, r - 3, cy);
            g.line(cx - 4, t + 9, cx, t + 3);
            g.line(cx + 4, t + 9, cx, t + 3);
            g.line(r - 9, cy - 4, r - 3, cy);
            g.line(r - 9, cy + 4, r - 3, cy);
            break;
        case IconGlyph::Rotate:
            // The arc runs from the right-middle radial up to the top. Two short strokes at (cx, t
            // + 4) form the arrowhead at its end.
            g.arcOf(l + 4, t + 4, r - 4, b - 4, r - 7, cy, cx, t + 4);
            g.line(cx, t + 4, cx + 6, t + 6);
            g.line(cx, t + 4, cx + 2, t + 11);
            break;
        case IconGlyph::Scale:
            // The box, a diagonal toward the top-right corner and a small handle box at that
            // corner.
            g.box(cx - 7, cy - 7, cx + 8, cy + 8, false);
            g.line(cx + 8, cy - 8, r - 3, t + 3);
            g.box(r - 7, t + 3, r - 2, t + 8, false);
            break;
        default:
            break;
    }
}

// Edit Mesh and its components: the mode, vertices, edges, faces and clearing the selection.
void drawEditMeshGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::EditMesh:
            // The box is split into four quarters by the centre lines, with a small ring where
            // they cross.
            g.box(cx - 10, cy - 9, cx + 10, cy + 9, false);
            g.line(cx - 10, cy, cx + 10, cy);
            g.line(cx, cy - 9, cx, cy + 9);
            g.circle(cx, cy, 3, false);
            break;
        case IconGlyph::Vertices:
            // Three filled 8-pixel dots in a triangle: one above the centre and two below it.
            g.oval(cx - 4, cy - 11, cx + 4, cy - 3, true);
            g.oval(cx - 11, cy + 4, cx - 3, cy + 12, true);
            g.oval(cx + 3, cy + 4, cx + 11, cy + 12, true);
            break;
        case IconGlyph::Edge:
            g.line(cx - 11, cy + 7, cx + 11, cy - 7);
            // Filled end dots, centred on the end points of the diagonal edge.
            g.oval(cx - 13, cy + 5, cx - 7, cy + 11, true);
            g.oval(cx + 7, cy - 11, cx + 13, cy - 5, true);
            break;
        case IconGlyph::Face:
            g.shape({{cx - 10, cy - 5}, {cx, cy - 12}, {cx + 10, cy - 5}, {cx + 5, cy + 10}}, true);
            break;
        case IconGlyph::Clear:
            // The Clear glyph uses arm 9, so it spans 18 pixels each way.
            g.cross(cx, cy, 9);
            break;
        default:
            break;
    }
}

// The axis constraint and snapping: free, X, Y, Z and snap.
void drawAxisGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::FreeAxis:
            // FreeAxis is the only glyph in this family that uses the fill brush. The axis letters
            // are drawn as text in the glyph colour.
            g.circle(cx, cy, 8, true);
            break;
        case IconGlyph::AxisX: g.letter(rect, L"X"); break;
        case IconGlyph::AxisY: g.letter(rect, L"Y"); break;
        case IconGlyph::AxisZ: g.letter(rect, L"Z"); break;
        case IconGlyph::Snap:
            // A rounded frame with a plus of arm 6 inside it.
            g.roundBox(cx - 9, cy - 9, cx + 9, cy + 9, 4, false);
            g.plus(cx, cy, 6);
            break;
        default:
            break;
    }
}

// The Edit menu's commands: undo, redo, duplicate and delete.
void drawEditGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Undo:
            // Undo and Redo mirror each other about cx. The arc starts at cx - 9 or cx + 9, and
            // the polyline arrowhead sits at that same side.
            g.arcOf(cx - 10, cy - 10, cx + 10, cy + 10, cx - 9, cy, cx, cy - 10);
            g.lines({{cx - 10, cy}, {cx - 3, cy - 5}, {cx - 3, cy + 5}});
            break;
        case IconGlyph::Redo:
            g.arcOf(cx - 10, cy - 10, cx + 10, cy + 10, cx + 9, cy, cx, cy - 10);
            g.lines({{cx + 10, cy}, {cx + 3, cy - 5}, {cx + 3, cy + 5}});
            break;
        case IconGlyph::Duplicate:
            // Two rounded boxes offset diagonally. The later one is hollow, so both outlines stay
            // visible.
            g.roundBox(l + 7, t + 5, r - 2, b - 6, 3, false);
            g.roundBox(l + 2, t + 9, r - 7, b - 2, 3, false);
            break;
        case IconGlyph::Delete:
            // The bin's body, its lid line at cy - 10, a handle line at cy - 13 and two slats
            // inside.
            g.roundBox(cx - 8, cy - 8, cx + 8, cy + 10, 3, false);
            g.line(cx - 11, cy - 10, cx + 11, cy - 10);
            g.line(cx - 4, cy - 13, cx + 4, cy - 13);
            g.line(cx - 3, cy - 4, cx - 3, cy + 6);
            g.line(cx + 3, cy - 4, cx + 3, cy + 6);
            break;
        default:
            break;
    }
}

// The File menu's commands: save, new and open.
void drawFileGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Save:
            // The disk's outline, a shutter box at the top and a label box at the bottom, all
            // hollow.
            g.roundBox(l + 4, t + 2, r - 4, b - 2, 3, false);
            g.box(l + 8, t + 3, r - 9, t + 9, false);
            g.box(l + 9, b - 10, r - 9, b - 3, false);
            break;
        case IconGlyph::New:
            g.roundBox(l + 5, t + 3, r - 5, b - 3, 3, false);
            g.plus(cx, cy, 7);
            break;
        case IconGlyph::Open:
            // The open folder is a hollow, closed polygon. Its tab step is between cx - 2 and cx +
            // 2.
            g.shape({{l + 4, cy + 8}, {l + 7, cy - 5}, {cx - 2, cy - 5}, {cx + 2, cy - 10}, {r - 4, cy - 10},
                     {r - 2, cy + 8}},
                    false);
            break;
        default:
            break;
    }
}

// The view commands: frame selected, reset view and the projection.
void drawViewGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Frame:
            // A frame inset 4 pixels, with a plus of arm 5 as the target.
            g.box(l + 4, t + 4, r - 4, b - 4, false);
            g.plus(cx, cy, 5);
            break;
        case IconGlyph::Reset:
            // The same arc as Rotate, but it runs from the left-middle radial to the top, with the
            // arrowhead on the left.
            g.arcOf(l + 4, t + 4, r - 4, b - 4, l + 7, cy, cx, t + 4);
            g.lines({{l + 6, cy - 1}, {l + 4, cy - 8}, {l + 11, cy - 6}});
            break;
        case IconGlyph::Projection:
            // The projection glyph is the filled cube plus a ground line at b - 3, drawn across
            // most of the width.
            drawCube(g, rect, true);
            g.line(l + 2, b - 3, r - 2, b - 3);
            break;
        default:
            break;
    }
}

// Curves, all hollow: the circle, the rectangle, the Bezier, and a line with the point edits.
void drawCurveGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::CurveCircle:
            // Every curve glyph passes `filled` false or draws open strokes, so no curve glyph
            // uses the fill brush.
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
            // The three line-based glyphs share one diagonal. Add Point adds a plus of arm 5 at
            // the centre, and Delete Point adds a 10-pixel minus.
            g.line(l + 3, cy + 5, r - 3, cy - 5);
            if (glyph == IconGlyph::CurveAddPoint) g.plus(cx, cy, 5);
            if (glyph == IconGlyph::CurveDeletePoint) g.line(cx - 5, cy, cx + 5, cy);
            break;
        default:
            break;
    }
}

// Modifiers: the hollow cube, with a mark of the array, bevel or solidify modifier.
void drawModifierGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    // The hollow cube is drawn for any glyph passed in. Plain Modifier gets nothing more. Only
    // ModifierArray, ModifierBevel and ModifierSolidify add their mark on top.
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    drawCube(g, rect, false);
    if (glyph == IconGlyph::ModifierArray) g.lines({{cx + 7, cy - 7}, {cx + 13, cy - 7}, {cx + 13, cy - 1}});
    if (glyph == IconGlyph::ModifierBevel) g.line(cx - 9, cy + 8, cx + 9, cy - 8);
    if (glyph == IconGlyph::ModifierSolidify) g.box(cx - 6, cy - 6, cx + 10, cy + 10, false);
}

// Answers of dialogs and the Help menu: check, cross and info.
void drawMarkGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (glyph) {
        case IconGlyph::Check:
            // The check is an open two-segment polyline, not a closed shape.
            g.lines({{cx - 9, cy}, {cx - 3, cy + 6}, {cx + 10, cy - 8}});
            break;
        case IconGlyph::Cross:
            g.cross(cx, cy, 8);
            break;
        case IconGlyph::Info:
            g.circle(cx, cy, 9, false);
            // The info stem is a line below the centre. The dot above it is one pixel, set with
            // pixel rather than with the pen.
            g.line(cx, cy - 1, cx, cy + 7);
            g.pixel(cx, cy - 5);
            break;
        default:
            break;
    }
}

// Hands the glyph to the painter of its family.
void drawGlyph(GlyphPainter& g, IconGlyph glyph, const Rect& rect) {
    // There is no default case, so a glyph not listed here draws nothing. Each family painter's
    // own default also draws nothing. A glyph has to be listed in both places before it appears.
    switch (glyph) {
        case IconGlyph::Camera: case IconGlyph::Light: case IconGlyph::Group: case IconGlyph::Text:
            drawObjectGlyph(g, glyph, rect);
            break;
        case IconGlyph::Parent: case IconGlyph::Unparent: case IconGlyph::Eye: case IconGlyph::Lock:
            drawHierarchyGlyph(g, glyph, rect);
            break;
        case IconGlyph::Plane: case IconGlyph::Sphere: case IconGlyph::Cylinder: case IconGlyph::Cone:
        case IconGlyph::Torus: case IconGlyph::Cube:
            drawPrimitiveGlyph(g, glyph, rect);
            break;
        case IconGlyph::Pointer: case IconGlyph::Move: case IconGlyph::Rotate: case IconGlyph::Scale:
            drawToolGlyph(g, glyph, rect);
            break;
        case IconGlyph::EditMesh: case IconGlyph::Vertices: case IconGlyph::Edge: case IconGlyph::Face:
        case IconGlyph::Clear:
            drawEditMeshGlyph(g, glyph, rect);
            break;
        case IconGlyph::FreeAxis: case IconGlyph::AxisX: case IconGlyph::AxisY: case IconGlyph::AxisZ:
        case IconGlyph::Snap:
            drawAxisGlyph(g, glyph, rect);
            break;
        case IconGlyph::Undo: case IconGlyph::Redo: case IconGlyph::Duplicate: case IconGlyph::Delete:
            drawEditGlyph(g, glyph, rect);
            break;
        case IconGlyph::Save: case IconGlyph::New: case IconGlyph::Open:
            drawFileGlyph(g, glyph, rect);
            break;
        case IconGlyph::Frame: case IconGlyph::Reset: case IconGlyph::Projection:
            drawViewGlyph(g, glyph, rect);
            break;
        case IconGlyph::CurveLine: case IconGlyph::CurveAddPoint: case IconGlyph::CurveDeletePoint:
        case IconGlyph::CurveCircle: case IconGlyph::CurveRect: case IconGlyph::CurveBezier:
            drawCurveGlyph(g, glyph, rect);
            break;
        case IconGlyph::Modifier: case IconGlyph::ModifierArray: case IconGlyph::ModifierBevel:
        case IconGlyph::ModifierSolidify:
            drawModifierGlyph(g, glyph, rect);
            break;
        case IconGlyph::Check: case IconGlyph::Cross: case IconGlyph::Info:
            drawMarkGlyph(g, glyph, rect);
            break;
    }
}

}  // namespace

// Returns before any pen or brush is created when the DC is not valid.
void drawIconGlyph(DcHandle dc, const Rect& rect, int commandId, ObjectKind objectKind,
                   const std::wstring& primitiveLabel, bool selected) {
    if (!isDc(dc)) return;
    const ColorRef colour = iconGlyphColor(commandId, objectKind, primitiveLabel, selected);
    // The fill mixes a fixed dark base with the accent colour, using a larger factor when the
    // glyph is selected, so selected shapes fill more strongly. Hollow shapes never show it.
    const ColorRef fill = blendColor(rgb(15, 21, 30), colour, selected ? 0.22 : 0.12);
    // A selected glyph also draws with a 2-pixel pen. The painter, with its pen and brush, lives
    // until this function returns.
    GlyphPainter g(dc, colour, selected ? 2 : 1, fill);
    // The same id, kind and label go to both chooseIconGlyph and iconGlyphColor, so the shape and
    // colour are chosen from one set of inputs.
    drawGlyph(g, chooseIconGlyph(commandId, objectKind, primitiveLabel), rect);
}

void drawRailGlyph(DcHandle dc, const Rect& rect, int railId, ColorRef colour) {
    // Only ids from kCommandRailOutliner to kCommandRailHistory inclusive pass this check. An id
    // inside that range without a case below draws nothing.
    if (!isDc(dc) || railId < kCommandRailOutliner || railId > kCommandRailHistory) return;
    // Rail glyphs always use a 2-pixel pen and take their colour from the caller. There is no
    // selected state, and the fill blends the colour with its own dark base.
    GlyphPainter g(dc, colour, 2, blendColor(rgb(10, 17, 27), colour, 0.14));
    const auto [l, t, r, b, cx, cy] = glyphBoxOf(rect);
    switch (railId) {
        case kCommandRailOutliner:      // Outliner: three nodes of a tree
            // Three filled nodes: two on the left edge and one on the right at mid-height. The two
            // polylines below join them through the vertical at cx.
            g.roundBox(l + 3, t + 2, l + 12, t + 11, 3, true);
            g.roundBox(r - 12, cy - 5, r - 3, cy + 4, 3, true);
            g.roundBox(l + 3, b - 11, l + 12, b - 2, 3, true);
            g.lines({{l + 12, t + 7}, {cx, t + 7}, {cx, cy}, {r - 12, cy}});
            g.lines({{cx, cy}, {cx, b - 7}, {l + 12, b - 7}});
            break;
        case kCommandRailAssets:        // Assets: a folder
            g.shape({{l + 3, cy + 7}, {l + 6, cy - 6}, {cx - 3, cy - 6}, {cx + 1, cy - 10}, {r - 4, cy - 10},
                     {r - 2, cy + 7}},
                    false);
            break;
        case kCommandRailMaterials:     // Materials: a shaded ball
            // A filled disc, with a hollow arc and an equator line drawn over it for the shading.
            g.circle(cx, cy, 10, true);
            g.arcOf(cx - 9, cy - 9, cx + 9, cy + 9, cx - 4, cy - 9, cx + 6, cy + 8);
            g.line(cx - 10, cy, cx + 10, cy);
            break;
        case kCommandRailScene:         // Scene: a diamond with its axes
            g.shape({{cx, t + 2}, {r - 3, cy}, {cx, b - 2}, {l + 3, cy}}, false);
            g.line(cx, t + 2, cx, b - 2);
            g.line(l + 3, cy, r - 3, cy);
            break;
        case kCommandRailHistory:       // History: a clock with a return arrow
            // The arc and arrowhead are the same as the Undo glyph's. The two hands start at the
            // centre, one pointing up and one down to the right.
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
