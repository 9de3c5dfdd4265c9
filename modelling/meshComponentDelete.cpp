#include "modelling/meshComponentDelete.h"

#include "modelling/meshTopology.h"

namespace bh {
namespace {

// Faces marked for removal: selected, on a selected edge, or around a selected vertex.
std::vector<char> markFaces(const MeshData& mesh, const ComponentLists& lists) {
    std::vector<char> marked(mesh.faces.size(), 0);
    for (std::int32_t f : lists.faces) {
        if (isIndexInRange(f, mesh.faces.size())) marked[static_cast<std::size_t>(f)] = 1;
    }
    const VertexFaceIndex index = buildVertexFaceIndex(mesh);
    for (std::int32_t e : lists.edges) {
        if (!isIndexInRange(e, mesh.edges.size())) continue;
        const MeshEdge& edge = mesh.edges[static_cast<std::size_t>(e)];
        for (std::int32_t f : findFacesWithBothCorners(index, edge[0], edge[1])) marked[static_cast<std::size_t>(f)] = 1;
    }
    for (std::int32_t v : lists.vertices) {
        for (std::int32_t f : findFacesWithCorner(index, v)) marked[static_cast<std::size_t>(f)] = 1;
    }
    return marked;
}

}  // namespace

MeshEditResult computeDeleteComponents(const MeshData& mesh, const ComponentLists& lists) {
    if (lists.vertices.empty() && lists.edges.empty() && lists.faces.empty()) {
        return refuseMeshEdit(L"\u25CF  Select mesh components to delete");
    }
    const std::vector<char> marked = markFaces(mesh, lists);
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
        std::vector<std::int32_t> map(mesh.vertices.size(), -1);
        out.vertices.clear();
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            if (removed[v]) continue;
            map[v] = static_cast<std::int32_t>(out.vertices.size());
            out.vertices.push_back(mesh.vertices[v]);
        }
        for (MeshFace& face : out.faces) {
            for (std::int32_t& index : face.indices) {
                index = isIndexInRange(index, map.size()) ? map[static_cast<std::size_t>(index)] : -1;
            }
        }
    }
    std::vector<MeshFace> kept;
    kept.reserve(out.faces.size());
    for (MeshFace& face : out.faces) {
        if (isValidFace(out, face)) kept.push_back(std::move(face));
    }
    out.faces = std::move(kept);
    return finishMeshEdit(std::move(out), ComponentLists{}, L"\u25CF  Deleted selected mesh components");
}

void meshDeleteSelection() { runMeshEdit(computeDeleteComponents); }

}  // namespace bh
