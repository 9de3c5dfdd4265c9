// Sections: filter and selection · texts · commands · apply.
#include "materials/capsuleBrowser.h"

#include "chrome/modalDialog.h"
#include "materials/browserLayout.h"
#include "materials/catalogLookup.h"
#include "materials/kitCapsules.h"
#include "materials/lightingCapsules.h"
#include "materials/materialCapsules.h"
#include "materials/sceneStarters.h"
#include "scene/appState.h"
#include "scene/browserStates.h"
#include "scene/documentStatus.h"
#include "scene/numberText.h"
#include "scene/text.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// Prefix for the status-line messages this file sets through echoBrowserStatus; the direct
// setStatusText calls below repeat the same mark.
const wchar_t* const kDot = L"\u25CF  ";

CapsuleBrowserState& browserState() { return appState.project.scene.capsuleBrowser; }

// Shows the browser's last status on the status line.
void echoBrowserStatus() { setStatusText(kDot + browserState().lastPreviewStatus); }

// Shared by the index and step commands. It stores the row's id, disarms any preview and marks the
// project unsaved, then refreshes the panels before echoing the new status.
void selectCapsule(const CapsuleRecord& row) {
    CapsuleBrowserState& state = browserState();
    state.selectedCapsuleId = row.id;
    state.lastPreviewStatus = L"Selected capsule: " + row.label;
    state.previewArmed = false;
    setDirty(true);
    refreshAllPanels();
    echoBrowserStatus();
}

}  // namespace

// ===== Filter and selection ======================================================================

bool matchesCategoryFilter(const CapsuleRecord& row, const CapsuleBrowserState& state) {
    // The comparison is exact and case-sensitive, so a filter of "lighting" matches no row.
    return state.categoryFilter == L"All" || state.categoryFilter == row.category;
}

std::vector<const CapsuleRecord*> filterCapsules(const CapsuleBrowserState& state) {
    std::vector<const CapsuleRecord*> rows;
    for (const CapsuleRecord& row : getCapsuleTable())
        if (matchesCategoryFilter(row, state)) rows.push_back(&row);
    // A filter matching nothing falls back to the whole table, so the list is empty only when the
    // table itself is empty.
    if (rows.empty())
        for (const CapsuleRecord& row : getCapsuleTable()) rows.push_back(&row);
    return rows;
}

const CapsuleRecord* findSelectedCapsule() {
    CapsuleBrowserState& state = browserState();
    normalizeCapsuleBrowserState(state);
    const std::vector<CapsuleRecord>& table = getCapsuleTable();
    const CapsuleRecord* stored = nullptr;
    for (const CapsuleRecord& row : table) {
        if (row.id == state.selectedCapsuleId) {
            stored = &row;
            break;
        }
    }
    // When the stored id names no row, the first table row wins if it passes the filter, and its
    // id is not stored. Example: an unknown stored id with filter "All" returns the first row
    // (Basic Primitive Kit in the built-in table), while selectedCapsuleId keeps the unknown id.
    if (!stored && !table.empty() && matchesCategoryFilter(table.front(), state)) return &table.front();
    if (stored && matchesCategoryFilter(*stored, state)) return stored;
    const std::vector<const CapsuleRecord*> rows = filterCapsules(state);
    if (rows.empty()) return nullptr;
    // Here the first filtered row is chosen and its id is stored without marking the project
    // unsaved. Example: stored "capsule-single-cube" with filter "Lighting" moves the selection to
    // Three-Point Lighting.
    state.selectedCapsuleId = rows.front()->id;
    return rows.front();
}

// ===== Texts =====================================================================================

std::wstring buildCapsulePreviewText() {
    const CapsuleRecord* row = findSelectedCapsule();
    if (!row) return L"No capsule selected.";
    return sanitizeSingleLine(row->category + L" / " + row->label + L"\n" + row->description + L"\nManifest: " +
                                  row->manifest + L"\n" + row->applyNote,
                              1100);
}

std::wstring buildCapsuleBrowserSummary() {
    CapsuleBrowserState& state = browserState();
    normalizeCapsuleBrowserState(state);
    // The visible count uses the fallback list, so a filter matching nothing still reports the
    // whole table as visible.
    const std::size_t visible = filterCapsules(state).size();
    const CapsuleRecord* row = findSelectedCapsule();
    return L"Capsules: " + (row ? row->label : std::wstring(L"No capsule")) + L" [" + state.categoryFilter + L"] " +
           formatInteger(static_cast<std::int64_t>(visible)) + L" visible, applied " +
           formatInteger(state.appliedCapsuleCount);
}

// ===== Commands ==================================================================================

bool selectCapsuleByIndex(std::int32_t index) {
    const std::vector<CapsuleRecord>& table = getCapsuleTable();
    // A negative index or one past the end is refused before any state changes. For the 21-row
    // built-in table only 0 to 20 select.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return false;
    CapsuleBrowserState& state = browserState();
    normalizeCapsuleBrowserState(state);
    // The filter is reset to "All" first, so the chosen row cannot be hidden by the old filter and
    // findSelectedCapsule keeps it.
    state.categoryFilter = L"All";
    selectCapsule(table[static_cast<std::size_t>(index)]);
    return true;
}

void stepCapsuleSelection(std::int32_t delta) {
    CapsuleBrowserState& state = browserState();
    normalizeCapsuleBrowserState(state);
    const std::vector<const CapsuleRecord*> rows = filterCapsules(state);
    if (rows.empty()) return;
    const auto count = static_cast<std::int64_t>(rows.size());
    const auto current = static_cast<std::int64_t>(findRowPosition(rows, state.selectedCapsuleId));
    std::int64_t next = current + delta;
    // A step past either end lands on the far end rather than wrapping by the remainder. With 5
    // rows at position 1, delta -3 gives 4 and delta +7 gives 0, so the result always stays in
    // range.
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    selectCapsule(*rows[static_cast<std::size_t>(next)]);
}

void setCapsuleCategory(const std::wstring& category) {
    CapsuleBrowserState& state = browserState();
    normalizeCapsuleBrowserState(state);
    state.categoryFilter = normalizeCapsuleCategory(category);
    const std::vector<const CapsuleRecord*> rows = filterCapsules(state);
    // The list is non-empty unless the table is empty, so the new filter's first row becomes the
    // selection.
    if (!rows.empty()) state.selectedCapsuleId = rows.front()->id;
    // The status shows the normalised name that was stored, not the argument as passed.
    state.lastPreviewStatus = L"Capsule category: " + state.categoryFilter;
    state.previewArmed = false;
    setDirty(true);
    refreshAllPanels();
    echoBrowserStatus();
}

void toggleCapsuleBrowser() {
    CapsuleBrowserState& state = browserState();
    normalizeCapsuleBrowserState(state);
    // The flag is flipped before the layout check, so layoutIfBrowsersToggled sees the new value.
    state.visible = !state.visible;
    state.lastPreviewStatus = std::wstring(L"Capsule browser ") + (state.visible ? L"shown" : L"hidden");
    setDirty(true);
    layoutIfBrowsersToggled();  // the panel appears or disappears at once
    refreshAllPanels();
    echoBrowserStatus();
}

void previewSelectedCapsule() {
    const CapsuleRecord* row = findSelectedCapsule();
    if (!row) {
        setStatusText(L"\u25CF  No capsule selected");
        return;
    }
    CapsuleBrowserState& state = browserState();
    // Unlike the other commands, previewing does not mark the project unsaved. The status reaches
    // the panels before the dialog is shown and is echoed after it.
    state.previewArmed = true;
    state.lastPreviewStatus = L"Previewed capsule: " + row->label;
    refreshAllPanels();
    showModalDialog(L"Brimholt Capsule Preview", buildCapsulePreviewText(), L"OK", L"", false);
    echoBrowserStatus();
}

// ===== Apply =====================================================================================

CapsuleApplyRoute computeCapsuleApplyRoute(const CapsuleRecord& row) {
    // The checks run in this order: canApply, then the Object Kit category (decided by id before
    // any key check), then the key, then the category. Example: a Material row with an empty key
    // gives MissingKey, while an Object Kit row needs no key.
    if (!row.canApply) return CapsuleApplyRoute::PreviewOnly;
    if (row.category == L"Object Kit")
        return row.id == L"capsule-basic-primitive-kit" ? CapsuleApplyRoute::PrimitiveKit
                                                         : CapsuleApplyRoute::ObjectCapsule;
    // Every other applicable row applies by its key; without one there is nothing to apply.
    if (row.presetKey.empty()) return CapsuleApplyRoute::MissingKey;
    if (row.category == L"Material") return CapsuleApplyRoute::Material;
    if (row.category == L"Lighting") return CapsuleApplyRoute::Lighting;
    if (row.category == L"Starter") return CapsuleApplyRoute::Starter;
    // An applicable row that has a key but a category other than Material, Lighting or Starter is
    // refused in the same way.
    return CapsuleApplyRoute::MissingKey;
}

namespace {

// After an apply that succeeded: the browser remembers it and reports with its own text.
void recordAppliedCapsule(const CapsuleRecord& row, const wchar_t* statusPrefix) {
    CapsuleBrowserState& state = browserState();
    state.lastAppliedCapsuleId = row.id;
    // Runs only after a successful apply, so the count and the last id reflect only applies that
    // happened.
    state.appliedCapsuleCount += 1;
    state.previewArmed = false;
    state.lastPreviewStatus = statusPrefix + row.label;
    setDirty(true);
    refreshAllPanels();
    echoBrowserStatus();
}

void showPreviewOnlyCapsule(const CapsuleRecord& row) {
    browserState().lastPreviewStatus = L"Preview-only capsule: " + row.label;
    refreshAllPanels();
    showModalDialog(L"Brimholt Capsules",
                    row.label + L" is preview-only in Phase 60.\n\n" + row.description +
                        L"\n\nStarter, material, lighting, and object-kit capsules apply safely; remaining capsules "
                        L"stay preview-only until their roadmap phases.",
                    L"OK", L"", false);
    echoBrowserStatus();
}

void applyKitCapsule(const CapsuleRecord& row, bool primitiveKit) {
    const std::size_t count = appState.project.scene.objects.size();
    // The budget is checked before any undo snapshot, so a refusal leaves both history and the
    // scene untouched.
    if (count >= kCapsuleObjectBudget) {
        setStatusText(L"\u25CF  Capsule blocked: scene object budget reached");
        showModalDialog(L"Capsule Apply Blocked",
                        L"Phase 60 capsules refuse to add more objects once the safe object budget is reached.", L"OK",
                        L"", false);
        return;
    }
    // The kit needs room for three objects. With a budget B and B-2 objects present, the first
    // check passes but this one refuses, with no dialog.
    if (primitiveKit && count + 3 > kCapsuleObjectBudget) {
        setStatusText(L"\u25CF  Capsule blocked: primitive kit exceeds object budget");
        return;
    }
    // The snapshot is pushed before the scene changes, so undo returns to the scene as it was
    // before the kit.
    pushUndoSnapshot();
    if (primitiveKit) {
        applyPrimitiveKitCapsule();
    } else {
        applyObjectCapsule(row);
    }
    recordAppliedCapsule(row, L"Applied capsule: ");
}

}  // namespace

void applySelectedCapsule() {
    const CapsuleRecord* found = findSelectedCapsule();
    if (!found) {
        setStatusText(L"\u25CF  No capsule selected");
        return;
    }
    const CapsuleRecord& row = *found;  // a row of the constant table: it outlives every apply
    switch (computeCapsuleApplyRoute(row)) {
        case CapsuleApplyRoute::PreviewOnly:
            showPreviewOnlyCapsule(row);
            return;
        // Each of these three routes records the capsule only when its apply function returns
        // true, so a refused apply leaves the count and the status as they were.
        case CapsuleApplyRoute::Material:
            if (applyMaterialCapsule(row.presetKey, true)) recordAppliedCapsule(row, L"Applied material capsule: ");
            return;
        case CapsuleApplyRoute::Lighting:
            if (applyLightingCapsule(row.presetKey, true)) recordAppliedCapsule(row, L"Applied lighting capsule: ");
            return;
        case CapsuleApplyRoute::Starter:
            if (applySceneStarterCapsule(row.presetKey, true))
                recordAppliedCapsule(row, L"Applied scene starter capsule: ");
            return;
        case CapsuleApplyRoute::PrimitiveKit:
            applyKitCapsule(row, true);
            return;
        case CapsuleApplyRoute::ObjectCapsule:
            applyKitCapsule(row, false);
            return;
        case CapsuleApplyRoute::MissingKey:
            setStatusText(L"\u25CF  Capsule has no apply key: " + row.label);
            return;
    }
}

void applySelectedCapsuleMaterial() {
    const CapsuleRecord* row = findSelectedCapsule();
    if (!row) return;
    // Unlike applySelectedCapsule, this ignores canApply and the result of the apply, and records
    // nothing in the browser state. With no selection it returns without any status message.
    if (row->category == L"Material" && !row->presetKey.empty()) {
        applyMaterialCapsule(row->presetKey, true);
        return;
    }
    setStatusText(L"\u25CF  Selected capsule is not a material capsule");
}

}  // namespace bh
