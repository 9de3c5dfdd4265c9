/*
 * Keeps the index lists in the shared appState that name the selected components of one mesh. Each
 * list holds signed 32-bit indices into the mesh's vertex, edge or face arrays.
 * clearComponentSelection empties them, sanitizeComponentSelection drops stale entries through
 * pruneIndexList, and selectComponentIndex applies one click. collectAffectedVertexIndices turns
 * whichever list the component mode picks into vertex indices.
 */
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
    // The drag buffers are cleared with the lists, so no later drag starts from the vertex indices
    // or start positions of an earlier selection.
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
                                  // The negative test runs first, so the cast to size_t never sees
                                  // a negative value, which would wrap to a huge number and slip
                                  // past the bound.
                                  return i < 0 || static_cast<std::size_t>(i) >= count;
                              }),
               list.end());
    // std::unique drops only adjacent repeats, hence the sort; with count 5, {3, -1, 3, 9} becomes
    // {3, 3} and then {3}.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

void selectComponentIndex(std::vector<std::int32_t>& list, std::int32_t index, bool toggle) {
    if (!toggle) {
        // The index is taken as given, without a range check.
        list.assign(1, index);
        return;
    }
    const auto found = std::find(list.begin(), list.end(), index);
    if (found == list.end()) {
        list.push_back(index);
    } else {
        list.erase(found);
    }
}

std::vector<std::int32_t> collectAffectedVertexIndices(const SceneObject& object) {
    const AppState& state = appState;
    const MeshData& mesh = object.meshData;
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<std::int32_t> out;
    auto keep = [&](std::int32_t v) {
        if (isIndexInRange(v, vertexCount)) out.push_back(v);
    };
    if (state.componentMode == ComponentMode::Vertex) {
        for (std::int32_t v : state.selectedVertices) keep(v);
    } else if (state.componentMode == ComponentMode::Edge) {
        for (std::int32_t e : state.selectedEdges) {
            if (!isIndexInRange(e, mesh.edges.size())) continue;
            keep(mesh.edges[static_cast<std::size_t>(e)][0]);
            keep(mesh.edges[static_cast<std::size_t>(e)][1]);
        }
    } else {  // Face, and a mode value read from elsewhere
        for (std::int32_t f : state.selectedFaces) {
            if (!isIndexInRange(f, mesh.faces.size())) continue;
            for (std::int32_t v : mesh.faces[static_cast<std::size_t>(f)].indices) keep(v);
        }
    }
    // Selected edges (1, 2) and (2, 3) give 1, 2, 2, 3, which becomes 1, 2, 3.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::wstring componentModeName(std::int32_t mode) {
    if (mode == 1) return L"Edge";
    if (mode == 2) return L"Face";
    return L"Vertex";
}

}  // namespace bh
