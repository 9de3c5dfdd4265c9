// The provenance and edit-safety texts of an object (capsule id, label and note, the imported
// mesh flags) and the test that tells a glTF/GLB import apart. Applied by loads and imports; the
// edit-safety rules and the project reader use the test. Pure.
#pragma once

#include "scene/documentRecords.h"

namespace bh {

// A Mesh object (never Text) whose capsule id is "phase65-gltf-import", whose primitive label
// contains "glTF" or "GLB", or whose capsule note contains "glTF/GLB" or "Phase 65".
bool isImportedGltfMesh(const SceneObject& object);

// Sanitises the provenance texts (96, 96, 360 characters) and the safety note (360), and clears
// the imported-mesh flags and note of an object that is not a glTF/GLB import.
void normalizeObjectMetadata(SceneObject& object);

}  // namespace bh
