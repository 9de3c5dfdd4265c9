// Sections: separate | join.
#include "modelling/meshSeparateJoin.h"

#include <utility>

#include "modelling/importedMeshSafety.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/objectCommands.h"
#include "scene/objectFactory.h"
#include "scene/objectMetadata.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

// Copies a face's corners (and its UVs when it has one per corner) into another mesh through
// first-use maps, dropping out-of-range entries.
MeshFace copyFaceInto(const MeshData& from, const MeshFace& face, MeshData& to, std::vector<std::int32_t>& vertexMap,
                      std::vector<std::int32_t>& uvMap) {
    MeshFace copy;
    copy.materialIndex = face.materialIndex;
    for (std::int32_t v : face.indices) {
        if (!isIndexInRange(v, from.vertices.size())) continue;
        // vertexMap holds -1 for a vertex not yet copied; the first face to use it appends it to
        // the target mesh and later faces reuse that index, so vertices shared by copied faces
        // stay shared.
        std::int32_t& mapped = vertexMap[static_cast<std::size_t>(v)];
        if (mapped < 0) {
            mapped = static_cast<std::int32_t>(to.vertices.size());
            to.vertices.push_back(from.vertices[static_cast<std::size_t>(v)]);
        }
        copy.indices.push_back(mapped);
    }
    // UVs are copied only when the face has one per corner; if any entry is dropped the counts
    // differ and the face then keeps no UVs at all.
    if (face.uvIndices.size() == face.indices.size()) {
        for (std::int32_t uv : face.uvIndices) {
            if (!isIndexInRange(uv, from.uvs.size())) continue;
            std::int32_t& mapped = uvMap[static_cast<std::size_t>(uv)];
            if (mapped < 0) {
                mapped = static_cast<std::int32_t>(to.uvs.size());
                to.uvs.push_back(from.uvs[static_cast<std::size_t>(uv)]);
            }
            copy.uvIndices.push_back(mapped);
        }
        if (copy.uvIndices.size() != copy.indices.size()) copy.uvIndices.clear();
    }
    return copy;
}

}  // namespace

// ===== separate ==================================================================================

SeparateResult computeSeparate(const MeshData& mesh, const ComponentLists& lists) {
    SeparateResult result;
    const std::vector<std::int32_t> targets = collectTargetFaces(mesh, lists);
    if (targets.empty()) {
        result.status = L"\u25CF  Select faces to separate into a new mesh object";
        return result;
    }
    MeshData separated;
    separated.schema = mesh.schema;
    // The maps are sized to the source mesh and filled by copyFaceInto, so the separated mesh
    // holds only what its faces use, numbered in first-use order.
    std::vector<std::int32_t> vertexMap(mesh.vertices.size(), -1);
    std::vector<std::int32_t> uvMap(mesh.uvs.size(), -1);
    for (std::int32_t f : targets) {
        MeshFace copy = copyFaceInto(mesh, mesh.faces[static_cast<std::size_t>(f)], separated, vertexMap, uvMap);
        // A face that fails isValidFace in the new mesh is left out of it.
        if (isValidFace(separated, copy)) separated.faces.push_back(std::move(copy));
    }
    if (separated.faces.empty()) {
        // When every target is rejected, this outcome makes the command push its undo snapshot
        // before showing the status, without changing the mesh.
        result.outcome = MeshEditOutcome::RefusedAfterSnapshot;
        result.status = L"\u25CF  Separate rejected invalid face selection";
        return result;
    }
    // The edited mesh keeps all its vertices and UVs, some now unused; only its faces change.
    MeshData remaining = mesh;
    remaining.faces.clear();
    std::size_t next = 0;
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        // targets is walked in step with the face index, so this depends on targets being
        // ascending without repeats; each target face is skipped and every other face copied in
        // order.
        if (next < targets.size() && static_cast<std::size_t>(targets[next]) == f) {
            ++next;
            continue;
        }
        remaining.faces.push_back(mesh.faces[f]);
    }
    // Neither mesh may come back from a save other than it is (the edited one left faceless, in
    // particular).
    for (const MeshData* part : {&remaining, &separated}) {
        // A guard problem returns with only the status set, before edges are built and before
        // either mesh is stored in the result.
        const MeshGuardProblem problem = findMeshGuardProblem(*part);
        if (problem != MeshGuardProblem::None) {
            result.status = describeMeshGuardProblem(problem);
            return result;
        }
    }
    // Edges are rebuilt from each mesh's new face lists.
    buildMeshEdges(remaining);
    buildMeshEdges(separated);
    result.outcome = MeshEditOutcome::Changed;
    result.status = L"\u25CF  Separated selected faces into a new mesh object";
    result.remaining = std::move(remaining);
    result.separated = std::move(separated);
    return result;
}

void meshSeparateFaces() {
    AppState& state = appState;
    const SceneObject* edited = requireEditableMesh();
    if (!edited) return;
    SeparateResult result = computeSeparate(edited->meshData, readComponentLists());
    // A plain refusal returns before any snapshot, so it leaves no undo step.
    if (result.outcome == MeshEditOutcome::Refused) {
        setStatusText(result.status);
        return;
    }
    // The snapshot comes before any change, so one undo restores the faces and removes the new
    // object.
    pushUndoSnapshot();
    // The object is found again by the selected id after the snapshot rather than through edited.
    SceneObject* object = findObjectById(state.selectedObjectId);
    if (!object || result.outcome == MeshEditOutcome::RefusedAfterSnapshot) {
        setStatusText(result.status);
        return;
    }
    // Only the faces move over; the vertices already match remaining, which kept them all.
    object->meshData.faces = std::move(result.remaining.faces);
    finalizeMeshData(*object);

    // The new object is a copy of the edited one, so it starts with its transform and other
    // settings, then gets a fresh id, a name ending in Separate, no parent and the separated mesh.
    SceneObject separated = *object;
    separated.id = nextObjectId();
    separated.name = object->name + L" Separate";
    separated.parentId.clear();
    separated.meshData = std::move(result.separated);
    finalizeMeshData(separated);
    const std::wstring id = separated.id;
    appendSceneObject(std::move(separated));
    // The new object becomes the selection and component selection is cleared, since its indices
    // belong to the old mesh.
    state.selectedObjectId = id;
    clearComponentSelection();
    // The commit targets the last scene object, the one just appended.
    commitMeshEdit(state.project.scene.objects.back(), result.status);
}

// ===== join ======================================================================================

std::vector<const SceneObject*> findJoinCandidates(const SceneObject& target) {
    const EffectiveFlagsScope effectiveFlags;  // one pass over the hierarchy for every object
    std::vector<const SceneObject*> candidates;
    for (const SceneObject& object : appState.project.scene.objects) {
        // This skips the target itself, hidden objects, and objects locked directly or through the
        // hierarchy.
        if (&object == &target || !object.visible || object.locked || isEffectivelyLocked(object)) continue;
        // Descendants of the target are left out as well.
        if (isDescendantOf(object.id, target.id)) continue;
        if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text) continue;
        // Objects without vertices add nothing and are not offered.
        if (object.meshData.vertices.empty()) continue;
        candidates.push_back(&object);
    }
    return candidates;
}

MeshData buildJoinedMesh(const SceneObject& target, const std::vector<const SceneObject*>& candidates) {
    MeshData joined = target.meshData;
    for (const SceneObject* candidate : candidates) {
        const MeshData& part = candidate->meshData;
        // Each part's vertex and UV indices are shifted by the counts already in the joined mesh:
        // if it holds 8 vertices, a part's vertex 3 becomes 11.
        const std::int32_t base = static_cast<std::int32_t>(joined.vertices.size());
        const std::int32_t uvBase = static_cast<std::int32_t>(joined.uvs.size());
        // Only the positions are used: a joined object's rotation and scale are not applied.
        const Vec3 offset = candidate->transform.position - target.transform.position;
        for (const Vec3& v : part.vertices) joined.vertices.push_back(v + offset);
        joined.uvs.insert(joined.uvs.end(), part.uvs.begin(), part.uvs.end());
        for (const MeshFace& face : part.faces) {
            MeshFace copy;
            copy.materialIndex = face.materialIndex;
            for (std::int32_t v : face.indices) {
                // Out-of-range corners are dropped, and UVs are kept only if every one survives; a
                // face failing isValidFace is left out while its vertices and UVs stay.
                if (isIndexInRange(v, part.vertices.size())) copy.indices.push_back(v + base);
            }
            if (face.uvIndices.size() == face.indices.size()) {
                for (std::int32_t uv : face.uvIndices) {
                    if (isIndexInRange(uv, part.uvs.size())) copy.uvIndices.push_back(uv + uvBase);
                }
                if (copy.uvIndices.size() != copy.indices.size()) copy.uvIndices.clear();
            }
            if (isValidFace(joined, copy)) joined.faces.push_back(std::move(copy));
        }
    }
    return joined;
}

namespace {

// An imported mesh is joined only as far as it could be component-edited itself, and a join that
// holds one stays within the imported-mesh budget: joining must not get round either. The
// refusal text, or "" when the join may go ahead.
std::wstring findImportedJoinRefusal(const SceneObject& target, const std::vector<const SceneObject*>& candidates) {
    // The totals start from the target and add every candidate, imported or not, because the
    // budget covers the whole joined mesh.
    bool holdsImport = isImportedGltfMesh(target);
    std::size_t vertices = target.meshData.vertices.size();
    std::size_t edges = target.meshData.edges.size();
    std::size_t faces = target.meshData.faces.size();
    for (const SceneObject* candidate : candidates) {
        std::wstring reason;
        if (isImportedGltfMesh(*candidate)) {
            // A candidate import that could not be component-edited on its own refuses the join at
            // once with its reason.
            if (!canEditMeshComponents(*candidate, &reason)) return L"\u25CF  " + reason;
            holdsImport = true;
        }
        vertices += candidate->meshData.vertices.size();
        edges += candidate->meshData.edges.size();
        faces += candidate->meshData.faces.size();
    }
    // Without any imported mesh the size is not checked here; the command still applies the
    // ordinary edit budget.
    if (!holdsImport || !isHeavyMeshSize(vertices, edges, faces)) return L"";
    return L"\u25CF  " + formatImportedBudgetReason(vertices, edges, faces);
}

}  // namespace

void meshJoinVisible() {
    AppState& state = appState;
    const SceneObject* target = requireEditableMesh();
    if (!target) return;
    const std::vector<const SceneObject*> candidates = findJoinCandidates(*target);
    if (candidates.empty()) {
        setStatusText(L"\u25CF  No other visible mesh objects available to join");
        return;
    }
    const std::wstring importRefusal = findImportedJoinRefusal(*target, candidates);
    if (!importRefusal.empty()) {
        setStatusText(importRefusal);
        return;
    }
    std::size_t addedVertices = 0;
    std::size_t addedFaces = 0;
    for (const SceneObject* candidate : candidates) {
        addedVertices += candidate->meshData.vertices.size();
        addedFaces += candidate->meshData.faces.size();
    }
    // The ordinary budget counts every candidate's vertices and faces as added; a failed check
    // returns with no status set in this function.
    if (!checkMeshEditBudget(target->meshData, addedVertices, addedFaces)) return;
    MeshData joined = buildJoinedMesh(*target, candidates);
    // The whole joined mesh is checked before anything changes, so a guard problem leaves the
    // scene and undo history untouched.
    const MeshGuardProblem problem = findMeshGuardProblem(joined);
    if (problem != MeshGuardProblem::None) {
        setStatusText(describeMeshGuardProblem(problem));
        return;
    }

    // Which objects go, by position: the pointers die with the snapshot's changes below.
    std::vector<char> joinedAway(state.project.scene.objects.size(), 0);
    for (const SceneObject* candidate : candidates) {
        // The pointer difference from the objects array gives each candidate's position, which
        // depends on the candidates pointing into that same array.
        joinedAway[static_cast<std::size_t>(candidate - state.project.scene.objects.data())] = 1;
    }
    // The id is copied now, because target is not used after the scene changes.
    const std::wstring targetId = target->id;
    pushUndoSnapshot();

    Scene& scene = state.project.scene;
    std::vector<std::wstring> goneIds;
    std::vector<SceneObject> kept;
    kept.reserve(scene.objects.size());
    // Rebuilding the list keeps every other object in order, drops the joined ones and records
    // their ids.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        if (joinedAway[i]) {
            goneIds.push_back(scene.objects[i].id);
        } else {
            kept.push_back(std::move(scene.objects[i]));
        }
    }
    scene.objects = std::move(kept);
    // As Delete does: an id that no object holds any more leaves the collections and its children.
    for (const std::wstring& id : goneIds) forgetRemovedObjectId(scene, id);

    // The target is found again by id because the rebuilt vector holds moved objects at new
    // addresses.
    SceneObject* object = findObjectById(targetId);
    if (!object) return;
    // Vertices, faces and UVs are replaced; the rest of the target's mesh data is left as it was.
    object->meshData.vertices = std::move(joined.vertices);
    object->meshData.faces = std::move(joined.faces);
    object->meshData.uvs = std::move(joined.uvs);
    // Component selection is cleared because its indices refer to the mesh before the join.
    clearComponentSelection();
    commitMeshEdit(*object, L"\u25CF  Joined visible mesh objects into selected mesh");
}

}  // namespace bh
