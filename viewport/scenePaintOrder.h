// The order in which a viewport paint draws the scene's visible objects and their modifier
// previews: first the filled faces of every mesh together, farthest first, so that a nearer
// object covers a farther one whichever was created first (each mesh's edges right after its
// nearest face); then, object by object in scene order, what has no place in that order
// (placeholders, proxies and notes, texts, curves, icons, preview labels, origin markers).
// Called by paintViewport; changes nothing in the document.
#pragma once

namespace bh {

struct MeshPaintContext;
struct ViewportPaintOptions;

// Draws every visible object of appState's scene and its modifier previews.
void drawSceneObjects(const MeshPaintContext& context, const ViewportPaintOptions& options);

}  // namespace bh
