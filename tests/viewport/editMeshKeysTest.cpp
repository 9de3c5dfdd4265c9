// The Edit Mesh rows of the viewport's key table, pressed in the real window one after another as
// a person would: each reaches its command (read back from the status line it leaves), with and
// without Ctrl, and the keys that mean something else outside Edit Mesh do that there.
#include <gtest/gtest.h>

#include <functional>

#include "modelling/meshExtrude.h"
#include "scene/undoHistory.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

using EditMeshKeysTest = ViewportWindowFixture;

void selectFaces(std::vector<std::int32_t> faces) {
    appState.selectedVertices.clear();
    appState.selectedEdges.clear();
    appState.selectedFaces = std::move(faces);
}

TEST_F(EditMeshKeysTest, EveryEditMeshRowReachesItsCommand) {
    const struct {
        const char* what;
        int key;
        unsigned modifiers;
        std::function<void()> setup;
        std::wstring status;
    } rows[] = {
        {"Tab enters Edit Mesh", VK_TAB, 0, nullptr, L"\u25CF  Mode: Edit Mesh"},
        {"1 vertices", '1', 0, nullptr, L"\u25CF  Vertex mode: click components in the viewport; Shift toggles selection"},
        {"2 edges", '2', 0, nullptr, L"\u25CF  Edge mode: click components in the viewport; Shift toggles selection"},
        {"3 faces", '3', 0, nullptr, L"\u25CF  Face mode: click components in the viewport; Shift toggles selection"},
        {"Ctrl+E extrudes", 'E', kControl, [] { selectFaces({4}); },
         L"\u25CF  Extruded faces outward along corrected face normals"},
        {"Ctrl+Z undoes it", 'Z', kControl, nullptr, L"\u25CF  Undo restored exact in-memory mesh snapshot"},
        {"I insets", 'I', 0, [] { selectFaces({4}); }, L"\u25CF  Inset selected faces"},
        {"B bevels", 'B', 0, [] { selectFaces({2}); }, L"\u25CF  Beveled selected face region"},
        {"Ctrl+B bridges", 'B', kControl, [] { appState.selectedEdges = {0, 1}; }, L"\u25CF  Bridged selected edge pairs"},
        {"Ctrl+L loop-cuts", 'L', kControl, [] { selectFaces({0}); }, L"\u25CF  Loop-cut placeholder split applied"},
        {"F fills", 'F', 0, [] { appState.selectedVertices = {0, 1, 4}; }, L"\u25CF  Filled face from selected vertices"},
        {"M merges", 'M', 0, [] { appState.selectedVertices = {8, 9}; }, L"\u25CF  Merged / welded selected vertices"},
        {"Ctrl+F flips", 'F', kControl, [] { selectFaces({}); }, L"\u25CF  Flipped normals"},
        {"Ctrl+N recalculates", 'N', kControl, nullptr, L"\u25CF  Recalculated normals outside"},
        {"Backspace deletes", VK_BACK, 0, [] { selectFaces({0}); }, L"\u25CF  Deleted selected mesh components"},
        {"Ctrl+P separates", 'P', kControl, [] { selectFaces({1}); },
         L"\u25CF  Separated selected faces into a new mesh object"},
        {"Ctrl+J joins", 'J', kControl, nullptr, L"\u25CF  Joined visible mesh objects into selected mesh"},
        {"Tab leaves Edit Mesh", VK_TAB, 0, nullptr, L"\u25CF  Mode: Object"},
        {"Ctrl+F outside Edit Mesh flips nothing and frames nothing", 'F', kControl, nullptr,
         L"\u25CF  Switch to Edit Mesh mode first"},
        {"Backspace outside Edit Mesh", VK_BACK, 0, nullptr, L"\u25CF  Switch to Edit Mesh mode first"},
        {"I outside Edit Mesh", 'I', 0, nullptr, L"\u25CF  Switch to Edit Mesh mode first"},
    };
    appState.viewZoom = 1.0;
    for (const auto& row : rows) {
        if (row.setup) row.setup();
        typeKey(row.key, row.modifiers);
        processPendingEvents();
        EXPECT_EQ(appState.statusText, row.status) << row.what;
    }
    EXPECT_EQ(appState.viewZoom, 1.0);  // no F or Ctrl+F framed
    EXPECT_EQ(appState.transformTool, TransformTool::Select);  // no Ctrl+E chose Rotate

    // F outside Edit Mesh frames the selection instead of filling.
    appState.viewZoom = 1.0;
    typeKey('F');
    EXPECT_NE(appState.viewZoom, 1.0);
}

}  // namespace
}  // namespace bh
