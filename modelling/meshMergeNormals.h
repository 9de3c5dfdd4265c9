// Merge / Weld Selected, Flip Normals and Recalculate Normals. Merge collapses the selected
// vertices into one at their mean; Flip reverses faces; Recalculate turns every face outward
// (meshOrientation). Reversing a face reverses its UV indices with its corners, and the selected
// edges stay selected by their vertex pairs. Pure computations; the commands carry them out
// through applyMeshEditResult.
#pragma once

#include "modelling/editMeshMode.h"

namespace bh {

MeshEditResult computeMerge(const MeshData& mesh, const ComponentLists& lists);
MeshEditResult computeFlipNormals(const MeshData& mesh, const ComponentLists& lists);
MeshEditResult computeRecalculateNormals(const MeshData& mesh, const ComponentLists& lists);

// The commands (M, Ctrl+F, Ctrl+N).
void meshMergeSelection();
void meshFlipNormals();
void meshRecalculateNormals();

}  // namespace bh
