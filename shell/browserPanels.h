// The preset and capsule browser panels of the inspector: their labels and filter buttons, the
// browser lines of the Details text and the catalog submenus. Called by the inspector and the
// menus. The layout pass when a browser was shown or hidden is materials/browserLayout.h.
#pragma once

#include <string>
#include <vector>

#include "shell/menuTable.h"

namespace bh {

// Writes the browsers' title, summary and description labels and their "Filter: <category>"
// buttons (changed texts only), after layoutIfBrowsersToggled. Skips controls that do not exist.
void refreshBrowserLabels();

// The Presets menu's "Built-in Catalog" items: category + ": " + name, ids kFirstPresetRowCommand + row.
void fillPresetCatalog(std::vector<MenuItem>& outItems);
// The Capsules menu's "Built-in Capsules" items: category + ": " + label, ids kFirstCapsuleRowCommand + row.
void fillCapsuleCatalog(std::vector<MenuItem>& outItems);

// The Details text's browser lines: the preset summary, "Preset status: ...", the capsule summary
// and "Capsule status: ...", each ending in a line feed.
std::wstring buildBrowserDetailsLines();

}  // namespace bh
