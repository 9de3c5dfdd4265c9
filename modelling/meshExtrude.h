// Extrude Selected: pushes the selected faces (else edges, else vertices) of the edited mesh out by
// 0.35 and joins them to what they leave behind. The computation is pure; the command carries it
// out through applyMeshEditResult.
#pragma once

#include "modelling/editMeshMode.h"

namespace bh {

constexpr double kExtrudeDistance = 0.35;

// The edit Extrude Selected makes of the mesh and selection (faces win over edges over vertices).
MeshEditResult computeExtrude(const MeshData& mesh, const ComponentLists& lists);

// The unit direction an edge moves in: the sum of the outward normals of the faces that hold both
// ends, else away from the mesh centroid; (0, 1, 0) for an end out of range.
Vec3 edgeExtrudeNormal(const MeshData& mesh, const MeshEdge& edge);

// The command (Ctrl+E).
void meshExtrudeSelection();

}  // namespace bh
