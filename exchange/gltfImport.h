// The glTF/GLB import command (kCommandImportGltf): the file is loaded and checked, the objects are
// built outside the scene, and only a complete result is added, as one undo step, with the
// report on the Assets panel. Every refusal, failure and cancellation leaves the scene, the undo
// history and the unsaved mark as they were.
#pragma once

#include <string>

namespace bh {

// Asks for a .gltf or .glb file and imports it.
void importGltf();

// Imports the file at path (everything of importGltf after the file prompt).
void importGltfFile(const std::wstring& path);

}  // namespace bh
