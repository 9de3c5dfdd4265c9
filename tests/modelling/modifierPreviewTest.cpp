// Evaluating a stack into preview objects: which copies each entry makes, in what order, with
// which ids, names, transforms and colours; the 96-object cap; the Mirror reflection of a
// rotated object; meshes shared between copies.
#include <gtest/gtest.h>

#include "modelling/modifierEntries.h"
#include "modelling/modifierPreview.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// The cube "Cube" with id "obj-3" and the given entries, in order.
SceneObject cubeWith(std::initializer_list<const wchar_t*> types) {
    // The fixture cube gets its id replaced so that every expected preview id below begins with
    // "obj-3". The entries are built against the cube and pushed in the order given, and the
    // evaluator applies them in that order.
    SceneObject cube = makeCubeObject();
    cube.id = L"obj-3";
    for (const wchar_t* type : types) cube.modifierStack.push_back(makeModifierEntry(cube, type));
    return cube;
}

// Keeps only the ids, in list order, so that one assertion can check both which copies were made
// and their order.
std::vector<std::wstring> ids(const std::vector<SceneObject>& objects) {
    std::vector<std::wstring> out;
    for (const SceneObject& o : objects) out.push_back(o.id);
    return out;
}

// Four inputs give an empty list: an empty stack, a disabled entry, an entry type the evaluator
// does not know, and a Lattice on a Curve object.
TEST(ModifierPreviewEvaluation, NothingToShow) {
    EXPECT_TRUE(evaluateModifierPreviews(makeCubeObject()).empty());
    SceneObject disabled = cubeWith({L"Mirror"});
    disabled.modifierStack[0].enabled = false;
    EXPECT_TRUE(evaluateModifierPreviews(disabled).empty());
    SceneObject unknown = cubeWith({L"LegacyUnknown"});
    EXPECT_TRUE(evaluateModifierPreviews(unknown).empty());
    SceneObject curve = cubeWith({L"Lattice"});
    curve.kind = ObjectKind::Curve;
    EXPECT_TRUE(evaluateModifierPreviews(curve).empty());
}

TEST(ModifierPreviewEvaluation, MirrorCopiesPerAxisMask) {
    SceneObject cube = cubeWith({L"Mirror"});
    cube.transform.position = {2, 1, 3};
    std::vector<SceneObject> previews = evaluateModifierPreviews(cube);
    ASSERT_EQ(previews.size(), 1u);
    // The copy's id is the object id plus the entry's suffix and a number, and its name is the
    // object name plus the entry's label.
    EXPECT_EQ(previews[0].id, L"obj-3-mirror-preview1");
    EXPECT_EQ(previews[0].name, L"Cube Mirror Preview");
    // The X copy reflects the position through the origin on X, so 2 becomes -2, and negates the X
    // scale. Y and Z are left as they were.
    EXPECT_EQ(previews[0].transform.position, (Vec3{-2, 1, 3}));
    EXPECT_EQ(previews[0].transform.scale, (Vec3{-1, 1, 1}));
    EXPECT_EQ(previews[0].material.r, 76);
    EXPECT_EQ(previews[0].materialSlots.at(0).g, 202);
    // The copy's mesh data and stack compare equal to the source. Only the transform and the
    // colours differ.
    EXPECT_EQ(previews[0].meshData, cube.meshData);
    EXPECT_EQ(previews[0].modifierStack, cube.modifierStack);  // carried along, unused

    // With all three axis flags cleared, the single X copy with suffix 1 is still produced.
    for (const wchar_t* axis : {L"axisX", L"axisY", L"axisZ"}) setModifierParamBool(cube.modifierStack[0], axis, false);
    EXPECT_EQ(ids(evaluateModifierPreviews(cube)), (std::vector<std::wstring>{L"obj-3-mirror-preview1"}));

    // The numeric suffix is the axis mask, with X as 1, Y as 2 and Z as 4. With X and Z on, masks
    // 1, 4 and 5 appear in ascending order, and every mask that uses Y is skipped.
    setModifierParamBool(cube.modifierStack[0], L"axisX", true);
    setModifierParamBool(cube.modifierStack[0], L"axisZ", true);
    EXPECT_EQ(ids(evaluateModifierPreviews(cube)),
              (std::vector<std::wstring>{L"obj-3-mirror-preview1", L"obj-3-mirror-preview4", L"obj-3-mirror-preview5"}));
}

TEST(ModifierPreviewEvaluation, MirrorOfARotatedObjectIsATrueReflection) {
    SceneObject object = makeMeshObject({{0.3, 0.2, 0.1}, {1.0, -0.4, 0.6}, {-0.7, 0.9, -0.2}}, {{0, 1, 2}});
    object.transform.position = {1.5, 0.5, -2.0};
    object.transform.rotation = {20, 35, -50};
    object.transform.scale = {1.2, 0.8, 1.5};
    object.modifierStack.push_back(makeModifierEntry(object, L"Mirror"));
    // X is on by default, as the one-copy result above shows, so adding Y and Z gives all 2^3 - 1
    // = 7 non-identity masks.
    for (const wchar_t* axis : {L"axisY", L"axisZ"}) setModifierParamBool(object.modifierStack[0], axis, true);
    const std::vector<SceneObject> previews = evaluateModifierPreviews(object);
    ASSERT_EQ(previews.size(), 7u);
    // For each mask, every vertex of the copy, taken to world space, must equal the original's
    // world vertex with the masked axes negated. This holds for a rotated, non-uniformly scaled
    // object, so the copy is a reflection across world planes.
    for (int mask = 1; mask <= 7; ++mask) {
        const SceneObject& copy = previews[std::size_t(mask - 1)];
        const Vec3 sign{(mask & 1) ? -1.0 : 1.0, (mask & 2) ? -1.0 : 1.0, (mask & 4) ? -1.0 : 1.0};
        for (const Vec3& local : object.meshData.vertices) {
            const Vec3 w = objectLocalToWorld(object, local);
            const Vec3 reflected{w.x * sign.x, w.y * sign.y, w.z * sign.z};
            const Vec3 got = objectLocalToWorld(copy, local);
            EXPECT_NEAR(got.x, reflected.x, 1e-9) << mask;
            EXPECT_NEAR(got.y, reflected.y, 1e-9) << mask;
            EXPECT_NEAR(got.z, reflected.z, 1e-9) << mask;
        }
    }
}

TEST(ModifierPreviewEvaluation, ArrayCopiesAndCounts) {
    SceneObject cube = cubeWith({L"Array"});
    cube.transform.position = {1, 0, 0};
    setModifierParamNumber(cube.modifierStack[0], L"offsetX", 2);
    std::vector<SceneObject> previews = evaluateModifierPreviews(cube);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].id, L"obj-3-array-preview1");
    EXPECT_EQ(previews[1].name, L"Cube Array Preview");
    // With the object at x = 1 and offsetX = 2, the copies land at 1 + 2 = 3 and 3 + 2 = 5. The
    // default count yields two copies.
    EXPECT_EQ(previews[0].transform.position.x, 3);
    EXPECT_EQ(previews[1].transform.position.x, 5);
    EXPECT_EQ(previews[1].material.b, 255);

    // Each count maps to the number of copies made: 1 gives none, 40 and 1e300 both stop at 31,
    // 2.5 gives 2, and a large negative count gives none.
    const struct {
        double count;
        std::size_t copies;
    } counts[] = {{1, 0}, {40, 31}, {2.5, 2}, {1e300, 31}, {-1e300, 0}};
    for (const auto& c : counts) {
        setModifierParamNumber(cube.modifierStack[0], L"count", c.count);
        EXPECT_EQ(evaluateModifierPreviews(cube).size(), c.copies) << c.count;
    }
}

TEST(ModifierPreviewEvaluation, CopiesStopAtNinetySixObjects) {
    // Mirror on X, Y and Z: 8 objects; an Array of 32 then adds copies of the first two only
    // (8 + 31 + 31 = 70, then 26 of the third object's 31) until 96 objects are in the list.
    SceneObject cube = cubeWith({L"Mirror", L"Array"});
    for (const wchar_t* axis : {L"axisY", L"axisZ"}) setModifierParamBool(cube.modifierStack[0], axis, true);
    setModifierParamNumber(cube.modifierStack[1], L"count", 32);
    const std::vector<SceneObject> previews = evaluateModifierPreviews(cube);
    EXPECT_EQ(previews.size(), 95u);  // the base copy counts toward the 96, then is left out
    // Indices 0 to 6 hold the seven Mirror copies, because the base is left out. Index 7 is
    // therefore the first Array copy of the base.
    EXPECT_EQ(previews[7].id, L"obj-3-array-preview1");
    // The base's 31 Array copies fill indices 7 to 37, so the first Array copy of mirror copy 1 is
    // at 7 + 31 = 38.
    EXPECT_EQ(previews[38].id, L"obj-3-mirror-preview1-array-preview1");
    // 7 + 31 + 31 + 26 = 95: the last entry is the 26th Array copy of mirror copy 2.
    EXPECT_EQ(previews.back().id, L"obj-3-mirror-preview2-array-preview26");

    cube.modifierStack[1] = makeModifierEntry(cube, L"Lattice");  // 8 objects, 8 cages
    EXPECT_EQ(evaluateModifierPreviews(cube).size(), 15u);
}

TEST(ModifierPreviewEvaluation, ShapeEntriesReturnTheBaseCopyFirst) {
    SceneObject cube = cubeWith({L"Mirror", L"Bevel"});
    const std::vector<SceneObject> previews = evaluateModifierPreviews(cube);
    ASSERT_EQ(previews.size(), 2u);
    // A shape entry puts the shaped base copy at the front with the topology suffix. Each copy
    // made before the shape entry gets the same suffix appended to its own id.
    EXPECT_EQ(previews[0].id, L"obj-3-phase46-topology-preview");
    EXPECT_EQ(previews[0].name, L"Cube Modifier Preview");
    EXPECT_EQ(previews[1].id, L"obj-3-mirror-preview1-phase46-topology-preview");
    EXPECT_EQ(previews[1].name, L"Cube Mirror Preview Modifier Preview");
    EXPECT_EQ(previews[0].mesh.primitive, L"Bevel Preview Mesh");
    EXPECT_EQ(previews[1].meshData.faces.size(), 30u);
    // Each shape entry adds 22 to red. The base starts at 72 and the Mirror copy at 76, so they
    // become 94 and 98.
    EXPECT_EQ(previews[0].material.r, 72 + 22);
    EXPECT_EQ(previews[1].material.r, 76 + 22);

    // Subdivision at level 0 shapes nothing but still tints and returns the base copy.
    SceneObject flat = cubeWith({L"Subdivision"});
    // With viewportLevels set to 0, the mesh data comes back equal to the source's, while the blue
    // channel still gains 32.
    setModifierParamNumber(flat.modifierStack[0], L"viewportLevels", 0);
    const std::vector<SceneObject> unchanged = evaluateModifierPreviews(flat);
    ASSERT_EQ(unchanged.size(), 1u);
    EXPECT_EQ(unchanged[0].meshData, flat.meshData);
    EXPECT_EQ(unchanged[0].material.b, 220 + 32);

    // On a Curve a shape entry sets the flag and shapes nothing.
    SceneObject curve = cubeWith({L"Bevel"});
    // On a Curve the one base copy keeps the source's mesh data and its red value, so a Bevel
    // there neither shapes nor tints.
    curve.kind = ObjectKind::Curve;
    const std::vector<SceneObject> curvePreview = evaluateModifierPreviews(curve);
    ASSERT_EQ(curvePreview.size(), 1u);
    EXPECT_EQ(curvePreview[0].meshData, curve.meshData);
    EXPECT_EQ(curvePreview[0].material.r, curve.material.r);

    // Tints accumulate and stop at 255: eight Bevels reach 72 + 8 x 22 = 248, a ninth caps.
    SceneObject bright = cubeWith({L"Bevel", L"Bevel", L"Bevel", L"Bevel", L"Bevel", L"Bevel", L"Bevel", L"Bevel"});
    EXPECT_EQ(evaluateModifierPreviews(bright)[0].material.r, 248);
    bright.modifierStack.push_back(makeModifierEntry(bright, L"Bevel"));
    EXPECT_EQ(evaluateModifierPreviews(bright)[0].material.r, 255);
}

TEST(ModifierPreviewEvaluation, LatticeCagesFollowTheMeshesBeforeThem) {
    // Count 2 gives one Array copy. The Lattice then adds one cage for each mesh before it, and
    // Bend shapes all four. The order is base, Array copy, then the cages in the same order.
    SceneObject cube = cubeWith({L"Array", L"Lattice", L"Bend"});
    setModifierParamNumber(cube.modifierStack[0], L"count", 2);
    const std::vector<SceneObject> previews = evaluateModifierPreviews(cube);
    EXPECT_EQ(ids(previews), (std::vector<std::wstring>{
                                 L"obj-3-phase46-topology-preview",
                                 L"obj-3-array-preview1-phase46-topology-preview",
                                 L"obj-3-lattice-cage-preview-phase46-topology-preview",
                                 L"obj-3-array-preview1-lattice-cage-preview-phase46-topology-preview",
                             }));
    // The cage carries no stack. It still goes through the later Bend, as its primitive shows.
    EXPECT_TRUE(previews[2].modifierStack.empty());
    EXPECT_EQ(previews[2].mesh.primitive, L"Bend Preview Mesh");  // a cage made before a Bend is bent
    EXPECT_EQ(previews[2].material.g, 255);
}

TEST(ModifierPreviewEvaluation, CopiesShareOneShapedMesh) {
    // The list holds 32 entries, the base plus 31 Array copies. Each points to the same shaped
    // mesh as entry 0, while its object's own vertex list stays empty.
    SceneObject cube = cubeWith({L"Array", L"Bend"});
    setModifierParamNumber(cube.modifierStack[0], L"count", 32);
    const std::vector<ModifierPreview> list = evaluateModifierPreviewList(cube);
    ASSERT_EQ(list.size(), 32u);
    for (const ModifierPreview& preview : list) {
        EXPECT_EQ(preview.mesh, list[0].mesh);
        EXPECT_EQ(preview.object.mesh.primitive, L"Bend Preview Mesh");
        EXPECT_TRUE(preview.object.meshData.vertices.empty());
    }
    EXPECT_NE(list[0].mesh->vertices, cube.meshData.vertices);
    // evaluateModifierPreviews fills each object's mesh data from that shared mesh, so the last
    // copy equals it.
    EXPECT_EQ(evaluateModifierPreviews(cube)[31].meshData, *list[0].mesh);
}

TEST(ModifierPreviewEvaluation, PreviewIdsAreRecognised) {
    const struct {
        // Suffixes can be chained after the object id. A mirror suffix with no number, a bare
        // object id, and a suffix with no object id in front are all rejected.
        const wchar_t* id;
        bool preview;
    } cases[] = {
        {L"obj-3-mirror-preview1", true},
        {L"obj-3-array-preview12-phase46-topology-preview", true},
        {L"obj-3-lattice-cage-preview", true},
        {L"obj-3-mirror-preview1-array-preview4", true},
        {L"obj-3", false},
        {L"obj-3-mirror-preview", false},
        {L"obj-12", false},
        {L"mirror-preview-7", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isModifierPreviewId(c.id), c.preview) << c.id;
    // Every id the evaluator itself produces must be recognised.
    for (const SceneObject& preview : evaluateModifierPreviews(cubeWith({L"Mirror", L"Array", L"Lattice"}))) {
        EXPECT_TRUE(isModifierPreviewId(preview.id)) << preview.id;
    }
}

}  // namespace
}  // namespace bh
