#include <gtest/gtest.h>

#include <cmath>

#include "exchange/gltfLoad.h"
#include "exchange/gltfMeshBuild.h"
#include "exchange/gltfPreflight.h"
#include "exchange/gltfReport.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

const std::string kFixtures = std::string(BH_FIXTURES_DIR) + "/gltf/";

GltfImportDocument loadFixture(const std::string& name) {
    GltfImportDocument d;
    std::wstring error;
    EXPECT_TRUE(loadGltfDocument(fromUtf8(kFixtures + name), d, error)) << toUtf8(error);
    return d;
}

MeshData buildOrFail(GltfImportDocument& d, int mesh, std::vector<Material>& slots) {
    MeshData data;
    std::wstring note;
    EXPECT_TRUE(buildGltfMesh(d, mesh, data, slots, note)) << toUtf8(note);
    return data;
}

// Which way a face's corner order turns relative to the side it shows: the scene's own
// primitives set the convention every imported face must follow.
double windingSign(const MeshData& mesh, const MeshFace& face, const Vec3& front) {
    return dot(faceNormal(mesh, face), front);
}

// An L lying on the ground with its long arm toward the glTF viewer and its foot to the right
// comes in with the arm toward the scene's viewer (-z) and the foot to the right (+x): not
// mirrored; its faces turn like the scene's own plane seen from above.
TEST(GltfFixturesTest, LShapeKeepsItsHandednessAndWinding) {
    GltfImportDocument d = loadFixture("l-shape.gltf");
    std::vector<Material> slots;
    const MeshData mesh = buildOrFail(d, 0, slots);
    const auto [lo, hi] = meshBounds(mesh);
    (void)lo;
    EXPECT_EQ(hi.x, 2.0);
    double minZ = 0.0;
    for (const Vec3& v : mesh.vertices) minZ = std::min(minZ, v.z);
    EXPECT_EQ(minZ, -3.0);
    const MeshData plane = makePrimitiveMeshData(L"Plane");
    const double planeSign = windingSign(plane, plane.faces[0], {0, 1, 0});
    ASSERT_NE(planeSign, 0.0);
    ASSERT_EQ(mesh.faces.size(), 4u);
    for (const MeshFace& face : mesh.faces) EXPECT_GT(windingSign(mesh, face, {0, 1, 0}) * planeSign, 0.0);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].name, L"Orange");
    EXPECT_EQ((std::vector<int>{slots[0].r, slots[0].g, slots[0].b}), (std::vector<int>{255, 128, 0}));
}

// A GLB laid out as exporters write it (interleaved strided view, embedded PNG, a rotated and
// scaled root with two instances of one mesh).
TEST(GltfFixturesTest, TexturedCubeGlb) {
    GltfImportDocument d = loadFixture("textured-cube.glb");
    ASSERT_EQ(d.nodes.size(), 3u);
    EXPECT_FALSE(std::signbit(d.nodes[0].transform.position.z));  // a plain 0, not "-0.00"
    const Transform& a = d.nodes[1].transform;
    EXPECT_NEAR(a.position.x, 0.0, 1e-12);
    EXPECT_NEAR(a.position.y, 1.0, 1e-12);
    EXPECT_NEAR(a.position.z, 1.0, 1e-12);
    EXPECT_EQ(a.rotation, (Vec3{0, -90, 0}));
    EXPECT_EQ(a.scale, (Vec3{0.5, 0.5, 0.5}));
    const Transform& b = d.nodes[2].transform;
    EXPECT_NEAR(b.position.z, -1.0, 1e-12);
    EXPECT_EQ(b.scale, (Vec3{0.5, 1, 0.5}));
    EXPECT_TRUE(d.warnings.size() >= 1);
    EXPECT_FALSE(hasWarning(d, L"Node transform"));

    std::vector<Material> slots;
    const MeshData mesh = buildOrFail(d, 0, slots);
    ASSERT_EQ(mesh.vertices.size(), 24u);
    ASSERT_EQ(mesh.faces.size(), 12u);
    const MeshData cube = makePrimitiveMeshData(L"Cube");
    const Vec3 cubeCentre = meshCentroid(cube);
    const double cubeSign = windingSign(cube, cube.faces[0], faceCentroid(cube, cube.faces[0]) - cubeCentre);
    ASSERT_NE(cubeSign, 0.0);
    const Vec3 centre = meshCentroid(mesh);
    for (const MeshFace& face : mesh.faces) {
        EXPECT_GT(windingSign(mesh, face, faceCentroid(mesh, face) - centre) * cubeSign, 0.0);
    }
    // The first corner of the glTF +z face had v = 1: flipped to 0.
    EXPECT_EQ(mesh.vertices[0], (Vec3{-0.5, -0.5, -0.5}));
    EXPECT_EQ(mesh.uvs[0].y, 0.0);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].name, L"Checker");
    const TextureMap& color = slots[0].textureMaps[0];
    EXPECT_TRUE(color.enabled);
    EXPECT_TRUE(color.embedded);
    EXPECT_EQ(color.path, L"embedded-image-bufferView-3");
}

// External buffer named with a percent escape; the external PNG is stored by a path that
// resolves whatever the project's folder is.
TEST(GltfFixturesTest, TexturedQuadWithExternalFiles) {
    GltfImportDocument d = loadFixture("textured-quad.gltf");
    ASSERT_EQ(d.buffers.size(), 1u);
    EXPECT_TRUE(d.buffers[0].loaded);
    std::vector<Material> slots;
    const MeshData mesh = buildOrFail(d, 0, slots);
    EXPECT_EQ(mesh.faces.size(), 2u);
    const TextureMap& color = slots[0].textureMaps[0];
    EXPECT_TRUE(color.enabled);
    EXPECT_FALSE(color.missing);
    EXPECT_TRUE(isAbsolutePath(color.path));
    EXPECT_EQ(fileNameOrPath(color.path), L"checker.png");
}

// Runs everything after loading on a loaded document; nothing may fail silently.
void importWhatLoaded(GltfImportDocument& d) {
    const GltfPreflight pre = runGltfPreflight(d);
    for (std::size_t m = 0; m < d.meshes.size(); ++m) {
        MeshData mesh;
        std::vector<Material> slots;
        std::wstring note;
        if (!buildGltfMesh(d, static_cast<std::int32_t>(m), mesh, slots, note)) {
            EXPECT_FALSE(note.empty());
        }
    }
    EXPECT_FALSE(buildGltfImportReport(d, 0).empty());
    EXPECT_FALSE(formatGltfPreflightReport(d, pre).empty());
}

// Every prefix of a small GLB and of a small .gltf loads or is refused with a message, and what
// loads goes through the import.
TEST(GltfSweepTest, EveryTruncatedPrefixLoadsOrIsRefused) {
    for (const char* name : {"textured-cube.glb", "l-shape.gltf"}) {
        const std::string whole = readFileBytes(kFixtures + name);
        ASSERT_FALSE(whole.empty());
        for (std::size_t n = 0; n < whole.size(); ++n) {
            GltfImportDocument d;
            std::wstring error;
            if (loadGltfDocumentFromBytes(fromUtf8(kFixtures + name), whole.substr(0, n), d, error)) {
                importWhatLoaded(d);
            } else {
                EXPECT_FALSE(error.empty()) << n;
            }
        }
    }
}

// A whole container around a BIN chunk cut at every length: the document loads and every
// accessor is read only as far as its bytes reach.
TEST(GltfSweepTest, EveryCutBinChunkImportsWhatRemains) {
    const std::string glb = readFileBytes(kFixtures + "textured-cube.glb");
    ASSERT_GT(glb.size(), 20u);
    const std::uint32_t jsonLength = std::uint32_t(std::uint8_t(glb[12])) | (std::uint32_t(std::uint8_t(glb[13])) << 8);
    const std::string json = glb.substr(20, jsonLength);
    const std::string bin = glb.substr(20 + jsonLength + 8);
    int built = 0;
    for (std::size_t n = 0; n <= bin.size(); ++n) {
        GltfImportDocument d;
        std::wstring error;
        ASSERT_TRUE(loadGltfDocumentFromBytes(L"cut.glb", makeGlb(json, bin.substr(0, n)), d, error)) << n;
        importWhatLoaded(d);
        built += d.primitiveInstancesImported;
    }
    EXPECT_GT(built, 0);
}

}  // namespace
}  // namespace bh
