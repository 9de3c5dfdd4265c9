/*
 * Brings an object's material slots into their normal form. An empty slot list is seeded from the
 * base material, and the list is cut to kMaxMaterialSlots. Each slot's name, colour, surface
 * values, capsule strings and texture maps are then bounded by normalizeSlot, the active index is
 * clamped, and the base material is copied from the active slot. Last, every face's slot index is
 * clamped to an existing slot and mirrored into the mesh's per-face list, in face order.
 */
#include "scene/materialSlots.h"

#include "scene/fieldClamp.h"
#include "scene/numberText.h"
#include "scene/text.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

void normalizeSlot(Material& slot, std::size_t position) {
    // The fallback values passed to clampField come from a default-constructed Material, built
    // once on first use.
    static const Material defaults;
    if (slot.name.empty()) {
        // The position is 1-based, so an unnamed third slot becomes "Material 3".
        slot.name = L"Material " + formatInteger(static_cast<std::int64_t>(position));
    } else {
        sanitizeSingleLineInPlace(slot.name, 64);
    }
    slot.r = clampInt(slot.r, 0, 255);
    slot.g = clampInt(slot.g, 0, 255);
    slot.b = clampInt(slot.b, 0, 255);
    slot.roughness = clampField(slot.roughness, defaults.roughness, 0.0, 1.0);
    slot.metallic = clampField(slot.metallic, defaults.metallic, 0.0, 1.0);
    slot.alpha = clampField(slot.alpha, defaults.alpha, 0.05, 1.0);
    slot.emission = clampField(slot.emission, defaults.emission, 0.0, 4.0);
    sanitizeSingleLineInPlace(slot.capsuleId, 96);
    sanitizeSingleLineInPlace(slot.capsuleLabel, 96);
    sanitizeSingleLineInPlace(slot.capsuleNote, 220);
    normalizeTextureMaps(slot);
}

}  // namespace

void normalizeMaterialSlots(SceneObject& object) {
    std::vector<Material>& slots = object.materialSlots;
    if (slots.empty()) {
        // The seed slot is a copy of the base material, named after the object when it has none,
        // for example "Crate Material", or "Material 1" when the object is unnamed too.
        Material first = object.material;
        if (first.name.empty()) {
            first.name = object.name.empty() ? std::wstring(L"Material 1") : object.name + L" Material";
        }
        slots.push_back(std::move(first));
    }
    if (slots.size() > kMaxMaterialSlots) slots.resize(kMaxMaterialSlots);
    // Never negative: the list holds at least one slot here, and trimming to kMaxMaterialSlots
    // keeps it non-empty.
    const std::int32_t lastSlot = static_cast<std::int32_t>(slots.size()) - 1;
    object.activeSlotIndex = clampInt(object.activeSlotIndex, 0, lastSlot);
    for (std::size_t i = 0; i < slots.size(); ++i) normalizeSlot(slots[i], i + 1);
    // Copied after normalizeSlot, so the base material mirrors the bounded slot and not the raw
    // one.
    object.material = slots[static_cast<std::size_t>(object.activeSlotIndex)];

    MeshData& mesh = object.meshData;
    // Rebuilt from the faces rather than edited, so it always holds exactly one entry per face, in
    // face order.
    mesh.faceMaterialIndices.clear();
    mesh.faceMaterialIndices.reserve(mesh.faces.size());
    for (MeshFace& face : mesh.faces) {
        face.materialIndex = clampInt(face.materialIndex, 0, lastSlot);
        mesh.faceMaterialIndices.push_back(face.materialIndex);
    }
}

}  // namespace bh
