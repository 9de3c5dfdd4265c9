// The normal form of a transform: finite, bounded position, rotation and scale, with fallbacks
// for values that are not finite or absurdly large. Applied by loads, imports and key normal
// forms; pure, never touches the app state.
#pragma once

#include "scene/documentRecords.h"

namespace bh {

// fallback when value is NaN, infinite or of magnitude 1e6 or more; else value clamped to lo..hi.
double clampFinite(double value, double fallback, double lo, double hi);

// The transform with position in -100000..100000 (fallback 0), rotation in -36000..36000 degrees
// (fallback 0) and scale in -1000..1000 (fallback 1; a magnitude below 0.0001 becomes 1).
Transform clampTransformValues(const Transform& transform);

// clampTransformValues applied to object.transform in place.
void clampObjectTransform(SceneObject& object);

}  // namespace bh
