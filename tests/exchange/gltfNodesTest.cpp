#include <gtest/gtest.h>

#include <cmath>

#include "scene/meshData.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfNodesTest = ExchangeFilesTest;

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST_F(GltfNodesTest, NamesMeshesAndChildren) {
    const GltfImportDocument d = loadGltf(
        R"({"nodes":[{"children":[3,-1,12],"mesh":2.9},{"name":""},{},{"name":"Wheel \"L\"","mesh":0},)"
        R"({"children":[3]}]})");
    ASSERT_EQ(d.nodes.size(), 5u);
    EXPECT_EQ(d.nodes[0].name, L"glTF Node 1");
    EXPECT_EQ(d.nodes[0].mesh, 2);
    EXPECT_EQ(d.nodes[0].children, (std::vector<std::int32_t>{3, -1, 12}));
    EXPECT_EQ(d.nodes[1].name, L"");
    EXPECT_EQ(d.nodes[2].name, L"glTF Node 3");
    EXPECT_EQ(d.nodes[2].mesh, -1);
    EXPECT_EQ(d.nodes[3].name, L"Wheel \"L\"");
    EXPECT_EQ(d.nodes[3].parent, 4);  // the later claim wins
    EXPECT_EQ(d.nodes[0].parent, -1);
}

// Parents' transforms are baked in: a child of a root turned 90 degrees about glTF's Y and
// scaled by 2 sits where other tools draw it, and draws its mesh there too.
TEST_F(GltfNodesTest, ParentTransformsAreBakedIntoEachNode) {
    const GltfImportDocument d = loadGltf(
        R"({"nodes":[{"name":"root","children":[1],"translation":[1,0,0],"scale":[2,2,2],)"
        R"("rotation":[0,0.7071067811865476,0,0.7071067811865476]},)"
        R"({"name":"child","translation":[0,0,1],"rotation":[0.7071067811865476,0,0,0.7071067811865476]}]})");
    ASSERT_EQ(d.nodes.size(), 2u);
    const Transform& root = d.nodes[0].transform;
    EXPECT_EQ(root.position, (Vec3{1, 0, 0}));
    EXPECT_EQ(root.rotation, (Vec3{0, -90, 0}));
    EXPECT_EQ(root.scale, (Vec3{2, 2, 2}));
    const Transform& child = d.nodes[1].transform;
    expectNear(child.position, {3, 0, 0});  // glTF (1,0,0) + RotY90 * (0,0,2) = (3,0,0)
    EXPECT_EQ(child.scale, (Vec3{2, 2, 2}));
    // The child's local +y (turned to glTF +z by its own X turn, then to +x by the root) ends up
    // along the scene's +x, scaled by 2.
    SceneObject object;
    object.transform = child;
    expectNear(objectLocalToWorld(object, {0, 1, 0}), {5, 0, 0});
    EXPECT_FALSE(hasWarning(d, L"Node"));
}

// A matrix is taken whole (translation, rotation and scale); shear gets a warning; a cycle of
// parents is broken once, so every walk of the hierarchy ends.
TEST_F(GltfNodesTest, MatricesShearAndCycles) {
    const GltfImportDocument d = loadGltf(
        R"({"nodes":[{"name":"m","matrix":[0,0,-3,0, 0,3,0,0, 3,0,0,0, 5,6,7,1]},)"
        R"({"name":"stretched","scale":[1,4,1],"children":[2]},{"name":"tilted","rotation":[0,0,0.3826834323650898,0.9238795325112867]},)"
        R"({"name":"a","children":[4]},{"name":"b","children":[3]}]})");
    ASSERT_EQ(d.nodes.size(), 5u);
    EXPECT_EQ(d.nodes[0].transform.position, (Vec3{5, 6, -7}));
    EXPECT_EQ(d.nodes[0].transform.rotation, (Vec3{0, -90, 0}));
    EXPECT_EQ(d.nodes[0].transform.scale, (Vec3{3, 3, 3}));
    EXPECT_TRUE(d.nodes[0].hasMatrix);
    EXPECT_TRUE(hasWarning(d, L"shear or a flattened axis); the nearest such transform is used: tilted"));
    EXPECT_TRUE(hasWarning(d, L"Node hierarchy cycle broken; node is imported as a root: "));
    EXPECT_TRUE((d.nodes[3].parent == -1) != (d.nodes[4].parent == -1));
}

// Only the default scene's trees come in: "scene", else the first scene; every node when the
// file has no scenes. Each node is listed as name<parent (or its name alone for a root).
TEST_F(GltfNodesTest, OnlyTheDefaultScenesTreesAreImported) {
    const std::string nodes =
        R"("nodes":[{"name":"A","children":[1]},{"name":"A1"},{"name":"B","children":[3]},{"name":"B1"},{"name":"Loose"},)"
        R"({"name":"Loop","children":[5]}])";
    const struct {
        const char* what;
        std::string scenes;
        std::vector<std::wstring> imported;
        const wchar_t* warning;
    } cases[] = {
        {"second scene chosen", R"("scene":1,"scenes":[{"nodes":[0]},{"nodes":[2]}],)", {L"B", L"B1<B"},
         L"Only the file's default scene is imported; 4 node(s) outside it were left out."},
        {"no scene named: the first", R"("scenes":[{"nodes":[0]},{"nodes":[2]}],)", {L"A", L"A1<A"},
         L"Only the file's default scene is imported; 4 node(s) outside it were left out."},
        {"no scenes: every node", "", {L"A", L"A1<A", L"B", L"B1<B", L"Loose", L"Loop"}, nullptr},
        {"an empty scenes array: every node", R"("scenes":[],)", {L"A", L"A1<A", L"B", L"B1<B", L"Loose", L"Loop"}, nullptr},
        {"two roots", R"("scene":0,"scenes":[{"nodes":[2,0,2]}],)", {L"A", L"A1<A", L"B", L"B1<B"},
         L"Only the file's default scene is imported; 2 node(s) outside it were left out."},
        {"a child as root, bad roots ignored", R"("scenes":[{"nodes":[3,99,-1,"x"]}],)", {L"B1"},
         L"Only the file's default scene is imported; 5 node(s) outside it were left out."},
        {"an empty scene", R"("scenes":[{}],)", {}, L"Only the file's default scene is imported; 6 node(s) outside it were left out."},
        {"a node that is its own child", R"("scenes":[{"nodes":[5]}],)", {L"Loop"},
         L"Node hierarchy cycle broken; node is imported as a root: Loop"},
        {"a scene index out of range", R"("scene":4,"scenes":[{"nodes":[4]}],)", {L"Loose"},
         L"The default scene index names no scene; the first scene is imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GltfImportDocument d = loadGltf("{" + c.scenes + nodes + "}");
        std::vector<std::wstring> imported;
        for (const GltfImportNode& node : d.nodes) {
            imported.push_back(node.parent < 0 ? node.name : node.name + L"<" + d.nodes[static_cast<std::size_t>(node.parent)].name);
        }
        EXPECT_EQ(imported, c.imported);
        EXPECT_TRUE(d.fileHasNodes);
        if (c.warning) {
            EXPECT_TRUE(hasWarning(d, c.warning));
        } else {
            EXPECT_FALSE(hasWarning(d, L"scene"));
        }
    }
}

}  // namespace
}  // namespace bh
