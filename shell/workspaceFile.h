// The workspace settings file: the rail panel, the Left Tools, timeline and inspector section
// flags as key=value lines, kept next to the executable (or in the user's configuration folder
// when that folder is not writable). Read once at start-up, written on every change and at exit.
// A missing or damaged file only means default settings; nothing here reports to the user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bh {

constexpr const char* kWorkspaceFileName = "brimholt_workspace_phase64_10_5.ini";

// The settings the file keeps, with the defaults of a missing file.
struct WorkspaceSettings {
    int activeRailPanel = 0;
    bool leftToolsOpen = true;
    bool timelineVisible = true;
    bool inspectorTransformOpen = true;
    bool inspectorDisplayOpen = true;
    bool inspectorCameraOpen = true;
    bool inspectorKeyframesOpen = true;
    bool inspectorNotesOpen = true;
};

// "1", "true", "TRUE" or "yes" give true; "0", "false", "FALSE" or "no" give false; anything
// else gives the fallback.
bool parseIniBool(std::string_view value, bool fallback);

// Applies the lines of a file's text to the settings: known keys with accepted values change
// their setting (the last valid line wins); everything else is ignored. A line may end in CR LF;
// a UTF-8 byte-order mark before the first line is skipped.
void applyWorkspaceText(std::string_view text, WorkspaceSettings& inOutSettings);

// The file's text: the eight lines in their fixed order, each ending in a line feed.
std::string formatWorkspaceText(const WorkspaceSettings& settings);

// The folder the file belongs in, from the executable's own path: its folder, or the current
// directory when the path is empty or 260 characters or longer (it may have been cut).
std::filesystem::path workspaceFolderFor(const std::wstring& modulePath,
                                         const std::filesystem::path& currentDirectory);

// Whether a new file can be created in the folder: a probe file is created exclusively (never
// through a link, never over an existing file) and removed again.
bool acceptsNewFiles(const std::filesystem::path& folder);

// The full path of the file: next to the executable when that folder takes new files, else in
// the user's configuration folder; chosen at the first call and kept for the program's run.
std::filesystem::path workspaceIniPath();

// Tests point the file elsewhere; an empty path restores the normal choice.
void setWorkspaceIniPathForTesting(const std::filesystem::path& path);

// Reads the file into the application state's workspace fields and the open project's timeline
// flag. A missing or unreadable file changes nothing.
void loadWorkspaceIni();

// Writes the whole file from the application state. A failure ends the write silently and leaves
// any previous file as it was.
void saveWorkspaceIni();

}  // namespace bh
