// The built-in material capsules: six complete materials with provenance (capsule id, label and
// note) that replace the active slot of the selected object, texture maps included. Reached from
// the Material menu's capsule items and from the capsule browser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

struct MaterialCapsule {
    std::wstring id;
    std::wstring title;
    Material material;  // named after the title, carrying the id, the title and the note
};

// The fixed table, in menu order; built on first use.
const std::vector<MaterialCapsule>& getMaterialCapsuleTable();

// A default material with the values as given (not clamped), the capsule id, label (= name) and
// note, and six disabled texture maps with empty paths, one per channel.
Material makeCapsuleMaterial(std::int32_t r, std::int32_t g, std::int32_t b, double roughness, double metallic,
                             const std::wstring& name, double alpha, double emission, const std::wstring& capsuleId,
                             const std::wstring& capsuleNote);

// The row whose id or title equals the key, else the row of the key's alias ("Blue", "Chrome",
// "Glass" ...); exact, case-sensitive. Null when none.
const MaterialCapsule* findMaterialCapsule(const std::wstring& key);

// Replaces the selected object's active slot (and its base material) by the capsule's material,
// dropping the slot's texture maps: one undo snapshot, project unsaved, panels refreshed, status
// "●  Applied material capsule: <title>" (+ " from Capsules" when fromCapsules). An unknown key is
// reported before the selection is tested. Returns true when applied; false changes nothing.
bool applyMaterialCapsule(const std::wstring& key, bool fromCapsules);

}  // namespace bh
