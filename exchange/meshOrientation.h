// Which faces an exporter turns round so that every face shows its front outward: the scene's
// own meshes do not all wind the same way (it shades both sides), while other tools cull back
// faces. Faces are made consistent with their neighbours across shared edges, then each closed
// piece is turned to enclose its volume the way the scene's cube does; an open piece (one with an
// edge only one face uses) keeps the winding most of its faces already have, on a tie its first
// face's. Where a piece lies never matters. Pure.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/meshData.h"

namespace bh {

// How an exporter writes each face.
enum class FaceExport : std::uint8_t {
    Skip,     // isExportableFace rejects it: not written, joins no piece
    Keep,     // written as it is
    Reverse,  // written with its corners in reverse order
};

// One entry per face of the mesh.
std::vector<FaceExport> orientFacesOutward(const MeshData& mesh);

}  // namespace bh
