#include <gtest/gtest.h>

#include <sys/stat.h>

#include "exchange/gltfImport.h"
#include "exchange/gltfLoad.h"
#include "exchange/importSession.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "project/projectWriter.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "tests/exchange/exchangeTestFiles.h"
#include "tests/support/bytesPin.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

const std::string kFixtures = std::string(BH_FIXTURES_DIR) + "/gltf/";

class GltfImportCommandTest : public StudioWindowTest {
protected:
    void SetUp() override {
        StudioWindowTest::SetUp();
        folder = fs::temp_directory_path() / ("bh-gltf-import-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::create_directories(folder, ec);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::wstring write(const std::string& name, const std::string& bytes) {
        writeFileBytes(folder / name, bytes);
        return pathToWide(folder / name);
    }
    const MessageBoxRecord& lastBox() {
        static const MessageBoxRecord none;
        return messageBoxRecords().empty() ? none : messageBoxRecords().back();
    }
    fs::path folder;
};

// The File menu's item asks for a file and adds its nodes as one undo step; undo takes the
// whole import back, id counter included.
TEST_F(GltfImportCommandTest, FileMenuImportsAGlbAsOneUndoStep) {
    const Project before = appState.project;
    const std::int64_t counterBefore = appState.nextObjectNumber;
    const std::size_t undoBefore = appState.undoStack.size();
    scriptMenuAnswer(kCommandImportGltf);
    scriptFileDialogAnswer({true, fromUtf8(kFixtures + "textured-cube.glb")});
    click(MainControl::fileMenuButton);

    const SceneObject* root = objectNamed(L"Root");
    const SceneObject* a = objectNamed(L"CubeA");
    const SceneObject* b = objectNamed(L"CubeB");
    ASSERT_TRUE(root && a && b);
    EXPECT_EQ(root->kind, ObjectKind::Empty);
    EXPECT_EQ(a->kind, ObjectKind::Mesh);
    EXPECT_EQ(a->parentId, root->id);
    EXPECT_EQ(b->parentId, root->id);
    EXPECT_EQ(a->objectCapsuleId, L"phase65-gltf-import");
    EXPECT_TRUE(a->importedMeshReadOnly);
    EXPECT_EQ(a->mesh.primitive, L"Imported glTF Mesh");
    EXPECT_EQ(a->mesh.faces, 12);
    EXPECT_EQ(a->materialSlots.front().name, L"Checker");
    EXPECT_EQ(appState.selectedObjectId, root->id);
    EXPECT_EQ(appState.undoStack.size(), undoBefore + 1);
    EXPECT_TRUE(appState.dirty);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Assets);
    EXPECT_EQ(appState.statusText, L"Imported glTF/GLB safely with Phase 65.5.1 edit guard: 3 object(s), 24 triangles");
    EXPECT_EQ(appState.importReport.rfind(L"Phase 65.5.1 glTF/GLB Import Report + Mesh Edit Safety\nSource: textured-cube\nObjects imported: 3\n", 0), 0u);
    EXPECT_EQ(lastBox().caption, L"Phase 65.5.1 Import Report");
    EXPECT_EQ(lastBox().type, MB_OK | MB_ICONINFORMATION);

    undo();
    EXPECT_EQ(appState.project, before);
    EXPECT_EQ(appState.nextObjectNumber, counterBefore);
}

// The Assets panel's first slot runs the same import.
TEST_F(GltfImportCommandTest, AssetsRailSlotImportsAGltf) {
    click(MainControl::railAssetsButton);
    scriptFileDialogAnswer({true, fromUtf8(kFixtures + "l-shape.gltf")});
    click(MainControl::railActionButton0);
    const SceneObject* l = objectNamed(L"L");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->material.name, L"Orange");
    EXPECT_EQ(l->mesh.faces, 4);
    EXPECT_NE(textOf(control(MainControl::railPanelDetailsLabel)).find(L"Objects imported: 1"), std::wstring::npos);
}

// Every refusal and failure shows its message and leaves the document, the history and the
// unsaved mark as they were.
TEST_F(GltfImportCommandTest, HostileAndRefusedFilesChangeNothing) {
    std::string manyNodes = R"({"nodes":[)";
    for (int i = 0; i < 513; ++i) manyNodes += std::string(i ? "," : "") + "{}";
    manyNodes += "]}";
    std::string manyImages = R"({"images":[{})";
    for (std::uint32_t i = 0; i < kGltfImageCountCap; ++i) manyImages += ",{}";
    manyImages += "]}";
    ASSERT_EQ(::mkfifo((folder / "pipe.gltf").c_str(), 0600), 0);
    const struct {
        const char* what;
        std::wstring path;
        int answer;
        const wchar_t* caption;
        const wchar_t* status;
    } cases[] = {
        {"not a container", write("junk.glb", std::string(64, 'x')), 0, L"glTF/GLB Import Failed", L"Phase 65.5.1 import failed"},
        {"cut JSON", write("cut.gltf", R"({"nodes":[{"mesh":0})"), 0, L"glTF/GLB Import Failed", L"Phase 65.5.1 import failed"},
        {"a FIFO", pathToWide(folder / "pipe.gltf"), 0, L"glTF/GLB Import Failed", L"Phase 65.5.1 import failed"},
        {"missing", pathToWide(folder / "gone.glb"), 0, L"glTF/GLB Import Failed", L"Phase 65.5.1 import failed"},
        {"too many nodes", write("nodes.gltf", manyNodes), 0, L"Phase 65.5.1 Import Blocked",
         L"Phase 65.5.1 import blocked by hard safety budget"},
        {"dense, answered No", write("dense.gltf", R"({"accessors":[{"componentType":5126,"type":"VEC3","count":20001}],)"
                                                   R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}]})"),
         IDNO, L"Phase 65.5.1 Import Safety Preflight", L"Phase 65.5.1 import cancelled at preflight"},
        {"nothing usable", write("lines.gltf", R"({"meshes":[{"primitives":[{"mode":1}]}]})"), 0, L"glTF/GLB Import",
         L"Phase 65 import produced no objects"},
        {"an extension it cannot read", fromUtf8(kFixtures + "requires-draco.gltf"), 0, L"glTF/GLB Import Failed",
         L"Phase 65.5.1 import failed"},
        {"too many images", write("images.gltf", manyImages), 0, L"glTF/GLB Import Failed", L"Phase 65.5.1 import failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        appState.dirty = false;
        const Project before = appState.project;
        const std::size_t undoBefore = appState.undoStack.size();
        const std::size_t boxes = messageBoxRecords().size();
        if (c.answer != 0) scriptMessageBoxAnswer(c.answer);
        importGltfFile(c.path);
        EXPECT_EQ(appState.project, before);
        EXPECT_EQ(appState.undoStack.size(), undoBefore);
        EXPECT_FALSE(appState.dirty);
        ASSERT_EQ(messageBoxRecords().size(), boxes + 1);
        EXPECT_EQ(lastBox().caption, c.caption);
        EXPECT_EQ(appState.statusText, c.status);
    }
    EXPECT_EQ(messageBoxRecords()[messageBoxRecords().size() - 2].text,
              L"glTF import failed: the file requires extensions this importer cannot read: KHR_draco_mesh_compression.");
    EXPECT_EQ(messageBoxRecords()[messageBoxRecords().size() - 3].text.find(L"glTF/GLB import produced no usable objects."), 0u);
    EXPECT_EQ(lastBox().text, L"glTF import failed: the file lists 16385 images; at most 16384 can be imported.");
}

// A file of two scenes brings the default scene's trees only; a material that names no
// factors comes in white, as glTF's defaults say.
TEST_F(GltfImportCommandTest, OnlyTheDefaultSceneIsImported) {
    const std::size_t before = appState.project.scene.objects.size();
    importGltfFile(fromUtf8(kFixtures + "two-scenes.gltf"));
    EXPECT_EQ(appState.project.scene.objects.size(), before + 1);
    const SceneObject* quad = objectNamed(L"FinalQuad");
    ASSERT_TRUE(quad);
    EXPECT_FALSE(objectNamed(L"DraftQuad"));
    EXPECT_FALSE(objectNamed(L"DraftMarker"));
    EXPECT_EQ(quad->transform.position, (Vec3{0, 1, 0}));
    EXPECT_EQ(quad->material.name, L"Plain");
    EXPECT_EQ((std::vector<int>{quad->material.r, quad->material.g, quad->material.b}), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(quad->material.metallic, 1.0);
    EXPECT_EQ(quad->material.roughness, 1.0);
    EXPECT_EQ(appState.statusText, L"Imported glTF/GLB safely with Phase 65.5.1 edit guard: 1 object(s), 2 triangles");
    EXPECT_NE(appState.importReport.find(L"- Only the file's default scene is imported; 2 node(s) outside it were left out.\n"),
              std::wstring::npos);
}

// The warnings of an import, from loading, the preflight and the objects, each in full and in
// the order they arose (here those of a file whose meshes all fail: its refusal's report ends
// with them).
TEST_F(GltfImportCommandTest, ReportListsEveryWarningInFull) {
    importGltfFile(write("mixed.gltf", R"({"buffers":[{"uri":"gone.bin"}],"images":[{"uri":"gone.png"}],"cameras":[{}],)"
                                       R"("meshes":[{"primitives":[{"mode":1}]}],"nodes":[{"name":"Wire","mesh":0},{"name":"Tip","mesh":4}]})"));
    const std::wstring& report = appState.importReport;
    const std::size_t start = report.find(L"Warnings / skipped / downgraded details:\n");
    ASSERT_NE(start, std::wstring::npos);
    EXPECT_EQ(report.substr(start),
              L"Warnings / skipped / downgraded details:\n"
              L"- Missing or unreadable external .bin buffer: gone.bin\n"
              L"- Phase 65.4: missing external texture URI is reported and preserved without crashing: gone.png\n"
              L"- Phase 65.3: external image URI metadata is recorded; missing images warn instead of crashing.\n"
              L"- Phase 65.3: glTF cameras detected; camera objects are not created yet.\n"
              L"- Phase 65.3: primitive mode LINES detected; only TRIANGLES are imported, so this primitive is skipped safely.\n"
              L"- Unsupported primitive mode detected; only TRIANGLES are imported in Phase 65.1.\n"
              L"- glTF cameras are detected but are not created as Brimholt cameras yet.\n"
              L"- Wire: Mesh primitives were present but unsupported or unreadable.\n"
              L"- Tip: Node references a missing mesh index.\n");
}

const std::string kTrianglePositions = floatsLE({0, 0, 0, 1, 0, 0, 0, 1, 0});
const std::string kFloatPositions = R"({"bufferView":0,"componentType":5126,"type":"VEC3","count":3})";
const std::string kShortPositions = R"({"bufferView":0,"componentType":5123,"type":"VEC3","count":3})";

// An entry of the "buffers" array: the bytes in a data URI, or the URI as given.
std::string dataBuffer(const std::string& bytes) { return R"({"uri":")" + dataUri(bytes) + R"(","byteLength":36})"; }
std::string uriBuffer(const std::string& uri) { return R"({"uri":")" + uri + R"(","byteLength":36})"; }

// A file of one triangle's buffers, one bufferView and one accessor, each given as its JSON
// text, with the meshes and nodes given.
std::string triangleFile(const std::string& meshesAndNodes, const std::string& buffers = dataBuffer(kTrianglePositions),
                         const std::string& accessor = kFloatPositions,
                         const std::string& view = R"({"buffer":0,"byteLength":36})") {
    return R"({"buffers":[)" + buffers + R"(],"bufferViews":[)" + view + R"(],"accessors":[)" + accessor + "]," +
           meshesAndNodes + "}";
}

// A file whose meshes all fail is refused as an import of nothing, whatever the cause and on
// both roads: the message box and a report led by the first cause (the first failed mesh's,
// its first skipped primitive's) in the words of the warning that gave it (the report also on
// the Assets panel), and the scene, the history, the unsaved mark and the id counter as they
// were. Empties standing for the failed meshes are not added, nor are the nodes without meshes
// beside them.
TEST_F(GltfImportCommandTest, FileWhoseMeshesAllFailIsRefusedWithItsFirstReason) {
    const std::string triangleMesh = R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}])";
    const std::string triangleNodes = triangleMesh + R"(,"nodes":[{"name":"Root","children":[1]},{"name":"Tri","mesh":0}])";
    // Two meshes failing for different causes, the first for two of its own: lines, then
    // positions that cannot be read (with the 16-bit accessor).
    const std::string twoCauses = R"("meshes":[{"primitives":[{"mode":1,"attributes":{"POSITION":0}},{"attributes":{"POSITION":0}}]},)"
                                  R"({"primitives":[{"attributes":{"POSITION":0}}]}])";
    const std::string twoCausesNodes = twoCauses + R"(,"nodes":[{"name":"Wire","mesh":0},{"name":"Short","mesh":1}])";
    const wchar_t* const linesReason =
        L"Phase 65.3: primitive mode LINES detected; only TRIANGLES are imported, so this primitive is skipped safely.";
    const struct {
        const char* what;
        std::string file;
        const wchar_t* reason;
    } cases[] = {
        {"the buffer file left behind", triangleFile(triangleNodes, uriBuffer("scene.bin")),
         L"Missing or unreadable external .bin buffer: scene.bin"},
        {"the buffer file left behind, no nodes", triangleFile(triangleMesh, uriBuffer("scene.bin")),
         L"Missing or unreadable external .bin buffer: scene.bin"},
        {"a buffer URI outside the folder", triangleFile(triangleNodes, uriBuffer("../scene.bin")),
         L"Buffer 0 was not loaded: its URI points outside the glTF file's folder: ../scene.bin"},
        {"a data URI that does not decode", triangleFile(triangleNodes, uriBuffer("data:application/octet-stream;base64")),
         L"Buffer 0 uses a data URI that could not be decoded."},
        {"a buffer without URI or BIN chunk", triangleFile(triangleNodes, R"({"byteLength":36})"),
         L"Buffer 0 has no URI and no GLB BIN chunk was available."},
        {"the view reads the second buffer, the one left behind",
         triangleFile(triangleNodes, dataBuffer(kTrianglePositions) + "," + uriBuffer("gone.bin"), kFloatPositions,
                      R"({"buffer":1,"byteLength":36})"),
         L"Missing or unreadable external .bin buffer: gone.bin"},
        {"only lines and points",
         triangleFile(R"("meshes":[{"primitives":[{"mode":1,"attributes":{"POSITION":0}},{"mode":0,"attributes":{"POSITION":0}}]}],)"
                      R"("nodes":[{"name":"Wire","mesh":0}])"),
         linesReason},
        {"positions stored as 16-bit integers", triangleFile(triangleNodes, dataBuffer(kTrianglePositions), kShortPositions),
         L"Phase 65.3: primitive POSITION accessor is missing or unsupported; primitive is skipped safely."},
        {"two meshes failing for different causes", triangleFile(twoCausesNodes, dataBuffer(kTrianglePositions), kShortPositions),
         linesReason},
        {"two meshes failing for different causes, no nodes", triangleFile(twoCauses, dataBuffer(kTrianglePositions), kShortPositions),
         linesReason},
        {"a buffer shorter than its view", triangleFile(triangleNodes, dataBuffer(floatsLE({0, 0, 0}))),
         L"Phase 65.3: bufferView 0 exceeds loaded buffer range; dependent primitives will be skipped."},
        {"positions wholly past the end of their view",
         triangleFile(triangleNodes, dataBuffer(kTrianglePositions),
                      R"({"bufferView":0,"byteOffset":36,"componentType":5126,"type":"VEC3","count":3})"),
         L"Phase 65.3: accessor 0 reaches past its bufferView; only the elements inside it are read."},
        {"two of three positions inside their view, no whole triangle",
         triangleFile(triangleNodes, dataBuffer(kTrianglePositions), kFloatPositions, R"({"buffer":0,"byteLength":24})"),
         L"Phase 65.3: accessor 0 reaches past its bufferView; only the elements inside it are read."},
    };
    // The same refusal for the file named by its bare name, from its folder as the current directory.
    const CurrentDirectoryScope inFolder(folder);
    for (const auto& c : cases) {
        const std::wstring absolute = write("scene.gltf", c.file);
        for (const std::wstring& path : {absolute, std::wstring(L"scene.gltf")}) {
            SCOPED_TRACE(std::string(c.what) + " from " + toUtf8(path));
            appState.dirty = false;
            appState.activeRailPanel = RailPanel::Outliner;
            const Project before = appState.project;
            const std::size_t undoBefore = appState.undoStack.size();
            const std::int64_t counterBefore = appState.nextObjectNumber;
            const std::wstring selectedBefore = appState.selectedObjectId;
            importGltfFile(path);

            EXPECT_EQ(appState.project, before);
            EXPECT_EQ(appState.undoStack.size(), undoBefore);
            EXPECT_FALSE(appState.dirty);
            EXPECT_EQ(appState.nextObjectNumber, counterBefore);
            EXPECT_EQ(appState.selectedObjectId, selectedBefore);
            EXPECT_EQ(lastBox().caption, L"glTF/GLB Import");
            EXPECT_EQ(lastBox().text,
                      L"glTF/GLB import produced no usable objects. Check the Import Report warnings for missing buffers or unsupported primitives.\n\n"
                      L"Reason: " + std::wstring(c.reason));
            EXPECT_EQ(appState.statusText, L"Phase 65 import produced no objects");
            const std::wstring lead = L"glTF/GLB import produced no usable objects.\nReason: " + std::wstring(c.reason) +
                                      L"\n\nPhase 65.5.1 glTF/GLB Import Report + Mesh Edit Safety\nSource: scene\nObjects imported: 0\n";
            EXPECT_EQ(appState.importReport.substr(0, lead.size()), lead);
            EXPECT_NE(appState.importReport.find(L"- " + std::wstring(c.reason) + L"\n"), std::wstring::npos);
            EXPECT_EQ(appState.activeRailPanel, RailPanel::Assets);
            EXPECT_NE(textOf(control(MainControl::railPanelDetailsLabel)).find(L"Reason: " + std::wstring(c.reason)),
                      std::wstring::npos);
        }
    }
}

// A file with one readable mesh imports as before, the node whose mesh failed as an Empty with
// its warning; so does a file of nodes without meshes, as Empties.
TEST_F(GltfImportCommandTest, FilesWithAReadableMeshOrNoMeshesStillImport) {
    const struct {
        const char* what;
        std::string file;
        std::vector<std::pair<std::wstring, ObjectKind>> objects;
        const wchar_t* status;
        const wchar_t* warning;
    } cases[] = {
        {"one good and one failing mesh node",
         triangleFile(R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]},{"primitives":[{"mode":1,"attributes":{"POSITION":0}}]}],)"
                      R"("nodes":[{"name":"Good","mesh":0},{"name":"Wire","mesh":1}])"),
         {{L"Good", ObjectKind::Mesh}, {L"Wire", ObjectKind::Empty}},
         L"Imported glTF/GLB safely with Phase 65.5.1 edit guard: 2 object(s), 1 triangles",
         L"- Wire: Mesh primitives were present but unsupported or unreadable.\n"},
        {"nodes without meshes", R"({"cameras":[{"type":"perspective"}],"nodes":[{"name":"Rig","children":[1]},{"name":"Lens","camera":0}]})",
         {{L"Rig", ObjectKind::Empty}, {L"Lens", ObjectKind::Empty}},
         L"Imported glTF/GLB safely with Phase 65.5.1 edit guard: 2 object(s), 0 triangles",
         L"- Phase 65.3: glTF cameras detected; camera objects are not created yet.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        appState.dirty = false;
        const std::size_t objectsBefore = appState.project.scene.objects.size();
        const std::size_t undoBefore = appState.undoStack.size();
        importGltfFile(write("kept.gltf", c.file));

        ASSERT_EQ(appState.project.scene.objects.size(), objectsBefore + c.objects.size());
        for (std::size_t k = 0; k < c.objects.size(); ++k) {
            const SceneObject& object = appState.project.scene.objects[objectsBefore + k];
            EXPECT_EQ(object.name, c.objects[k].first);
            EXPECT_EQ(object.kind, c.objects[k].second);
        }
        EXPECT_EQ(appState.undoStack.size(), undoBefore + 1);
        EXPECT_TRUE(appState.dirty);
        EXPECT_EQ(appState.statusText, c.status);
        EXPECT_EQ(lastBox().caption, L"Phase 65.5.1 Import Report");
        EXPECT_EQ(appState.importReport.rfind(L"Phase 65.5.1 glTF/GLB Import Report + Mesh Edit Safety\n", 0), 0u);
        EXPECT_NE(appState.importReport.find(c.warning), std::wstring::npos);
    }
}

TEST_F(GltfImportCommandTest, ObjectBudgetCountsMeshesWithoutNodes) {
    while (appState.project.scene.objects.size() < 510) appState.project.scene.objects.push_back(SceneObject{});
    const Project before = appState.project;
    const std::string mesh = R"({"primitives":[{"attributes":{"POSITION":0}}]})";
    importGltfFile(write("three.gltf", R"({"accessors":[{"componentType":5126,"type":"VEC3","count":3}],"meshes":[)" + mesh + "," +
                                           mesh + "," + mesh + "]}"));
    EXPECT_EQ(appState.project, before);
    EXPECT_EQ(lastBox().caption, L"glTF/GLB Import Blocked");
    EXPECT_EQ(lastBox().text, L"glTF/GLB import blocked: scene object budget reached.");
}

// A file without nodes gives one object per mesh, named after the file.
TEST_F(GltfImportCommandTest, MeshRoadNamesObjectsAfterTheFile) {
    const std::string bin = floatsLE({0, 0, 0, 1, 0, 0, 0, 1, 0});
    const std::string mesh = R"({"primitives":[{"attributes":{"POSITION":0}}]})";
    importGltfFile(write("boat.gltf", R"({"buffers":[{"uri":")" + dataUri(bin) +
                                          R"("}],"bufferViews":[{"byteLength":36}],"accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3}],"meshes":[)" +
                                          mesh + "," + mesh + "]}"));
    const SceneObject* second = objectNamed(L"boat Mesh 2");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->objectCapsuleNote, L"Imported mesh without node hierarchy.");
    EXPECT_EQ(second->transform, Transform());
    EXPECT_EQ(second->material.name, L"Imported glTF Default");
}

// Escape held while a long accessor is read cancels the whole import: nothing is added.
TEST_F(GltfImportCommandTest, EscapeCancelsTheWholeImport) {
    const std::string bin(5000 * 12, '\0');
    const std::wstring path = write("long.gltf", R"({"buffers":[{"uri":")" + dataUri(bin) +
                                                     R"("}],"bufferViews":[{"byteLength":60000}],"accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":5000}],)"
                                                     R"("nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}]})");
    const Project before = appState.project;
    const std::int64_t counterBefore = appState.nextObjectNumber;
    setFocus(main);
    pressKey(VK_ESCAPE);
    importGltfFile(path);
    releaseKey(VK_ESCAPE);
    EXPECT_EQ(appState.project, before);
    EXPECT_EQ(appState.nextObjectNumber, counterBefore);
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_EQ(appState.statusText, L"glTF/GLB import cancelled with Escape; the scene is unchanged.");
}

// A GLB that reaches every road of the mesh build: a textured grid (32-bit indices) under a
// transformed root, a second primitive without indices (a leftover index) with normalized 16-bit
// texture coordinates and its own material, a mesh of 8-bit indices with a triple out of range
// and no material, a node given by a matrix, and a mesh shown by two nodes.
std::string makeEveryRoadGlb() {
    constexpr int kColumns = 24, kRows = 16;
    std::string bin;
    for (int r = 0; r <= kRows; ++r) {
        for (int c = 0; c <= kColumns; ++c) bin += floatsLE({c * 0.25f, ((c * 7 + r * 3) % 5) * 0.05f, -r * 0.25f});
    }
    const std::size_t uvsAt = bin.size();
    for (int r = 0; r <= kRows; ++r) {
        for (int c = 0; c <= kColumns; ++c) bin += floatsLE({c / float(kColumns), r / float(kRows)});
    }
    const std::size_t indicesAt = bin.size();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::uint32_t a = r * (kColumns + 1) + c, b = a + 1, d = a + kColumns + 1, e = d + 1;
            bin += u32LE({a, b, e, a, e, d});
        }
    }
    const std::size_t fanAt = bin.size();
    for (int i = 0; i < 7; ++i) bin += floatsLE({float(i % 3), 1.0f + i * 0.5f, float(i / 3)});
    const std::size_t fanUvsAt = bin.size();
    for (int i = 0; i < 7; ++i) bin += u16LE({static_cast<std::uint16_t>(i * 9000), static_cast<std::uint16_t>(65535 - i * 9000)});
    const std::size_t shardIndicesAt = bin.size();
    bin += u8s({0, 1, 2, 2, 1, 9, 3, 4, 5, 0});
    while (bin.size() % 4 != 0) bin.push_back('\0');
    const int vertices = (kRows + 1) * (kColumns + 1);
    auto view = [](std::size_t at, std::size_t length) {
        return "{\"buffer\":0,\"byteOffset\":" + std::to_string(at) + ",\"byteLength\":" + std::to_string(length) + "}";
    };
    const std::string json =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,3]}],)"
        R"("nodes":[{"name":"Rig","children":[1,2],"translation":[1,2,3],"rotation":[0,0.38268343,0,0.92387953],"scale":[2,2,2]},)"
        R"({"name":"Grid","mesh":0},{"name":"Shard","mesh":1,"matrix":[1,0,0,0,0,0,-1,0,0,1,0,0,4,5,6,1]},)"
        R"({"name":"Again","mesh":0,"translation":[-3,0,0]}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2,"material":0},)"
        R"({"attributes":{"POSITION":3,"TEXCOORD_0":4},"material":1}]},)"
        R"({"primitives":[{"attributes":{"POSITION":3},"indices":5}]}],)"
        R"("materials":[{"name":"Clay","pbrMetallicRoughness":{"baseColorFactor":[0.8,0.4,0.2,1],"roughnessFactor":0.7}},)"
        R"({"name":"Glass","pbrMetallicRoughness":{"baseColorFactor":[0.2,0.6,0.9,0.5],"metallicFactor":0.1}}],)"
        R"("buffers":[{"byteLength":)" + std::to_string(bin.size()) + R"(}],"bufferViews":[)" +
        view(0, uvsAt) + "," + view(uvsAt, indicesAt - uvsAt) + "," + view(indicesAt, fanAt - indicesAt) + "," +
        view(fanAt, fanUvsAt - fanAt) + "," + view(fanUvsAt, shardIndicesAt - fanUvsAt) + "," + view(shardIndicesAt, 10) +
        R"(],"accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":)" + std::to_string(vertices) +
        R"(},{"bufferView":1,"componentType":5126,"type":"VEC2","count":)" + std::to_string(vertices) +
        R"(},{"bufferView":2,"componentType":5125,"type":"SCALAR","count":)" + std::to_string(kRows * kColumns * 6) +
        R"(},{"bufferView":3,"componentType":5126,"type":"VEC3","count":7},)"
        R"({"bufferView":4,"componentType":5123,"type":"VEC2","count":7,"normalized":true},)"
        R"({"bufferView":5,"componentType":5121,"type":"SCALAR","count":10}]})";
    return makeGlb(json, bin);
}

// The scene an import makes, as a save writes it, pinned byte for byte: the fixtures and a GLB
// that reaches every road of the mesh build.
TEST_F(GltfImportCommandTest, ImportedScenesAreSavedAsBefore) {
    const struct {
        const char* name;
        std::wstring path;
        BytesPin pin;
    } cases[] = {
        {"textured-cube.glb", fromUtf8(kFixtures + "textured-cube.glb"), {22985, 0x9d758065761a96bfull}},
        {"l-shape.gltf", fromUtf8(kFixtures + "l-shape.gltf"), {7509, 0x79728afb1197bba2ull}},
        {"every-road.glb", write("every-road.glb", makeEveryRoadGlb()), {183120, 0x8c6632c54c57eb34ull}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.project = Project();
        appState.nextObjectNumber = 1;
        importGltfFile(c.path);
        EXPECT_EQ(lastBox().caption, L"Phase 65.5.1 Import Report");
        expectPinned(writeProjectJson(appState.project, 0), c.pin, std::string("imported-") + c.name);
    }
}

TEST_F(GltfImportCommandTest, CommandsAreRefusedWhileAnImportRuns) {
    const std::size_t count = appState.project.scene.objects.size();
    appState.selectedObjectId = appState.project.scene.objects.front().id;
    {
        ImportSession running;
        EXPECT_FALSE(dispatchCommand(kCommandDelete).handled);
        EXPECT_EQ(appState.project.scene.objects.size(), count);
    }
    EXPECT_TRUE(dispatchCommand(kCommandDelete).handled);
}

}  // namespace
}  // namespace bh
