#include "modelling/importedMeshSafety.h"

#include <string>

#include "scene/meshData.h"
#include "scene/objectMetadata.h"

namespace bh {

bool exceedsMeshEditBudget(const MeshData& mesh) {
    return mesh.vertices.size() > 15000 || mesh.faces.size() > 20000 || mesh.edges.size() > 22000;
}

void applyImportedMeshEditGuard(SceneObject& object) {
    if (!isImportedGltfMesh(object) && object.objectCapsuleId != L"phase65-gltf-import") return;
    object.importedMeshReadOnly = true;
    object.importedMeshConvertedEditable = false;
    object.importedMeshSafeSelectionOnly =
        isDenseMesh(object.meshData) || exceedsMeshEditBudget(object.meshData);
    if (object.importedMeshEditSafety.empty()) {
        object.importedMeshEditSafety =
            L"Phase 65.5.1: imported mesh starts read-only for topology safety; Object Mode "
            L"select/transform is allowed.";
        if (object.importedMeshSafeSelectionOnly) {
            object.importedMeshEditSafety +=
                L" Dense component editing is guarded by vertex/edge/face budgets.";
        }
    }
}

bool canEditMeshComponents(const SceneObject& object, std::wstring* outReason) {
    const MeshData& mesh = object.meshData;
    auto refuse = [&](const std::wstring& reason) {
        if (outReason) *outReason = reason;
        return false;
    };
    if ((object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text) || mesh.vertices.empty()) {
        return refuse(L"Edit Mesh requires a mesh/text object with mesh data.");
    }
    if (!isImportedGltfMesh(object)) return true;
    if (object.importedMeshReadOnly && !object.importedMeshConvertedEditable) {
        return refuse(L"Phase 65.5.1: imported mesh is read-only. Use Mesh > Imported Mesh Safety > Convert Imported "
                      L"Mesh to Editable before component editing.");
    }
    if (!exceedsMeshEditBudget(mesh) && !isDenseMesh(mesh)) return true;
    return refuse(L"Phase 65.5.1: imported mesh exceeds safe edit budget (" + std::to_wstring(mesh.vertices.size()) +
                  L" verts / " + std::to_wstring(mesh.edges.size()) + L" edges / " +
                  std::to_wstring(mesh.faces.size()) +
                  L" faces). Object Mode select/transform remains available; component edit is blocked to prevent "
                  L"freezes.");
}

bool importedMeshNeedsSafeSelection(const SceneObject& object) {
    if (!isImportedGltfMesh(object)) return false;
    return object.importedMeshSafeSelectionOnly || object.importedMeshReadOnly ||
           exceedsMeshEditBudget(object.meshData) || isDenseMesh(object.meshData);
}

}  // namespace bh
