#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/exportScope.h"
#include "exchange/meshOrientation.h"
#include "scene/appState.h"
#include "scene/objectFactory.h"
#include "scene/primitiveMeshes.h"
#include "scene/text.h"
#include "tests/scene/appStateFixture.h"

namespace bh {
namespace {

using ExportScopeTest = AppStateTest;

SceneObject& addObject(ObjectKind kind, const std::wstring& name) {
    appState.project.scene.objects.push_back(createSceneObject(kind, name));
    return appState.project.scene.objects.back();
}

std::vector<std::wstring> targetNames(const ExportScope& scope) {
    std::vector<std::wstring> names;
    for (const SceneObject* o : scope.targets) names.push_back(o->name);
    return names;
}

TEST_F(ExportScopeTest, SelectionFirstThenVisibleMeshes) {
    appState.project.scene.objects.clear();
    const std::wstring camera = addObject(ObjectKind::Camera, L"Camera").id;
    addObject(ObjectKind::Mesh, L"Cube");
    addObject(ObjectKind::Mesh, L"Sphere");
    addObject(ObjectKind::Curve, L"Curve");
    addObject(ObjectKind::Light, L"Light");
    SceneObject& group = addObject(ObjectKind::Group, L"Group");
    group.visible = false;
    const std::wstring groupId = group.id;
    SceneObject& hidden = addObject(ObjectKind::Mesh, L"Cone");
    hidden.parentId = groupId;
    const std::wstring hiddenId = hidden.id;
    const std::wstring text = addObject(ObjectKind::Text, L"Text").id;

    appState.selectedObjectId = camera;
    EXPECT_EQ(targetNames(collectExportTargets()), (std::vector<std::wstring>{L"Cube", L"Sphere", L"Text"}));
    appState.selectedObjectId = hiddenId;
    EXPECT_EQ(targetNames(collectExportTargets()), (std::vector<std::wstring>{L"Cube", L"Sphere", L"Text"}));
    appState.selectedObjectId = text;
    EXPECT_EQ(targetNames(collectExportTargets()), std::vector<std::wstring>{L"Text"});
}

// Nothing is left out silently: objects past 256 and meshes over the size cap are counted.
TEST_F(ExportScopeTest, LeftOutObjectsAreCounted) {
    appState.project.scene.objects.clear();
    SceneObject& big = addObject(ObjectKind::Mesh, L"Big");
    big.meshData.vertices.resize(120001);
    SceneObject& edge = addObject(ObjectKind::Mesh, L"Edge");
    edge.meshData.vertices.resize(120000);
    EXPECT_FALSE(isExportableMeshObject(appState.project.scene.objects[0]));
    EXPECT_TRUE(isExportableMeshObject(appState.project.scene.objects[1]));
    for (int i = 0; i < 299; ++i) addObject(ObjectKind::Mesh, L"Cube");
    const ExportScope scope = collectExportTargets();
    EXPECT_EQ(scope.targets.size(), 256u);
    EXPECT_EQ(scope.targets.front()->name, L"Edge");
    EXPECT_EQ(scope.leftOutOverCount, 44);
    EXPECT_EQ(scope.leftOutTooLarge, 1);
    EXPECT_EQ(describeLeftOutTargets(scope),
              L" 44 object(s) left out beyond the 256-object export budget. 1 mesh(es) left out for more than 120000 "
              L"vertices or faces.");
}

std::vector<bool> computeOutwardFaceFlips(const MeshData& mesh) {
    std::vector<bool> flips;
    for (FaceExport f : orientFacesOutward(mesh)) flips.push_back(f == FaceExport::Reverse);
    return flips;
}

std::size_t countFlips(const std::vector<bool>& flips) {
    std::size_t n = 0;
    for (bool f : flips) n += f;
    return n;
}

// Closed meshes end up enclosing their volume the way the scene's cube does; faces that
// disagree with their neighbours are turned; open surfaces keep their majority.
TEST(MeshOrientationTest, FacesAreTurnedOutward) {
    const MeshData cube = makePrimitiveMeshData(L"Cube");
    EXPECT_EQ(countFlips(computeOutwardFaceFlips(cube)), 0u);

    MeshData oneWrong = cube;
    std::reverse(oneWrong.faces[2].indices.begin(), oneWrong.faces[2].indices.end());
    const std::vector<bool> fixed = computeOutwardFaceFlips(oneWrong);
    EXPECT_EQ(countFlips(fixed), 1u);
    EXPECT_TRUE(fixed[2]);

    MeshData inside = cube;
    for (MeshFace& f : inside.faces) std::reverse(f.indices.begin(), f.indices.end());
    EXPECT_EQ(countFlips(computeOutwardFaceFlips(inside)), 6u);

    // Every closed primitive is built wound as the cube is: the export writes it as it stands.
    for (const wchar_t* label : {L"Sphere", L"Cylinder", L"Cone", L"Torus"}) {
        EXPECT_EQ(countFlips(computeOutwardFaceFlips(makePrimitiveMeshData(label))), 0u) << toUtf8(label);
    }

    const MeshData plane = makePrimitiveMeshData(L"Plane");
    EXPECT_EQ(countFlips(computeOutwardFaceFlips(plane)), 0u);
    // A strip of three quads, the middle one wound the other way: it joins its neighbours.
    MeshData strip;
    strip.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}};
    strip.faces.resize(3);
    strip.faces[0].indices = {0, 1, 5, 4};
    strip.faces[1].indices = {1, 2, 6, 5};
    std::reverse(strip.faces[1].indices.begin(), strip.faces[1].indices.end());
    strip.faces[2].indices = {2, 3, 7, 6};
    const std::vector<bool> stripFlips = computeOutwardFaceFlips(strip);
    EXPECT_EQ(stripFlips, (std::vector<bool>{false, true, false}));
    MeshData broken = cube;
    broken.faces[0].indices = {0, 1, 1};
    EXPECT_EQ(orientFacesOutward(broken)[0], FaceExport::Skip);
}

MeshData movedBy(MeshData mesh, const Vec3& offset) {
    for (Vec3& p : mesh.vertices) p = p + offset;
    return mesh;
}

MeshData reversedFaces(MeshData mesh, std::initializer_list<std::size_t> which) {
    for (std::size_t f : which) std::reverse(mesh.faces[f].indices.begin(), mesh.faces[f].indices.end());
    return mesh;
}

// Where a piece lies never changes how it is written: an open piece (one with an edge that only
// one face uses) keeps the winding most of its faces have, a tie keeping the first face's; a
// closed piece encloses its volume as the cube does, about the origin or far from it.
TEST(MeshOrientationTest, OpenPiecesKeepTheirWindingWhereverTheyLie) {
    MeshData triangle;
    triangle.vertices = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    triangle.faces.resize(1);
    triangle.faces[0].indices = {0, 1, 2};
    MeshData pair = triangle;  // two triangles sharing an edge, wound against each other
    pair.vertices.push_back({1, 1, 1});
    pair.faces.resize(2);
    pair.faces[1].indices = {1, 2, 3};
    const MeshData plane = makePrimitiveMeshData(L"Plane");
    const MeshData cube = makePrimitiveMeshData(L"Cube");
    MeshData openBox = cube;  // the cube without its top keeps every face as it is
    openBox.faces.erase(openBox.faces.begin() + 4);
    // The same box with its bottom, its one face that holds no border edge, stored last: the
    // piece is open whichever face its tally ends on.
    MeshData bottomLast = openBox;
    std::rotate(bottomLast.faces.begin() + 2, bottomLast.faces.begin() + 3, bottomLast.faces.end());
    const struct {
        const char* what;
        MeshData mesh;
        std::vector<bool> flips;
    } cases[] = {
        {"triangle above the origin", triangle, {false}},
        {"triangle below the origin", movedBy(triangle, {0, 0, -2}), {false}},
        {"triangle through the origin", movedBy(triangle, {0, 0, -1}), {false}},
        {"reversed triangle below", reversedFaces(movedBy(triangle, {0, 0, -2}), {0}), {false}},
        {"plane below the origin", movedBy(plane, {0, -3, 0}), std::vector<bool>(plane.faces.size(), false)},
        {"plane above the origin", movedBy(plane, {4, 3, -7}), std::vector<bool>(plane.faces.size(), false)},
        {"tie: the first face keeps its winding", pair, {false, true}},
        {"tie below the origin", movedBy(pair, {0, 0, -5}), {false, true}},
        {"open box far away", movedBy(openBox, {0, -20, 30}), std::vector<bool>(openBox.faces.size(), false)},
        {"open box inside out, far away", reversedFaces(movedBy(openBox, {9, 9, 9}), {0, 1, 2, 3, 4}),
         std::vector<bool>(openBox.faces.size(), false)},
        {"open box, bottom last", bottomLast, std::vector<bool>(bottomLast.faces.size(), false)},
        {"open box, bottom last, inside out", reversedFaces(bottomLast, {0, 1, 2, 3, 4}),
         std::vector<bool>(bottomLast.faces.size(), false)},
        {"cube far away", movedBy(cube, {50, -40, 30}), std::vector<bool>(cube.faces.size(), false)},
        {"cube inside out, far away", reversedFaces(movedBy(cube, {-50, 40, -30}), {0, 1, 2, 3, 4, 5}),
         std::vector<bool>(cube.faces.size(), true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(computeOutwardFaceFlips(c.mesh), c.flips);
    }
    for (const wchar_t* label : {L"Plane", L"Cube", L"Sphere", L"Cylinder", L"Cone", L"Torus"}) {
        SCOPED_TRACE(toUtf8(label));
        const MeshData primitive = makePrimitiveMeshData(label);
        for (const Vec3& offset : {Vec3{0, -3, 0}, Vec3{100, 0, 0}, Vec3{0, 0, -100}, Vec3{-7, 5, 3}}) {
            EXPECT_EQ(computeOutwardFaceFlips(movedBy(primitive, offset)), computeOutwardFaceFlips(primitive));
        }
    }
    // A closed piece and an open one in one mesh are each decided on their own.
    MeshData both = movedBy(cube, {0, 0, 10});
    const std::int32_t base = static_cast<std::int32_t>(both.vertices.size());
    for (const Vec3& p : triangle.vertices) both.vertices.push_back(p + Vec3{0, 0, -4});
    both.faces.push_back(triangle.faces[0]);
    for (std::int32_t& i : both.faces.back().indices) i += base;
    both = reversedFaces(both, {0, 1, 2, 3, 4, 5});
    std::vector<bool> expected(7, true);
    expected[6] = false;
    EXPECT_EQ(computeOutwardFaceFlips(both), expected);
}

}  // namespace
}  // namespace bh
