// Separate and Join through their commands on the default project: the objects they make,
// remove and select, what they carry, and what they refuse.
#include <gtest/gtest.h>

#include <algorithm>

#include "editMeshScene.h"
#include "meshFixtures.h"
#include "modelling/importedMeshSafety.h"
#include "modelling/meshSeparateJoin.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

using Indices = std::vector<std::int32_t>;
using MeshSeparateJoin = EditMeshSceneTest;

// Reports whether the id is listed in the scene's first collection, which is where these tests
// expect new objects to appear and removed ones to leave; it calls front(), so the scene must have
// at least one collection.
bool inMainCollection(const std::wstring& id) {
    const std::vector<std::wstring>& ids = appState.project.scene.collections.front().objectIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Faces 3 and 4 of the starter cube are split off. The source keeps its other four faces and all
// eight vertices. The new object takes the source's name with a suffix, its position and its slot
// count, and holds only the vertices its faces use.
TEST_F(MeshSeparateJoin, TopFaceOfTheCubeBecomesItsOwnObject) {
    const std::wstring cubeId = starterCubeId();
    selected().name = L"Cube";
    // Two slots make face 4's material index 1 valid, so the test can check that it is carried
    // into the part.
    selected().materialSlots.resize(2);
    selected().transform.position = {1, 2, 3};
    selected().meshData.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    selected().meshData.faces[4].uvIndices = {3, 2, 1, 0};
    selected().meshData.faces[4].materialIndex = 1;
    // Face 3 ends with no UV indices in the part, as the expected face({0, 1, 2, 3}) shows,
    // because its two-entry UV list does not cover its four corners.
    selected().meshData.faces[3].uvIndices = {0, 1};  // shorter than its corners
    enterEditMesh();
    appState.selectedFaces = {3, 4};
    meshSeparateFaces();

    const SceneObject& cube = *findObjectById(cubeId);
    EXPECT_EQ(cube.meshData.faces.size(), 4u);
    EXPECT_EQ(cube.meshData.vertices.size(), 8u);
    const SceneObject& part = selected();
    EXPECT_NE(part.id, cubeId);
    EXPECT_EQ(part.name, L"Cube Separate");
    EXPECT_EQ(part.transform.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(part.materialSlots.size(), cube.materialSlots.size());
    // Only the new object is marked as an edited mesh; the source keeps its primitive name even
    // though it lost two faces.
    EXPECT_EQ(part.mesh.primitive, L"Edited Mesh");
    EXPECT_EQ(cube.mesh.primitive, L"Cube");
    // Vertices in order of first use: face 3 [1, 5, 6, 2], then face 4 [2, 6, 7, 3].
    EXPECT_EQ(part.meshData.vertices.size(), 6u);
    ASSERT_EQ(part.meshData.faces.size(), 2u);
    EXPECT_EQ(part.meshData.faces[0], face({0, 1, 2, 3}));
    // Face 4 [2, 6, 7, 3] is renumbered by first use: face 3 already numbered 2 as 3 and 6 as 2,
    // then 7 becomes 4 and 3 becomes 5, giving [3, 2, 4, 5].
    EXPECT_EQ(part.meshData.faces[1], face({3, 2, 4, 5}, 1, {0, 1, 2, 3}));
    // UVs are also renumbered by first use. Face 4 names the source's UVs 3, 2, 1, 0, so the
    // part's list is the source's list reversed, and its UV indices become 0, 1, 2, 3.
    EXPECT_EQ(part.meshData.uvs, (std::vector<Vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    // Edit mode is kept, now on the new selected part, and the face selection is cleared because
    // its numbers belonged to the source.
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);
    EXPECT_TRUE(appState.selectedFaces.empty());
    EXPECT_TRUE(inMainCollection(part.id));
    EXPECT_EQ(appState.statusText, L"\u25CF  Separated selected faces into a new mesh object");

    // One undo reverses the whole separate: the part is gone, three objects remain and the cube
    // has all six faces again.
    undo();
    EXPECT_EQ(appState.project.scene.objects.size(), 3u);
    EXPECT_EQ(findObjectById(cubeId)->meshData.faces.size(), 6u);
}

// The part is created at the top level even when the source has a parent. Separating every
// remaining face, or no face at all, changes nothing.
TEST_F(MeshSeparateJoin, SeparateLeavesNoParentAndRefusesToEmptyTheSource) {
    const std::wstring groupId = addObject(ObjectKind::Group, L"Group");
    selected().parentId = groupId;
    enterEditMesh();
    appState.selectedFaces = {0};
    meshSeparateFaces();
    EXPECT_TRUE(selected().parentId.empty());

    // The first separate left the part selected, so the cube is selected again. It now has five
    // faces, and taking all five would leave it empty.
    appState.selectedObjectId = starterCubeId();
    enterEditMesh();
    appState.selectedFaces = {0, 1, 2, 3, 4};
    // Recorded so the test can show that a refused separate pushes no undo step.
    const std::size_t depth = undoDepth();
    meshSeparateFaces();
    EXPECT_EQ(appState.statusText, L"\u25CF  Mesh operation blocked: the mesh would be left without faces");
    EXPECT_EQ(undoDepth(), depth);
    EXPECT_EQ(selected().meshData.faces.size(), 5u);

    appState.selectedFaces.clear();
    meshSeparateFaces();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select faces to separate into a new mesh object");
}

// Join adds each other visible mesh into the selected one and deletes it. Vertices are shifted
// only by the difference in position, so the other object's 45-degree turn is ignored.
TEST_F(MeshSeparateJoin, JoinMovesOthersInByPositionOnlyAndRemovesThem) {
    const std::wstring cubeId = starterCubeId();
    const std::wstring otherId = addObject(ObjectKind::Mesh, L"Other");
    const std::wstring childId = addObject(ObjectKind::Empty, L"Child of other");
    // A child of the absorbed object must be left without a parent once that object is removed.
    findObjectById(childId)->parentId = otherId;
    SceneObject& other = *findObjectById(otherId);
    other.transform.position = selected().transform.position + Vec3{2, 0, 0};
    other.transform.rotation = {0, 45, 0};
    other.materialSlots.resize(3);
    other.meshData.faces[0].materialIndex = 2;
    other.meshData.faces[1].materialIndex = 1;
    // Both UV-mapped: the absorbed faces' UV indices move past the cube's 4 UVs (not its 8 vertices).
    other.meshData.uvs = {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}};
    other.meshData.faces[0].uvIndices = {2, 1, 0, 1};
    // Copied because the join removes the other object, which leaves the reference invalid.
    const MeshData otherMesh = other.meshData;
    selected().meshData.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    selected().meshData.faces[0].uvIndices = {0, 1, 2, 3};
    selected().materialSlots.resize(2);  // the joined faces' numbers now name the cube's slots
    enterEditMesh();
    meshJoinVisible();

    EXPECT_EQ(findObjectById(otherId), nullptr);
    EXPECT_FALSE(inMainCollection(otherId));
    EXPECT_TRUE(findObjectById(childId)->parentId.empty());
    const SceneObject& joined = *findObjectById(cubeId);
    ASSERT_EQ(joined.meshData.vertices.size(), 16u);
    // The other object's vertices follow the cube's eight, each moved by (2, 0, 0), the position
    // difference set above.
    for (std::size_t v = 0; v < 8; ++v) EXPECT_EQ(joined.meshData.vertices[8 + v], otherMesh.vertices[v] + (Vec3{2, 0, 0}));
    EXPECT_EQ(joined.meshData.faces[6].indices, (Indices{8, 9, 10, 11}));
    ASSERT_EQ(joined.meshData.uvs.size(), 7u);
    EXPECT_EQ(joined.meshData.uvs[4], (Vec2{0.1, 0.1}));
    EXPECT_EQ(joined.meshData.faces[0].uvIndices, (Indices{0, 1, 2, 3}));
    // The other object's face 0 UV indices {2, 1, 0, 1} are shifted past the cube's 4 UVs to {6,
    // 5, 4, 5}; the joined list holds 4 + 3 = 7 UVs.
    EXPECT_EQ(joined.meshData.faces[6].uvIndices, (Indices{6, 5, 4, 5}));
    // Face 1 of the other object had no UV indices and gets none, rather than pointing into the
    // cube's UVs.
    EXPECT_TRUE(joined.meshData.faces[7].uvIndices.empty());
    EXPECT_EQ(joined.meshData.faces[6].materialIndex, 1);  // clamped into the cube's two slots
    // Face 7 already named slot 1, which fits the cube's two slots, so it is kept as it is.
    EXPECT_EQ(joined.meshData.faces[7].materialIndex, 1);
    EXPECT_EQ(appState.selectedObjectId, cubeId);
    EXPECT_EQ(appState.statusText, L"\u25CF  Joined visible mesh objects into selected mesh");
    // The whole join, removal included, is a single undo step.
    EXPECT_EQ(undoDepth(), 1u);
}

// Locked, hidden, child-of-target and non-mesh objects are all passed over, which leaves nothing
// to join.
TEST_F(MeshSeparateJoin, JoinSkipsWhatItMayNotTakeAndRefusesOverBudget) {
    const std::wstring cubeId = starterCubeId();
    findObjectById(addObject(ObjectKind::Mesh, L"Locked"))->locked = true;
    findObjectById(addObject(ObjectKind::Mesh, L"Hidden"))->visible = false;
    findObjectById(addObject(ObjectKind::Mesh, L"Child"))->parentId = cubeId;
    addObject(ObjectKind::Curve, L"Curve");
    enterEditMesh();
    meshJoinVisible();
    EXPECT_EQ(appState.statusText, L"\u25CF  No other visible mesh objects available to join");
    EXPECT_EQ(undoDepth(), 0u);

    // Big has 60000 - 8 + 1 = 59993 vertices. With the cube's 8, the joined mesh would hold 60001,
    // one past 60000, so the join is refused with the budget status.
    findObjectById(addObject(ObjectKind::Mesh, L"Big"))->meshData.vertices.resize(60000 - 8 + 1);
    meshJoinVisible();
    EXPECT_EQ(appState.statusText, kMeshEditBudgetStatus);
    EXPECT_EQ(undoDepth(), 0u);
    // Neither refusal removes anything: the default project's three objects plus the five added
    // here remain.
    EXPECT_EQ(appState.project.scene.objects.size(), 3u + 5u);
}

// An object marked as a converted editable import is checked against the imported-mesh budget
// before it is joined, first on its own and then as part of the joined total.
TEST_F(MeshSeparateJoin, JoinCountsAnImportedMeshAgainstItsComponentBudget) {
    const std::wstring importId = addObject(ObjectKind::Mesh, L"Import");
    const std::wstring secondId = addObject(ObjectKind::Mesh, L"Second import");
    // Hidden so that the first join meets only the large import.
    findObjectById(secondId)->visible = false;  // joined only in the second part
    SceneObject& imported = *findObjectById(importId);
    imported.objectCapsuleId = L"phase65-gltf-import";
    imported.importedMeshConvertedEditable = true;
    imported.meshData.vertices.resize(50000, Vec3{0.1, 0.1, 0.1});
    enterEditMesh();
    meshJoinVisible();
    EXPECT_EQ(appState.statusText,
              L"\u25CF  " + formatImportedBudgetReason(50000, imported.meshData.edges.size(), 6));
    EXPECT_NE(findObjectById(importId), nullptr);
    EXPECT_EQ(undoDepth(), 0u);

    // Two small imports that pass alone but not together.
    imported.meshData.vertices.resize(9000);
    SceneObject& second = *findObjectById(secondId);
    second.visible = true;
    second.objectCapsuleId = L"phase65-gltf-import";
    second.importedMeshConvertedEditable = true;
    second.meshData.vertices.resize(9000, Vec3{0.2, 0.2, 0.2});
    meshJoinVisible();
    // The reason now carries the joined totals: 9000 + 9000 + the cube's 8 vertices gives 18008,
    // with the edges and faces of all three meshes.
    EXPECT_EQ(appState.statusText, L"\u25CF  " + formatImportedBudgetReason(18008, 36, 18));

    // A read-only import is not joined either.
    second.meshData.vertices.resize(8);
    imported.meshData.vertices.resize(8);
    imported.importedMeshConvertedEditable = false;
    imported.importedMeshReadOnly = true;
    meshJoinVisible();
    std::wstring reason;
    // The expected text comes from the same check the join applies to the import, so the test does
    // not have to spell it out.
    canEditMeshComponents(imported, &reason);
    EXPECT_EQ(appState.statusText, L"\u25CF  " + reason);
    EXPECT_EQ(undoDepth(), 0u);
}

}  // namespace
}  // namespace bh
