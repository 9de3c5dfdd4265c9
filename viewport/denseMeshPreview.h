// The drawing of dense meshes (more than 30000 faces, 20000 edges or 20000 vertices) from their
// preview cache entry: the sampled face polygons, the sampled feature edges and the note beside
// the mesh; meshes above the proxy limits as their bounding box. Called by the mesh drawer
// during painting; changes nothing in the document.
#pragma once

#include "platform/handles.h"

namespace bh {

struct SceneObject;
struct MeshPaintContext;
struct MeshPreviewEntry;

// A dense mesh from its preview entry (rebuilt when the view or the mesh changed).
void drawDenseMeshPreview(const MeshPaintContext& context, const SceneObject& object, bool selected);

// The note beside a dense mesh: what its preview shows ("cached LOD preview 1400/60000 tris",
// "... while navigating", the bounding-box proxy). Nothing for an unselected mesh without a
// proxy entry; entry may be null.
void drawHeavyMeshNote(DcHandle dc, const Rect& viewport, const SceneObject& object, const MeshPreviewEntry* entry,
                       bool selected);

}  // namespace bh
