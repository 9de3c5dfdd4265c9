/*
 * Fills the inspector's preset and capsule browser controls, the catalog submenus and the browser
 * part of the Details text from appState's project and the preset and capsule tables.
 * refreshBrowserLabels runs the layout pass first, then writes each label through
 * setTextIfChanged. The two catalog builders turn each table row into one label and hand the whole
 * list to appendCatalogItems with their family's first row id, so a row's position in its table is
 * its offset from that id.
 */
#include "shell/browserPanels.h"

#include "chrome/windowText.h"
#include "materials/browserLayout.h"
#include "materials/capsuleBrowser.h"
#include "materials/presetBrowser.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"

namespace bh {
namespace {

// A null handle is skipped, and the current text is read first so that setWindowText runs only
// when the text actually differs.
void setTextIfChanged(WindowHandle control, const std::wstring& text) {
    if (control && readWindowText(control) != text) setWindowText(control, text);
}

}  // namespace

void refreshBrowserLabels() {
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
    for (const PresetRecord& row : getPresetTable()) labels.push_back(row.category + L": " + row.name);
    appendCatalogItems(outItems, labels, kFirstPresetRowCommand);
}

void fillCapsuleCatalog(std::vector<MenuItem>& outItems) {
    std::vector<std::wstring> labels;
    for (const CapsuleRecord& row : getCapsuleTable()) labels.push_back(row.category + L": " + row.label);
    appendCatalogItems(outItems, labels, kFirstCapsuleRowCommand);
}

std::wstring buildBrowserDetailsLines() {
    std::wstring text = buildPresetBrowserSummary() + L"\n";
    text += L"Preset status: " + appState.project.scene.presetBrowser.lastPreviewStatus + L"\n";
    text += buildCapsuleBrowserSummary() + L"\n";
    text += L"Capsule status: " + appState.project.scene.capsuleBrowser.lastPreviewStatus + L"\n";
    return text;
}

}  // namespace bh
