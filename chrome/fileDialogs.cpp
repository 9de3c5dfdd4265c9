/*
 * Every prompt goes through runFileDialog. It fills an OpenFileRequest owned by the main window,
 * adds an all-files filter after the caller's filters, and uses DialogKind to pick the save or
 * open flags and call. The public prompts differ only in their filters, default extension and
 * suggested name. The still prompt also reads the render source from appState to build that name.
 */
#include "chrome/fileDialogs.h"

#include <vector>

#include "platform/dialogs.h"
#include "scene/appState.h"
#include "scene/renderSettings.h"

namespace bh {
namespace {

// Saving asks before overwriting and needs an existing folder; opening also needs the file itself
// to exist.
constexpr unsigned kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER;
constexpr unsigned kOpenFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;

enum class DialogKind { Open, Save };

FileDialogResult runFileDialog(DialogKind kind, std::vector<FileFilter> filters,
                               const std::wstring& defaultExtension, const std::wstring& suggestedName) {
    OpenFileRequest request;
    request.owner = appState.ui.mainWindow;
    request.filters = std::move(filters);
    // Added last, so every prompt lists its own filters before the all-files entry.
    request.filters.push_back({L"All Files (*.*)", L"*.*"});
    request.defaultExtension = defaultExtension;
    // Open dialogs always start with an empty name; only save dialogs suggest one.
    request.fileName = kind == DialogKind::Save ? suggestedName : std::wstring();
    request.flags = kind == DialogKind::Save ? kSaveFlags : kOpenFlags;
    std::wstring path;
    const bool ok = kind == DialogKind::Save ? getSaveFileName(request, path) : getOpenFileName(request, path);
    FileDialogResult result;
    if (!ok) return result;
    // The path is cut at the first NUL, so anything the platform leaves after its end is dropped.
    // A path with no NUL is kept whole, since npos takes the rest.
    result.path = path.substr(0, path.find(L'\0'));
    result.ok = true;
    return result;
}

}  // namespace

FileDialogResult promptProjectFile(bool save) {
    return runFileDialog(save ? DialogKind::Save : DialogKind::Open,
                         {{L"Brimholt Project JSON (*.json)", L"*.json"}}, L"json",
                         L"brimholt_phase62_project.json");
}

FileDialogResult promptGltfExportFile() {
    return runFileDialog(DialogKind::Save, {{L"glTF 2.0 JSON (*.gltf)", L"*.gltf"}}, L"gltf",
                         L"brimholt_phase63_gltf_export.gltf");
}

FileDialogResult promptGltfImportFile() {
    return runFileDialog(DialogKind::Open,
                         {{L"glTF / GLB (*.gltf;*.glb)", L"*.gltf;*.glb"},
                          {L"glTF JSON (*.gltf)", L"*.gltf"},
                          {L"Binary glTF (*.glb)", L"*.glb"}},
                         L"gltf", L"");
}

FileDialogResult promptObjExportFile() {
    return runFileDialog(DialogKind::Save, {{L"Wavefront OBJ (*.obj)", L"*.obj"}}, L"obj",
                         L"brimholt_phase62_export.obj");
}

FileDialogResult promptObjImportFile() {
    return runFileDialog(DialogKind::Open, {{L"Wavefront OBJ (*.obj)", L"*.obj"}}, L"obj", L"");
}

FileDialogResult promptStillExportFile(std::int32_t format) {
    // Format 1 picks JPEG, and every other value, out-of-range ones included, falls through to
    // PNG.
    const bool jpeg = format == 1;
    const std::wstring extension = jpeg ? L"jpg" : L"png";
    // With a camera source and format 0, the suggested name ends in camera_still.png; with any
    // other source it ends in viewport_still.png.
    const std::wstring source =
        isCameraRenderSource(appState.project.scene.renderSettings.source) ? L"camera" : L"viewport";
    return runFileDialog(DialogKind::Save,
                         {jpeg ? FileFilter{L"JPEG Image (*.jpg;*.jpeg)", L"*.jpg;*.jpeg"}
                               : FileFilter{L"PNG Image (*.png)", L"*.png"}},
                         extension, L"brimholt_phase50_" + source + L"_still." + extension);
}

FileDialogResult promptTextureImageFile() {
    return runFileDialog(DialogKind::Open,
                         {{L"Texture Images (*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp)",
                           L"*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp"}},
                         L"", L"");
}

}  // namespace bh
