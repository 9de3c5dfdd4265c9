// The rules of the object hierarchy, kept only as SceneObject::parentId: descendants, allowed
// parenting, effective lock and visibility, the kind names and the active camera's validity.
// Every walk up a parent chain is iterative and stops after kMaxHierarchySteps, so a cycle or a
// very deep chain from a damaged file never hangs. Reads the open scene in appState.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The scene's parent links by index, found through one index of the ids: for each object the
// first object with its id (which stands for it wherever the id is met), and its parent, the
// first object with its parent id (as findObjectById finds it); -1 for a root or a missing parent.
// The id index views the scene's ids: it is good while the scene's objects stay as they are.
struct ParentLinks {
    std::unordered_map<std::wstring_view, std::int32_t> indexOfId;  // the first object of each id
    std::vector<std::int32_t> canonical;
    std::vector<std::int32_t> parent;
};
ParentLinks findParentLinks(const Scene& scene);

// The effective flags of every object of a scene, by index, with exactly the answers of
// isEffectivelyVisible and isEffectivelyLocked (the step limit and missing parents included),
// built in time linear in the number of objects through an index of the ids.
struct EffectiveFlags {
    std::vector<bool> visible;
    std::vector<bool> locked;
};
EffectiveFlags computeEffectiveFlags(const Scene& scene);

// While one is alive, isEffectivelyVisible and isEffectivelyLocked answer for the objects of the
// open scene from flags computed once when the outermost scope opened, instead of walking each
// parent chain by id. For code that reads the scene without changing it, many objects at a time
// (a paint, a count). Scopes nest; an object not in the scene's list is walked as before.
struct EffectiveFlagsScope {
    EffectiveFlagsScope();
    ~EffectiveFlagsScope();
    EffectiveFlagsScope(const EffectiveFlagsScope&) = delete;
    EffectiveFlagsScope& operator=(const EffectiveFlagsScope&) = delete;
};

// "Mesh", "Camera", "Light", "Empty", "Text", "Curve", "Group"; "Object" for any other value.
std::wstring objectKindName(ObjectKind kind);

// Keeps an active camera id that names a Camera. Otherwise clears it and takes the first Camera
// in scene order, except that an empty id stays empty unless pickFirstWhenEmpty.
void validateActiveCamera(Project& project, bool pickFirstWhenEmpty);

}  // namespace bh
