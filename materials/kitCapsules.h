// The Object Kit capsules: the basic primitive kit (cube, sphere and ground plane) and the single
// object capsules, each added with a ready material. They only build and insert the objects: the
// capsule browser tests the budget, pushes the undo snapshot and reports (capsuleBrowser.h).
#pragma once

#include "materials/capsuleTable.h"

namespace bh {

// Appends "Capsule Cube", "Capsule Sphere" and "Capsule Ground Plane" with their materials and
// selects the sphere. No snapshot, budget test, unsaved mark or refresh.
void applyPrimitiveKitCapsule();

// Appends one mesh of the capsule's primitive (a cube when empty), named after its label, with the
// "Brimholt Blue" ("Blue") or "Preview Glass" ("Glass") material, placed right of the origin by
// the object count, and selects it. No snapshot, budget test, unsaved mark or refresh.
void applyObjectCapsule(const CapsuleRecord& capsule);

}  // namespace bh
