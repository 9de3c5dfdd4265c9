// Which faces an exporter turns round so that every face shows its front outward: the scene's
// own meshes do not all wind the same way (it shades both sides), while other tools cull back
// faces. Faces are made consistent with their neighbours across shared edges, then each closed
// piece is turned to enclose positive volume the way the scene's cube does; an open piece keeps
// the orientation most of its faces already have. Pure.
#pragma once

#include <vector>

#include "scene/meshData.h"

namespace bh {

// One flag per face of the mesh: true when the exporter reverses its corner order. Faces that
// isExportableFace rejects are never flipped and join no piece.
std::vector<bool> computeOutwardFaceFlips(const MeshData& mesh);

}  // namespace bh
