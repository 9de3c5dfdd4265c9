// Sections: equality | capture and push | tentative push | undo and redo | restore and repair.
#include "scene/undoHistory.h"

#include <algorithm>
#include <tuple>

#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/componentSelection.h"
#include "scene/curveData.h"
#include "scene/hierarchy.h"
#include "scene/keyframeTracks.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/modifierStack.h"
#include "scene/objectFactory.h"
#include "scene/primitiveMeshes.h"
#include "scene/renderSettings.h"

namespace bh {

namespace {
// Ties every snapshot field into one tuple, so equality compares them member by member in this
// order. A field of UndoSnapshot that is not listed here is ignored by == and !=.
auto members(const UndoSnapshot& s) {
    return std::tie(s.project, s.selectedObjectId, s.interactionMode, s.componentMode,
                    s.transformTool, s.axisConstraint, s.activeModifierIndex, s.activeMaterialSlot,
                    s.cameraView, s.nextObjectNumber, s.selectedVertices, s.selectedEdges,
                    s.selectedFaces, s.selectedCurvePoints);
}
}  // namespace

bool operator==(const UndoSnapshot& a, const UndoSnapshot& b) { return members(a) == members(b); }
bool operator!=(const UndoSnapshot& a, const UndoSnapshot& b) { return !(a == b); }

// ===== capture and push ==========================================================================

UndoSnapshot captureUndoSnapshot() {
    // Copies the whole project along with the selection and mode state, so each snapshot is as
    // large as the scene. The undo and redo stacks themselves are not captured.
    const AppState& state = appState;
    UndoSnapshot s;
    s.project = state.project;
    s.selectedObjectId = state.selectedObjectId;
    s.interactionMode = state.interactionMode;
    s.componentMode = state.componentMode;
    s.transformTool = state.transformTool;
    s.axisConstraint = state.axisConstraint;
    s.activeModifierIndex = state.activeModifierIndex;
    s.activeMaterialSlot = state.activeMaterialSlot;
    s.cameraView = state.cameraView;
    s.nextObjectNumber = state.nextObjectNumber;
    s.selectedVertices = state.selectedVertices;
    s.selectedEdges = state.selectedEdges;
    s.selectedFaces = state.selectedFaces;
    s.selectedCurvePoints = state.selectedCurvePoints;
    return s;
}

void pushUndoSnapshot() {
    // A plain push is a tentative push whose record is discarded at once, so it can never be
    // cancelled. The evicted oldest snapshot and the cleared redo stack are freed with the record.
    TentativeUndoPush kept = pushTentativeUndoSnapshot();
    (void)kept;
}

void clearUndoHistory() {
    AppState& state = appState;
    state.undoStack.clear();
    state.redoStack.clear();
    // Bumping the revision makes every outstanding tentative push stale, so a later cancel cannot
    // pop a snapshot it did not push.
    ++state.undoRevision;
}

// ===== tentative push ============================================================================

TentativeUndoPush pushTentativeUndoSnapshot() {
    AppState& state = appState;
    TentativeUndoPush push;
    state.undoStack.push_back(captureUndoSnapshot());
    // After the push the stack holds at most kMaxUndoSnapshots. With a limit of N and N already
    // stored, the new snapshot makes N+1, and the oldest is moved into the record instead of being
    // lost.
    if (state.undoStack.size() > kMaxUndoSnapshots) {
        push.droppedOldest.push_back(std::move(state.undoStack.front()));
        state.undoStack.erase(state.undoStack.begin());
    }
    // A new edit ends the redo branch; the branch is moved into the record so a cancel can put it
    // back, and the clear leaves the moved-from vector empty.
    push.clearedRedo = std::move(state.redoStack);
    state.redoStack.clear();
    ++state.undoRevision;
    push.pending = true;
    // The record remembers the revision it produced; it may be cancelled only while the history is
    // still at that revision.
    push.revision = state.undoRevision;
    return push;
}

bool cancelTentativeUndoPush(TentativeUndoPush& push) {
    AppState& state = appState;
    // Any push, clear, undo, redo or other cancel since this push has changed the revision. The
    // record is then stale, and the cancel only retires it.
    const bool current = push.pending && push.revision == state.undoRevision && !state.undoStack.empty();
    push.pending = false;
    if (!current) return false;
    // Pops the snapshot this push added and puts back the oldest one it evicted, so the stack is
    // as it was before the push.
    state.undoStack.pop_back();
    if (!push.droppedOldest.empty()) {
        state.undoStack.insert(state.undoStack.begin(), std::move(push.droppedOldest.front()));
    }
    state.redoStack = std::move(push.clearedRedo);
    push.droppedOldest.clear();
    push.clearedRedo.clear();
    // The cancel is itself a new revision, so every other outstanding record becomes stale.
    ++state.undoRevision;
    return true;
}

// ===== undo and redo =============================================================================

namespace {

// Undo and redo are one step in opposite directions: the present goes onto `to`, the newest
// snapshot of `from` becomes the present.
void stepHistory(std::vector<UndoSnapshot>& from, std::vector<UndoSnapshot>& to, const wchar_t* emptyStatus,
                 const wchar_t* doneStatus) {
    if (from.empty()) {
        setStatusText(emptyStatus);
        return;
    }
    // The present is captured before the stored snapshot is restored, so the opposite stack can
    // step back to it.
    to.push_back(captureUndoSnapshot());
    UndoSnapshot snapshot = std::move(from.back());
    from.pop_back();
    // This is incremented before the restore, so a tentative push made before this step can no
    // longer be cancelled.
    ++appState.undoRevision;
    restoreUndoSnapshot(std::move(snapshot));
    setStatusText(doneStatus);
}

}  // namespace

void undo() {
    stepHistory(appState.undoStack, appState.redoStack, L"\u25CF  Nothing to undo",
                L"\u25CF  Undo restored exact in-memory mesh snapshot");
}

void redo() {
    stepHistory(appState.redoStack, appState.undoStack, L"\u25CF  Nothing to redo",
                L"\u25CF  Redo restored exact in-memory mesh snapshot");
}

// ===== restore and repair ========================================================================

bool restoreUndoSnapshot(UndoSnapshot snapshot) {
    AppState& state = appState;
    state.project = std::move(snapshot.project);
    // A snapshot is repaired on the way in, so a restore installs only a project that has passed
    // the restore normal form.
    normalizeRestoredProject(state.project);
    recomputeNextObjectId();
    // Keeps the larger of the current counter and the snapshot's. With the counter at 7 and a
    // snapshot holding 4, it stays 7, so numbers handed out after the snapshot was taken are not
    // reused.
    state.nextObjectNumber = std::max(state.nextObjectNumber, snapshot.nextObjectNumber);

    state.selectedObjectId = snapshot.selectedObjectId;
    std::vector<SceneObject>& objects = state.project.scene.objects;
    // A selected id that no longer names an object falls back to the first object; with an empty
    // scene the id is left as it stands.
    if (!findObjectById(state.selectedObjectId) && !objects.empty()) {
        state.selectedObjectId = objects.front().id;
    }
    state.interactionMode = snapshot.interactionMode;
    state.componentMode = snapshot.componentMode;
    state.transformTool = snapshot.transformTool;
    state.axisConstraint = snapshot.axisConstraint;
    state.activeModifierIndex = snapshot.activeModifierIndex;
    state.activeMaterialSlot = snapshot.activeMaterialSlot;
    state.cameraView = snapshot.cameraView;
    state.selectedVertices = std::move(snapshot.selectedVertices);
    state.selectedEdges = std::move(snapshot.selectedEdges);
    state.selectedFaces = std::move(snapshot.selectedFaces);
    state.selectedCurvePoints = std::move(snapshot.selectedCurvePoints);

    const SceneObject* selected = findObjectById(state.selectedObjectId);
    // Component selection survives only where it applies. In Edit Mesh mode on a mesh or text
    // object it is trimmed to that mesh; in Edit Curve mode with a selected object it is kept as
    // restored; in every other case it is emptied.
    if (selected && state.interactionMode == InteractionMode::EditMesh) {
        if (selected->kind == ObjectKind::Mesh || selected->kind == ObjectKind::Text) {
            sanitizeComponentSelection(*selected);
        } else {
            clearComponentSelection();
        }
    } else if (!(selected && state.interactionMode == InteractionMode::EditCurve)) {
        clearComponentSelection();
    }

    // The restore is reported as a document change, like any other edit.
    markDocumentChanged();
    return true;
}

namespace {

// Derived data that disagrees with the primary lists (the mesh was changed without finalizing).
bool hasStaleDerivedData(const SceneObject& object) {
    const MeshData& mesh = object.meshData;
    // Normals and material indices are stored per face, UV placeholders per vertex, and the
    // object's mesh counts must match the lists. Any mismatch means finalizeMeshData has to run
    // again.
    if (mesh.normals.size() != mesh.faces.size() || mesh.faceMaterialIndices.size() != mesh.faces.size()) {
        return true;
    }
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        if (mesh.faceMaterialIndices[i] != mesh.faces[i].materialIndex) return true;
    }
    if (mesh.uvPlaceholders.size() != mesh.vertices.size()) return true;
    return object.mesh.vertices != static_cast<std::int64_t>(mesh.vertices.size()) ||
           object.mesh.faces != static_cast<std::int64_t>(mesh.faces.size()) ||
           object.mesh.edges != static_cast<std::int64_t>(mesh.edges.size());
}

// A restored mesh is the user's work (an edited, converted or imported mesh, or one emptied by a
// delete): it comes back exactly as captured. Only faces that name missing vertices are dropped,
// and only a mesh left without any valid face falls back to its primitive.
void repairRestoredMesh(SceneObject& object) {
    MeshData& mesh = object.meshData;
    // An all-valid mesh is left untouched unless its derived lists disagree with the primary ones.
    const bool allValid = std::all_of(mesh.faces.begin(), mesh.faces.end(),
                                      [&](const MeshFace& f) { return isValidFace(mesh, f); });
    if (allValid) {
        if (hasStaleDerivedData(object)) finalizeMeshData(object);
        return;
    }
    mesh.faces.erase(std::remove_if(mesh.faces.begin(), mesh.faces.end(),
                                    [&](const MeshFace& f) { return !isValidFace(mesh, f); }),
                     mesh.faces.end());
    // Suppose a mesh has three faces that all name deleted vertices: it ends with no faces and is
    // rebuilt from its primitive. If one of the three is valid, the other two are dropped and the
    // mesh is finalised again.
    if (mesh.faces.empty()) {
        rebuildObjectMesh(object);
    } else {
        finalizeMeshData(object);
    }
}

// True when the ids are exactly the scene's object ids, each once, in any order.
bool isMemberListOfScene(const std::vector<std::wstring>& ids, const Scene& scene) {
    // Comparing sorted copies checks that the two lists hold the same ids. adjacent_find then
    // rejects repeats: ids {a, a} against two objects both named a pass the equality test but fail
    // here.
    if (ids.size() != scene.objects.size()) return false;
    std::vector<std::wstring> members = ids;
    std::vector<std::wstring> objects;
    objects.reserve(scene.objects.size());
    for (const SceneObject& o : scene.objects) objects.push_back(o.id);
    std::sort(members.begin(), members.end());
    std::sort(objects.begin(), objects.end());
    return members == objects && std::adjacent_find(members.begin(), members.end()) == members.end();
}

}  // namespace

void normalizeRestoredProject(Project& project) {
    Scene& scene = project.scene;
    // Guarantees a first collection, which the membership repair at the end writes to.
    if (scene.collections.empty()) scene.collections.push_back(Collection());
    project.phase = std::max(project.phase, 65000);
    project.schema = std::max(project.schema, 65000);
    for (SceneObject& object : scene.objects) {
        // An empty id is replaced by a fixed one, so the membership check has an id to match.
        if (object.id.empty()) object.id = L"obj-restored";
        normalizeCameraAndLight(object);
        if (object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text) repairRestoredMesh(object);
        if (object.kind == ObjectKind::Curve) {
            // A curve without points gets a default curve of its stored type, or Line when the
            // type is empty. A curve with points keeps them and only has its tessellation rebuilt.
            if (object.curveData.points.empty()) {
                applyDefaultCurve(object, object.curveData.type.empty() ? std::wstring(L"Line")
                                                                        : object.curveData.type);
            } else {
                rebuildCurveTessellation(object);
            }
        }
        normalizeMaterialSlots(object);
        normalizeModifierStack(object);
        normalizeTransformTrack(object);
        normalizeCameraTrack(object);
        normalizeLightTrack(object);
    }
    validateActiveCamera(project, false);
    normalizeRenderSettings(scene.renderSettings);
    std::vector<std::wstring>& members = scene.collections.front().objectIds;
    // The first collection must list exactly the scene's objects. Any other list, with a missing,
    // extra or repeated id, is replaced by all object ids in scene order.
    if (!isMemberListOfScene(members, scene)) {
        members.clear();
        for (const SceneObject& object : scene.objects) members.push_back(object.id);
    }
}

}  // namespace bh
