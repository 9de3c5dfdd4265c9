// The undo history: whole-document snapshots with the editor state that belongs with them.
// Commands push one snapshot before their first change; undo and redo swap the current state
// with the newest snapshot of the other stack. Nothing else keeps history.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"
#include "scene/editorModes.h"

namespace bh {

struct UndoSnapshot {
    Project project;
    std::wstring selectedObjectId;
    InteractionMode interactionMode = InteractionMode::Object;
    ComponentMode componentMode = ComponentMode::Vertex;
    TransformTool transformTool = TransformTool::Select;
    AxisConstraint axisConstraint = AxisConstraint::Free;
    std::int32_t activeModifierIndex = 0;
    std::int32_t activeMaterialSlot = 0;
    bool cameraView = false;
    std::int64_t nextObjectNumber = 1;
    std::vector<std::int32_t> selectedVertices;
    std::vector<std::int32_t> selectedEdges;
    std::vector<std::int32_t> selectedFaces;
    std::vector<std::int32_t> selectedCurvePoints;
};

bool operator==(const UndoSnapshot& a, const UndoSnapshot& b);
bool operator!=(const UndoSnapshot& a, const UndoSnapshot& b);

// The most snapshots the undo stack keeps; a push beyond drops the oldest.
constexpr std::size_t kMaxUndoSnapshots = 80;

}  // namespace bh
