// The ground grid under the scene: a 21 x 21 line grid on the plane y = 0, the red X and blue
// Z axis lines, the origin cross and their labels. Drawn first by paintViewport when the grid
// is shown; changes nothing.
#pragma once

#include "platform/handles.h"

namespace bh {

void drawGroundGrid(DcHandle dc, const Rect& viewport);

}  // namespace bh
