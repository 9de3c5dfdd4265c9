// Sections: text form (parse, format), location, load and save.
#include "shell/workspaceFile.h"

#include <charconv>
#include <system_error>

namespace bh {
namespace {

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Base-10 integer as the C library reads one: leading white space skipped, an optional sign,
// the longest run of digits. False when there are no digits or the value leaves the int range.
bool readLeadingInt(std::string_view text, int& outValue) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i < text.size() && text[i] == '-') return false;  // "+-1" is not a number
    }
    int value = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first) return false;
    outValue = value;
    return true;
}

void applySetting(std::string_view key, std::string_view value, WorkspaceSettings& s) {
    if (key == "activeRailPanel") {
        int panel = 0;
        if (readLeadingInt(value, panel) && panel >= 0 && panel <= 4) s.activeRailPanel = panel;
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
