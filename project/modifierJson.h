// The project file's "modifierStack" block: written unchanged from an object's stack and read
// back with defaults and caps, then put into the stack's normal form. Called by the project
// writer and reader only.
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

// The "modifierStack" block. activeModifierIndex is the editor's one active modifier index,
// written clamped into this object's stack (0 for an empty stack).
std::string writeModifierStackJson(const SceneObject& object, std::int32_t activeModifierIndex);

// One entry as a multi-line object whose members stand at ten spaces.
std::string writeModifierEntryJson(const ModifierEntry& entry);

// One parameter as a one-line object with all five members.
std::string writeModifierParameterJson(const ModifierParameter& parameter);

// The block and an entry put into out, for the project writer.
void putModifierStackJson(JsonOut& out, const SceneObject& object, std::int32_t activeModifierIndex);
void putModifierEntryJson(JsonOut& out, const ModifierEntry& entry);

// Reads the object text's "modifierStack" section into the stack (at most 64 entries of at
// most 64 parameters), then normalises the stack. False (stack untouched) without a section.
bool readModifierStack(JsonView objectText, SceneObject& object);

// The two steps of readModifierStack apart, for a reader that reads every section of an object
// before it installs any: the entries of a "modifierStack" section's text, at most 64 with at
// most 64 parameters each; the same at the cursor in the writer's layout
// (project/jsonLayout.h); and the entries made the object's stack, then normalised.
std::vector<ModifierEntry> readModifierStackSection(JsonView section);
std::vector<ModifierEntry> readModifierStackInLayout(JsonCursor& in);
void installModifierStack(std::vector<ModifierEntry>&& entries, SceneObject& object);

}  // namespace bh
