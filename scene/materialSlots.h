// The normal form of an object's materials: 1 to 32 slots with bounded fields and six texture
// maps each, an active slot inside the list mirrored by the base material, and face slot indices
// that name existing slots. Applied by the factory, undo restores, loads, imports and every
// material command.
#pragma once

#include "scene/documentRecords.h"

namespace bh {

constexpr std::size_t kMaxMaterialSlots = 32;

// Brings the slots, the active slot, the base material and the faces' slot indices (and the
// mesh's per-face list) into their normal form. AppState::activeMaterialSlot is not touched.
void normalizeMaterialSlots(SceneObject& object);

}  // namespace bh
