// Inset Faces and Bevel Selected: each target face shrinks toward its centroid inside a ring of
// quads; a pure edge selection bevels into a strip leaning toward the mesh centre. Also the face
// splice that Loop Cut shares. Pure computations; the commands carry them out through
// applyMeshEditResult.
#pragma once

#include "modelling/editMeshMode.h"

namespace bh {

constexpr double kInsetAmount = 0.22;
constexpr double kBevelFaceAmount = 0.13;
constexpr double kBevelEdgeWidth = 0.12;

// Removes the faces the drop list names (those in range), appends the new faces that pass
// isValidFace and fills outAppended (emptied first) with the indices they received.
void replaceMeshFaces(MeshData& mesh, const std::vector<std::int32_t>& drop, std::vector<MeshFace> newFaces,
                      std::vector<std::int32_t>& outAppended);

// The worker Inset Faces and Bevel Selected share: insets the target faces (collectTargetFaces) by
// amount, a share of the way to each centroid; the rings and inner faces stay selected and the
// commit shows statusText.
MeshEditResult insetSelectedFaces(const MeshData& mesh, const ComponentLists& lists, double amount,
                                  const std::wstring& statusText);

// The edit Bevel Selected makes: a face region insets by kBevelFaceAmount, else each selected
// edge gets a strip kBevelEdgeWidth wide toward the mesh centroid.
MeshEditResult computeBevel(const MeshData& mesh, const ComponentLists& lists);

// The commands (I and B).
void meshInsetFaces();
void meshBevelSelection();

}  // namespace bh
