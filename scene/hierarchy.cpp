// Sections: parent-chain walks | parent links and effective flags of a whole scene | kind names and
// active camera.
#include "scene/hierarchy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "scene/appState.h"
#include "scene/objectFactory.h"

namespace bh {
namespace {

// The flags of the open scene while an EffectiveFlagsScope is alive (see hierarchy.h).
struct ScopedFlags {
    int depth = 0;
    const SceneObject* first = nullptr;  // the scene's object storage when the flags were built
    std::size_t count = 0;
    EffectiveFlags flags;
};

ScopedFlags& scopedFlags() {
    static ScopedFlags instance;  // empty outside a scope: the outermost one empties it
    return instance;
}

// The object's index in the open scene when scoped flags describe that scene; -1 otherwise.
std::ptrdiff_t findScopedIndex(const SceneObject& object) {
    const ScopedFlags& scoped = scopedFlags();
    const std::vector<SceneObject>& objects = appState.project.scene.objects;
    if (scoped.depth == 0 || scoped.first != objects.data() || scoped.count != objects.size()) return -1;
    // std::less orders any two pointers, also an object that is not in the list (a copy).
    const std::less<const SceneObject*> before;
    if (before(&object, scoped.first) || !before(&object, scoped.first + scoped.count)) return -1;
    return &object - scoped.first;
}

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

// ===== parent-chain walks ========================================================================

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
    const std::ptrdiff_t index = findScopedIndex(object);
    if (index >= 0) return scopedFlags().flags.locked[static_cast<std::size_t>(index)];
    return walkAncestors(object, [](const SceneObject& a) { return a.locked; }, false);
}

bool isEffectivelyVisible(const SceneObject& object) {
    if (!object.visible) return false;
    const std::ptrdiff_t index = findScopedIndex(object);
    if (index >= 0) return scopedFlags().flags.visible[static_cast<std::size_t>(index)];
    return walkAncestors(object, [](const SceneObject& a) { return !a.visible; }, true);
}

// ===== parent links and effective flags of a whole scene =========================================

ParentLinks findParentLinks(const Scene& scene) {
    const std::vector<SceneObject>& objects = scene.objects;
    ParentLinks links;
    std::unordered_map<std::wstring_view, std::int32_t>& indexOfId = links.indexOfId;
    indexOfId.reserve(objects.size());
    links.canonical.resize(objects.size());
    links.parent.assign(objects.size(), -1);
    for (std::size_t i = 0; i < objects.size(); ++i)
        links.canonical[i] = indexOfId.emplace(objects[i].id, static_cast<std::int32_t>(i)).first->second;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].parentId.empty()) continue;
        const auto found = indexOfId.find(objects[i].parentId);
        if (found != indexOfId.end()) links.parent[i] = found->second;
    }
    return links;
}

namespace {

constexpr std::int32_t kNoParent = -1;
constexpr std::int32_t kFar = kMaxHierarchySteps + 1;  // beyond the walk's reach

// For every object, the number of steps up its parent chain to the nearest ancestor with the
// flag (1: its parent), capped at kFar; a walk of kMaxHierarchySteps steps meets it exactly when
// the distance is at most kMaxHierarchySteps. Chains are followed once each: a node's distance
// comes from its parent's, and a loop of parents (a damaged file) is settled by going round it
// twice, so that every member sees the flagged members ahead of it, itself included.
std::vector<std::int32_t> computeFlagDistances(const std::vector<std::int32_t>& parents,
                                               const std::vector<bool>& flagged) {
    constexpr std::int32_t kUnknown = -1;
    constexpr std::int32_t kOnPath = -2;
    const std::size_t n = parents.size();
    std::vector<std::int32_t> distance(n, kUnknown);
    const auto stepFrom = [&](std::int32_t parent, std::int32_t parentDistance) {
        return flagged[static_cast<std::size_t>(parent)] ? 1 : std::min(parentDistance + 1, kFar);
    };
    std::vector<std::int32_t> path;
    for (std::size_t start = 0; start < n; ++start) {
        path.clear();
        std::int32_t at = static_cast<std::int32_t>(start);
        while (at != kNoParent && distance[static_cast<std::size_t>(at)] == kUnknown) {
            distance[static_cast<std::size_t>(at)] = kOnPath;
            path.push_back(at);
            at = parents[static_cast<std::size_t>(at)];
        }
        if (at != kNoParent && distance[static_cast<std::size_t>(at)] == kOnPath) {
            // The path ran into itself: the members from `at` on form a loop.
            std::size_t loopStart = 0;
            while (path[loopStart] != at) ++loopStart;
            const std::size_t loopLength = path.size() - loopStart;
            std::int32_t ahead = kFar;  // distance of the member after the current one
            for (std::size_t k = 2 * loopLength; k-- > 0;) {
                const std::int32_t member = path[loopStart + k % loopLength];
                const std::int32_t parent = parents[static_cast<std::size_t>(member)];
                ahead = stepFrom(parent, ahead);
                if (k < loopLength) distance[static_cast<std::size_t>(member)] = ahead;
            }
            path.resize(loopStart);
        }
        // The rest of the path hangs below a settled node, a root or a missing parent.
        for (std::size_t k = path.size(); k-- > 0;) {
            const std::int32_t node = path[k];
            const std::int32_t parent = parents[static_cast<std::size_t>(node)];
            distance[static_cast<std::size_t>(node)] =
                parent == kNoParent ? kFar : stepFrom(parent, distance[static_cast<std::size_t>(parent)]);
        }
    }
    return distance;
}

}  // namespace

EffectiveFlags computeEffectiveFlags(const Scene& scene) {
    const std::vector<SceneObject>& objects = scene.objects;
    const std::vector<std::int32_t> parents = findParentLinks(scene).parent;
    std::vector<bool> hidden(objects.size());
    std::vector<bool> locked(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        hidden[i] = !objects[i].visible;
        locked[i] = objects[i].locked;
    }
    const std::vector<std::int32_t> toHidden = computeFlagDistances(parents, hidden);
    const std::vector<std::int32_t> toLocked = computeFlagDistances(parents, locked);
    EffectiveFlags flags;
    flags.visible.resize(objects.size());
    flags.locked.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        flags.visible[i] = !hidden[i] && toHidden[i] > kMaxHierarchySteps;
        flags.locked[i] = locked[i] || toLocked[i] <= kMaxHierarchySteps;
    }
    return flags;
}

EffectiveFlagsScope::EffectiveFlagsScope() {
    ScopedFlags& scoped = scopedFlags();
    if (scoped.depth++ > 0) return;
    const std::vector<SceneObject>& objects = appState.project.scene.objects;
    scoped.first = objects.data();
    scoped.count = objects.size();
    scoped.flags = computeEffectiveFlags(appState.project.scene);
}

EffectiveFlagsScope::~EffectiveFlagsScope() {
    ScopedFlags& scoped = scopedFlags();
    if (--scoped.depth > 0) return;
    scoped = ScopedFlags{};
}

// ===== kind names and active camera ==============================================================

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
