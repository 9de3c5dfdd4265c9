// glTF node import: the "nodes" array as GltfImportNode records with their hierarchy and each
// node's world transform in the scene frame. Parenting in the scene is organisation only, so the
// parents' transforms are baked into every node's own transform here.
#pragma once

#include "exchange/gltfDocument.h"

namespace bh {

// Fills document.nodes, in file order, with the nodes of the default scene's trees ("scene", else
// the first scene; every node when the file has no scenes; a warning counts the nodes left out):
// name ("glTF Node N" when absent), mesh, children (as indices into the list), the parent that
// claims each node (a later claim wins; a link that would close a cycle is dropped with a
// warning), the local matrix (from "matrix" or translation, rotation and scale) and the world
// transform. A world matrix that is not rotation-scale-translation gets a warning and the
// nearest such transform. Sets fileHasNodes when the file lists any node.
void importGltfNodes(GltfImportDocument& document);

}  // namespace bh
