// Texture-map references of a material: the six channels in their fixed order, which maps are
// staged inside an imported glTF source, how a stored path becomes a file path, and the normal
// form of a material's map list. Reads AppState::projectPath and the file system (existence only).
#pragma once

#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

// "color", "normal", "roughness", "metallic", "alpha", "emission", in this order.
const std::vector<std::wstring>& textureChannelKeys();

// "sRGB" for "color" and "emission", "Linear" for the other channels.
std::wstring defaultTextureColorSpace(const std::wstring& channel);

// True when the map's image lives inside an imported source rather than in a plain file.
bool isStagedTextureSource(const TextureMap& map);

// The folder of the current project file, or the working directory for an untitled project.
std::wstring textureBaseDirectory();
// The same for a project saved at projectPath (the working directory when it is empty or has no
// folder part).
std::wstring textureBaseDirectoryFor(const std::wstring& projectPath);

// The file path of the map: empty without a path or for a staged source; the path itself when
// it is absolute and not relative, or has a drive letter; else the path joined to
// textureBaseDirectory().
std::wstring resolveTexturePath(const TextureMap& map);

// Rebuilds the map list as exactly one map per channel key, in order, taking over the first map
// of each channel and recomputing its enabled, relative, lazyPreview and missing flags.
void normalizeTextureMaps(Material& material);

// True when normalizeTextureMaps would change nothing of the material's maps but their missing
// flags: one map per channel key, in order, each with the path and flags the normal form gives.
bool isTextureMapListNormal(const Material& material);

// The missing flag the normal form gives a map: enabled, of a plain file, and no file at
// resolveTexturePath(map).
bool isTextureMapFileMissing(const TextureMap& map);

// After Open has installed the opened file as the project path: every material of the project
// (each slot, then the base material) is normalised, so each map's missing flag now reflects the
// file system seen from the opened project's folder. Pushes no undo snapshot, leaves the unsaved
// mark alone and refreshes nothing. Open's one step for the texture references of a new path.
void refreshTextureMissingFlags(Project& project);

}  // namespace bh
