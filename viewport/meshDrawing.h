// The drawing of Mesh objects: the faces of a usable mesh projected and sorted far to near (kept
// per object by the paint caches), the faces of several meshes filled in one far-to-near order in
// the scene's shading mode, each mesh's feature edges (or all edges) right after its nearest face,
// and what a mesh draws outside that order (the placeholder of a mesh whose data is not usable,
// a dense mesh's bounding box and note). Called by the scene paint; changes nothing in the
// document.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/handles.h"
#include "scene/documentRecords.h"
#include "viewport/faceFills.h"
#include "viewport/faceShading.h"
#include "viewport/meshPolygons.h"
#include "viewport/viewProjection.h"

namespace bh {

struct MeshPaintData;
struct MeshPreviewEntry;

// What every mesh of one paint shares: the target, the view, the lights and the mode.
struct MeshPaintContext {
    DcHandle dc;
    Rect viewport;
    ViewProjection view;
    SceneLighting lighting;
    std::uint64_t lightingVersion = 0;  // findLightingVersion of the lights (meshPaintCache.h)
    ShadingMode shadingMode = ShadingMode::Lit;
};

// The context of a paint of appState's scene into dc.
MeshPaintContext makeMeshPaintContext(DcHandle dc, const Rect& viewport);

// The pens of a mesh's faces and edges. All edges are drawn in Wireframe, for the selected mesh
// in Edit Mesh mode and for meshes of at most 4 faces; otherwise only feature edges.
struct MeshEdgeStyle {
    bool allEdges = false;
    ColorRef outlineColor = 0;  // the 1-pixel outline of every filled face
    ColorRef edgeColor = 0;
    int edgeWidth = 1;          // 2 for the selected mesh with all edges
    bool operator==(const MeshEdgeStyle& o) const {
        return allEdges == o.allEdges && outlineColor == o.outlineColor && edgeColor == o.edgeColor &&
               edgeWidth == o.edgeWidth;
    }
};

// The second pen of the selected mesh's edges in all-edges mode.
constexpr ColorRef kEdgeHighlightColor = rgb(104, 172, 255);

// The lines of meshes' edges as they are to be drawn: runs of lines of one solid pen, in order,
// each line its two end pixels. Collected before they are drawn, so that the far-to-near fill
// can keep them with its order.
struct EdgeLines {
    struct Run {
        int width = 1;
        ColorRef color = 0;
        std::uint32_t firstEnd = 0;  // in ends
        std::uint32_t endCount = 0;  // two per line
    };
    std::vector<Run> runs;
    std::vector<Point> ends;
};
// Starts a run of lines in a pen of this width and colour.
void startEdgeRun(EdgeLines& lines, int width, ColorRef color);
// Adds a line from one pixel to another to the last run.
void addEdgeLine(EdgeLines& lines, Point from, Point to);
// Adds the edge between the mesh's vertices a and b, from their pixels and depths, to the last
// run. Through a camera an edge with an end before the near plane is cut there (the vertices
// placed by the placement) rather than drawn toward the clamped pixel of that end.
void addMeshEdgeLine(EdgeLines& lines, const ViewProjection& view, const ObjectPlacement& placement,
                     const MeshData& mesh, std::size_t a, std::size_t b, Point pointA, Point pointB, double depthA,
                     double depthB);
// Draws the runs [firstRun, endRun) with drawScreenLine, each run in its own pen.
void drawEdgeLines(DcHandle dc, const EdgeLines& lines, std::size_t firstRun, std::size_t endRun);
MeshEdgeStyle makeMeshEdgeStyle(const MeshPaintContext& context, const MeshData& mesh, bool selected);

// The faces of one mesh for one paint, far to near with their fills, and what its edges are
// drawn from: the paint cache's data of a mesh drawn in full, or a dense mesh's preview entry
// with the fills of its sampled faces. Neither for a mesh whose data is not usable. The cache
// storage it points into stays valid while the paint's MeshPaintScope lives.
struct MeshFaceSet {
    const MeshPaintData* data = nullptr;
    const MeshPreviewEntry* preview = nullptr;              // a proxy entry has no faces and no edges
    const std::vector<FaceFill>* previewFills = nullptr;  // the fills of the preview entry's polygons
    std::uint64_t faceRevision = 0;  // of the polygons and fills (makeFaceRevision); 0 when unknown
    MeshEdgeStyle style;
};

// The face set of a Mesh object (the object's mesh data is read, not kept).
MeshFaceSet makeMeshFaceSet(const MeshPaintContext& context, const SceneObject& object, bool selected);

// The set's polygons, farthest first, and their fills; empty when it has none.
const std::vector<DrawPolygon>& getFacePolygons(const MeshFaceSet& set);
const std::vector<FaceFill>& getFaceFills(const MeshFaceSet& set);

// Whether the set's faces and edges are drawn in the depth order: a mesh drawn in full or from a
// sampled preview (a placeholder or a proxy box is drawn outside it).
bool isDrawnInDepthOrder(const MeshFaceSet& set);

// Fills the faces of all the sets together, farthest first by each polygon's depth (the sets'
// own orders kept; of equal depths the earlier set's face first), each face filled with its
// fill and outlined with its set's outline pen; alpha-cut faces are left out. Right after a
// set's last face its edges are drawn: collectEdges(its index, lines) adds them to lines; for a
// set with no face to fill, and for every set in Wireframe, that comes before any face, in set
// order. The merged order is kept, with a copy of every filled face's points and fill and of
// every edge line, and drawn again as it stands, collectEdges not called, while the sets are
// those of the last call with the same face revisions and styles.
void fillFaceSetsFarToNear(const MeshPaintContext& context, const std::vector<const MeshFaceSet*>& sets,
                           const std::function<void(std::size_t, EdgeLines&)>& collectEdges);

// Forgets the kept order of the last far-to-near fill, as at start-up.
void forgetKeptFaceOrder();

// The edges of the object's face set, added to lines: every edge or the feature edges of a mesh
// drawn in full, the sampled edges of a dense one, in its edge pen; once more in the highlight
// pen for the selected mesh in all-edges mode.
void collectMeshEdges(const MeshPaintContext& context, const SceneObject& object, const MeshFaceSet& set,
                      bool selected, EdgeLines& lines);

// What a Mesh object draws outside the depth order of faces: the placeholder its primitive label
// names when its mesh is not usable ("Plane", "Sphere", "Cylinder", "Cone", "Torus", anything
// else the cube), a dense mesh's bounding box when too heavy to sample, and a dense mesh's note.
void drawMeshOutsideDepthOrder(const MeshPaintContext& context, const SceneObject& object, const MeshFaceSet& set,
                               bool selected);

}  // namespace bh
