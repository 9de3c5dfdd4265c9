/*
 * Runs the glTF export command. exportGltf refuses an empty scope before it shows the save dialog.
 * exportGltfTo then collects the targets afresh and hands them to writeTargets, which builds the
 * JSON text, writes it and reports the counts in the status line.
 */
#include "exchange/gltfExport.h"

#include "chrome/fileDialogs.h"
#include "exchange/exportScope.h"
#include "exchange/gltfExportWriter.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/numberText.h"

namespace bh {
namespace {

void writeTargets(const ExportScope& scope, const std::wstring& path) {
    GltfExportSummary summary;
    std::wstring error;
    const std::string text = buildGltfDocument(scope.targets, path, summary, error);
    // When the write fails, no status line is set here; the error text goes to writeExportText
    // with the document text.
    if (!writeExportText(L"glTF", path, text, error)) return;
    std::wstring status = L"\u25CF  Exported glTF: " + formatInteger(summary.objects) + L" object(s), " +
                          formatInteger(summary.vertices) + L" vertices, " + formatInteger(summary.triangles) +
                          L" triangles";
    // The left-out targets and left-out textures are added to the same status line, after the
    // counts.
    status += describeLeftOutTargets(scope);
    if (summary.texturesLeftOut > 0) {
        status += L" " + formatInteger(summary.texturesLeftOut) +
                  L" texture map(s) left out (image missing, inside an imported file, or not PNG/JPEG).";
    }
    setStatusText(status);
}

}  // namespace

void exportGltf() {
    if (refuseEmptyExportScope(collectExportTargets(), L"glTF")) return;
    const FileDialogResult choice = promptGltfExportFile();
    if (!choice.ok) return;
    exportGltfTo(choice.path);
}

void exportGltfTo(const std::wstring& path) {
    // Collected again after the dialog: the targets point into the scene and are never kept
    // across a message loop.
    const ExportScope scope = collectExportTargets();
    if (refuseEmptyExportScope(scope, L"glTF")) return;
    writeTargets(scope, path);
}

}  // namespace bh
