// Sections: directions | face path | edge path | vertex path | command.
#include "modelling/meshExtrude.h"

#include <algorithm>

#include "modelling/meshOrientation.h"
#include "modelling/meshTopology.h"

namespace bh {
namespace {

// The list is taken by value and sorted without duplicates, so an index selected twice is extruded
// only once.
std::vector<std::int32_t> sortedUnique(std::vector<std::int32_t> list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// ===== directions ================================================================================

// What every direction of one extrude is measured on: the mesh before the edit, worked out once.
struct ExtrudeFrame {
    // These are indexed by face index in the unedited mesh. They are read while out grows, so they
    // must never be indexed with new face numbers.
    std::vector<Vec3> outwardNormals;
    VertexFaceIndex facesOfVertex;
    Vec3 centroid;
};

// This is built once per extrude, so every edge or vertex direction reads the mesh as it was
// before any vertex was added.
ExtrudeFrame buildExtrudeFrame(const MeshData& mesh) {
    return {computeOutwardFaceNormals(mesh), buildVertexFaceIndex(mesh), meshCentroid(mesh)};
}

Vec3 awayFromCentroid(const Vec3& centroid, const Vec3& point) {
    const Vec3 d = point - centroid;
    // A point within 1e-6 of the centroid has no away direction, so it goes straight up (+Y).
    if (length(d) <= 1e-6) return {0.0, 1.0, 0.0};
    return normalizeVec3(d);
}

Vec3 sumNormals(const ExtrudeFrame& frame, const std::vector<std::int32_t>& faces) {
    Vec3 sum;
    // The sum is unweighted. Two faces facing opposite ways cancel to near zero, which sends the
    // caller to its fallback.
    for (std::int32_t f : faces) sum = sum + frame.outwardNormals[static_cast<std::size_t>(f)];
    return sum;
}

Vec3 edgeDirection(const MeshData& mesh, const ExtrudeFrame& frame, std::int32_t a, std::int32_t b) {
    if (!isIndexInRange(a, mesh.vertices.size()) || !isIndexInRange(b, mesh.vertices.size())) return {0.0, 1.0, 0.0};
    const Vec3 sum = sumNormals(frame, findFacesWithBothCorners(frame.facesOfVertex, a, b));
    // If the faces around the edge cancel, or there are none, the edge moves away from the mesh
    // centroid at its midpoint.
    if (length(sum) > 1e-6) return normalizeVec3(sum);
    const Vec3 mid = (mesh.vertices[static_cast<std::size_t>(a)] + mesh.vertices[static_cast<std::size_t>(b)]) * 0.5;
    return awayFromCentroid(frame.centroid, mid);
}

// The vertex index is not checked here; the vertex path checks it before calling.
Vec3 vertexDirection(const MeshData& mesh, const ExtrudeFrame& frame, std::int32_t v) {
    const Vec3 sum = sumNormals(frame, findFacesWithCorner(frame.facesOfVertex, v));
    if (length(sum) > 1e-6) return normalizeVec3(sum);
    return awayFromCentroid(frame.centroid, mesh.vertices[static_cast<std::size_t>(v)]);
}

// ===== face path =================================================================================

MeshEditResult extrudeFaces(const MeshData& mesh, const std::vector<std::int32_t>& selected) {
    std::vector<std::int32_t> counted;
    std::size_t addedVertices = 0;
    std::size_t addedFaces = 0;
    for (std::int32_t f : selected) {
        if (!isIndexInRange(f, mesh.faces.size())) continue;
        const MeshFace& face = mesh.faces[static_cast<std::size_t>(f)];
        // Faces with fewer than three corners or invalid corners are not extruded. The removal
        // step below still deletes every in-range selected face, these included.
        if (face.indices.size() < 3 || !isValidFace(mesh, face)) continue;
        counted.push_back(f);
        // An n-gon adds n cap vertices and n walls plus one cap, so n+1 faces. A quad adds 4
        // vertices and 5 faces.
        addedVertices += face.indices.size();
        addedFaces += face.indices.size() + 1;
    }
    if (counted.empty()) return refuseMeshEdit(L"\u25CF  Extrude aborted: no valid selected faces");
    if (!isWithinMeshEditBudget(mesh, addedVertices, addedFaces)) return refuseMeshEdit(kMeshEditBudgetStatus);

    // The cap is the source face carried along its push direction and keeps its winding; each
    // wall runs its old edge the way the source did and its new edge the way the cap does not, so
    // the walls agree with the cap and with the faces the source shared its edges with.
    const std::vector<Vec3> normals = computeOutwardFaceNormals(mesh);
    MeshData out = mesh;
    std::vector<MeshFace> gathered;
    std::vector<char> isCap;
    for (std::int32_t f : counted) {
        const MeshFace& source = mesh.faces[static_cast<std::size_t>(f)];
        const Vec3 d = normals[static_cast<std::size_t>(f)] * kExtrudeDistance;
        const std::size_t n = source.indices.size();
        std::vector<std::int32_t> cap;
        for (std::int32_t corner : source.indices) {
            // The cap vertices are appended in corner order, so cap[i] is the copy of
            // source.indices[i].
            cap.push_back(static_cast<std::int32_t>(out.vertices.size()));
            out.vertices.push_back(mesh.vertices[static_cast<std::size_t>(corner)] + d);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            gathered.push_back(
                makeMeshFace({source.indices[i], source.indices[j], cap[j], cap[i]}, source.materialIndex));
            // isCap runs parallel to gathered, one flag per face. The filter below uses it to pick
            // out the caps.
            isCap.push_back(0);
        }
        gathered.push_back(makeMeshFace(std::move(cap), source.materialIndex));
        isCap.push_back(1);
    }

    std::vector<char> removed(mesh.faces.size(), 0);
    for (std::int32_t f : selected) {
        if (isIndexInRange(f, mesh.faces.size())) removed[static_cast<std::size_t>(f)] = 1;
    }
    out.faces.clear();
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        if (!removed[f]) out.faces.push_back(mesh.faces[f]);
    }
    const std::size_t firstNew = out.faces.size();
    ComponentLists selection;
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        if (!isValidFace(out, gathered[i])) continue;
        // Only caps are selected. Each one is recorded at the index it is about to take, before
        // the push.
        if (isCap[i]) selection.faces.push_back(static_cast<std::int32_t>(out.faces.size()));
        out.faces.push_back(std::move(gathered[i]));
    }
    // Only a source that ran against its neighbours leaves anything to turn.
    orientFacesOutward(out, firstNew);
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Extruded faces outward along corrected face normals");
}

// ===== edge path =================================================================================

MeshEditResult extrudeEdges(const MeshData& mesh, const std::vector<std::int32_t>& selected) {
    // The budget counts two vertices and one face per edge. It is counted on the deduplicated
    // list, including indices that the loop later skips.
    if (!isWithinMeshEditBudget(mesh, 2 * selected.size(), selected.size())) return refuseMeshEdit(kMeshEditBudgetStatus);
    const ExtrudeFrame frame = buildExtrudeFrame(mesh);
    MeshData out = mesh;
    const std::size_t firstNew = out.faces.size();
    ComponentLists selection;
    for (std::int32_t e : selected) {
        if (!isIndexInRange(e, mesh.edges.size())) continue;
        const std::int32_t a = mesh.edges[static_cast<std::size_t>(e)][0];
        const std::int32_t b = mesh.edges[static_cast<std::size_t>(e)][1];
        if (!isIndexInRange(a, mesh.vertices.size()) || !isIndexInRange(b, mesh.vertices.size())) continue;
        const Vec3 d = edgeDirection(mesh, frame, a, b) * kExtrudeDistance;
        const std::int32_t a2 = static_cast<std::int32_t>(out.vertices.size());
        out.vertices.push_back(mesh.vertices[static_cast<std::size_t>(a)] + d);
        const std::int32_t b2 = static_cast<std::int32_t>(out.vertices.size());
        out.vertices.push_back(mesh.vertices[static_cast<std::size_t>(b)] + d);
        // The wall runs a, b, then the moved copies b2 and a2, and takes material 0. The
        // orientation pass after the loop may turn it.
        MeshFace quad = makeMeshFace({a, b, b2, a2}, 0);
        if (!isValidFace(out, quad)) continue;
        selection.faces.push_back(static_cast<std::int32_t>(out.faces.size()));
        out.faces.push_back(std::move(quad));
    }
    orientFacesOutward(out, firstNew);
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Extruded edges outward from adjacent faces");
}

// ===== vertex path ===============================================================================

MeshEditResult extrudeVertices(const MeshData& mesh, const std::vector<std::int32_t>& selected) {
    // The vertex path adds only loose vertices and no faces. The new selection is those vertices,
    // so the next step works on them.
    if (!isWithinMeshEditBudget(mesh, selected.size(), 0)) return refuseMeshEdit(kMeshEditBudgetStatus);
    const ExtrudeFrame frame = buildExtrudeFrame(mesh);
    MeshData out = mesh;
    ComponentLists selection;
    for (std::int32_t v : selected) {
        if (!isIndexInRange(v, mesh.vertices.size())) continue;
        selection.vertices.push_back(static_cast<std::int32_t>(out.vertices.size()));
        out.vertices.push_back(mesh.vertices[static_cast<std::size_t>(v)] +
                               vertexDirection(mesh, frame, v) * kExtrudeDistance);
    }
    return finishMeshEdit(std::move(out), std::move(selection),
                          L"\u25CF  Extruded vertices outward from surrounding surface normals");
}

}  // namespace

// A full frame, with normals, index and centroid, is rebuilt on every call.
Vec3 edgeExtrudeNormal(const MeshData& mesh, const MeshEdge& edge) {
    if (!isIndexInRange(edge[0], mesh.vertices.size()) || !isIndexInRange(edge[1], mesh.vertices.size())) {
        return {0.0, 1.0, 0.0};
    }
    return edgeDirection(mesh, buildExtrudeFrame(mesh), edge[0], edge[1]);
}

// The lists are checked in order faces, edges, vertices. A selection holding both faces and edges
// extrudes only the faces.
MeshEditResult computeExtrude(const MeshData& mesh, const ComponentLists& lists) {
    if (!lists.faces.empty()) return extrudeFaces(mesh, sortedUnique(lists.faces));
    if (!lists.edges.empty()) return extrudeEdges(mesh, sortedUnique(lists.edges));
    if (!lists.vertices.empty()) return extrudeVertices(mesh, sortedUnique(lists.vertices));
    return refuseMeshEdit(L"\u25CF  Select faces, edges, or vertices to extrude");
}

// ===== command ===================================================================================

void meshExtrudeSelection() { runMeshEdit(computeExtrude); }

}  // namespace bh
