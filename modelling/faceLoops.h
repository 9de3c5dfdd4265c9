// Faces whose corner lists repeat a vertex (after a merge, or a bridge of two edges that share an
// end) are cut into simple loops: repeats in a row fold into one corner, and a loop that comes
// back to a vertex it passed splits there. A saved mesh never holds a repeated corner. Pure.
#pragma once

#include <vector>

#include "scene/meshData.h"

namespace bh {

// The simple loops of the face, in the order they start along it, each with at least three
// distinct corners, the face's material slot and its UV indices (kept per corner when the face
// has one per corner, else none). A face without repeats comes back unchanged; a loop that folds
// back on itself (a spur) gives nothing.
std::vector<MeshFace> splitFaceAtRepeatedCorners(const MeshFace& face);

}  // namespace bh
