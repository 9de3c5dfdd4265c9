// Sections: lookups and guard | stack commands | texts and queries.
#include "modelling/modifierCommands.h"

#include <algorithm>
#include <utility>

#include "modelling/modifierEntries.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/modifierStack.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {

// ===== lookups and guard =========================================================================

std::int32_t clampActiveModifierIndex(const SceneObject& object) {
    if (object.modifierStack.empty()) return -1;
    const auto last = static_cast<std::int32_t>(object.modifierStack.size() - 1);
    // Writes back to appState even though the object is const: a stored index of 5 on a
    // three-entry stack becomes 2, and a negative one becomes 0.
    appState.activeModifierIndex = std::clamp(appState.activeModifierIndex, 0, last);
    return appState.activeModifierIndex;
}

namespace {

// The stack is normalised first, so both the clamped index and the scan see its normal form. The
// active entry wins over an earlier match: with Bend at 0 and an active Twist at 2, a deformer
// lookup returns Twist.
template <typename Match>
ModifierEntry* findActiveOrFirst(SceneObject& object, Match matches) {
    normalizeModifierStack(object);
    const std::int32_t active = clampActiveModifierIndex(object);
    if (active < 0) return nullptr;
    ModifierEntry& activeEntry = object.modifierStack[static_cast<std::size_t>(active)];
    if (matches(activeEntry)) return &activeEntry;
    for (ModifierEntry& entry : object.modifierStack) {
        if (matches(entry)) return &entry;
    }
    return nullptr;
}

}  // namespace

ModifierEntry* findModifierByType(SceneObject& object, const std::wstring& type) {
    return findActiveOrFirst(object, [&](const ModifierEntry& e) { return e.type == type; });
}

ModifierEntry* findDeformerModifier(SceneObject& object) {
    return findActiveOrFirst(object, [](const ModifierEntry& e) { return isDeformerModifierType(e.type); });
}

SceneObject* requireModifierTarget() {
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) {
        setStatusText(L"\u25CF  Select an object before editing the modifier stack");
        return nullptr;
    }
    if (isEffectivelyLocked(*object)) {
        setStatusText(L"\u25CF  Selected object is locked; modifier stack was not changed");
        return nullptr;
    }
    return object;
}

// ===== stack commands ============================================================================

namespace {

const wchar_t* const kNoModifiers = L"\u25CF  No modifiers on selected object";

// Pushes the one snapshot of a stack change and hands out the selected object found again (the
// push copies the document, so pointers taken before it are not trusted afterwards).
SceneObject* beginStackChange() {
    pushUndoSnapshot();
    return findObjectById(appState.selectedObjectId);
}

void finishStackChange(const std::wstring& message) {
    setDirty(true);
    refreshAllPanels();
    setStatusText(message);
}

// The guarded, normalised target with at least one entry, and its clamped active index;
// null (with the message shown) otherwise.
SceneObject* requireActiveModifier(std::int32_t& outIndex) {
    SceneObject* object = requireModifierTarget();
    if (!object) return nullptr;
    // Normalising before clamping makes the returned index refer to the stack in its normal form,
    // which is the form the commands then index into.
    normalizeModifierStack(*object);
    outIndex = clampActiveModifierIndex(*object);
    if (outIndex < 0) {
        setStatusText(kNoModifiers);
        return nullptr;
    }
    return object;
}

// Only the active index moves, so no snapshot is pushed, nothing is marked dirty, the lock guard
// is not consulted and only the inspector refreshes.
void selectNeighbour(std::int32_t step, const wchar_t* message) {
    const SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object || object->modifierStack.empty()) {
        setStatusText(kNoModifiers);
        return;
    }
    const std::int32_t i = clampActiveModifierIndex(*object);
    const auto last = static_cast<std::int32_t>(object->modifierStack.size() - 1);
    // Stepping past an end stays there: with three entries and index 2, a step of +1 clamps back
    // to 2.
    appState.activeModifierIndex = std::clamp(i + step, 0, last);
    refreshInspector();
    setStatusText(message);
}

}  // namespace

void modifierAddEntry(const std::wstring& type) {
    SceneObject* object = requireModifierTarget();
    if (!object) return;
    normalizeModifierStack(*object);
    // The limit is checked on the normalised size and before the snapshot, so a refused add leaves
    // history untouched.
    if (object->modifierStack.size() >= kMaxModifierEntries) {
        setStatusText(L"\u25CF  Modifier stack limit reached");
        return;
    }
    // The pointer from the guard is replaced by the one found after the snapshot.
    object = beginStackChange();
    if (!object) return;
    ModifierEntry entry = makeModifierEntry(*object, type);
    // The display name is copied out because entry is moved into the stack on the next line.
    const std::wstring displayName = entry.displayName;
    object->modifierStack.push_back(std::move(entry));
    // The new entry is made active by its position at the end, before the stack is normalised
    // again.
    appState.activeModifierIndex = static_cast<std::int32_t>(object->modifierStack.size() - 1);
    normalizeModifierStack(*object);
    finishStackChange(L"\u25CF  Added " + displayName + L" modifier stack entry");
}

void modifierSelectPrevious() { selectNeighbour(-1, L"\u25CF  Selected previous modifier"); }

void modifierSelectNext() { selectNeighbour(1, L"\u25CF  Selected next modifier"); }

void modifierToggleActiveEnabled() {
    std::int32_t i = 0;
    SceneObject* object = requireActiveModifier(i);
    if (!object) return;
    // Refused before any snapshot. makeModifierEntry creates unknown entries disabled, and this
    // check keeps them from being switched on.
    if (!object->modifierStack[static_cast<std::size_t>(i)].known) {
        setStatusText(L"\u25CF  Unknown modifiers remain disabled for safety");
        return;
    }
    object = beginStackChange();
    if (!object) return;
    ModifierEntry& entry = object->modifierStack[static_cast<std::size_t>(i)];
    entry.enabled = !entry.enabled;
    finishStackChange(entry.enabled ? L"\u25CF  Enabled active modifier" : L"\u25CF  Disabled active modifier");
}

void modifierMoveActive(std::int32_t step) {
    std::int32_t i = 0;
    SceneObject* object = requireActiveModifier(i);
    if (!object) return;
    // The sum is taken in 64 bits so that no step value can overflow it; i = 0 with step -1 gives
    // -1 and is refused as a boundary.
    const std::int64_t target = static_cast<std::int64_t>(i) + step;
    if (target < 0 || target >= static_cast<std::int64_t>(object->modifierStack.size())) {
        setStatusText(L"\u25CF  Active modifier is already at the stack boundary");
        return;
    }
    object = beginStackChange();
    if (!object) return;
    std::swap(object->modifierStack[static_cast<std::size_t>(i)], object->modifierStack[static_cast<std::size_t>(target)]);
    // The active index follows the entry that was moved.
    appState.activeModifierIndex = static_cast<std::int32_t>(target);
    finishStackChange(step < 0 ? L"\u25CF  Moved active modifier up" : L"\u25CF  Moved active modifier down");
}

void modifierRemoveActive() {
    std::int32_t i = 0;
    SceneObject* object = requireActiveModifier(i);
    if (!object) return;
    object = beginStackChange();
    if (!object) return;
    object->modifierStack.erase(object->modifierStack.begin() + i);
    const auto newLast = static_cast<std::int32_t>(object->modifierStack.size()) - 1;
    // The active index stays at i when a later entry slid into that slot, otherwise it moves to
    // the new last entry. Removing index 2 of three gives newLast 1, so the active index becomes
    // 1. On an emptied stack newLast is -1 and max lifts it to 0.
    appState.activeModifierIndex = std::min(std::max(newLast, 0), i);
    finishStackChange(L"\u25CF  Removed active modifier");
}

// ===== texts and queries =========================================================================

std::wstring describeModifierStack(const SceneObject& object) {
    SceneObject normal;  // the stack alone, so the text never costs a copy of the mesh
    normal.modifierStack = object.modifierStack;
    normalizeModifierStack(normal);
    // This clamp writes appState.activeModifierIndex, using the normalised copy's size.
    const std::int32_t active = clampActiveModifierIndex(normal);
    const std::vector<ModifierEntry>& stack = normal.modifierStack;
    std::wstring text = L"Modifiers: " + formatInteger(static_cast<std::int64_t>(stack.size()));
    if (stack.empty()) return text + L" (none - use Modifier menu to add stack entries)";
    text += L"\n";
    // At most eight rows are listed: with 11 entries, rows 1 to 8 appear, then "...3 more".
    const std::size_t rows = std::min<std::size_t>(stack.size(), 8);
    for (std::size_t i = 0; i < rows; ++i) {
        const ModifierEntry& entry = stack[i];
        // The marker compares against the index clamped on the normalised copy, not the object's
        // own stack.
        text += static_cast<std::int32_t>(i) == active ? L"* " : L"  ";
        text += formatInteger(static_cast<std::int64_t>(i + 1)) + L". ";
        text += entry.enabled ? L"[on] " : L"[off] ";
        text += entry.displayName + L" (" + entry.type + L")";
        if (!entry.known) text += L" SAFE-FALLBACK";
        const std::wstring summary = describeModifierParameters(entry);
        if (!summary.empty()) text += L"\n     " + summary;
        text += L"\n";
    }
    if (stack.size() > 8) text += L"  ..." + formatInteger(static_cast<std::int64_t>(stack.size() - 8)) + L" more\n";
    text += L"Active modifier: Modifier menu edits stack order. Mirror/Array/Bevel/Solidify/Subdivision plus "
            L"Bend/Twist/Taper/Lattice have live viewport preview controls.";
    return text;
}

bool hasTopologyModifier(const SceneObject& object) {
    // Other object kinds return false without looking at their stack. Mirror, Array and Lattice
    // entries never make this true, and neither do disabled or unknown entries.
    if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text) return false;
    return std::any_of(object.modifierStack.begin(), object.modifierStack.end(), [](const ModifierEntry& e) {
        return e.enabled && e.known &&
               (e.type == L"Bevel" || e.type == L"Solidify" || e.type == L"Subdivision" || e.type == L"Bend" ||
                e.type == L"Twist" || e.type == L"Taper");
    });
}

}  // namespace bh
