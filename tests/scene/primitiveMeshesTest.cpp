/*
 * Checks the built-in primitive meshes and the guard that vets loaded meshes.
 * makePrimitiveMeshData builds raw geometry for a label and leaves the derived fields for
 * finalizeMeshData. rebuildObjectMesh fills an object's meshData and its integer counts from its
 * kind and primitive name. guardLoadedMesh either keeps a loaded mesh, dropping faces it rejects,
 * or replaces it with the object's primitive, and it appends a note to the validation text. The
 * helpers build small square meshes so that each case differs only in its face list, and they
 * check that the MeshDerivedFields::Current path agrees with a full rederivation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/documentRecords.h"
#include "scene/primitiveMeshes.h"

namespace bh {
namespace {

// Compares each component against an absolute tolerance of 1e-12. Values built from sin and cos of
// the same angles still match, while a wrong vertex order or scale fails.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// Label matching is exact and case-sensitive: "sphere", an unknown label and the empty label all
// fall back to the cube's 8, 6, 12. Group and Empty give no geometry at all. The closed shapes fit
// Euler's formula, e.g. sphere 62 - 132 + 72 = 2 and torus 128 - 256 + 128 = 0, and the open plane
// gives 4 - 4 + 1 = 1.
TEST(PrimitiveMeshes, CountsPerLabel) {
    const struct {
        const wchar_t* label;
        std::size_t v, f, e;
    } cases[] = {
        {L"Plane", 4, 1, 4},       {L"Text", 4, 1, 4},     {L"Sphere", 62, 72, 132},
        {L"Cylinder", 36, 20, 54}, {L"Cone", 19, 19, 36},  {L"Torus", 128, 128, 256},
        {L"Group", 0, 0, 0},       {L"Empty", 0, 0, 0},    {L"Cube", 8, 6, 12},
        {L"sphere", 8, 6, 12},     {L"Edited Mesh", 8, 6, 12}, {L"", 8, 6, 12},
    };
    for (const auto& c : cases) {
        const MeshData m = makePrimitiveMeshData(c.label);
        // SCOPED_TRACE takes a narrow string, so each wide unit is narrowed by the iterator-range
        // constructor; that is enough for these ASCII labels.
        SCOPED_TRACE(std::string(c.label, c.label + wcslen(c.label)));
        EXPECT_EQ(m.vertices.size(), c.v);
        EXPECT_EQ(m.faces.size(), c.f);
        EXPECT_EQ(m.edges.size(), c.e);
        EXPECT_EQ(m.schema, L"mesh-data-v1");
        // Primitives carry no UV set, and every face has no UV indices and material slot 0.
        EXPECT_TRUE(m.uvs.empty());
        for (const MeshFace& face : m.faces) {
            EXPECT_TRUE(face.uvIndices.empty());
            EXPECT_EQ(face.materialIndex, 0);
        }
        EXPECT_EQ(m.validation, L"No mesh data");  // derived fields wait for finalizeMeshData
    }
}

// Pins exact positions and index orders, so a change in vertex numbering or winding fails here
// even when the counts still match.
TEST(PrimitiveMeshes, ExactGeometry) {
    const double pi = 3.141592653589793;
    const MeshData cube = makePrimitiveMeshData(L"Cube");
    expectNear(cube.vertices[0], {-0.5, -0.5, -0.5});
    expectNear(cube.vertices[6], {0.5, 0.5, 0.5});
    EXPECT_EQ(cube.faces[1].indices, (std::vector<std::int32_t>{4, 7, 6, 5}));
    EXPECT_EQ(cube.faces[5].indices, (std::vector<std::int32_t>{3, 7, 4, 0}));

    const MeshData plane = makePrimitiveMeshData(L"Plane");
    expectNear(plane.vertices[1], {0.8, 0, -0.8});
    expectNear(plane.vertices[3], {-0.8, 0, 0.8});

    const MeshData sphere = makePrimitiveMeshData(L"Sphere");
    // The sphere has radius 0.72. The pole is index 0, five rings of twelve vertices start at
    // index 1, and the opposite pole is index 1 + 5 * 12 = 61.
    expectNear(sphere.vertices[0], {0, 0.72, 0});
    expectNear(sphere.vertices[61], {0, -0.72, 0});
    // Ring 2, segment 3: vertex 1 + 12 + 3 at height 0.72 cos(pi/3), radius 0.72 sin(pi/3).
    const double r2 = 0.72 * std::sin(2 * pi / 6);
    expectNear(sphere.vertices[16], {r2 * std::cos(3 * 2 * pi / 12), 0.72 * std::cos(2 * pi / 6),
                                     r2 * std::sin(3 * 2 * pi / 12)});
    // Face 11 is the last top triangle and wraps from ring 1's last vertex (12) back to its first
    // (1). Face 12 opens the quad band between rings 1 and 2, and face 71 is the last bottom
    // triangle: ring 5 runs from 49 to 60, closing on pole 61.
    EXPECT_EQ(sphere.faces[11].indices, (std::vector<std::int32_t>{0, 12, 1}));
    EXPECT_EQ(sphere.faces[12].indices, (std::vector<std::int32_t>{1, 13, 14, 2}));
    EXPECT_EQ(sphere.faces[71].indices, (std::vector<std::int32_t>{49, 60, 61}));

    const MeshData cylinder = makePrimitiveMeshData(L"Cylinder");
    // Radius 0.5 and half-height 0.55. The 18 bottom vertices come first, then the 18 top ones
    // from index 18. Face 0 is the bottom cap, running backwards from 17 to 0, and face 1 is the
    // top cap starting at 18. Side face 19 wraps from 17 back to 0.
    expectNear(cylinder.vertices[0], {0.5, -0.55, 0});
    expectNear(cylinder.vertices[18], {0.5, 0.55, 0});
    EXPECT_EQ(cylinder.faces[0].indices.front(), 17);
    EXPECT_EQ(cylinder.faces[0].indices.back(), 0);
    EXPECT_EQ(cylinder.faces[1].indices.front(), 18);
    EXPECT_EQ(cylinder.faces[19].indices, (std::vector<std::int32_t>{17, 0, 18, 35}));

    const MeshData cone = makePrimitiveMeshData(L"Cone");
    // Index 18, after the 18 base vertices, is the apex at height 0.72. Face 18 is the last side
    // triangle, wrapping from base vertex 17 to 0 and up to the apex.
    expectNear(cone.vertices[18], {0, 0.72, 0});
    EXPECT_EQ(cone.faces[18].indices, (std::vector<std::int32_t>{17, 0, 18}));

    const MeshData torus = makePrimitiveMeshData(L"Torus");
    // Major radius 0.55 and tube radius 0.18, so vertex 0 sits at the outer edge 0.55 + 0.18 =
    // 0.73. Index j steps the tube angle by 2pi/8, so j = 2 is the top of the tube at (0.55, 0.18,
    // 0).
    expectNear(torus.vertices[0], {0.73, 0, 0});
    expectNear(torus.vertices[2], {0.55, 0.18, 0});  // i = 0, j = 2: v = pi/2
    // The last face wraps both ways. Ring 15 (indices 120 to 127) joins ring 0 (0 to 7), and the
    // tube index wraps from 7 back to 0.
    EXPECT_EQ(torus.faces[127].indices, (std::vector<std::int32_t>{127, 7, 0, 120}));
}

// Sets only the kind and the primitive name; every other field stays default-constructed.
SceneObject object(ObjectKind kind, const wchar_t* primitive) {
    SceneObject o;
    o.kind = kind;
    o.mesh.primitive = primitive;
    return o;
}

// For Mesh and Text, rebuildObjectMesh fills meshData and the counts and leaves the normals valid.
// For every other kind listed, it empties geometry already present (here a torus) and zeroes all
// three counts, whatever primitive is named.
TEST(RebuildObjectMesh, PerKind) {
    SceneObject sphere = object(ObjectKind::Mesh, L"Sphere");
    rebuildObjectMesh(sphere);
    EXPECT_EQ(sphere.mesh.vertices, 62);
    EXPECT_EQ(sphere.mesh.faces, 72);
    EXPECT_EQ(sphere.mesh.edges, 132);
    EXPECT_TRUE(sphere.meshData.normalsValid);

    SceneObject text = object(ObjectKind::Text, L"Text");
    rebuildObjectMesh(text);
    EXPECT_EQ(text.mesh.faces, 1);

    for (ObjectKind kind : {ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                            ObjectKind::Curve, ObjectKind::Group}) {
        SceneObject o = object(kind, L"Cube");
        o.meshData = makePrimitiveMeshData(L"Torus");
        rebuildObjectMesh(o);
        EXPECT_TRUE(o.meshData.vertices.empty());
        EXPECT_EQ(o.mesh.vertices + o.mesh.edges + o.mesh.faces, 0);
    }
}

// The size check comes first so that text.size() - tail.size() cannot wrap around when the text is
// shorter than the tail.
bool endsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A small loaded mesh: a square of four vertices and the faces given.
SceneObject loadedMesh(std::vector<std::vector<std::int32_t>> faces) {
    // Starts from a Plane object, so a rebuild has a known fallback of one face. The four vertices
    // form a square in y = 0, with no three of them collinear.
    SceneObject o = object(ObjectKind::Mesh, L"Plane");
    o.meshData.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (auto& f : faces) o.meshData.faces.push_back(MeshFace{std::move(f), {}, 0});
    return o;
}

// Guarding a mesh whose derived fields are current (finalised as it stands) gives what guarding
// it with them made again gives.
void expectGuardOfCurrentMeshAgrees(SceneObject object) {
    // Finalises first so the derived fields match the faces. The copy then goes through the
    // Current path, while object takes the default path and derives the fields again. The kept or
    // rebuilt result, the mesh and the face count must all match.
    finalizeMeshData(object);
    SceneObject current = object;
    EXPECT_EQ(guardLoadedMesh(current, MeshDerivedFields::Current), guardLoadedMesh(object));
    EXPECT_EQ(current.meshData, object.meshData);
    EXPECT_EQ(current.mesh.faces, object.mesh.faces);
}

// A face is dropped if it repeats an index (even when only the closing corner repeats the first),
// names an index past the vertex list, or has fewer than three corners. If any face survives, the
// mesh is kept with the verified note. If none survive, the mesh is rebuilt as its Plane primitive
// with one face, and the note separates "no valid faces" from "no faces at all".
TEST(GuardLoadedMesh, KeepsOrRebuilds) {
    const std::wstring verified = L" | Phase 46.3 import-safe geometry verified";
    const std::wstring unsafe =
        L" | Phase 46.3 import guard rebuilt unsafe/missing meshData from primitive metadata";
    const std::wstring noFaces = L" | Phase 46.3 import guard rebuilt mesh with no valid faces";
    const std::wstring degenerate = L" | Phase 46.3 import guard rebuilt heavily degenerate mesh";
    const struct {
        const char* what;
        std::vector<std::vector<std::int32_t>> faces;
        bool kept;
        std::wstring note;
        std::size_t faceCount;
    } cases[] = {
        {"clean quad", {{0, 1, 2, 3}}, true, verified, 1},
        {"repeated index dropped", {{0, 1, 0, 2}, {0, 1, 2}}, true, verified, 1},
        {"repeated index in a long face dropped", {{3, 2, 1, 0, 3, 2, 1, 0, 3}, {0, 1, 2}}, true, verified, 1},
        {"last corner repeats the first", {{0, 1, 2, 3, 0}, {0, 2, 3}}, true, verified, 1},
        {"only bad faces", {{0, 1, 0, 2}, {0, 9, 2}, {0, 1}}, false, noFaces, 1},
        {"four triangles", {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}, {1, 2, 3}}, true, verified, 4},
        {"one degenerate triangle", {{0, 1, 2}}, true, verified, 1},
        {"no faces", {}, false, unsafe, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject o = loadedMesh(c.faces);
        EXPECT_EQ(guardLoadedMesh(o), c.kept);
        EXPECT_TRUE(endsWith(o.meshData.validation, c.note)) << std::string(o.meshData.validation.begin(), o.meshData.validation.end());
        EXPECT_EQ(o.meshData.faces.size(), c.faceCount);
        // Runs on a fresh copy, because the guard has already changed o by this point.
        expectGuardOfCurrentMeshAgrees(loadedMesh(c.faces));
    }
}

// Faces {0,1,3} use three vertices on the x axis, so they have zero area. Two of four degenerate
// faces are kept, while three of four cause a rebuild. A lone degenerate face does not cause a
// rebuild, even though it is all of the mesh.
TEST(GuardLoadedMesh, DegenerateThresholds) {
    // Collinear vertices make degenerate triangles on demand.
    auto withDegenerate = [](int good, int bad) {
        SceneObject o = object(ObjectKind::Mesh, L"Plane");
        o.meshData.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 0}};
        for (int i = 0; i < good; ++i) o.meshData.faces.push_back(MeshFace{{0, 1, 2}, {}, 0});
        for (int i = 0; i < bad; ++i) o.meshData.faces.push_back(MeshFace{{0, 1, 3}, {}, 0});
        return o;
    };
    SceneObject twoOfFour = withDegenerate(2, 2);
    EXPECT_TRUE(guardLoadedMesh(twoOfFour));
    SceneObject threeOfFour = withDegenerate(1, 3);
    EXPECT_FALSE(guardLoadedMesh(threeOfFour));
    EXPECT_EQ(threeOfFour.meshData.faces.size(), 1u);  // rebuilt as the plane
    // The rebuilt plane's own validation text comes first, and the guard's note is joined to it
    // with the same separator.
    EXPECT_TRUE(endsWith(threeOfFour.meshData.validation,
                         L" | valid topology seed | Phase 46.3 import guard rebuilt heavily degenerate mesh"));
    SceneObject single = withDegenerate(0, 1);
    EXPECT_TRUE(guardLoadedMesh(single));
}

TEST(GuardLoadedMesh, UnsafeDataAndLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, 1e6, -1e6}) {
        SceneObject o = loadedMesh({{0, 1, 2, 3}});
        o.meshData.vertices[2].y = bad;
        EXPECT_FALSE(guardLoadedMesh(o)) << bad;
        // Any coordinate that is NaN, infinite or of magnitude 1e6 makes the mesh unsafe. The
        // guard then returns false and swaps in the plane's vertices, which all have y = 0.
        EXPECT_EQ(o.meshData.vertices[2].y, 0.0);  // the plane's vertex
    }
    SceneObject atLimit = loadedMesh({{0, 1, 2, 3}});
    // Both limits are inclusive: exactly the limit is kept, and one more causes a rebuild. The
    // padded vertices are value-initialised and do not by themselves make the mesh unsafe.
    atLimit.meshData.vertices.resize(kMaxUsableMeshVertices);
    EXPECT_TRUE(guardLoadedMesh(atLimit));
    SceneObject overLimit = loadedMesh({{0, 1, 2, 3}});
    overLimit.meshData.vertices.resize(kMaxUsableMeshVertices + 1);
    EXPECT_FALSE(guardLoadedMesh(overLimit));
    SceneObject facesAtLimit = loadedMesh({});
    facesAtLimit.meshData.faces.assign(kMaxUsableMeshFaces, MeshFace{{0, 1, 2}, {}, 0});
    EXPECT_TRUE(guardLoadedMesh(facesAtLimit));
    // Identical faces are not merged: every one of the kMaxUsableMeshFaces copies survives.
    EXPECT_EQ(facesAtLimit.meshData.faces.size(), kMaxUsableMeshFaces);
    SceneObject facesOverLimit = loadedMesh({});
    facesOverLimit.meshData.faces.assign(kMaxUsableMeshFaces + 1, MeshFace{{0, 1, 2}, {}, 0});
    EXPECT_FALSE(guardLoadedMesh(facesOverLimit));
    EXPECT_EQ(facesOverLimit.meshData.faces.size(), 1u);  // rebuilt as the plane

    // A face keeps up to 128 corners; one more and it is dropped (here: the mesh's only face).
    for (const std::size_t corners : {std::size_t(128), std::size_t(129)}) {
        SceneObject polygon = object(ObjectKind::Mesh, L"Plane");
        MeshFace face;
        for (std::size_t i = 0; i < corners; ++i) {
            // Corners on the unit circle in y = 0 give a convex polygon, so only the corner count
            // decides the outcome.
            const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(corners);
            polygon.meshData.vertices.push_back({std::cos(angle), 0, std::sin(angle)});
            face.indices.push_back(static_cast<std::int32_t>(i));
        }
        polygon.meshData.faces.push_back(face);
        EXPECT_EQ(guardLoadedMesh(polygon), corners == 128) << corners;
        ASSERT_EQ(polygon.meshData.faces.size(), 1u);
        // Telling the cases apart: 128 corners keeps the polygon, while 129 drops it and the
        // rebuild leaves the plane's single four-corner face.
        EXPECT_EQ(polygon.meshData.faces[0].indices.size(), corners == 128 ? 128u : 4u) << corners;
    }

    // Material indices are clamped into 0..31, so 40 becomes 31 and -3 becomes 0, and the guard
    // still returns true. faceMaterialIndices lists the clamped value for each face, in face
    // order.
    SceneObject materials = loadedMesh({{0, 1, 2}, {0, 2, 3}});
    materials.meshData.faces[0].materialIndex = 40;
    materials.meshData.faces[1].materialIndex = -3;
    EXPECT_TRUE(guardLoadedMesh(materials));
    EXPECT_EQ(materials.meshData.faces[0].materialIndex, 31);
    EXPECT_EQ(materials.meshData.faces[1].materialIndex, 0);
    EXPECT_EQ(materials.meshData.faceMaterialIndices, (std::vector<std::int32_t>{31, 0}));
    SceneObject clamped = loadedMesh({{0, 1, 2}, {0, 2, 3}});
    clamped.meshData.faces[0].materialIndex = 40;
    // The Current path must clamp as well, so a finalised mesh holding index 40 ends the same
    // either way.
    expectGuardOfCurrentMeshAgrees(clamped);

    // For a non-mesh kind the guard returns true and leaves meshData untouched, even with no
    // faces, which would rebuild a Mesh object.
    SceneObject camera = loadedMesh({});
    camera.kind = ObjectKind::Camera;
    const MeshData before = camera.meshData;
    EXPECT_TRUE(guardLoadedMesh(camera));
    EXPECT_EQ(camera.meshData, before);
}

}  // namespace
}  // namespace bh
