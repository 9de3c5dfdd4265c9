/*
 * Rebuilds the global app state as a fresh document. It resets the project, the editor modes and
 * the id counter, then appends a starter cube, a camera that becomes active, and a point light.
 * Finally it clears the file path, the undo history and the dirty flag.
 */
#include "scene/newProject.h"

#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/componentSelection.h"
#include "scene/materialSlots.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"

namespace bh {
void newProject() {
    AppState& state = appState;
    state.project = Project();

    // The counter restarts before any createSceneObject call, so the new objects take the lowest
    // free "obj-" numbers again.
    state.nextObjectNumber = 1;
    state.transformTool = TransformTool::Select;
    state.axisConstraint = AxisConstraint::Free;
    state.interactionMode = InteractionMode::Object;
    state.componentMode = ComponentMode::Vertex;
    state.cameraView = false;
    state.activeModifierIndex = 0;
    clearComponentSelection();
    state.snapEnabled = false;

    state.project.scene.collections.push_back(Collection());

    // The starter cube wears the default material; its first slot is rebuilt from it so that the
    // base material still mirrors the active slot.
    SceneObject cube = createSceneObject(ObjectKind::Mesh, L"Starter Cube");
    cube.material = Material();
    cube.materialSlots.clear();
    normalizeMaterialSlots(cube);
    state.selectedObjectId = cube.id;
    appendSceneObject(std::move(cube));

    SceneObject camera = createSceneObject(ObjectKind::Camera, L"Camera");
    state.project.scene.activeCameraId = camera.id;
    appendSceneObject(std::move(camera));

    appendSceneObject(createSceneObject(ObjectKind::Light, L"Point Light"));

    state.projectPath.clear();
    // The history is cleared after the objects are built, so no undo can lead back into the
    // previous document.
    clearUndoHistory();
    setDirty(false);
}

}  // namespace bh
