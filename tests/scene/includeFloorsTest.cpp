// The floors of the source tree and what may include what, read from the sources themselves:
// platform/ < scene/ < chrome/ < the subsystems < shell/ < app/. Calls go down; the subsystems
// reach the shell only through its door (shell/panelRefresh.h); among the subsystems only the
// arrows of kSubsystemArrows are drawn; no folder and no header comes back to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fileBytes.h"

namespace bh {
namespace {

constexpr const char* kShellDoor = "shell/panelRefresh.h";

struct Floor {
    const char* folder;
    int level;
};

// From the bottom up; folders on one level are the subsystems.
constexpr Floor kFloors[] = {
    {"platform", 0},  {"scene", 1},     {"chrome", 2},    {"viewport", 3}, {"modelling", 3}, {"materials", 3},
    {"animation", 3}, {"project", 3},   {"exchange", 3},  {"shell", 4},    {"app", 5},
};
constexpr int kSubsystemLevel = 3;

// Which subsystem may include which: modelling, materials and animation stand on their own; the
// viewport draws and edits through all three; the project files store what modelling, materials
// and animation own; the exchange formats build on those and on the project's JSON text.
const std::map<std::string, std::set<std::string>> kSubsystemArrows = {
    {"modelling", {}},
    {"materials", {}},
    {"animation", {}},
    {"viewport", {"modelling", "materials", "animation"}},
    {"project", {"modelling", "materials", "animation"}},
    {"exchange", {"modelling", "materials", "animation", "project"}},
};

struct Include {
    std::string file;    // "viewport/picking.cpp"
    std::string target;  // "shell/panelRefresh.h"
    std::string line;
};

std::filesystem::path sourceRoot() { return std::filesystem::path(BH_FIXTURES_DIR) / ".." / ".."; }

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

int levelOf(const std::string& folder) {
    for (const Floor& floor : kFloors) {
        if (folder == floor.folder) return floor.level;
    }
    return -1;
}

// Every project include ("folder/name.h") of every header and source in the floors' folders.
std::vector<Include> readIncludes() {
    std::vector<Include> includes;
    for (const Floor& floor : kFloors) {
        std::error_code error;
        int filesRead = 0;
        for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() / floor.folder, error)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            ++filesRead;
            const std::string file = std::string(floor.folder) + "/" + entry.path().filename().string();
            std::istringstream lines(readFileBytes(entry.path()));
            std::string line;
            while (std::getline(lines, line)) {
                if (line.rfind("#include \"", 0) != 0) continue;
                const std::size_t end = line.find('"', 10);
                if (end == std::string::npos) continue;
                includes.push_back(Include{file, line.substr(10, end - 10), line});
            }
        }
        EXPECT_FALSE(error) << floor.folder << ": " << error.message();
        EXPECT_GT(filesRead, 0) << floor.folder;
    }
    return includes;
}

// Why an include breaks the floors; empty when it keeps them.
std::string findFloorBreach(const Include& include) {
    const std::string from = folderOf(include.file);
    const std::string to = folderOf(include.target);
    const int fromLevel = levelOf(from);
    const int toLevel = levelOf(to);
    if (toLevel < 0) return "includes a folder outside the floors";
    if (from == to || toLevel < fromLevel) return "";
    if (toLevel == fromLevel) {
        const auto arrows = kSubsystemArrows.find(from);
        if (arrows != kSubsystemArrows.end() && arrows->second.count(to) != 0) return "";
        return "includes a subsystem it may not (see kSubsystemArrows)";
    }
    if (fromLevel == kSubsystemLevel && include.target == kShellDoor) return "";
    if (to == "shell") return "reaches the shell past its door";
    return "includes upward";
}

// The first cycle of the graph as "a -> b -> ... -> a"; empty when it has none.
std::string findCycle(const std::map<std::string, std::set<std::string>>& graph) {
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string cycle;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        marks[node] = Mark::Open;
        path.push_back(node);
        const auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (!cycle.empty()) break;
                if (marks[next] == Mark::Open) {
                    for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) cycle += *at + " -> ";
                    cycle += next;
                } else if (marks[next] == Mark::Unseen) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        marks[node] = Mark::Done;
    };
    for (const auto& [node, edges] : graph) {
        if (cycle.empty() && marks[node] == Mark::Unseen) visit(node);
    }
    return cycle;
}

TEST(IncludeFloors, CallsGoDownAndTheSubsystemsReachTheShellOnlyThroughItsDoor) {
    const std::vector<Include> includes = readIncludes();
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        const std::string breach = findFloorBreach(include);
        EXPECT_TRUE(breach.empty()) << include.file << ": " << include.line << " " << breach;
    }
}

// The door's callers sit below the shell that answers it, so its arrows are left out: every other
// arrow between two folders must lead down, never around.
TEST(IncludeFloors, NoCycleBetweenFolders) {
    std::map<std::string, std::set<std::string>> folders;
    for (const Include& include : readIncludes()) {
        const std::string from = folderOf(include.file);
        const std::string to = folderOf(include.target);
        if (from != to && include.target != kShellDoor) folders[from].insert(to);
    }
    EXPECT_EQ(findCycle(folders), "");
}

TEST(IncludeFloors, NoHeaderIncludesItselfThroughOthers) {
    std::map<std::string, std::set<std::string>> headers;
    for (const Include& include : readIncludes()) {
        if (include.file.size() > 2 && include.file.compare(include.file.size() - 2, 2, ".h") == 0) {
            headers[include.file].insert(include.target);
        }
    }
    EXPECT_EQ(findCycle(headers), "");
}

// The rules themselves catch what they are for.
TEST(IncludeFloors, TheRulesCatchEachKindOfBreach) {
    struct Case {
        const char* file;
        const char* target;
        bool breach;
    };
    const Case cases[] = {
        {"viewport/picking.cpp", "shell/panelRefresh.h", false},
        {"viewport/picking.cpp", "shell/outliner.h", true},
        {"chrome/modalDialog.cpp", "shell/panelRefresh.h", true},
        {"scene/appState.h", "chrome/chromeColor.h", true},
        {"viewport/meshDrawing.h", "materials/materialShading.h", false},
        {"materials/materialShading.cpp", "viewport/faceShading.h", true},
        {"project/projectFile.cpp", "viewport/viewCommands.h", true},
        {"exchange/gltfExportWriter.cpp", "project/jsonText.h", false},
        {"shell/inspector.cpp", "animation/keyframeInspector.h", false},
        {"platform/window.cpp", "scene/appState.h", true},
        {"app/main.cpp", "shell/mainWindow.h", false},
        {"scene/appState.h", "tests/support/fileBytes.h", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!findFloorBreach(Include{c.file, c.target, ""}).empty(), c.breach) << c.file << " -> " << c.target;
    }
    EXPECT_EQ(findCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
    EXPECT_EQ(findCycle({{"a", {"b", "c"}}, {"b", {"c"}}}), "");
}

}  // namespace
}  // namespace bh
