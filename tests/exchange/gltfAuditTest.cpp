/*
 * Checks the audit that loading a glTF document runs, the preflight that weighs it against vertex
 * and triangle budgets, and the text reports built from both. Loading with loadGlb or loadGltf
 * fills counters and warnings on GltfImportDocument. runGltfPreflight then reads that document
 * into a GltfPreflight, and formatGltfPreflightReport and buildGltfImportReport turn them into
 * text. Both warning lists are capped, with the overflow counted rather than stored.
 * appendImportSafetyNote is checked alone on hand-built SceneObjects.
 */
#include <gtest/gtest.h>

#include "exchange/gltfPreflight.h"
#include "exchange/gltfReport.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using GltfAuditTest = ExchangeFilesTest;

// Counts the warnings containing part, each warning once however often the text occurs within it.
int countWarnings(const GltfImportDocument& d, const std::wstring& part) {
    int n = 0;
    for (const std::wstring& w : d.warnings) n += w.find(part) != std::wstring::npos;
    return n;
}

TEST_F(GltfAuditTest, ViewsAndAccessorsAreCountedAndCapped) {
    std::string views;
    // Views 0-7 carry a byteStride; view 8 names buffer 3, which is not declared; view 9 spans
    // bytes 4-11 of the 8-byte BIN chunk.
    for (int i = 0; i < 8; ++i) views += R"({"byteLength":4,"byteStride":4},)";
    views += R"({"buffer":3,"byteLength":4},{"byteOffset":4,"byteLength":8})";
    std::string accessors;
    // Twelve accessors with componentType 5124 and no type; the thirteenth is a normalised FLOAT
    // VEC3 with a byteOffset on view 9.
    for (int i = 0; i < 12; ++i) accessors += R"({"bufferView":0,"componentType":5124,"count":1},)";
    accessors += R"({"bufferView":9,"componentType":5126,"type":"VEC3","count":3,"byteOffset":4,"normalized":true})";
    const GltfImportDocument d = loadGlb(R"({"buffers":[{}],"bufferViews":[)" + views + R"(],"accessors":[)" + accessors + "]}",
                                         std::string(8, '\0'));
    EXPECT_EQ(d.bufferViewCount, 10);
    EXPECT_EQ(d.bufferViewsStrided, 8);
    // All eight strided views are counted, but only six are warned, the last of them bufferView 5.
    EXPECT_EQ(countWarnings(d, L" uses byteStride;"), 6);
    EXPECT_TRUE(hasWarning(d, L"Phase 65.3: bufferView 5 uses byteStride; strided reads are audited and bounded."));
    EXPECT_TRUE(hasWarning(d, L"Phase 65.3: bufferView 8 references a missing buffer; dependent primitives will be skipped."));
    EXPECT_TRUE(hasWarning(d, L"Phase 65.3: bufferView 9 exceeds loaded buffer range; dependent primitives will be skipped."));
    // Views 8 and 9 give one range warning each.
    EXPECT_EQ(d.bufferViewRangeWarnings, 2);
    EXPECT_EQ(d.accessorsUnsupported, 12);
    // Twelve accessors are counted as unsupported but only ten are warned; the missing type is
    // shown as SCALAR.
    EXPECT_EQ(countWarnings(d, L"is unsupported or incomplete (UNKNOWN(5124) SCALAR)."), 10);
    // The accessor on view 9 counts as supported though that view lies out of range.
    EXPECT_EQ(d.accessorsSupported, 1);
    EXPECT_EQ(d.accessorsWithByteOffset, 1);
    EXPECT_EQ(d.accessorsNormalized, 1);
}

// An accessor that ends exactly where its bufferView ends is whole; one element more reaches past
// it, whether it starts at the view's start or further in.
TEST_F(GltfAuditTest, AccessorsPastTheirViewByOneElementAreWarned) {
    // The view holds 36 bytes and each element 12: accessor 0 ends at 36, accessor 1 at 48,
    // accessor 2 at 12 + 24 = 36, accessor 3 at 12 + 36 = 48.
    const GltfImportDocument d = loadGlb(
        R"({"buffers":[{}],"bufferViews":[{"byteLength":36}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},)"
        R"({"bufferView":0,"componentType":5126,"type":"VEC3","count":4},)"
        R"({"bufferView":0,"byteOffset":12,"componentType":5126,"type":"VEC3","count":2},)"
        R"({"bufferView":0,"byteOffset":12,"componentType":5126,"type":"VEC3","count":3}]})",
        std::string(36, '\0'));
    // Reaching past its view leaves an accessor supported.
    EXPECT_EQ(d.accessorsSupported, 4);
    EXPECT_EQ(countWarnings(d, L" reaches past its bufferView;"), 2);
    EXPECT_TRUE(hasWarning(d, L"Phase 65.3: accessor 1 reaches past its bufferView; only the elements inside it are read."));
    EXPECT_TRUE(hasWarning(d, L"Phase 65.3: accessor 3 reaches past its bufferView; only the elements inside it are read."));
}

TEST_F(GltfAuditTest, PrimitivesAttributesAndFeatures) {
    // Accessors 0 and 3 are FLOAT VEC3, 1 is FLOAT with no type, 2 is UNSIGNED_SHORT with no type.
    // Mesh 0 holds modes 3 and 9, one primitive with many attributes, one indexed by accessor 1
    // and one by accessor 2; mesh 1 has two primitives on materials 0 and 1; mesh 2 has one empty
    // primitive and one whose POSITION is accessor 2.
    const GltfImportDocument d = loadGltf(
        R"({"accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},{"bufferView":0,"componentType":5126,"count":3},)"
        R"({"bufferView":0,"componentType":5123,"count":3},{"bufferView":0,"componentType":5126,"type":"VEC3","count":3}],)"
        R"("bufferViews":[{"byteLength":36}],"animations":[{}],"skins":[],"extensionsUsed":["KHR_lights_punctual"],)"
        R"("nodes":[{"name":"left targets"}],)"
        R"("meshes":[{"primitives":[{"mode":3},{"mode":9},{"attributes":{"POSITION":0,"NORMAL":0,"COLOR_0":0,"TANGENT":0,"TEXCOORD_0":3},"material":0},)"
        R"({"attributes":{"POSITION":0},"indices":1,"material":1},{"attributes":{"POSITION":0},"indices":2,"material":0}]},)"
        R"({"primitives":[{"attributes":{"POSITION":0},"material":0},{"attributes":{"POSITION":0},"material":1}]},)"
        R"({"primitives":[{}, {"attributes":{"POSITION":2}}]}]})");
    // Five, two and two primitives.
    EXPECT_EQ(d.primitivesTotal, 9);
    EXPECT_EQ(d.primitivesUnsupportedMode, 2);
    EXPECT_TRUE(hasWarning(d, L"primitive mode LINE_STRIP detected"));
    EXPECT_TRUE(hasWarning(d, L"primitive mode UNKNOWN(9) detected"));
    EXPECT_EQ(d.attrDowngraded, 3);
    EXPECT_TRUE(hasWarning(d, L"NORMAL attributes detected"));
    EXPECT_TRUE(hasWarning(d, L"COLOR_0 attributes detected"));
    // TEXCOORD_0 names a VEC3 accessor, which is not read as texture coordinates.
    EXPECT_TRUE(hasWarning(d, L"TEXCOORD_0 accessor format is not readable"));
    // Accessor 1 is FLOAT and cannot serve as indices; accessor 2, UNSIGNED_SHORT, is counted
    // apart.
    EXPECT_EQ(d.indexUnsupported, 1);
    EXPECT_TRUE(hasWarning(d, L"unsupported index accessor component FLOAT; primitive is skipped safely."));
    EXPECT_EQ(d.indexUnsignedShort, 1);
    // Compatible: mesh 0's attribute-rich primitive and its UNSIGNED_SHORT-indexed one, plus both
    // of mesh 1. Unreadable: the FLOAT-indexed one, the empty one, and the one whose POSITION is
    // an UNSIGNED_SHORT scalar. With the 2 unsupported modes that makes 9.
    EXPECT_EQ(d.primitivesTriangleCompatible, 4);
    EXPECT_EQ(d.primitivesUnreadable, 3);
    EXPECT_TRUE(hasWarning(d, L"triangle primitive has no attributes object"));
    EXPECT_TRUE(hasWarning(d, L"primitive POSITION accessor is missing or unsupported"));
    // Each of the three meshes has at least two primitives.
    EXPECT_EQ(d.multiPrimitiveMeshes, 3);
    EXPECT_EQ(d.multiMaterialMeshes, 1);  // the first mesh's compatible primitives use material 0 only
    // Five primitives name a material, but the FLOAT-indexed one is not compatible, leaving four.
    EXPECT_EQ(d.primitiveMaterialRefs, 4);
    // One entry in animations sets this flag, an empty skins array sets none, and
    // KHR_lights_punctual in extensionsUsed sets hasLights.
    EXPECT_TRUE(d.hasAnimations);
    EXPECT_FALSE(d.hasSkins);
    EXPECT_FALSE(d.hasMorphTargets);  // a name holding the word is no morph target
    EXPECT_TRUE(d.hasLights);
    // Only one warning names LINE_STRIP.
    EXPECT_EQ(countWarnings(d, L"LINE_STRIP"), 1);
}

// The estimate counts each node instance of a mesh; the budgets are strict (equal passes).
TEST_F(GltfAuditTest, PreflightCountsInstancesAgainstTheBudgets) {
    // Accessor 0 holds positionCount FLOAT VEC3, 1 holds indexCount UNSIGNED_INT, 2 holds twice
    // positionCount VEC2. Mesh 0 is indexed by accessor 1; mesh 1 has no indices and adds
    // TEXCOORD_0.
    auto doc = [&](int positionCount, int indexCount, const std::string& nodes, const std::string& extra = "") {
        return loadGltf(R"({"accessors":[{"componentType":5126,"type":"VEC3","count":)" + std::to_string(positionCount) +
                        R"(},{"componentType":5125,"count":)" + std::to_string(indexCount) + R"(},)" +
                        R"({"componentType":5126,"type":"VEC2","count":)" + std::to_string(positionCount * 2) + R"(}],)" +
                        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]},)" +
                        R"({"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":2}}]}])" + nodes + extra + "}");
    };
    const GltfPreflight light = runGltfPreflight(doc(20000, 90000, R"(,"nodes":[{"mesh":0}])"));
    EXPECT_FALSE(light.blocked);
    EXPECT_FALSE(light.needsConfirmation);
    EXPECT_EQ(light.estimatedVertices, 20000);
    // Triangles come from the indices: 90000 / 3 = 30000.
    EXPECT_EQ(light.estimatedTriangles, 30000);

    // Two nodes use mesh 0, so 2 × 20000 vertices; the node on mesh 7, which does not exist, adds
    // nothing.
    const GltfPreflight twice = runGltfPreflight(doc(20000, 90000, R"(,"nodes":[{"mesh":0},{"mesh":0},{"mesh":7}])"));
    EXPECT_EQ(twice.estimatedVertices, 40000);
    EXPECT_TRUE(twice.needsConfirmation);
    EXPECT_TRUE(twice.densePreview);
    EXPECT_FALSE(twice.proxyOnly);

    // 2 × 60000 = 120000 vertices and 2 × 180000 / 3 = 120000 triangles, equal to the budget of
    // 120000 shown in the report.
    const GltfPreflight exact = runGltfPreflight(doc(60000, 180000, R"(,"nodes":[{"mesh":0},{"mesh":0}])"));
    EXPECT_FALSE(exact.blocked);
    EXPECT_TRUE(exact.proxyOnly);
    // 180003 / 3 = 60001 triangles per instance, 120002 in all, two past the budget.
    const GltfPreflight over = runGltfPreflight(doc(60000, 180003, R"(,"nodes":[{"mesh":0},{"mesh":0}])"));
    EXPECT_TRUE(over.blocked);

    // Only the nodes of the default scene are imported, so only they count: here one instance
    // of the mesh, and none of the 600 nodes of the other scene.
    std::string otherScene;
    std::string otherRoots;
    for (int i = 0; i < 600; ++i) {
        otherScene += R"(,{"mesh":0})";
        otherRoots += std::string(i ? "," : "") + std::to_string(i + 1);
    }
    // Node 0 is the root of scene 0; nodes 1-600, all on mesh 0, are the roots of scene 1. With no
    // "scene" property, scene 0 is the one counted.
    const GltfPreflight sceneOnly = runGltfPreflight(
        doc(20000, 90000, R"(,"nodes":[{"mesh":0})" + otherScene + R"(],"scenes":[{"nodes":[0]},{"nodes":[)" + otherRoots + "]}]"));
    EXPECT_EQ(sceneOnly.nodeCount, 1);
    EXPECT_EQ(sceneOnly.estimatedVertices, 20000);
    EXPECT_FALSE(sceneOnly.blocked);
    EXPECT_FALSE(sceneOnly.needsConfirmation);

    // Without nodes every mesh counts once; texture coordinates beyond the positions count too.
    const GltfPreflight meshes = runGltfPreflight(doc(30000, 3, ""));
    // Mesh 1 counts its 60000 texture coordinates as vertices; without indices its triangles come
    // from its 30000 positions, 30000 / 3 = 10000, and mesh 0 adds 3 / 3 = 1.
    EXPECT_EQ(meshes.estimatedVertices, 30000 + 60000);
    EXPECT_EQ(meshes.estimatedTriangles, 1 + 10000);

    // Three vertices and one triangle per instance, two instances: 6 and 2.
    const GltfImportDocument blockedDoc = doc(3, 3, R"(,"nodes":[{"mesh":0},{"mesh":0}])", R"(,"cameras":[{}])");
    const GltfPreflight withCamera = runGltfPreflight(blockedDoc);
    const std::wstring text = formatGltfPreflightReport(blockedDoc, withCamera);
    EXPECT_NE(text.find(L"Estimated vertices: 6 / 120000\nEstimated triangles: 2 / 120000\n"), std::wstring::npos);
    // The camera adds a warning but leaves the decision as safe.
    EXPECT_NE(text.find(L"Decision: safe to import normally.\nWarnings:\n- glTF cameras are detected but are not created as Brimholt cameras yet.\n"),
              std::wstring::npos);
}

TEST_F(GltfAuditTest, PreflightTextListsFourteenWarnings) {
    std::string primitives;
    // Twenty primitives of mode 0, points, each unsupported.
    for (int i = 0; i < 20; ++i) primitives += std::string(i ? "," : "") + R"({"mode":0})";
    const GltfImportDocument d = loadGltf(R"({"meshes":[{"primitives":[)" + primitives + "]}]}", "points.gltf");
    const GltfPreflight pre = runGltfPreflight(d);
    EXPECT_EQ(pre.warnings.size(), 20u);
    const std::wstring text = formatGltfPreflightReport(d, pre);
    // The text lists fourteen and counts the other six; that line is 25 characters long, so it
    // must end the text.
    EXPECT_EQ(text.rfind(L"- Additional warnings: 6\n"), text.size() - 25);
    // The source is named by the file name without its extension.
    EXPECT_NE(text.find(L"Source: points\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"Compatibility audit: 0 triangle-compatible primitives / 20 total, 20 unsupported primitive modes, 0 unsupported index accessors.\n"),
              std::wstring::npos);
}

// The preflight keeps kGltfWarningCap warnings and counts the rest; its text still says how
// many it does not list.
TEST_F(GltfAuditTest, PreflightWarningsStopAtTheCap) {
    // Once at the cap and once one past it.
    for (const std::size_t points : {kGltfWarningCap, kGltfWarningCap + 1}) {
        SCOPED_TRACE(points);
        std::string primitives = R"({"mode":0})";
        for (std::size_t i = 1; i < points; ++i) primitives += R"(,{"mode":0})";
        const GltfImportDocument d = loadGltf(R"({"meshes":[{"primitives":[)" + primitives + "]}]}");
        const GltfPreflight pre = runGltfPreflight(d);
        EXPECT_EQ(pre.warnings.size(), kGltfWarningCap);
        EXPECT_EQ(pre.warningsOmitted, static_cast<std::int64_t>(points - kGltfWarningCap));
        const std::wstring text = formatGltfPreflightReport(d, pre);
        // The figure adds the kept warnings past the fourteen shown to those the preflight never
        // stored: for cap + 1, cap + 1 - 14.
        EXPECT_NE(text.find(L"- Additional warnings: " + std::to_wstring(points - 14) + L"\n"), std::wstring::npos);
    }
}

// The document's list keeps kGltfWarningCap lines; later warnings are counted (a repeat of a
// listed text is still dropped) and the report's last line counts every one it does not show.
TEST_F(GltfAuditTest, DocumentWarningsStopAtTheCap) {
    GltfImportDocument d;
    // Distinct texts, so none is dropped as a repeat.
    for (std::size_t i = 0; i < kGltfWarningCap; ++i) appendGltfWarning(d, L"w" + std::to_wstring(i));
    EXPECT_EQ(d.warnings.size(), kGltfWarningCap);
    EXPECT_EQ(d.warningsOmitted, 0);
    // The report lists 32 of the document's warnings, leaving cap - 32 for this line.
    EXPECT_NE(buildGltfImportReport(d, 0).find(L"- Additional warnings: " + std::to_wstring(kGltfWarningCap - 32) + L"\n"),
              std::wstring::npos);
    // Three more calls once the list is full: the list stays at the cap and warningsOmitted rises
    // to 2.
    addGltfWarning(d, L"new");
    addGltfWarning(d, L"w3");
    appendGltfWarning(d, L"w3");
    EXPECT_EQ(d.warnings.size(), kGltfWarningCap);
    EXPECT_EQ(d.warningsOmitted, 2);
    // The report's figure adds the omitted count to the unlisted ones.
    EXPECT_NE(buildGltfImportReport(d, 0).find(L"- Additional warnings: " + std::to_wstring(kGltfWarningCap - 32 + 2) + L"\n"),
              std::wstring::npos);
}

TEST(GltfSafetyNoteTest, DenseImportsMarkEveryMesh) {
    SceneObject object;
    GltfPreflight dense;
    dense.densePreview = true;
    // The dense flag alone gives the note, on an object with no mesh data at all.
    appendImportSafetyNote(object, dense);
    EXPECT_EQ(object.objectCapsuleNote,
              L"Phase 65.1 safety: dense protected viewport preview; draw/pick/edit paths are bounded to prevent UI freezes.");
    SceneObject big;
    big.objectCapsuleNote = L"Imported.";
    big.meshData.vertices.resize(70001);
    // A default preflight flags nothing, so here the note comes from the mesh's own 70001
    // vertices, joined to the existing note with a space.
    appendImportSafetyNote(big, GltfPreflight{});
    EXPECT_EQ(big.objectCapsuleNote,
              L"Imported. Phase 65.1 safety: proxy-only viewport preview for very dense imported mesh; full mesh data preserved for save/export.");
    SceneObject empty;
    empty.kind = ObjectKind::Empty;
    // An Empty object gets no note even from a dense preflight.
    appendImportSafetyNote(empty, dense);
    EXPECT_TRUE(empty.objectCapsuleNote.empty());
}

// The report's blocks: no image block without images, twelve image lines at most, data URIs
// named as such, thirty-two warnings at most.
TEST_F(GltfAuditTest, ReportBlocks) {
    const GltfImportDocument plain = loadGltf(R"({"buffers":[]})");
    const std::wstring text = buildGltfImportReport(plain, 0);
    EXPECT_EQ(text.find(L"Image staging details:"), std::wstring::npos);
    EXPECT_NE(text.find(L"Objects imported: 0\nMeshes imported: 0\nVertices: 0\nTriangles: 0\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"import never decodes them on the UI thread.\n\nWarnings: none\n"), std::wstring::npos);

    std::string images;
    for (int i = 0; i < 13; ++i) images += std::string(i ? "," : "") + R"({"uri":"data:image/png;base64,AAAA"})";
    // One image in bufferView 2, then thirteen data URI images: fourteen in all.
    GltfImportDocument many = loadGltf(R"({"buffers":[],"images":[{"bufferView":2,"mimeType":"image/png"},)" + images + "]}");
    for (int i = 0; i < 40; ++i) appendGltfWarning(many, L"w" + std::to_wstring(i));
    const std::wstring report = buildGltfImportReport(many, 3);
    // Embedded images are listed with their view and a name built from it, data URI images just as
    // such.
    EXPECT_NE(report.find(L"- 0: embedded-bufferView | image/png | staged | bufferView 2 | embedded-image-bufferView-2\n"),
              std::wstring::npos);
    EXPECT_NE(report.find(L"- 1: data-uri | image/png | staged | data URI\n"), std::wstring::npos);
    // Twelve image lines are shown and the other two counted.
    EXPECT_NE(report.find(L"- Additional staged images: 2\n\n"), std::wstring::npos);
    // Forty warnings appended, thirty-two listed.
    EXPECT_NE(report.find(L"- Additional warnings: " + std::to_wstring(many.warnings.size() - 32) + L"\n"), std::wstring::npos);
    EXPECT_EQ(report.find(L"- 12:"), std::wstring::npos);
}

}  // namespace
}  // namespace bh
