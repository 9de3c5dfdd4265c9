// Bridge Edges, Fill Face and the Loop Cut placeholder: the operations that add faces between
// existing parts of the edited mesh. Bridge and Fill order the corners so the new face never
// crosses itself. Pure computations; the commands carry them out through applyMeshEditResult.
#pragma once

#include "modelling/editMeshMode.h"

namespace bh {

// Sorts the vertex indices into a ring around their centroid, in the plane the points span (a
// plane found from the points themselves, whatever order they come in). Fewer than three stay.
void orderFillFaceVertices(const MeshData& mesh, std::vector<std::int32_t>& indices);

// Pairs of selected edges in ascending index order each joined by a quad (a triangle when the
// two share an end); an odd last edge is left.
MeshEditResult computeBridgeEdges(const MeshData& mesh, const ComponentLists& lists);
// One face through the selected vertices, edge ends and face corners.
MeshEditResult computeFillFace(const MeshData& mesh, const ComponentLists& lists);
// Each target quad splits in two across its first and third sides; any other face into a fan of
// triangles around its centroid.
MeshEditResult computeLoopCut(const MeshData& mesh, const ComponentLists& lists);

// The commands (Ctrl+B, F in Edit Mesh, Ctrl+L).
void meshBridgeEdges();
void meshFillFace();
void meshLoopCutPlaceholder();

}  // namespace bh
