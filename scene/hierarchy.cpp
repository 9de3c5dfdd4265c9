#include "scene/hierarchy.h"

#include "scene/appState.h"
#include "scene/objectFactory.h"

namespace bh {
namespace {

// Walks up from the object's parent, asking `stop` about each ancestor found; answers what stop
// answered, or `otherwise` at a root, a missing parent or the step limit.
template <typename Stop>
bool walkAncestors(const SceneObject& object, Stop stop, bool otherwise) {
    std::wstring parentId = object.parentId;
    for (int step = 0; step < kMaxHierarchySteps && !parentId.empty(); ++step) {
        const SceneObject* parent = findObjectById(parentId);
        if (!parent) return otherwise;
        if (stop(*parent)) return !otherwise;
        parentId = parent->parentId;
    }
    return otherwise;
}

}  // namespace

bool isDescendantOf(const std::wstring& objectId, const std::wstring& ancestorId) {
    if (objectId.empty()) return false;
    std::wstring currentId = objectId;
    for (int step = 0; step < kMaxHierarchySteps; ++step) {
        const SceneObject* current = findObjectById(currentId);
        if (!current) return false;
        if (current->parentId == ancestorId) return true;
        if (current->parentId.empty()) return false;
        currentId = current->parentId;
    }
    return false;
}

bool canParentTo(const std::wstring& childId, const std::wstring& parentId) {
    if (childId.empty() || parentId.empty() || childId == parentId) return false;
    if (!findObjectById(childId) || !findObjectById(parentId)) return false;
    return !isDescendantOf(parentId, childId);
}

bool isEffectivelyLocked(const SceneObject& object) {
    if (object.locked) return true;
    return walkAncestors(object, [](const SceneObject& a) { return a.locked; }, false);
}

bool isEffectivelyVisible(const SceneObject& object) {
    if (!object.visible) return false;
    return walkAncestors(object, [](const SceneObject& a) { return !a.visible; }, true);
}

std::wstring objectKindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Mesh: return L"Mesh";
        case ObjectKind::Camera: return L"Camera";
        case ObjectKind::Light: return L"Light";
        case ObjectKind::Empty: return L"Empty";
        case ObjectKind::Text: return L"Text";
        case ObjectKind::Curve: return L"Curve";
        case ObjectKind::Group: return L"Group";
    }
    return L"Object";
}

void validateActiveCamera(Project& project, bool pickFirstWhenEmpty) {
    Scene& scene = project.scene;
    if (scene.activeCameraId.empty() && !pickFirstWhenEmpty) return;
    for (const SceneObject& object : scene.objects) {
        if (object.id == scene.activeCameraId && object.kind == ObjectKind::Camera &&
            !scene.activeCameraId.empty()) {
            return;
        }
    }
    scene.activeCameraId.clear();
    for (const SceneObject& object : scene.objects) {
        if (object.kind == ObjectKind::Camera) {
            scene.activeCameraId = object.id;
            return;
        }
    }
}

}  // namespace bh
