// Sections: merge | flip and recalculate | commands.
#include "modelling/meshMergeNormals.h"

#include <algorithm>

#include "modelling/faceLoops.h"
#include "modelling/meshOrientation.h"
#include "scene/componentSelection.h"

namespace bh {

// ===== merge =====================================================================================

MeshEditResult computeMerge(const MeshData& mesh, const ComponentLists& lists) {
    const std::vector<std::int32_t> merged = collectSelectedVertexUnion(mesh, lists);
    if (merged.size() < 2) return refuseMeshEdit(L"\u25CF  Select at least two vertices/edges/faces to merge");

    const std::int32_t keep = merged.front();
    Vec3 mean;
    for (std::int32_t v : merged) mean = mean + mesh.vertices[static_cast<std::size_t>(v)];
    mean = mean * (1.0 / static_cast<double>(merged.size()));

    // Old index to new: the kept vertex and every unlisted one, in order; the others fold into it.
    std::vector<char> listed(mesh.vertices.size(), 0);
    for (std::int32_t v : merged) listed[static_cast<std::size_t>(v)] = 1;
    std::vector<std::int32_t> map(mesh.vertices.size(), -1);
    MeshData out = mesh;
    out.vertices.clear();
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        if (listed[v] && static_cast<std::int32_t>(v) != keep) continue;
        map[v] = static_cast<std::int32_t>(out.vertices.size());
        out.vertices.push_back(static_cast<std::int32_t>(v) == keep ? mean : mesh.vertices[v]);
    }
    const std::int32_t keptIndex = map[static_cast<std::size_t>(keep)];
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        if (listed[v]) map[v] = keptIndex;
    }

    // Each face through the map; corners that now repeat fold away, and what is left of a face
    // with fewer than three distinct corners goes.
    out.faces.clear();
    for (const MeshFace& face : mesh.faces) {
        MeshFace mapped = face;
        mapped.indices.clear();
        mapped.uvIndices.clear();
        const bool hasUvs = face.uvIndices.size() == face.indices.size();
        for (std::size_t i = 0; i < face.indices.size(); ++i) {
            if (!isIndexInRange(face.indices[i], map.size())) continue;
            mapped.indices.push_back(map[static_cast<std::size_t>(face.indices[i])]);
            if (hasUvs) mapped.uvIndices.push_back(face.uvIndices[i]);
        }
        if (!hasUvs) mapped.uvIndices = face.uvIndices;
        // Only a face that reaches the kept vertex can have gained a repeated corner.
        if (std::find(mapped.indices.begin(), mapped.indices.end(), keptIndex) == mapped.indices.end()) {
            if (isValidFace(out, mapped)) out.faces.push_back(std::move(mapped));
            continue;
        }
        for (MeshFace& loop : splitFaceAtRepeatedCorners(mapped)) {
            if (isValidFace(out, loop)) out.faces.push_back(std::move(loop));
        }
    }
    ComponentLists selection;
    selection.vertices.push_back(keptIndex);
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Merged / welded selected vertices");
}

// ===== flip and recalculate ======================================================================

namespace {

// The selection after a change of windings: the same vertices and faces, and the same edges by
// their vertex pairs (the edge list comes back rebuilt in a new order).
ComponentLists keepSelectionByPairs(const std::vector<MeshEdge>& before, const std::vector<MeshEdge>& after,
                                    const ComponentLists& lists) {
    ComponentLists kept = lists;
    kept.edges.clear();
    std::vector<MeshEdge> pairs;
    for (std::int32_t e : lists.edges) {
        if (isIndexInRange(e, before.size())) pairs.push_back(before[static_cast<std::size_t>(e)]);
    }
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t e = 0; e < after.size(); ++e) {
        if (std::binary_search(pairs.begin(), pairs.end(), after[e])) kept.edges.push_back(static_cast<std::int32_t>(e));
    }
    return kept;
}

// finishMeshEdit for a rewound copy of mesh, with the selection kept by keepSelectionByPairs.
MeshEditResult finishRewinding(const MeshData& mesh, MeshData rewound, const ComponentLists& lists,
                               std::wstring status) {
    MeshEditResult result = finishMeshEdit(std::move(rewound), lists, std::move(status));
    if (result.outcome == MeshEditOutcome::Changed) {
        result.selection = keepSelectionByPairs(mesh.edges, result.mesh.edges, lists);
    }
    return result;
}

}  // namespace

MeshEditResult computeFlipNormals(const MeshData& mesh, const ComponentLists& lists) {
    MeshData out = mesh;
    if (!lists.faces.empty()) {
        std::vector<std::int32_t> faces = lists.faces;
        pruneIndexList(faces, out.faces.size());
        for (std::int32_t f : faces) reverseFaceWinding(out.faces[static_cast<std::size_t>(f)]);
    } else {
        for (MeshFace& face : out.faces) reverseFaceWinding(face);
    }
    return finishRewinding(mesh, std::move(out), lists, L"\u25CF  Flipped normals");
}

MeshEditResult computeRecalculateNormals(const MeshData& mesh, const ComponentLists& lists) {
    MeshData out = mesh;
    const std::vector<char> inward = findInwardFaces(mesh);
    for (std::size_t f = 0; f < out.faces.size(); ++f) {
        if (inward[f]) reverseFaceWinding(out.faces[f]);
    }
    return finishRewinding(mesh, std::move(out), lists, L"\u25CF  Recalculated normals outside");
}

// ===== commands ==================================================================================

void meshMergeSelection() { runMeshEdit(computeMerge); }

void meshFlipNormals() { runMeshEdit(computeFlipNormals); }

void meshRecalculateNormals() { runMeshEdit(computeRecalculateNormals); }

}  // namespace bh
