// Picking: a left click in the viewport turned into a selection of an object (Object mode), of a
// vertex, edge or face of the selected mesh (Edit Mesh) or of a control point of the selected
// curve (Edit Curve). Decided in client pixels on points projected by the view in force; what
// drawing leaves out (a point behind the camera, a face it would reject) cannot be picked.
// Called by the viewport's left-button handler; pushes no undo step and never marks the project
// unsaved. No Qt.
#pragma once

#include <vector>

#include "platform/handles.h"

namespace bh {

struct SceneObject;

// Squared pick radii, in pixels squared.
constexpr double kPickPointRadiusSquared = 1156.0;      // object origins, curve points and segments (34 px)
constexpr double kPickMeshRadiusSquared = 324.0;        // mesh vertices and edges (18 px)
constexpr double kPickMeshBoxRadiusSquared = 3468.0;    // the same inside the mesh's screen box
constexpr double kPickFaceCentreRadiusSquared = 484.0;  // face centres in Edit Mesh (22 px)
constexpr double kPickCurvePointRadiusSquared = 400.0;  // control points in Edit Curve (20 px)
// Meshes answered by their screen box project at most about this many vertices.
constexpr std::size_t kPickBoxVertexSamples = 2400;

// Squared distance from (x, y) to the segment a-b; a segment shorter than 1e-3 px counts as a.
double pointSegmentDistanceSquared(Point a, Point b, int x, int y);

// Even-odd rule; false for fewer than three points.
bool pointInPolygon(const std::vector<Point>& points, int x, int y);

// Whether the object is hit at (x, y) of a viewport of the rectangle's size; outBest receives
// its score (smaller is better; 1e18 when nothing was measured). Hidden objects are not hit.
bool hitTestObject(const SceneObject& object, const Rect& viewport, int x, int y, double& outBest);

// Object mode: selects the object with the best score at the point (the earlier of equal ones)
// and reports it; "No object under cursor" and no change when none is hit.
void pickObjectAt(int x, int y);

// Edit Mesh: selects the nearest vertex, edge or face (by the component mode) of the selected
// mesh; Shift toggles it in its list instead. A miss without Shift clears the selection.
void pickMeshComponentAt(int x, int y);

// Edit Curve: selects the nearest control point of the selected curve within 20 pixels; Shift
// toggles it. A miss without Shift clears the curve-point selection.
void pickCurvePointAt(int x, int y);

// The viewport window's client rectangle (empty while the window does not exist).
Rect viewportClientRect();

}  // namespace bh
