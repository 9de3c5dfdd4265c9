#include "shell/railPanels.h"

namespace bh {
namespace {

constexpr const wchar_t* kActionLabels[5][kRailActionSlotCount] = {
    {L"New Empty", L"Duplicate", L"Delete", L"Visible", L"Lock", L"New Group"},
    {L"Import glTF", L"Import OBJ", L"Export glTF", L"Export OBJ", L"Save Project", L"Open Project"},
    {L"Preset Browser", L"Capsules", L"Blue Preset", L"Chrome Preset", L"Add Slot", L"Assign Faces"},
    {L"Add Camera", L"Add Light", L"Clean Starter", L"Product Shot", L"Camera View", L"Frustums"},
    {L"Undo", L"Redo", L"Save", L"Reset UI", L"New", L"Open"},
};

}  // namespace

std::wstring railPanelTitle(int panel) {
    switch (panel) {
        case RailPanelAssets: return L"ASSETS";
        case RailPanelMaterials: return L"MATERIALS";
        case RailPanelScene: return L"SCENE";
        case RailPanelHistory: return L"HISTORY";
        default: return L"OUTLINER";
    }
}

std::wstring railPanelDescription(int panel) {
    switch (panel) {
        case RailPanelOutliner:
            return L"Scene hierarchy, selection, visibility, and object organization.";
        case RailPanelAssets:
            return L"glTF/GLB import, OBJ exchange, save, and render handoff shortcuts for the live "
                   L"project.";
        case RailPanelMaterials:
            return L"Material presets, slots, texture diagnostics, and capsule shortcuts bound to the "
                   L"selected object.";
        case RailPanelScene:
            return L"Scene construction, camera/light visibility, starter capsules, and render source "
                   L"controls.";
        case RailPanelHistory:
            return L"Undo/redo, save/open, workspace reset, and recent state reminders.";
        default:
            return L"";
    }
}

std::wstring railActionLabel(int panel, int slot) {
    if (panel < 0 || panel > 4 || slot < 0 || slot >= kRailActionSlotCount) return L"";
    return kActionLabels[panel][slot];
}

int clampRailPanel(int panel) { return panel >= 0 && panel <= 4 ? panel : 0; }

}  // namespace bh
