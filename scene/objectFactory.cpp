/*
 * Builds new scene objects and their ids. createSceneObject takes a fresh "obj-" id from the
 * counter in appState and fills in defaults for its kind: transform, camera, light, primitive,
 * base material or curve. It then rebuilds the mesh, the curve tessellation and the material
 * slots. appendSceneObject stores the object and lists its id in the first collection.
 * computeNextObjectNumber rebuilds the counter from the ids already in a scene.
 */
#include "scene/objectFactory.h"

#include <algorithm>

#include "scene/appState.h"
#include "scene/curveData.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "scene/primitiveMeshes.h"
#include "scene/text.h"

namespace bh {
namespace {

const wchar_t* const kObjectIdPrefix = L"obj-";

// For example, 12 becomes "obj-12".
std::wstring makeObjectId(std::int64_t number) { return kObjectIdPrefix + formatInteger(number); }

bool sceneHasObjectId(const Scene& scene, const std::wstring& id) {
    return std::any_of(scene.objects.begin(), scene.objects.end(),
                       [&](const SceneObject& o) { return o.id == id; });
}

Material makeBaseMaterial(std::int32_t r, std::int32_t g, std::int32_t b, double roughness) {
    Material m;
    m.r = r;
    m.g = g;
    m.b = b;
    m.roughness = roughness;
    return m;
}

bool isMeshPrimitiveName(const std::wstring& name) {
    return name == L"Plane" || name == L"Sphere" || name == L"Cylinder" || name == L"Cone" ||
           name == L"Torus" || name == L"Cube";
}

Material primitiveBaseMaterial(const std::wstring& primitive) {
    if (primitive == L"Plane") return makeBaseMaterial(80, 180, 150, 0.55);
    if (primitive == L"Sphere") return makeBaseMaterial(180, 110, 230, 0.55);
    if (primitive == L"Cylinder") return makeBaseMaterial(225, 150, 70, 0.55);
    if (primitive == L"Cone") return makeBaseMaterial(220, 95, 85, 0.55);
    if (primitive == L"Torus") return makeBaseMaterial(100, 205, 240, 0.5);
    // "Cube" and any name not matched above get the blue default.
    return makeBaseMaterial(72, 132, 220, 0.55);
}

void applyLightDefaults(SceneObject& object) {
    const std::wstring& name = object.name;
    LightSettings& light = object.light;
    // The first word found picks the type, checked in this order, so "Directional Spot" becomes
    // Directional. A name with none of the words, such as "Lamp", becomes a Point light.
    if (containsText(name, L"Directional")) {
        light.type = L"Directional";
    } else if (containsText(name, L"Spot")) {
        light.type = L"Spot";
    } else if (containsText(name, L"Area")) {
        light.type = L"Area";
    } else {
        light.type = L"Point";
    }
    // Shared defaults are set first; Directional then overrides intensity to 1.2 and range to 50,
    // and Area overrides intensity to 3.0 and size to 2.5.
    light.spotAngle = 35.0;
    light.intensity = 2.5;
    light.range = 10.0;
    light.areaSize = 1.0;
    if (light.type == L"Directional") {
        light.intensity = 1.2;
        light.range = 50.0;
    } else if (light.type == L"Area") {
        light.intensity = 3.0;
        light.areaSize = 2.5;
    }
    object.transform.position = {3, 4, -3};
    const bool aimed = light.type == L"Directional" || light.type == L"Spot";
    // Directional and spot lights are tilted by -35 on x and y; point and area lights keep zero
    // rotation.
    object.transform.rotation = aimed ? Vec3{-35, -35, 0} : Vec3{0, 0, 0};
}

}  // namespace

std::wstring nextObjectId() {
    AppState& state = appState;
    for (;;) {
        // A counter below 1 restarts at 1, and each pass consumes a number. With the counter at 3
        // and "obj-3" already present, this returns "obj-4" and leaves the counter at 5.
        const std::int64_t number = std::max<std::int64_t>(state.nextObjectNumber, 1);
        state.nextObjectNumber = number + 1;
        std::wstring id = makeObjectId(number);
        if (!sceneHasObjectId(state.project.scene, id)) return id;
    }
}

std::int64_t computeNextObjectNumber(const Scene& scene) {
    std::int64_t largest = 0;
    for (const SceneObject& object : scene.objects) {
        // Only ids that begin with "obj-" count; other ids are ignored.
        if (object.id.size() < 4 || object.id.compare(0, 4, kObjectIdPrefix) != 0) continue;
        const std::optional<std::int64_t> number =
            parseInt64Prefix(std::wstring_view(object.id).substr(4));
        // The suffix is read as a prefix, so "obj-7b" counts as 7 and "obj-x" not at all. Numbers
        // at or above kMaxObjectNumber are skipped.
        if (!number || *number >= kMaxObjectNumber) continue;
        largest = std::max(largest, *number);
    }
    // An empty scene gives 1; a largest id of "obj-9" gives 10.
    return largest + 1;
}

void recomputeNextObjectId() { appState.nextObjectNumber = computeNextObjectNumber(appState.project.scene); }

SceneObject* findObjectById(const std::wstring& id) {
    for (SceneObject& object : appState.project.scene.objects) {
        // The first match wins, so with duplicate ids the earliest object is returned. The pointer
        // points into the object vector.
        if (object.id == id) return &object;
    }
    return nullptr;
}

void addToMainCollection(const std::wstring& objectId) {
    std::vector<Collection>& collections = appState.project.scene.collections;
    // A collection is created when none exists, and each id is listed at most once.
    if (collections.empty()) collections.push_back(Collection());
    std::vector<std::wstring>& ids = collections.front().objectIds;
    if (std::find(ids.begin(), ids.end(), objectId) == ids.end()) ids.push_back(objectId);
}

void appendSceneObject(SceneObject object) {
    const std::wstring id = object.id;
    appState.project.scene.objects.push_back(std::move(object));
    addToMainCollection(id);
}

SceneObject createSceneObject(ObjectKind kind, const std::wstring& name) {
    SceneObject object;
    object.id = nextObjectId();
    object.name = name;
    object.kind = kind;
    // Every new object records "col-001", whatever the collection list holds.
    object.collectionId = L"col-001";
    switch (kind) {
        case ObjectKind::Camera:
            object.transform.position = {0, 2, -6};
            object.transform.rotation = {-15, 0, 0};
            object.camera.fov = 50.0;
            object.camera.aspect = 1.7777777777777777;
            break;
        case ObjectKind::Light:
            applyLightDefaults(object);
            break;
        case ObjectKind::Empty:
            object.transform.position = {0, 0, 0};
            break;
        case ObjectKind::Text:
            object.mesh.primitive = L"Text";
            object.material = makeBaseMaterial(245, 230, 120, 0.35);
            break;
        case ObjectKind::Curve:
            object.mesh.primitive = L"Curve";
            object.material = makeBaseMaterial(105, 210, 255, 0.4);
            applyDefaultCurve(object, name);
            break;
        case ObjectKind::Group:
            object.mesh.primitive = L"Group";
            object.material = makeBaseMaterial(120, 170, 255, 0.4);
            break;
        case ObjectKind::Mesh:
        default:  // a kind value from outside the named ones is made as a mesh
            // Any other name gets a Cube mesh but keeps its own name, so "Box" is a cube named
            // "Box".
            object.mesh.primitive = isMeshPrimitiveName(name) ? name : std::wstring(L"Cube");
            object.material = primitiveBaseMaterial(object.mesh.primitive);
            break;
    }
    // The rebuilds run after the switch, once the primitive, material and curve are set; the slots
    // are normalized last.
    rebuildObjectMesh(object);
    if (kind == ObjectKind::Curve) rebuildCurveTessellation(object);
    normalizeMaterialSlots(object);
    return object;
}

}  // namespace bh
