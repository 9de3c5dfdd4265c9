/*
 * Normalises an object's provenance and imported-mesh texts and tells a glTF/GLB import apart by
 * kind, capsule id, primitive label and capsule note. The normaliser relies on that test to decide
 * whether the imported-mesh flags may stay.
 */
#include "scene/objectMetadata.h"

#include "scene/text.h"

namespace bh {

bool isImportedGltfMesh(const SceneObject& object) {
    if (object.kind != ObjectKind::Mesh) return false;
    return object.objectCapsuleId == L"phase65-gltf-import" ||
           containsText(object.mesh.primitive, L"glTF") || containsText(object.mesh.primitive, L"GLB") ||
           containsText(object.objectCapsuleNote, L"glTF/GLB") ||
           containsText(object.objectCapsuleNote, L"Phase 65");
}

void normalizeObjectMetadata(SceneObject& object) {
    sanitizeSingleLineInPlace(object.objectCapsuleId, 96);
    sanitizeSingleLineInPlace(object.objectCapsuleLabel, 96);
    sanitizeSingleLineInPlace(object.objectCapsuleNote, 360);
    sanitizeSingleLineInPlace(object.importedMeshEditSafety, 360);
    // The texts are sanitised first, so the test reads the cut versions. A non-import always ends
    // with all three flags false and no safety note.
    if (!isImportedGltfMesh(object)) {
        object.importedMeshReadOnly = false;
        object.importedMeshConvertedEditable = false;
        object.importedMeshSafeSelectionOnly = false;
        object.importedMeshEditSafety.clear();
    }
}

}  // namespace bh
