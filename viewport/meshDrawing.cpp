#include "viewport/meshDrawing.h"

#include <vector>

#include "materials/materialShading.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "viewport/denseMeshPreview.h"
#include "viewport/meshEdgeAdjacency.h"
#include "viewport/meshPaintCache.h"
#include "viewport/meshPolygons.h"
#include "viewport/objectDrawers.h"
#include "viewport/viewportDrawing.h"

namespace bh {
namespace {

// Meshes with at most this many faces show every edge, as small meshes have no creases to find.
constexpr std::size_t kAllEdgesFaceLimit = 4;

bool edgeInRange(const MeshEdge& e, std::size_t count) {
    return e[0] >= 0 && e[1] >= 0 && static_cast<std::size_t>(e[0]) < count && static_cast<std::size_t>(e[1]) < count;
}

// Fills polygons one after the other, making a new brush only when the colour changes.
struct FaceBrush {
    explicit FaceBrush(DcHandle dcIn) : dc(dcIn) {}
    ~FaceBrush() {
        if (brush) {
            selectObject(dc, previous);
            deleteObject(brush);
        }
    }
    FaceBrush(const FaceBrush&) = delete;
    FaceBrush& operator=(const FaceBrush&) = delete;
    void use(ColorRef color) {
        if (brush && color == current) return;
        const BrushHandle next = createSolidBrush(color);
        const BrushHandle before = selectObject(dc, next);
        if (brush) {
            deleteObject(brush);
        } else {
            previous = before;
        }
        brush = next;
        current = color;
    }
    DcHandle dc;
    BrushHandle brush;
    BrushHandle previous;
    ColorRef current = 0;
};

}  // namespace

MeshPaintContext makeMeshPaintContext(DcHandle dc, const Rect& viewport) {
    MeshPaintContext context;
    context.dc = dc;
    context.viewport = viewport;
    context.view = makeViewProjection(viewport);
    context.lighting = collectSceneLighting(appState.project.scene);
    context.shadingMode = appState.project.scene.viewportShadingMode;
    return context;
}

void drawMeshObject(const MeshPaintContext& context, const SceneObject& object, bool selected) {
    if (hasUsableMesh(object)) {
        drawMeshFaces(context, object, selected);
        return;
    }
    const std::wstring& label = object.mesh.primitive;
    if (label == L"Plane") {
        drawPlanePlaceholder(context.dc, context.viewport, object, selected);
    } else if (label == L"Sphere") {
        drawSpherePlaceholder(context.dc, context.viewport, object, selected);
    } else if (label == L"Cylinder") {
        drawCylinderPlaceholder(context.dc, context.viewport, object, selected);
    } else if (label == L"Cone") {
        drawConePlaceholder(context.dc, context.viewport, object, selected);
    } else if (label == L"Torus") {
        drawTorusPlaceholder(context.dc, context.viewport, object, selected);
    } else {
        drawCubePlaceholder(context.dc, context.viewport, object, selected);
    }
}

void drawMeshObject(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    drawMeshObject(makeMeshPaintContext(dc, viewport), object, selected);
}

MeshEdgeStyle makeMeshEdgeStyle(const MeshPaintContext& context, const MeshData& mesh, bool selected) {
    MeshEdgeStyle style;
    const bool wireframe = context.shadingMode == ShadingMode::Wireframe;
    style.allEdges = wireframe || (appState.interactionMode == InteractionMode::EditMesh && selected) ||
                     mesh.faces.size() <= kAllEdgesFaceLimit;
    style.outlineColor = selected ? rgb(96, 132, 166) : rgb(58, 72, 92);
    if (style.allEdges) style.outlineColor = selected ? rgb(150, 205, 245) : rgb(92, 118, 144);
    style.edgeColor = selected ? rgb(184, 226, 255) : rgb(100, 122, 148);
    if (wireframe) style.edgeColor = selected ? rgb(174, 222, 255) : rgb(96, 132, 166);
    style.edgeWidth = style.allEdges && selected ? 2 : 1;
    return style;
}

namespace {

// The polygons filled in order with their fills, each outlined with the style's outline pen.
void fillPolygonsWith(const MeshPaintContext& context, const std::vector<DrawPolygon>& polygons,
                      const std::vector<FaceFill>& fills, const MeshEdgeStyle& style) {
    if (context.shadingMode == ShadingMode::Wireframe) return;
    const DcHandle dc = context.dc;
    ScopedPen outline(dc, PS_SOLID, 1, style.outlineColor);
    FaceBrush brush(dc);
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (!fills[i].drawn) continue;
        brush.use(fills[i].color);
        fillScreenPolygon(dc, polygons[i].points);
    }
}

}  // namespace

void fillMeshPolygons(const MeshPaintContext& context, const SceneObject& object,
                      const std::vector<DrawPolygon>& polygons, const MeshEdgeStyle& style, bool selected) {
    if (context.shadingMode == ShadingMode::Wireframe) return;
    // Each face takes its own slot's colour, colour map and alpha cut-out.
    static std::vector<FaceFill> fills;
    fillMaterialFaceFills(object, polygons, context.shadingMode, context.lighting, selected, fills);
    fillPolygonsWith(context, polygons, fills, style);
}

void drawMeshFaces(const MeshPaintContext& context, const SceneObject& object, bool selected) {
    const DcHandle dc = context.dc;
    const MeshData& mesh = object.meshData;
    if (isDenseMesh(mesh)) {
        drawDenseMeshPreview(context, object, selected);
        return;
    }
    // Projection, polygons, their order, fills and feature edges are kept per object and made
    // again only when something they are made from changed (meshPaintCache.h).
    const MeshPaintData& data = findMeshPaintData(object, context.view, context.viewport, context.shadingMode,
                                                  context.lighting, selected);
    const std::vector<ScreenProjection>& projected = data.projected;
    const ObjectPlacement placement = makeObjectPlacement(object);

    const MeshEdgeStyle style = makeMeshEdgeStyle(context, mesh, selected);
    const bool allEdges = style.allEdges;
    fillPolygonsWith(context, data.polygons, data.fills, style);

    const std::size_t vertexCount = mesh.vertices.size();
    const ViewProjection& view = context.view;
    // An edge with an end behind the camera is cut at the near plane rather than drawn toward
    // the clamped pixel of that end.
    auto drawEdge = [&](const MeshEdge& e) {
        if (!edgeInRange(e, vertexCount)) return;
        const ScreenProjection& a = projected[static_cast<std::size_t>(e[0])];
        const ScreenProjection& b = projected[static_cast<std::size_t>(e[1])];
        if (!a.finite || !b.finite) return;
        if (view.cameraView && (a.depth < view.nearDepth || b.depth < view.nearDepth)) {
            Point from;
            Point to;
            if (projectSegment(view, placePoint(placement, mesh.vertices[static_cast<std::size_t>(e[0])]),
                               placePoint(placement, mesh.vertices[static_cast<std::size_t>(e[1])]), from, to)) {
                drawScreenLine(dc, from, to);
            }
            return;
        }
        drawScreenLine(dc, a.point, b.point);
    };
    {
        ScopedPen edgePen(dc, PS_SOLID, style.edgeWidth, style.edgeColor);
        if (allEdges) {
            for (const MeshEdge& e : mesh.edges) drawEdge(e);
        } else {
            for (const std::uint32_t i : data.featureEdges) drawEdge(mesh.edges[i]);
        }
    }
    if (selected && allEdges) {
        ScopedPen highlight(dc, PS_SOLID, 1, rgb(104, 172, 255));
        for (const MeshEdge& e : mesh.edges) drawEdge(e);
    }
}

void drawMeshFaces(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    drawMeshFaces(makeMeshPaintContext(dc, viewport), object, selected);
}

}  // namespace bh
