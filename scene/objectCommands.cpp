// Sections: add, group, duplicate, delete | active camera | light controls.
#include "scene/objectCommands.h"

#include <algorithm>

#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/componentSelection.h"
#include "scene/hierarchy.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

// Counts any object with the id, duplicates included; forgetRemovedObjectId relies on this to tell
// whether the id is still in use.
bool sceneHasObjectId(const Scene& scene, const std::wstring& id) {
    return std::any_of(scene.objects.begin(), scene.objects.end(),
                       [&](const SceneObject& o) { return o.id == id; });
}

// Appends the object, registers it with the main collection and selects it.
void appendAndSelect(SceneObject object) {
    // The id is read before std::move hands the object over to the list.
    appState.selectedObjectId = object.id;
    clearComponentSelection();
    appendSceneObject(std::move(object));
}

}  // namespace

// ===== add, group, duplicate, delete =============================================================

void addObject(ObjectKind kind, const std::wstring& name) {
    AppState& state = appState;
    pushUndoSnapshot();
    SceneObject object = createSceneObject(kind, name);
    // A camera becomes active only when the scene has no active camera; later cameras leave the
    // active one unchanged.
    if (kind == ObjectKind::Camera && state.project.scene.activeCameraId.empty()) {
        state.project.scene.activeCameraId = object.id;
    }
    appendAndSelect(std::move(object));
    markDocumentChanged();
}

void groupSelectedObject() {
    AppState& state = appState;
    pushUndoSnapshot();
    const std::wstring selectedId = state.selectedObjectId;
    SceneObject group = createSceneObject(ObjectKind::Group, L"Group");
    if (const SceneObject* selected = findObjectById(selectedId)) {
        // With "Cube" selected the group is named "Cube Group" at the cube's position. With
        // nothing selected it keeps the name "Group" and its default position.
        group.name = selected->name + L" Group";
        group.transform.position = selected->transform.position;
    }
    const std::wstring groupId = group.id;
    appendSceneObject(std::move(group));
    // Found again: the append may have moved every object.
    SceneObject* selected = findObjectById(selectedId);
    // The parent link is set only when the selected object is not the group itself and
    // isDescendantOf(groupId, selectedId) is false.
    if (selected && selected->id != groupId && !isDescendantOf(groupId, selectedId)) {
        selected->parentId = groupId;
    }
    // The new group ends up selected, even when no object was selected before.
    state.selectedObjectId = groupId;
    clearComponentSelection();
    markDocumentChanged();
}

void duplicateSelectedObject() {
    AppState& state = appState;
    const SceneObject* selected = findObjectById(state.selectedObjectId);
    if (!selected) return;
    SceneObject copy = *selected;  // copied before the push and the append move the list
    pushUndoSnapshot();
    // Only the id, name and x position change; parentId, materials and everything else come from
    // the original, so the copy sits under the same parent.
    copy.id = nextObjectId();
    copy.name += L" Copy";
    copy.transform.position.x += 1.35;
    appendAndSelect(std::move(copy));
    markDocumentChanged();
}

void deleteSelectedObject() {
    AppState& state = appState;
    Scene& scene = state.project.scene;
    // With fewer than two objects nothing is deleted, so the scene never becomes empty and front()
    // below always exists.
    if (scene.objects.size() < 2) return;
    const auto found = std::find_if(scene.objects.begin(), scene.objects.end(),
                                    [&](const SceneObject& o) { return o.id == state.selectedObjectId; });
    if (found == scene.objects.end()) return;
    const std::size_t index = static_cast<std::size_t>(found - scene.objects.begin());
    pushUndoSnapshot();
    // The id is copied out because the erase destroys the element that holds it.
    const std::wstring deletedId = scene.objects[index].id;
    scene.objects.erase(scene.objects.begin() + static_cast<std::ptrdiff_t>(index));

    // Another object may share the id (a damaged file); then the id still names an object and
    // its children, collection entry and active-camera role stay with that one.
    if (forgetRemovedObjectId(scene, deletedId)) {
        // The active camera is emptied and validateActiveCamera is run with true. If the id is
        // still empty afterwards, Camera View is switched off.
        if (scene.activeCameraId == deletedId) {
            scene.activeCameraId.clear();
            validateActiveCamera(state.project, true);
            if (scene.activeCameraId.empty()) state.cameraView = false;
        }
    } else {
        validateActiveCamera(state.project, false);
    }
    // Selection falls to the first remaining object.
    state.selectedObjectId = scene.objects.front().id;
    clearComponentSelection();
    markDocumentChanged();
}

bool forgetRemovedObjectId(Scene& scene, const std::wstring& id) {
    // Returns with nothing changed when another object still holds the id.
    if (sceneHasObjectId(scene, id)) return false;
    for (SceneObject& object : scene.objects) {
        if (object.parentId == id) object.parentId.clear();
    }
    for (Collection& collection : scene.collections) {
        std::vector<std::wstring>& ids = collection.objectIds;
        // Every copy of the id leaves every collection, not just the first collection.
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    }
    return true;
}

// ===== active camera =============================================================================

void setActiveCameraFromSelection() {
    AppState& state = appState;
    const SceneObject* selected = findObjectById(state.selectedObjectId);
    // Refusals return before the snapshot, so they leave the history untouched and only set the
    // status line.
    if (!selected || selected->kind != ObjectKind::Camera) {
        setStatusText(L"\u25CF  Select a camera before setting the active camera");
        return;
    }
    if (state.project.scene.activeCameraId == selected->id) {
        setStatusText(L"\u25CF  Selected camera is already active");
        return;
    }
    // The id is copied before pushUndoSnapshot, and the pointer is not used after that call.
    const std::wstring id = selected->id;
    pushUndoSnapshot();
    state.project.scene.activeCameraId = id;
    markDocumentChanged();
    setStatusText(L"\u25CF  Active camera set to selected camera");
}

void clearActiveCamera() {
    AppState& state = appState;
    if (state.project.scene.activeCameraId.empty()) {
        setStatusText(L"\u25CF  No active camera to clear");
        return;
    }
    pushUndoSnapshot();
    state.project.scene.activeCameraId.clear();
    // Clearing the active camera always turns Camera View off as well.
    state.cameraView = false;
    markDocumentChanged();
    setStatusText(L"\u25CF  Active camera cleared; Camera View disabled");
}

// ===== light controls ============================================================================

SceneObject* requireSelectedLight() {
    SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (!selected || selected->kind != ObjectKind::Light) {
        setStatusText(L"\u25CF  Select a light before using light controls");
        return nullptr;
    }
    return selected;
}

void setSelectedLightType(const std::wstring& type) {
    if (!requireSelectedLight()) return;
    // An unknown type returns before any snapshot is taken.
    if (type != L"Point" && type != L"Directional" && type != L"Spot" && type != L"Area") return;
    pushUndoSnapshot();
    // Looked up again after the snapshot rather than reusing the pointer from
    // requireSelectedLight.
    SceneObject* light = findObjectById(appState.selectedObjectId);
    light->light.type = normalizeLightType(type);
    // Switching type raises the value to a floor: a Directional range of 10 becomes 50 while 80
    // stays. An Area size below 2 becomes 2. normalizeCameraAndLight then applies its own clamps.
    if (light->light.type == L"Directional") light->light.range = std::max(light->light.range, 50.0);
    if (light->light.type == L"Area") light->light.areaSize = std::max(light->light.areaSize, 2.0);
    normalizeCameraAndLight(*light);
    markDocumentChanged();
    setStatusText(L"\u25CF  Light type set to " + light->light.type);
}

void stepSelectedLightSetting(const std::wstring& field, double delta) {
    if (!requireSelectedLight()) return;
    pushUndoSnapshot();
    SceneObject* light = findObjectById(appState.selectedObjectId);
    LightSettings& settings = light->light;
    if (field == L"intensity") {
        // For example, intensity 2.5 stepped by 0.25 becomes 2.75 before normalizeCameraAndLight
        // clamps it.
        settings.intensity += delta;
    } else if (field == L"range") {
        settings.range += delta;
    } else if (field == L"spotAngle") {
        settings.spotAngle += delta;
    } else if (field == L"areaSize") {
        settings.areaSize += delta;
    }
    normalizeCameraAndLight(*light);
    markDocumentChanged();
    setStatusText(L"\u25CF  Light control updated");
}

}  // namespace bh
