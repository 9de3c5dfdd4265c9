#include "exchange/gltfExport.h"

#include "exchange/exportScope.h"
#include "exchange/gltfExportWriter.h"
#include "platform/dialogs.h"
#include "scene/appState.h"
#include "scene/binaryFile.h"
#include "scene/documentStatus.h"
#include "scene/numberText.h"
#include "shell/fileDialogs.h"

namespace bh {
namespace {

bool reportNoTargets(const ExportScope& scope) {
    if (!scope.targets.empty()) return false;
    messageBox(appState.ui.mainWindow,
               L"glTF export needs a selected mesh/text object or at least one visible mesh in the scene." +
                   describeLeftOutTargets(scope),
               L"glTF Export Blocked", MB_OK | MB_ICONWARNING);
    setStatusText(L"\u25CF  glTF export blocked: no valid mesh objects");
    return true;
}

void writeTargets(const ExportScope& scope, const std::wstring& path) {
    GltfExportSummary summary;
    std::wstring error;
    const std::string text = buildGltfDocument(scope.targets, path, summary, error);
    if (text.empty()) {
        if (error.empty()) error = L"glTF export failed before writing.";
        messageBox(appState.ui.mainWindow, error, L"glTF Export Failed", MB_OK | MB_ICONERROR);
        setStatusText(L"\u25CF  " + error);
        return;
    }
    if (!writeBinaryFile(path, text)) {
        messageBox(appState.ui.mainWindow, L"Could not write the selected glTF file.", L"glTF Export Failed",
                   MB_OK | MB_ICONERROR);
        setStatusText(L"\u25CF  glTF export failed: could not write file");
        return;
    }
    std::wstring status = L"\u25CF  Exported glTF: " + formatInteger(summary.objects) + L" object(s), " +
                          formatInteger(summary.vertices) + L" vertices, " + formatInteger(summary.triangles) +
                          L" triangles";
    status += describeLeftOutTargets(scope);
    if (summary.texturesLeftOut > 0) {
        status += L" " + formatInteger(summary.texturesLeftOut) +
                  L" texture map(s) left out (image missing, inside an imported file, or not PNG/JPEG).";
    }
    setStatusText(status);
}

}  // namespace

void exportGltf() {
    if (reportNoTargets(collectExportTargets())) return;
    const FileDialogResult choice = promptGltfExportFile();
    if (!choice.ok) return;
    exportGltfTo(choice.path);
}

void exportGltfTo(const std::wstring& path) {
    // Collected again after the dialog: the targets point into the scene and are never kept
    // across a message loop.
    const ExportScope scope = collectExportTargets();
    if (reportNoTargets(scope)) return;
    writeTargets(scope, path);
}

}  // namespace bh
