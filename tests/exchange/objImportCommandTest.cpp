/*
 * Tests OBJ import as the running studio window runs it: the object name taken from a file path,
 * and whole imports with their effects. The fixture gives each test process its own temporary
 * folder for OBJ files written at run time and removes it afterwards. An import starts either from
 * the File menu, with the menu choice and file dialog answered by script, or from a direct
 * importObjFile call. Each test then checks the new object, its details note and validation text,
 * the status line, selection, the dirty flag and undo, or, on failure, that the project did not
 * change.
 */
#include <gtest/gtest.h>

#include "exchange/objImport.h"
#include "platform/dialogs.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "tests/exchange/exchangeTestFiles.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

// The folder comes from the build's BH_FIXTURES_DIR macro; crate.obj and its library live in its
// obj subfolder.
const std::string kFixtures = std::string(BH_FIXTURES_DIR) + "/obj/";

TEST(ObjImportNameTest, ObjectNameFromTheFileStem) {
    EXPECT_EQ(objImportObjectName(L"/models/chair.obj"), L"OBJ: chair");
    // Only the last extension is dropped, so a dotted stem keeps its inner dot; a name made only
    // of the extension is kept whole, and a path with no file name gets the generic name.
    EXPECT_EQ(objImportObjectName(L"/models/archive.tar.obj"), L"OBJ: archive.tar");
    EXPECT_EQ(objImportObjectName(L"/models/.obj"), L"OBJ: .obj");
    EXPECT_EQ(objImportObjectName(L"/models/"), L"OBJ: Imported OBJ");
}

class ObjImportCommandTest : public StudioWindowTest {
protected:
    void SetUp() override {
        StudioWindowTest::SetUp();
        // The process id keeps parallel test processes out of each other's folders.
        folder = fs::temp_directory_path() / ("bh-obj-import-" + std::to_string(::getpid()));
        std::error_code ec;
        // The error_code overloads keep a filesystem failure from throwing out of SetUp and
        // TearDown.
        fs::create_directories(folder, ec);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

// The File menu item imports the crate with its two MTL materials as one undo step.
TEST_F(ObjImportCommandTest, FileMenuImportsObjWithMaterials) {
    const Project before = appState.project;
    // Both answers must be queued before the click, which opens the menu and then the file dialog
    // that take them.
    scriptMenuAnswer(kCommandImportObj);
    scriptFileDialogAnswer({true, fromUtf8(kFixtures + "crate.obj")});
    click(MainControl::fileMenuButton);
    const SceneObject* crate = objectNamed(L"OBJ: crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->mesh.primitive, L"OBJ");
    // Three slots: the default material plus the library's two, with Wood at index 1.
    EXPECT_EQ(crate->materialSlots.size(), 3u);
    EXPECT_EQ(crate->materialSlots[1].name, L"Wood");
    EXPECT_TRUE(crate->materialSlots[1].textureMaps[0].enabled);
    EXPECT_EQ(crate->objectCapsuleNote,
              L"Source crate.obj | vertices 8 | faces 6 | materials 3 | UVs 4 | texture maps 1 | MTL crate.mtl");
    EXPECT_NE(crate->meshData.validation.find(
                  L" | Phase 62.6 OBJ+MTL import | vt 4 | materials 3 | texture maps 1 | skipped faces 0 | skipped lines 0"),
              std::wstring::npos);
    EXPECT_FALSE(crate->importedMeshReadOnly);
    EXPECT_EQ(appState.selectedObjectId, crate->id);
    EXPECT_TRUE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"\u25CF  Imported OBJ+MTL mesh: 8 vertices, 4 UVs, 6 faces, 3 materials");
    // Comparing the whole project with the copy taken before shows the import was one undo step.
    undo();
    EXPECT_EQ(appState.project, before);
}

// A model in millimetres: the coordinates beyond the limit are flattened against it, and the
// status line, the note shown in the details and the validation text say how many were.
TEST_F(ObjImportCommandTest, ClampedCoordinatesAreReported) {
    // Four values lie beyond ±10000 (-15000, 15000, 15000, -20000); 250 does not, hence the count
    // of 4.
    writeFileBytes(folder / "millimetres.obj", "v -15000 0 0\nv 15000 0 0\nv 0 15000 250\nv 0 0 -20000\n"
                                               "f 1 2 3\nf 1 2 4\n");
    importObjFile(pathToWide(folder / "millimetres.obj"));
    const SceneObject* model = objectNamed(L"OBJ: millimetres");
    ASSERT_TRUE(model);
    EXPECT_EQ(appState.statusText, L"\u25CF  Imported OBJ+MTL mesh: 4 vertices, 0 UVs, 2 faces, 1 materials, "
                                   L"4 coordinates clamped to \u00B110000");
    EXPECT_EQ(model->objectCapsuleNote, L"Source millimetres.obj | vertices 4 | faces 2 | materials 1 | UVs 0 | "
                                        L"texture maps 0 | clamped coordinates 4");
    EXPECT_NE(model->meshData.validation.find(L" | skipped faces 0 | skipped lines 0 | clamped coordinates 4"),
              std::wstring::npos);
    // The fourth vertex's z of -20000 is clamped to -10000, then its sign flips to 10000.
    EXPECT_EQ(model->meshData.vertices[3].z, 10000.0);  // the scene's z runs the other way
}

TEST_F(ObjImportCommandTest, FailuresChangeNothing) {
    // 9 << 20 is 9 MiB of '#', enough to trip the size check before any parsing.
    writeFileBytes(folder / "big.obj", std::string(9 << 20, '#'));
    writeFileBytes(folder / "empty.obj", "# nothing here\n");
    const struct {
        std::wstring path;
        const wchar_t* caption;
        const wchar_t* text;
    } cases[] = {
        {pathToWide(folder / "big.obj"), L"OBJ Import Failed", L"OBJ import blocked: file exceeds the Phase 61 safe size limit."},
        {pathToWide(folder / "gone.obj"), L"OBJ Import Failed", L"OBJ import failed: file could not be opened."},
        {pathToWide(folder / "empty.obj"), L"OBJ Import Failed", L"OBJ import failed: no valid vertex records were found."},
    };
    // Each case takes its own snapshot and clears dirty, so every failure is judged on its own.
    for (const auto& c : cases) {
        const Project before = appState.project;
        appState.dirty = false;
        importObjFile(c.path);
        EXPECT_EQ(appState.project, before);
        EXPECT_FALSE(appState.dirty);
        // A failed import pushes no undo step.
        EXPECT_TRUE(appState.undoStack.empty());
        EXPECT_EQ(messageBoxRecords().back().caption, c.caption);
        EXPECT_EQ(messageBoxRecords().back().text, c.text);
        EXPECT_EQ(appState.statusText, std::wstring(L"\u25CF  ") + c.text);
    }
    while (appState.project.scene.objects.size() < 256) appState.project.scene.objects.push_back(SceneObject{});
    // The loop above pads the scene with default objects up to 256, so the valid crate file is
    // refused by the object budget alone.
    const Project full = appState.project;
    importObjFile(fromUtf8(kFixtures + "crate.obj"));
    EXPECT_EQ(appState.project, full);
    EXPECT_EQ(messageBoxRecords().back().caption, L"OBJ Import Blocked");
    EXPECT_EQ(appState.statusText, L"\u25CF  OBJ import blocked: object budget reached");
}

}  // namespace
}  // namespace bh
