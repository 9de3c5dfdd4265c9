// Sections: face splice | inset | edge bevel | commands.
#include "modelling/meshInset.h"

#include <algorithm>

#include "modelling/meshOrientation.h"

namespace bh {

// ===== face splice ===============================================================================

void replaceMeshFaces(MeshData& mesh, const std::vector<std::int32_t>& drop, std::vector<MeshFace> newFaces,
                      std::vector<std::int32_t>& outAppended) {
    // Flags are used rather than a search per face, so a drop list with repeats still removes each
    // named face once, and an out-of-range entry is ignored.
    std::vector<char> dropped(mesh.faces.size(), 0);
    for (std::int32_t f : drop) {
        if (isIndexInRange(f, mesh.faces.size())) dropped[static_cast<std::size_t>(f)] = 1;
    }
    std::vector<MeshFace> faces;
    faces.reserve(mesh.faces.size() + newFaces.size());
    // Kept faces are moved and keep their relative order, so every face after a dropped one shifts
    // down; dropping face 2 of 10 makes old face 3 index 2.
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        if (!dropped[f]) faces.push_back(std::move(mesh.faces[f]));
    }
    mesh.faces = std::move(faces);
    outAppended.clear();
    for (MeshFace& face : newFaces) {
        // A new face is checked against the mesh after the drop, and a rejected one takes no
        // index, so outAppended stays dense: with 8 kept faces the accepted new ones get 8, 9, 10
        // and so on.
        if (!isValidFace(mesh, face)) continue;
        outAppended.push_back(static_cast<std::int32_t>(mesh.faces.size()));
        mesh.faces.push_back(std::move(face));
    }
}

// ===== inset =====================================================================================

MeshEditResult insetSelectedFaces(const MeshData& mesh, const ComponentLists& lists, double amount,
                                  const std::wstring& statusText) {
    const std::vector<std::int32_t> targets = collectTargetFaces(mesh, lists);
    // An empty target list refuses before any budget check or copy of the mesh.
    if (targets.empty()) return refuseMeshEdit(L"\u25CF  Select one or more faces to inset/bevel");
    std::size_t addedVertices = 0;
    std::size_t addedFaces = 0;
    // The budget is judged by sizes alone: a face of n corners adds n inner vertices, n ring quads
    // and one inner face, so a quad costs 4 vertices and 5 faces; faces under three corners add
    // nothing.
    for (std::int32_t f : targets) {
        const std::size_t n = mesh.faces[static_cast<std::size_t>(f)].indices.size();
        if (n < 3) continue;
        addedVertices += n;
        addedFaces += n + 1;
    }
    if (!isWithinMeshEditBudget(mesh, addedVertices, addedFaces)) return refuseMeshEdit(kMeshEditBudgetStatus);

    MeshData out = mesh;
    std::vector<MeshFace> gathered;
    for (std::int32_t f : targets) {
        const MeshFace& source = mesh.faces[static_cast<std::size_t>(f)];
        // Unlike the count above, this also skips a face that fails isValidFace, so the budget can
        // count more than is added.
        if (source.indices.size() < 3 || !isValidFace(mesh, source)) continue;
        const Vec3 c = faceCentroid(mesh, source);
        const std::size_t n = source.indices.size();
        std::vector<std::int32_t> inner;
        for (std::int32_t corner : source.indices) {
            inner.push_back(static_cast<std::int32_t>(out.vertices.size()));
            // Each inner corner lies the share amount of the way from its corner to the centroid:
            // with 0.22, a corner at (1,0,0) and a centroid at the origin lands at (0.78,0,0); new
            // vertices go at the end, so old indices stay valid.
            out.vertices.push_back(mesh.vertices[static_cast<std::size_t>(corner)] * (1.0 - amount) + c * amount);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // j wraps to 0 for the last corner, closing the ring; each quad runs along the outer
            // edge i to j and back along the inner edge, with the source face's material.
            const std::size_t j = (i + 1) % n;
            gathered.push_back(
                makeMeshFace({source.indices[i], source.indices[j], inner[j], inner[i]}, source.materialIndex));
        }
        // The inner face takes the inner indices in source order, so it winds as the source face
        // did.
        gathered.push_back(makeMeshFace(std::move(inner), source.materialIndex));
    }
    ComponentLists selection;
    // The targets are dropped and the rings and inner faces appended; their new indices become the
    // face selection.
    replaceMeshFaces(out, targets, std::move(gathered), selection.faces);
    // The appended faces are the last selection.faces.size() of the mesh, so only they are rewound
    // to agree with the older faces around them.
    orientFacesOutward(out, out.faces.size() - selection.faces.size());
    return finishMeshEdit(std::move(out), std::move(selection), statusText);
}

// ===== edge bevel ================================================================================

namespace {

MeshEditResult bevelEdges(const MeshData& mesh, const std::vector<std::int32_t>& edges) {
    // Each edge costs two vertices and one strip face, counted over the whole edge list, including
    // entries skipped below.
    if (!isWithinMeshEditBudget(mesh, 2 * edges.size(), edges.size())) return refuseMeshEdit(kMeshEditBudgetStatus);
    const Vec3 centroid = meshCentroid(mesh);
    MeshData out = mesh;
    ComponentLists selection;
    for (std::int32_t e : edges) {
        if (!isIndexInRange(e, mesh.edges.size())) continue;
        const std::int32_t a = mesh.edges[static_cast<std::size_t>(e)][0];
        const std::int32_t b = mesh.edges[static_cast<std::size_t>(e)][1];
        if (!isIndexInRange(a, mesh.vertices.size()) || !isIndexInRange(b, mesh.vertices.size())) continue;
        const Vec3 pa = mesh.vertices[static_cast<std::size_t>(a)];
        const Vec3 pb = mesh.vertices[static_cast<std::size_t>(b)];
        // The strip leans from the edge midpoint toward the mesh centroid; a midpoint within 1e-6
        // of the centroid has no such direction and uses +Y.
        const Vec3 d = centroid - (pa + pb) * 0.5;
        const Vec3 direction = length(d) <= 1e-6 ? Vec3{0.0, 1.0, 0.0} : normalizeVec3(d);
        const std::int32_t a2 = static_cast<std::int32_t>(out.vertices.size());
        // Both new corners move the same kBevelEdgeWidth along one direction, so the strip is a
        // parallelogram of that width.
        out.vertices.push_back(pa + direction * kBevelEdgeWidth);
        const std::int32_t b2 = static_cast<std::int32_t>(out.vertices.size());
        out.vertices.push_back(pb + direction * kBevelEdgeWidth);
        // Corners a, b, b2, a2 run along the old edge and back along its moved copy; material 0 is
        // used because no source face is involved.
        MeshFace quad = makeMeshFace({a, b, b2, a2}, 0);
        // A rejected quad leaves its two pushed vertices in the mesh without a face.
        if (!isValidFace(out, quad)) continue;
        selection.faces.push_back(static_cast<std::int32_t>(out.faces.size()));
        out.faces.push_back(std::move(quad));
    }
    // Each strip runs along its edge against the face it hangs from.
    orientFacesOutward(out, mesh.faces.size());
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Beveled selected edges");
}

}  // namespace

MeshEditResult computeBevel(const MeshData& mesh, const ComponentLists& lists) {
    // Faces or vertices that yield target faces take the inset path; an edge-only selection, or
    // one whose faces and vertices yield no target, falls through to the edges.
    if ((!lists.faces.empty() || !lists.vertices.empty()) && !collectTargetFaces(mesh, lists).empty()) {
        return insetSelectedFaces(mesh, lists, kBevelFaceAmount, L"\u25CF  Beveled selected face region");
    }
    if (lists.edges.empty()) return refuseMeshEdit(L"\u25CF  Select faces or edges to bevel");
    // Sorting and deduplicating gives an edge listed twice one strip rather than two stacked ones.
    std::vector<std::int32_t> edges = lists.edges;
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return bevelEdges(mesh, edges);
}

// ===== commands ==================================================================================

void meshInsetFaces() {
    // Inset moves corners 0.22 of the way to each centroid, where Bevel's face path uses 0.13.
    runMeshEdit([](const MeshData& mesh, const ComponentLists& lists) {
        return insetSelectedFaces(mesh, lists, kInsetAmount, L"\u25CF  Inset selected faces");
    });
}

void meshBevelSelection() { runMeshEdit(computeBevel); }

}  // namespace bh
