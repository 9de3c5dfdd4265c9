// Where every scene object is born and how objects are numbered, found and registered: the
// factory with its per-kind defaults, the object-id counter and the main collection. Called by
// the object commands, New Project, the importers, capsules and the mesh separation. A pointer
// from findObjectById is valid only until the object list changes: find again after any append
// or erase.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Object numbers at or above this are never handed out or taken over from a document, so the
// counter can grow without ever wrapping into ids already used.
constexpr std::int64_t kMaxObjectNumber = std::int64_t(1) << 62;

// "obj-" and the counter, which then grows by one. A number whose id some object of the open
// scene already has is skipped, so the result never names an existing object.
std::wstring nextObjectId();

// Sets the counter to one more than the largest number N among the scene's "obj-N" ids (read
// like the standard string-to-integer conversion, in 64 bits); ids without a number, negative
// numbers and numbers from kMaxObjectNumber up are skipped. At least 1.
void recomputeNextObjectId();

// The number recomputeNextObjectId would set for the given scene.
std::int64_t computeNextObjectNumber(const Scene& scene);

// The first object of the open scene whose id equals id exactly, or null.
SceneObject* findObjectById(const std::wstring& id);

// Adds the id to the first collection of the open scene (creating "col-001" "Main Collection"
// when there is none) unless it is already there.
void addToMainCollection(const std::wstring& objectId);

// Appends the object to the open scene and adds its id to the main collection.
void appendSceneObject(SceneObject object);

// A new object of the kind, named name, with a fresh id, the per-kind defaults, its generated
// mesh and curve and its first material slot. Not added to the scene; consumes one id number.
SceneObject createSceneObject(ObjectKind kind, const std::wstring& name);

}  // namespace bh
