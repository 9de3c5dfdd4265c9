/*
 * Tests the OBJ writer: sanitised object names, world-space vertices with z negated, face indices
 * that continue across objects, coordinates printed exactly as std::to_chars fixed form with six
 * decimals, winding kept or reversed by mirroring scales, budget and empty-input errors, and a
 * round trip through parseObjText. Objects are made with the fixture's add and passed to
 * writeObjText through all(), or written by exportObjTo. Tests that run several cases clear
 * appState.project.scene.objects first, so the indices in each case start at 1.
 */
#include <gtest/gtest.h>

#include <charconv>

#include "exchange/objExport.h"
#include "exchange/objImport.h"
#include "exchange/objParser.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using ObjExportTest = ExportSceneTest;

// The cases show that runs of other characters collapse to one underscore, leading and trailing
// runs vanish, an all-unsafe name gets the fallback, and the result is cut to 96 characters (95
// a's plus the underscore).
TEST(ObjSafeNameTest, KeepsSafeCharactersOnly) {
    const struct {
        std::wstring input;
        std::string expected;
    } cases[] = {
        {L"Cube (2)", "Cube_2"},
        {L"  !!  ", "Brimholt_Object"},
        {L"a__b", "a__b"},
        {L"-._x", "-._x"},
        {L"\u00e9t\u00e9 tr\u00e8s", "t_tr_s"},
        {std::wstring(95, L'a') + L"_b", std::string(95, 'a') + "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(objSafeName(c.input, "Brimholt_Object"), c.expected);
}

// Vertices in world space in OBJ's right-handed frame (z changes sign); the second object's
// faces index past the first's vertices.
TEST_F(ObjExportTest, ObjectsBlocksAndIndices) {
    // Local vertex (1, 0.5, -2) moved by (10, 0, 0) lies at world (11, 0.5, -2) and is written
    // with z negated as 2.000000.
    SceneObject& a = add(ObjectKind::Mesh, L"Cube");
    a.transform.position = {10, 0, 0};
    a.meshData.vertices[0] = {1, 0.5, -2};
    add(ObjectKind::Mesh, L"Cube");
    ObjExportSummary summary;
    std::wstring error;
    const std::string text = writeObjText(all(), summary, error);
    ASSERT_FALSE(text.empty()) << toUtf8(error);
    EXPECT_EQ(text.rfind("# Brimholt Studio Phase 64.10.5 OBJ Export\n# Generated from project: Brimholt_Studio_Phase_65.5.1_Imported_Mesh_Edit_Safety\n", 0), 0u);
    EXPECT_NE(text.find("o Cube\n# sourceId obj-1\nv 11.000000 0.500000 2.000000\n"), std::string::npos);
    // OBJ indices are 1-based and the first cube used 1 to 8, so the second cube's faces begin at
    // 9.
    EXPECT_NE(text.find("\nf 9 10 11 12\nf 13 16 15 14\n"), std::string::npos);
    const std::string end = "\n\n# End Brimholt Studio Phase 64.10.5 OBJ Export\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(summary.objects, 2);
    EXPECT_EQ(summary.vertices, 16);
    EXPECT_EQ(summary.faces, 12);
}

// Coordinates carry six decimals exactly as the library's fixed form prints them, also at exact
// halves (0.0078125 rounds to even), just beside them, for tiny negatives and for huge values.
TEST_F(ObjExportTest, CoordinatesMatchTheLibrarysSixDecimals) {
    const double values[] = {0.0078125, -0.0078125, 0.0234375, 1e-9, -1e-9, 0.4999995, 0.5000005, 123.4567895,
                             -98765.4321, 999999999.9999995, 1e9, -3.5e12, 1e300, 2.0 / 3.0, -1.0 / 7.0};
    std::string expected;
    for (const double x : values) {
        char buffer[400];
        // The expected text comes from std::to_chars itself, so the writer must agree digit for
        // digit, including 0.0078125 as 0.007812 and -1e-9 as -0.000000.
        expected += "v " + std::string(buffer, std::to_chars(buffer, buffer + 400, x, std::chars_format::fixed, 6).ptr) +
                    " 0.000000 0.000000\n";
    }
    EXPECT_NE(expected.find("v 0.007812 "), std::string::npos);
    EXPECT_NE(expected.find("v -0.000000 "), std::string::npos);
    SceneObject& mesh = add(ObjectKind::Mesh, L"Line");
    mesh.meshData.vertices.clear();
    // z is -0.0, and after negation it prints as 0.000000, matching the expected tail of each
    // line.
    for (const double x : values) mesh.meshData.vertices.push_back({x, 0.0, -0.0});
    // One triangle is needed, because without a valid face the export yields no text.
    mesh.meshData.faces.resize(1);
    mesh.meshData.faces[0].indices = {0, 1, 2};
    ObjExportSummary summary;
    std::wstring error;
    const std::string text = writeObjText(all(), summary, error);
    EXPECT_NE(text.find("# sourceId obj-1\n" + expected), std::string::npos) << text;
}

// One triangle facing +z is written with the same winding wherever it lies; a mirroring scale
// (an odd number of negative factors) reverses it, so its front still faces the same way.
TEST_F(ObjExportTest, OpenSurfacesKeepTheirWindingWhereverTheyLie) {
    const struct {
        double localZ;
        Transform transform;
        const char* face;
    } cases[] = {
        {1, {}, "f 1 2 3"},
        {-1, {}, "f 1 2 3"},
        {0, {{0, 0, -5}, {0, 0, 0}, {1, 1, 1}}, "f 1 2 3"},
        {3, {{2, -4, 1}, {0, 90, 0}, {1, 1, 1}}, "f 1 2 3"},
        {-1, {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}}, "f 1 3 2"},
        {1, {{0, 0, -2}, {30, 0, 0}, {-1, -1, 2}}, "f 1 2 3"},
        {1, {{0, 0, -2}, {30, 0, 0}, {-1, -1, -2}}, "f 1 3 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localZ);
        // Clearing the scene each pass keeps the triangle's vertices at indices 1 to 3.
        appState.project.scene.objects.clear();
        SceneObject& triangle = add(ObjectKind::Mesh, L"Tri");
        triangle.transform = c.transform;
        triangle.meshData.vertices = {{0, 0, c.localZ}, {1, 0, c.localZ}, {0, 1, c.localZ}};
        triangle.meshData.faces.resize(1);
        triangle.meshData.faces[0].indices = {0, 1, 2};
        ObjExportSummary summary;
        std::wstring error;
        const std::string text = writeObjText(all(), summary, error);
        EXPECT_NE(text.find(std::string("\n") + c.face + "\n"), std::string::npos) << text;
    }
}

TEST_F(ObjExportTest, BudgetsAndEmptyResults) {
    SceneObject& big = add(ObjectKind::Mesh, L"Big");
    big.meshData.vertices.resize(110000);
    add(ObjectKind::Mesh, L"Big2").meshData.vertices.resize(100000);
    ObjExportSummary summary;
    std::wstring error;
    EXPECT_TRUE(writeObjText(all(), summary, error).empty());
    EXPECT_EQ(error, L"OBJ export blocked: vertex count exceeds the Phase 62 safe export budget.");
    appState.project.scene.objects.clear();
    SceneObject& broken = add(ObjectKind::Mesh, L"Broken");
    // Every face repeats index 0, so none is valid and the export fails with its own message.
    for (MeshFace& face : broken.meshData.faces) face.indices = {0, 0, 1};
    EXPECT_TRUE(writeObjText(all(), summary, error).empty());
    EXPECT_EQ(error, L"OBJ export failed: no valid mesh faces were available to write.");
    // An empty object list is refused before any mesh is examined, with a different message.
    EXPECT_TRUE(writeObjText({}, summary, error).empty());
    EXPECT_EQ(error, L"OBJ export blocked: select a mesh/text object or make at least one mesh visible.");
}

// Export then import gives back the same world-space geometry, with every face outward.
TEST_F(ObjExportTest, ExportThenImportRoundTrips) {
    SceneObject& sphere = add(ObjectKind::Mesh, L"Sphere");
    // A rotation with a non-uniform scale makes the round trip depend on the whole world
    // transform, not on position alone.
    sphere.transform = {{1, 2, 3}, {10, 20, 30}, {1, 2, 1}};
    const SceneObject original = sphere;
    exportObjTo(pathOf("sphere.obj"));
    EXPECT_EQ(appState.statusText, L"\u25CF  Exported OBJ: 1 object(s), 62 vertices, 72 faces");
    ObjImportResult result;
    std::wstring error;
    ASSERT_TRUE(parseObjText(readFileBytes(folder / "sphere.obj"), pathOf("sphere.obj"), result, error));
    ASSERT_EQ(result.mesh.vertices.size(), original.meshData.vertices.size());
    for (std::size_t i = 0; i < result.mesh.vertices.size(); ++i) {
        // Imported vertices are compared with the original's world-space positions; 1e-5 allows
        // for the six printed decimals.
        const Vec3 expected = objectLocalToWorld(original, original.meshData.vertices[i]);
        EXPECT_NEAR(length(result.mesh.vertices[i] - expected), 0.0, 1e-5);
    }
    ASSERT_EQ(result.mesh.faces.size(), original.meshData.faces.size());
    const Vec3 centre = meshCentroid(result.mesh);
    for (const MeshFace& face : result.mesh.faces) {
        // Every face must give the same sign here, so no face comes back flipped relative to the
        // others.
        EXPECT_LT(dot(faceNormal(result.mesh, face), faceCentroid(result.mesh, face) - centre), 0.0);
    }
}

}  // namespace
}  // namespace bh
