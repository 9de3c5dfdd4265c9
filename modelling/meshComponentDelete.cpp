/*
 * Builds the result of Delete Component without touching the scene. It marks the faces to drop
 * through collectTargetFaces and copies the rest. When vertices are selected, it removes them and
 * renumbers the face corners through an old-to-new map. It then drops any face that is no longer
 * valid and finishes with an empty selection. meshDeleteSelection hands this computation to
 * runMeshEdit.
 */
#include "modelling/meshComponentDelete.h"

namespace bh {

MeshEditResult computeDeleteComponents(const MeshData& mesh, const ComponentLists& lists) {
    // The refusal depends only on all three lists being empty; a selection that names only
    // out-of-range indices still goes on.
    if (lists.vertices.empty() && lists.edges.empty() && lists.faces.empty()) {
        return refuseMeshEdit(L"\u25CF  Select mesh components to delete");
    }
    // Faces marked for removal: selected, on a selected edge, or around a selected vertex.
    std::vector<char> marked(mesh.faces.size(), 0);
    // The face-marking step is shared with the other edits through collectTargetFaces, so a
    // selected vertex takes every face around it with it.
    for (std::int32_t f : collectTargetFaces(mesh, lists)) marked[static_cast<std::size_t>(f)] = 1;
    MeshData out = mesh;
    out.faces.clear();
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        if (!marked[f]) out.faces.push_back(mesh.faces[f]);
    }

    if (!lists.vertices.empty()) {
        std::vector<char> removed(mesh.vertices.size(), 0);
        for (std::int32_t v : lists.vertices) {
            if (isIndexInRange(v, mesh.vertices.size())) removed[static_cast<std::size_t>(v)] = 1;
        }
        // Removed vertices map to -1. For example, deleting vertex 1 of 0..3 gives the map 0→0,
        // 1→-1, 2→1, 3→2.
        std::vector<std::int32_t> map(mesh.vertices.size(), -1);
        out.vertices.clear();
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            if (removed[v]) continue;
            map[v] = static_cast<std::int32_t>(out.vertices.size());
            out.vertices.push_back(mesh.vertices[v]);
        }
        for (MeshFace& face : out.faces) {
            for (std::int32_t& index : face.indices) {
                // A corner that pointed at a removed vertex, or that was already out of range,
                // becomes -1; the validity pass below then drops that face.
                index = isIndexInRange(index, map.size()) ? map[static_cast<std::size_t>(index)] : -1;
            }
        }
    }
    std::vector<MeshFace> kept;
    kept.reserve(out.faces.size());
    for (MeshFace& face : out.faces) {
        // This runs even with no vertex selected, so faces that were already invalid in the source
        // mesh are dropped too.
        if (isValidFace(out, face)) kept.push_back(std::move(face));
    }
    out.faces = std::move(kept);
    // The selection is emptied because the old component indices no longer name the same parts
    // after renumbering.
    return finishMeshEdit(std::move(out), ComponentLists{}, L"\u25CF  Deleted selected mesh components");
}

void meshDeleteSelection() { runMeshEdit(computeDeleteComponents); }

}  // namespace bh
