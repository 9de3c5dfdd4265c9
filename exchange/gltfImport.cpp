// Sections: building the objects (node road, mesh road), adding them, refusing, the command.
#include "exchange/gltfImport.h"

#include <algorithm>
#include <optional>

#include "chrome/fileDialogs.h"
#include "exchange/gltfLoad.h"
#include "exchange/gltfMeshBuild.h"
#include "exchange/gltfPreflight.h"
#include "exchange/gltfReport.h"
#include "exchange/importSession.h"
#include "modelling/importedMeshSafety.h"
#include "platform/dialogs.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/materialSlots.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/primitiveMeshes.h"
#include "scene/text.h"
#include "scene/transformNormalForm.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

constexpr std::size_t kGltfObjectBudget = 512;
const wchar_t* const kImportCapsuleId = L"phase65-gltf-import";
const wchar_t* const kImportCapsuleLabel = L"glTF/GLB Import";
const wchar_t* const kNothingUsableText = L"glTF/GLB import produced no usable objects.";

// The objects of one import, outside the scene; parents index into the same list (-1: none).
struct GltfStaging {
    std::vector<SceneObject> objects;
    std::vector<std::int32_t> parents;
    bool cancelled = false;
    bool meshFailed = false;   // a mesh (of a node, or of the file) could not be built
    std::wstring firstFailure;  // why the first such mesh failed, in the words of its warning
};

// Keeps the reason of the first mesh that failed: the cause of its first skipped primitive when
// a warning names one (a buffer that did not load says more than "unreadable"), else the
// mesh's own warning.
void noteMeshFailure(GltfStaging& staging, const std::wstring& skipReason, const std::wstring& warning) {
    if (staging.meshFailed) return;
    staging.meshFailed = true;
    staging.firstFailure = skipReason.empty() ? warning : skipReason;
}

// ===== building the objects ======================================================================

// Gives a freshly built mesh to the object with its slots and safety marks.
void installBuiltMesh(SceneObject& object, MeshData&& mesh, std::vector<Material>&& slots,
                      const GltfPreflight& preflight, GltfImportDocument& document) {
    object.mesh.primitive = L"Imported glTF Mesh";
    object.meshData = std::move(mesh);
    appendImportSafetyNote(object, preflight);
    object.materialSlots = std::move(slots);
    object.material = object.materialSlots.empty() ? Material() : object.materialSlots.front();
    finalizeMeshData(object);
    applyImportedMeshEditGuard(object);
    normalizeMaterialSlots(object);
    ++document.meshesImported;
    document.verticesImported += static_cast<std::int64_t>(object.meshData.vertices.size());
    document.trianglesImported += static_cast<std::int64_t>(object.meshData.faces.size());
}

void stageNodes(GltfImportDocument& document, const GltfPreflight& preflight, GltfStaging& staging) {
    for (const GltfImportNode& node : document.nodes) {
        const std::wstring name = node.name.empty() ? L"glTF Node " + formatInteger(std::int64_t(node.fileIndex) + 1) : node.name;
        SceneObject object = createSceneObject(node.mesh >= 0 ? ObjectKind::Mesh : ObjectKind::Empty, name);
        object.transform = node.transform;
        object.objectCapsuleId = kImportCapsuleId;
        object.objectCapsuleLabel = kImportCapsuleLabel;
        object.objectCapsuleNote = L"Imported from Phase 65 glTF/GLB node hierarchy.";
        if (node.mesh >= 0) {
            MeshData mesh;
            std::vector<Material> slots;
            std::wstring note;
            std::wstring skipReason;
            const bool built = buildGltfMesh(document, node.mesh, mesh, slots, note, &skipReason);
            if (document.cancelled) {
                staging.cancelled = true;
                return;
            }
            if (built) {
                installBuiltMesh(object, std::move(mesh), std::move(slots), preflight, document);
                if (!note.empty()) appendGltfWarning(document, node.name + L": " + note);
            } else {
                object.kind = ObjectKind::Empty;
                object.mesh.primitive = L"Empty";
                rebuildObjectMesh(object);
                const std::wstring warning =
                    node.name + L": " + (note.empty() ? L"mesh could not be imported; preserved as empty node." : note);
                appendGltfWarning(document, warning);
                noteMeshFailure(staging, skipReason, warning);
            }
        }
        staging.objects.push_back(std::move(object));
        staging.parents.push_back(node.parent);
    }
}

void stageMeshes(GltfImportDocument& document, const GltfPreflight& preflight, GltfStaging& staging) {
    for (std::size_t m = 0; m < document.meshes.size(); ++m) {
        MeshData mesh;
        std::vector<Material> slots;
        std::wstring note;
        std::wstring skipReason;
        const bool built = buildGltfMesh(document, static_cast<std::int32_t>(m), mesh, slots, note, &skipReason);
        if (document.cancelled) {
            staging.cancelled = true;
            return;
        }
        if (!built) {
            appendGltfWarning(document, note);
            noteMeshFailure(staging, skipReason, note);
            continue;
        }
        SceneObject object = createSceneObject(
            ObjectKind::Mesh, gltfSourceName(document.sourcePath) + L" Mesh " + formatInteger(static_cast<std::int64_t>(m) + 1));
        object.objectCapsuleId = kImportCapsuleId;
        object.objectCapsuleLabel = kImportCapsuleLabel;
        object.objectCapsuleNote = L"Imported mesh without node hierarchy.";
        installBuiltMesh(object, std::move(mesh), std::move(slots), preflight, document);
        staging.objects.push_back(std::move(object));
        staging.parents.push_back(-1);
    }
}

// ===== adding them ===============================================================================

// Adds the staged objects in one pass as one undo step. Ids are given here, after the snapshot,
// so that undo restores the id counter too.
void addStagedObjects(GltfStaging& staging, std::int64_t counterBefore) {
    appState.nextObjectNumber = counterBefore;
    pushUndoSnapshot();
    std::vector<std::wstring> ids;
    ids.reserve(staging.objects.size());
    for (SceneObject& object : staging.objects) {
        object.id = nextObjectId();
        ids.push_back(object.id);
    }
    for (std::size_t j = 0; j < staging.objects.size(); ++j) {
        SceneObject& object = staging.objects[j];
        const std::int32_t parent = staging.parents[j];
        if (parent >= 0 && static_cast<std::size_t>(parent) < ids.size()) object.parentId = ids[static_cast<std::size_t>(parent)];
        clampObjectTransform(object);
        appendSceneObject(std::move(object));
    }
    appState.selectedObjectId = ids.front();
    appState.interactionMode = InteractionMode::Object;
    clearComponentSelection();
    recomputeNextObjectId();
    setDirty(true);
}

// The Assets panel shows the report; its details text is placed by the layout pass, so the pass
// runs whenever the report changes.
void showImportRailPanel() {
    appState.activeRailPanel = RailPanel::Assets;
    if (appState.ui.mainWindow) layoutMainWindow(appState.ui.mainWindow);
    refreshInspector();
}

std::wstring finalReport(const GltfImportDocument& document, std::size_t objects, const GltfPreflight& preflight) {
    std::wstring report = buildGltfImportReport(document, static_cast<std::int64_t>(objects));
    if (preflight.densePreview) {
        report += L"\nPhase 65.1 safety: dense imported mesh protection is active. Viewport draw, picking, and edit mode are bounded to prevent freezes.\n";
        report += L"Phase 65.2 viewport cache: full mesh data is preserved, while the viewport uses cached low-poly/proxy preview data with triangle and edge budgets.\n";
    }
    report += L"Phase 65.4 texture staging: embedded/data images are metadata-only, external texture thumbnails are lazy, and fallback material colors are used for unsupported formats.\n";
    report += L"Phase 65.5.1 edit safety: imported meshes start read-only for component editing, remain selectable/transformable in Object Mode, and dense/high-poly imports use object/gizmo-only safe selection.\n";
    return report;
}

// ===== refusing ==================================================================================

// True when the import would bring no mesh: nothing was staged, or the file's meshes all failed
// and only the empties that stand for them were (an import of nothing but placeholders would
// be a failure that reads as a success). Nodes without meshes alone still import.
bool isNothingUsable(const GltfStaging& staging, const GltfImportDocument& document) {
    return staging.objects.empty() || (staging.meshFailed && document.meshesImported == 0);
}

// How an import that adds nothing ends: the message box that says why (none when the user has
// just answered one), the report when it changes, and the status line. The scene, the history
// and the unsaved mark stay as they were.
struct GltfRefusal {
    std::wstring text;  // the message box's text; empty: no message box
    const wchar_t* caption = L"";
    unsigned boxType = MB_OK | MB_ICONWARNING;
    const wchar_t* status = L"";
    std::optional<std::wstring> report;  // the import report after the message box, when it changes
};

void refuseImport(const GltfRefusal& refusal) {
    if (!refusal.text.empty()) messageBox(appState.ui.mainWindow, refusal.text, refusal.caption, refusal.boxType);
    if (refusal.report) {
        appState.importReport = *refusal.report;
        showImportRailPanel();
    }
    setStatusText(refusal.status);
}

// The refusal of an import that produced nothing, its report led by the reason. The message box
// names the reason too: the Assets panel shows only the first lines of a report.
GltfRefusal makeNothingUsableRefusal(const GltfImportDocument& document, const std::wstring& reason) {
    GltfRefusal refusal{std::wstring(kNothingUsableText) +
                            L" Check the Import Report warnings for missing buffers or unsupported primitives.",
                        L"glTF/GLB Import", MB_OK | MB_ICONWARNING, L"Phase 65 import produced no objects", {}};
    std::wstring report = std::wstring(kNothingUsableText) + L"\n";
    if (!reason.empty()) {
        const std::wstring line = L"Reason: " + sanitizeSingleLine(reason, kMaxWarningChars);
        refusal.text += L"\n\n" + line;
        report += line + L"\n";
    }
    refusal.report = report + L"\n" + buildGltfImportReport(document, 0);
    return refusal;
}

// Loads the file and shows its preflight report, then the checks before staging: the preflight's
// hard budgets, the user's answer for a dense file and the scene's object budget. False with the
// refusal when the import must stop.
bool loadCheckedGltf(const std::wstring& path, GltfImportDocument& document, GltfPreflight& outPreflight,
                     GltfRefusal& outRefusal) {
    reportProgress(L"Phase 65.5.1 import: reading glTF/GLB file...");
    std::wstring error;
    if (!loadGltfDocument(path, document, error)) {
        if (error.empty()) error = L"glTF/GLB import failed before scene creation.";
        outRefusal = {error, L"glTF/GLB Import Failed", MB_OK | MB_ICONERROR, L"Phase 65.5.1 import failed", {}};
        return false;
    }
    outPreflight = runGltfPreflight(document);
    const GltfPreflight& preflight = outPreflight;
    for (const std::wstring& warning : preflight.warnings) appendGltfWarning(document, warning);
    document.warningsOmitted += preflight.warningsOmitted;
    appState.importReport = formatGltfPreflightReport(document, preflight);
    showImportRailPanel();
    reportProgress(L"Phase 65.5.1 import: preflight completed");

    if (preflight.blocked) {
        outRefusal = {appState.importReport, L"Phase 65.5.1 Import Blocked", MB_OK | MB_ICONWARNING,
                      L"Phase 65.5.1 import blocked by hard safety budget", {}};
        return false;
    }
    if (preflight.needsConfirmation) {
        const std::wstring question =
            appState.importReport +
            L"\nContinue with protected dense/proxy preview mode?\n\nPress Yes to import safely, or No to cancel before anything is added to the scene.";
        if (messageBox(appState.ui.mainWindow, question, L"Phase 65.5.1 Import Safety Preflight", MB_YESNO | MB_ICONWARNING) !=
            IDYES) {
            outRefusal = {L"", L"", MB_OK, L"Phase 65.5.1 import cancelled at preflight", {}};
            return false;
        }
        forgetImportEscape();
    }
    // A file without nodes makes one object per mesh.
    const std::size_t wanted = std::max<std::size_t>(document.fileHasNodes ? document.nodes.size() : document.meshes.size(), 1);
    if (appState.project.scene.objects.size() + wanted > kGltfObjectBudget) {
        outRefusal = {L"glTF/GLB import blocked: scene object budget reached.", L"glTF/GLB Import Blocked",
                      MB_OK | MB_ICONWARNING, L"Phase 65.5.1 import blocked: object budget reached", {}};
        return false;
    }
    return true;
}

}  // namespace

// ===== the command ===============================================================================

void importGltf() {
    const FileDialogResult choice = promptGltfImportFile();
    if (!choice.ok) return;
    importGltfFile(choice.path);
}

void importGltfFile(const std::wstring& path) {
    ImportSession session;
    GltfImportDocument document;
    document.progress = pumpImportProgress;
    GltfPreflight preflight;
    GltfRefusal refusal;
    if (!loadCheckedGltf(path, document, preflight, refusal)) {
        refuseImport(refusal);
        return;
    }
    reportProgress(L"Phase 65.5.1 import: staging scene objects before viewport refresh...");

    const std::int64_t counterBefore = appState.nextObjectNumber;
    GltfStaging staging;
    if (document.fileHasNodes) {
        stageNodes(document, preflight, staging);
    } else {
        stageMeshes(document, preflight, staging);
    }
    if (staging.cancelled || isNothingUsable(staging, document)) {
        appState.nextObjectNumber = counterBefore;
        if (staging.cancelled) {
            refuseImport({L"", L"", MB_OK, L"glTF/GLB import cancelled with Escape; the scene is unchanged.", {}});
        } else {
            refuseImport(makeNothingUsableRefusal(document, staging.firstFailure));
        }
        refreshAllPanels();
        return;
    }
    const std::size_t count = staging.objects.size();
    addStagedObjects(staging, counterBefore);
    appState.importReport = finalReport(document, count, preflight);
    showImportRailPanel();
    refreshAllPanels();
    setStatusText(preflight.densePreview
                      ? L"Imported glTF/GLB safely with Phase 65.5.1 edit guard: full mesh loaded; viewport using cached LOD/proxy preview"
                      : L"Imported glTF/GLB safely with Phase 65.5.1 edit guard: " + formatInteger(static_cast<std::int64_t>(count)) +
                            L" object(s), " + formatInteger(document.trianglesImported) + L" triangles");
    messageBox(appState.ui.mainWindow, appState.importReport, L"Phase 65.5.1 Import Report", MB_OK | MB_ICONINFORMATION);
}

}  // namespace bh
