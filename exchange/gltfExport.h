// The glTF export command (kCommandExportGltf): the export targets written as one glTF 2.0 file
// chosen in a save dialog. It reads the scene only: no undo step, no unsaved mark.
#pragma once

#include <string>

namespace bh {

// Asks for a .gltf file and writes the export targets to it.
void exportGltf();

// Writes the export targets to path (everything of exportGltf after the file prompt, when there
// are targets).
void exportGltfTo(const std::wstring& path);

}  // namespace bh
