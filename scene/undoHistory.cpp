#include "scene/undoHistory.h"

#include <tuple>

namespace bh {

namespace {
auto members(const UndoSnapshot& s) {
    return std::tie(s.project, s.selectedObjectId, s.interactionMode, s.componentMode,
                    s.transformTool, s.axisConstraint, s.activeModifierIndex, s.activeMaterialSlot,
                    s.cameraView, s.nextObjectNumber, s.selectedVertices, s.selectedEdges,
                    s.selectedFaces, s.selectedCurvePoints);
}
}  // namespace

bool operator==(const UndoSnapshot& a, const UndoSnapshot& b) { return members(a) == members(b); }
bool operator!=(const UndoSnapshot& a, const UndoSnapshot& b) { return !(a == b); }

}  // namespace bh
