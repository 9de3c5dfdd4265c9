// Sections: guard · slot list · active slot and values · face assignment · import default
#include "materials/materialSlotCommands.h"

#include <algorithm>

#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/textureMaps.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

std::int32_t slotCount(const SceneObject& object) { return static_cast<std::int32_t>(object.materialSlots.size()); }

// Indexes without a bounds check, so activeSlotIndex must be in range of materialSlots.
Material& activeSlot(SceneObject& object) {
    return object.materialSlots[static_cast<std::size_t>(object.activeSlotIndex)];
}

// Sets the active index in three places: on the object, as a copy in the base material, and
// app-wide. Because the base material is a copy, any later edit to the slot has to be copied
// again, as stepActiveMaterialValue does.
void makeSlotActive(SceneObject& object, std::int32_t index) {
    object.activeSlotIndex = index;
    object.material = activeSlot(object);
    appState.activeMaterialSlot = index;
}

// The shared tail of every material command that succeeded.
void finishMaterialChange(const std::wstring& status) {
    setDirty(true);
    refreshAllPanels();
    setStatusText(status);
}

}  // namespace

// ===== guard =====================================================================================

SceneObject* requireMaterialEditTarget() {
    // The checks run in order: existence, then kind, then lock. Only the first failure reaches the
    // status line.
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) {
        setStatusText(L"\u25CF  Select a mesh object before editing materials");
        return nullptr;
    }
    if (object->kind != ObjectKind::Mesh && object->kind != ObjectKind::Text && object->kind != ObjectKind::Curve) {
        setStatusText(L"\u25CF  Materials apply to mesh/text/curve objects in Phase 46");
        return nullptr;
    }
    if (isEffectivelyLocked(*object)) {
        setStatusText(L"\u25CF  Selected object is locked; material stack was not changed");
        return nullptr;
    }
    // Normalisation happens only after every check passes, so a refused object is left untouched.
    normalizeMaterialSlots(*object);
    return object;
}

SceneObject* pushUndoForMaterialEdit() {
    // The guard's pointer is not reused across the snapshot. The object is found again by the
    // selected id.
    pushUndoSnapshot();
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (object) normalizeMaterialSlots(*object);
    return object;
}

// ===== slot list =================================================================================

void addMaterialSlot(bool duplicateActive) {
    const SceneObject* target = requireMaterialEditTarget();
    if (!target) return;
    // The limit is checked before any snapshot, so a full stack pushes nothing.
    if (target->materialSlots.size() >= kMaxMaterialSlots) {
        setStatusText(L"\u25CF  Material slot limit reached");
        return;
    }
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return;
    // After normalisation the base material equals the active slot, so both sources agree.
    Material copy = duplicateActive ? activeSlot(*object) : object->material;
    // With 2 slots, a new slot is named "Material 3". Duplicating "Steel" gives "Steel Copy".
    copy.name = duplicateActive ? copy.name + L" Copy" : L"Material " + formatInteger(slotCount(*object) + 1);
    object->materialSlots.push_back(std::move(copy));
    // The new slot is the last one, at index count - 1.
    makeSlotActive(*object, slotCount(*object) - 1);
    finishMaterialChange(duplicateActive ? L"\u25CF  Duplicated active material slot" : L"\u25CF  Added material slot");
}

void removeActiveMaterialSlot() {
    const SceneObject* target = requireMaterialEditTarget();
    if (!target) return;
    if (target->materialSlots.size() <= 1) {
        setStatusText(L"\u25CF  At least one material slot must remain");
        return;
    }
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return;
    const std::int32_t removed = object->activeSlotIndex;
    object->materialSlots.erase(object->materialSlots.begin() + removed);
    // Worked example with slots A, B, C, D and B (index 1) removed: newActive is clamp(1, 0, 2) =
    // 1, which is now C. Faces on 1 go to 1, and faces on 2 and 3 go to 1 and 2. If D (index 3) is
    // removed instead, newActive is 2.
    const std::int32_t newActive = std::clamp(removed, 0, slotCount(*object) - 1);
    for (MeshFace& face : object->meshData.faces) {
        if (face.materialIndex == removed) {
            face.materialIndex = newActive;
        } else if (face.materialIndex > removed) {
            --face.materialIndex;
        }
    }
    object->activeSlotIndex = newActive;
    normalizeMaterialSlots(*object);
    // The app-wide index is read back from the object after normalisation.
    appState.activeMaterialSlot = object->activeSlotIndex;
    finishMaterialChange(L"\u25CF  Removed active material slot and remapped faces safely");
}

// ===== active slot and values ====================================================================

void stepActiveMaterialSlot(std::int32_t delta) {
    SceneObject* object = requireMaterialEditTarget();
    if (!object) return;
    // The sum is taken in 64 bits so an extreme delta cannot overflow. Active 0 with delta -1
    // stays at 0.
    const std::int64_t wanted = std::int64_t(object->activeSlotIndex) + delta;
    makeSlotActive(*object, static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, slotCount(*object) - 1)));
    finishMaterialChange(L"\u25CF  Active material slot selected");
}

void stepActiveMaterialValue(const std::wstring& fieldKey, double delta) {
    // Only the guard's verdict is used here. The object is found again after the snapshot.
    if (!requireMaterialEditTarget()) return;
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return;
    Material& slot = activeSlot(*object);
    // An unknown key changes no value, but the snapshot and the unsaved mark still happen.
    if (fieldKey == L"roughness") {
        slot.roughness = std::clamp(slot.roughness + delta, 0.0, 1.0);
    } else if (fieldKey == L"metallic") {
        slot.metallic = std::clamp(slot.metallic + delta, 0.0, 1.0);
    }
    // Keeps the base material's copy in step with the edited slot.
    object->material = slot;
    finishMaterialChange(fieldKey == L"roughness" ? L"\u25CF  Material roughness updated"
                                                  : L"\u25CF  Material metallic updated");
}

// ===== face assignment ===========================================================================

void assignMaterialToSelectedFaces() {
    if (!requireMaterialEditTarget()) return;
    // The mode check runs after the guard and before the snapshot, so a refusal here pushes
    // nothing.
    if (appState.interactionMode != InteractionMode::EditMesh || appState.componentMode != ComponentMode::Face ||
        appState.selectedFaces.empty()) {
        setStatusText(L"\u25CF  Enter Edit Mesh / Face mode and select faces before assigning material");
        return;
    }
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return;
    const std::int32_t active = object->activeSlotIndex;
    std::vector<MeshFace>& faces = object->meshData.faces;
    std::int64_t count = 0;
    for (std::int32_t index : appState.selectedFaces) {
        // Out-of-range indices are skipped and not counted.
        if (index < 0 || static_cast<std::size_t>(index) >= faces.size()) continue;
        faces[static_cast<std::size_t>(index)].materialIndex = active;
        ++count;
    }
    finalizeMeshData(*object);
    normalizeMaterialSlots(*object);
    finishMaterialChange(L"\u25CF  Assigned active material to " + formatInteger(count) + L" selected face(s)");
}

// ===== import default ============================================================================

Material makeImportDefaultMaterial() {
    Material material;
    material.r = 168;
    material.g = 184;
    material.b = 205;
    material.roughness = 0.48;
    material.metallic = 0.05;
    material.name = L"Imported OBJ Default";
    material.alpha = 1.0;
    material.emission = 0.0;
    normalizeTextureMaps(material);
    return material;
}

}  // namespace bh
