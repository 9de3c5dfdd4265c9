/*
 * Turns one OBJ file into one new mesh object appended to the scene. The steps run in a fixed
 * order: read the file within its byte cap, parse it together with its material libraries, then
 * check the scene's object count. The undo snapshot is pushed only after all three succeed, and
 * only then is anything in the document changed. After that the object is built from the parse
 * result, normalized, selected and appended, and the tool, mode and view target are reset. Every
 * failure goes through one path that shows the same text both in a message box and in the status
 * line.
 */
#include "exchange/objImport.h"

#include "chrome/fileDialogs.h"
#include "exchange/boundedRead.h"
#include "exchange/objParser.h"
#include "platform/dialogs.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/objectMetadata.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// The import is refused once the scene holds 256 or more objects, so a scene of 255 objects still
// takes one more.
constexpr std::size_t kObjObjectBudget = 256;

// Prefers the reader's or parser's own error text and uses the fallback only when that text is
// empty; the status copy is prefixed with a bullet.
void showFailure(const std::wstring& error, const wchar_t* fallback) {
    const std::wstring text = error.empty() ? std::wstring(fallback) : error;
    messageBox(appState.ui.mainWindow, text, L"OBJ Import Failed", MB_OK | MB_ICONERROR);
    setStatusText(L"\u25CF  " + text);
}

// " | clamped coordinates N": what the parser flattened against the coordinate limit.
std::wstring clampedCoordinatesText(const ObjImportResult& r) {
    return L" | clamped coordinates " + formatInteger(r.clampedCoordinates);
}

// The note carries the counts of this import; the clamped-coordinate part and the MTL list appear
// only when non-empty, and the whole note is held to one line of 300 characters.
std::wstring sourceNote(const std::wstring& path, const ObjImportResult& r, std::size_t slots) {
    // A path with no file name gives an empty name, which becomes "OBJ file".
    std::wstring name = pathToWide(makeFileSystemPath(path).filename());
    if (name.empty()) name = L"OBJ file";
    std::wstring note = L"Source " + name + L" | vertices " + formatInteger(r.vertexCount) + L" | faces " +
                        formatInteger(r.faceCount) + L" | materials " + formatInteger(static_cast<std::int64_t>(slots)) +
                        L" | UVs " + formatInteger(r.uvCount) + L" | texture maps " + formatInteger(r.textureMapCount);
    if (r.clampedCoordinates > 0) note += clampedCoordinatesText(r);
    if (!r.mtlLibraryNames.empty()) note += L" | MTL " + r.mtlLibraryNames;
    return sanitizeSingleLine(note, 300);
}

}  // namespace

std::wstring objImportObjectName(const std::wstring& path) {
    // The file system's stem: a leading dot starts no extension (".obj" keeps its whole name).
    std::wstring stem = sanitizeSingleLine(pathToWide(makeFileSystemPath(path).stem()), 72);
    // A stem that is empty or only white space gives the fallback name.
    if (trimWhitespace(stem).empty()) stem = L"Imported OBJ";
    // The limit is applied again after the prefix, so the whole name stays within 72 characters: a
    // 72-character stem loses its last five.
    return sanitizeSingleLine(L"OBJ: " + stem, 72);
}

void importObj() {
    const FileDialogResult choice = promptObjImportFile();
    if (!choice.ok) return;
    importObjFile(choice.path);
}

void importObjFile(const std::wstring& path) {
    std::wstring error;
    // An empty optional means the read failed; error then holds the reason, or stays empty so that
    // the fallback text is shown.
    const auto text = readTextFileLimited(path, kObjFileCap, error);
    if (!text) {
        showFailure(error, L"OBJ import failed before parsing.");
        return;
    }
    ObjImportResult result;
    if (!parseObjText(*text, path, result, error)) {
        showFailure(error, L"OBJ import failed: unsupported or invalid mesh data.");
        return;
    }
    // This check comes after parsing, so a broken file is reported as a parse failure even when
    // the scene is already full.
    if (appState.project.scene.objects.size() >= kObjObjectBudget) {
        messageBox(appState.ui.mainWindow, L"OBJ import blocked: scene object budget reached.", L"OBJ Import Blocked",
                   MB_OK | MB_ICONWARNING);
        setStatusText(L"\u25CF  OBJ import blocked: object budget reached");
        return;
    }
    // Taken before any change to the scene, so one undo removes the whole import.
    pushUndoSnapshot();
    SceneObject object = createSceneObject(ObjectKind::Mesh, objImportObjectName(path));
    object.mesh.primitive = L"OBJ";
    object.meshData = std::move(result.mesh);
    // The slots are copied rather than moved; front() is valid because parseObjText always puts
    // the import default in slot 0.
    object.materialSlots = result.materials;
    object.activeSlotIndex = 0;
    object.material = object.materialSlots.front();
    object.objectCapsuleId = L"phase62-6-obj-mtl-import";
    object.objectCapsuleLabel = L"OBJ + MTL Import";
    const std::size_t slots = object.materialSlots.size();
    object.objectCapsuleNote = sourceNote(path, result, slots);
    normalizeObjectMetadata(object);
    finalizeMeshData(object);
    // These counts are appended to whatever validation text the mesh holds after finalizeMeshData,
    // so this line must stay after that call.
    object.meshData.validation += L" | Phase 62.6 OBJ+MTL import | vt " + formatInteger(result.uvCount) + L" | materials " +
                                  formatInteger(static_cast<std::int64_t>(slots)) + L" | texture maps " +
                                  formatInteger(result.textureMapCount) + L" | skipped faces " +
                                  formatInteger(result.skippedFaces) + L" | skipped lines " +
                                  formatInteger(result.skippedLines);
    if (result.clampedCoordinates > 0) object.meshData.validation += clampedCoordinatesText(result);
    normalizeMaterialSlots(object);
    // The id and position are read here because the object is moved into the scene on the next
    // lines.
    appState.selectedObjectId = object.id;
    clearComponentSelection();
    const Vec3 position = object.transform.position;
    appendSceneObject(std::move(object));
    appState.transformTool = TransformTool::Select;
    appState.interactionMode = InteractionMode::Object;
    appState.viewTarget = position;
    setDirty(true);
    refreshAllPanels();
    std::wstring status = L"\u25CF  Imported OBJ+MTL mesh: " + formatInteger(result.vertexCount) + L" vertices, " +
                          formatInteger(result.uvCount) + L" UVs, " + formatInteger(result.faceCount) + L" faces, " +
                          formatInteger(static_cast<std::int64_t>(slots)) + L" materials";
    // The ±10000 in the message matches the parser's coordinate limit.
    if (result.clampedCoordinates > 0)
        status += L", " + formatInteger(result.clampedCoordinates) + L" coordinates clamped to \u00B110000";
    setStatusText(status);
}

}  // namespace bh
