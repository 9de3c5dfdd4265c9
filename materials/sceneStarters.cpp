/*
 * Turns one starter manifest into scene objects as a single undo step: applySceneStarterCapsule
 * looks the manifest up, checks it against the capsule object budget, and only then pushes the
 * snapshot and appends the meshes, lights and camera built by makeStarterMesh, makeCapsuleLight
 * and makeStarterCamera. Every added object carries the manifest's id, title and description
 * through tagStarterCapsuleObject. The scene's active camera, timeline and render settings are
 * then pointed at the new content.
 */
#include "materials/sceneStarters.h"

#include <utility>

#include "chrome/modalDialog.h"
#include "materials/lightingCapsules.h"
#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/componentSelection.h"
#include "scene/documentStatus.h"
#include "scene/materialSlots.h"
#include "scene/objectFactory.h"
#include "scene/objectMetadata.h"
#include "scene/primitiveMeshes.h"
#include "scene/renderSettings.h"
#include "scene/timelineSettings.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// The material is stored both as the object's material and as its only slot, index 0. The mesh is
// rebuilt once the primitive and transform are set, and the slots are normalised last.
SceneObject makeStarterMesh(const ObjectSpec& spec, const StarterManifest& manifest) {
    SceneObject object = createSceneObject(ObjectKind::Mesh, spec.primitive);
    object.name = spec.name;
    object.transform.position = spec.position;
    object.transform.rotation = spec.rotation;
    object.transform.scale = spec.scale;
    object.material = spec.material;
    object.materialSlots = {spec.material};
    object.activeSlotIndex = 0;
    tagStarterCapsuleObject(object, manifest);
    rebuildObjectMesh(object);
    normalizeMaterialSlots(object);
    return object;
}

SceneObject makeStarterCamera(const StarterManifest& manifest) {
    const CameraSpec& spec = manifest.camera;
    SceneObject camera = createSceneObject(ObjectKind::Camera, spec.name.empty() ? L"Scene Starter Camera" : spec.name);
    camera.transform.position = spec.position;
    camera.transform.rotation = spec.rotation;
    camera.camera.fov = spec.fov;
    camera.camera.aspect = 1.7777777777777777;  // 16:9 whatever the output size
    tagStarterCapsuleObject(camera, manifest);
    normalizeCameraAndLight(camera);
    return camera;
}

}  // namespace

void tagStarterCapsuleObject(SceneObject& object, const StarterManifest& manifest) {
    object.objectCapsuleId = manifest.id;
    object.objectCapsuleLabel = manifest.title;
    object.objectCapsuleNote = L"Phase 60 scene starter capsule: " + manifest.description;
    normalizeObjectMetadata(object);
}

bool applySceneStarterCapsule(const std::wstring& key, bool fromCapsules) {
    const StarterManifest* manifest = findStarterManifest(key);
    if (!manifest) {
        setStatusText(L"\u25CF  Unknown scene starter capsule: " + key);
        return false;
    }
    // For the product shot starter this is 3 meshes + 3 lights + 1 camera = 7.
    const std::size_t needed = manifest->objects.size() + manifest->lights.size() + 1;  // + the camera
    // needed is 1 only when the manifest lists neither meshes nor lights, so a camera alone is
    // never added.
    if (needed <= 1) {
        setStatusText(L"\u25CF  Scene starter capsule has no bounded object specs");
        return false;
    }
    // The count after the add is checked, so the scene may end at exactly kCapsuleObjectBudget
    // objects.
    if (appState.project.scene.objects.size() + needed > kCapsuleObjectBudget) {
        setStatusText(L"\u25CF  Scene starter capsule blocked: scene object budget reached");
        showModalDialog(L"Scene Starter Blocked",
                        L"Phase 60 scene starter capsules refuse to add more objects once the safe object budget is "
                        L"reached.",
                        L"OK", L"", false);
        return false;
    }
    // Pushed only after every refusal, so a refused apply leaves the undo history as it was and
    // the whole starter undoes as one step.
    pushUndoSnapshot();

    std::wstring firstObjectId;
    for (const ObjectSpec& spec : manifest->objects) {
        SceneObject object = makeStarterMesh(spec, *manifest);
        // Ids are read before each move; the first mesh's id later sets the timeline focus and the
        // selection.
        if (firstObjectId.empty()) firstObjectId = object.id;
        appendSceneObject(std::move(object));
    }
    for (const LightSpec& spec : manifest->lights) {
        SceneObject light = makeCapsuleLight(spec, manifest->title, manifest->id,
                                             L"Phase 60 scene starter lighting: " + manifest->description);
        tagStarterCapsuleObject(light, *manifest);
        appendSceneObject(std::move(light));
    }
    SceneObject camera = makeStarterCamera(*manifest);
    const std::wstring cameraId = camera.id;
    appendSceneObject(std::move(camera));

    Scene& scene = appState.project.scene;
    scene.activeCameraId = cameraId;
    appState.cameraView = true;

    TimelineSettings& timeline = scene.timelineSettings;
    timeline.frameStart = manifest->frameStart;
    timeline.frameEnd = manifest->frameEnd;
    timeline.currentFrame = manifest->frameStart;
    timeline.fps = manifest->fps;
    timeline.loopPlayback = true;
    timeline.focusObjectId = firstObjectId;
    normalizeTimelineSettings(timeline);

    RenderSettings& render = scene.renderSettings;
    render.source = L"Camera";
    render.outputWidth = manifest->outputWidth;
    render.outputHeight = manifest->outputHeight;
    render.cropCameraFrame = manifest->cropCameraFrame;
    normalizeRenderSettings(render);

    // A manifest with lights but no meshes leaves firstObjectId empty, so the camera is selected
    // instead.
    appState.selectedObjectId = firstObjectId.empty() ? cameraId : firstObjectId;
    clearComponentSelection();
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Applied scene starter capsule: " + manifest->title + (fromCapsules ? L" from Capsules" : L""));
    return true;
}

}  // namespace bh
