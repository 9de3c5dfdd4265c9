// Sections: reading a file, Save, discarding unsaved changes, Open and New.
#include "project/projectFile.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "chrome/fileDialogs.h"
#include "chrome/modalDialog.h"
#include "materials/textureCache.h"
#include "materials/texturePaths.h"
#include "platform/dialogs.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/appState.h"
#include "scene/binaryFile.h"
#include "scene/commandIds.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "scene/paths.h"
#include "scene/sceneBounds.h"
#include "scene/textureMaps.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

void showOpenFailed(const std::wstring& text) {
    messageBox(appState.ui.mainWindow, text, L"Open Failed", MB_OK | MB_ICONERROR);
}

// Replaces the open document by the project read and resets the editor state that belonged to
// the old one.
void installOpenedProject(Project&& project, const std::wstring& path) {
    appState.project = std::move(project);
    appState.projectPath = path;
    // The reader judged relative texture paths from the old project's folder.
    refreshTextureMissingFlags(appState.project);
    appState.selectedObjectId = appState.project.scene.objects.front().id;
    appState.transformTool = TransformTool::Select;
    appState.axisConstraint = AxisConstraint::Free;
    appState.interactionMode = InteractionMode::Object;
    appState.componentMode = ComponentMode::Vertex;
    appState.activeModifierIndex = 0;
    appState.activeMaterialSlot = 0;
    clearComponentSelection();
    recomputeNextObjectId();
    appState.undoStack.clear();
    appState.redoStack.clear();
    clearTexturePreviewCache();
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    appState.viewTarget = selected ? selected->transform.position : sceneBoundsCenter();
    appState.viewPanX = 0.0;
    appState.viewPanY = 0.0;
    appState.orthographic = false;
    appState.cameraView = false;
    setDirty(false);
    if (appState.ui.mainWindow) layoutMainWindow(appState.ui.mainWindow);
    refreshAllPanels();
    setStatusText(L"\u25CF  Project opened with Phase 63 OBJ/glTF exchange data migrated safely");
}

}  // namespace

// ===== reading a file ============================================================================

std::optional<std::string> readWholeFile(const std::wstring& path) {
    const std::filesystem::path file = makeFileSystemPath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || error) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxProjectFileBytes) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grew while it was read is taken up to the cap, never beyond.
    char more[4096];
    while (in.read(more, sizeof more) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxProjectFileBytes) return {};
        bytes.append(more, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return {};
    return bytes;
}

// ===== Save ======================================================================================

std::optional<std::wstring> findUnopenableSaveText(std::uintmax_t textBytes) {
    if (textBytes <= kMaxProjectFileBytes) return std::nullopt;
    constexpr std::uintmax_t megabyte = 1u << 20;
    return L"The project is too large to save: its file would take " +
           std::to_wstring((textBytes + megabyte - 1) / megabyte) + L" MB, and Open reads project files of at most " +
           std::to_wstring(kMaxProjectFileBytes / megabyte) + L" MB. Nothing was written.";
}

bool saveProject(const std::wstring& path) {
    // Saved into another folder, relative texture paths are rewritten to name the same files.
    const std::wstring oldFolder = textureBaseDirectory();
    const std::wstring newFolder = textureBaseDirectoryFor(path);
    std::optional<Project> rebased = makeProjectRebasedTo(appState.project, oldFolder, newFolder);
    const std::string text = writeProjectJson(rebased ? *rebased : appState.project, appState.activeModifierIndex);
    // A file that Open would refuse is never written: the user keeps the old file and learns why.
    if (const std::optional<std::wstring> refusal = findUnopenableSaveText(text.size())) {
        messageBox(appState.ui.mainWindow, *refusal, L"Save Failed", MB_OK | MB_ICONERROR);
        return false;
    }
    // The checked write never reports success for a failed write or leaves half a file behind.
    if (!writeBinaryFile(path, text)) {
        messageBox(appState.ui.mainWindow, L"Could not save the project JSON.", L"Save Failed",
                   MB_OK | MB_ICONERROR);
        return false;
    }
    if (rebased) {
        appState.project = std::move(*rebased);
        rebaseUndoHistoryTexturePaths(oldFolder, newFolder);
    }
    appState.projectPath = path;
    setDirty(false);
    setStatusText(L"*  Project saved");
    return true;
}

void saveProjectCommand() {
    if (!appState.projectPath.empty()) {
        saveProject(appState.projectPath);
        return;
    }
    const FileDialogResult choice = promptProjectFile(true);
    if (choice.ok) saveProject(choice.path);
}

void saveProjectAsCommand() {
    const FileDialogResult choice = promptProjectFile(true);
    if (choice.ok) saveProject(choice.path);
}

// ===== discarding unsaved changes ================================================================

bool confirmDiscardUnsavedChanges(DiscardReason reason) {
    if (!appState.dirty) return true;
    const bool opening = reason == DiscardReason::OpenProject;
    const std::wstring discardButton = opening ? L"Open Without Saving" : L"New Without Saving";
    const std::wstring what = opening ? L"choose another project" : L"start a new project";
    const std::wstring message = L"This project has unsaved changes.\n\nChoose Keep Editing to return to Brimholt "
                                 L"Studio, or " + discardButton + L" to " + what +
                                 L" and discard the current unsaved project state.";
    return showModalDialog(L"Unsaved changes", message, discardButton, L"Keep Editing", true) ==
           kDialogFirstButton;
}

// ===== Open and New ==============================================================================

void openProject() {
    if (!confirmDiscardUnsavedChanges(DiscardReason::OpenProject)) return;
    const FileDialogResult choice = promptProjectFile(false);
    if (!choice.ok) return;
    const std::optional<std::string> bytes = readWholeFile(choice.path);
    if (!bytes) {
        showOpenFailed(L"Could not read the selected file.");
        return;
    }
    ProjectReadResult read = readProjectJson(*bytes);
    if (!read.usable) {
        showOpenFailed(L"That JSON did not contain a usable Brimholt scene.");
        return;
    }
    const std::size_t count = read.project.scene.objects.size();
    installOpenedProject(std::move(read.project), choice.path);
    // A capped or cut-off file still opens what it holds, but the user must know it is not all
    // there. The cap comes first: a capped file held more objects than were read, cut or not.
    if (read.objectsCapped) {
        messageBox(appState.ui.mainWindow,
                   L"The project file holds more than " + std::to_wstring(count) + L" objects. Only the first " +
                       std::to_wstring(count) + L" were opened; saving will write only these.",
                   L"Open Incomplete", MB_OK | MB_ICONWARNING);
    } else if (!read.objectListClosed) {
        messageBox(appState.ui.mainWindow,
                   L"The project file ends inside its object list, so it is incomplete. The " +
                       std::to_wstring(count) +
                       L" objects before the cut were opened; saving will write only these.",
                   L"Open Incomplete", MB_OK | MB_ICONWARNING);
    }
}

void newProjectCommand() {
    if (!confirmDiscardUnsavedChanges(DiscardReason::NewProject)) return;
    newProject();
    clearTexturePreviewCache();
    refreshAllPanels();
}

}  // namespace bh
