// The capsule browser: its filter, selection, preview and apply commands over the capsule table,
// and the summary and preview texts the inspector shows. Its state is the scene's capsuleBrowser
// (saved with the project): the commands mark the project unsaved but push no undo snapshot of
// their own; an apply pushes the one of the capsule it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "materials/capsuleTable.h"
#include "scene/documentRecords.h"

namespace bh {

// True when the state's filter is exactly "All" or equals the row's category exactly.
bool matchesCategoryFilter(const CapsuleRecord& row, const CapsuleBrowserState& state);

// The rows passing the filter, in table order; every row when none passes.
std::vector<const CapsuleRecord*> filterCapsules(const CapsuleBrowserState& state);

// The selected row after normalising the scene's browser state: the row of the stored id when it
// passes the filter; with no such row, the first table row when it passes; otherwise the first
// filtered row, whose id is then stored. Null only for an empty table.
const CapsuleRecord* findSelectedCapsule();

// How applySelectedCapsule applies a row.
enum class CapsuleApplyRoute {
    PreviewOnly,   // canApply is false: the preview-only dialog
    Material,      // applyMaterialCapsule(presetKey, true)
    Lighting,      // applyLightingCapsule(presetKey, true)
    Starter,       // applySceneStarterCapsule(presetKey, true)
    PrimitiveKit,  // the basic primitive kit
    ObjectCapsule, // one object of an Object Kit row
    MissingKey,    // an applicable row with nothing to apply by: refused
};
CapsuleApplyRoute computeCapsuleApplyRoute(const CapsuleRecord& row);

// Catalog item kFirstCapsuleRowCommand + index: filter "All" and that row selected. Returns false (and does
// nothing) when the index names no row of the table.
bool selectCapsuleByIndex(std::int32_t index);
// Moves the selection by delta within the filtered list, wrapping at both ends.
void stepCapsuleSelection(std::int32_t delta);
// Sets the filter (an unknown name becomes "All") and selects its first row.
void setCapsuleCategory(const std::wstring& category);
// Shows or hides the browser panel (the layout follows at once).
void toggleCapsuleBrowser();
// Arms the preview and shows the selected capsule's preview in the modal dialog.
void previewSelectedCapsule();
// Applies the selected capsule by its route (computeCapsuleApplyRoute) and, when it applied,
// records it in the browser state.
void applySelectedCapsule();
// The Material menu's "Apply Selected Capsule Browser Material": the selected capsule's material
// on the active slot, or a refusal when the selected capsule is no material capsule.
void applySelectedCapsuleMaterial();

// "Category / Label Description Manifest: ... Apply note" as one line of at most 1100 characters,
// or "No capsule selected.".
std::wstring buildCapsulePreviewText();
// "Capsules: <label> [<filter>] <n> visible, applied <count>".
std::wstring buildCapsuleBrowserSummary();

}  // namespace bh
