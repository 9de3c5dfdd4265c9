// The material slot commands of the Material menu: the guard every material edit runs first,
// previous/next slot, add, duplicate and remove a slot, give the selected faces the active slot,
// and the roughness and metallic steps; plus the default material of imported geometry.
// Reached through the command dispatcher. Each document change pushes exactly one undo snapshot
// and marks the project unsaved; a refusal changes nothing, pushes nothing and says why on the
// status line.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// The selected object with its slots normalised, when it exists, is a Mesh, Text or Curve and is
// not locked (itself or an ancestor); otherwise null, with the reason on the status line. Pushes
// no snapshot. The pointer is valid only until the object list changes.
SceneObject* requireMaterialEditTarget();

// The second step of a material command that changes the document, after the guard passed: one
// undo snapshot, then the selected object found again and normalised (null when it is gone).
SceneObject* pushUndoForMaterialEdit();

// Appends a slot (at most 32) and makes it active: a copy of the base material named
// "Material N+1", or with duplicateActive a copy of the active slot named "<name> Copy".
void addMaterialSlot(bool duplicateActive);

// Removes the active slot (never the last one); faces on it move to the slot that takes its
// place, faces on later slots move down by one.
void removeActiveMaterialSlot();

// Moves the active slot by delta, clamped to the slot range (no wrapping); marks the project
// unsaved, since the active slot is saved with it. No undo snapshot.
void stepActiveMaterialSlot(std::int32_t delta);

// Adds delta to "roughness" or "metallic" of the active slot, within 0..1. Any other key leaves
// the values as they are (the metallic status is shown).
void stepActiveMaterialValue(const std::wstring& fieldKey, double delta);

// In Edit Mesh face mode with faces selected: each listed valid face index gets the active slot;
// invalid indices are skipped and a repeated index counts twice in the status.
void assignMaterialToSelectedFaces();

// The material of geometry that names none: "Imported OBJ Default", RGB 168,184,205, roughness
// 0.48, metallic 0.05, six disabled texture maps.
Material makeImportDefaultMaterial();

}  // namespace bh
