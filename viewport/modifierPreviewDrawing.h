// The drawing of an object's modifier previews: the stack is evaluated afresh for each paint and
// every preview drawn by its kind, the first one (the shaped object itself) highlighted and
// labelled when the object is selected. Called by paintViewport after each visible object;
// changes nothing in the document.
#pragma once

#include "scene/documentRecords.h"
#include "viewport/meshDrawing.h"

namespace bh {

// Draws the previews of a Mesh, Text or Curve object's non-empty stack.
void drawModifierPreviews(const MeshPaintContext& context, const SceneObject& object, bool selected);

// Ends a paint's previews: what the viewport's caches keep for previews that were drawn in the
// previous paint and not in this one (their stack entry, object or visibility is gone) is
// dropped, so the caches do not grow while the program runs.
void finishModifierPreviewPaint();

}  // namespace bh
