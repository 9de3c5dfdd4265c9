/*
 * Keeps the inspector's browser labels and filter buttons in step with the preset and capsule
 * browser state. It also builds catalog menu items from both tables and joins their summaries into
 * a details block. refreshBrowserLabels runs the layout check first and then writes each label
 * only when its text differs, so a repeated refresh leaves unchanged controls alone.
 */
#include "materials/browserPanels.h"

#include "chrome/windowText.h"
#include "materials/capsuleBrowser.h"
#include "materials/presetBrowser.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// A null handle is skipped. The current text is compared first, so text that is already shown is
// not set again.
void setTextIfChanged(WindowHandle control, const std::wstring& text) {
    if (control && readWindowText(control) != text) setWindowText(control, text);
}

// The browsers' visibility as the last layout pass run from here saw it. A pass run elsewhere
// reads the same flags, so a stale record costs one extra pass at most.
struct LaidOutBrowsers {
    // Both flags start true, so the first call runs a layout pass only when a browser starts out
    // hidden.
    bool preset = true;
    bool capsule = true;
};

}  // namespace

void layoutIfBrowsersToggled() {
    static LaidOutBrowsers laidOut;
    const Scene& scene = appState.project.scene;
    if (laidOut.preset == scene.presetBrowser.visible && laidOut.capsule == scene.capsuleBrowser.visible) return;
    laidOut.preset = scene.presetBrowser.visible;
    laidOut.capsule = scene.capsuleBrowser.visible;
    layoutMainWindow(appState.ui.mainWindow);
}

void refreshBrowserLabels() {
    // Runs before the labels are written, so a visibility flag changed anywhere else is laid out
    // in the same refresh.
    layoutIfBrowsersToggled();
    const UiHandles& ui = appState.ui;
    setTextIfChanged(ui.presetBrowserTitleLabel, L"Preset Browser v1");
    setTextIfChanged(ui.presetBrowserStatusLabel, buildPresetBrowserSummary());
    setTextIfChanged(ui.presetBrowserDescriptionLabel, buildPresetDetailsText());
    setTextIfChanged(ui.presetFilterButton, L"Filter: " + appState.project.scene.presetBrowser.categoryFilter);
    setTextIfChanged(ui.capsuleBrowserTitleLabel, L"Brimholt Capsules / Starter + Material + Lighting Capsules");
    setTextIfChanged(ui.capsuleBrowserStatusLabel, buildCapsuleBrowserSummary());
    setTextIfChanged(ui.capsuleBrowserDescriptionLabel, buildCapsulePreviewText());
    setTextIfChanged(ui.capsuleFilterButton, L"Filter: " + appState.project.scene.capsuleBrowser.categoryFilter);
}

void fillPresetCatalog(std::vector<MenuItem>& outItems) {
    std::vector<std::wstring> labels;
    // Each label reads "category: name", one per table row, in table order.
    for (const PresetRecord& row : getPresetTable()) labels.push_back(row.category + L": " + row.name);
    appendCatalogItems(outItems, labels, kFirstPresetRowCommand);
}

void fillCapsuleCatalog(std::vector<MenuItem>& outItems) {
    std::vector<std::wstring> labels;
    for (const CapsuleRecord& row : getCapsuleTable()) labels.push_back(row.category + L": " + row.label);
    appendCatalogItems(outItems, labels, kFirstCapsuleRowCommand);
}

// Returns four lines, each ending in a newline: the preset summary, the preset status, the capsule
// summary and the capsule status.
std::wstring buildBrowserDetailsLines() {
    std::wstring text = buildPresetBrowserSummary() + L"\n";
    text += L"Preset status: " + appState.project.scene.presetBrowser.lastPreviewStatus + L"\n";
    text += buildCapsuleBrowserSummary() + L"\n";
    text += L"Capsule status: " + appState.project.scene.capsuleBrowser.lastPreviewStatus + L"\n";
    return text;
}

}  // namespace bh
