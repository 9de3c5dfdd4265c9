#include "scene/componentSelection.h"

#include <algorithm>

#include "scene/appState.h"

namespace bh {

void clearComponentSelection() {
    AppState& state = appState;
    state.selectedVertices.clear();
    state.selectedEdges.clear();
    state.selectedFaces.clear();
    state.selectedCurvePoints.clear();
    state.dragStartCurvePoints.clear();
    state.dragVertexIndices.clear();
    state.dragStartVertexPositions.clear();
}

void sanitizeComponentSelection(const SceneObject& object) {
    AppState& state = appState;
    pruneIndexList(state.selectedVertices, object.meshData.vertices.size());
    pruneIndexList(state.selectedEdges, object.meshData.edges.size());
    pruneIndexList(state.selectedFaces, object.meshData.faces.size());
}

void pruneIndexList(std::vector<std::int32_t>& list, std::size_t count) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [count](std::int32_t i) {
                                  return i < 0 || static_cast<std::size_t>(i) >= count;
                              }),
               list.end());
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace bh
