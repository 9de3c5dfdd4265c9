/*
 * Clamps each component of a transform on its own, replacing values that are not finite or have a
 * magnitude of 1e6 or more with a per-field fallback.
 */
#include "scene/transformNormalForm.h"

#include <cmath>

namespace bh {

double clampFinite(double value, double fallback, double lo, double hi) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e6) return fallback;
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

namespace {

Vec3 clampVec3(const Vec3& v, double fallback, double lo, double hi) {
    return {clampFinite(v.x, fallback, lo, hi), clampFinite(v.y, fallback, lo, hi),
            clampFinite(v.z, fallback, lo, hi)};
}

// This runs after clamping, so a scale of 0 or -0.00005 becomes 1 instead of collapsing the
// object; 0.0001 itself is kept.
double repairTinyScale(double s) { return std::fabs(s) < 0.0001 ? 1.0 : s; }

}  // namespace

Transform clampTransformValues(const Transform& transform) {
    Transform t;
    t.position = clampVec3(transform.position, 0.0, -100000.0, 100000.0);
    t.rotation = clampVec3(transform.rotation, 0.0, -36000.0, 36000.0);
    const Vec3 scale = clampVec3(transform.scale, 1.0, -1000.0, 1000.0);
    t.scale = {repairTinyScale(scale.x), repairTinyScale(scale.y), repairTinyScale(scale.z)};
    return t;
}

void clampObjectTransform(SceneObject& object) {
    object.transform = clampTransformValues(object.transform);
}

}  // namespace bh
