// The centre of the visible scene: positions of visible objects and the two transformed stored
// corners of usable meshes; hidden objects and hidden ancestors count for nothing.
#include <gtest/gtest.h>

#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "scene/sceneBounds.h"

namespace bh {
namespace {

class SceneBoundsTest : public testing::Test {
protected:
    void SetUp() override { appState.project = Project{}; }
    void TearDown() override { appState.project = Project{}; }

    SceneObject& add(ObjectKind kind, const std::wstring& id, Vec3 position) {
        SceneObject object;
        object.id = id;
        object.kind = kind;
        object.transform.position = position;
        rebuildObjectMesh(object);  // a unit cube for a Mesh, no geometry for other kinds
        appState.project.scene.objects.push_back(object);
        return appState.project.scene.objects.back();
    }
};

TEST_F(SceneBoundsTest, NothingVisibleGivesTheOrigin) {
    EXPECT_EQ(sceneBoundsCenter(), (Vec3{0, 0, 0}));
    add(ObjectKind::Empty, L"a", {5, 5, 5}).visible = false;
    EXPECT_EQ(sceneBoundsCenter(), (Vec3{0, 0, 0}));
}

TEST_F(SceneBoundsTest, PositionsAndTransformedMeshCornersMakeTheBox) {
    add(ObjectKind::Empty, L"a", {-4, 0, 2});
    add(ObjectKind::Light, L"b", {2, 6, 2});
    EXPECT_EQ(sceneBoundsCenter(), (Vec3{-1, 3, 2}));

    // A cube scaled by 4 at (10, 0, 0): its stored corners (±0.5) reach 8 and 12.
    SceneObject& cube = add(ObjectKind::Mesh, L"c", {10, 0, 0});
    ASSERT_TRUE(hasUsableMesh(cube));
    cube.transform.scale = {4, 4, 4};
    const Vec3 center = sceneBoundsCenter();
    EXPECT_DOUBLE_EQ(center.x, (-4 + 12) / 2.0);
    EXPECT_DOUBLE_EQ(center.y, (-2 + 6) / 2.0);
    EXPECT_DOUBLE_EQ(center.z, (-2 + 2) / 2.0 + 0.0);

    // A hidden parent hides its child: only the Empty and the Light remain.
    SceneObject& group = add(ObjectKind::Group, L"g", {100, 100, 100});
    group.visible = false;
    appState.project.scene.objects[2].parentId = L"g";
    EXPECT_EQ(sceneBoundsCenter(), (Vec3{-1, 3, 2}));
}

}  // namespace
}  // namespace bh
