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

// What a tentative push took from the history, so that cancelling it gives everything back.
// Held by the caller between the push and its decision (a timeline key press and its release, a
// key set that may meet its cap); a stale record is a harmless no-op.
struct TentativeUndoPush {
    bool pending = false;
    std::uint64_t revision = 0;             // AppState::undoRevision right after the push
    std::vector<UndoSnapshot> droppedOldest;  // the snapshot the cap pushed out, if any
    std::vector<UndoSnapshot> clearedRedo;  // the redo stack the push emptied
};

// The current document and the editor state that belongs with it.
UndoSnapshot captureUndoSnapshot();

// Appends a snapshot of the current state to the undo stack (dropping the oldest beyond
// kMaxUndoSnapshots) and empties the redo stack. Commands call it once, before their first change.
void pushUndoSnapshot();

// pushUndoSnapshot, remembering what it dropped so that cancelTentativeUndoPush can undo it.
[[nodiscard]] TentativeUndoPush pushTentativeUndoSnapshot();

// Takes a tentative push back: the undo stack, the redo stack and the oldest snapshot are
// exactly as before the push. Does nothing (returns false) when the history changed since.
bool cancelTentativeUndoPush(TentativeUndoPush& push);

// Empties both stacks (New Project, Open).
void clearUndoHistory();

// The Undo and Redo commands: swap the current state with the newest snapshot of the other
// stack, repair it and report on the status line.
void undo();
void redo();

// Installs a snapshot as the current state, repairs what is invalid, marks the project unsaved
// and refreshes. Always true.
bool restoreUndoSnapshot(UndoSnapshot snapshot);

// Repairs a restored document in place: a main collection, phase and schema, object ids,
// meshes with invalid faces, curves, materials, modifiers, keys, the active camera, the render
// settings and the main collection's members. Data that is already valid is left exactly as is.
void normalizeRestoredProject(Project& project);

}  // namespace bh
