// The modifier stack of the selected object: the active-entry lookups, the guard, the stack
// commands of the Modifier menu (add, select previous/next, enable, move, remove), the inspector
// text of a stack and the query that tells the viewport an object is drawn through its preview.
// Commands are reached through the dispatcher; each change is one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// -1 for an empty stack (the stored index is left alone); otherwise clamps
// appState.activeModifierIndex into the stack, stores it and returns it.
std::int32_t clampActiveModifierIndex(const SceneObject& object);

// After normalising the object's stack: the active entry when its type is `type`, else the first
// entry of that type, else null. Valid until the stack changes.
ModifierEntry* findModifierByType(SceneObject& object, const std::wstring& type);
// The same for the deformer types (Bend, Twist, Taper, Lattice).
ModifierEntry* findDeformerModifier(SceneObject& object);

// The selected object when it exists and is not locked (itself or an ancestor); otherwise null,
// with the reason on the status line.
SceneObject* requireModifierTarget();

// The stack commands. Refusals leave the document, history and active index unchanged.
void modifierAddEntry(const std::wstring& type);
void modifierSelectPrevious();
void modifierSelectNext();
void modifierToggleActiveEnabled();
void modifierMoveActive(std::int32_t step);
void modifierRemoveActive();

// The inspector's modifier text: the entry count, up to eight rows with their parameter
// summaries and the closing hint, of the stack in its normal form (the object's own stack is
// left as it is). Clamps the active index.
std::wstring describeModifierStack(const SceneObject& object);

// A Mesh or Text object with an enabled, known Bevel, Solidify, Subdivision, Bend, Twist or
// Taper entry: the viewport draws it only through its modifier preview.
bool hasTopologyModifier(const SceneObject& object);

}  // namespace bh
