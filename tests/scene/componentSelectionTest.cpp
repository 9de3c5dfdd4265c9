/*
 * Checks the component-selection helpers with fixed index lists. It covers pruning a list to a
 * sorted, repeat-free set of in-range indices, sanitizing the selection lists in the fixture's
 * shared appState against a mesh, toggling or replacing one index, and collecting the vertices
 * that a selection affects in each component mode.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "appStateFixture.h"
#include "scene/componentSelection.h"
#include "scene/primitiveMeshes.h"

namespace bh {
namespace {

// Each case gives an input, an element count and the expected result. Entries below zero or at or
// above the count are dropped, and the rest come out ascending without repeats: {5, -1, 2, 5, 9,
// 0} with count 6 keeps 0, 2, 5. A count of zero empties any list.
TEST(PruneIndexList, RangeSortAndRepeats) {
    const struct {
        std::vector<std::int32_t> in;
        std::size_t count;
        std::vector<std::int32_t> out;
    } cases[] = {
        {{5, -1, 2, 5, 9, 0}, 6, {0, 2, 5}},
        {{}, 6, {}},
        {{6, 7, -3}, 6, {}},
        {{3, 3, 3}, 4, {3}},
        {{1, 2}, 0, {}},
    };
    // The loop takes each case by value because the table is const and pruneIndexList edits the
    // vector in place.
    for (auto c : cases) {
        pruneIndexList(c.in, c.count);
        EXPECT_EQ(c.in, c.out);
    }
}

using ComponentSelectionTest = AppStateTest;

TEST_F(ComponentSelectionTest, SanitizeAndClear) {
    SceneObject cube;
    cube.meshData = makePrimitiveMeshData(L"Cube");  // 8 vertices, 12 edges, 6 faces
    // Against the cube's counts only vertex 7, edge 11 and faces 0 and 5 are in range. The curve
    // point list is expected back untouched because no mesh count bounds it.
    appState.selectedVertices = {9, 7, 7, -1};
    appState.selectedEdges = {11, 12};
    appState.selectedFaces = {5, 6, 0};
    appState.selectedCurvePoints = {40, 3};
    sanitizeComponentSelection(cube);
    EXPECT_EQ(appState.selectedVertices, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(appState.selectedEdges, (std::vector<std::int32_t>{11}));
    EXPECT_EQ(appState.selectedFaces, (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{40, 3}));

    // A default SceneObject carries empty mesh data, so every mesh list is expected to empty while
    // both curve points stay.
    sanitizeComponentSelection(SceneObject());  // an empty mesh
    EXPECT_TRUE(appState.selectedVertices.empty() && appState.selectedEdges.empty() &&
                appState.selectedFaces.empty());
    EXPECT_EQ(appState.selectedCurvePoints.size(), 2u);

    // clearComponentSelection takes no object and is expected to empty the selection lists and
    // every drag-start list alike.
    appState.selectedVertices = {1};
    appState.dragStartCurvePoints = {Vec3{}};
    appState.dragVertexIndices = {1};
    appState.dragStartVertexPositions = {Vec3{}};
    clearComponentSelection();
    EXPECT_TRUE(appState.selectedVertices.empty() && appState.selectedCurvePoints.empty() &&
                appState.dragStartCurvePoints.empty() && appState.dragVertexIndices.empty() &&
                appState.dragStartVertexPositions.empty());
}

// With the shift flag true the index is toggled. With it false the list becomes that one index.
TEST(SelectComponentIndex, ClickReplacesShiftClickToggles) {
    std::vector<std::int32_t> list{4, 2, 7};
    selectComponentIndex(list, 2, true);  // present: removed, the rest keep their order
    EXPECT_EQ(list, (std::vector<std::int32_t>{4, 7}));
    selectComponentIndex(list, 1, true);  // absent: appended
    EXPECT_EQ(list, (std::vector<std::int32_t>{4, 7, 1}));
    selectComponentIndex(list, 7, false);
    EXPECT_EQ(list, (std::vector<std::int32_t>{7}));
    selectComponentIndex(list, 7, false);  // the same index again stays a one-element list
    EXPECT_EQ(list, (std::vector<std::int32_t>{7}));
}

TEST_F(ComponentSelectionTest, AffectedVerticesFollowTheComponentMode) {
    SceneObject cube;
    cube.meshData = makePrimitiveMeshData(L"Cube");
    const MeshData& mesh = cube.meshData;
    // Every list holds something, out-of-range entries included; only the mode's list counts.
    appState.selectedVertices = {6, 1, 6, 99, -2};
    appState.selectedEdges = {0, 40};
    appState.selectedFaces = {1, 7};
    // Edge mode expects only the two ends of edge 0, since edge 40 is out of range. Face mode
    // expects face 1's corners but not face 7's, sorted because the collected indices are compared
    // in ascending order.
    std::vector<std::int32_t> edgeEnds{mesh.edges[0][0], mesh.edges[0][1]};
    std::vector<std::int32_t> faceCorners = mesh.faces[1].indices.toVector();
    std::sort(faceCorners.begin(), faceCorners.end());
    const struct {
        std::int32_t mode;
        std::vector<std::int32_t> expected;
    } cases[] = {{0, {1, 6}}, {1, edgeEnds}, {2, faceCorners}, {9, faceCorners}};
    for (const auto& c : cases) {
        appState.componentMode = static_cast<ComponentMode>(c.mode);
        EXPECT_EQ(collectAffectedVertexIndices(cube), c.expected) << c.mode;
    }
    // componentModeName takes a plain int, and an unnamed 7 falls back to "Vertex".
    EXPECT_EQ(componentModeName(1), L"Edge");
    EXPECT_EQ(componentModeName(2), L"Face");
    EXPECT_EQ(componentModeName(7), L"Vertex");
}

}  // namespace
}  // namespace bh
