// The project file's material sections: an object's "materialSlots" block with its slot entries
// and each material's "textureMaps" object, written from and read into the records. Called by
// the project writer and reader only; reading never refuses a section, it keeps defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "project/jsonLayout.h"
#include "project/jsonOut.h"
#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// Slots kept per object and maps read per material; later entries of a file are not read.
constexpr std::size_t kMaxSlotsRead = 32;
constexpr std::size_t kMaxTextureMapsRead = 16;

// The "materialSlots" block: schema, the active index clamped to the slots, and one entry per
// slot (or one from the base material when the object has none).
std::string writeMaterialSlotsJson(const SceneObject& object);

// One slot entry with its values clamped in the text only; an empty name is written as
// "Material " and the slot number (index + 1).
std::string writeMaterialJson(const Material& material, std::int32_t slotIndex);

// The "textureMaps" object: the six channel maps of a normalised copy of the material.
std::string writeTextureMapsJson(const Material& material);

// One texture-map entry.
std::string writeTextureMapJson(const TextureMap& map);

// The block, a slot entry and a "textureMaps" object put into out, for the project writer.
void putMaterialSlotsJson(JsonOut& out, const SceneObject& object);
void putMaterialJson(JsonOut& out, const Material& material, std::int32_t slotIndex);
void putTextureMapsJson(JsonOut& out, const Material& material);

// A "materialSlots" section as read, before it is installed.
struct MaterialSlotsRead {
    std::int32_t activeIndex = 0;  // limited to the slots that can be read
    std::vector<Material> slots;   // at most kMaxSlotsRead
};

// Reads the object text's "materialSlots" section into the slots and active index, then applies
// the slots' normal form. False (nothing changed) when the object text has no such section.
bool readMaterialSlots(JsonView objectText, SceneObject& object);

// The text of a "materialSlots" section read; a slot without colour members takes base's.
MaterialSlotsRead readMaterialSlotsSection(JsonView section, const Material& base);

// The same section, at the cursor in the writer's layout (project/jsonLayout.h).
MaterialSlotsRead readMaterialSlotsInLayout(JsonCursor& in, const Material& base);

// The slots and active index of read made the object's, then the slots' normal form applied.
void installMaterialSlots(MaterialSlotsRead&& read, SceneObject& object);

// Reads the members an object's base material and its slot entries share: "r", "g" and "b"
// (clamped to 0..255), "roughness" and "metallic", each falling back to fallback's value; the
// three provenance texts, empty when absent; and the "textureMaps" section (readTextureMaps).
// fallback may be material itself.
void readMaterialMembers(JsonView text, const Material& fallback, Material& material);

// An object's base "material" block at the cursor in the writer's layout, which holds the colour
// members alone: read as readMaterialMembers reads that text.
void readMaterialInLayout(JsonCursor& in, Material& material);

// Reads a "textureMaps" section of text into the material's maps (keeping them when there is
// none), then applies the maps' normal form.
void readTextureMaps(JsonView text, Material& material);

}  // namespace bh
