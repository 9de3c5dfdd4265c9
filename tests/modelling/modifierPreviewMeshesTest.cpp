// The preview mesh builders on small exact meshes: deformer positions and clamps, bevel,
// solidify and subdivision counts, windings and positions, size limits, and the lattice cage.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "modelling/modifierPreviewMeshes.h"
#include "scene/text.h"
#include "tests/modelling/modellingFixtures.h"

namespace bh {
namespace {

// A quad standing along Y from y = -1 to y = 1 at x 0..1: length 2 along the axis.
SceneObject makeUprightQuad() {
    return makeMeshObject({{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
}

// A mesh of `vertices` points (the first three make its one triangle) repeated `faces` times.
SceneObject makeSizedMesh(std::size_t vertices, std::size_t faces) {
    SceneObject object = makeMeshObject({}, {});
    object.meshData.vertices.resize(vertices);
    for (std::size_t i = 0; i < vertices; ++i) object.meshData.vertices[i] = {double(i % 7), double(i % 5), double(i)};
    MeshFace triangle;
    triangle.indices = {0, 1, 2};
    object.meshData.faces.assign(faces, triangle);
    finalizeMeshData(object);
    return object;
}

// A flat grid of quads in the XZ plane, columns x rows.
SceneObject makeGrid(int columns, int rows) {
    std::vector<Vec3> vertices;
    std::vector<std::vector<std::int32_t>> faces;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) vertices.push_back({double(c), 0.0, double(r)});
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c;
            faces.push_back({a, a + 1, a + columns + 2, a + columns + 1});
        }
    }
    return makeMeshObject(std::move(vertices), std::move(faces));
}

// Every directed edge of the faces, counted: a consistently wound closed surface walks each
// edge once in each direction.
std::map<std::pair<int, int>, int> countDirectedEdges(const MeshData& mesh) {
    std::map<std::pair<int, int>, int> counts;
    for (const MeshFace& face : mesh.faces) {
        for (std::size_t i = 0; i < face.indices.size(); ++i) {
            ++counts[{face.indices[i], face.indices[(i + 1) % face.indices.size()]}];
        }
    }
    return counts;
}

void expectClosedAndConsistentlyWound(const MeshData& mesh) {
    const auto counts = countDirectedEdges(mesh);
    for (const auto& [edge, count] : counts) {
        EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
        EXPECT_EQ(counts.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second << " is open";
    }
}

void expectNear(const Vec3& a, const Vec3& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ModifierPreviewDeformers, BendOfALengthTwoMeshByNinetyDegrees) {
    SceneObject object = makeUprightQuad();
    applyBendPreview(object, L"y", 90);
    const double radius = 2.0 / (kPi / 2.0);
    const double along = radius * std::sin(kPi / 4.0);
    const double lift = radius * (1.0 - std::cos(kPi / 4.0));
    expectNear(object.meshData.vertices[0], {0, -along, lift});
    expectNear(object.meshData.vertices[2], {1, along, lift});
    EXPECT_EQ(object.mesh.primitive, L"Bend Preview Mesh");
    EXPECT_EQ(object.meshData.boundsMax.y, object.meshData.vertices[2].y);  // finalised

    SceneObject negative = makeUprightQuad();
    applyBendPreview(negative, L"Y", -90);
    expectNear(negative.meshData.vertices[0], {0, -along, -lift});

    SceneObject alongZ = makeMeshObject({{0, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {{0, 1, 2}});
    applyBendPreview(alongZ, L"Z", 90);  // the Z axis bends into y
    expectNear(alongZ.meshData.vertices[2], {1, lift, along});
}

TEST(ModifierPreviewDeformers, ZeroAnglesAndClampedParameters) {
    const SceneObject quad = makeUprightQuad();
    SceneObject bent = quad;
    applyBendPreview(bent, L"Y", 0);
    EXPECT_EQ(bent.meshData, quad.meshData);
    EXPECT_EQ(bent.mesh.primitive, quad.mesh.primitive);  // untouched, label included

    SceneObject twisted = quad;
    applyTwistPreview(twisted, L"Y", 0);
    EXPECT_EQ(twisted.meshData.vertices, quad.meshData.vertices);
    EXPECT_EQ(twisted.mesh.primitive, L"Twist Preview Mesh");

    const struct {
        void (*apply)(SceneObject&, const std::wstring&, double);
        double given;
        double clamped;
    } cases[] = {
        {applyBendPreview, 1000, 270},
        {applyTwistPreview, -1000, -720},
        {applyTaperPreview, 5, 1.5},
        {applyTaperPreview, -9, -0.85},
    };
    for (const auto& c : cases) {
        SceneObject a = quad;
        SceneObject b = quad;
        c.apply(a, L"Y", c.given);
        c.apply(b, L"Y", c.clamped);
        EXPECT_EQ(a.meshData.vertices, b.meshData.vertices) << c.given;
    }
}

TEST(ModifierPreviewDeformers, TaperScalesAcrossTheAxis) {
    SceneObject strong = makeUprightQuad();
    applyTaperPreview(strong, L"Y", 5);  // treated as 1.5: top x 1.75, bottom x 0.25
    EXPECT_DOUBLE_EQ(strong.meshData.vertices[2].x, 1.75);
    EXPECT_DOUBLE_EQ(strong.meshData.vertices[1].x, 0.25);
    EXPECT_DOUBLE_EQ(strong.meshData.vertices[2].y, 1.0);  // the axis coordinate stays

    SceneObject weak = makeUprightQuad();
    applyTaperPreview(weak, L"Y", -0.85);
    EXPECT_DOUBLE_EQ(weak.meshData.vertices[2].x, 0.575);
    EXPECT_DOUBLE_EQ(weak.meshData.vertices[1].x, 1.425);

    // A mesh flat across the axis has L = 0.0001 and every vertex at t = -0.5.
    SceneObject flat = makeQuadObject();
    applyTaperPreview(flat, L"Y", 1.0);
    EXPECT_DOUBLE_EQ(flat.meshData.vertices[1].x, 0.25);
    EXPECT_DOUBLE_EQ(flat.meshData.vertices[1].z, -0.25);
}

TEST(ModifierPreviewDeformers, TwistTurnsTheEndsOppositeWays) {
    SceneObject object = makeUprightQuad();
    applyTwistPreview(object, L"Y", 180);  // ends at -90 and +90 degrees about Y
    expectNear(object.meshData.vertices[1], {0, -1, -1});
    expectNear(object.meshData.vertices[2], {0, 1, 1});
}

TEST(ModifierPreviewMeshes, SizeLimitsAreInclusive) {
    const struct {
        std::size_t vertices, faces;
        void (*apply)(SceneObject&);
        bool built;
    } cases[] = {
        {40000, 1, [](SceneObject& o) { applyBendPreview(o, L"Y", 30); }, true},
        {40001, 1, [](SceneObject& o) { applyBendPreview(o, L"Y", 30); }, false},
        {40001, 1, [](SceneObject& o) { applyTwistPreview(o, L"Y", 30); }, false},
        {40001, 1, [](SceneObject& o) { applyTaperPreview(o, L"Y", 0.5); }, false},
        {3, 12000, [](SceneObject& o) { applyBevelPreview(o, 0.1); }, true},
        {3, 12001, [](SceneObject& o) { applyBevelPreview(o, 0.1); }, false},
        {12001, 1, [](SceneObject& o) { applyBevelPreview(o, 0.1); }, false},
        {16000, 1, [](SceneObject& o) { applySolidifyPreview(o, 0.1, 0); }, true},
        {16001, 1, [](SceneObject& o) { applySolidifyPreview(o, 0.1, 0); }, false},
    };
    for (const auto& c : cases) {
        SceneObject object = makeSizedMesh(c.vertices, c.faces);
        const std::wstring before = object.mesh.primitive;
        c.apply(object);
        EXPECT_EQ(object.mesh.primitive != before, c.built) << c.vertices << " " << c.faces;
    }
    SceneObject curve = makeUprightQuad();
    curve.kind = ObjectKind::Curve;
    applyBevelPreview(curve, 0.1);
    EXPECT_EQ(curve.meshData.vertices.size(), 4u);
}

TEST(ModifierPreviewMeshes, BevelInsetsEveryFaceAndRingsIt) {
    SceneObject cube = makeCubeObject();
    applyBevelPreview(cube, 0.5);  // treated as 0.42
    const MeshData& mesh = cube.meshData;
    EXPECT_EQ(mesh.vertices.size(), 8u + 24u);
    EXPECT_EQ(mesh.faces.size(), 6u + 24u);
    EXPECT_EQ(cube.mesh.primitive, L"Bevel Preview Mesh");
    // The first face [0, 1, 2, 3] (z = -0.5) gets the inner ring 8..11, then its four quads.
    expectNear(mesh.vertices[8], Vec3{-0.5, -0.5, -0.5} + (Vec3{0, 0, -0.5} - Vec3{-0.5, -0.5, -0.5}) * 0.42);
    EXPECT_EQ(mesh.faces[0].indices, (std::vector<std::int32_t>{8, 9, 10, 11}));
    EXPECT_EQ(mesh.faces[1].indices, (std::vector<std::int32_t>{0, 1, 9, 8}));
    expectClosedAndConsistentlyWound(mesh);
}

TEST(ModifierPreviewMeshes, SolidifyOfAQuadMakesAClosedSlab) {
    SceneObject quad = makeQuadObject();
    applySolidifyPreview(quad, 0.2, 0);
    const MeshData& mesh = quad.meshData;
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.faces.size(), 2u + 4u);
    EXPECT_EQ(quad.mesh.primitive, L"Solidify Preview Mesh");
    // The quad's normal points along y: the shell straddles the surface by 0.1 each way.
    EXPECT_NEAR(std::fabs(mesh.vertices[0].y - mesh.vertices[4].y), 0.2, 1e-12);
    EXPECT_NEAR(mesh.vertices[0].y + mesh.vertices[4].y, 0.0, 1e-12);
    expectClosedAndConsistentlyWound(mesh);  // the rims follow the face's winding

    SceneObject inside = makeQuadObject();
    applySolidifyPreview(inside, -0.2, 1);  // |thickness|; offset 1 puts the inner side on the surface
    EXPECT_NEAR(inside.meshData.vertices[0].y, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(inside.meshData.vertices[4].y), 0.2, 1e-12);
}

TEST(ModifierPreviewMeshes, SolidifyOfAClosedMeshNestsTwoShells) {
    SceneObject cube = makeCubeObject();
    const MeshData source = cube.meshData;
    applySolidifyPreview(cube, 0.12, 0.5);
    const MeshData& mesh = cube.meshData;
    EXPECT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.faces.size(), 12u);  // no rims
    // The one-pass vertex normals are exactly those of the per-vertex query.
    const double dOut = 1.5 * 0.12 / 2.0;
    const double dIn = -0.5 * 0.12 / 2.0;
    for (std::int32_t i = 0; i < 8; ++i) {
        const Vec3 normal = vertexNormal(source, i);
        EXPECT_EQ(mesh.vertices[std::size_t(i)], source.vertices[std::size_t(i)] + normal * dIn) << i;
        EXPECT_EQ(mesh.vertices[std::size_t(i) + 8], source.vertices[std::size_t(i)] + normal * dOut) << i;
    }
    expectClosedAndConsistentlyWound(mesh);
}

TEST(ModifierPreviewMeshes, SubdividingACubeKeepsItsWinding) {
    SceneObject cube = makeCubeObject();
    const MeshData once = subdivideMeshOnce(cube.meshData, 0.0);
    EXPECT_EQ(once.vertices.size(), 8u + 6u + 12u);
    EXPECT_EQ(once.faces.size(), 24u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(once.vertices[i], cube.meshData.vertices[i]);
    expectClosedAndConsistentlyWound(once);
    // Each sub-quad faces the way its source face does.
    for (std::size_t f = 0; f < 24; ++f) {
        EXPECT_GT(dot(faceNormal(once, once.faces[f]), cube.meshData.normals[f / 4]), 0.99) << f;
    }
    EXPECT_TRUE(once.boundsValid);  // finalised for the next level

    const MeshData smooth = subdivideMeshOnce(cube.meshData, 1.0);
    // Corner 0 (-0.5, -0.5, -0.5) moves 18 % toward the mean of its three neighbours.
    const Vec3 mean{-1.0 / 6.0, -1.0 / 6.0, -1.0 / 6.0};
    expectNear(smooth.vertices[0], mean * 0.18 + Vec3{-0.5, -0.5, -0.5} * 0.82);
}

// The previews that make new faces keep every closed primitive closed and wound one way.
TEST(ModifierPreviewMeshes, PreviewsOfEveryClosedPrimitiveStayConsistentlyWound) {
    const struct {
        const char* what;
        void (*apply)(SceneObject&);
    } previews[] = {
        {"bevel", [](SceneObject& o) { applyBevelPreview(o, 0.2); }},
        {"solidify", [](SceneObject& o) { applySolidifyPreview(o, 0.1, 0.5); }},
        {"subdivision", [](SceneObject& o) { applySubdivisionPreview(o, 2, 0.65); }},
    };
    for (const wchar_t* label : {L"Cube", L"Sphere", L"Cylinder", L"Cone", L"Torus"}) {
        for (const auto& preview : previews) {
            SCOPED_TRACE(std::string(preview.what) + " of " + toUtf8(label));
            SceneObject object = makeCubeObject();
            object.mesh.primitive = label;
            rebuildObjectMesh(object);
            preview.apply(object);
            expectClosedAndConsistentlyWound(object.meshData);
        }
    }
}

TEST(ModifierPreviewMeshes, SubdivisionLevelsAndStepLimit) {
    SceneObject cube = makeCubeObject();
    applySubdivisionPreview(cube, 5, 0.65);  // treated as 3
    EXPECT_EQ(cube.meshData.faces.size(), 6u * 64u);
    EXPECT_EQ(cube.mesh.primitive, L"Subdivision Preview Mesh");
    expectClosedAndConsistentlyWound(cube.meshData);

    SceneObject none = makeCubeObject();
    applySubdivisionPreview(none, 0, 0.65);
    EXPECT_EQ(none.mesh.primitive, L"Cube");

    SceneObject dense = makeSizedMesh(3, 30001);  // beyond the step limit: kept, relabelled
    applySubdivisionPreview(dense, 1, 0.65);
    EXPECT_EQ(dense.meshData.faces.size(), 30001u);
    EXPECT_EQ(dense.mesh.primitive, L"Subdivision Preview Mesh");

    SceneObject grid = makeGrid(100, 80);  // 8000 quads: the first level passes 30000 and stops there
    applySubdivisionPreview(grid, 3, 0.65);
    EXPECT_EQ(grid.meshData.faces.size(), 32000u);
}

TEST(ModifierPreviewMeshes, LatticeCagePadsTheBounds) {
    SceneObject cube = makeCubeObject();
    cube.id = L"obj-3";
    cube.name = L"Cube";
    cube.modifierStack.push_back(ModifierEntry());
    const SceneObject cage = buildLatticeCagePreview(cube, 3);
    EXPECT_EQ(cage.id, L"obj-3-lattice-cage-preview");
    EXPECT_EQ(cage.name, L"Cube Lattice Cage Preview");
    EXPECT_TRUE(cage.modifierStack.empty());
    EXPECT_EQ(cage.mesh.primitive, L"Lattice Placeholder Cage");
    EXPECT_EQ(cage.material.r, 88);
    EXPECT_EQ(cage.materialSlots.at(0).b, 255);  // the slot the shading reads carries the colour too
    expectNear(cage.meshData.boundsMin, {-0.58, -0.58, -0.58});
    expectNear(cage.meshData.boundsMax, {0.58, 0.58, 0.58});
    ASSERT_EQ(cage.meshData.faces.size(), 6u);
    expectClosedAndConsistentlyWound(cage.meshData);

    SceneObject plane = makeMeshObject({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {{0, 1, 2, 3}});
    const SceneObject flatCage = buildLatticeCagePreview(plane, 3);
    expectNear(flatCage.meshData.boundsMin, {-1.16, -0.08, -1.16});
    expectNear(flatCage.meshData.boundsMax, {1.16, 0.08, 1.16});
}

}  // namespace
}  // namespace bh
