// Delete Component: removes the selected faces, the faces on the selected edges and around the
// selected vertices, then the selected vertices themselves, renumbering the rest. Pure
// computation; the command carries it out through applyMeshEditResult.
#pragma once

#include "modelling/editMeshMode.h"

namespace bh {

// The edit Delete Component makes; refused when nothing is selected or no face would be left.
MeshEditResult computeDeleteComponents(const MeshData& mesh, const ComponentLists& lists);

// The command (Backspace outside Edit Curve).
void meshDeleteSelection();

}  // namespace bh
