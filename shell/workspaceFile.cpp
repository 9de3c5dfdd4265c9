// Sections: text form (parse, format), location, load and save.
#include "shell/workspaceFile.h"

#include <cstdint>
#include <optional>

#include "scene/numberText.h"

namespace bh {
namespace {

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

// ---------------------------------------------------------------------------------------------
// Text form
// ---------------------------------------------------------------------------------------------

bool parseIniBool(std::string_view value, bool fallback) {
    if (value == "1" || value == "true" || value == "TRUE" || value == "yes") return true;
    if (value == "0" || value == "false" || value == "FALSE" || value == "no") return false;
    return fallback;
}

void applyWorkspaceText(std::string_view text, WorkspaceSettings& inOutSettings) {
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

// ---------------------------------------------------------------------------------------------
// Location
// ---------------------------------------------------------------------------------------------

std::filesystem::path workspaceFolderFor(const std::wstring& modulePath,
                                         const std::filesystem::path& currentDirectory) {
    // A module path of 260 characters or more may have been cut short.
    if (modulePath.empty() || modulePath.size() >= 260) return currentDirectory;
    return std::filesystem::path(modulePath).parent_path();
}

}  // namespace bh
