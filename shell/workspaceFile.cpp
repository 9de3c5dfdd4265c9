// Sections: text form (parse, format), location, load and save.
#include "shell/workspaceFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/window.h"
#include "scene/appState.h"
#include "scene/binaryFile.h"
#include "scene/numberText.h"
#include "scene/paths.h"

namespace bh {
namespace {

std::filesystem::path& testPathOverride() {
    // A test binary's folder for its whole run; resetApplicationState keeps it.
    static std::filesystem::path path;
    return path;
}

void applySetting(std::string_view key, std::string_view value, WorkspaceSettings& s) {
    if (key == "activeRailPanel") {
        const std::optional<std::int32_t> panel = parseInt32Prefix(value);
        if (panel && *panel >= 0 && *panel <= 4) s.activeRailPanel = *panel;
    } else if (key == "leftToolsOpen") {
        s.leftToolsOpen = parseIniBool(value, s.leftToolsOpen);
    } else if (key == "timelineVisible") {
        s.timelineVisible = parseIniBool(value, s.timelineVisible);
    } else if (key == "inspectorTransformOpen") {
        s.inspectorTransformOpen = parseIniBool(value, s.inspectorTransformOpen);
    } else if (key == "inspectorDisplayOpen") {
        s.inspectorDisplayOpen = parseIniBool(value, s.inspectorDisplayOpen);
    } else if (key == "inspectorCameraOpen") {
        s.inspectorCameraOpen = parseIniBool(value, s.inspectorCameraOpen);
    } else if (key == "inspectorKeyframesOpen") {
        s.inspectorKeyframesOpen = parseIniBool(value, s.inspectorKeyframesOpen);
    } else if (key == "inspectorNotesOpen") {
        s.inspectorNotesOpen = parseIniBool(value, s.inspectorNotesOpen);
    }
}

}  // namespace

// ===== Text form =================================================================================

bool parseIniBool(std::string_view value, bool fallback) {
    if (value == "1" || value == "true" || value == "TRUE" || value == "yes") return true;
    if (value == "0" || value == "false" || value == "FALSE" || value == "no") return false;
    return fallback;
}

void applyWorkspaceText(std::string_view text, WorkspaceSettings& inOutSettings) {
    // A file saved by an editor that marks UTF-8 starts with a byte-order mark, which belongs to
    // no key.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A file written on another system ends its lines in CR LF; the CR is no part of a value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos) continue;
        applySetting(line.substr(0, equals), line.substr(equals + 1), inOutSettings);
    }
}

std::string formatWorkspaceText(const WorkspaceSettings& s) {
    auto flag = [](bool b) { return b ? "1" : "0"; };
    std::string text;
    text += "activeRailPanel=" + std::to_string(s.activeRailPanel) + "\n";
    text += std::string("leftToolsOpen=") + flag(s.leftToolsOpen) + "\n";
    text += std::string("timelineVisible=") + flag(s.timelineVisible) + "\n";
    text += std::string("inspectorTransformOpen=") + flag(s.inspectorTransformOpen) + "\n";
    text += std::string("inspectorDisplayOpen=") + flag(s.inspectorDisplayOpen) + "\n";
    text += std::string("inspectorCameraOpen=") + flag(s.inspectorCameraOpen) + "\n";
    text += std::string("inspectorKeyframesOpen=") + flag(s.inspectorKeyframesOpen) + "\n";
    text += std::string("inspectorNotesOpen=") + flag(s.inspectorNotesOpen) + "\n";
    return text;
}

// ===== Location ==================================================================================

std::filesystem::path workspaceFolderFor(const std::wstring& modulePath,
                                         const std::filesystem::path& currentDirectory) {
    // A module path of 260 characters or more may have been cut short.
    if (modulePath.empty() || modulePath.size() >= 260) return currentDirectory;
    // Through the program's own UTF-8 conversion: the library's would throw for a folder such as
    // "brimholt-\u00e9" under the C locale.
    return makeFileSystemPath(modulePath).parent_path();
}

namespace {

std::wstring modulePath() {
    std::vector<wchar_t> buffer(260, L'\0');
    const int length = getModuleFileName(appState.hInstance, buffer.data(), static_cast<int>(buffer.size()));
    // A path that fills the buffer may have been cut: it counts as unreadable.
    if (length <= 0 || length >= static_cast<int>(buffer.size()) - 1) return L"";
    return std::wstring(buffer.data(), static_cast<std::size_t>(length));
}

// The user's configuration folder for the program: $XDG_CONFIG_HOME or ~/.config.
std::filesystem::path userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "brimholt-studio";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".config" / "brimholt-studio";
    return {};
}

}  // namespace

bool acceptsNewFiles(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    // Exclusive creation: whatever already has the probe's name (a file, or a link to one) is
    // neither followed nor emptied; the next name is tried instead.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name = ".brimholt_workspace_probe";
        if (attempt > 0) name += "-" + std::to_string(attempt);
        const std::filesystem::path probe = folder / (name + ".tmp");
        errno = 0;
        std::FILE* file = std::fopen(probe.c_str(), "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            return false;
        }
        std::fclose(file);
        std::filesystem::remove(probe, error);
        return true;
    }
    return false;
}

namespace {

std::filesystem::path chooseWorkspaceIniPath() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const std::filesystem::path folder = workspaceFolderFor(modulePath(), error ? std::filesystem::path() : cwd);
    if (acceptsNewFiles(folder)) return folder / kWorkspaceFileName;
    const std::filesystem::path config = userConfigFolder();
    if (!config.empty()) return config / kWorkspaceFileName;
    return folder / kWorkspaceFileName;
}

}  // namespace

std::filesystem::path workspaceIniPath() {
    if (!testPathOverride().empty()) return testPathOverride();
    // Chosen once, at start-up: the folder probe creates and removes a file, which every panel
    // switch, section click and Left Tools toggle would otherwise repeat when it saves the file.
    static const std::filesystem::path chosen = chooseWorkspaceIniPath();
    return chosen;
}

void setWorkspaceIniPathForTesting(const std::filesystem::path& path) { testPathOverride() = path; }

// ===== Load and save =============================================================================

namespace {

// The largest file read: the eight lines take about 200 bytes.
constexpr std::uintmax_t kMaxWorkspaceFileSize = 64 * 1024;

WorkspaceSettings currentSettings() {
    WorkspaceSettings s;
    s.activeRailPanel = static_cast<int>(appState.activeRailPanel);
    s.leftToolsOpen = appState.leftToolsOpen;
    s.timelineVisible = appState.project.scene.timelineSettings.showTimelinePanel;
    s.inspectorTransformOpen = appState.inspectorTransformOpen;
    s.inspectorDisplayOpen = appState.inspectorDisplayOpen;
    s.inspectorCameraOpen = appState.inspectorCameraOpen;
    s.inspectorKeyframesOpen = appState.inspectorKeyframesOpen;
    s.inspectorNotesOpen = appState.inspectorNotesOpen;
    return s;
}

}  // namespace

void loadWorkspaceIni() {
    const std::filesystem::path path = workspaceIniPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxWorkspaceFileSize) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    WorkspaceSettings s = currentSettings();
    applyWorkspaceText(text, s);
    appState.activeRailPanel = static_cast<RailPanel>(s.activeRailPanel);
    appState.leftToolsOpen = s.leftToolsOpen;
    appState.project.scene.timelineSettings.showTimelinePanel = s.timelineVisible;
    appState.inspectorTransformOpen = s.inspectorTransformOpen;
    appState.inspectorDisplayOpen = s.inspectorDisplayOpen;
    appState.inspectorCameraOpen = s.inspectorCameraOpen;
    appState.inspectorKeyframesOpen = s.inspectorKeyframesOpen;
    appState.inspectorNotesOpen = s.inspectorNotesOpen;
}

void saveWorkspaceIni() {
    const std::filesystem::path path = workspaceIniPath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // A failed write keeps the previous file; nothing is reported.
    (void)writeBinaryFile(pathToWide(path), formatWorkspaceText(currentSettings()));
}

}  // namespace bh
