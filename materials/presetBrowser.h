// The preset table and the preset browser: twelve built-in presets in five families, their
// filter, selection, preview and apply commands, and the summary and details texts the inspector
// shows. Its state is the scene's presetBrowser (saved with the project): the commands mark the
// project unsaved but push no undo snapshot of their own; an apply pushes the one of the material
// preset or scene starter it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

struct PresetRecord {
    std::wstring id;
    std::wstring name;
    std::wstring category;  // "Starter", "Material", "Lighting", "Camera" or "Animation"
    std::wstring description;
    std::wstring statusNote;
    std::wstring applyKey;  // the scene starter's or material preset's key; empty: nothing to apply
    bool canApply = false;
};

// The fixed table; built on first use. Row i is the catalog menu item kFirstPresetRowCommand + i.
const std::vector<PresetRecord>& getPresetTable();

// Tests stand another table in for the built-in one (an empty one reaches the refusals with
// nothing to select); null restores the built-in table.
void setPresetTableForTesting(const std::vector<PresetRecord>* table);

// True when the state's filter is exactly "All" or equals the row's category exactly.
bool matchesCategoryFilter(const PresetRecord& row, const PresetBrowserState& state);

// The rows passing the filter, in table order; every row when none passes.
std::vector<const PresetRecord*> filterPresets(const PresetBrowserState& state);

// The selected row after normalising the scene's browser state: the row of the stored id (or the
// first row when no row has it) when it passes the filter, otherwise the first filtered row,
// whose id is then stored. Null only for an empty table.
const PresetRecord* findSelectedPreset();

// Catalog item kFirstPresetRowCommand + index: filter "All" and that row selected. Returns false (and does
// nothing) when the index names no row of the table.
bool selectPresetByIndex(std::int32_t index);
// Moves the selection by delta within the filtered list, wrapping at both ends.
void stepPresetSelection(std::int32_t delta);
// Sets the filter (an unknown name becomes "All") and selects its first row.
void setPresetCategory(const std::wstring& category);
// Shows or hides the browser panel (the layout follows at once).
void togglePresetBrowser();
// Shows the selected preset's details in the modal dialog; the document is not touched.
void previewSelectedPreset();
// Applies the selected preset: a Starter row through its scene starter, a Material row through its
// quick preset; any other row explains itself in a dialog.
void applySelectedPreset();

// "Name / Category Description Status note" as one line of at most 900 characters, or
// "No preset selected.".
std::wstring buildPresetDetailsText();
// "Preset Browser: <name>  Category <filter>  (<n> visible)".
std::wstring buildPresetBrowserSummary();

}  // namespace bh
