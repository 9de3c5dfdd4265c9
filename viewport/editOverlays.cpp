/*
 * Draws the component-editing overlays of the selected object. In Edit Mesh mode it draws the
 * object's faces, edges and vertices with selection highlights and a help line. When
 * canEditMeshComponents refuses, it draws only a proxy box and the reason. In Edit Curve mode it
 * draws numbered control points and a help line. claimEditOverlayTexts uses the same show tests,
 * boxes, texts and formats, so the places it claims before objects' labels match what the drawers
 * later draw. Everything is read from appState and the object.
 */
#include "viewport/editOverlays.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "modelling/importedMeshSafety.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/meshData.h"
#include "viewport/meshPolygons.h"
#include "viewport/objectDrawers.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {
namespace {

// Membership flags of a selection list over count items (entries out of range are ignored), so
// a large selection costs one pass rather than a search per item.
std::vector<char> makeSelectionFlags(const std::vector<std::int32_t>& list, std::size_t count) {
    // Duplicates are harmless: with list {2, 7, 2} and count 5, only flags[2] is set and 7 is
    // ignored.
    std::vector<char> flags(count, 0);
    for (std::int32_t i : list) {
        if (i >= 0 && static_cast<std::size_t>(i) < count) flags[static_cast<std::size_t>(i)] = 1;
    }
    return flags;
}

// Linear search; used for curve points, where the selection is checked per point.
bool contains(const std::vector<std::int32_t>& list, std::size_t index) {
    return std::find(list.begin(), list.end(), static_cast<std::int32_t>(index)) != list.end();
}

// ---- The help texts (drawn at fixed places, claimed before the objects' labels) -----------------

constexpr unsigned kEditSafetyFormat = DT_WORDBREAK | DT_END_ELLIPSIS;
// The help line is one line, vertically centred and cut with an ellipsis; the safety text wraps
// instead.
constexpr unsigned kHelpLineFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
const wchar_t* const kEditCurveHelp =
    L"Edit Curve: click points in viewport | Shift-toggle | W moves selected points | Add/Delete Point | Convert "
    L"makes mesh copy";
constexpr Point kEditCurveHelpAt{18, 82};

int viewportWidth(const Rect& viewport) { return viewport.right - viewport.left; }

// The box is 54 pixels tall at fixed coordinates from 18, 62. Its right edge is the viewport width
// less 18, but never under 30: a width of 200 gives 182 and a width of 40 gives 30.
Rect editSafetyBox(const Rect& viewport) { return Rect{18, 62, std::max(viewportWidth(viewport) - 18, 30), 116}; }

std::wstring editSafetyText(const std::wstring& reason) { return L"Phase 65.5.1 edit safety: " + reason; }

// Same top and left as the safety box but 22 pixels tall. Only one of the two is shown for a
// selection, since canEditMeshComponents decides between them.
Rect editMeshHelpBox(const Rect& viewport) { return Rect{18, 62, std::max(viewportWidth(viewport) - 18, 30), 84}; }

std::wstring editMeshHelpText() {
    // The current component mode's name is made plural with "s", so the line follows the 1/2/3
    // mode switch on each paint.
    return L"Edit Mesh: click " + componentModeName(static_cast<std::int32_t>(appState.componentMode)) +
           L"s in viewport | Shift-toggle | W/E/S transforms selected components | 1/2/3 modes";
}

bool showsEditMeshOverlay(const SceneObject& selected) {
    // Edit Mesh overlays apply only to Mesh and Text objects that have vertices.
    return appState.interactionMode == InteractionMode::EditMesh &&
           (selected.kind == ObjectKind::Mesh || selected.kind == ObjectKind::Text) && !selected.meshData.vertices.empty();
}

bool showsEditCurveOverlay(const SceneObject& selected) {
    return appState.interactionMode == InteractionMode::EditCurve && selected.kind == ObjectKind::Curve &&
           !selected.curveData.points.empty();
}

// An imported mesh whose components may not be edited shows its box and why, nothing else.
void drawImportedEditRefusal(DcHandle dc, const Rect& viewport, const SceneObject& selected, const std::wstring& reason) {
    drawHeavyMeshProxy(dc, viewport, selected, true);
    drawOverlayTextBox(dc, editSafetyBox(viewport), editSafetyText(reason), rgb(255, 224, 98), smallFontOrDefault(),
                       kEditSafetyFormat);
}

}  // namespace

// Mirrors drawEditMeshOverlay's choice. canEditMeshComponents is asked again here, so the claimed
// box is the help line or the refusal box, whichever will be drawn.
void claimEditOverlayTexts(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    const FontHandle font = smallFontOrDefault();
    if (showsEditMeshOverlay(selected)) {
        std::wstring refusal;
        if (canEditMeshComponents(selected, &refusal)) {
            claimOverlayTextBox(dc, editMeshHelpBox(viewport), editMeshHelpText(), font, kHelpLineFormat);
        } else {
            claimOverlayTextBox(dc, editSafetyBox(viewport), editSafetyText(refusal), font, kEditSafetyFormat);
        }
    }
    // Claimed at the same fixed point where drawEditCurveOverlay draws this help.
    if (showsEditCurveOverlay(selected)) claimOverlayText(dc, kEditCurveHelpAt.x, kEditCurveHelpAt.y, kEditCurveHelp, font);
}

Point projectFaceCentroid(const SceneObject& object, std::size_t faceIndex, const Rect& viewport) {
    const MeshData& mesh = object.meshData;
    Vec3 centroid;
    // An out-of-range face index leaves the centroid default-constructed, and that point is placed
    // and projected instead.
    if (faceIndex < mesh.faces.size()) centroid = faceCentroid(mesh, mesh.faces[faceIndex]);
    return projectToScreen(objectLocalToWorld(object, centroid), viewport);
}

void drawEditMeshOverlay(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    if (!showsEditMeshOverlay(selected)) return;
    const MeshData& mesh = selected.meshData;
    std::wstring refusal;
    // A refusal replaces the whole component overlay with the proxy box and reason.
    if (!canEditMeshComponents(selected, &refusal)) {
        drawImportedEditRefusal(dc, viewport, selected, refusal);
        return;
    }

    const ViewProjection view = makeViewProjection(viewport);
    std::vector<ScreenProjection> projected;
    // projected gives each vertex's screen point and a finite flag; only the vertex dots use it,
    // while lines go through projectSegment.
    fillProjectedVertices(mesh, makeObjectPlacement(selected), view, projected);
    const std::size_t vertexCount = mesh.vertices.size();
    const ComponentMode mode = appState.componentMode;
    const std::vector<char> facesSelected = makeSelectionFlags(appState.selectedFaces, mesh.faces.size());
    const std::vector<char> edgesSelected = makeSelectionFlags(appState.selectedEdges, mesh.edges.size());
    const std::vector<char> verticesSelected = makeSelectionFlags(appState.selectedVertices, vertexCount);

    const ObjectPlacement placement = makeObjectPlacement(selected);
    auto worldOf = [&](std::size_t v) { return placePoint(placement, mesh.vertices[v]); };
    auto segment = [&](std::size_t a, std::size_t b) {
        Point from;
        Point to;
        // projectSegment decides whether any of the segment is drawable and gives its screen ends;
        // nothing is drawn when it returns false.
        if (projectSegment(view, worldOf(a), worldOf(b), from, to)) drawScreenLine(dc, from, to);
    };

    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const bool faceSelected = facesSelected[f] != 0;
        // In face mode every face is outlined and dotted; in the other modes only selected faces
        // are.
        if (!faceSelected && mode != ComponentMode::Face) continue;
        std::vector<std::size_t> corners;
        for (std::int32_t index : mesh.faces[f].indices) {
            if (index >= 0 && static_cast<std::size_t>(index) < vertexCount) corners.push_back(static_cast<std::size_t>(index));
        }
        ScopedPen pen(dc, PS_SOLID, faceSelected ? 3 : 1, faceSelected ? rgb(255, 224, 98) : rgb(78, 94, 118));
        // Faces with fewer than three valid corners get no outline but can still get a centroid
        // dot.
        if (corners.size() >= 3) {
            for (std::size_t i = 0; i < corners.size(); ++i) segment(corners[i], corners[(i + 1) % corners.size()]);
        }
        // The centroid dot is skipped when the face centre is behind the viewer, since its
        // projection would be meaningless.
        if (isBehindViewer(view, objectLocalToWorld(selected, faceCentroid(mesh, mesh.faces[f])))) continue;
        const Point c = projectFaceCentroid(selected, f, viewport);
        const int r = faceSelected ? 6 : 3;
        ScopedBrush brush(dc, faceSelected ? rgb(255, 246, 176) : rgb(96, 108, 130));
        ellipse(dc, c.x - r, c.y - r, c.x + r, c.y + r);
    }

    // Every valid edge is drawn in every mode. The colour order is selected yellow, then the
    // brighter edge-mode blue, then a dim default.
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        const MeshEdge& edge = mesh.edges[e];
        if (edge[0] < 0 || edge[1] < 0 || static_cast<std::size_t>(edge[0]) >= vertexCount ||
            static_cast<std::size_t>(edge[1]) >= vertexCount) {
            continue;
        }
        const bool edgeSelected = edgesSelected[e] != 0;
        ColorRef color = rgb(70, 88, 110);
        if (mode == ComponentMode::Edge) color = rgb(130, 184, 230);
        if (edgeSelected) color = rgb(255, 232, 104);
        ScopedPen pen(dc, PS_SOLID, edgeSelected ? 3 : 1, color);
        segment(static_cast<std::size_t>(edge[0]), static_cast<std::size_t>(edge[1]));
    }

    for (std::size_t v = 0; v < vertexCount; ++v) {
        const bool vertexSelected = verticesSelected[v] != 0;
        // Vertex dots appear only in vertex mode or for selected vertices, and only where the
        // projection is finite and in front of the viewer.
        if (!vertexSelected && mode != ComponentMode::Vertex) continue;
        if (!projected[v].finite || isBehindViewer(view, worldOf(v))) continue;
        const Point p = projected[v].point;
        const int r = vertexSelected ? 6 : 4;
        ScopedPen pen(dc, PS_SOLID, vertexSelected ? 3 : 1, vertexSelected ? rgb(255, 232, 104) : rgb(130, 184, 230));
        ScopedBrush brush(dc, vertexSelected ? rgb(255, 246, 176) : rgb(90, 178, 220));
        ellipse(dc, p.x - r, p.y - r, p.x + r, p.y + r);
    }

    // The help line is drawn last so it lies over the components.
    drawOverlayTextBox(dc, editMeshHelpBox(viewport), editMeshHelpText(), rgb(255, 224, 98), smallFontOrDefault(),
                       kHelpLineFormat);
}

void drawEditCurveOverlay(DcHandle dc, const Rect& viewport, const SceneObject& selected) {
    if (!showsEditCurveOverlay(selected)) return;
    const ViewProjection view = makeViewProjection(viewport);
    const ObjectPlacement placement = makeObjectPlacement(selected);
    const FontHandle font = smallFontOrDefault();
    const std::vector<CurvePoint>& points = selected.curveData.points;
    // The loop index is the label even for skipped points, so labels keep their curve order when
    // some points are behind the viewer.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 world = placePoint(placement, points[i].position);
        if (isBehindViewer(view, world)) continue;
        const Point p = projectPoint(view, world);
        const bool pointSelected = contains(appState.selectedCurvePoints, i);
        // Selected points get a white-filled ring of radius 7 in a 3-pixel pen; the others get a
        // filled blue dot of radius 5.
        if (pointSelected) {
            ScopedPen pen(dc, PS_SOLID, 3, rgb(255, 224, 98));
            ScopedBrush brush(dc, rgb(255, 255, 255));
            ellipse(dc, p.x - 7, p.y - 7, p.x + 7, p.y + 7);
        } else {
            ScopedPen pen(dc, PS_SOLID, 2, rgb(105, 210, 255));
            ScopedBrush brush(dc, rgb(105, 210, 255));
            ellipse(dc, p.x - 5, p.y - 5, p.x + 5, p.y + 5);
        }
        // The index is drawn 8 pixels right of and above the point, clear of the largest ring.
        drawViewportText(dc, p.x + 8, p.y - 8, std::to_wstring(i),
                         pointSelected ? rgb(255, 255, 255) : rgb(175, 230, 255), font);
    }
    drawOverlayText(dc, kEditCurveHelpAt.x, kEditCurveHelpAt.y, kEditCurveHelp, rgb(105, 210, 255), font);
}

}  // namespace bh
