// Sections: table · filter and selection · texts · commands.
#include "materials/presetBrowser.h"

#include "chrome/modalDialog.h"
#include "materials/browserLayout.h"
#include "materials/catalogLookup.h"
#include "materials/materialPresets.h"
#include "materials/sceneStarters.h"
#include "scene/appState.h"
#include "scene/browserStates.h"
#include "scene/documentStatus.h"
#include "scene/numberText.h"
#include "scene/text.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// Browser state lives in the project's scene, so even a change of selection marks the project
// unsaved.
PresetBrowserState& browserState() { return appState.project.scene.presetBrowser; }

// The status line mirrors lastPreviewStatus behind the bullet prefix.
void echoBrowserStatus() { setStatusText(L"\u25CF  " + browserState().lastPreviewStatus); }

void selectPreset(const PresetRecord& row) {
    PresetBrowserState& state = browserState();
    state.selectedPresetId = row.id;
    state.lastPreviewStatus = L"Selected preset: " + row.name;
    setDirty(true);
    refreshAllPanels();
    echoBrowserStatus();
}

}  // namespace

// ===== Table =====================================================================================

namespace {

// Returns a reference to the static pointer so that setPresetTableForTesting can assign through
// it.
const std::vector<PresetRecord>*& presetTableOverride() {
    // A test's stand-in; null again after resetApplicationState.
    static const std::vector<PresetRecord>* table = nullptr;
    return table;
}

}  // namespace

void setPresetTableForTesting(const std::vector<PresetRecord>* table) { presetTableOverride() = table; }

const std::vector<PresetRecord>& getPresetTable() {
    // A non-null override always wins. Otherwise the static table is built on the first call and
    // lives for the rest of the program.
    if (presetTableOverride()) return *presetTableOverride();
    static const wchar_t* const kStarterNote = L"Applies now through the Phase 60 scene-starter capsule path.";
    static const wchar_t* const kMaterialNote = L"Applies now to the selected material-capable object.";
    // Each Material row's apply key must equal a quick preset key exactly, case included, or
    // applyMaterialPreset finds nothing. Rows with an empty key and false take the preview-only
    // branch of applySelectedPreset.
    static const std::vector<PresetRecord> table{
        {L"starter-clean-modeling-scene", L"Clean Modeling Scene", L"Starter",
         L"Starter capsule for compact object-focused stills: mesh target, camera, light, clean render defaults, and "
         L"no destructive mutation.",
         kStarterNote, L"CleanModeling", true},
        {L"starter-animation-blocking", L"Animation Blocking Setup", L"Starter",
         L"Starter capsule for 1-120 frame blocking with explicit transform/camera/light key apply behavior "
         L"preserved.",
         kStarterNote, L"AnimationBlocking", true},
        {L"mat-brimholt-blue", L"Brimholt Blue Material", L"Material",
         L"Applies the existing Brimholt Blue material preset to the selected mesh/text/curve material slot. Texture "
         L"map references are preserved.",
         kMaterialNote, L"Blue", true},
        {L"mat-brushed-gold", L"Brushed Gold Material", L"Material",
         L"Applies the existing Brushed Gold material preset to the selected mesh/text/curve material slot. Texture "
         L"map references are preserved.",
         kMaterialNote, L"Gold", true},
        {L"mat-polished-chrome", L"Polished Chrome Material", L"Material",
         L"Applies the existing Polished Chrome material preset. This is viewport material preview, not "
         L"path-tracing.",
         kMaterialNote, L"Chrome", true},
        {L"mat-preview-glass", L"Preview Glass Material", L"Material",
         L"Applies the existing Preview Glass material preset while preserving texture map slots.", kMaterialNote,
         L"Glass", true},
        {L"mat-arc-emissive", L"Arc Emissive Material", L"Material",
         L"Applies the existing Arc Emissive material preset. Emission remains a viewport approximation.",
         kMaterialNote, L"Emissive", true},
        {L"lighting-three-point", L"Three-Point Lighting", L"Lighting",
         L"Preset record for a future key/fill/rim lighting capsule with bounded intensities.",
         L"Preview-only until Lighting Capsules.", L"", false},
        {L"lighting-product-softbox", L"Product Softbox", L"Lighting",
         L"Preset record for broad product lighting. Current lighting is a safe viewport approximation.",
         L"Preview-only until Lighting Capsules.", L"", false},
        {L"camera-product-hero", L"Product Hero Camera", L"Camera",
         L"Preset record for a clean hero camera framing with camera-frame crop intended for still exports.",
         L"Preview-only until Capsules can safely author camera rigs.", L"", false},
        {L"camera-orthographic-blueprint", L"Orthographic Blueprint Camera", L"Camera",
         L"Preset record for a flat technical/modeling camera view. It does not toggle orthographic automatically.",
         L"Preview-only; no automatic camera mutation.", L"", false},
        {L"anim-ease-showcase", L"Ease Showcase Timing", L"Animation",
         L"Preset record for reusable timing curves built from Linear/Hold/Ease labels.",
         L"Preview-only; Phase 55 curve labels stay manual.", L"", false},
    };
    return table;
}

// ===== Filter and selection ======================================================================

bool matchesCategoryFilter(const PresetRecord& row, const PresetBrowserState& state) {
    // "All" matches every row. Any other filter must equal the category exactly.
    return state.categoryFilter == L"All" || state.categoryFilter == row.category;
}

std::vector<const PresetRecord*> filterPresets(const PresetBrowserState& state) {
    std::vector<const PresetRecord*> rows;
    for (const PresetRecord& row : getPresetTable())
        if (matchesCategoryFilter(row, state)) rows.push_back(&row);
    // When no row matches, every row is returned. The result is therefore non-empty whenever the
    // table is.
    if (rows.empty())
        for (const PresetRecord& row : getPresetTable()) rows.push_back(&row);
    return rows;
}

const PresetRecord* findSelectedPreset() {
    PresetBrowserState& state = browserState();
    // The state is normalised before its id and filter are read.
    normalizePresetBrowserState(state);
    const std::vector<PresetRecord>& table = getPresetTable();
    if (table.empty()) return nullptr;
    // An unknown id falls back to the first row of the table.
    const PresetRecord* row = &table.front();
    for (const PresetRecord& candidate : table) {
        if (candidate.id == state.selectedPresetId) {
            row = &candidate;
            break;
        }
    }
    // For example, with filter "Camera" and id "mat-brushed-gold", this returns
    // "camera-product-hero" and stores that id.
    if (matchesCategoryFilter(*row, state)) return row;
    const std::vector<const PresetRecord*> rows = filterPresets(state);
    state.selectedPresetId = rows.front()->id;  // repaired silently: not an edit of the user's
    return rows.front();
}

// ===== Texts =====================================================================================

std::wstring buildPresetDetailsText() {
    const PresetRecord* row = findSelectedPreset();
    if (!row) return L"No preset selected.";
    // Name and category, description, and status note are joined by line breaks before
    // sanitizeSingleLine with a limit of 900.
    return sanitizeSingleLine(row->name + L" / " + row->category + L"\n" + row->description + L"\n" + row->statusNote,
                              900);
}

std::wstring buildPresetBrowserSummary() {
    PresetBrowserState& state = browserState();
    normalizePresetBrowserState(state);
    // This lookup can repair the stored selection while building the summary.
    const PresetRecord* row = findSelectedPreset();
    // The count includes the fallback. With the built-in table, filter "Material" gives 5 visible,
    // and a filter that matches nothing counts every row.
    return L"Preset Browser: " + (row ? row->name : std::wstring(L"No preset")) + L"  Category " +
           state.categoryFilter + L"  (" + formatInteger(static_cast<std::int64_t>(filterPresets(state).size())) +
           L" visible)";
}

// ===== Commands ==================================================================================

bool selectPresetByIndex(std::int32_t index) {
    const std::vector<PresetRecord>& table = getPresetTable();
    // The index refers to the full table, not the filtered list. Index 2 is "mat-brimholt-blue".
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return false;
    PresetBrowserState& state = browserState();
    normalizePresetBrowserState(state);
    // The filter is reset to "All" so the chosen row is always visible.
    state.categoryFilter = L"All";
    selectPreset(table[static_cast<std::size_t>(index)]);
    return true;
}

void stepPresetSelection(std::int32_t delta) {
    PresetBrowserState& state = browserState();
    normalizePresetBrowserState(state);
    const std::vector<const PresetRecord*> rows = filterPresets(state);
    if (rows.empty()) return;
    const auto count = static_cast<std::int64_t>(rows.size());
    const auto current = static_cast<std::int64_t>(findRowPosition(rows, state.selectedPresetId));
    // Wrapped into 0..count-1 for any delta.
    const std::int64_t next = ((current + delta) % count + count) % count;
    selectPreset(*rows[static_cast<std::size_t>(next)]);
}

void setPresetCategory(const std::wstring& category) {
    PresetBrowserState& state = browserState();
    normalizePresetBrowserState(state);
    state.categoryFilter = normalizePresetCategory(category);
    // The selection jumps to the first row of the new filter, or of the whole table when nothing
    // matches.
    state.selectedPresetId = filterPresets(state).front()->id;
    state.lastPreviewStatus = L"Preset category: " + state.categoryFilter;
    setDirty(true);
    refreshAllPanels();
    echoBrowserStatus();
}

void togglePresetBrowser() {
    PresetBrowserState& state = browserState();
    normalizePresetBrowserState(state);
    state.visible = !state.visible;
    state.lastPreviewStatus = std::wstring(L"Preset browser ") + (state.visible ? L"shown" : L"hidden");
    setDirty(true);
    layoutIfBrowsersToggled();  // the panel appears or disappears at once
    refreshAllPanels();
    echoBrowserStatus();
}

void previewSelectedPreset() {
    const PresetRecord* row = findSelectedPreset();
    if (!row) {
        setStatusText(L"\u25CF  No preset selected");
        return;
    }
    // The status and panels are updated before the dialog. The status line is echoed after
    // showModalDialog returns.
    browserState().lastPreviewStatus = L"Previewed preset: " + row->name;
    setDirty(true);
    refreshAllPanels();
    showModalDialog(L"Preset Preview", buildPresetDetailsText(), L"OK", L"", false);
    echoBrowserStatus();
}

void applySelectedPreset() {
    const PresetRecord* found = findSelectedPreset();
    if (!found) {
        setStatusText(L"\u25CF  No preset selected");
        return;
    }
    const PresetRecord& row = *found;  // a row of the constant table: it outlives every apply
    // A row can be applied only when it is marked so and carries a key.
    const bool applicable = row.canApply && !row.applyKey.empty();
    // Starters are dispatched by category. Any other applicable row is treated as a quick material
    // preset key.
    if (applicable && row.category == L"Starter") {
        if (!applySceneStarterCapsule(row.applyKey, false)) return;  // it has said why
        browserState().lastPreviewStatus = L"Applied starter preset: " + row.name;
    } else if (applicable) {
        if (!applyMaterialPreset(row.applyKey)) return;  // the guard's message stays
        browserState().lastPreviewStatus = L"Applied preset: " + row.name;
    } else {
        // Rows that cannot be applied still record their status and mark the project unsaved, then
        // explain themselves in a dialog.
        browserState().lastPreviewStatus = L"Preview-only preset until its capsule phase: " + row.name;
        setDirty(true);
        refreshAllPanels();
        showModalDialog(L"Preset Browser",
                        row.name + L" is preview-only in Phase 60.\n\n" + row.description +
                            L"\n\nStarter, material, and lighting capsules are available now through the Capsules "
                            L"browser; remaining preset families stay honest preview-only records.",
                        L"OK", L"", false);
        echoBrowserStatus();
        return;
    }
    // The shared tail of both successful applies: it saves the new lastPreviewStatus with the
    // document and shows it.
    setDirty(true);
    refreshAllPanels();
    echoBrowserStatus();
}

}  // namespace bh
