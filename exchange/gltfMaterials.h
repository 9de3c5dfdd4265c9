// glTF material import: the "materials" array as the system's Material records (metallic-
// roughness factors, emission and four texture references as texture maps). Images are never
// decoded here; a texture map records where its image is and how it was staged.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/gltfDocument.h"

namespace bh {

// The slot given to geometry that names no glTF material: the import default material named
// "Imported glTF Default" with the glTF material capsule texts.
Material makeGltfDefaultMaterial();

// Fills document.materials from the JSON tree, in file order (glTF material k is entry k), each
// factor the file leaves out at glTF's default; a texture on a second UV set or with a texture
// transform gets a warning. A file without "materials" gets the "Imported glTF Default"
// material alone, an empty array one plain import default.
void importGltfMaterials(GltfImportDocument& document);

// Points the material's map of the channel at the image behind the glTF texture, with the
// image's staging; true when a map was filled, false (nothing changed) for a texture or image
// index out of range.
bool addGltfTextureMap(Material& material, const std::wstring& channelKey, std::int32_t textureIndex,
                       GltfImportDocument& document);

}  // namespace bh
