/*
 * Holds the five quick material presets and applies one to the active slot of the selected object
 * as one undo step, keeping that slot's texture maps but clearing its capsule provenance.
 */
#include "materials/materialPresets.h"

#include <algorithm>
#include <utility>

#include "materials/materialSlotCommands.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/textureMaps.h"
#include "shell/panelRefresh.h"

namespace bh {

const std::vector<MaterialQuickPreset>& materialQuickPresets() {
    static const std::vector<MaterialQuickPreset> table{
        {L"Blue", 72, 132, 220, 0.55, 0.0, 1.0, 0.0, L"Brimholt Blue"},
        {L"Gold", 228, 174, 74, 0.32, 0.35, 1.0, 0.0, L"Brushed Gold"},
        {L"Chrome", 205, 218, 230, 0.12, 1.0, 1.0, 0.0, L"Polished Chrome"},
        {L"Glass", 142, 220, 255, 0.04, 0.0, 0.42, 0.0, L"Preview Glass"},
        {L"Emissive", 90, 220, 255, 0.28, 0.0, 1.0, 1.8, L"Arc Emissive"},
    };
    return table;
}

bool applyMaterialPreset(const std::wstring& key) {
    // The edit target is tested before the key, so with nothing selected an unknown key fails on
    // the selection first; otherwise an unknown key returns false with no status line and no
    // snapshot.
    if (!requireMaterialEditTarget()) return false;
    const std::vector<MaterialQuickPreset>& table = materialQuickPresets();
    const auto preset =
        std::find_if(table.begin(), table.end(), [&](const MaterialQuickPreset& p) { return p.key == key; });
    if (preset == table.end()) return false;
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return false;
    Material& slot = object->materialSlots[static_cast<std::size_t>(object->activeSlotIndex)];
    // The maps are moved out before the slot is overwritten and then moved into the new material,
    // so a preset changes colour and shading but not the texture assignments.
    std::vector<TextureMap> keptMaps = std::move(slot.textureMaps);
    Material applied;  // capsule id, label and note start empty: a preset drops the provenance
    applied.r = preset->r;
    applied.g = preset->g;
    applied.b = preset->b;
    applied.roughness = preset->roughness;
    applied.metallic = preset->metallic;
    applied.alpha = preset->alpha;
    applied.emission = preset->emission;
    applied.name = preset->slotName;
    applied.textureMaps = std::move(keptMaps);
    normalizeTextureMaps(applied);
    slot = std::move(applied);
    object->material = slot;
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Applied material preset: " + key);
    return true;
}

}  // namespace bh
