// The project file's "modifierStack" block: written unchanged from an object's stack and read
// back with defaults and caps, then put into the stack's normal form. Called by the project
// writer and reader only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// The "modifierStack" block. activeModifierIndex is the editor's one active modifier index,
// written clamped into this object's stack (0 for an empty stack).
std::string writeModifierStackJson(const SceneObject& object, std::int32_t activeModifierIndex);

// One entry as a multi-line object whose members stand at ten spaces.
std::string writeModifierEntryJson(const ModifierEntry& entry);

// One parameter as a one-line object with all five members.
std::string writeModifierParameterJson(const ModifierParameter& parameter);

// Reads the object text's "modifierStack" section into the stack (at most 64 entries of at
// most 64 parameters), then normalises the stack. False (stack untouched) without a section.
bool readModifierStack(JsonView objectText, SceneObject& object);

}  // namespace bh
