// Separate Selected Faces and Join Visible Meshes: the Edit Mesh operations that move geometry
// between scene objects. The meshes they build are computed purely; the commands add, select and
// remove the objects around them with one undo step.
#pragma once

#include <vector>

#include "modelling/editMeshMode.h"

namespace bh {

// The edited mesh without the target faces and the new object's mesh made of them (their
// vertices and UVs copied on first use, renumbered in order).
struct SeparateResult {
    MeshEditOutcome outcome = MeshEditOutcome::Refused;
    std::wstring status;
    MeshData remaining;
    MeshData separated;
};

// Refused when no face is targeted or every face would leave the edited mesh.
SeparateResult computeSeparate(const MeshData& mesh, const ComponentLists& lists);

// The target's mesh with every candidate's vertices (moved by the difference of the two
// positions), UVs and faces appended in order.
MeshData buildJoinedMesh(const SceneObject& target, const std::vector<const SceneObject*>& candidates);

// The other visible, unlocked Mesh and Text objects with vertices that are not below the target,
// in scene order.
std::vector<const SceneObject*> findJoinCandidates(const SceneObject& target);

// The commands (Ctrl+P, Ctrl+J).
void meshSeparateFaces();
void meshJoinVisible();

}  // namespace bh
