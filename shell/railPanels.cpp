/*
 * Answers the activity rail's questions about its five panels by index: a title, a description, a
 * details text built from the live application state, and a label and a command for each of six
 * action slots. The two tables are indexed [panel][slot] in the order Outliner, Assets, Materials,
 * Scene, History, and the label and the command at the same position belong to one button. Range
 * checks accept panels 0..4 and slots 0..5. Out-of-range values yield an empty text or command 0
 * instead of indexing the tables.
 */
#include "shell/railPanels.h"

#include <string>

#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/objectFactory.h"
#include "scene/editorModes.h"

namespace bh {
namespace {

// Rows follow the panel order Outliner 0 to History 4. Changing a cell here means changing the
// same cell of kActionCommands, or a button's label and its command no longer match.
constexpr const wchar_t* kActionLabels[5][kRailActionSlotCount] = {
    {L"New Empty", L"Duplicate", L"Delete", L"Visible", L"Lock", L"New Group"},
    {L"Import glTF", L"Import OBJ", L"Export glTF", L"Export OBJ", L"Save Project", L"Open Project"},
    {L"Preset Browser", L"Capsules", L"Blue Preset", L"Chrome Preset", L"Add Slot", L"Assign Faces"},
    {L"Add Camera", L"Add Light", L"Clean Starter", L"Product Shot", L"Camera View", L"Frustums"},
    {L"Undo", L"Redo", L"Save", L"Reset UI", L"New", L"Open"},
};

// The command each action slot runs, by panel.
constexpr int kActionCommands[5][kRailActionSlotCount] = {
    {kCommandAddEmpty, kCommandDuplicate, kCommandDelete, kCommandToggleVisibility, kCommandToggleLock,
     kCommandGroup},
    {kCommandImportGltf, kCommandImportObj, kCommandExportGltf, kCommandExportObj, kCommandSave,
     kCommandOpenProject},
    {kCommandTogglePresetBrowser, kCommandToggleCapsuleBrowser, kCommandMaterialPresetBlue,
     kCommandMaterialPresetChrome, kCommandAddMaterialSlot, kCommandAssignMaterialToFaces},
    {kCommandAddCamera, kCommandAddPointLight, kCommandStarterCleanModeling, kCommandStarterProductShot,
     kCommandToggleCameraView, kCommandToggleFrustumGuides},
    {kCommandUndo, kCommandRedo, kCommandSave, kCommandResetWorkspace, kCommandNewProject,
     kCommandOpenProject},
};


// Gives the words for the Scene panel's Frustums and Look targets flags.
const wchar_t* onOff(bool on) { return on ? L"on" : L"off"; }

}  // namespace

std::wstring railPanelTitle(int panel) {
    switch (panel) {
        case static_cast<int>(RailPanel::Assets): return L"ASSETS";
        case static_cast<int>(RailPanel::Materials): return L"MATERIALS";
        case static_cast<int>(RailPanel::Scene): return L"SCENE";
        case static_cast<int>(RailPanel::History): return L"HISTORY";
        // Covers Outliner (0) as well as every out-of-range value.
        default: return L"OUTLINER";
    }
}

std::wstring railPanelDescription(int panel) {
    switch (panel) {
        case static_cast<int>(RailPanel::Outliner):
            return L"Scene hierarchy, selection, visibility, and object organization.";
        case static_cast<int>(RailPanel::Assets):
            return L"glTF/GLB import, OBJ exchange, save, and render handoff shortcuts for the live "
                   L"project.";
        case static_cast<int>(RailPanel::Materials):
            return L"Material presets, slots, texture diagnostics, and capsule shortcuts bound to the "
                   L"selected object.";
        case static_cast<int>(RailPanel::Scene):
            return L"Scene construction, camera/light visibility, starter capsules, and render source "
                   L"controls.";
        case static_cast<int>(RailPanel::History):
            return L"Undo/redo, save/open, workspace reset, and recent state reminders.";
        // Unlike railPanelTitle, an out-of-range value gets an empty text here.
        default:
            return L"";
    }
}

std::wstring railActionLabel(int panel, int slot) {
    // The bound 4 matches the five rows of both tables. A new panel needs a new row in each table
    // and a new bound here, in railActionCommand and in clampRailPanel.
    if (panel < 0 || panel > 4 || slot < 0 || slot >= kRailActionSlotCount) return L"";
    return kActionLabels[panel][slot];
}

int railActionCommand(int panel, int slot) {
    if (panel < 0 || panel > 4 || slot < 0 || slot >= kRailActionSlotCount) return 0;
    return kActionCommands[panel][slot];
}

// Example: 7 and -1 become 0, and 3 stays 3.
int clampRailPanel(int panel) { return panel >= 0 && panel <= 4 ? panel : 0; }

bool isRailButtonActive(int id) {
    // The rail commands are consecutive from kCommandRailOutliner in panel order, so subtracting
    // the base gives the panel index. For example, kCommandRailOutliner + 4 wears the active look
    // only while History (4) is the active panel.
    return id >= kCommandRailOutliner && id <= kCommandRailHistory &&
           static_cast<int>(appState.activeRailPanel) == id - kCommandRailOutliner;
}

std::wstring railPanelDetails(int panel) {
    const Scene& scene = appState.project.scene;
    switch (panel) {
        case static_cast<int>(RailPanel::Assets):
            // The import report follows on its own line and may be empty.
            return L"Project assets: " + std::to_wstring(scene.objects.size()) +
                   L" scene objects. Phase 65 glTF/GLB import is live; OBJ/MTL import/export and glTF "
                   L"export remain live.\n" +
                   appState.importReport;
        case static_cast<int>(RailPanel::Materials): {
            const SceneObject* selected = findObjectById(appState.selectedObjectId);
            if (!selected) return L"Select an object to edit material slots, presets, and capsule application.";
            // An object with no material slots is counted as one slot, its own material.
            const std::size_t slots = selected->materialSlots.empty() ? 1 : selected->materialSlots.size();
            return L"Selected: " + selected->name + L" | Material " + selected->material.name + L" | Slots " +
                   std::to_wstring(slots);
        }
        case static_cast<int>(RailPanel::Scene): {
            const SceneObject* camera = findObjectById(scene.activeCameraId);
            // The active camera id must name an object of the Camera kind. A missing id, an
            // unknown id or another kind shows "none".
            const std::wstring cameraName = camera && camera->kind == ObjectKind::Camera ? camera->name : L"none";
            return L"Active camera: " + cameraName + L" | Frustums " + onOff(appState.showFrustums) +
                   L" | Look targets " + onOff(appState.showLookTargets);
        }
        case static_cast<int>(RailPanel::History):
            // Example: 3 undo entries, none to redo and a dirty document give "Undo 3 | Redo 0 |
            // Unsaved changes".
            return L"Undo " + std::to_wstring(appState.undoStack.size()) + L" | Redo " +
                   std::to_wstring(appState.redoStack.size()) + L" | " +
                   (appState.dirty ? L"Unsaved changes" : L"Saved");
        // Outliner (0) and out-of-range values have no details text.
        default:
            return L"";
    }
}

}  // namespace bh
