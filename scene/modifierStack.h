// The modifier stack every object carries (ModifierEntry, ModifierParameter), the known modifier
// types with their display names, and the stack's normal form. Called by the project reader, the
// undo restore, the inspector and the modifier commands. Pure: never touches the app state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

struct SceneObject;

struct ModifierParameter {
    std::wstring key;               // unique within the entry by convention
    std::wstring kind = L"number";  // "number", "bool" or "text"
    double number = 0.0;
    std::wstring text;
    bool flag = false;
};

struct ModifierEntry {
    std::wstring id;                               // "mod-" and a number
    std::wstring type = L"Unknown";
    std::wstring displayName = L"Unknown Modifier";
    bool enabled = true;
    std::int32_t version = 1;                      // kept as read, never checked
    bool known = false;                            // derived from type by the normal form
    std::vector<ModifierParameter> parameters;
    std::wstring status = L"Unknown modifier preserved safely; no viewport evaluation yet.";
};

bool operator==(const ModifierParameter& a, const ModifierParameter& b);
bool operator!=(const ModifierParameter& a, const ModifierParameter& b);
bool operator==(const ModifierEntry& a, const ModifierEntry& b);
bool operator!=(const ModifierEntry& a, const ModifierEntry& b);

constexpr std::size_t kMaxModifierEntries = 64;
constexpr std::size_t kMaxModifierParameters = 64;

// True exactly for the nine known type names (case-sensitive).
bool isKnownModifierType(const std::wstring& type);

// The type itself for the known types, "Lattice Placeholder" for "Lattice", else
// "Unknown Modifier".
std::wstring defaultModifierDisplayName(const std::wstring& type);

// The status text of a new or repaired entry: the known-type text or the unknown-type text.
const wchar_t* defaultModifierStatus(bool known);

// Repairs the object's stack in place: at most 64 entries of at most 64 parameters, ids, types,
// names and statuses filled in, the known flag re-derived, unknown entries disabled, parameter
// kinds and numbers made valid. Idempotent.
void normalizeModifierStack(SceneObject& object);

}  // namespace bh
