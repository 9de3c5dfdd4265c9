// The workspace file's text form: what each line may hold, what is ignored, and the written form.
#include <gtest/gtest.h>

#include <string>

#include "shell/workspaceFile.h"

namespace bh {
namespace {

TEST(WorkspaceText, BooleanWords) {
    struct Case {
        const char* value;
        bool fallback;
        bool expected;
    };
    const Case cases[] = {
        {"1", false, true},     {"true", false, true},  {"TRUE", false, true},  {"yes", false, true},
        {"0", true, false},     {"false", true, false}, {"FALSE", true, false}, {"no", true, false},
        {"True", false, false}, {"True", true, true},   {" 0", true, true},     {"0 ", true, true},
        {"", true, true},       {"", false, false},     {"YES", false, false},  {"10", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseIniBool(c.value, c.fallback), c.expected) << '"' << c.value << '"';
    }
}

TEST(WorkspaceText, RailPanelValues) {
    struct Case {
        const char* value;
        int expected;  // the panel after reading, from a start of 2
    };
    const Case cases[] = {
        {"4", 4},  {"0", 0},   {"3x", 3},  {"  1", 1}, {"+3", 3},   {"7", 2},  {"-1", 2},
        {"abc", 2}, {"", 2},   {"x3", 2},  {"99999999999999999999", 2}, {"+-1", 2}, {"-0", 0},
    };
    for (const Case& c : cases) {
        WorkspaceSettings s;
        s.activeRailPanel = 2;
        applyWorkspaceText(std::string("activeRailPanel=") + c.value + "\n", s);
        EXPECT_EQ(s.activeRailPanel, c.expected) << '"' << c.value << '"';
    }
}

TEST(WorkspaceText, LinesAndKeys) {
    WorkspaceSettings s;
    applyWorkspaceText(
        "leftToolsOpen=no\r\n"                 // CR LF: the CR is no part of the value
        "timelineVisible\n"                    // no "=": skipped
        "\n"
        "inspectorNotesOpen=0\n"
        "inspectorNotesOpen=maybe\n"           // invalid: the earlier value stays
        "inspectorDisplayOpen=0\n"
        "inspectorDisplayOpen=1\n"             // the last valid line wins
        "InspectorCameraOpen=0\n"              // keys are case-sensitive
        " inspectorKeyframesOpen=0\n"          // and not trimmed
        "unknownKey=0\n"
        "activeRailPanel=3=4\n"                // the value is everything after the first "="
        "inspectorTransformOpen=0",            // a last line without a line end counts
        s);
    EXPECT_FALSE(s.leftToolsOpen);
    EXPECT_TRUE(s.timelineVisible);
    EXPECT_FALSE(s.inspectorNotesOpen);
    EXPECT_TRUE(s.inspectorDisplayOpen);
    EXPECT_TRUE(s.inspectorCameraOpen);
    EXPECT_TRUE(s.inspectorKeyframesOpen);
    EXPECT_EQ(s.activeRailPanel, 3);
    EXPECT_FALSE(s.inspectorTransformOpen);
}

TEST(WorkspaceText, WrittenFormAndRoundTrip) {
    WorkspaceSettings s;
    s.activeRailPanel = 2;
    s.timelineVisible = false;
    s.inspectorCameraOpen = false;
    const std::string text = formatWorkspaceText(s);
    EXPECT_EQ(text,
              "activeRailPanel=2\n"
              "leftToolsOpen=1\n"
              "timelineVisible=0\n"
              "inspectorTransformOpen=1\n"
              "inspectorDisplayOpen=1\n"
              "inspectorCameraOpen=0\n"
              "inspectorKeyframesOpen=1\n"
              "inspectorNotesOpen=1\n");
    WorkspaceSettings back;
    applyWorkspaceText(text, back);
    EXPECT_EQ(formatWorkspaceText(back), text);
}

TEST(WorkspaceText, DamagedTextChangesNothing) {
    const std::string damaged[] = {
        std::string("\0\0\xff\xfe=\x01", 6),
        "activeRailPanel\nleftToolsOpen\n===\n",
        std::string(5000, '='),
        "\r\r\r\n\n",
    };
    for (const std::string& text : damaged) {
        WorkspaceSettings s;
        applyWorkspaceText(text, s);
        EXPECT_EQ(formatWorkspaceText(s), formatWorkspaceText(WorkspaceSettings{}));
    }
}

TEST(WorkspaceText, FolderFromTheModulePath) {
    const std::filesystem::path cwd = "/work/here";
    EXPECT_EQ(workspaceFolderFor(L"/opt/brimholt/bin/brimholt-studio", cwd), "/opt/brimholt/bin");
    EXPECT_EQ(workspaceFolderFor(L"", cwd), cwd);
    const std::wstring longPath = L"/" + std::wstring(258, L'a') + L"/x";  // 261 characters
    EXPECT_EQ(workspaceFolderFor(longPath, cwd), cwd);
    const std::wstring justShort = L"/" + std::wstring(256, L'a') + L"/x";  // 259 characters
    EXPECT_NE(workspaceFolderFor(justShort, cwd), cwd);
    // A folder name outside ASCII, as a user's own folders have (the path is built from UTF-8).
    EXPECT_EQ(workspaceFolderFor(L"/home/r\u00e9n\u00e9e/brimholt-\u00e9/brimholt-studio", cwd),
              std::filesystem::path("/home/r\xC3\xA9n\xC3\xA9\x65/brimholt-\xC3\xA9"));
}

}  // namespace
}  // namespace bh
