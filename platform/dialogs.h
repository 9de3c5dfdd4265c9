// Message boxes and the open and save file dialogs, modal over their owner (which is disabled
// while they are open). Called by the shell and the commands that ask the user for a file or a
// decision. In test mode they take scripted answers (platform/testing.h). No Qt types here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace bh {

// Message box types: buttons in the low bits, icon above.
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_OKCANCEL = 0x00000001;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_ICONERROR = 0x00000010;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONWARNING = 0x00000030;
constexpr unsigned MB_ICONINFORMATION = 0x00000040;

// Message box answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// File dialog flags.
constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
constexpr unsigned OFN_EXPLORER = 0x00080000;

// The longest path a file dialog returns, in characters (a 32768-character buffer with its
// terminator); a longer choice counts as a failure.
constexpr std::size_t kMaxFileDialogPath = 32767;

// Message box text beyond these bounds is cut, with a last line saying so.
constexpr std::size_t kMessageBoxMaxChars = 2000;
constexpr std::size_t kMessageBoxMaxLines = 30;
constexpr std::size_t kMessageBoxMaxLineChars = 400;

// One entry of a file dialog's type list: the text shown and its patterns, separated by ";"
// ("*.gltf;*.glb"); "*.*" stands for every file.
struct FileFilter {
    std::wstring text;
    std::wstring patterns;
};

struct OpenFileRequest {
    WindowHandle owner;
    std::vector<FileFilter> filters;  // the first one is preselected
    std::wstring defaultExtension;    // without the dot; appended to a name that has no extension
    std::wstring fileName;            // suggested name (save dialogs)
    unsigned flags = 0;               // OFN_*
};

// Shows a message box and returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO). Closing the
// box without a button answers IDOK for MB_OK, IDCANCEL for MB_OKCANCEL and IDNO for MB_YESNO.
int messageBox(WindowHandle owner, const std::wstring& text, const std::wstring& caption, unsigned type);

// The text a message box shows for a given text: whole lines up to kMessageBoxMaxLines and
// kMessageBoxMaxChars, each line at most kMessageBoxMaxLineChars, and a note when cut.
std::wstring cutMessageBoxText(const std::wstring& text);

// Asks for a file to open. The name chosen gets the default extension when it has none; with
// OFN_PATHMUSTEXIST/OFN_FILEMUSTEXIST a missing folder or file is reported and the dialog asked
// again. Returns false when cancelled; outPath is written only on success.
bool getOpenFileName(const OpenFileRequest& request, std::wstring& outPath);

// Asks for a file to save to. The default extension is appended first; with OFN_OVERWRITEPROMPT
// an existing file needs a Yes before it is returned. Returns false when cancelled.
bool getSaveFileName(const OpenFileRequest& request, std::wstring& outPath);

// The pattern list Qt's dialog understands for one filter: ";" separators become spaces and "*.*"
// becomes "*"; the text keeps its own wording with the patterns in brackets.
std::wstring makeQtNameFilter(const FileFilter& filter);

}  // namespace bh
