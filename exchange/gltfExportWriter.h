// The glTF export document: the export targets built into one GltfBuildState, the textures of
// the exported materials registered as PNG or JPEG images reachable from the written file, and
// the whole state printed as one self-contained glTF 2.0 text with its buffer as a data URI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/gltfExportBuild.h"

namespace bh {

struct GltfExportSummary {
    std::int64_t objects = 0;
    std::int64_t vertices = 0;  // written vertices: three per triangle
    std::int64_t triangles = 0;
    std::int32_t texturesLeftOut = 0;  // texture maps whose image is missing or not PNG/JPEG
};

// The file text for the targets, to be written at outputPath (image URIs are made relative to
// its folder). Empty with error set when there are no targets, more than 256, an object is
// refused, or no triangle was written.
std::string buildGltfDocument(const std::vector<const SceneObject*>& targets, const std::wstring& outputPath,
                              GltfExportSummary& outSummary, std::wstring& error);

// The JSON text of a built state; sceneName names the glTF scene.
std::string writeGltfJson(const GltfBuildState& state, const std::wstring& sceneName);

// The URI the map's image takes in a file written to outputFolder (UTF-8): relative to that
// folder, else the PNG or JPEG embedded as a data URI; empty when the map is disabled, has no
// path, or its file is not a readable PNG or JPEG.
std::string gltfImageUriForMap(const TextureMap& map, const std::string& outputFolder);

// The texture index of the map's image, registering image and texture on first use; -1 when the
// map is disabled, has no path, or its file is not a reachable PNG or JPEG.
std::int32_t gltfTextureIndexForMap(GltfBuildState& state, const TextureMap* map);

// The URI of a file relative to a folder, '/'-separated and percent-encoded except for unreserved
// characters; empty when no relative path leads there.
std::string makeRelativeUri(const std::wstring& filePath, const std::wstring& folder);

}  // namespace bh
