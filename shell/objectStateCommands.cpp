/*
 * Carries out edits of the selected object through one shared helper that pushes an undo snapshot,
 * looks the object up again by the selected id, applies the change, marks the project dirty and
 * refreshes every panel. Each public command first checks that a selected object exists, plus its
 * own condition where it has one, so a refused command leaves no snapshot behind.
 */
#include "shell/objectStateCommands.h"

#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/statusLine.h"

namespace bh {
namespace {

// Pushes the snapshot, then changes the selected object found again afterwards (the push may
// not move objects today, but no pointer is kept across it), then marks and refreshes.
template <typename Change>
void changeSelectedObject(Change change) {
    pushUndoSnapshot();
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return;
    change(*object);
    setDirty(true);
    refreshAllPanels();
}

}  // namespace

void parentSelectedTo(const std::wstring& targetId) {
    if (!findObjectById(appState.selectedObjectId)) return;
    // This check runs before the helper, so a refused target pushes no snapshot.
    if (!canParentTo(appState.selectedObjectId, targetId)) {
        setStatusText(L"\u25CF  Invalid parent target");
        return;
    }
    changeSelectedObject([&](SceneObject& object) { object.parentId = targetId; });
}

void unparentSelected() {
    const SceneObject* object = findObjectById(appState.selectedObjectId);
    // An object without a parent has nothing to clear, so the command returns before any snapshot.
    if (!object || object->parentId.empty()) return;
    changeSelectedObject([](SceneObject& selected) { selected.parentId.clear(); });
}

void toggleSelectedVisibility() {
    if (!findObjectById(appState.selectedObjectId)) return;
    changeSelectedObject([](SceneObject& object) { object.visible = !object.visible; });
}

void toggleSelectedLock() {
    if (!findObjectById(appState.selectedObjectId)) return;
    changeSelectedObject([](SceneObject& object) { object.locked = !object.locked; });
}

void resetSelectedTransform() {
    const SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object || isEffectivelyLocked(*object)) return;
    changeSelectedObject([](SceneObject& selected) { selected.transform = Transform{}; });
}

}  // namespace bh
