// Files and the Save, Save As and Open commands: reading within the size cap, the checked save
// and its failure box, the dialogs each command shows, and what Open installs or leaves alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "chrome/modalDialog.h"
#include "platform/dialogs.h"
#include "platform/testing.h"
#include "project/projectFile.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/appState.h"
#include "scene/primitiveMeshes.h"
#include "shell/applicationReset.h"
#include "tests/shell/shellFixtures.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Builds a bare object whose id doubles as its name; the kind and position are set before
// rebuildObjectMesh runs, so the mesh is built for the final kind rather than the default one.
SceneObject makeObject(const std::wstring& id, ObjectKind kind, Vec3 position) {
    SceneObject object;
    object.id = id;
    object.name = id;
    object.kind = kind;
    object.transform.position = position;
    rebuildObjectMesh(object);
    return object;
}

// Answers the next unsaved-changes question with its discard button.
void answerDiscardQuestion() {
    // The action runs inside the modal loop that the next unsaved-changes question starts; the
    // first button is the discard one, as the question test below checks. The ASSERT only ends the
    // lambda, so a missing dialog is reported without stopping the test.
    queueNestedLoopAction([] {
        const ModalDialogState* dialog = runningModalDialog();
        ASSERT_NE(dialog, nullptr);
        clickCentre(dialog->firstButtonWindow);
    });
}

// Each test gets an empty temporary folder named with the process id, so parallel runs do not
// share files, and an application state holding one mesh, obj-1 at (1, 2, 3).
class ProjectFileTest : public testing::Test {
protected:
    void SetUp() override {
        resetPlatformForTest();
        // Errors are gathered in a code rather than thrown, so a leftover folder from an earlier
        // run that cannot be removed does not abort SetUp.
        std::error_code error;
        folder = fs::temp_directory_path(error) / ("brimholt-project-file-" + std::to_string(getpid()));
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        resetApplicationState();
        appState.project.scene.objects.push_back(makeObject(L"obj-1", ObjectKind::Mesh, {1, 2, 3}));
    }
    // Owner permissions on the folder are restored before removal, because tests lower them; every
    // error is swallowed so cleanup cannot fail a test.
    void TearDown() override {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, error);
        fs::remove_all(folder, error);
        resetApplicationState();
    }

    // A file holding a project with the given objects.
    fs::path writeProjectFile(const std::string& name, std::vector<SceneObject> objects) {
        // The name may hold a subfolder, as in "opened/textured.json", which the caller must have
        // created first; the text is what writeProjectJson writes with 0 as its second argument.
        Project project;
        project.scene.objects = std::move(objects);
        const fs::path path = folder / name;
        writeFileBytes(path, writeProjectJson(project, 0));
        return path;
    }

    fs::path folder;
};

// ---- reading a file -----------------------------------------------------------------------------

TEST_F(ProjectFileTest, ReadWholeFileTakesRegularFilesWithinTheCap) {
    // A leading UTF-8 byte-order mark comes back unchanged, and an empty file gives an engaged
    // empty string, unlike a missing file or a folder, which give nothing.
    writeFileBytes(folder / "bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(readWholeFile((folder / "bom.json").wstring()), std::optional<std::string>("\xEF\xBB\xBF{}"));
    writeFileBytes(folder / "empty.json", "");
    EXPECT_EQ(readWholeFile((folder / "empty.json").wstring()), std::optional<std::string>(""));
    EXPECT_FALSE(readWholeFile((folder / "missing.json").wstring()));
    EXPECT_FALSE(readWholeFile(folder.wstring()));

    // Over the cap: refused from its size, without reading it (a sparse file costs no disk).
    const fs::path huge = folder / "huge.json";
    // resize_file extends the empty file to one byte past the cap, so the refusal can only come
    // from the size check.
    writeFileBytes(huge, "");
    std::error_code error;
    fs::resize_file(huge, kMaxProjectFileBytes + 1, error);
    ASSERT_FALSE(error);
    EXPECT_FALSE(readWholeFile(huge.wstring()));
}

// Fifty mebibytes is well under the cap, so reading succeeds; the failure must come from the
// parser, which meets a name string that never closes.
TEST_F(ProjectFileTest, AFiftyMegabyteFileIsReadAndRefusedAsAScene) {
    const fs::path path = folder / "fifty.json";
    {
        std::ofstream out(path, std::ios::binary);
        out << R"({"name": "big", "objects": [{"name": ")";
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 50; ++i) out << chunk;  // an object that never ends
    }
    const auto bytes = readWholeFile(path.wstring());
    ASSERT_TRUE(bytes.has_value());
    // 50u << 20 is 52,428,800 bytes of chunks; the opening text makes the file strictly larger.
    EXPECT_GT(bytes->size(), 50u << 20);
    EXPECT_FALSE(readProjectJson(*bytes).usable);
}

// ---- Save ---------------------------------------------------------------------------------------

TEST_F(ProjectFileTest, SaveWritesTheDocumentAndMarksItSaved) {
    // Dirty and a nonzero modifier index are set first so the test shows that saving clears dirty,
    // and that the file still equals, byte for byte, writeProjectJson of the current project with
    // 2 as its second argument.
    appState.dirty = true;
    appState.activeModifierIndex = 2;
    const fs::path path = folder / "saved.json";
    ASSERT_TRUE(saveProject(path.wstring()));
    EXPECT_EQ(readFileBytes(path), writeProjectJson(appState.project, 2));
    EXPECT_EQ(appState.projectPath, path.wstring());
    EXPECT_FALSE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"*  Project saved");
    EXPECT_TRUE(messageBoxRecords().empty());
}

// Each target fails differently: a plain file used as a folder, a folder that does not exist, a
// read-only file, and, when not running as root, a folder without write permission.
TEST_F(ProjectFileTest, AFailedSaveShowsItsBoxAndChangesNothing) {
    writeFileBytes(folder / "plain-file", "not a folder");
    writeFileBytes(folder / "read-only.json", "old contents");  // refused for every user
    fs::permissions(folder / "read-only.json", fs::perms(0444));
    std::vector<fs::path> targets = {folder / "plain-file" / "project.json", folder / "no-such-folder" / "p.json",
                                     folder / "read-only.json"};
    // Root ignores permission bits, so the locked-folder case would save successfully and is added
    // only for other users.
    if (geteuid() != 0) {  // permissions do not stop the superuser
        fs::create_directories(folder / "locked");
        writeFileBytes(folder / "locked" / "project.json", "old contents");
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        targets.push_back(folder / "locked" / "project.json");
    }
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        // Records are reset for each target so exactly one box is expected per failed save, and
        // the path, dirty flag and status are set again so an unchanged value is shown to have
        // been kept, not restored.
        resetPlatformForTest();
        appState.projectPath = L"/elsewhere/old.json";
        appState.dirty = true;
        appState.statusText = L"\u25CF  Unsaved changes";
        EXPECT_FALSE(saveProject(target.wstring()));
        ASSERT_EQ(messageBoxRecords().size(), 1u);
        EXPECT_EQ(messageBoxRecords()[0].caption, L"Save Failed");
        EXPECT_EQ(messageBoxRecords()[0].text, L"Could not save the project JSON.");
        EXPECT_EQ(messageBoxRecords()[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(appState.projectPath, L"/elsewhere/old.json");
        EXPECT_TRUE(appState.dirty);
        EXPECT_EQ(appState.statusText, L"\u25CF  Unsaved changes");
    }
    if (geteuid() != 0) {
        // Both protected files must still hold their old bytes, so a failed save may not truncate
        // or replace an existing file.
        EXPECT_EQ(readFileBytes(folder / "locked" / "project.json"), "old contents");
    }
    EXPECT_EQ(readFileBytes(folder / "read-only.json"), "old contents");
}

// With no project path, Save falls through to the save dialog; a cancelled answer leaves the
// project dirty and pathless.
TEST_F(ProjectFileTest, SaveAsksForAFileOnlyWhileTheProjectHasNone) {
    appState.dirty = true;
    scriptFileDialogAnswer(FileDialogAnswer{false, L""});
    saveProjectCommand();
    EXPECT_EQ(fileDialogRecords().size(), 1u);
    EXPECT_TRUE(fileDialogRecords()[0].save);
    EXPECT_TRUE(appState.dirty);
    EXPECT_TRUE(appState.projectPath.empty());

    const fs::path first = folder / "first.json";
    scriptFileDialogAnswer(FileDialogAnswer{true, first.wstring()});
    // Save As stores the chosen path and clears dirty, which makes the later plain Save write
    // there without asking.
    saveProjectAsCommand();
    EXPECT_EQ(appState.projectPath, first.wstring());
    EXPECT_FALSE(appState.dirty);

    appState.project.name = L"changed";
    saveProjectCommand();  // no dialog: written to the path Save As chose
    // The dialog count stays at 2: the first Save's dialog plus this Save As, so the plain Save
    // added none.
    EXPECT_EQ(fileDialogRecords().size(), 2u);
    EXPECT_NE(readFileBytes(first).find("\"name\": \"changed\""), std::string::npos);

    const fs::path second = folder / "second.json";
    scriptFileDialogAnswer(FileDialogAnswer{true, second.wstring()});
    saveProjectAsCommand();  // Save As always asks, offering the default name
    ASSERT_EQ(fileDialogRecords().size(), 3u);
    EXPECT_EQ(fileDialogRecords()[2].suggestedName, L"brimholt_phase62_project.json");
    EXPECT_EQ(appState.projectPath, second.wstring());
}

// ---- Open ---------------------------------------------------------------------------------------

TEST_F(ProjectFileTest, OpenInstallsTheProjectAndResetsTheEditor) {
    // The ids obj-3 and obj-12ab lead to nextObjectNumber 13, one past the 12 at the start of the
    // second id's number; the first object, obj-3, becomes the selection and its position (4, 5,
    // 6) the view target.
    const fs::path path = writeProjectFile(
        "two.json", {makeObject(L"obj-3", ObjectKind::Light, {4, 5, 6}), makeObject(L"obj-12ab", ObjectKind::Mesh, {0, 0, 0})});
    // Stacks, tools, selections and view settings are all given non-default values so each reset
    // after Open is visible; viewYaw is expected to survive while viewPanX returns to 0.
    appState.undoStack.resize(3);
    appState.redoStack.resize(1);
    appState.selectedObjectId = L"obj-1";
    appState.transformTool = TransformTool::Rotate;
    appState.interactionMode = InteractionMode::EditMesh;
    appState.activeModifierIndex = 4;
    appState.selectedFaces = {1, 2};
    appState.viewYaw = 12;
    appState.viewPanX = 30;
    appState.cameraView = true;
    appState.orthographic = true;
    appState.dirty = true;
    appState.ui.mainWindow = createPlainOwner(100, 50, 1200, 800);

    // The project is dirty, so Open first asks; the discard answer is queued before the command,
    // as the question runs inside Open.
    answerDiscardQuestion();
    scriptFileDialogAnswer(FileDialogAnswer{true, path.wstring()});
    openProject();
    ASSERT_EQ(appState.project.scene.objects.size(), 2u);
    EXPECT_EQ(appState.projectPath, path.wstring());
    EXPECT_EQ(appState.selectedObjectId, L"obj-3");
    EXPECT_EQ(appState.transformTool, TransformTool::Select);
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_EQ(appState.activeModifierIndex, 0);
    EXPECT_TRUE(appState.selectedFaces.empty());
    EXPECT_EQ(appState.nextObjectNumber, 13);
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_TRUE(appState.redoStack.empty());
    EXPECT_EQ(appState.viewTarget, (Vec3{4, 5, 6}));
    EXPECT_EQ(appState.viewYaw, 12);
    EXPECT_EQ(appState.viewPanX, 0);
    EXPECT_FALSE(appState.cameraView);
    EXPECT_FALSE(appState.orthographic);
    EXPECT_FALSE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"\u25CF  Project opened with Phase 63 OBJ/glTF exchange data migrated safely");
    EXPECT_TRUE(messageBoxRecords().empty());
    // Zero unscripted loops means every modal loop Open started was answered by a queued action.
    EXPECT_EQ(unscriptedLoopCount(), 0);
    const FileDialogRecord& dialog = fileDialogRecords().at(0);
    EXPECT_FALSE(dialog.save);
    EXPECT_TRUE(dialog.suggestedName.empty());
}

// Texture paths stored relative to the project are checked from the opened file's folder, not
// from the folder of the project open before: a texture beside the file is found, a map whose file
// is gone is missing whatever the file said, in the slots and in the base material alike.
TEST_F(ProjectFileTest, OpenChecksTexturesFromTheOpenedFilesFolder) {
    // Only wood.png exists beside the opened file; its bytes are never read, only its presence is
    // checked.
    fs::create_directories(folder / "opened" / "tex");
    writeFileBytes(folder / "opened" / "tex" / "wood.png", "png bytes are not read");
    SceneObject object = makeObject(L"obj-1", ObjectKind::Mesh, {0, 0, 0});
    TextureMap present;
    present.channel = L"color";
    present.path = L"tex/wood.png";
    present.enabled = true;
    // The stored flags are the opposite of the truth on disk, so the expectations below can only
    // pass if Open checks again from the new file's folder.
    present.missing = true;  // as a save from another folder would have stored it
    TextureMap gone = present;
    gone.channel = L"normal";
    gone.path = L"tex/gone.png";
    gone.missing = false;
    object.material.textureMaps = {present, gone};
    object.materialSlots = {object.material};
    const fs::path path = writeProjectFile("opened/textured.json", {object});
    // A previous path in another folder makes sure the relative paths are not resolved against the
    // old project.
    appState.projectPath = (folder / "elsewhere.json").wstring();

    scriptFileDialogAnswer(FileDialogAnswer{true, path.wstring()});
    openProject();
    ASSERT_EQ(appState.projectPath, path.wstring());
    const SceneObject& opened = appState.project.scene.objects.at(0);
    ASSERT_FALSE(opened.materialSlots.empty());
    for (const Material* material : {&opened.material, &opened.materialSlots[0]}) {
        // The read gives six maps; the file's two stay first and in their order.
        ASSERT_EQ(material->textureMaps.size(), 6u);
        EXPECT_EQ(material->textureMaps[0].path, L"tex/wood.png");
        EXPECT_FALSE(material->textureMaps[0].missing);
        EXPECT_EQ(material->textureMaps[1].path, L"tex/gone.png");
        EXPECT_TRUE(material->textureMaps[1].missing);
    }
    EXPECT_FALSE(appState.dirty);
}

// An empty objects list is readable but unusable, while the oversized sparse file fails at
// reading, so each case reaches a different refusal.
TEST_F(ProjectFileTest, ARefusedOpenChangesNothing) {
    writeFileBytes(folder / "no-scene.json", R"({"objects": []})");
    // A file that exists but is not read: over the size cap (sparse, so it costs no disk).
    writeFileBytes(folder / "too-big.json", "");
    std::error_code error;
    fs::resize_file(folder / "too-big.json", kMaxProjectFileBytes + 1, error);
    ASSERT_FALSE(error);
    const struct {
        const char* label;
        FileDialogAnswer answer;
        const wchar_t* message;  // nullptr: no box
    } cases[] = {
        {"cancelled", {false, L""}, nullptr},
        {"unreadable", {true, (folder / "too-big.json").wstring()}, L"Could not read the selected file."},
        {"unusable", {true, (folder / "no-scene.json").wstring()}, L"That JSON did not contain a usable Brimholt scene."},
    };
    // Every case starts dirty with a fresh discard answer queued, because the question comes
    // before the file dialog; a snapshot of the project is compared afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetPlatformForTest();
        appState.projectPath = L"/kept.json";
        appState.selectedObjectId = L"obj-1";
        appState.undoStack.resize(2);
        appState.dirty = true;
        appState.ui.mainWindow = createPlainOwner(100, 50, 1200, 800);
        const Project before = appState.project;
        answerDiscardQuestion();
        scriptFileDialogAnswer(c.answer);
        openProject();
        // Path, selection, undo stack and dirty flag all match their values before the call, so a
        // refused open installs nothing and resets nothing.
        EXPECT_TRUE(appState.project == before);
        EXPECT_EQ(appState.projectPath, L"/kept.json");
        EXPECT_EQ(appState.selectedObjectId, L"obj-1");
        EXPECT_EQ(appState.undoStack.size(), 2u);
        EXPECT_TRUE(appState.dirty);
        if (c.message) {
            ASSERT_EQ(messageBoxRecords().size(), 1u);
            EXPECT_EQ(messageBoxRecords()[0].caption, L"Open Failed");
            EXPECT_EQ(messageBoxRecords()[0].text, c.message);
            EXPECT_EQ(messageBoxRecords()[0].type, MB_OK | MB_ICONERROR);
        } else {
            EXPECT_TRUE(messageBoxRecords().empty());
        }
    }
}

// Removing the last 400 bytes cuts into the second object; the first is kept and a warning, not an
// error, is shown.
TEST_F(ProjectFileTest, AFileCutShortOpensWithAWarning) {
    const fs::path whole = writeProjectFile("whole.json", {makeObject(L"obj-1", ObjectKind::Mesh, {0, 0, 0}),
                                                           makeObject(L"obj-2", ObjectKind::Mesh, {1, 1, 1})});
    const std::string text = readFileBytes(whole);
    writeFileBytes(folder / "cut.json", text.substr(0, text.size() - 400));
    scriptFileDialogAnswer(FileDialogAnswer{true, (folder / "cut.json").wstring()});
    openProject();
    EXPECT_EQ(appState.project.scene.objects.size(), 1u);
    ASSERT_EQ(messageBoxRecords().size(), 1u);
    EXPECT_EQ(messageBoxRecords()[0].caption, L"Open Incomplete");
    EXPECT_EQ(messageBoxRecords()[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_NE(messageBoxRecords()[0].text.find(L"incomplete"), std::wstring::npos);
}

// A file with more objects than its cap names the cap, also when its list is cut off as well:
// the objects read are the first ones of a longer list, not all those before a cut.
TEST_F(ProjectFileTest, ACappedFileOpensWithTheCapsOwnWarning) {
    // The second ending leaves the list cut inside an extra object; both must name the cap, since
    // kMaxProjectObjects + 1 empty objects precede the ending.
    for (const char* ending : {"]}", ",{\"name\""}) {
        SCOPED_TRACE(ending);
        resetPlatformForTest();
        std::string text = R"({"objects": [)";
        // The loop runs from 0 through the cap inclusive, so with a cap of 10000 it writes 10001
        // objects, one past what Open keeps.
        for (std::size_t i = 0; i <= kMaxProjectObjects; ++i) text += i ? ",{}" : "{}";
        writeFileBytes(folder / "many.json", text + ending);
        scriptFileDialogAnswer(FileDialogAnswer{true, (folder / "many.json").wstring()});
        openProject();
        EXPECT_EQ(appState.project.scene.objects.size(), kMaxProjectObjects);
        ASSERT_EQ(messageBoxRecords().size(), 1u);
        EXPECT_EQ(messageBoxRecords()[0].caption, L"Open Incomplete");
        EXPECT_EQ(messageBoxRecords()[0].text, L"The project file holds more than 10000 objects. Only the first 10000 "
                                               L"were opened; saving will write only these.");
    }
}

// Save never writes a file that Open would refuse for its size; it says why instead.
TEST_F(ProjectFileTest, SaveRefusesATextOpenCouldNotReadBack) {
    // The limit is inclusive: a text of exactly kMaxProjectFileBytes is allowed, and one byte more
    // is refused.
    EXPECT_FALSE(findUnopenableSaveText(0));
    EXPECT_FALSE(findUnopenableSaveText(kMaxProjectFileBytes));
    // One byte past 1024 MB is reported as 1025 MB, so the size is rounded up to whole megabytes.
    EXPECT_EQ(findUnopenableSaveText(kMaxProjectFileBytes + 1),
              std::optional<std::wstring>(L"The project is too large to save: its file would take 1025 MB, and Open "
                                          L"reads project files of at most 1024 MB. Nothing was written."));
}

// ---- unsaved changes ----------------------------------------------------------------------------

TEST_F(ProjectFileTest, OpenAndNewAskBeforeDiscardingUnsavedChanges) {
    // Both commands are tried with each answer; only Open followed by discard should reach the
    // file dialog, which is then cancelled.
    const struct {
        const char* label;
        std::function<void()> command;
        const wchar_t* discardButton;
        bool discard;
    } cases[] = {
        {"open, keep editing", openProject, L"Open Without Saving", false},
        {"open, discard", openProject, L"Open Without Saving", true},
        {"new, keep editing", newProjectCommand, L"New Without Saving", false},
        {"new, discard", newProjectCommand, L"New Without Saving", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetPlatformForTest();
        appState.ui.mainWindow = createPlainOwner(100, 50, 1200, 800);
        appState.dirty = true;
        const Project before = appState.project;
        bool asked = false;
        // The queued action checks the question's text and buttons, then clicks either discard or
        // Keep Editing for this case.
        queueNestedLoopAction([&] {
            const ModalDialogState* dialog = runningModalDialog();
            ASSERT_NE(dialog, nullptr);
            asked = true;
            EXPECT_EQ(dialog->title, L"Unsaved changes");
            EXPECT_EQ(dialog->message.rfind(L"This project has unsaved changes.\n\n", 0), 0u);
            EXPECT_NE(dialog->message.find(c.discardButton), std::wstring::npos);
            EXPECT_EQ(dialog->firstButton, c.discardButton);
            EXPECT_EQ(dialog->secondButton, L"Keep Editing");
            EXPECT_TRUE(dialog->danger);
            clickCentre(c.discard ? dialog->firstButtonWindow : dialog->secondButtonWindow);
        });
        scriptFileDialogAnswer(FileDialogAnswer{false, L""});  // an Open that goes on is cancelled
        c.command();
        EXPECT_TRUE(asked);
        EXPECT_EQ(unscriptedLoopCount(), 0);
        // target returns a non-null pointer only when the std::function holds a plain function
        // pointer, which lets the case tell Open from New.
        const bool opened = c.command.target<void (*)()>() && *c.command.target<void (*)()>() == openProject;
        EXPECT_EQ(fileDialogRecords().size(), opened && c.discard ? 1u : 0u);
        // New with discard installs the three-object starter project and clears dirty; every other
        // path must leave the project and its dirty flag as they were.
        if (c.discard && !opened) {
            EXPECT_EQ(appState.project.scene.objects.size(), 3u);  // the starter project
            EXPECT_FALSE(appState.dirty);
        } else {
            EXPECT_TRUE(appState.project == before);
            EXPECT_TRUE(appState.dirty);
        }
        // The state is reset and the snapshot put back so the next case starts from the same
        // project.
        resetApplicationState();
        appState.project = before;
    }
}

// A clean project is replaced without a question; had a question appeared unanswered, it would
// have kept editing and no file dialog would have been recorded.
TEST_F(ProjectFileTest, ACleanProjectIsReplacedWithoutAQuestion) {
    appState.dirty = false;
    scriptFileDialogAnswer(FileDialogAnswer{false, L""});
    openProject();  // an unscripted question would have answered Keep Editing: no dialog then
    EXPECT_EQ(fileDialogRecords().size(), 1u);
    newProjectCommand();
    EXPECT_EQ(appState.project.scene.objects.size(), 3u);
    EXPECT_EQ(unscriptedLoopCount(), 0);
}

}  // namespace
}  // namespace bh
