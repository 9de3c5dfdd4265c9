// The material texts of the inspector's details block and the texture preview window: the slot
// summary, one diagnostic line per texture channel and the resolved file of the active map. Read
// the texture rules and the preview cache (which they may fill); change nothing but the normal
// form of what they are given.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// "Materials: N slot(s)", up to six slot lines (the active one marked "> " and followed by its
// six map lines), "  ...K more", the capsule note, and the Material menu hint as the last line.
// Normalises the object's slots in place.
std::wstring buildMaterialSlotsSummary(SceneObject& object);

// label + ": " + "none", "found", "missing" or "load failed" (a staged source: its status label),
// then " (WxH)" when the image size is known.
std::wstring textureMapStatusLine(Material& material, const std::wstring& channelKey, const std::wstring& label);

// The resolved file of the material's active map (or its stored path), "..." and the last 137
// characters when longer than 140; "-" without an active map.
std::wstring activeTexturePathText(Material& material);

// The inspector Details block of the materials, every line ending in a line feed: the slot
// summary, "Texture diagnostics:" with the Color, Normal, Roughness and Alpha map lines, the alpha
// cut-out, the resolved file, the colour preview state, and the warning about generated UVs.
// Works on a copy of the object's material fields; may fill the preview cache.
std::wstring buildMaterialDetailsText(const SceneObject& object);

}  // namespace bh
