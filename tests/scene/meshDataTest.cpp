/*
 * Tests for the mesh code: finalizeMeshData, which fills in the derived parts of an object's
 * MeshData (edges, normals, bounds, UV state, validation text, summary counts), buildMeshEdges,
 * the face checks, the geometry queries and the triangle count taken over the app state. Most
 * cases build small meshes by hand or start from the Cube and Plane primitives, then read the
 * derived fields back. The triangle-count tests use the AppStateTest fixture, which gives a fresh
 * appState and adds bare objects by name and parent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "appStateFixture.h"
#include "scene/appState.h"
#include "scene/documentRecords.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"

namespace bh {
namespace {

// Builds a bare SceneObject from vertex and index lists; each face gets no UV indices and material
// 0, so UV state and material are left to each test.
SceneObject meshObject(std::vector<Vec3> vertices, std::vector<std::vector<std::int32_t>> faces) {
    SceneObject o;
    o.meshData.vertices = std::move(vertices);
    for (auto& f : faces) o.meshData.faces.push_back(MeshFace{std::move(f), {}, 0});
    return o;
}

// The size check comes first because the offset text.size() - tail.size() is unsigned and would
// wrap if the tail were longer.
bool endsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// With no vertices and no faces, normals count as valid (there is nothing to get wrong), but
// bounds and UVs do not; the preset boundsMin shows bounds are left alone rather than reset.
TEST(FinalizeMeshData, EmptyMesh) {
    SceneObject o;
    o.meshData.boundsMin = {1, 2, 3};
    finalizeMeshData(o);
    const MeshData& m = o.meshData;
    EXPECT_EQ(m.validation,
              L"MeshData v1 | vertices 0 | edges 0 | faces 0 | normals 0 | UVs 0 none | UV "
              L"placeholders 0 | valid topology seed");
    EXPECT_TRUE(m.normalsValid);
    EXPECT_FALSE(m.boundsValid || m.uvsValid || m.uvPlaceholderValid);
    EXPECT_EQ(m.boundsMin, (Vec3{1, 2, 3}));  // kept without vertices
    EXPECT_EQ(o.mesh.vertices + o.mesh.edges + o.mesh.faces, 0);
}

TEST(FinalizeMeshData, CubeDerivesEverything) {
    SceneObject o;
    o.meshData = makePrimitiveMeshData(L"Cube");
    // Changing one face's material shows that faceMaterialIndices is copied face by face, in face
    // order.
    o.meshData.faces[2].materialIndex = 3;
    finalizeMeshData(o);
    const MeshData& m = o.meshData;
    EXPECT_EQ(m.validation,
              L"MeshData v1 | vertices 8 | edges 12 | faces 6 | normals 6 | UVs 0 none | UV "
              L"placeholders 8 | valid topology seed");
    EXPECT_EQ(o.mesh.vertices, 8);
    EXPECT_EQ(o.mesh.edges, 12);
    EXPECT_EQ(o.mesh.faces, 6);
    EXPECT_EQ(m.faceMaterialIndices, (std::vector<std::int32_t>{0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(m.boundsMin, (Vec3{-0.5, -0.5, -0.5}));
    EXPECT_EQ(m.boundsMax, (Vec3{0.5, 0.5, 0.5}));
    EXPECT_TRUE(m.boundsValid && m.normalsValid && m.uvPlaceholderValid);
    // The primitive has no UVs, so the state is "none"; the placeholders (one per vertex, 8) are
    // valid regardless.
    EXPECT_FALSE(m.uvsValid);
    // Face [0,1,2,3] lies at z = -0.5: (P1-P0) x (P2-P0) = (1,0,0) x (1,1,0) = (0,0,1).
    EXPECT_EQ(m.normals[0], (Vec3{0, 0, 1}));
    // Vertex 0 is the (-0.5,-0.5,-0.5) corner and vertex 6 the (0.5,0.5,0.5) corner, so these two
    // checks pin opposite corners of the unit square.
    EXPECT_EQ(m.uvPlaceholders[0], (Vec2{0, 0}));
    EXPECT_EQ(m.uvPlaceholders[6], (Vec2{1, 1}));
}

TEST(FinalizeMeshData, DegenerateAndOutOfRangeFaces) {
    // Face {0,1,1} repeats an index and face {0,1,3} points past the three vertices; both count as
    // degenerate, and only {0,1,2} is usable.
    SceneObject o = meshObject({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 1}, {0, 1, 3}, {0, 1, 2}});
    finalizeMeshData(o);
    const MeshData& m = o.meshData;
    EXPECT_EQ(m.degenerateFaces, 2);
    EXPECT_FALSE(m.normalsValid);
    // A degenerate face still gets a normal slot, so normals stays index-aligned with faces; its
    // slot holds the (0,1,0) fallback.
    EXPECT_EQ(m.normals.size(), 3u);
    EXPECT_EQ(m.normals[0], (Vec3{0, 1, 0}));
    EXPECT_EQ(m.normals[1], (Vec3{0, 1, 0}));
    EXPECT_TRUE(endsWith(m.validation, L" | warning: degenerate faces 2"));
    // The edges through index 3 are not listed; (0,1) appears once.
    EXPECT_EQ(m.edges, (std::vector<MeshEdge>{{0, 1}, {1, 2}, {0, 2}}));
}

// Each case gives the per-face UV index lists for two triangles over four vertices, plus the size
// of the uvs array; UVs are valid only when every corner of every face names an existing UV.
TEST(FinalizeMeshData, UvValidity) {
    const struct {
        const char* what;
        std::vector<std::vector<std::int32_t>> uvIndices;  // per face
        std::size_t uvCount;
        const wchar_t* state;
        bool valid;
    } cases[] = {
        {"one uv per corner", {{0, 1, 2}, {0, 2, 3}}, 4, L"UVs 4 valid", true},
        {"a face without uvs", {{0, 1, 2}, {}}, 4, L"UVs 4 invalid", false},
        {"uv index out of range", {{0, 1, 2}, {0, 2, 4}}, 4, L"UVs 4 invalid", false},
        {"negative uv index", {{0, 1, -1}, {0, 2, 3}}, 4, L"UVs 4 invalid", false},
        {"no uvs at all", {{}, {}}, 0, L"UVs 0 none", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject o = meshObject({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 2}, {0, 2, 3}});
        // The UV values are left default; only the count matters for index checks.
        o.meshData.uvs.resize(c.uvCount);
        for (std::size_t f = 0; f < 2; ++f) o.meshData.faces[f].uvIndices = c.uvIndices[f];
        finalizeMeshData(o);
        EXPECT_EQ(o.meshData.uvsValid, c.valid);
        // A substring search is used so the case only pins the UV part of the validation text.
        EXPECT_NE(o.meshData.validation.find(c.state), std::wstring::npos);
    }
}

TEST(FinalizeMeshData, PlaceholderClampsToUnitSquare) {
    // A lone vertex with no faces still gets a placeholder; its coordinates, including y = 5, give
    // a point on the edge of the unit square, not outside it.
    SceneObject o = meshObject({{0.7, 5, -0.6}}, {});
    finalizeMeshData(o);
    EXPECT_EQ(o.meshData.uvPlaceholders[0], (Vec2{1, 0}));
}

TEST(BuildMeshEdges, PairsLoopsAndSampling) {
    MeshData two;
    two.vertices.resize(4);
    // The two-corner faces walk 3→1 and 1→3, which is the same edge both times, so it is listed
    // once as (1,3), smaller index first; the one-corner face gives no edge.
    two.faces = {MeshFace{{3, 1}, {}, 0}, MeshFace{{1, 3}, {}, 0}, MeshFace{{2}, {}, 0}};
    buildMeshEdges(two);
    EXPECT_EQ(two.edges, (std::vector<MeshEdge>{{1, 3}}));

    // Triangles over distinct vertices: every corner gives a new edge unless sampled away.
    auto triangles = [](std::size_t corners) {
        MeshData m;
        const std::size_t count = corners / 3;
        m.vertices.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            const auto b = static_cast<std::int32_t>(3 * i);
            m.faces.push_back(MeshFace{{b, b + 1, b + 2}, {}, 0});
        }
        return m;
    };
    MeshData atBudget = triangles(180000);
    buildMeshEdges(atBudget);
    // 180000 corners is taken here as the most that is still walked in full.
    EXPECT_EQ(atBudget.edges.size(), 180000u);  // exactly 180000 corners: not sampled

    MeshData overBudget = triangles(180000);
    // A one-corner face adds no edge of its own but raises the corner total to 180001, which
    // switches to every second corner and halves the 180000 edges to 90000.
    overBudget.faces.push_back(MeshFace{{0}, {}, 0});  // one more corner: stride 2
    buildMeshEdges(overBudget);
    EXPECT_EQ(overBudget.edges.size(), 90000u);
    EXPECT_LE(overBudget.edges.size(), kEdgeCornerBudget);
}

// Edges come out in the order of their first corner, each once, whichever way the faces walk
// them; repeated and out-of-range corners give none. Checked against a plain search over a
// tangled mesh of shared, repeated and stray indices.
TEST(BuildMeshEdges, FirstAppearanceOrderOverATangledMesh) {
    MeshData mesh;
    mesh.vertices.resize(40);
    std::uint32_t seed = 12345;
    // A fixed-seed linear congruential generator, so the mesh is the same on every run.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 46;  // 40..45 lie out of range
    };
    for (int f = 0; f < 300; ++f) {
        MeshFace face;
        const std::size_t corners = 1 + next() % 6;
        // Subtracting 2 maps the draws 0..45 onto -2..43, so each face can hold negative indices
        // (-2, -1) as well as indices past the 40 vertices.
        for (std::size_t i = 0; i < corners; ++i) face.indices.push_back(static_cast<std::int32_t>(next()) - 2);
        mesh.faces.push_back(face);
    }
    // The reference walks each face loop, drops self-loops and out-of-range ends, orders each pair
    // and keeps only first sightings by linear search, which is cheap enough for 300 faces.
    std::vector<MeshEdge> expected;
    for (const MeshFace& face : mesh.faces) {
        const std::size_t k = face.indices.size();
        if (k < 2) continue;
        for (std::size_t i = 0; i < k; ++i) {
            std::int32_t a = face.indices[i];
            std::int32_t b = face.indices[(i + 1) % k];
            if (a == b || a < 0 || b < 0 || a >= 40 || b >= 40) continue;
            const MeshEdge edge{std::min(a, b), std::max(a, b)};
            if (std::find(expected.begin(), expected.end(), edge) == expected.end()) expected.push_back(edge);
        }
    }
    buildMeshEdges(mesh);
    EXPECT_EQ(mesh.edges, expected);
    // Guards against a trivially passing comparison: the random mesh must yield a good number of
    // edges.
    EXPECT_GT(expected.size(), 100u);
}

// Each case gives a face over 70 vertices with its expected validity and exportability; the two
// isValidFace overloads (mesh and face, or index list and vertex count) must agree.
TEST(FaceTests, ValidAndExportable) {
    MeshData m;
    m.vertices.resize(70);
    std::vector<std::int32_t> big(65);
    for (std::int32_t i = 0; i < 65; ++i) big[static_cast<std::size_t>(i)] = i;
    const struct {
        std::vector<std::int32_t> indices;
        bool valid;
        bool exportable;
    } cases[] = {
        {{0, 1, 2}, true, true},
        {{0, 1}, false, false},
        {{0, 1, 1}, false, false},
        {{0, 1, 0, 2}, true, true},
        {{0, 1, 70}, false, false},
        {{0, -1, 2}, false, false},
        {big, true, false},
    };
    for (const auto& c : cases) {
        const MeshFace face{c.indices, {}, 0};
        EXPECT_EQ(isValidFace(m, face), c.valid) << c.indices.size();
        EXPECT_EQ(isValidFace(c.indices, m.vertices.size()), c.valid);
        EXPECT_EQ(isExportableFace(m, face), c.exportable) << c.indices.size();
    }
}

TEST(GeometryQueries, NormalsAndCentroids) {
    MeshData cube = makePrimitiveMeshData(L"Cube");
    EXPECT_EQ(meshCentroid(cube), (Vec3{0, 0, 0}));
    // An empty mesh has no vertices to average, so the centroid falls back to the origin.
    EXPECT_EQ(meshCentroid(MeshData()), (Vec3{0, 0, 0}));
    // Face [0,1,2,3] winds toward +z but lies at z = -0.5: the outward normal is -z.
    EXPECT_EQ(faceNormal(cube, cube.faces[0]), (Vec3{0, 0, 1}));
    EXPECT_EQ(outwardFaceNormal(cube, cube.faces[0]), (Vec3{0, 0, -1}));
    EXPECT_EQ(faceCentroid(cube, cube.faces[0]), (Vec3{0, 0, -0.5}));
    // With no index in range there is nothing to average, so the face centroid is the origin as
    // well.
    EXPECT_EQ(faceCentroid(cube, MeshFace{{-4, 99}, {}, 0}), (Vec3{0, 0, 0}));
    // Too few corners, or any corner out of range, give no plane to measure, so faceNormal returns
    // the (0,1,0) fallback.
    EXPECT_EQ(faceNormal(cube, MeshFace{{0, 1}, {}, 0}), (Vec3{0, 1, 0}));
    EXPECT_EQ(faceNormal(cube, MeshFace{{0, 1, 8}, {}, 0}), (Vec3{0, 1, 0}));
    // Vertex 6 joins three faces with normals +x, +y and +z; their sum (1,1,1), scaled to unit
    // length, gives 1/√3 on each axis.
    const Vec3 corner = vertexNormal(cube, 6);  // (0.5, 0.5, 0.5)
    const double k = 1.0 / std::sqrt(3.0);
    EXPECT_NEAR(corner.x, k, 1e-12);
    EXPECT_NEAR(corner.y, k, 1e-12);
    EXPECT_NEAR(corner.z, k, 1e-12);
    // Vertex 8 does not exist on the 8-vertex cube, so it gets the fallback normal.
    EXPECT_EQ(vertexNormal(cube, 8), (Vec3{0, 1, 0}));
    // A point at the centroid has no direction, so the fallback is returned; (0,0,3) gives a
    // direction of length 3, which comes back scaled to (0,0,1).
    EXPECT_EQ(directionFromMeshCentroid(cube, {0, 0, 0}), (Vec3{0, 1, 0}));
    EXPECT_EQ(directionFromMeshCentroid(cube, {0, 0, 3}), (Vec3{0, 0, 1}));
}

TEST(GeometryQueries, BoundsDensityAndUsability) {
    MeshData m;
    m.vertices = {{1, -2, 3}, {-1, 5, 0}};
    // With boundsValid false, bounds are computed from the vertices: the per-axis minimum and
    // maximum of the two points.
    EXPECT_EQ(meshBounds(m), std::make_pair(Vec3{-1, -2, 0}, Vec3{1, 5, 3}));
    m.boundsValid = true;
    m.boundsMin = {9, 9, 9};
    // Once boundsValid is set, the stored bounds are returned as they are, without looking at the
    // vertices.
    EXPECT_EQ(meshBounds(m).first, (Vec3{9, 9, 9}));
    EXPECT_EQ(meshBounds(MeshData()), std::make_pair(Vec3{}, Vec3{}));

    // Vertex, face and edge counts are each tested against their own limit (20000, 30000, 20000);
    // any one count strictly above its limit makes the mesh dense.
    MeshData dense;
    dense.vertices.resize(20001);
    EXPECT_TRUE(isDenseMesh(dense));
    dense.vertices.resize(20000);
    EXPECT_FALSE(isDenseMesh(dense));
    dense.faces.resize(30000);
    EXPECT_FALSE(isDenseMesh(dense));
    dense.faces.resize(30001);
    EXPECT_TRUE(isDenseMesh(dense));
    dense.faces.resize(30000);
    dense.edges.resize(20000);
    EXPECT_FALSE(isDenseMesh(dense));  // every count at its limit
    dense.edges.resize(20001);
    EXPECT_TRUE(isDenseMesh(dense));

    SceneObject o = meshObject({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    // Mesh and Text objects may use their mesh data while Curve objects may not; the vertex and
    // face limits are inclusive, so reaching a limit is still usable and one over it is not.
    EXPECT_TRUE(hasUsableMesh(o));
    o.kind = ObjectKind::Text;
    EXPECT_TRUE(hasUsableMesh(o));
    o.kind = ObjectKind::Curve;
    EXPECT_FALSE(hasUsableMesh(o));
    o.kind = ObjectKind::Mesh;
    o.meshData.vertices.resize(kMaxUsableMeshVertices);
    EXPECT_TRUE(hasUsableMesh(o));
    o.meshData.vertices.resize(kMaxUsableMeshVertices + 1);
    EXPECT_FALSE(hasUsableMesh(o));
    o.meshData.vertices.resize(3);
    o.meshData.faces.resize(kMaxUsableMeshFaces);
    EXPECT_TRUE(hasUsableMesh(o));
    o.meshData.faces.resize(kMaxUsableMeshFaces + 1);
    EXPECT_FALSE(hasUsableMesh(o));
}

TEST(GeometryQueries, LocalToWorldScalesRotatesThenMoves) {
    SceneObject o;
    o.transform.position = {10, 0, 0};
    o.transform.rotation = {0, 90, 0};
    o.transform.scale = {2, 1, 1};
    // The order matters: yawing first and then scaling x would map (1,0,0) to (0,0,-1) and end at
    // (10,0,-1) instead of z = -2.
    const Vec3 w = objectLocalToWorld(o, {1, 0, 0});  // scaled (2,0,0), yawed (0,0,-2), moved
    EXPECT_NEAR(w.x, 10, 1e-12);
    EXPECT_NEAR(w.y, 0, 1e-12);
    EXPECT_NEAR(w.z, -2, 1e-12);
}

using TriangleCountTest = AppStateTest;

TEST_F(TriangleCountTest, VisibleMeshesOnly) {
    SceneObject& cube = addBareObject(L"a", ObjectKind::Mesh);
    cube.meshData = makePrimitiveMeshData(L"Cube");       // 6 quads: 12
    SceneObject& text = addBareObject(L"b", ObjectKind::Text);
    // A five-corner face fans into 3 triangles; the two-corner face adds none.
    text.meshData.faces = {MeshFace{{0, 1, 2, 3, 4}, {}, 0}, MeshFace{{0, 1}, {}, 0}};  // 3
    SceneObject& curve = addBareObject(L"c", ObjectKind::Curve);
    curve.mesh.faces = 5;                                 // no faces: twice the summary, 10
    SceneObject& light = addBareObject(L"d", ObjectKind::Light);
    light.meshData = makePrimitiveMeshData(L"Cube");      // not counted
    // Cube 12 + text 3 + curve 10 = 25; the light's mesh data is not counted.
    EXPECT_EQ(countVisibleTriangles(), 25);

    appState.project.scene.objects[1].visible = false;
    // objects[1] is the text object, so hiding it removes its 3 triangles.
    EXPECT_EQ(countVisibleTriangles(), 22);
    appState.project.scene.objects[2].mesh.faces = -4;
    // A negative face summary adds nothing rather than subtracting, which leaves only the cube's
    // 12.
    EXPECT_EQ(countVisibleTriangles(), 12);
}

TEST_F(TriangleCountTest, HiddenAncestorsMissingParentsAndCycles) {
    // Hiding the top of the grand → parent → child chain hides the child's Plane, two levels down.
    addBareObject(L"grand", ObjectKind::Empty).visible = false;
    addBareObject(L"parent", ObjectKind::Group, L"grand");
    addBareObject(L"child", ObjectKind::Mesh, L"parent").meshData = makePrimitiveMeshData(L"Plane");
    addBareObject(L"orphan", ObjectKind::Mesh, L"nobody").meshData = makePrimitiveMeshData(L"Plane");
    addBareObject(L"loopA", ObjectKind::Mesh, L"loopB").meshData = makePrimitiveMeshData(L"Plane");
    addBareObject(L"loopB", ObjectKind::Empty, L"loopA");
    // child: hidden grandparent; orphan: counts (2); loopA: the bounded walk ends, counts (2).
    EXPECT_EQ(countVisibleTriangles(), 4);
}

}  // namespace
}  // namespace bh
