// The overlays of the two edit modes: the selected mesh's faces, edges and vertices with their
// selection state in Edit Mesh mode, the selected curve's control points with their indices in
// Edit Curve mode, each with a one-line help text. Drawn by paintViewport from what the
// component selection lists hold; changes nothing.
#pragma once

#include "platform/handles.h"

namespace bh {

struct SceneObject;

// Only in Edit Mesh mode, for a Mesh or Text object with vertices.
void drawEditMeshOverlay(DcHandle dc, const Rect& viewport, const SceneObject& selected);
// Only in Edit Curve mode, for a Curve object with control points.
void drawEditCurveOverlay(DcHandle dc, const Rect& viewport, const SceneObject& selected);
// Claims the places of the help line (or edit-safety note) that the two overlays will draw for
// the selected object among the paint's overlay texts.
void claimEditOverlayTexts(DcHandle dc, const Rect& viewport, const SceneObject& selected);

// The screen point of a face's centroid (its in-range vertices, placed by the object's
// transform), as the edit overlay and the pickers use it.
Point projectFaceCentroid(const SceneObject& object, std::size_t faceIndex, const Rect& viewport);

}  // namespace bh
