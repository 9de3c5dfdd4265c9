// The seven file prompts: which dialog each shows, with which filters, default extension,
// suggested name and flags, owned by the main window; and what a confirmed or cancelled dialog
// returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "chrome/fileDialogs.h"
#include "platform/dialogs.h"
#include "platform/testing.h"
#include "scene/appState.h"

namespace bh {
namespace {

// Save dialogs ask before overwriting a file. Open dialogs require that the file exists. Both
// require the path to exist.
constexpr unsigned kSave = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER;
constexpr unsigned kOpen = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;

class FileDialogsTest : public testing::Test {
protected:
    // Clears the platform's recorded dialogs, and the fresh project leaves the render source at
    // its default, which decides the suggested still names.
    void SetUp() override {
        resetPlatformForTest();
        appState.project = Project{};
        std::error_code error;
        // One folder per process: ctest runs the tests of this file side by side, and one's
        // TearDown would remove another's folder while it asks for a path inside it.
        folder = std::filesystem::temp_directory_path(error) / ("brimholt-file-dialogs-" + std::to_string(::getpid()));
        // Clears any folder left behind by an earlier process that had the same id.
        std::filesystem::remove_all(folder, error);
        std::filesystem::create_directories(folder, error);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
};

// Each case lists the filter labels in order, the patterns of the first filter, the default
// extension and the suggested name. The texture prompt has no default extension, and open prompts
// suggest no name.
TEST_F(FileDialogsTest, EachPromptShowsItsOwnDialog) {
    const struct {
        const char* label;
        std::function<FileDialogResult()> prompt;
        bool save;
        std::vector<std::wstring> filterTexts;
        std::wstring firstPatterns;
        std::wstring extension;
        std::wstring suggested;
    } cases[] = {
        {"project save", [] { return promptProjectFile(true); }, true,
         {L"Brimholt Project JSON (*.json)", L"All Files (*.*)"}, L"*.json", L"json", L"brimholt_phase62_project.json"},
        {"project open", [] { return promptProjectFile(false); }, false,
         {L"Brimholt Project JSON (*.json)", L"All Files (*.*)"}, L"*.json", L"json", L""},
        {"glTF export", promptGltfExportFile, true, {L"glTF 2.0 JSON (*.gltf)", L"All Files (*.*)"}, L"*.gltf",
         L"gltf", L"brimholt_phase63_gltf_export.gltf"},
        {"glTF import", promptGltfImportFile, false,
         {L"glTF / GLB (*.gltf;*.glb)", L"glTF JSON (*.gltf)", L"Binary glTF (*.glb)", L"All Files (*.*)"},
         L"*.gltf;*.glb", L"gltf", L""},
        {"OBJ export", promptObjExportFile, true, {L"Wavefront OBJ (*.obj)", L"All Files (*.*)"}, L"*.obj", L"obj",
         L"brimholt_phase62_export.obj"},
        {"OBJ import", promptObjImportFile, false, {L"Wavefront OBJ (*.obj)", L"All Files (*.*)"}, L"*.obj", L"obj", L""},
        {"JPEG still", [] { return promptStillExportFile(1); }, true, {L"JPEG Image (*.jpg;*.jpeg)", L"All Files (*.*)"},
         L"*.jpg;*.jpeg", L"jpg", L"brimholt_phase50_camera_still.jpg"},
        {"PNG still", [] { return promptStillExportFile(0); }, true, {L"PNG Image (*.png)", L"All Files (*.*)"},
         L"*.png", L"png", L"brimholt_phase50_camera_still.png"},
        {"texture", promptTextureImageFile, false,
         {L"Texture Images (*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp)", L"All Files (*.*)"},
         L"*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The platform is reset for each case, so the record list holds only this case's dialog.
        resetPlatformForTest();
        // Every case cancels, and a cancelled dialog must return not-ok with an empty path.
        scriptFileDialogAnswer(FileDialogAnswer{false, L""});
        const FileDialogResult result = c.prompt();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.path.empty());
        ASSERT_EQ(fileDialogRecords().size(), 1u);
        const FileDialogRecord& record = fileDialogRecords()[0];
        EXPECT_EQ(record.save, c.save);
        EXPECT_EQ(record.owner, appState.ui.mainWindow);
        ASSERT_EQ(record.filters.size(), c.filterTexts.size());
        for (std::size_t i = 0; i < c.filterTexts.size(); ++i) EXPECT_EQ(record.filters[i].text, c.filterTexts[i]);
        EXPECT_EQ(record.filters.front().patterns, c.firstPatterns);
        // The last filter of every prompt matches all files.
        EXPECT_EQ(record.filters.back().patterns, L"*.*");
        EXPECT_EQ(record.defaultExtension, c.extension);
        EXPECT_EQ(record.suggestedName, c.suggested);
        // The flags depend only on whether the dialog saves or opens.
        EXPECT_EQ(record.flags, c.save ? kSave : kOpen);
    }
}

TEST_F(FileDialogsTest, StillNameFollowsTheRenderSource) {
    // With the viewport as the render source, the suggested still name says viewport and not
    // camera.
    appState.project.scene.renderSettings.source = L"Viewport";
    scriptFileDialogAnswer(FileDialogAnswer{false, L""});
    promptStillExportFile(0);
    ASSERT_EQ(fileDialogRecords().size(), 1u);
    EXPECT_EQ(fileDialogRecords()[0].suggestedName, L"brimholt_phase50_viewport_still.png");
}

TEST_F(FileDialogsTest, AConfirmedSaveNameGetsTheDefaultExtension) {
    // The user confirms the bare name "scene", and the save prompt appends the project's json
    // extension.
    scriptFileDialogAnswer(FileDialogAnswer{true, (folder / "scene").wstring()});
    const FileDialogResult result = promptProjectFile(true);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.path, (folder / "scene.json").wstring());
}

}  // namespace
}  // namespace bh
