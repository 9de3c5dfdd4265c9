// The rules of the object hierarchy, kept only as SceneObject::parentId: descendants, allowed
// parenting, effective lock and visibility, the kind names and the active camera's validity.
// Every walk up a parent chain is iterative and stops after kMaxHierarchySteps, so a cycle or a
// very deep chain from a damaged file never hangs. Reads the open scene in appState.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

constexpr int kMaxHierarchySteps = 512;

// True when ancestorId lies on objectId's parent chain (within kMaxHierarchySteps lookups).
bool isDescendantOf(const std::wstring& objectId, const std::wstring& ancestorId);

// Both ids non-empty and different, both objects exist, and parentId is not below childId.
bool canParentTo(const std::wstring& childId, const std::wstring& parentId);

// The object's own lock or any ancestor's; a missing parent or the step limit ends the walk.
bool isEffectivelyLocked(const SceneObject& object);

// The object's own visible flag and every ancestor's; a missing parent or the step limit ends
// the walk as visible.
bool isEffectivelyVisible(const SceneObject& object);

// "Mesh", "Camera", "Light", "Empty", "Text", "Curve", "Group"; "Object" for any other value.
std::wstring objectKindName(ObjectKind kind);

// Keeps an active camera id that names a Camera. Otherwise clears it and takes the first Camera
// in scene order, except that an empty id stays empty unless pickFirstWhenEmpty.
void validateActiveCamera(Project& project, bool pickFirstWhenEmpty);

}  // namespace bh
