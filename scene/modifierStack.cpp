/*
 * Equality, the known-type list, default names and statuses, and the normal form of an object's
 * modifier stack. normalizeModifierStack trims the stack and fills each entry's empty id, type,
 * name and status. It recomputes known from the type, turns unknown entries off, and trims and
 * repairs the parameters. Whether a type is known rests only on isKnownModifierType's exact,
 * case-sensitive nine names, which also choose the default name and status.
 */
#include "scene/modifierStack.h"

#include <cmath>
#include <tuple>

#include "scene/documentRecords.h"
#include "scene/numberText.h"

namespace bh {

bool operator==(const ModifierParameter& a, const ModifierParameter& b) {
    // All five fields take part, so two parameters differing only in an unused value field are
    // unequal.
    return std::tie(a.key, a.kind, a.number, a.text, a.flag) ==
           std::tie(b.key, b.kind, b.number, b.text, b.flag);
}
bool operator!=(const ModifierParameter& a, const ModifierParameter& b) { return !(a == b); }

bool operator==(const ModifierEntry& a, const ModifierEntry& b) {
    // The status text and version also count, so entries differing only in their status are
    // unequal.
    return std::tie(a.id, a.type, a.displayName, a.enabled, a.version, a.known, a.parameters,
                    a.status) == std::tie(b.id, b.type, b.displayName, b.enabled, b.version,
                                          b.known, b.parameters, b.status);
}
bool operator!=(const ModifierEntry& a, const ModifierEntry& b) { return !(a == b); }

namespace {

const wchar_t* const kKnownStatus =
    L"Phase 46 stack entry; Mirror, Array, Bevel, Solidify, Subdivision, Bend, Twist, Taper, and "
    L"Lattice evaluate as safe non-destructive viewport previews.";
const wchar_t* const kUnknownStatus =
    L"Unknown modifier preserved safely; disabled from evaluation until a later compatible phase.";

}  // namespace

const wchar_t* defaultModifierStatus(bool known) { return known ? kKnownStatus : kUnknownStatus; }

// Exact, case-sensitive match: "mirror" or " Mirror" is unknown.
bool isKnownModifierType(const std::wstring& type) {
    return type == L"Mirror" || type == L"Array" || type == L"Bevel" || type == L"Solidify" ||
           type == L"Subdivision" || type == L"Bend" || type == L"Twist" || type == L"Taper" ||
           type == L"Lattice";
}

std::wstring defaultModifierDisplayName(const std::wstring& type) {
    // Lattice is known but gets its own default name; the other eight known types are named after
    // their type.
    if (type == L"Lattice") return L"Lattice Placeholder";
    if (isKnownModifierType(type)) return type;
    return L"Unknown Modifier";
}

void normalizeModifierStack(SceneObject& object) {
    std::vector<ModifierEntry>& stack = object.modifierStack;
    // Trimming drops entries from the end of the stack.
    if (stack.size() > kMaxModifierEntries) stack.resize(kMaxModifierEntries);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        ModifierEntry& entry = stack[i];
        // The id comes from the 1-based position, so an unnamed third entry becomes "mod-3".
        if (entry.id.empty()) entry.id = L"mod-" + formatInteger(static_cast<std::int64_t>(i + 1));
        if (entry.type.empty()) entry.type = L"Unknown";
        // Recomputed each time, so a stored known flag never outlives a type change.
        entry.known = isKnownModifierType(entry.type);
        if (entry.displayName.empty()) entry.displayName = defaultModifierDisplayName(entry.type);
        // Unknown entries are forced off; known entries keep their enabled value.
        if (!entry.known) entry.enabled = false;
        // Only an empty status is replaced; an existing status stays even when known has changed.
        if (entry.status.empty()) entry.status = entry.known ? kKnownStatus : kUnknownStatus;
        if (entry.parameters.size() > kMaxModifierParameters) entry.parameters.resize(kMaxModifierParameters);
        for (ModifierParameter& parameter : entry.parameters) {
            if (parameter.key.empty()) parameter.key = L"param";
            // Any unrecognised kind falls back to "number"; the text and flag values are left
            // untouched.
            if (parameter.kind != L"number" && parameter.kind != L"bool" && parameter.kind != L"text") {
                parameter.kind = L"number";
            }
            // NaN and infinities become 0; finite numbers are not range-checked.
            if (!std::isfinite(parameter.number)) parameter.number = 0.0;
        }
    }
}

}  // namespace bh
