#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exchange/gltfMeshBuild.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfMeshBuildTest = ExchangeFilesTest;

// Positions of n vertices (i, 0, -i) in glTF's frame, so the scene gets (i, 0, i).
std::string positions(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += floatsLE({float(i), 0.0f, float(-i)});
    return out;
}

struct Built {
    bool ok = false;
    MeshData mesh;
    std::vector<Material> slots;
    std::wstring note;
    std::wstring skipReason;
};

Built build(GltfImportDocument& d, int mesh) {
    Built b;
    b.ok = buildGltfMesh(d, mesh, b.mesh, b.slots, b.note, &b.skipReason);
    return b;
}

// Two primitives merge into one mesh: the second's faces index past the first's vertices, each
// face keeps its primitive's material, and a primitive without one gets the default slot.
TEST_F(GltfMeshBuildTest, PrimitivesMergeWithTheirMaterials) {
    const std::string bin = positions(100) + positions(50) + u16LE({0, 1, 2, 97, 98, 99}) + u16LE({0, 1, 49});
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":1200},{"byteOffset":1200,"byteLength":600},)"
        R"({"byteOffset":1800,"byteLength":12},{"byteOffset":1812,"byteLength":6}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":100},)"
        R"({"bufferView":1,"componentType":5126,"type":"VEC3","count":50},)"
        R"({"bufferView":2,"componentType":5123,"count":6},{"bufferView":3,"componentType":5123,"count":3}],)"
        R"("materials":[{"name":"A"},{"name":"B"}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":2,"material":1},)"
        R"({"attributes":{"POSITION":1},"indices":3},{"attributes":{"POSITION":1},"indices":3,"material":5},)"
        R"({"attributes":{"POSITION":1},"indices":3,"material":1}]}]})",
        bin);
    const Built b = build(d, 0);
    ASSERT_TRUE(b.ok) << toUtf8(b.note);
    EXPECT_EQ(b.mesh.schema, L"mesh-data-v1-phase65-gltf-import");
    ASSERT_EQ(b.mesh.vertices.size(), 250u);
    EXPECT_EQ(b.mesh.vertices[99], (Vec3{99, 0, 99}));
    ASSERT_EQ(b.mesh.faces.size(), 5u);
    EXPECT_EQ(b.mesh.faces[2].indices, (std::vector<std::int32_t>{100, 101, 149}));
    ASSERT_EQ(b.slots.size(), 2u);
    EXPECT_EQ(b.slots[0].name, L"B");
    EXPECT_EQ(b.slots[1].name, L"Imported glTF Default");
    EXPECT_EQ((std::vector<std::int32_t>{b.mesh.faces[0].materialIndex, b.mesh.faces[2].materialIndex,
                                         b.mesh.faces[3].materialIndex, b.mesh.faces[4].materialIndex}),
              (std::vector<std::int32_t>{0, 1, 1, 0}));
    EXPECT_TRUE(b.note.empty());
    EXPECT_EQ(d.primitiveInstancesImported, 4);
}

// Triples that leave the primitive are skipped and counted; without indices the positions are
// taken in order and a leftover is counted once; v is flipped, u kept. UV indices shift by the
// UVs already in the mesh, not by its vertices: a primitive without UVs adds vertices only.
TEST_F(GltfMeshBuildTest, SkippedTrianglesAndTexcoords) {
    const std::string bin = positions(7) + u8s({0, 1, 2, 0, 1, 7, 4, 5, 6}) + std::string(3, '\0') +
                            floatsLE({0, 0, 1, 0.25f, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":84},{"byteOffset":84,"byteLength":9},{"byteOffset":96,"byteLength":56}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":7},)"
        R"({"bufferView":1,"componentType":5121,"count":9},{"bufferView":2,"componentType":5126,"type":"VEC2","count":7},)"
        R"({"bufferView":2,"componentType":5126,"type":"VEC2","count":3},{"bufferView":1,"componentType":5121,"count":3}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":2},"indices":1}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0}},{"mode":1,"attributes":{"POSITION":0}}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0},"indices":4},{"attributes":{"POSITION":0,"TEXCOORD_0":3},"indices":4}]}]})",
        bin);
    const Built mixed = build(d, 2);
    ASSERT_TRUE(mixed.ok);
    ASSERT_EQ(mixed.mesh.faces.size(), 2u);
    EXPECT_EQ(mixed.mesh.vertices.size(), 14u);
    EXPECT_EQ(mixed.mesh.uvs.size(), 3u);
    EXPECT_TRUE(mixed.mesh.faces[0].uvIndices.empty());
    EXPECT_EQ(mixed.mesh.faces[1].indices, (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(mixed.mesh.faces[1].uvIndices, (std::vector<std::int32_t>{0, 1, 2}));

    const Built indexed = build(d, 0);
    ASSERT_TRUE(indexed.ok);
    ASSERT_EQ(indexed.mesh.faces.size(), 2u);
    EXPECT_EQ(indexed.mesh.faces[1].indices, (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(indexed.mesh.faces[0].uvIndices, (std::vector<std::int32_t>{0, 1, 2}));
    ASSERT_EQ(indexed.mesh.uvs.size(), 7u);
    EXPECT_EQ(indexed.mesh.uvs[1].x, 1.0);
    EXPECT_EQ(indexed.mesh.uvs[1].y, 0.75);
    EXPECT_EQ(indexed.note, L"Skipped unsupported/unreadable primitive elements: 1");

    const Built plain = build(d, 1);
    ASSERT_TRUE(plain.ok);
    ASSERT_EQ(plain.mesh.faces.size(), 2u);
    EXPECT_EQ(plain.mesh.faces[1].indices, (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_TRUE(plain.mesh.faces[0].uvIndices.empty());
    EXPECT_EQ(plain.note, L"Skipped unsupported/unreadable primitive elements: 2");  // index 6 and the LINES primitive
}

// Texture coordinates shorter than the positions: a triangle that names a vertex past them gets
// no UV indices, its neighbours keep theirs, wherever in a run of triangles it lies.
TEST_F(GltfMeshBuildTest, TrianglesPastTheTexcoordsGetNone) {
    const std::string bin = positions(6) + floatsLE({0, 0, 1, 0, 0, 1}) + u8s({0, 1, 2, 3, 4, 5, 2, 1, 0, 0, 0, 0});
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":72},{"byteOffset":72,"byteLength":24},{"byteOffset":96,"byteLength":12}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":6},)"
        R"({"bufferView":1,"componentType":5126,"type":"VEC2","count":3},{"bufferView":2,"componentType":5121,"count":9}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2}]}]})",
        bin);
    const Built b = build(d, 0);
    ASSERT_TRUE(b.ok);
    ASSERT_EQ(b.mesh.faces.size(), 3u);
    EXPECT_EQ(b.mesh.faces[0].uvIndices, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(b.mesh.faces[1].indices, (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_TRUE(b.mesh.faces[1].uvIndices.empty());
    EXPECT_EQ(b.mesh.faces[2].uvIndices, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(b.mesh.uvs.size(), 3u);
}

// A mesh that fails says why in its note; when primitives were skipped, the cause of the first
// is also given in the words of the warning that reported it (for positions or indices lying
// wholly past the end of their bufferView, the audit's warning on that accessor). So is the cause
// of a primitive read without a whole triangle because its positions or indices reach past their
// bufferView.
TEST_F(GltfMeshBuildTest, FailuresSayWhy) {
    const std::string bin = positions(3) + floatsLE({1e7f, 0, 0, 0, 0, 0, 0, 0, 0}) + u16LE({0, 1, 2, 0}) ;
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":36},{"byteOffset":72,"byteLength":6},)"
        R"({"byteLength":24},{"byteOffset":72,"byteLength":4}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},)"
        R"({"bufferView":1,"componentType":5126,"type":"VEC3","count":3},{"bufferView":0,"componentType":5123,"type":"VEC3","count":3},)"
        R"({"bufferView":2,"componentType":5126,"count":3},{"bufferView":9,"componentType":5123,"count":3},)"
        R"({"bufferView":0,"byteOffset":36,"componentType":5126,"type":"VEC3","count":3},)"
        R"({"bufferView":2,"byteOffset":6,"componentType":5123,"count":3},)"
        R"({"bufferView":3,"componentType":5126,"type":"VEC3","count":3},{"bufferView":4,"componentType":5123,"count":3}],)"
        R"("meshes":[{"name":"no primitives"},{"primitives":[]},{"primitives":[{"attributes":{"POSITION":2}}]},)"
        R"({"primitives":[{"attributes":{"POSITION":1}}]},{"primitives":[{"attributes":{"POSITION":0},"indices":3}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0},"indices":4}]},{"primitives":[{"mode":0},{}]},)"
        R"({"primitives":[{"attributes":{"POSITION":5}}]},{"primitives":[{"attributes":{"POSITION":0},"indices":6}]},)"
        R"({"primitives":[{"attributes":{"POSITION":7}}]},{"primitives":[{"attributes":{"POSITION":0},"indices":8}]},)"
        R"({"primitives":[{"attributes":{"POSITION":7}},{"mode":0}]},{"primitives":[{"mode":0},{"attributes":{"POSITION":7}}]}]})",
        bin);
    const wchar_t* const unreadable = L"Mesh primitives were present but unsupported or unreadable.";
    const struct {
        int mesh;
        const wchar_t* note;
        const wchar_t* skipReason;
    } cases[] = {
        {0, L"Mesh has no primitives array.", L""},
        {1, L"Mesh imported no triangles.", L""},
        {2, unreadable, L"Phase 65.3: primitive POSITION accessor is missing or unsupported; primitive is skipped safely."},
        {3, unreadable, L"Mesh primitive skipped: its positions are not finite or lie 1,000,000 units or more from the origin."},
        {4, unreadable, L"Phase 65.3: unsupported index accessor component FLOAT; primitive is skipped safely."},
        {5, unreadable, L"Phase 65.3: accessor 4 is unsupported or incomplete (UNSIGNED_SHORT SCALAR)."},
        {6, unreadable, L"Phase 65.3: primitive mode POINTS detected; only TRIANGLES are imported, so this primitive is skipped safely."},
        {7, unreadable, L"Phase 65.3: accessor 5 reaches past its bufferView; only the elements inside it are read."},
        {8, unreadable, L"Phase 65.3: accessor 6 reaches past its bufferView; only the elements inside it are read."},
        // Two of the three positions, and no triangle of them.
        {9, unreadable, L"Phase 65.3: accessor 7 reaches past its bufferView; only the elements inside it are read."},
        // Two of the three indices.
        {10, unreadable, L"Phase 65.3: accessor 8 reaches past its bufferView; only the elements inside it are read."},
        // The first primitive's cause, whichever way it failed.
        {11, unreadable, L"Phase 65.3: accessor 7 reaches past its bufferView; only the elements inside it are read."},
        {12, unreadable, L"Phase 65.3: primitive mode POINTS detected; only TRIANGLES are imported, so this primitive is skipped safely."},
        {13, L"Node references a missing mesh index.", L""},
        {-1, L"Node references a missing mesh index.", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        const Built b = build(d, c.mesh);
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(b.note, c.note);
        EXPECT_EQ(b.skipReason, c.skipReason);
        if (!b.skipReason.empty()) {
            EXPECT_TRUE(hasWarning(d, b.skipReason));
        }
    }
    EXPECT_TRUE(hasWarning(d, L"Mesh primitive skipped: its positions are not finite or lie 1,000,000 units or more"));
    GltfImportDocument none = loadGltf(R"({"asset":{}})");
    EXPECT_EQ(build(none, 0).note, L"glTF has no meshes array.");
}

// A primitive skipped after some of it was read leaves nothing of itself in the mesh: not the
// positions read before its indices failed, nor positions refused as unsafe, which would carry a
// far coordinate into the scene and its bounds. The skip reason is the second primitive's.
TEST_F(GltfMeshBuildTest, ASkippedPrimitiveLeavesNothingBehind) {
    const std::string bin = positions(3) + floatsLE({1e7f, 0, 0, 0, 1e7f, 0, 0, 0, 1e7f}) + u16LE({0, 1, 2, 0});
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":36},{"byteOffset":72,"byteLength":6}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},)"
        R"({"bufferView":1,"componentType":5126,"type":"VEC3","count":3},{"bufferView":2,"componentType":5123,"count":3},)"
        R"({"bufferView":2,"byteOffset":6,"componentType":5123,"count":3}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":2},{"attributes":{"POSITION":0},"indices":3}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0},"indices":2},{"attributes":{"POSITION":1},"indices":2}]}]})",
        bin);
    const struct {
        int mesh;
        const wchar_t* skipReason;
    } cases[] = {
        {0, L"Phase 65.3: accessor 3 reaches past its bufferView; only the elements inside it are read."},
        {1, L"Mesh primitive skipped: its positions are not finite or lie 1,000,000 units or more from the origin."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        const Built b = build(d, c.mesh);
        ASSERT_TRUE(b.ok) << toUtf8(b.note);
        EXPECT_EQ(b.mesh.vertices.size(), 3u);
        ASSERT_EQ(b.mesh.faces.size(), 1u);
        EXPECT_EQ(b.mesh.faces[0].indices, (std::vector<std::int32_t>{0, 1, 2}));
        for (const Vec3& v : b.mesh.vertices) {
            EXPECT_LT(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), 1e6);
        }
        EXPECT_EQ(b.skipReason, c.skipReason);
        EXPECT_EQ(b.note, L"Skipped unsupported/unreadable primitive elements: 1");
    }
}

// Escape while a primitive's indices are read, whether they are read where they are stored or
// copied (sparse), ends the build as cancelled: the cancel note and the document marked, not a
// skipped primitive after which the next one is read.
TEST_F(GltfMeshBuildTest, EscapeWhileIndicesAreReadCancelsTheBuild) {
    std::string bin = positions(3) + u8s({0, 1, 2, 0}) + u8s({0, 0});
    for (int i = 0; i < 9000; ++i) bin.push_back(static_cast<char>(i % 3));
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":3},{"byteOffset":40,"byteLength":1},)"
        R"({"byteOffset":41,"byteLength":1},{"byteOffset":42,"byteLength":9000}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},{"bufferView":1,"componentType":5121,"count":3},)"
        R"({"bufferView":4,"componentType":5121,"count":9000},)"
        R"({"bufferView":4,"componentType":5121,"count":9000,)"
        R"("sparse":{"count":1,"indices":{"bufferView":2,"componentType":5121},"values":{"bufferView":3}}}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":2},{"attributes":{"POSITION":0},"indices":1}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0},"indices":3},{"attributes":{"POSITION":0},"indices":1}]}]})",
        bin);
    for (const int mesh : {0, 1}) {
        SCOPED_TRACE(mesh);
        d.cancelled = false;
        d.primitiveElementsSkipped = 0;
        std::vector<std::wstring> shown;
        d.progress = [&](const std::wstring& text) {
            shown.push_back(text);
            return text.find(L"reading index accessor") != std::wstring::npos;
        };
        const Built b = build(d, mesh);
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(b.note, kGltfCancelNote);
        EXPECT_TRUE(d.cancelled);
        EXPECT_TRUE(b.skipReason.empty());
        EXPECT_EQ(d.primitiveElementsSkipped, 0);
        EXPECT_EQ(shown, std::vector<std::wstring>{L"Phase 65.5.1 import: reading index accessor 8192 / 9000"});
    }
}

// The per-mesh vertex budget refuses the primitive that would pass it, before it is added.
TEST_F(GltfMeshBuildTest, VertexBudgetIsKeptPerMesh) {
    const std::string bin(70000 * 12, '\0');
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":840000}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":70000}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}},{"attributes":{"POSITION":0}}]}]})",
        bin);
    const Built b = build(d, 0);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.note, L"Mesh blocked before scene creation: vertex count exceeds the Phase 65.1 hard safety budget.");
}

// A primitive longer than one progress interval (8,192 triangles): every triangle keeps its own
// corners, on either side of each interval's edge.
TEST_F(GltfMeshBuildTest, EveryTriangleOfALongPrimitiveIsKept) {
    constexpr int kTriangles = 9000;
    std::string indices;
    for (int t = 0; t < kTriangles; ++t) {
        indices += u16LE({static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(t + 1), static_cast<std::uint16_t>(t + 2)});
    }
    const std::string bin = positions(kTriangles + 2) + indices;
    const std::string positionBytes = std::to_string((kTriangles + 2) * 12);
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":)" + positionBytes + R"(},{"byteOffset":)" + positionBytes +
            R"(,"byteLength":)" + std::to_string(indices.size()) + R"(}],)"
            R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":)" + std::to_string(kTriangles + 2) +
            R"(},{"bufferView":1,"componentType":5123,"count":)" + std::to_string(kTriangles * 3) + R"(}],)"
            R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}]})",
        bin);
    const Built b = build(d, 0);
    ASSERT_TRUE(b.ok) << toUtf8(b.note);
    ASSERT_EQ(b.mesh.faces.size(), static_cast<std::size_t>(kTriangles));
    for (const int t : {0, 8191, 8192, 8193, kTriangles - 1}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(b.mesh.faces[static_cast<std::size_t>(t)].indices, (std::vector<std::int32_t>{t, t + 1, t + 2}));
    }
}

// The per-mesh face budget stops the build at the triangle that would pass it, also inside a
// primitive whose every triangle is in range.
TEST_F(GltfMeshBuildTest, FaceBudgetIsKeptPerMesh) {
    std::string bin = positions(3);
    for (int i = 0; i < 3 * 70000; ++i) bin.push_back(static_cast<char>(i % 3));
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":210000}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},{"bufferView":1,"componentType":5121,"count":210000}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0},"indices":1},{"attributes":{"POSITION":0},"indices":1}]}]})",
        bin);
    const Built one = build(d, 0);
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.mesh.faces.size(), 70000u);
    const Built two = build(d, 1);
    EXPECT_FALSE(two.ok);
    EXPECT_EQ(two.note, L"Mesh blocked before scene creation: triangle count exceeds the Phase 65.1 hard safety budget.");
}

// Escape during a long build ends it with the cancel note and marks the import cancelled.
TEST_F(GltfMeshBuildTest, EscapeCancelsTheBuild) {
    std::string bin = positions(3);
    for (int i = 0; i < 30000; ++i) bin.push_back(static_cast<char>(i % 3));
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":30000}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},{"bufferView":1,"componentType":5121,"count":30000}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}]})",
        bin);
    std::vector<std::wstring> shown;
    d.progress = [&](const std::wstring& text) {
        shown.push_back(text);
        return text.find(L"staging mesh triangles") != std::wstring::npos;
    };
    const Built b = build(d, 0);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.note, kGltfCancelNote);
    EXPECT_TRUE(d.cancelled);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), L"Phase 65.5.1 import: staging mesh triangles 8192");
    // Every poll on the way, in order: the index read's, then the staging's.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Phase 65.5.1 import: reading index accessor 8192 / 30000",
                                                L"Phase 65.5.1 import: reading index accessor 16384 / 30000",
                                                L"Phase 65.5.1 import: reading index accessor 24576 / 30000",
                                                L"Phase 65.5.1 import: staging mesh triangles 8192"}));
}

// Indices with sparse storage: the listed ones are replaced, also over a base of zeros.
TEST_F(GltfMeshBuildTest, SparseIndicesAreApplied) {
    const std::string bin = positions(6) + u8s({0, 1, 2, 3, 4, 5, 5, 2, 1, 2, 1, 2});
    GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":72},{"byteOffset":72,"byteLength":6},{"byteOffset":78,"byteLength":1},)"
        R"({"byteOffset":79,"byteLength":1},{"byteOffset":80,"byteLength":2},{"byteOffset":82,"byteLength":2}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":6},)"
        R"({"bufferView":1,"componentType":5121,"count":6,)"
        R"("sparse":{"count":1,"indices":{"bufferView":2,"componentType":5121},"values":{"bufferView":3}}},)"
        R"({"componentType":5121,"count":3,)"
        R"("sparse":{"count":2,"indices":{"bufferView":4,"componentType":5121},"values":{"bufferView":5}}}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]},{"primitives":[{"attributes":{"POSITION":0},"indices":2}]}]})",
        bin);
    const Built stored = build(d, 0);
    ASSERT_TRUE(stored.ok) << toUtf8(stored.note);
    ASSERT_EQ(stored.mesh.faces.size(), 2u);
    EXPECT_EQ(stored.mesh.faces[0].indices, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(stored.mesh.faces[1].indices, (std::vector<std::int32_t>{3, 4, 2}));
    const Built zeros = build(d, 1);
    ASSERT_TRUE(zeros.ok) << toUtf8(zeros.note);
    ASSERT_EQ(zeros.mesh.faces.size(), 1u);
    EXPECT_EQ(zeros.mesh.faces[0].indices, (std::vector<std::int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace bh
