/*
 * Builds the Object Kit capsules' meshes: a few fixed kit materials, a helper that gives an object
 * one material as both its base and its only slot, and two apply functions that create meshes with
 * createSceneObject, name and place them, append them with appendSceneObject and select one of
 * them. The caller does the undo snapshot, budget test and refresh.
 */
#include "materials/kitCapsules.h"

#include <cstdint>
#include <string>
#include <utility>

#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/objectFactory.h"

namespace bh {
namespace {

// A kit material: the values as given, no texture maps and no capsule provenance.
Material makeKitMaterial(const wchar_t* name, std::int32_t r, std::int32_t g, std::int32_t b, double roughness,
                         double alpha) {
    Material material;
    material.name = name;
    material.r = r;
    material.g = g;
    material.b = b;
    material.roughness = roughness;
    material.metallic = 0.0;
    material.alpha = alpha;
    material.emission = 0.0;
    return material;
}

Material brimholtBlue() { return makeKitMaterial(L"Brimholt Blue", 72, 132, 220, 0.55, 1.0); }
Material previewGlass() { return makeKitMaterial(L"Preview Glass", 142, 220, 255, 0.04, 0.42); }
Material capsuleGround() { return makeKitMaterial(L"Capsule Ground", 80, 180, 150, 0.6, 1.0); }

// The base material becomes the given one and the slot list one copy of it.
void giveMaterial(SceneObject& object, const Material& material) {
    object.material = material;
    // Replacing the whole slot list, not just slot 0, leaves exactly one slot equal to the base
    // material, and index 0 makes that slot the active one.
    object.materialSlots = {material};
    object.activeSlotIndex = 0;
}

SceneObject makeKitObject(const wchar_t* primitive, const wchar_t* name, Vec3 position, const Material& material) {
    SceneObject object = createSceneObject(ObjectKind::Mesh, primitive);
    object.name = name;
    object.transform.position = position;
    giveMaterial(object, material);
    return object;
}

}  // namespace

void applyPrimitiveKitCapsule() {
    SceneObject cube = makeKitObject(L"Cube", L"Capsule Cube", {-1.4, 0.5, 0}, brimholtBlue());
    SceneObject sphere = makeKitObject(L"Sphere", L"Capsule Sphere", {0, 0.8, 0}, previewGlass());
    SceneObject plane = makeKitObject(L"Plane", L"Capsule Ground Plane", {0, -0.05, 0}, capsuleGround());
    plane.transform.scale = {3.2, 1.0, 2.0};
    // The sphere's id is kept before the moves below, since the sphere object is moved-from once
    // appended and the selection is set only after all three are in.
    const std::wstring sphereId = sphere.id;
    appendSceneObject(std::move(cube));
    appendSceneObject(std::move(sphere));
    appendSceneObject(std::move(plane));
    appState.selectedObjectId = sphereId;
    // Runs after the selected object changes, so no component selection is left over from before.
    clearComponentSelection();
}

void applyObjectCapsule(const CapsuleRecord& capsule) {
    const std::wstring primitive = capsule.primitive.empty() ? std::wstring(L"Cube") : capsule.primitive;
    SceneObject object = createSceneObject(ObjectKind::Mesh, primitive);
    object.name = capsule.label;
    if (capsule.presetKey == L"Blue") {
        giveMaterial(object, brimholtBlue());
    } else if (capsule.presetKey == L"Glass") {
        giveMaterial(object, previewGlass());
    } else if (!capsule.presetKey.empty()) {
        giveMaterial(object, Material(object.material));  // any other key keeps the material, one slot
    }
    const std::size_t count = appState.project.scene.objects.size();
    // The scene count before the append spreads objects over five x positions: with 7 objects, 7 %
    // 5 = 2, so x = 1.35 + 0.70 = 2.05; counts 0 and 5 both give x = 1.35.
    object.transform.position = {1.35 + 0.35 * static_cast<double>(count % 5), 0.5, 0};
    // The id is read before the move into the scene; the selection names an object that the append
    // two lines later puts in place.
    appState.selectedObjectId = object.id;
    clearComponentSelection();
    appendSceneObject(std::move(object));
}

}  // namespace bh
