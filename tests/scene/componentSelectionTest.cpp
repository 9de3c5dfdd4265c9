#include <gtest/gtest.h>

#include "appStateFixture.h"
#include "scene/componentSelection.h"
#include "scene/primitiveMeshes.h"

namespace bh {
namespace {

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
    for (auto c : cases) {
        pruneIndexList(c.in, c.count);
        EXPECT_EQ(c.in, c.out);
    }
}

using ComponentSelectionTest = AppStateTest;

TEST_F(ComponentSelectionTest, SanitizeAndClear) {
    SceneObject cube;
    cube.meshData = makePrimitiveMeshData(L"Cube");  // 8 vertices, 12 edges, 6 faces
    appState.selectedVertices = {9, 7, 7, -1};
    appState.selectedEdges = {11, 12};
    appState.selectedFaces = {5, 6, 0};
    appState.selectedCurvePoints = {40, 3};
    sanitizeComponentSelection(cube);
    EXPECT_EQ(appState.selectedVertices, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(appState.selectedEdges, (std::vector<std::int32_t>{11}));
    EXPECT_EQ(appState.selectedFaces, (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(appState.selectedCurvePoints, (std::vector<std::int32_t>{40, 3}));

    sanitizeComponentSelection(SceneObject());  // an empty mesh
    EXPECT_TRUE(appState.selectedVertices.empty() && appState.selectedEdges.empty() &&
                appState.selectedFaces.empty());
    EXPECT_EQ(appState.selectedCurvePoints.size(), 2u);

    appState.selectedVertices = {1};
    appState.dragStartCurvePoints = {Vec3{}};
    appState.dragVertexIndices = {1};
    appState.dragStartVertexPositions = {Vec3{}};
    clearComponentSelection();
    EXPECT_TRUE(appState.selectedVertices.empty() && appState.selectedCurvePoints.empty() &&
                appState.dragStartCurvePoints.empty() && appState.dragVertexIndices.empty() &&
                appState.dragStartVertexPositions.empty());
}

}  // namespace
}  // namespace bh
