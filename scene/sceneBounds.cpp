#include "scene/sceneBounds.h"

#include <algorithm>

#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "scene/meshData.h"

namespace bh {
namespace {

struct Box {
    bool empty = true;
    Vec3 lo;
    Vec3 hi;
};

void grow(Box& box, const Vec3& p) {
    if (box.empty) {
        box = Box{false, p, p};
        return;
    }
    box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y), std::min(box.lo.z, p.z)};
    box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y), std::max(box.hi.z, p.z)};
}

}  // namespace

Vec3 sceneBoundsCenter() {
    const EffectiveFlagsScope effectiveFlags;  // one pass over the hierarchy for every object
    Box box;
    for (const SceneObject& object : appState.project.scene.objects) {
        if (!isEffectivelyVisible(object)) continue;
        grow(box, object.transform.position);
        // Only the two stored corners, not all eight: cheap, and what the view has always aimed at.
        if (hasUsableMesh(object)) {
            grow(box, objectLocalToWorld(object, object.meshData.boundsMin));
            grow(box, objectLocalToWorld(object, object.meshData.boundsMax));
        }
    }
    if (box.empty) return Vec3{};
    return (box.lo + box.hi) * 0.5;
}

}  // namespace bh
