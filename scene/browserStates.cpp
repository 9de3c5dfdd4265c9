/*
 * Brings saved preset and capsule browser states to their normal form. Category filters outside a
 * fixed list fall back to "All", empty selection and status texts take the values of a
 * default-built state, and every text is cut to a bounded single line. The capsule state also
 * keeps its applied count within 0 to 1000000, and the preset state is always marked preview-only.
 */
#include "scene/browserStates.h"

#include "scene/text.h"

namespace bh {

std::wstring normalizePresetCategory(const std::wstring& category) {
    if (category == L"Starter" || category == L"Material" || category == L"Lighting" ||
        category == L"Camera" || category == L"Animation") {
        return category;
    }
    return L"All";
}

std::wstring normalizeCapsuleCategory(const std::wstring& category) {
    if (category == L"Object Kit" || category == L"Workflow" || category == L"Starter" ||
        category == L"Material" || category == L"Lighting" || category == L"Experimental") {
        return category;
    }
    return L"All";
}

void normalizePresetBrowserState(PresetBrowserState& state) {
    const PresetBrowserState defaults;
    // Empty fields are refilled from a freshly built default before sanitizing, so the default
    // value also passes through the same length bound.
    if (state.schema.empty()) state.schema = defaults.schema;
    state.categoryFilter = normalizePresetCategory(state.categoryFilter);
    if (state.selectedPresetId.empty()) state.selectedPresetId = defaults.selectedPresetId;
    state.selectedPresetId = sanitizeSingleLine(state.selectedPresetId, 96);
    if (state.lastPreviewStatus.empty()) state.lastPreviewStatus = defaults.lastPreviewStatus;
    state.lastPreviewStatus = sanitizeSingleLine(state.lastPreviewStatus, 180);
    // Forced to true on every normalization, whatever the loaded value was.
    state.previewOnly = true;
}

void normalizeCapsuleBrowserState(CapsuleBrowserState& state) {
    const CapsuleBrowserState defaults;
    if (state.schema.empty()) state.schema = defaults.schema;
    state.categoryFilter = normalizeCapsuleCategory(state.categoryFilter);
    if (state.selectedCapsuleId.empty()) state.selectedCapsuleId = defaults.selectedCapsuleId;
    state.selectedCapsuleId = sanitizeSingleLine(state.selectedCapsuleId, 96);
    if (state.lastPreviewStatus.empty()) state.lastPreviewStatus = defaults.lastPreviewStatus;
    state.lastPreviewStatus = sanitizeSingleLine(state.lastPreviewStatus, 220);
    state.lastAppliedCapsuleId = sanitizeSingleLine(state.lastAppliedCapsuleId, 96);
    // Clamped to 0..1000000: a loaded -3 becomes 0 and 2000000 becomes 1000000.
    if (state.appliedCapsuleCount < 0) state.appliedCapsuleCount = 0;
    if (state.appliedCapsuleCount > 1000000) state.appliedCapsuleCount = 1000000;
}

}  // namespace bh
