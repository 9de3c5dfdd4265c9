// The drawing of dense meshes (more than 30000 faces, 20000 edges or 20000 vertices) from their
// preview cache entry: the lines of the sampled feature edges and the note beside the mesh (the sampled faces
// are filled with every other mesh's, meshDrawing.h). Called by the mesh drawer during painting;
// changes nothing in the document.
#pragma once

#include "platform/handles.h"

namespace bh {

struct SceneObject;
struct EdgeLines;
struct MeshEdgeStyle;
struct MeshPaintContext;
struct MeshPreviewEntry;

// The entry's sampled edges in the style's edge pen, and for the selected mesh in all-edges mode
// every second of them once more in the highlight pen, added to lines.
void collectDenseMeshEdges(const MeshPaintContext& context, const SceneObject& object, const MeshPreviewEntry& entry,
                           const MeshEdgeStyle& style, bool selected, EdgeLines& lines);

// The note beside a dense mesh: what its preview shows ("cached LOD preview 1400/60000 tris",
// "... while navigating", the bounding-box proxy). Nothing for an unselected mesh without a
// proxy entry; entry may be null.
void drawHeavyMeshNote(DcHandle dc, const Rect& viewport, const SceneObject& object, const MeshPreviewEntry* entry,
                       bool selected);

}  // namespace bh
