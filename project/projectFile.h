// The project file on disk and the File menu's document commands: reading a whole file within a
// size cap, Save and Save As (through the checked write), Open with its install of the read
// project, and New Project. New and Open ask before they discard unsaved changes. Failures are
// told in message boxes owned by the main window and change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bh {

// The largest project file Open reads; bigger files are refused as unreadable. Save refuses to
// write a bigger one (findUnopenableSaveText), so whatever it writes can be opened again.
constexpr std::uintmax_t kMaxProjectFileBytes = 1024ull << 20;

// The message that refuses to save a project text of that many bytes because Open could not read
// it back; nothing for a text within kMaxProjectFileBytes.
std::optional<std::wstring> findUnopenableSaveText(std::uintmax_t textBytes);

// The whole content of a regular file of at most kMaxProjectFileBytes (a byte-order mark is
// kept); nothing when the path names no such file, it cannot be read, or it grows past the cap.
std::optional<std::string> readWholeFile(const std::wstring& path);

// Writes the open project to path through the checked temporary-file write. On success the path
// becomes the project path, the project is marked saved and the status line reads
// "*  Project saved"; on failure the "Save Failed" box is shown and nothing changes.
bool saveProject(const std::wstring& path);

// Save: to the project path, or to a file chosen in the save dialog when the project has none.
void saveProjectCommand();

// Save As: always to a file chosen in the save dialog.
void saveProjectAsCommand();

// What a discarded project would be dropped for.
enum class DiscardReason { NewProject, OpenProject };

// True when the project has no unsaved changes or the user chose to discard them in the modal
// dialog; "Keep Editing" and every other way out of the dialog answer false.
bool confirmDiscardUnsavedChanges(DiscardReason reason);

// Open: after the discard question, a file chosen in the open dialog is read and, when it holds
// a usable project, installed with the editor state reset and the panels refreshed.
void openProject();

// New Project: after the discard question, the default project, then every panel refreshed.
void newProjectCommand();

}  // namespace bh
