/*
 * Tests the glTF exporter at three levels. The lowest level feeds one object into a GltfBuildState
 * through gltfAddObjectMesh and decodes the packed float buffers directly. The next renders JSON
 * with writeGltfJson or buildGltfDocument and searches it for exact text. The top level runs
 * exportGltfTo on the shared appState, then checks the status line, the message boxes, the file
 * written and a reload through the importer. Tests that write textures create the image files
 * first and point absolute texture paths at them, so the exporter has to rewrite those paths
 * relative to the output file. The base64 encoder, refusals and object budgets are covered as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>

#include "exchange/base64.h"
#include "exchange/frameConversion.h"
#include "exchange/gltfExport.h"
#include "exchange/gltfExportWriter.h"
#include "exchange/gltfLoad.h"
#include "exchange/gltfMeshBuild.h"
#include "platform/dialogs.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "scene/textureMaps.h"
#include "tests/exchange/exchangeTestFiles.h"
#include "tests/exchange/gltfStructureCheck.h"

namespace bh {
namespace {

// Fixture images are read from the compiled-in fixtures folder; the trailing slash lets names be
// appended directly.
const std::string kFixtures = std::string(BH_FIXTURES_DIR) + "/gltf/";

// Scene-level fixture; the tests also rely on folder, add, all and pathOf, used unqualified, for a
// scratch folder and for adding objects to appState's scene.
class GltfExportTest : public ExportSceneTest {
protected:
    // A rotated, scaled crate with a textured wood slot (no authored UVs) and a see-through,
    // glowing slot; a sphere whose faces the scene winds inward; a hidden cone.
    void buildFixtureScene() {
        // The texture must exist on disk before export, and the space in its name is what later
        // shows up as %20 in the written URI.
        fs::create_directories(folder / "tex");
        writeFileBytes(folder / "tex" / "wood grain.png", readFileBytes(kFixtures + "checker.png"));
        // The embedded quotes check that names are escaped in the JSON.
        SceneObject& crate = add(ObjectKind::Mesh, L"Crate \"A\"");
        // A non-uniform scale with a rotation, so baking to world space cannot be mistaken for a
        // plain translation.
        crate.transform = {{1, 2, 3}, {20, 35, -10}, {1, 2, 0.5}};
        Material wood = makeBaseMaterial();
        wood.name = L"Wood";
        TextureMap color;
        color.channel = L"color";
        color.enabled = true;
        color.path = pathToWide(folder / "tex" / "wood grain.png");
        // An absolute path: the exporter must turn it into one relative to the output folder.
        color.relative = false;
        wood.textureMaps = {color};
        Material glass = makeBaseMaterial();
        glass.name = L"Glass";
        glass.r = 255;
        glass.g = 51;
        glass.b = 0;
        // Alpha below 1 is what the structure test expects to come out as BLEND.
        glass.alpha = 0.3;
        // Deliberately many digits: the round-trip test compares roughness exactly, so the number
        // must be written without losing precision.
        glass.roughness = 0.1234567;
        // A strength above 1, which the structure test expects to require
        // KHR_materials_emissive_strength.
        glass.emission = 3.0;
        crate.materialSlots = {wood, glass};
        // The first three faces take the wood slot and all later faces take glass, so both slots
        // are used.
        for (std::size_t f = 0; f < crate.meshData.faces.size(); ++f) crate.meshData.faces[f].materialIndex = f < 3 ? 0 : 1;
        normalizeMaterialSlots(crate);
        finalizeMeshData(crate);
        SceneObject& sphere = add(ObjectKind::Mesh, L"Sphere");
        sphere.transform.position = {-2, 0, 1};
        // A hidden object, which must be left out of the file entirely.
        add(ObjectKind::Mesh, L"Cone").visible = false;
    }
    // Returns a default material after normalizeTextureMaps, which gives the channel list that
    // other tests index by position.
    static Material makeBaseMaterial() {
        Material m;
        normalizeTextureMaps(m);
        return m;
    }
};

// World-space triangles of an object with corners sorted (winding aside), rounded to 1e-5.
using Triangle = std::array<std::array<long long, 3>, 3>;
// Fan-triangulates every face, maps each corner to world space and snaps it to an integer grid of
// 1e-5, for example x = 1.234567 becomes 123457. The corners of each triangle are sorted, then the
// whole list is sorted. Two meshes therefore compare equal whatever their vertex order, face order
// or winding, provided they fan the same way.
std::vector<Triangle> worldTriangles(const SceneObject& object) {
    std::vector<Triangle> out;
    auto key = [&](std::int32_t index) {
        const Vec3 p = objectLocalToWorld(object, object.meshData.vertices[static_cast<std::size_t>(index)]);
        // Integers make the comparison exact once float32 noise is rounded away.
        return std::array<long long, 3>{std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)};
    };
    for (const MeshFace& face : object.meshData.faces) {
        // A face with indices a b c d gives the fan (a,b,c), (a,c,d); a triangle gives one entry
        // and a face of fewer than three corners gives none.
        for (std::size_t k = 1; k + 1 < face.indices.size(); ++k) {
            Triangle t{key(face.indices[0]), key(face.indices[k]), key(face.indices[k + 1])};
            std::sort(t.begin(), t.end());
            out.push_back(t);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The float32 triples an accessor of the build state holds.
std::vector<Vec3> readBuiltVec3s(const GltfBuildState& state, std::int32_t accessorIndex) {
    // Reads accessor.count triples of 12 bytes each from the start of the view, assuming tightly
    // packed float32 xyz with nothing between them.
    const GltfAccessorRecord& accessor = state.accessors[static_cast<std::size_t>(accessorIndex)];
    const GltfBufferViewRecord& view = state.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    std::vector<Vec3> out;
    for (std::uint64_t i = 0; i < accessor.count; ++i) {
        float xyz[3];
        std::memcpy(xyz, state.buffer.data() + view.byteOffset + i * 12, sizeof xyz);
        out.push_back({xyz[0], xyz[1], xyz[2]});
    }
    return out;
}

// A triangle's corners rounded to 1e-4 and sorted (winding aside).
std::array<Vec3, 3> cornerSet(std::array<Vec3, 3> corners) {
    // Snapping to 1e-4 absorbs the float32 rounding of the written positions before comparing them
    // with double-precision corners.
    for (Vec3& p : corners) p = {std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4, std::round(p.z * 1e4) / 1e4};
    // A lexicographic order on x, then y, then z, so one set of three corners has a single
    // canonical order.
    std::sort(corners.begin(), corners.end(),
              [](const Vec3& a, const Vec3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
    return corners;
}

// The file carries no node transforms: every corner is written at its world position, each flat
// normal follows its written triangle, and a triangle's front is the front of its face as the
// object's transform carries it (a mirroring scale reverses the corners to keep it). So the
// cube's faces still face out however it is turned, scaled or mirrored, and a plane below the
// origin faces where the scene shows it facing.
TEST_F(GltfExportTest, GeometryIsBakedToWorldSpaceAndKeepsItsFront) {
    // The identity, a plain rotation and scale, one mirrored axis, two negated axes (a rotation in
    // disguise, so the winding must stay as it is), and all three axes negated (a mirror, so the
    // winding must be reversed).
    const Transform transforms[] = {
        {},
        {{1, 2, 3}, {20, 35, -10}, {1, 2, 0.5}},
        {{0, -3, 0}, {0, 0, 0}, {-1, 1, 1}},
        {{-4, 1, 2}, {15, -60, 45}, {-1, 2, 1}},
        {{2, -1, -6}, {90, 0, 30}, {-1, -1, 1}},
        {{0, 0, -2}, {-30, 10, 0}, {-0.5, -2, -1.5}},
    };
    // Plane is open, while Cube and Cylinder are closed, which lets the inward test below apply to
    // them.
    for (const wchar_t* label : {L"Cube", L"Plane", L"Cylinder"}) {
        for (const Transform& transform : transforms) {
            SCOPED_TRACE(toUtf8(label) + " at " + std::to_string(transform.position.y) + ", scale " +
                         std::to_string(transform.scale.x));
            SceneObject object = createSceneObject(ObjectKind::Mesh, label);
            object.transform = transform;
            GltfBuildState state;
            std::wstring error;
            // Appends exactly one mesh to the fresh state, with its positions and normals packed
            // into state.buffer.
            ASSERT_TRUE(gltfAddObjectMesh(object, state, error)) << toUtf8(error);
            ASSERT_EQ(state.meshes.size(), 1u);
            const GltfPrimitiveRecord& primitive = state.meshes[0].primitives.at(0);
            const std::vector<Vec3> positions = readBuiltVec3s(state, primitive.positionAccessor);
            const std::vector<Vec3> normals = readBuiltVec3s(state, primitive.normalAccessor);
            // Each face's fan, in the scene frame, with the front its transformed normal gives.
            std::vector<std::pair<std::array<Vec3, 3>, Vec3>> expected;
            const Vec3 centre = objectLocalToWorld(object, meshCentroid(object.meshData));
            for (const MeshFace& face : object.meshData.faces) {
                const Vec3 n = faceNormal(object.meshData, face);
                // Normals go through the inverse-transpose: divide by the scale, then rotate. With
                // scale {-1,1,1}, a normal of (1,0,0) becomes (-1,0,0), so a mirror flips the
                // expected front.
                const Vec3 front = rotateEuler({n.x / transform.scale.x, n.y / transform.scale.y, n.z / transform.scale.z},
                                               transform.rotation);
                for (std::size_t k = 1; k + 1 < face.indices.size(); ++k) {
                    std::array<Vec3, 3> corners;
                    for (std::size_t c = 0; c < 3; ++c) {
                        // Corner c of fan triangle k: c = 0 takes index 0, c = 1 takes index k, c
                        // = 2 takes index k+1.
                        const std::size_t index = static_cast<std::size_t>(face.indices[c == 0 ? 0 : k + c - 1]);
                        corners[c] = objectLocalToWorld(object, object.meshData.vertices[index]);
                    }
                    expected.push_back({corners, front});
                }
            }
            // Corners are not shared: each triangle writes three positions of its own.
            ASSERT_EQ(positions.size(), expected.size() * 3);
            for (auto& [corners, front] : expected) corners = cornerSet(corners);
            for (std::size_t t = 0; t * 3 < positions.size(); ++t) {
                std::array<Vec3, 3> written;
                // Positions are stored in the exchange frame; they are converted back so that they
                // compare in the scene frame.
                for (std::size_t c = 0; c < 3; ++c) written[c] = exchangePointToScene(positions[t * 3 + c]);
                // Each written triangle is one of the faces' triangles, each written once.
                const auto match = std::find_if(expected.begin(), expected.end(),
                                                [&](const auto& e) { return e.first == cornerSet(written); });
                ASSERT_NE(match, expected.end()) << "triangle " << t;
                const Vec3 front = match->second;
                // Erasing the match means a triangle written twice finds nothing the second time
                // and fails.
                expected.erase(match);
                // The winding of the written triangle, read back in the scene frame, shows the
                // face's own front; the cube's and the cylinder's point inward as the scene's do.
                const Vec3 winding = cross(written[1] - written[0], written[2] - written[0]);
                EXPECT_GT(dot(winding, front), 0.0) << "triangle " << t;
                if (std::wstring(label) != L"Plane") {
                    // The vector from the object's world centroid to the triangle's centre points
                    // outward, so a negative dot product means the written triangle faces inward.
                    EXPECT_LT(dot(winding, (written[0] + written[1] + written[2]) * (1.0 / 3.0) - centre), 0.0)
                        << "triangle " << t;
                }
                const Vec3 written0 = positions[t * 3];
                // The flat normal is taken in the file's own frame, from the float32 positions as
                // written, and each corner's normal must match it to within 1e-4.
                const Vec3 flat = normalizeVec3(cross(positions[t * 3 + 1] - written0, positions[t * 3 + 2] - written0));
                for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(length(normals[t * 3 + c] - flat), 0.0, 1e-4);
            }
            const std::string text = writeGltfJson(state, L"Scene");
            // The node line must hold only the name and the mesh index, with no translation,
            // rotation or scale keys.
            EXPECT_NE(text.find("  \"nodes\": [\n    { \"name\": \"" + toUtf8(label) + "\", \"mesh\": 0 }\n  ],\n"),
                      std::string::npos)
                << text.substr(0, 600);
        }
    }
}

TEST_F(GltfExportTest, ExportedFileIsStructurallyValid) {
    buildFixtureScene();
    fs::create_directories(folder / "out");
    const std::wstring path = pathToWide(folder / "out" / "scene.gltf");
    exportGltfTo(path);
    // Two objects, because the hidden cone is skipped. With unshared corners, 132 triangles give
    // 132 × 3 = 396 vertices.
    EXPECT_EQ(appState.statusText, L"\u25CF  Exported glTF: 2 object(s), 396 vertices, 132 triangles");
    const std::string text = readFileBytes(folder / "out" / "scene.gltf");
    // checkGltfStructure returns a list of problems, so an empty list means the file passed every
    // check.
    EXPECT_EQ(checkGltfStructure(text, folder / "out"), std::vector<std::string>{});
    // The URI is relative to the out folder, hence the leading ../, and the space is
    // percent-escaped.
    EXPECT_NE(text.find("\"uri\": \"../tex/wood%20grain.png\""), std::string::npos);
    EXPECT_NE(text.find("\"name\": \"Crate \\\"A\\\"\""), std::string::npos);
    EXPECT_NE(text.find("\"alphaMode\": \"BLEND\""), std::string::npos);
    EXPECT_NE(text.find("\"extensionsUsed\": [\"KHR_materials_emissive_strength\"]"), std::string::npos);
    // The hidden object leaves no trace anywhere in the text.
    EXPECT_EQ(text.find("Cone"), std::string::npos);
}

// Export then import gives the same objects: world-space geometry (the nodes carry no transform,
// so the imported objects stand at the origin unturned), materials, every closed surface turned
// outward as the scene's cube is, and a mirrored plane below the origin facing where it did.
TEST_F(GltfExportTest, ExportThenImportGivesTheSameScene) {
    buildFixtureScene();
    // Mirrored on x and turned, so importing must still give a cube whose faces turn as the
    // scene's do.
    add(ObjectKind::Mesh, L"Cube").transform = {{0, -2, 0}, {10, 70, -20}, {-1, 1.5, 1}};
    // Mirrored on y, with faces that point down after the transform, placed below the origin.
    add(ObjectKind::Mesh, L"Plane").transform = {{0, -3, 0}, {0, 0, 15}, {2, -1, 1}};
    // The visible objects, in scene order; node i is expected to correspond to the i-th of them.
    std::vector<const SceneObject*> exported;
    for (const SceneObject& object : appState.project.scene.objects) {
        if (object.visible) exported.push_back(&object);
    }
    const std::wstring path = pathOf("round.gltf");
    exportGltfTo(path);
    GltfImportDocument d;
    std::wstring error;
    ASSERT_TRUE(loadGltfDocument(path, d, error)) << toUtf8(error);
    ASSERT_EQ(d.nodes.size(), exported.size());
    for (std::size_t i = 0; i < exported.size(); ++i) {
        const SceneObject& original = *exported[i];
        SCOPED_TRACE(toUtf8(original.name));
        SceneObject imported;
        // Import reads the node transform, which must be the identity because the geometry was
        // baked.
        imported.transform = d.nodes[i].transform;
        std::vector<Material> slots;
        std::wstring note;
        ASSERT_TRUE(buildGltfMesh(d, d.nodes[i].mesh, imported.meshData, slots, note)) << toUtf8(note);
        EXPECT_EQ(d.nodes[i].name, original.name);
        EXPECT_EQ(imported.transform, Transform{});
        // With the identity transform, local positions are world positions, so they must match the
        // original's world triangles.
        EXPECT_EQ(worldTriangles(imported), worldTriangles(original));
        const Vec3 centre = meshCentroid(imported.meshData);
        for (const MeshFace& face : imported.meshData.faces) {
            const Vec3 normal = faceNormal(imported.meshData, face);
            // The plane has no inside, so its imported normals are checked against the original
            // face normal carried by the inverse-transpose, as in the geometry test.
            if (original.name == L"Plane") {
                const Vec3 n = faceNormal(original.meshData, original.meshData.faces[0]);
                const Vec3& s = original.transform.scale;
                EXPECT_GT(dot(normal, rotateEuler({n.x / s.x, n.y / s.y, n.z / s.z}, original.transform.rotation)), 0.0);
            } else {
                EXPECT_LT(dot(normal, faceCentroid(imported.meshData, face) - centre), 0.0);
            }
        }
        // Slots must survive one to one, with the numbers compared exactly.
        ASSERT_EQ(slots.size(), original.materialSlots.size());
        for (std::size_t s = 0; s < slots.size(); ++s) {
            const Material& a = slots[s];
            const Material& b = original.materialSlots[s];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ((std::array<int, 3>{a.r, a.g, a.b}), (std::array<int, 3>{b.r, b.g, b.b}));
            EXPECT_EQ(a.alpha, b.alpha);
            EXPECT_EQ(a.roughness, b.roughness);
            EXPECT_EQ(a.metallic, b.metallic);
            EXPECT_EQ(a.emission, b.emission);
            // The paths are resolved before comparing, since the imported map holds the relative
            // URI while the original holds an absolute path.
            EXPECT_EQ(resolveTexturePath(a.textureMaps[0]), resolveTexturePath(b.textureMaps[0]));
        }
    }
}

TEST_F(GltfExportTest, MaterialsTexturesAndNumbers) {
    fs::create_directories(folder / "tex");
    writeFileBytes(folder / "tex" / "wood.png", readFileBytes(kFixtures + "checker.png"));
    // A .png name over bytes that are no image: the exporter must drop it and count it.
    writeFileBytes(folder / "tex" / "fake.png", "not an image");
    SceneObject& cube = add(ObjectKind::Mesh, L"Cube");
    std::vector<Material> slots(5);
    for (Material& m : slots) normalizeTextureMaps(m);
    // 255, 51, 0 divided by 255 gives the factor 1, 0.2, 0 expected in baseColorFactor.
    slots[0].r = 255;
    slots[0].g = 51;
    slots[0].b = 0;
    slots[0].roughness = 0.5;
    slots[0].metallic = 0;
    // An empty name: slot index 1 is expected to be written as "Material 2".
    slots[1].name = L"";
    // Just below 1, yet the test expects no BLEND anywhere in the file.
    slots[1].alpha = 0.999;
    // A small emission, for which the test expects no emissiveFactor anywhere.
    slots[2].emission = 0.001;
    slots[3].textureMaps[0].enabled = true;
    slots[3].textureMaps[0].path = pathToWide(folder / "tex" / "wood.png");
    slots[3].textureMaps[0].relative = false;
    slots[3].textureMaps[4].enabled = true;  // an alpha map cuts out
    slots[3].textureMaps[4].path = pathToWide(folder / "tex" / "wood.png");
    slots[3].textureMaps[4].relative = false;
    // A copy of the enabled colour map, pointed at the bad image.
    slots[4].textureMaps[0] = slots[3].textureMaps[0];
    slots[4].textureMaps[0].path = pathToWide(folder / "tex" / "fake.png");
    cube.materialSlots = slots;
    // Slots are spread round-robin over the faces, face f taking slot f % 5.
    for (std::size_t f = 0; f < cube.meshData.faces.size(); ++f) cube.meshData.faces[f].materialIndex = static_cast<std::int32_t>(f % 5);
    GltfExportSummary summary;
    std::wstring error;
    // Returns the JSON text, or an empty string with error set on failure.
    const std::string text = buildGltfDocument({&appState.project.scene.objects[0]}, pathOf("m.gltf"), summary, error);
    ASSERT_FALSE(text.empty()) << toUtf8(error);
    EXPECT_NE(text.find("\"baseColorFactor\": [1, 0.2, 0, 1], \"metallicFactor\": 0, \"roughnessFactor\": 0.5 }"),
              std::string::npos);
    EXPECT_NE(text.find("{ \"name\": \"Material 2\""), std::string::npos);
    // The MASK material is not followed by an emissive factor.
    EXPECT_EQ(text.find("MASK\", \"alphaCutoff\": 0.42, \"emissiveFactor"), std::string::npos);
    EXPECT_NE(text.find("\"baseColorTexture\": { \"index\": 0 } }, \"alphaMode\": \"MASK\", \"alphaCutoff\": 0.42 }"),
              std::string::npos);
    EXPECT_EQ(text.find("emissiveFactor"), std::string::npos);
    EXPECT_EQ(text.find("BLEND"), std::string::npos);
    EXPECT_EQ(summary.texturesLeftOut, 1);  // fake.png is no image
    EXPECT_EQ(text.find("fake.png"), std::string::npos);
    // wood.png is listed once, although slot 3 uses it for both colour and alpha, and the uri is
    // relative to m.gltf's folder.
    EXPECT_NE(text.find("\"images\": [\n    { \"uri\": \"tex/wood.png\" }\n  ],"), std::string::npos);
    EXPECT_EQ(checkGltfStructure(text, folder), std::vector<std::string>{});
}

// Each channel's image becomes its own texture, registered per material in the order colour,
// normal, roughness, alpha; a material refers to its colour, roughness and normal textures, and an
// alpha map's image and texture are listed though no material refers to them.
TEST_F(GltfExportTest, EachMapChannelGetsItsOwnTexture) {
    fs::create_directories(folder / "tex");
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        writeFileBytes(folder / "tex" / (std::string(name) + ".png"), readFileBytes(kFixtures + "checker.png"));
    }
    auto withMaps = [&](std::initializer_list<std::pair<std::size_t, const char*>> maps) {
        Material m;
        m.roughness = 0.5;
        normalizeTextureMaps(m);
        for (const auto& [channel, file] : maps) {
            TextureMap& map = m.textureMaps[channel];
            map.enabled = true;
            map.path = pathToWide(folder / "tex" / (std::string(file) + ".png"));
            map.relative = false;
        }
        return m;
    };
    // Positions of these channels in a normalized textureMaps list.
    enum : std::size_t { kColor = 0, kNormal = 1, kRoughness = 2, kAlpha = 4 };
    SceneObject& cube = add(ObjectKind::Mesh, L"Cube");
    // Registration gives a=0, c=1, b=2 for slot 1, d=3 for slot 2, and e=4, f=5 for slot 3. Slot
    // 4's roughness map reuses a.png, so it points at texture 0 rather than adding a seventh.
    cube.materialSlots = {withMaps({{kColor, "a"}, {kRoughness, "b"}, {kNormal, "c"}}), withMaps({{kNormal, "d"}}),
                          withMaps({{kColor, "e"}, {kAlpha, "f"}}), withMaps({{kRoughness, "a"}})};
    for (std::size_t s = 0; s < 4; ++s) cube.materialSlots[s].name = L"Slot " + std::to_wstring(s + 1);
    for (std::size_t f = 0; f < cube.meshData.faces.size(); ++f) cube.meshData.faces[f].materialIndex = static_cast<std::int32_t>(f % 4);
    GltfExportSummary summary;
    std::wstring error;
    const std::string text = buildGltfDocument(all(), pathOf("maps.gltf"), summary, error);
    ASSERT_FALSE(text.empty()) << toUtf8(error);
    const struct {
        const char* material;
        const char* textures;
    } expected[] = {
        {"Slot 1", "\"baseColorTexture\": { \"index\": 0 }, \"metallicRoughnessTexture\": { \"index\": 2 } }, "
                       "\"normalTexture\": { \"index\": 1 } }"},
        {"Slot 2", "\"roughnessFactor\": 0.5 }, \"normalTexture\": { \"index\": 3 } }"},
        {"Slot 3", "\"baseColorTexture\": { \"index\": 4 } }, \"alphaMode\": \"MASK\", \"alphaCutoff\": 0.42 }"},
        {"Slot 4", "\"metallicRoughnessTexture\": { \"index\": 0 } }"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.material);
        const std::size_t line = text.find(std::string("{ \"name\": \"") + e.material + "\"");
        ASSERT_NE(line, std::string::npos);
        // Relies on the writer putting each material on a single line, from its name up to the
        // newline.
        const std::string materialLine = text.substr(line, text.find('\n', line) - line);
        EXPECT_NE(materialLine.find(e.textures), std::string::npos) << materialLine;
        // Texture 5 is the alpha map's, which no material refers to.
        EXPECT_EQ(materialLine.find("\"index\": 5"), std::string::npos) << materialLine;
    }
    // Each texture's source is the image of the same index: six distinct files give six textures.
    EXPECT_NE(text.find("  \"textures\": [\n    { \"source\": 0 },\n    { \"source\": 1 },\n    { \"source\": 2 },\n"
                        "    { \"source\": 3 },\n    { \"source\": 4 },\n    { \"source\": 5 }\n  ],\n"),
              std::string::npos);
    EXPECT_NE(text.find("  \"images\": [\n    { \"uri\": \"tex/a.png\" },\n    { \"uri\": \"tex/c.png\" },\n"
                        "    { \"uri\": \"tex/b.png\" },\n    { \"uri\": \"tex/d.png\" },\n    { \"uri\": \"tex/e.png\" },\n"
                        "    { \"uri\": \"tex/f.png\" }\n  ],\n"),
              std::string::npos);
    EXPECT_EQ(checkGltfStructure(text, folder), std::vector<std::string>{});
}

TEST(GltfExportBase64Test, EncodesWithPadding) {
    const std::uint8_t bytes[] = {'M', 'a', 'n'};
    // Input lengths 0 to 3 cover both padding cases and the unpadded one: one byte gives two '='
    // signs, two bytes give one and three bytes give none.
    EXPECT_EQ(base64Encode(bytes, 0), "");
    EXPECT_EQ(base64Encode(bytes, 1), "TQ==");
    EXPECT_EQ(base64Encode(bytes, 2), "TWE=");
    EXPECT_EQ(base64Encode(bytes, 3), "TWFu");
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // Every byte value survives an encode followed by a decode.
    EXPECT_EQ(decodeBase64(base64Encode(all.data(), all.size())), all);
}

// Refusals and failures report and change nothing; a failed write leaves the old file whole.
TEST_F(GltfExportTest, RefusalsAndFailedWrites) {
    // A scene with only a camera has no mesh to export, so the export is blocked.
    add(ObjectKind::Camera, L"Camera");
    // The count of message boxes shown so far, so the test can check that exactly one more box
    // appears.
    const std::size_t boxes = messageBoxRecords().size();
    exportGltfTo(pathOf("none.gltf"));
    ASSERT_EQ(messageBoxRecords().size(), boxes + 1);
    EXPECT_EQ(messageBoxRecords().back().caption, L"glTF Export Blocked");
    EXPECT_EQ(appState.statusText, L"\u25CF  glTF export blocked: no valid mesh objects");
    // A blocked export creates no file.
    EXPECT_FALSE(fs::exists(folder / "none.gltf"));

    SceneObject& dense = add(ObjectKind::Mesh, L"Dense");
    // Repeats the first face until the face count passes the exporter's limit.
    dense.meshData.faces.resize(60001, dense.meshData.faces.front());
    exportGltfTo(pathOf("dense.gltf"));
    EXPECT_EQ(messageBoxRecords().back().caption, L"glTF Export Failed");
    EXPECT_EQ(appState.statusText, L"\u25CF  glTF export blocked: mesh face count exceeds Phase 63 safety budget.");
    // Removes the dense object so that it cannot block the write tests that follow.
    appState.project.scene.objects.pop_back();

    add(ObjectKind::Mesh, L"Cube");
    // A snapshot of the project; no export below may change it.
    const Project before = appState.project;
    writeFileBytes(folder / "plain.txt", "a file, not a folder");
    // The parent of this path is a regular file, so the write cannot succeed.
    exportGltfTo(pathToWide(folder / "plain.txt" / "scene.gltf"));
    EXPECT_EQ(messageBoxRecords().back().text, L"Could not write the selected glTF file.");
    EXPECT_EQ(appState.statusText, L"\u25CF  glTF export failed: could not write file");
    if (::geteuid() != 0) {  // root writes into read-only folders
        fs::create_directories(folder / "locked");
        writeFileBytes(folder / "locked" / "old.gltf", "old content");
        // Read and execute only: nothing can be created or replaced in the folder.
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        exportGltfTo(pathToWide(folder / "locked" / "old.gltf"));
        // Restores write permission so that the file can be read back and the folder cleaned up.
        fs::permissions(folder / "locked", fs::perms::owner_all);
        EXPECT_EQ(readFileBytes(folder / "locked" / "old.gltf"), "old content");
    }
    // Exports leave the project, the dirty flag and the undo stack untouched, whether they succeed
    // or fail.
    EXPECT_EQ(appState.project, before);
    EXPECT_FALSE(appState.dirty);
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(GltfExportTest, SelectedCubeCountsAndLeftOutObjects) {
    // Two cubes more than the 256-object budget named in the expected status.
    for (int i = 0; i < 258; ++i) add(ObjectKind::Mesh, L"Cube");
    exportGltfTo(pathOf("many.gltf"));
    // 256 cubes × 36 = 9216 vertices and 256 × 12 = 3072 triangles, with the two extra cubes
    // reported as left out.
    EXPECT_EQ(appState.statusText,
              L"\u25CF  Exported glTF: 256 object(s), 9216 vertices, 3072 triangles 2 object(s) left out beyond the "
              L"256-object export budget.");
    // With an object selected, only that cube is exported: 36 vertices and 12 triangles.
    appState.selectedObjectId = appState.project.scene.objects[5].id;
    exportGltfTo(pathOf("one.gltf"));
    EXPECT_EQ(appState.statusText, L"\u25CF  Exported glTF: 1 object(s), 36 vertices, 12 triangles");
}

}  // namespace
}  // namespace bh
