// Message boxes and file dialogs: answers (scripted, real and dismissed), long texts, pattern lists
// for Qt's dialog, the default extension before the overwrite question, existence checks and the
// disabled owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "platform/dialogs.h"
#include "recordingWindows.h"

namespace bh {
namespace {

// A scratch folder for file dialog tests, removed afterwards.
struct ScratchFolder {
    std::filesystem::path path;
    // Builds a per-process, per-test folder name under the temporary directory so parallel test
    // runs and separate tests never share files; errors go into ec and are not reported.
    ScratchFolder() {
        std::error_code ec;
        path = std::filesystem::temp_directory_path(ec) /
               ("bh-dialogs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path, ec);
    }
    // Uses the error_code overload so a failed removal cannot throw from the destructor.
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Returns the full path of name inside the folder. With create set, it writes one character so
    // the file exists; the temporary stream closes at the end of that statement. Subfolders are
    // not created here.
    std::wstring file(const std::wstring& name, bool create = false) const {
        const std::filesystem::path p = path / name;
        if (create) std::ofstream(p) << "x";
        return p.wstring();
    }
};

using MessageBoxTest = WindowTest;

// The message box goes through the test layer without a real window: a scripted answer is used
// once by the next box, and an unscripted box is dismissed.
TEST_F(MessageBoxTest, ScriptedAndDismissedAnswersPerTypeWithTheOwnerDisabledMeanwhile) {
    const WindowHandle owner = makeTopWindow();
    struct Case {
        unsigned type;
        bool scripted;
        int scriptedAnswer;
        int expected;
    };
    // Dismissed boxes give IDOK for OK boxes, IDNO for Yes/No and IDCANCEL for OK/Cancel. Scripted
    // rows check that the scripted button is returned unchanged.
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, false, 0, IDOK},
        {MB_OK | MB_ICONWARNING, true, IDOK, IDOK},
        {MB_OK | MB_ICONINFORMATION, false, 0, IDOK},
        {MB_YESNO | MB_ICONWARNING, true, IDYES, IDYES},
        {MB_YESNO | MB_ICONWARNING, false, 0, IDNO},  // closing a Yes/No box means No
        {MB_OKCANCEL, false, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        // The answer is queued just before the box that should consume it, so unscripted rows see
        // an empty queue.
        if (c.scripted) scriptMessageBoxAnswer(c.scriptedAnswer);
        EXPECT_EQ(messageBox(owner, L"Body", L"Caption", c.type), c.expected) << "type " << c.type;
        // The owner must be enabled again after every box, whether it was answered or dismissed.
        EXPECT_TRUE(isWindowEnabled(owner));
    }
    // Every call leaves one record, scripted or not.
    ASSERT_EQ(messageBoxRecords().size(), std::size(cases));
    // This record comes from the first table row, the unscripted error box.
    const MessageBoxRecord& first = messageBoxRecords().front();
    EXPECT_EQ(first.caption, L"Caption");
    EXPECT_EQ(first.text, L"Body");
    EXPECT_EQ(first.type, 16u);
    // The owner is disabled even though no real box appears.
    EXPECT_TRUE(first.ownerDisabled);
    // Scripted or dismissed boxes record shown as false, unlike the real box in the next test.
    EXPECT_FALSE(first.shown);
    // Each box sends the owner two WM_ENABLE messages, one when it disables the owner and one when
    // it enables it again, so six cases give twelve.
    EXPECT_EQ(sequenceOf(owner, {WM_ENABLE}), (std::vector<MessageId>(2 * std::size(cases), WM_ENABLE)));
    // Without an owner nothing is disabled.
    EXPECT_EQ(messageBox({}, L"Could not register Brimholt Studio window classes.", L"Startup Failed",
                         MB_OK | MB_ICONERROR),
              IDOK);
    // The last record is the ownerless box.
    EXPECT_FALSE(messageBoxRecords().back().ownerDisabled);
}

// The owner is shown so a real box appears. The queued action runs inside the box's nested loop
// while the box is open.
TEST_F(MessageBoxTest, ARealBoxAnswersWithTheButtonPressed) {
    const WindowHandle owner = makeTopWindow();
    showWindow(owner, SW_SHOW);
    // Starts true, so the check below passes only if the action actually ran and saw the owner
    // disabled.
    bool ownerEnabledMeanwhile = true;
    queueNestedLoopAction([&] {
        ownerEnabledMeanwhile = isWindowEnabled(owner);
        EXPECT_TRUE(pressMessageBoxButton(IDYES));
    });
    EXPECT_EQ(messageBox(owner, L"Replace it?", L"Confirm", MB_YESNO | MB_ICONWARNING), IDYES);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(messageBoxRecords().back().shown);
    // An action that presses nothing leaves the box to be dismissed: No.
    queueNestedLoopAction([] {});
    EXPECT_EQ(messageBox(owner, L"Replace it?", L"Confirm", MB_YESNO | MB_ICONWARNING), IDNO);
    queueNestedLoopAction([] { EXPECT_TRUE(pressMessageBoxButton(IDOK)); });
    EXPECT_EQ(messageBox(owner, L"Done", L"Info", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(isWindowEnabled(owner));
}

TEST(MessageBoxText, VeryLongTextIsCutToWholeLinesWithANote) {
    struct Case {
        std::wstring text;
        bool cut;
    };
    std::wstring manyLines;
    for (int i = 0; i < 100; ++i) manyLines += L"line " + std::to_wstring(i) + L"\n";
    // The last row is exactly kMessageBoxMaxLineChars long and must pass through uncut, which pins
    // the boundary. The 100 short lines overflow the line count instead of the width.
    const Case cases[] = {
        {L"Short\ntwo lines", false},
        {std::wstring(5000, L'x'), true},  // one endless line
        {manyLines, true},
        {std::wstring(kMessageBoxMaxLineChars, L'y'), false},
    };
    for (const Case& c : cases) {
        const std::wstring shown = cutMessageBoxText(c.text);
        // Counts lines as newlines plus one and tracks the longest run of characters between
        // newlines.
        std::size_t lines = 1;
        std::size_t longest = 0;
        std::size_t current = 0;
        for (wchar_t ch : shown) {
            if (ch == L'\n') {
                ++lines;
                current = 0;
            } else {
                longest = std::max(longest, ++current);
            }
        }
        // The bounds allow 40 characters, one line and one character beyond the constants. Only
        // the marker "text cut" is checked, not the full note.
        EXPECT_LE(shown.size(), kMessageBoxMaxChars + 40);
        EXPECT_LE(lines, kMessageBoxMaxLines + 1);
        EXPECT_LE(longest, kMessageBoxMaxLineChars + 1);
        EXPECT_EQ(shown.find(L"text cut") != std::wstring::npos, c.cut);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
        }
    }
    // Cutting keeps the start of the text as whole lines.
    EXPECT_EQ(cutMessageBoxText(manyLines).substr(0, 14), L"line 0\nline 1\n");
}

// Semicolons become spaces and *.* becomes *. A label without patterns gets the trimmed, non-empty
// patterns added in parentheses, so " *.obj ; " becomes "(*.obj)".
TEST(FileDialogFilters, SemicolonListsAndAllFilesBecomeQtPatterns) {
    struct Case {
        FileFilter filter;
        std::wstring expected;
    };
    const Case cases[] = {
        {{L"glTF / GLB (*.gltf;*.glb)", L"*.gltf;*.glb"}, L"glTF / GLB (*.gltf *.glb)"},
        {{L"All Files (*.*)", L"*.*"}, L"All Files (*)"},
        {{L"Texture Images (*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp)", L"*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp"},
         L"Texture Images (*.png *.jpg *.jpeg *.tga *.bmp *.webp)"},
        {{L"Wavefront OBJ", L" *.obj ; "}, L"Wavefront OBJ (*.obj)"},
    };
    for (const Case& c : cases) EXPECT_EQ(makeQtNameFilter(c.filter), c.expected);
}

// OFN_OVERWRITEPROMPT makes a save ask before replacing a file. fileName is the name offered in
// the dialog.
OpenFileRequest projectSaveRequest(WindowHandle owner) {
    OpenFileRequest request;
    request.owner = owner;
    request.filters = {{L"Brimholt Project JSON (*.json)", L"*.json"}, {L"All Files (*.*)", L"*.*"}};
    request.defaultExtension = L"json";
    request.fileName = L"brimholt_phase62_project.json";
    request.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    return request;
}

using FileDialogTest = WindowTest;

TEST_F(FileDialogTest, SaveAppendsTheDefaultExtensionOnlyWhenTheNameHasNone) {
    ScratchFolder folder;
    const WindowHandle owner = makeTopWindow();
    struct Case {
        std::wstring typed;
        std::wstring expected;
    };
    // The extension is added only when the last path component has no dot. "scene.v2" is kept as
    // typed, and the dot in "sub.dir" does not count.
    const Case cases[] = {
        {L"scene", L"scene.json"},
        {L"scene.json", L"scene.json"},
        {L"scene.v2", L"scene.v2"},
        {L"sub.dir/scene", L"sub.dir/scene.json"},
    };
    // OFN_PATHMUSTEXIST needs the subfolder to exist, and file() does not create it.
    std::filesystem::create_directories(folder.path / "sub.dir");
    for (const Case& c : cases) {
        scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(c.typed)});
        std::wstring path = L"untouched";
        // The failure message narrows each character, which is enough for these ASCII names.
        ASSERT_TRUE(getSaveFileName(projectSaveRequest(owner), path)) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(path, folder.file(c.expected));
    }
    // The first of the four rounds. All of them used the same request.
    const FileDialogRecord& record = fileDialogRecords().front();
    EXPECT_TRUE(record.save);
    EXPECT_EQ(record.suggestedName, L"brimholt_phase62_project.json");
    EXPECT_EQ(record.defaultExtension, L"json");
    EXPECT_EQ(record.qtNameFilters,
              (std::vector<std::wstring>{L"Brimholt Project JSON (*.json)", L"All Files (*)"}));
    EXPECT_TRUE(record.ownerDisabled);
    EXPECT_TRUE(isWindowEnabled(owner));
}

// Round one: "taken" becomes taken.json, which exists, so the question is asked and scripted No
// reopens the dialog. Round two gets the same name and Yes, so it is accepted.
TEST_F(FileDialogTest, OverwriteIsAskedForTheNameWithItsExtensionAndNoAsksAgain) {
    ScratchFolder folder;
    const WindowHandle owner = makeTopWindow();
    folder.file(L"taken.json", true);
    scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(L"taken")});  // becomes taken.json, which exists
    scriptMessageBoxAnswer(IDNO);
    scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(L"taken")});
    scriptMessageBoxAnswer(IDYES);
    std::wstring path;
    ASSERT_TRUE(getSaveFileName(projectSaveRequest(owner), path));
    EXPECT_EQ(path, folder.file(L"taken.json"));
    ASSERT_EQ(messageBoxRecords().size(), 2u);
    // The question names the file with the added extension, not the name as typed.
    EXPECT_EQ(messageBoxRecords()[0].text, L"taken.json already exists.\nDo you want to replace it?");
    EXPECT_EQ(messageBoxRecords()[0].type, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(fileDialogRecords().back().rounds, 2);
    // Unanswered, the question means No, and the dialog asked again is cancelled.
    scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(L"taken.json")});
    path = L"untouched";
    EXPECT_FALSE(getSaveFileName(projectSaveRequest(owner), path));
    EXPECT_EQ(path, L"untouched");
}

// Round one names a missing file and round two a missing folder; each shows a dismissed error box
// and reopens the dialog. Round three's "scene" gets .gltf added before the existence check, so it
// is accepted.
TEST_F(FileDialogTest, OpenChecksThatTheFileAndFolderExist) {
    ScratchFolder folder;
    const WindowHandle owner = makeTopWindow();
    folder.file(L"scene.gltf", true);
    OpenFileRequest request;
    request.owner = owner;
    request.filters = {{L"glTF / GLB (*.gltf;*.glb)", L"*.gltf;*.glb"}, {L"All Files (*.*)", L"*.*"}};
    request.defaultExtension = L"gltf";
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(L"missing.glb")});
    scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(L"no_such_folder/scene.gltf")});
    scriptFileDialogAnswer(FileDialogAnswer{true, folder.file(L"scene")});  // scene.gltf exists
    std::wstring path;
    ASSERT_TRUE(getOpenFileName(request, path));
    EXPECT_EQ(path, folder.file(L"scene.gltf"));
    ASSERT_EQ(messageBoxRecords().size(), 2u);
    EXPECT_NE(messageBoxRecords()[0].text.find(L"missing.glb\nFile not found."), std::wstring::npos);
    EXPECT_NE(messageBoxRecords()[1].text.find(L"Path does not exist."), std::wstring::npos);
    EXPECT_EQ(fileDialogRecords().back().rounds, 3);
    // Cancelling answers false and leaves the path alone.
    scriptFileDialogAnswer(FileDialogAnswer{false, L""});
    path = L"untouched";
    EXPECT_FALSE(getOpenFileName(request, path));
    EXPECT_EQ(path, L"untouched");
    // With the queue empty, the dialog returns false at once instead of blocking.
    EXPECT_FALSE(getOpenFileName(request, path));  // nothing scripted: cancelled, never waiting
}

// The owner is shown so the real dialog opens. The queued action reads the offered filters and the
// selection while the dialog is open, then accepts.
TEST_F(FileDialogTest, TheRealDialogOffersQtPatternsWithTheFirstPreselected) {
    ScratchFolder folder;
    const WindowHandle owner = makeTopWindow();
    showWindow(owner, SW_SHOW);
    OpenFileRequest request;
    request.owner = owner;
    request.filters = {{L"glTF 2.0 JSON (*.gltf)", L"*.gltf"}, {L"All Files (*.*)", L"*.*"}};
    request.defaultExtension = L"gltf";
    request.fileName = L"brimholt_phase63_gltf_export.gltf";
    request.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    std::vector<std::wstring> offered;
    std::wstring selected;
    queueNestedLoopAction([&] {
        offered = readOpenFileDialogFilters();
        selected = readOpenFileDialogSelectedFilter();
        EXPECT_FALSE(isWindowEnabled(owner));
        // "export" gets the default extension. export.gltf does not exist, so the overwrite flag
        // asks nothing.
        EXPECT_TRUE(acceptOpenFileDialogWith(folder.file(L"export")));
    });
    std::wstring path;
    ASSERT_TRUE(getSaveFileName(request, path));
    EXPECT_EQ(path, folder.file(L"export.gltf"));
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"glTF 2.0 JSON (*.gltf)", L"All Files (*)"}));
    EXPECT_EQ(selected, L"glTF 2.0 JSON (*.gltf)");
    EXPECT_TRUE(isWindowEnabled(owner));
}

}  // namespace
}  // namespace bh
