// Sections: context and styles · face sets · the far-to-near fill · edges · outside the order
#include "viewport/meshDrawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "viewport/denseMeshPreview.h"
#include "viewport/meshCaches.h"
#include "viewport/meshPaintCache.h"
#include "viewport/meshPolygons.h"
#include "viewport/objectDrawers.h"
#include "viewport/viewportDrawing.h"

namespace bh {

// ===== Context and styles ========================================================================

namespace {

// Meshes with at most this many faces show every edge, as small meshes have no creases to find.
constexpr std::size_t kAllEdgesFaceLimit = 4;

}  // namespace

MeshPaintContext makeMeshPaintContext(DcHandle dc, const Rect& viewport) {
    MeshPaintContext context;
    context.dc = dc;
    context.viewport = viewport;
    context.view = makeViewProjection(viewport);
    context.lighting = collectSceneLighting(appState.project.scene);
    context.lightingVersion = findLightingVersion(context.lighting);
    context.shadingMode = appState.project.scene.viewportShadingMode;
    return context;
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

// ===== Face sets =================================================================================

MeshFaceSet makeMeshFaceSet(const MeshPaintContext& context, const SceneObject& object, bool selected) {
    MeshFaceSet set;
    if (!hasUsableMesh(object)) return set;
    set.style = makeMeshEdgeStyle(context, object.meshData, selected);
    if (!isDenseMesh(object.meshData)) {
        // Projection, polygons, their order, fills and feature edges are kept per object and made
        // again only when something they are made from changed (meshPaintCache.h).
        set.data = &findMeshPaintData(object, context.view, context.viewport, context.shadingMode, context.lighting,
                                      context.lightingVersion, selected);
        set.faceRevision = set.data->faceRevision;
        return set;
    }
    // The sampled faces' fills are kept beside the preview entry, each face with its own slot's
    // colour, colour map and alpha cut-out.
    const ShadedMeshPreview shaded =
        findShadedMeshPreview(object, context.viewport, context.shadingMode, context.lighting, context.lightingVersion,
                              selected);
    set.preview = shaded.entry;
    set.previewFills = shaded.fills;
    set.faceRevision = shaded.faceRevision;
    return set;
}

const std::vector<DrawPolygon>& getFacePolygons(const MeshFaceSet& set) {
    static const std::vector<DrawPolygon> none;
    if (set.data) return set.data->polygons;
    if (set.preview && !set.preview->proxy) return set.preview->polygons;
    return none;
}

const std::vector<FaceFill>& getFaceFills(const MeshFaceSet& set) {
    static const std::vector<FaceFill> none;
    if (set.data) return set.data->fills;
    return set.previewFills ? *set.previewFills : none;
}

bool isDrawnInDepthOrder(const MeshFaceSet& set) { return set.data || (set.preview && !set.preview->proxy); }

// ===== The far-to-near fill ======================================================================

namespace {

// A pen or brush of one colour selected for a run of faces and made again only when the colour
// changes; the one selected before is put back at the end.
template <typename Handle, Handle (*make)(ColorRef)>
struct FaceTool {
    explicit FaceTool(DcHandle dcIn) : dc(dcIn) {}
    ~FaceTool() {
        if (tool) {
            selectObject(dc, previous);
            deleteObject(tool);
        }
    }
    FaceTool(const FaceTool&) = delete;
    FaceTool& operator=(const FaceTool&) = delete;
    void use(ColorRef color) {
        if (tool && color == current) return;
        const Handle next = make(color);
        const Handle before = selectObject(dc, next);
        if (tool) {
            deleteObject(tool);
        } else {
            previous = before;
        }
        tool = next;
        current = color;
    }
    DcHandle dc;
    Handle tool;
    Handle previous;
    ColorRef current = 0;
};

PenHandle makeOutlinePen(ColorRef color) { return createPen(PS_SOLID, 1, color); }

using FaceBrush = FaceTool<BrushHandle, createSolidBrush>;
using FacePen = FaceTool<PenHandle, makeOutlinePen>;

// The next face of one set waiting to be filled.
struct NextFace {
    double depth = 0.0;
    std::uint32_t set = 0;
    std::uint32_t face = 0;
};

// True when a is filled after b: it is nearer, or as near and of a later set. The heap below
// keeps the face filled first on top.
bool isFilledAfter(const NextFace& a, const NextFace& b) {
    return a.depth < b.depth || (a.depth == b.depth && a.set > b.set);
}

// What a face set of the kept order was: its face revision and pens.
struct KeptFaceSet {
    std::uint64_t faceRevision = 0;
    MeshEdgeStyle style;
};

// One filled face of the kept order: its points (in KeptFaceOrder::points), fill and set.
struct KeptFace {
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    ColorRef color = 0;
    std::uint32_t set = 0;
};

// A set's edges, the runs [firstRun, endRun) of KeptFaceOrder::edges, are drawn once this many
// faces of the kept order have been filled.
struct KeptSetEnd {
    std::size_t afterFaces = 0;
    std::size_t firstRun = 0;
    std::size_t endRun = 0;
};

// The last far-to-near fill as it was drawn: the sets it merged, every face it filled in order
// with a copy of its points, and every set's edge lines with where they came. A repaint of an
// unchanged view draws from these few flat lists: no merge, and none of the reads scattered over
// every set's polygons, edges and projected points (each a list of its own), which cost a
// 1,000-object scene or 32 sampled Array copies more than their pixels.
struct KeptFaceOrder {
    bool valid = false;
    bool wireframe = false;
    std::vector<KeptFaceSet> sets;
    std::vector<Point> points;
    std::vector<KeptFace> faces;
    EdgeLines edges;
    std::vector<KeptSetEnd> ends;
};

// Points kept at most: more than any scene the caches keep polygons for (kMaxCachedMeshPolygons).
constexpr std::size_t kMaxKeptFacePoints = 4 * kMaxCachedMeshPolygons;

KeptFaceOrder& keptFaceOrder() {
    static KeptFaceOrder order;  // the whole run; forgetKeptFaceOrder empties it
    return order;
}

bool isKeptOrderOf(const KeptFaceOrder& kept, const std::vector<const MeshFaceSet*>& sets, bool wireframe) {
    if (!kept.valid || kept.wireframe != wireframe || kept.sets.size() != sets.size()) return false;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const MeshFaceSet& set = *sets[s];
        if (set.faceRevision == 0 || set.faceRevision != kept.sets[s].faceRevision ||
            !(set.style == kept.sets[s].style)) {
            return false;
        }
    }
    return true;
}

void drawKeptFaceOrder(const MeshPaintContext& context, const KeptFaceOrder& kept) {
    const DcHandle dc = context.dc;
    FacePen outline(dc);
    FaceBrush brush(dc);
    std::size_t end = 0;
    const auto drawEnd = [&] {
        const KeptSetEnd& e = kept.ends[end++];
        drawEdgeLines(dc, kept.edges, e.firstRun, e.endRun);
    };
    for (std::size_t f = 0; f < kept.faces.size(); ++f) {
        while (end < kept.ends.size() && kept.ends[end].afterFaces == f) drawEnd();
        const KeptFace& face = kept.faces[f];
        outline.use(kept.sets[face.set].style.outlineColor);
        brush.use(face.color);
        fillScreenPolygon(dc, &kept.points[face.firstPoint], face.pointCount);
    }
    while (end < kept.ends.size()) drawEnd();
}

}  // namespace

void forgetKeptFaceOrder() { keptFaceOrder() = KeptFaceOrder{}; }

void fillFaceSetsFarToNear(const MeshPaintContext& context, const std::vector<const MeshFaceSet*>& sets,
                           const std::function<void(std::size_t, EdgeLines&)>& collectEdges) {
    const bool wireframe = context.shadingMode == ShadingMode::Wireframe;
    KeptFaceOrder& kept = keptFaceOrder();
    if (isKeptOrderOf(kept, sets, wireframe)) {
        drawKeptFaceOrder(context, kept);
        return;
    }
    // The order is written down as it is drawn, lists cleared in place to keep their storage;
    // not while a drag runs, as every step of it changes what is drawn.
    const bool keep = !isAnyViewportDragRunning();
    kept.valid = false;
    kept.wireframe = wireframe;
    kept.sets.clear();
    kept.points.clear();
    kept.faces.clear();
    kept.edges.runs.clear();
    kept.edges.ends.clear();
    kept.ends.clear();
    for (const MeshFaceSet* set : sets) kept.sets.push_back({set->faceRevision, set->style});
    const DcHandle dc = context.dc;
    const auto endSet = [&](std::size_t s) {
        const std::size_t firstRun = kept.edges.runs.size();
        collectEdges(s, kept.edges);
        kept.ends.push_back({kept.faces.size(), firstRun, kept.edges.runs.size()});
        drawEdgeLines(dc, kept.edges, firstRun, kept.edges.runs.size());
    };
    // Each set is sorted already, so a merge of the sets by their next face gives the one order;
    // a set's faces are filled in a run for as long as its next one is still the farthest, so a
    // lone mesh, or meshes apart in depth, go through the heap once per set.
    std::vector<NextFace> heap;
    heap.reserve(sets.size());
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const std::vector<DrawPolygon>& polygons = getFacePolygons(*sets[s]);
        if (wireframe || polygons.empty() || getFaceFills(*sets[s]).size() != polygons.size()) {
            endSet(s);
        } else {
            heap.push_back({polygons.front().depth, static_cast<std::uint32_t>(s), 0});
        }
    }
    std::make_heap(heap.begin(), heap.end(), isFilledAfter);
    FacePen outline(dc);
    FaceBrush brush(dc);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), isFilledAfter);
        NextFace next = heap.back();
        heap.pop_back();
        const MeshFaceSet& set = *sets[next.set];
        const std::vector<DrawPolygon>& polygons = getFacePolygons(set);
        const std::vector<FaceFill>& fills = getFaceFills(set);
        for (;;) {
            const FaceFill& fill = fills[next.face];
            if (fill.drawn) {
                const std::vector<Point>& points = polygons[next.face].points;
                outline.use(set.style.outlineColor);
                brush.use(fill.color);
                fillScreenPolygon(dc, points);
                if (keep && points.size() >= 3) {
                    kept.faces.push_back({static_cast<std::uint32_t>(kept.points.size()),
                                          static_cast<std::uint32_t>(points.size()), fill.color, next.set});
                    kept.points.insert(kept.points.end(), points.begin(), points.end());
                }
            }
            if (++next.face == polygons.size()) break;
            next.depth = polygons[next.face].depth;
            if (!heap.empty() && isFilledAfter(next, heap.front())) break;
        }
        if (next.face == polygons.size()) {
            endSet(next.set);
        } else {
            heap.push_back(next);
            std::push_heap(heap.begin(), heap.end(), isFilledAfter);
        }
    }
    kept.valid = keep && kept.points.size() + kept.edges.ends.size() <= kMaxKeptFacePoints;
    if (keep && !kept.valid) kept = KeptFaceOrder{};
}

// ===== Edges =====================================================================================

void startEdgeRun(EdgeLines& lines, int width, ColorRef color) {
    lines.runs.push_back({width, color, static_cast<std::uint32_t>(lines.ends.size()), 0});
}

void addEdgeLine(EdgeLines& lines, Point from, Point to) {
    lines.ends.push_back(from);
    lines.ends.push_back(to);
    lines.runs.back().endCount += 2;
}

void addMeshEdgeLine(EdgeLines& lines, const ViewProjection& view, const ObjectPlacement& placement,
                     const MeshData& mesh, std::size_t a, std::size_t b, Point pointA, Point pointB, double depthA,
                     double depthB) {
    if (view.cameraView && (depthA < view.nearDepth || depthB < view.nearDepth)) {
        Point from;
        Point to;
        if (projectSegment(view, placePoint(placement, mesh.vertices[a]), placePoint(placement, mesh.vertices[b]), from,
                           to)) {
            addEdgeLine(lines, from, to);
        }
        return;
    }
    addEdgeLine(lines, pointA, pointB);
}

void drawEdgeLines(DcHandle dc, const EdgeLines& lines, std::size_t firstRun, std::size_t endRun) {
    for (std::size_t r = firstRun; r < endRun; ++r) {
        const EdgeLines::Run& run = lines.runs[r];
        ScopedPen pen(dc, PS_SOLID, run.width, run.color);
        const Point* ends = lines.ends.data() + run.firstEnd;
        for (std::uint32_t i = 0; i < run.endCount; i += 2) drawScreenLine(dc, ends[i], ends[i + 1]);
    }
}

namespace {

bool edgeInRange(const MeshEdge& e, std::size_t count) {
    return e[0] >= 0 && e[1] >= 0 && static_cast<std::size_t>(e[0]) < count && static_cast<std::size_t>(e[1]) < count;
}

// The edges of a mesh drawn in full, from its projected vertices.
void collectFullMeshEdges(const MeshPaintContext& context, const SceneObject& object, const MeshPaintData& data,
                          const MeshEdgeStyle& style, bool selected, EdgeLines& lines) {
    const MeshData& mesh = object.meshData;
    const std::vector<ScreenProjection>& projected = data.projected;
    const std::size_t vertexCount = std::min(mesh.vertices.size(), projected.size());
    const ViewProjection& view = context.view;
    // Only a view through a camera cuts edges at its near plane.
    const ObjectPlacement placement = view.cameraView ? makeObjectPlacement(object) : ObjectPlacement{};
    auto addEdge = [&](const MeshEdge& e) {
        if (!edgeInRange(e, vertexCount)) return;
        const auto ia = static_cast<std::size_t>(e[0]);
        const auto ib = static_cast<std::size_t>(e[1]);
        const ScreenProjection& a = projected[ia];
        const ScreenProjection& b = projected[ib];
        if (!a.finite || !b.finite) return;
        addMeshEdgeLine(lines, view, placement, mesh, ia, ib, a.point, b.point, a.depth, b.depth);
    };
    startEdgeRun(lines, style.edgeWidth, style.edgeColor);
    if (style.allEdges) {
        for (const MeshEdge& e : mesh.edges) addEdge(e);
    } else {
        for (const std::uint32_t i : data.featureEdges) {
            if (i < mesh.edges.size()) addEdge(mesh.edges[i]);
        }
    }
    if (selected && style.allEdges) {
        startEdgeRun(lines, 1, kEdgeHighlightColor);
        for (const MeshEdge& e : mesh.edges) addEdge(e);
    }
}

}  // namespace

void collectMeshEdges(const MeshPaintContext& context, const SceneObject& object, const MeshFaceSet& set,
                      bool selected, EdgeLines& lines) {
    if (set.data) {
        collectFullMeshEdges(context, object, *set.data, set.style, selected, lines);
    } else if (isDrawnInDepthOrder(set)) {
        collectDenseMeshEdges(context, object, *set.preview, set.style, selected, lines);
    }
}

// ===== Outside the order =========================================================================

void drawMeshOutsideDepthOrder(const MeshPaintContext& context, const SceneObject& object, const MeshFaceSet& set,
                               bool selected) {
    const DcHandle dc = context.dc;
    const Rect& viewport = context.viewport;
    if (set.preview) {
        if (set.preview->proxy) {
            drawHeavyMeshProxy(dc, viewport, object, selected);
            drawHeavyMeshNote(dc, viewport, object, set.preview, true);
        } else {
            drawHeavyMeshNote(dc, viewport, object, set.preview, selected);
        }
        return;
    }
    if (set.data) return;
    const std::wstring& label = object.mesh.primitive;
    if (label == L"Plane") {
        drawPlanePlaceholder(dc, viewport, object, selected);
    } else if (label == L"Sphere") {
        drawSpherePlaceholder(dc, viewport, object, selected);
    } else if (label == L"Cylinder") {
        drawCylinderPlaceholder(dc, viewport, object, selected);
    } else if (label == L"Cone") {
        drawConePlaceholder(dc, viewport, object, selected);
    } else if (label == L"Torus") {
        drawTorusPlaceholder(dc, viewport, object, selected);
    } else {
        drawCubePlaceholder(dc, viewport, object, selected);
    }
}

}  // namespace bh
