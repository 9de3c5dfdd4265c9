// The activity rail's panels: their titles, descriptions, live details texts and the labels of
// their six action slots. Read by the layout pass and the chrome painter; the slots' commands
// are carried out by the dispatcher. Nothing here moves or paints a window.
#pragma once

#include <string>

namespace bh {

constexpr int kRailActionSlotCount = 6;

// Panels are the values of RailPanel (Outliner 0 to History 4); any other value is answered as
// stated.

// The panel's title; any value other than 1 to 4 gives "OUTLINER".
std::wstring railPanelTitle(int panel);

// The panel's one-sentence description; empty for a value outside 0..4.
std::wstring railPanelDescription(int panel);

// The label of action slot 0..5 of the panel; empty for a panel or slot out of range.
std::wstring railActionLabel(int panel, int slot);

// The command id action slot 0..5 of the panel runs; 0 for a panel or slot out of range.
int railActionCommand(int panel, int slot);

// The value itself when it is 0..4, else 0 (Outliner).
int clampRailPanel(int panel);

// True when id is a rail button (7201..7205) whose panel is the active one.
bool isRailButtonActive(int id);

// The details text of panels 1 to 4, built from the live application state; empty otherwise.
std::wstring railPanelDetails(int panel);

}  // namespace bh
