#include <gtest/gtest.h>

#include <sys/stat.h>

#include "exchange/gltfImport.h"
#include "exchange/gltfLoad.h"
#include "exchange/importSession.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "tests/exchange/exchangeTestFiles.h"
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
// the order they arose.
TEST_F(GltfImportCommandTest, ReportListsEveryWarningInFull) {
    importGltfFile(write("mixed.gltf", R"({"buffers":[{"uri":"gone.bin"}],"images":[{"uri":"gone.png"}],"cameras":[{}],)"
                                       R"("meshes":[{"primitives":[{"mode":1}]}],"nodes":[{"name":"Wire","mesh":0},{"name":"Tip","mesh":4}]})"));
    const std::wstring& report = appState.importReport;
    const std::size_t start = report.find(L"Warnings / skipped / downgraded details:\n");
    const std::size_t end = report.find(L"Phase 65.4 texture staging:");
    ASSERT_NE(start, std::wstring::npos);
    ASSERT_NE(end, std::wstring::npos);
    EXPECT_EQ(report.substr(start, end - start),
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
