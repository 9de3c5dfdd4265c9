// The modifier previews of the objects of one paint: each object's previews taken from the kept
// evaluations (modifierPreviewCache.h) and held until the paint ends, each preview lent its shared
// mesh while it is drawn, and what a preview draws outside the depth order of faces (Text and
// Curve previews, a Mesh preview's placeholder or note, the label of the highlighted one). Called
// by the scene paint; changes nothing in the document.
#pragma once

#include <memory>
#include <vector>

#include "modelling/modifierPreview.h"
#include "scene/documentRecords.h"
#include "viewport/meshDrawing.h"
#include "viewport/modifierPreviewCache.h"

namespace bh {

// The previews of one object for one paint.
struct ObjectPreviews {
    std::shared_ptr<EvaluatedPreviews> evaluated;  // never null once evaluated: an empty list for none
    bool highlightFirst = false;                   // the first preview is drawn selected and labelled
};

// The previews of a Mesh, Text or Curve object's non-empty stack (none for any other object),
// noted as drawn in this paint. The first is highlighted when the object is selected and has a
// shape entry.
ObjectPreviews evaluateObjectPreviews(const SceneObject& object, bool selected);

// While one lives, the preview's object holds the preview's mesh, which goes back to the preview
// (and the other copies that share it) when it ends.
struct LentPreviewMesh {
    explicit LentPreviewMesh(ModifierPreview& preview);
    ~LentPreviewMesh();
    LentPreviewMesh(const LentPreviewMesh&) = delete;
    LentPreviewMesh& operator=(const LentPreviewMesh&) = delete;
    ModifierPreview& preview;
};

// What a preview draws outside the depth order of faces: a Text or Curve preview whole, a Mesh
// preview's placeholder, bounding box or note (faces is its face set), and the label "preview"
// of the highlighted one.
void drawPreviewOutsideDepthOrder(const MeshPaintContext& context, ModifierPreview& preview, const MeshFaceSet& faces,
                                  bool highlighted);

// Ends a paint's previews: what the viewport's caches keep for previews that were drawn in the
// previous paint and not in this one (their stack entry, object or visibility is gone) is
// dropped, and so are the kept evaluations of objects this paint did not draw, so the caches do
// not grow while the program runs.
void finishModifierPreviewPaint();

// Forgets which previews the last two paints drew, as at start-up (with the caches emptied, for a
// test or benchmark that starts over).
void forgetDrawnModifierPreviews();

}  // namespace bh
