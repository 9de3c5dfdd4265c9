/*
 * Draws the parts of a dense mesh that come from its preview cache entry: sampled edge lines added
 * to an EdgeLines batch, and a text note beside the mesh. collectDenseMeshEdges starts a run in
 * the style's pen and adds every edgeStride-th listed edge, reusing the entry's screen points and
 * depths instead of projecting again. For the selected mesh in all-edges mode it adds a second,
 * sparser run in the highlight colour. drawHeavyMeshNote draws directly to the device context from
 * the object and the entry.
 */
#include "viewport/denseMeshPreview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdiObjects.h"
#include "scene/meshData.h"
#include "viewport/meshCaches.h"
#include "viewport/meshDrawing.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewportDrawing.h"

namespace bh {
namespace {

// Adds every stride-th listed edge from the entry's projected points (addMeshEdgeLine).
void addSampledEdges(const MeshPaintContext& context, const SceneObject& object, const MeshPreviewEntry& entry,
                     std::uint64_t stride, EdgeLines& lines) {
    const MeshData& mesh = object.meshData;
    const std::size_t points = entry.screenPoints.size();
    const ViewProjection& view = context.view;
    // Only a view through a camera cuts edges at its near plane.
    const ObjectPlacement placement = view.cameraView ? makeObjectPlacement(object) : ObjectPlacement{};
    // Walks the entry's edge list in steps of stride: with stride 3 it visits list positions 0, 3,
    // 6 and so on.
    for (std::size_t i = 0; i < entry.edgeIndices.size(); i += static_cast<std::size_t>(stride)) {
        const std::uint64_t e = entry.edgeIndices[i];
        // Skips edge numbers past the mesh's edges and ends that are negative or have no projected
        // point, so a stale entry cannot index out of range.
        if (e >= mesh.edges.size()) continue;
        const MeshEdge& edge = mesh.edges[static_cast<std::size_t>(e)];
        if (edge[0] < 0 || edge[1] < 0 || static_cast<std::size_t>(edge[0]) >= points ||
            static_cast<std::size_t>(edge[1]) >= points) {
            continue;
        }
        const auto a = static_cast<std::size_t>(edge[0]);
        const auto b = static_cast<std::size_t>(edge[1]);
        const double da = entry.depths[a];
        const double db = entry.depths[b];
        // A NaN depth at either end drops the edge before it reaches addMeshEdgeLine.
        if (std::isnan(da) || std::isnan(db)) continue;
        addMeshEdgeLine(lines, view, placement, mesh, a, b, entry.screenPoints[a], entry.screenPoints[b], da, db);
    }
}

}  // namespace

void collectDenseMeshEdges(const MeshPaintContext& context, const SceneObject& object, const MeshPreviewEntry& entry,
                           const MeshEdgeStyle& style, bool selected, EdgeLines& lines) {
    startEdgeRun(lines, style.edgeWidth, style.edgeColor);
    addSampledEdges(context, object, entry, entry.edgeStride, lines);
    if (selected && style.allEdges) {
        startEdgeRun(lines, 1, kEdgeHighlightColor);
        // The highlight run samples at least every second listed edge. Stride 1 becomes 2, so half
        // the edges are redrawn; a stride of 5 stays 5, so the same edges are drawn again in the
        // highlight pen.
        addSampledEdges(context, object, entry, std::max<std::uint64_t>(entry.edgeStride, 2), lines);
    }
}

void drawHeavyMeshNote(DcHandle dc, const Rect& viewport, const SceneObject& object, const MeshPreviewEntry* entry,
                       bool selected) {
    // A note is drawn for the selected mesh, or for any mesh whose entry is a proxy.
    if (!selected && (!entry || !entry->proxy)) return;
    const Vec3& position = object.transform.position;
    if (isBehindViewer(position)) return;
    const Point p = projectToScreen(position, viewport);
    const std::wstring faces = std::to_wstring(object.meshData.faces.size());
    // The text is chosen in order: proxy entry, then any other entry with its polygon and face
    // counts ("cached LOD preview 1400/60000 tris"), then this generic text when entry is null.
    std::wstring text = L"Full mesh loaded; viewport using preview proxy";
    if (entry && entry->proxy) {
        text = L"Full mesh loaded; viewport using bounding-box proxy (" + faces + L" tris)";
    } else if (entry) {
        text = L"Full mesh loaded; cached LOD preview " + std::to_wstring(entry->polygons.size()) + L"/" + faces +
               L" tris";
        if (entry->live) text += L" while navigating";
    }
    // Placed among the paint's overlay texts: below the proxy's label and above the origin's.
    drawOverlayText(dc, p.x + 10, p.y + 12, text, selected ? rgb(255, 232, 128) : rgb(168, 188, 214),
                    smallFontOrDefault());
}

}  // namespace bh
