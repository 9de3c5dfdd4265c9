// The texture-map commands of the Material menu: choose an image file for a channel of the
// active slot, clear a channel, and re-check the active slot's maps on disk. Each ends by
// emptying the texture preview cache, so the next paint decodes afresh. Reached through the
// command dispatcher; the guard's refusals are those of the slot commands.
#pragma once

#include <string>

namespace bh {

// Asks for an image file and stores it on the active slot's map of the channel ("color",
// "normal", "roughness", "metallic", "alpha", "emission"): relative to the project folder when it
// lies inside it. A map that came from a glTF source becomes a plain file map. One undo
// snapshot; a cancelled dialog changes and shows nothing.
void chooseTextureMapFile(const std::wstring& channelKey);

// Empties the path of the active slot's map of the channel (its source fields stay). One undo
// snapshot.
void clearActiveTextureMap(const std::wstring& channelKey);

// Recomputes the missing flags of the active slot's maps and empties the preview cache. Marks the
// project unsaved without an undo snapshot.
void refreshActiveTextureStatus();

}  // namespace bh
