// Texture-map references as the material commands, the inspector and the project file see them:
// the project-relative path rule, availability, the map of a channel and the active map, the
// rebase of relative paths when the project folder changes, and the texts that name a map's
// channel, source and state. Touches the disk only to test existence; never opens a file. The record rules themselves (normal form, resolving, the missing flags
// after Open) are scene/textureMaps.h.
#pragma once

#include <optional>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// The path as a texture map stores it. With a saved project, a file inside the project folder
// (symbolic links resolved on both sides) becomes a path relative to it and outIsRelative is set;
// any other file keeps its absolute path. An untitled project stores the path as given. Always in
// path normal form ("/" separators). A drive-letter path is kept as it stands, not relative.
std::wstring makeProjectRelativePath(const std::wstring& path, bool& outIsRelative);

// The same rule against an explicit folder instead of the project's.
std::wstring makeFolderRelativePath(const std::wstring& path, const std::wstring& folder, bool& outIsRelative);

// Enabled with a non-empty path: the map names an image (which may still be missing).
bool hasTexturePath(const TextureMap& map);

// Enabled with a path, and either a staged source (no disk access) or something exists at its
// resolved path.
bool isTextureMapAvailable(const TextureMap& map);

// A map of the channel with the path in normal form, "relative" set and the channel's colour
// space; enabled (and its missing flag tested) only when enable is set and the path is non-empty.
TextureMap makeTextureMap(const std::wstring& channelKey, bool enable, const std::wstring& path);

// Points the material's map of the channel at path (stored by makeProjectRelativePath) and
// recomputes its flags. Does nothing for an empty path or one with control characters.
void setTextureMapPath(Material& material, const std::wstring& channelKey, const std::wstring& path);

// The material's map of the channel after normalising its maps, or null. Valid until the
// material's map list changes.
TextureMap* findTextureMap(Material& material, const std::wstring& channelKey);

// The first enabled map with a path in the order color, normal, roughness, alpha, metallic,
// emission (alpha before metallic), after normalising the maps; null when there is none.
TextureMap* findActiveTextureMap(Material& material);

// When the project folder changes from oldFolder to newFolder: every file map with a relative
// path is rewritten to name the same file from the new folder (relative when it lies inside it,
// else absolute). Absolute, drive-letter and staged maps are left alone. True when a path changed.
bool rebaseTexturePaths(Project& project, const std::wstring& oldFolder, const std::wstring& newFolder);

// Save As to another folder: a copy of the project with its relative texture paths rebased from
// oldFolder to newFolder; nothing when no path changes (the project is then written as it is).
std::optional<Project> makeProjectRebasedTo(const Project& project, const std::wstring& oldFolder,
                                            const std::wstring& newFolder);

// The same rebase over every snapshot of the undo and redo history, so that undoing after a
// Save As still names the same files.
void rebaseUndoHistoryTexturePaths(const std::wstring& oldFolder, const std::wstring& newFolder);

// "Color", "Normal", "Roughness", "Metallic", "Alpha", "Emission"; another key unchanged; the
// empty key "Texture".
std::wstring textureChannelDisplayName(const std::wstring& channelKey);

// Where the map's image comes from: "-" without a path, the staged-source notes, "lazy preview",
// or the empty text.
std::wstring textureMapSourceNote(const TextureMap& map);

// "-", a staged source's note, "MISSING", or "OK rel"/"OK abs" with " lazy" when previewed lazily.
std::wstring textureMapStatusLabel(const TextureMap& map);

}  // namespace bh
