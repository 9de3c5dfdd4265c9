/*
 * Checks the object factory: createSceneObject builds an object from a kind and a name and draws
 * its id from appState.nextObjectNumber without adding it to the scene. The id helpers come next:
 * recomputeNextObjectId sets the counter from existing obj- ids, and nextObjectId skips ids
 * already in use. Lookup by id and the main collection close the file. Tests share the
 * AppStateTest fixture and fill the scene through addBareObject.
 */
#include <gtest/gtest.h>

#include "appStateFixture.h"
#include "scene/objectFactory.h"

namespace bh {
namespace {

using ObjectFactoryTest = AppStateTest;

TEST_F(ObjectFactoryTest, MeshPrimitivesAndColours) {
    // The name picks the primitive by exact, case-sensitive match; Monkey and lower-case sphere
    // fall back to the Cube primitive, colour and 6 faces. Only the torus uses roughness 0.5.
    const struct {
        const wchar_t* name;
        const wchar_t* primitive;
        int r, g, b;
        double roughness;
        std::int32_t faces;
    } cases[] = {
        {L"Cube", L"Cube", 72, 132, 220, 0.55, 6},      {L"Plane", L"Plane", 80, 180, 150, 0.55, 1},
        {L"Sphere", L"Sphere", 180, 110, 230, 0.55, 72}, {L"Cylinder", L"Cylinder", 225, 150, 70, 0.55, 20},
        {L"Cone", L"Cone", 220, 95, 85, 0.55, 19},       {L"Torus", L"Torus", 100, 205, 240, 0.5, 128},
        {L"Monkey", L"Cube", 72, 132, 220, 0.55, 6},     {L"sphere", L"Cube", 72, 132, 220, 0.55, 6},
    };
    // Eight cases starting at 7 consume ids obj-7 to obj-14 and leave the counter at 15.
    appState.nextObjectNumber = 7;
    std::int64_t expectedNumber = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const SceneObject o = createSceneObject(ObjectKind::Mesh, c.name);
        EXPECT_EQ(o.id, L"obj-" + std::to_wstring(expectedNumber++));
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.kind, ObjectKind::Mesh);
        EXPECT_EQ(o.collectionId, L"col-001");
        EXPECT_EQ(o.mesh.primitive, c.primitive);
        EXPECT_EQ(o.mesh.faces, c.faces);
        EXPECT_EQ(o.material.r, c.r);
        EXPECT_EQ(o.material.g, c.g);
        EXPECT_EQ(o.material.b, c.b);
        EXPECT_EQ(o.material.roughness, c.roughness);
        EXPECT_EQ(o.material.name, L"Material");
        ASSERT_EQ(o.materialSlots.size(), 1u);
        // One material slot equal to the base material, with six texture maps.
        EXPECT_EQ(o.materialSlots[0], o.material);
        EXPECT_EQ(o.material.textureMaps.size(), 6u);
    }
    EXPECT_EQ(appState.nextObjectNumber, expectedNumber);
    EXPECT_TRUE(appState.project.scene.objects.empty());  // the factory adds nothing
}

TEST_F(ObjectFactoryTest, LightsFromTheirNames) {
    // Light type follows the name case-sensitively: Key Spot is a spot, lower-case spot stays a
    // point, and Area Directional is directional, so Directional wins over Area. Spot and
    // directional lights are aimed with rotation {-35, -35, 0}; directional ones get intensity 1.2
    // and range 50, area ones intensity 3 and area size 2.5.
    const struct {
        const wchar_t* name;
        const wchar_t* type;
        double intensity, range, areaSize;
        Vec3 rotation;
    } cases[] = {
        {L"Point Light", L"Point", 2.5, 10, 1, {0, 0, 0}},
        {L"Key Spot", L"Spot", 2.5, 10, 1, {-35, -35, 0}},
        {L"spot", L"Point", 2.5, 10, 1, {0, 0, 0}},
        {L"Directional Light", L"Directional", 1.2, 50, 1, {-35, -35, 0}},
        {L"Area Directional", L"Directional", 1.2, 50, 1, {-35, -35, 0}},
        {L"Area Light", L"Area", 3.0, 10, 2.5, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const SceneObject o = createSceneObject(ObjectKind::Light, c.name);
        EXPECT_EQ(o.light.type, c.type);
        EXPECT_EQ(o.light.intensity, c.intensity);
        EXPECT_EQ(o.light.range, c.range);
        EXPECT_EQ(o.light.areaSize, c.areaSize);
        EXPECT_EQ(o.light.spotAngle, 35.0);
        EXPECT_EQ(o.light.r, 255);
        // Every light starts at {3, 4, -3} with no mesh geometry.
        EXPECT_EQ(o.transform.position, (Vec3{3, 4, -3}));
        EXPECT_EQ(o.transform.rotation, c.rotation);
        EXPECT_TRUE(o.meshData.vertices.empty());
        EXPECT_EQ(o.material.r, 72);  // lights keep the default base material
    }
}

TEST_F(ObjectFactoryTest, OtherKinds) {
    const SceneObject camera = createSceneObject(ObjectKind::Camera, L"Camera");
    EXPECT_EQ(camera.transform.position, (Vec3{0, 2, -6}));
    EXPECT_EQ(camera.transform.rotation, (Vec3{-15, 0, 0}));
    // A camera keeps default settings and zero vertex and face counts.
    EXPECT_EQ(camera.camera, CameraSettings());
    EXPECT_EQ(camera.mesh.vertices + camera.mesh.faces, 0);

    const SceneObject text = createSceneObject(ObjectKind::Text, L"Title");
    EXPECT_EQ(text.mesh.primitive, L"Text");
    EXPECT_EQ(text.mesh.faces, 1);
    EXPECT_EQ(text.material.r, 245);
    EXPECT_EQ(text.material.roughness, 0.35);

    const SceneObject curve = createSceneObject(ObjectKind::Curve, L"Circle");
    EXPECT_EQ(curve.mesh.primitive, L"Curve");
    EXPECT_EQ(curve.curveData.type, L"Circle");
    // A Circle curve is tessellated into 64 points and has no mesh faces.
    EXPECT_EQ(curve.curveData.tessellation.size(), 64u);
    EXPECT_EQ(curve.material.b, 255);
    EXPECT_EQ(curve.material.roughness, 0.4);
    EXPECT_TRUE(curve.meshData.faces.empty());

    const SceneObject group = createSceneObject(ObjectKind::Group, L"Group");
    EXPECT_EQ(group.mesh.primitive, L"Group");
    EXPECT_EQ(group.material.g, 170);
    EXPECT_EQ(group.mesh.faces, 0);

    const SceneObject empty = createSceneObject(ObjectKind::Empty, L"Empty");
    EXPECT_EQ(empty.mesh.primitive, L"Cube");  // the summary label is untouched for empties
    EXPECT_EQ(empty.mesh.faces, 0);

    // An unknown kind value is kept as is, and the name becomes the primitive label.
    const SceneObject odd = createSceneObject(static_cast<ObjectKind>(42), L"Sphere");
    EXPECT_EQ(odd.mesh.primitive, L"Sphere");
    EXPECT_EQ(odd.kind, static_cast<ObjectKind>(42));
}

TEST_F(ObjectFactoryTest, RecomputeCounterFromIds) {
    // Only ids starting obj- count. The number is read from the front, accepting leading blanks
    // and a sign and ignoring trailing text, so obj-12a counts as 12 and the mixed case gives 12 +
    // 1 = 13. Negative numbers and ids with no number are skipped, as are values that overflow 64
    // bits or whose successor would. With nothing counted, the counter is 1.
    const struct {
        const char* what;
        std::vector<std::wstring> ids;
        std::int64_t next;
    } cases[] = {
        {"mixed ids", {L"obj-3", L"obj-12a", L"mesh-40", L"obj-x", L"obj-"}, 13},
        {"no objects", {}, 1},
        {"negative only", {L"obj--5"}, 1},
        {"leading blank and sign", {L"obj- +9"}, 10},
        {"beyond 32 bits", {L"obj-2147483647"}, 2147483648LL},
        {"far beyond 32 bits", {L"obj-99999999999"}, 100000000000LL},
        {"beyond 64 bits skipped", {L"obj-99999999999999999999", L"obj-4"}, 5},
        {"beyond the counter's range skipped", {L"obj-9223372036854775807", L"obj-2"}, 3},
        {"duplicates", {L"obj-5", L"obj-5"}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        appState.project.scene.objects.clear();
        for (const std::wstring& id : c.ids) addBareObject(id, ObjectKind::Mesh);
        recomputeNextObjectId();
        EXPECT_EQ(appState.nextObjectNumber, c.next);
    }
}

TEST_F(ObjectFactoryTest, NextIdNeverRepeatsAnExistingId) {
    // The counter passes 2^31 - 1 without wrapping.
    addBareObject(L"obj-2147483647", ObjectKind::Mesh);
    recomputeNextObjectId();
    EXPECT_EQ(nextObjectId(), L"obj-2147483648");
    EXPECT_EQ(nextObjectId(), L"obj-2147483649");

    appState.project.scene.objects.clear();
    addBareObject(L"obj-5", ObjectKind::Mesh);
    addBareObject(L"obj-6", ObjectKind::Mesh);
    addBareObject(L"obj-5", ObjectKind::Mesh);
    // With the counter at 4, obj-4 is free and used; 5 and 6 are taken, so the next call skips to
    // obj-7 and leaves the counter at 8.
    appState.nextObjectNumber = 4;  // e.g. a counter restored from an older snapshot
    EXPECT_EQ(nextObjectId(), L"obj-4");
    EXPECT_EQ(nextObjectId(), L"obj-7");
    EXPECT_EQ(appState.nextObjectNumber, 8);
}

TEST_F(ObjectFactoryTest, FindAndMainCollection) {
    addBareObject(L"obj-1", ObjectKind::Mesh);
    addBareObject(L"Obj-2", ObjectKind::Mesh);
    addBareObject(L"obj-1", ObjectKind::Light);
    // Lookup is exact and case-sensitive with no trimming, and returns the first of duplicate ids.
    EXPECT_EQ(findObjectById(L"obj-1"), &appState.project.scene.objects[0]);
    EXPECT_EQ(findObjectById(L"obj-2"), nullptr);
    EXPECT_EQ(findObjectById(L"obj-1 "), nullptr);
    EXPECT_EQ(findObjectById(L""), nullptr);

    // With no collection, the first add creates col-001 named Main Collection; a repeated id is
    // not added twice.
    addToMainCollection(L"obj-1");
    ASSERT_EQ(appState.project.scene.collections.size(), 1u);
    EXPECT_EQ(appState.project.scene.collections[0].id, L"col-001");
    EXPECT_EQ(appState.project.scene.collections[0].name, L"Main Collection");
    addToMainCollection(L"obj-1");
    EXPECT_EQ(appState.project.scene.collections[0].objectIds, (std::vector<std::wstring>{L"obj-1"}));

    // After renaming the first collection's id and adding a second collection, ids still go to
    // index 0, so the main collection is the first one whatever its id.
    appState.project.scene.collections[0].id = L"col-777";
    appState.project.scene.collections.push_back(Collection());
    addToMainCollection(L"Obj-2");
    EXPECT_EQ(appState.project.scene.collections[0].objectIds, (std::vector<std::wstring>{L"obj-1", L"Obj-2"}));
    EXPECT_TRUE(appState.project.scene.collections[1].objectIds.empty());
}

}  // namespace
}  // namespace bh
