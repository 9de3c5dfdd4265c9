// Drawers of the objects that are not drawn from their mesh faces: the placeholder shapes of a
// mesh whose data is not usable (cone, cube, cylinder, plane, sphere, torus), curves, text
// objects, the icons of cameras, lights, empties and groups, and the bounding-box proxy of a
// heavy mesh. Called once per object and paint; each creates and deletes its own pens and
// brushes and changes nothing in the document.
#pragma once

#include "platform/handles.h"

namespace bh {

struct SceneObject;

void drawConePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
void drawCubePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
void drawCylinderPlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
void drawPlanePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
void drawSpherePlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
void drawTorusPlaceholder(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);

// The tessellated polyline, and the control points (with Bezier handles) when selected or in
// Edit Curve mode.
void drawCurveObject(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
// The word "Text" at the object's position, framed when selected.
void drawTextObject(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
// A camera body, a light, or a square for any other kind, at the object's position.
void drawObjectIcon(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);
// The placed box of the mesh bounds with a note of its size (the cube placeholder without
// vertices).
void drawHeavyMeshProxy(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);

// The colour of a placeholder fill: the material colour pulled toward RGB(14, 18, 26) by k.
ColorRef blendPlaceholderColor(int r, int g, int b, double k);

}  // namespace bh
