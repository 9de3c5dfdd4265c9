// The commands of Edit Curve mode on the selected curve: add a control point, delete the
// selected points, and convert the curve into a new editable mesh object. Each passes one guard,
// keeps the point selection valid and is one undo step. Reached through the dispatcher and the
// viewport keys.
#pragma once

#include "scene/documentRecords.h"

namespace bh {

// The converted mesh stays within the mesh edit budget, and its one face (of a closed curve)
// within the corner count that the rest of the tools handle.
constexpr std::size_t kCurveMeshVertexBudget = 60000;
constexpr std::size_t kCurveMeshFaceBudget = 60000;
constexpr std::size_t kMaxCurveMeshFaceCorners = 128;

// True and the selected curve through outObject when it exists, is a Curve with control points,
// is not locked (itself or an ancestor) and the editor is in Edit Curve mode; its point selection
// is then sanitised. Otherwise false with the reason on the status line.
bool requireEditableCurve(SceneObject*& outObject);

// Drops selected curve point indices outside the object's points, sorts and de-duplicates.
void sanitizeCurvePointSelection(const SceneObject& object);

// Inserts a point after the last selected one (or appends), halfway to its successor.
void curveAddPoint();
// Deletes the selected points while at least 2 (open) or 3 (closed) remain.
void curveDeleteSelectedPoints();
// Adds a Mesh object made from the curve's tessellation, selected, in Object mode.
void curveConvertToMesh();

enum class CurveMeshOutcome { Built, TooFewPoints, OverBudget, TooManyCorners };

// The mesh of a curve's tessellation: one face for a closed curve of more than two points (its
// closing point not repeated), otherwise a flat ribbon of quads at least 0.07 wide. Sizes are
// checked before anything is built; outMesh is written (not finalised) only when Built.
[[nodiscard]] CurveMeshOutcome buildCurveMeshData(const SceneObject& curve, MeshData& outMesh);

}  // namespace bh
