// Sections: shared shape | steppers | toggles and resets.
#include "modelling/modifierParameterCommands.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "modelling/modifierCommands.h"
#include "modelling/modifierEntries.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {

// ===== shared shape ==============================================================================

namespace {

using EntryLookup = std::function<ModifierEntry*(SceneObject&)>;

// The lambda holds its own copy of type, so the lookup stays valid after the caller's string is
// gone and can be called twice by changeModifierEntry.
EntryLookup byType(const std::wstring& type) {
    return [type](SceneObject& object) { return findModifierByType(object, type); };
}

// Guard, lookup (refusal without a snapshot), snapshot, the change on the entry found again,
// its note, dirty and refresh, then the message the change returns.
void changeModifierEntry(const EntryLookup& lookup, const std::wstring& refusal, const std::wstring& note,
                         const std::function<std::wstring(ModifierEntry&)>& change) {
    // A null target ends the command here with no snapshot, no refusal text and no dirty flag.
    SceneObject* object = requireModifierTarget();
    if (!object) return;
    // The entry is checked before any snapshot, so a refusal leaves the undo history untouched and
    // shows only the refusal text.
    if (!lookup(*object)) {
        setStatusText(refusal);
        return;
    }
    pushUndoSnapshot();
    // The object and its entry are looked up again after pushUndoSnapshot rather than reusing the
    // earlier pointers, so the change never writes through a pointer taken before the snapshot
    // ran.
    object = findObjectById(appState.selectedObjectId);
    ModifierEntry* entry = object ? lookup(*object) : nullptr;
    // If the second lookup finds nothing, the snapshot already pushed stays, and no change, dirty
    // flag, refresh or status follows.
    if (!entry) return;
    // The change runs before the note is written, so its message can report the new value; the
    // note then replaces whatever status the entry had.
    const std::wstring message = change(*entry);
    entry->status = note;
    setDirty(true);
    refreshAllPanels();
    setStatusText(message);
}

// One step of a parameter that is stored as a real number: v + delta within [lo, hi].
double stepReal(const ModifierEntry& entry, const std::wstring& key, double fallback, double delta, double lo,
                double hi) {
    // A missing parameter steps from fallback, and the sum is clamped rather than refused: with
    // Bevel amount 0.40 and delta 0.05, 0.45 is stored as 0.42.
    return std::clamp(getModifierParamNumber(entry, key, fallback) + delta, lo, hi);
}

// One step of a whole-number parameter: the stored value rounded, plus delta, within [lo, hi].
// The stored value is bounded before rounding so that a huge number from a file cannot overflow;
// the bound lies beyond [lo - |delta|, hi + |delta|], which leaves every result unchanged.
std::int32_t stepWhole(const ModifierEntry& entry, const std::wstring& key, double fallback, std::int32_t delta,
                       std::int32_t lo, std::int32_t hi) {
    // reach is one more than the step size, so the bound [lo - reach, hi + reach] sits strictly
    // outside every value that could still clamp differently.
    const std::int32_t reach = std::abs(delta) + 1;
    // With delta 1 in 1..32 the bound is [-1, 34]: a stored 1e12 becomes 34, plus 1 is 35, clamped
    // to 32; a stored -5 becomes -1, plus 1 is 0, clamped to 1, as an unbounded value would give.
    const std::int32_t rounded = roundToBoundedInt(getModifierParamNumber(entry, key, fallback), lo - reach, hi + reach);
    return std::clamp(rounded + delta, lo, hi);
}

// Counts are shown as whole numbers, without the two decimals that other numbers get in the
// summaries.
std::wstring countText(std::int32_t value) { return formatInteger(value); }

}  // namespace

// ===== steppers ==================================================================================

void modifierAdjustArrayCount(std::int32_t delta) {
    // A missing count starts from 3; at 32 a further +1 stays 32 and the message still reports the
    // count. The [&] captures are read only while changeModifierEntry runs, which finishes before
    // it returns.
    changeModifierEntry(byType(L"Array"), L"\u25CF  Add or select an Array modifier before changing count",
                        L"Phase 46 live Array preview: count adjusted safely.", [&](ModifierEntry& e) {
                            // The whole result is stored back as a number parameter, so a count
                            // stored as text or bool is replaced by a number.
                            const std::int32_t v = stepWhole(e, L"count", 3, delta, 1, 32);
                            setModifierParamNumber(e, L"count", v);
                            return L"\u25CF  Array count: " + countText(v);
                        });
}

// key is not checked against offsetX, offsetY or offsetZ; any key on the Array entry is stepped
// within -12..12, and a missing one is appended starting from 0.
void modifierAdjustArrayOffset(const std::wstring& key, double delta) {
    changeModifierEntry(byType(L"Array"), L"\u25CF  Add or select an Array modifier before changing offsets",
                        L"Phase 46 live Array preview: X/Y/Z offset adjusted safely.", [&](ModifierEntry& e) {
                            setModifierParamNumber(e, key, stepReal(e, key, 0.0, delta, -12.0, 12.0));
                            return std::wstring(L"\u25CF  Array offset updated");
                        });
}

void modifierAdjustBevelAmount(double delta) {
    changeModifierEntry(byType(L"Bevel"), L"\u25CF  Add or select a Bevel modifier before changing amount",
                        L"Phase 46 live Bevel preview: amount adjusted safely.", [&](ModifierEntry& e) {
                            setModifierParamNumber(e, L"amount", stepReal(e, L"amount", 0.08, delta, 0.01, 0.42));
                            return std::wstring(L"\u25CF  Bevel amount updated");
                        });
}

void modifierAdjustBevelSegments(std::int32_t delta) {
    changeModifierEntry(byType(L"Bevel"), L"\u25CF  Add or select a Bevel modifier before changing segments",
                        L"Phase 46 live Bevel preview: segment metadata adjusted safely.", [&](ModifierEntry& e) {
                            const std::int32_t v = stepWhole(e, L"segments", 1, delta, 1, 6);
                            setModifierParamNumber(e, L"segments", v);
                            return L"\u25CF  Bevel segments: " + countText(v);
                        });
}

void modifierAdjustSolidifyThickness(double delta) {
    changeModifierEntry(byType(L"Solidify"), L"\u25CF  Add or select a Solidify modifier before changing thickness",
                        L"Phase 46 live Solidify preview: thickness adjusted safely.", [&](ModifierEntry& e) {
                            // Thickness never reaches zero: the lower bound is 0.01, and a missing
                            // thickness starts from 0.12.
                            setModifierParamNumber(e, L"thickness", stepReal(e, L"thickness", 0.12, delta, 0.01, 2.0));
                            return std::wstring(L"\u25CF  Solidify thickness updated");
                        });
}

void modifierAdjustSolidifyOffset(double delta) {
    changeModifierEntry(byType(L"Solidify"), L"\u25CF  Add or select a Solidify modifier before changing offset",
                        L"Phase 46 live Solidify preview: offset adjusted safely.", [&](ModifierEntry& e) {
                            // Offset starts from 0 when missing, so four steps of 0.25 from there
                            // stop at 1 and a fifth keeps 1.
                            setModifierParamNumber(e, L"offset", stepReal(e, L"offset", 0.0, delta, -1.0, 1.0));
                            return std::wstring(L"\u25CF  Solidify offset updated");
                        });
}

void modifierAdjustSubdivisionLevel(const std::wstring& key, std::int32_t delta) {
    // Only the exact key viewportLevels gets the 0..3 range and the viewport message; any other
    // key, renderLevels included, is stepped within 0..5 with the render message.
    const bool viewport = key == L"viewportLevels";
    changeModifierEntry(byType(L"Subdivision"),
                        L"\u25CF  Add or select a Subdivision modifier before changing levels",
                        L"Phase 46 live Subdivision preview: level metadata adjusted safely.", [&](ModifierEntry& e) {
                            // A missing level starts from 1; a stored 7 is bounded and then
                            // clamped, so a -1 step gives 5 for render levels and 3 for viewport
                            // levels.
                            setModifierParamNumber(e, key, stepWhole(e, key, 1, delta, 0, viewport ? 3 : 5));
                            return std::wstring(viewport ? L"\u25CF  Subdivision viewport level updated"
                                                         : L"\u25CF  Subdivision render level updated");
                        });
}

void modifierAdjustSubdivisionSmoothness(double delta) {
    changeModifierEntry(byType(L"Subdivision"),
                        L"\u25CF  Add or select a Subdivision modifier before changing smoothness",
                        L"Phase 46 live Subdivision preview: smoothing adjusted safely.", [&](ModifierEntry& e) {
                            setModifierParamNumber(e, L"smoothness", stepReal(e, L"smoothness", 1.0, delta, 0.0, 1.0));
                            return std::wstring(L"\u25CF  Subdivision smoothness updated");
                        });
}

void modifierAdjustLatticeCells(std::int32_t delta) {
    changeModifierEntry(byType(L"Lattice"), L"\u25CF  Add or select a Lattice modifier before changing cage cells",
                        L"Phase 46 Lattice placeholder: cage density adjusted; no destructive deformation applied.",
                        [&](ModifierEntry& e) {
                            // Cage cells start from 3 when missing and stay within 2..8.
                            const std::int32_t v = stepWhole(e, L"cells", 3, delta, 2, 8);
                            setModifierParamNumber(e, L"cells", v);
                            return L"\u25CF  Lattice cage cells: " + countText(v);
                        });
}

void modifierAdjustParameter(const std::wstring& type, const std::wstring& key, double step, double fallback,
                             double minValue, double maxValue, const std::wstring& label) {
    // type, key and the bounds come from the caller unchecked, so this one stepper serves any
    // entry type; both messages are built from type and label.
    changeModifierEntry(byType(type), L"\u25CF  Add or select a " + type + L" modifier before changing " + label,
                        L"Phase 46 live " + type + L" preview: " + label + L" adjusted safely.",
                        [&](ModifierEntry& e) {
                            // As in the fixed steppers, a missing parameter starts from fallback
                            // and the sum is clamped into [minValue, maxValue].
                            setModifierParamNumber(e, key, stepReal(e, key, fallback, step, minValue, maxValue));
                            return L"\u25CF  " + type + L" " + label + L" updated";
                        });
}

// ===== toggles and resets ========================================================================

void modifierToggleMirrorAxis(const std::wstring& key) {
    changeModifierEntry(byType(L"Mirror"), L"\u25CF  Add or select a Mirror modifier before changing mirror axes",
                        L"Phase 46 live Mirror preview: toggled X/Y/Z axis controls.", [&](ModifierEntry& e) {
                            // A missing axisX reads as on and the other axes as off, so the first
                            // toggle of a missing axisX stores false and of a missing axisY stores
                            // true.
                            setModifierParamBool(e, key, !getModifierParamBool(e, key, key == L"axisX"));
                            // With X as the only axis, toggling it stores false and this check
                            // puts true back, so the command never leaves all three axes off, and
                            // the message says X was restored.
                            if (!getModifierParamBool(e, L"axisX", false) && !getModifierParamBool(e, L"axisY", false) &&
                                !getModifierParamBool(e, L"axisZ", false)) {
                                setModifierParamBool(e, L"axisX", true);
                                return std::wstring(L"\u25CF  Mirror requires at least one axis; X was restored");
                            }
                            return std::wstring(L"\u25CF  Mirror axis updated");
                        });
}

void modifierResetArrayOffsets() {
    changeModifierEntry(byType(L"Array"), L"\u25CF  Add or select an Array modifier before resetting offsets",
                        L"Phase 46 live Array preview: offsets reset to safe defaults.", [](ModifierEntry& e) {
                            // Reset writes fixed values whatever is stored: X offset 1.25 and no Y
                            // or Z offset, appending any of them that are missing.
                            setModifierParamNumber(e, L"offsetX", 1.25);
                            setModifierParamNumber(e, L"offsetY", 0);
                            setModifierParamNumber(e, L"offsetZ", 0);
                            return std::wstring(L"\u25CF  Array offsets reset");
                        });
}

void modifierResetSolidify() {
    changeModifierEntry(byType(L"Solidify"), L"\u25CF  Add or select a Solidify modifier before resetting",
                        L"Phase 46 live Solidify preview: defaults restored.", [](ModifierEntry& e) {
                            // Only thickness and offset are rewritten; any other parameter on the
                            // entry is kept.
                            setModifierParamNumber(e, L"thickness", 0.12);
                            setModifierParamNumber(e, L"offset", 0);
                            return std::wstring(L"\u25CF  Solidify defaults reset");
                        });
}

void modifierResetSubdivision() {
    changeModifierEntry(byType(L"Subdivision"), L"\u25CF  Add or select a Subdivision modifier before resetting",
                        L"Phase 46 live Subdivision preview: defaults restored.", [](ModifierEntry& e) {
                            // Both level counts go back to 1 and smoothness to 0.65; other
                            // parameters on the entry are kept.
                            setModifierParamNumber(e, L"viewportLevels", 1);
                            setModifierParamNumber(e, L"renderLevels", 1);
                            setModifierParamNumber(e, L"smoothness", 0.65);
                            return std::wstring(L"\u25CF  Subdivision defaults reset");
                        });
}

void modifierSetDeformerAxis(const std::wstring& axis) {
    // The axis is normalised once before the lookup: "z" becomes "Z", and any text that is not a
    // single axis letter becomes "Y".
    const std::wstring normalized = normalizeModifierAxis(axis);
    // findDeformerModifier is passed directly as the lookup, so the entry is chosen by that
    // function instead of by one type name.
    changeModifierEntry(findDeformerModifier,
                        L"\u25CF  Add/select Bend, Twist, Taper, or Lattice before changing deformer axis",
                        L"Phase 46 deformer preview: axis changed safely.", [&](ModifierEntry& e) {
                            // The axis is stored as text, replacing a parameter of any other kind
                            // under that key.
                            setModifierParamText(e, L"axis", normalized);
                            return L"\u25CF  Deformer axis set to " + normalized;
                        });
}

void modifierResetDeformer() {
    changeModifierEntry(findDeformerModifier, L"\u25CF  Add/select a deformer modifier before resetting",
                        L"Phase 46 deformer preview: defaults restored.", [](ModifierEntry& e) {
                            // Every deformer gets axis Y back before its own defaults are written.
                            setModifierParamText(e, L"axis", L"Y");
                            if (e.type == L"Bend") {
                                setModifierParamNumber(e, L"angle", 45);
                            } else if (e.type == L"Twist") {
                                setModifierParamNumber(e, L"angle", 90);
                            } else if (e.type == L"Taper") {
                                setModifierParamNumber(e, L"strength", 0.35);
                            } else {
                                setModifierParamNumber(e, L"cells", 3);
                                setModifierParamBool(e, L"placeholder", true);
                            }
                            return std::wstring(L"\u25CF  Deformer defaults reset");
                        });
}

}  // namespace bh
