/*
 * Chooses the objects an export writes and tells the person about a refused or failed export
 * through a message box and the status line. A selected exportable object is exported alone.
 * Otherwise every visible mesh or text object with geometry is taken, and those left out for size
 * or count are tallied for the refusal text.
 */
#include "exchange/exportScope.h"

#include "platform/dialogs.h"
#include "scene/appState.h"
#include "scene/binaryFile.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"

namespace bh {
namespace {

bool isMeshKind(const SceneObject& object) {
    // Text objects count as meshes because they carry meshData too.
    return object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
}

bool hasGeometry(const SceneObject& object) {
    return !object.meshData.vertices.empty() && !object.meshData.faces.empty();
}

bool isWithinSizeCap(const SceneObject& object) {
    // Both limits are inclusive.
    return object.meshData.vertices.size() <= kMaxExportMeshVertices && object.meshData.faces.size() <= kMaxExportMeshFaces;
}

}  // namespace

bool isExportableMeshObject(const SceneObject& object) {
    return isMeshKind(object) && isEffectivelyVisible(object) && hasGeometry(object) && isWithinSizeCap(object);
}

ExportScope collectExportTargets() {
    ExportScope scope;
    // When the selection is missing or not exportable, for example hidden or too large, the scan
    // of the whole scene follows; in the selected case both left-out counts stay zero.
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (selected && isExportableMeshObject(*selected)) {
        scope.targets.push_back(selected);
        return scope;
    }
    const Scene& scene = appState.project.scene;
    // The flags are computed once for the scene and indexed by position, so flags.visible[i] must
    // follow the order of scene.objects.
    const EffectiveFlags flags = computeEffectiveFlags(scene);
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const SceneObject& object = scene.objects[i];
        if (!isMeshKind(object) || !flags.visible[i] || !hasGeometry(object)) continue;
        // Size is checked before count, so a too-large mesh never takes a slot; with 300 eligible
        // meshes, 256 become targets and 44 are counted as over the count.
        if (!isWithinSizeCap(object)) {
            ++scope.leftOutTooLarge;
        } else if (scope.targets.size() < kMaxExportTargets) {
            // The pointers point into scene.objects and stay valid only while that vector is
            // unchanged.
            scope.targets.push_back(&object);
        } else {
            ++scope.leftOutOverCount;
        }
    }
    return scope;
}

std::wstring describeLeftOutTargets(const ExportScope& scope) {
    std::wstring text;
    if (scope.leftOutOverCount > 0) {
        // Each part starts with a space so that it can follow a sentence.
        text += L" " + formatInteger(scope.leftOutOverCount) + L" object(s) left out beyond the 256-object export budget.";
    }
    if (scope.leftOutTooLarge > 0) {
        text += L" " + formatInteger(scope.leftOutTooLarge) +
                L" mesh(es) left out for more than 120000 vertices or faces.";
    }
    return text;
}

bool refuseEmptyExportScope(const ExportScope& scope, const std::wstring& format) {
    // True means the export was refused and the caller must stop.
    if (!scope.targets.empty()) return false;
    messageBox(appState.ui.mainWindow,
               format + L" export needs a selected mesh/text object or at least one visible mesh in the scene." +
                   describeLeftOutTargets(scope),
               format + L" Export Blocked", MB_OK | MB_ICONWARNING);
    setStatusText(L"\u25CF  " + format + L" export blocked: no valid mesh objects");
    return true;
}

bool writeExportText(const std::wstring& format, const std::wstring& path, const std::string& text,
                     std::wstring error) {
    // Empty text means the builder failed; error is a copy, so the default message is filled
    // without touching the caller's string.
    if (text.empty()) {
        if (error.empty()) error = format + L" export failed before writing.";
        messageBox(appState.ui.mainWindow, error, format + L" Export Failed", MB_OK | MB_ICONERROR);
        setStatusText(L"\u25CF  " + error);
        return false;
    }
    if (!writeBinaryFile(path, text)) {
        messageBox(appState.ui.mainWindow, L"Could not write the selected " + format + L" file.",
                   format + L" Export Failed", MB_OK | MB_ICONERROR);
        setStatusText(L"\u25CF  " + format + L" export failed: could not write file");
        return false;
    }
    return true;
}

}  // namespace bh
