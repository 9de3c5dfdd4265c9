// The centre of the visible scene content: the orbit pivot and view target when nothing is
// selected, and where Open and the OBJ import aim the view. Reads the open scene in appState;
// changes nothing.
#pragma once

#include "scene/vectorMath.h"

namespace bh {

// Centre of the box over every effectively visible object's position and, for an object with a
// usable mesh, the two transformed corners of its stored mesh bounds; the origin when no object
// is visible.
Vec3 sceneBoundsCenter();

}  // namespace bh
