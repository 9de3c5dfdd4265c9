#include "modelling/importedMeshSafety.h"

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

}  // namespace bh
