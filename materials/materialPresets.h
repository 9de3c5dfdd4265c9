// The five quick material presets of the Material menu ("Blue", "Gold", "Chrome", "Glass",
// "Emissive"): each replaces the active slot's colour, PBR values and name in one undoable step,
// keeping the slot's texture maps and dropping its capsule provenance. The preset browser applies
// its Material rows through applyMaterialPreset and reads its result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

struct MaterialQuickPreset {
    std::wstring key;       // exact, case-sensitive
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
    double roughness = 0.0;
    double metallic = 0.0;
    double alpha = 1.0;
    double emission = 0.0;
    std::wstring slotName;  // also the Material menu label
};

// The fixed table, in menu order; built once.
const std::vector<MaterialQuickPreset>& materialQuickPresets();

// Applies the preset of the key to the selected object's active slot (one undo snapshot, project
// unsaved, panels refreshed, status "●  Applied material preset: <key>"). The active slot index
// does not change. Returns true when the preset was applied; false when the material guard
// refused (no selection, wrong kind, locked: nothing changed, no snapshot), no preset has the key
// (nothing changed, no snapshot), or the object vanished after the snapshot.
bool applyMaterialPreset(const std::wstring& key);

}  // namespace bh
