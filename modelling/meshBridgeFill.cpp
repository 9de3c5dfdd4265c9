// Sections: bridge | fill | loop cut | commands.
#include "modelling/meshBridgeFill.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "modelling/faceLoops.h"
#include "modelling/meshInset.h"
#include "modelling/meshOrientation.h"

namespace bh {
namespace {

// There is no range check here; each caller checks the vertex index with isIndexInRange first.
const Vec3& positionOf(const MeshData& mesh, std::int32_t v) { return mesh.vertices[static_cast<std::size_t>(v)]; }

}  // namespace

// ===== bridge ====================================================================================

MeshEditResult computeBridgeEdges(const MeshData& mesh, const ComponentLists& lists) {
    // Sorting and dropping duplicates fixes the pairing by ascending edge index. Selecting edges
    // 7, 2, 7, 5 gives 2, 5, 7, so 2 and 5 are bridged and 7 is left alone.
    std::vector<std::int32_t> edges = lists.edges;
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    if (edges.size() < 2) return refuseMeshEdit(L"\u25CF  Select at least two edges to bridge");
    // The budget allows one face per pair and no new vertices. Five distinct edges give two faces.
    if (!isWithinMeshEditBudget(mesh, 0, edges.size() / 2)) return refuseMeshEdit(kMeshEditBudgetStatus);

    MeshData out = mesh;
    // Faces appended from here on are the bridge faces. Both the orientation call and the new
    // selection start at this index.
    const std::size_t firstNew = out.faces.size();
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
        // A pair with an out-of-range edge, or an edge end out of range, is skipped rather than
        // refusing the whole bridge.
        if (!isIndexInRange(edges[i], mesh.edges.size()) || !isIndexInRange(edges[i + 1], mesh.edges.size())) continue;
        const MeshEdge& e1 = mesh.edges[static_cast<std::size_t>(edges[i])];
        const MeshEdge& e2 = mesh.edges[static_cast<std::size_t>(edges[i + 1])];
        const std::int32_t a1 = e1[0], b1 = e1[1], a2 = e2[0], b2 = e2[1];
        if (!isIndexInRange(a1, mesh.vertices.size()) || !isIndexInRange(b1, mesh.vertices.size()) ||
            !isIndexInRange(a2, mesh.vertices.size()) || !isIndexInRange(b2, mesh.vertices.size())) {
            continue;
        }
        // Of the two ways to join the ends, the shorter pair of joining sides never crosses.
        const double straight = length(positionOf(mesh, b1) - positionOf(mesh, b2)) +
                                length(positionOf(mesh, a2) - positionOf(mesh, a1));
        const double turned = length(positionOf(mesh, b1) - positionOf(mesh, a2)) +
                              length(positionOf(mesh, b2) - positionOf(mesh, a1));
        // For example, with a1=(0,0,0), b1=(1,0,0), a2=(0,1,0) and b2=(1,1,0), straight is 1+1=2
        // and turned is about 2.83. Straight wins, and the quad runs a1, b1, b2, a2 around the
        // square.
        const MeshFace quad = makeMeshFace(turned < straight ? std::vector<std::int32_t>{a1, b1, a2, b2}
                                                         : std::vector<std::int32_t>{a1, b1, b2, a2},
                                       0);
        // Edges that share an end make a triangle.
        for (MeshFace& loop : splitFaceAtRepeatedCorners(quad)) {
            // Loops that fail isValidFace, such as a degenerate pair, add nothing. The pair then
            // simply produces no face.
            if (isValidFace(out, loop)) out.faces.push_back(std::move(loop));
        }
    }
    // This call is made once, after every pair is added, with firstNew marking where the added
    // faces start.
    orientFacesOutward(out, firstNew);
    ComponentLists selection;
    // The selection becomes exactly the faces this edit appended. When no pair produced a face, it
    // is empty but the edit still finishes.
    for (std::size_t f = firstNew; f < out.faces.size(); ++f) selection.faces.push_back(static_cast<std::int32_t>(f));
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Bridged selected edge pairs");
}

// ===== fill ======================================================================================

void orderFillFaceVertices(const MeshData& mesh, std::vector<std::int32_t>& indices) {
    // With fewer than three indices there is no ring to order, so they are left as given.
    if (indices.size() < 3) return;
    auto position = [&](std::int32_t v) {
        // An out-of-range index is placed at the origin, so it still takes part in the centre and
        // the sort.
        return isIndexInRange(v, mesh.vertices.size()) ? positionOf(mesh, v) : Vec3{};
    };
    Vec3 centre;
    for (std::int32_t v : indices) centre = centre + position(v);
    // The centre is the plain mean of the points; duplicated indices weigh twice.
    centre = centre * (1.0 / static_cast<double>(indices.size()));

    // The plane: the point farthest from the centre, then the one spanning the most area with it.
    Vec3 far;
    for (std::int32_t v : indices) {
        // This keeps the offset of the point farthest from the centre. On a tie, the first one met
        // stays.
        if (length(position(v) - centre) > length(far)) far = position(v) - centre;
    }
    if (length(far) <= 1e-12) return;  // every point on the centre: no order to find
    Vec3 normal;
    for (std::int32_t v : indices) {
        const Vec3 n = cross(far, position(v) - centre);
        // The largest cross product with that offset picks the point farthest off the line through
        // it. This gives the best-conditioned plane normal.
        if (length(n) > length(normal)) normal = n;
    }
    const Vec3 u = normalizeVec3(far);
    // Points on one line: any plane through it orders them along it.
    const Vec3 w = length(normal) > 1e-12 * length(far) * length(far)
                       ? normalizeVec3(normal)
                       : normalizeVec3(std::fabs(u.y) < 0.9 ? cross(u, Vec3{0.0, 1.0, 0.0}) : cross(u, Vec3{1.0, 0.0, 0.0}));
    // Taking v as w×u completes the in-plane axes, so atan2 measures each point's angle from the
    // farthest point's direction.
    const Vec3 v = cross(w, u);

    struct Keyed {
        double angle;
        double distance;
        std::int32_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(indices.size());
    for (std::int32_t index : indices) {
        const Vec3 d = position(index) - centre;
        // Angles fall in (-π, π]. The farthest point sits at angle 0, and the others follow
        // counter-clockwise about w.
        keyed.push_back({std::atan2(dot(d, v), dot(d, u)), length(d), index});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Ties on angle go nearer-first, then by index, which keeps the order the same run to run.
        // For example, two points on the same ray from the centre sort by distance.
        return std::tie(a.angle, a.distance, a.index) < std::tie(b.angle, b.distance, b.index);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) indices[i] = keyed[i].index;
}

MeshEditResult computeFillFace(const MeshData& mesh, const ComponentLists& lists) {
    std::vector<std::int32_t> corners = collectSelectedVertexUnion(mesh, lists);
    if (corners.size() < 3) return refuseMeshEdit(L"\u25CF  Select at least three vertices/edges to fill a face");
    // Filling adds one face and no vertices.
    if (!isWithinMeshEditBudget(mesh, 0, 1)) return refuseMeshEdit(kMeshEditBudgetStatus);
    orderFillFaceVertices(mesh, corners);
    MeshData out = mesh;
    MeshFace face = makeMeshFace(std::move(corners), 0);
    // The ordered corners can still be rejected, for example when they repeat or lie on one line.
    if (!isValidFace(out, face)) return refuseMeshEditAfterSnapshot(L"\u25CF  Fill face rejected invalid/degenerate selection");
    out.faces.push_back(std::move(face));
    // Only the single face just appended, the last one, is passed as the start.
    orientFacesOutward(out, out.faces.size() - 1);
    ComponentLists selection;
    selection.faces.push_back(static_cast<std::int32_t>(out.faces.size() - 1));
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Filled face from selected vertices");
}

// ===== loop cut ==================================================================================

MeshEditResult computeLoopCut(const MeshData& mesh, const ComponentLists& lists) {
    const std::vector<std::int32_t> targets = collectTargetFaces(mesh, lists);
    if (targets.empty()) return refuseMeshEdit(L"\u25CF  Select faces for Phase 39 loop-cut placeholder split");
    // What each face really adds: a quad two midpoints and two halves, any other face its centroid
    // and one triangle per side.
    std::size_t addedVertices = 0;
    std::size_t addedFaces = 0;
    for (std::int32_t f : targets) {
        const MeshFace& face = mesh.faces[static_cast<std::size_t>(f)];
        // Invalid faces are skipped here and in the build loop alike, so the budget counts the
        // same faces that are built. The target faces being replaced are not subtracted.
        if (!isValidFace(mesh, face)) continue;
        const bool quad = face.indices.size() == 4;
        // A quad adds 2 vertices and 2 faces. A triangle adds 1 vertex and 3 faces, and a pentagon
        // adds 1 vertex and 5 faces.
        addedVertices += quad ? 2 : 1;
        addedFaces += quad ? 2 : face.indices.size();
    }
    if (!isWithinMeshEditBudget(mesh, addedVertices, addedFaces)) return refuseMeshEdit(kMeshEditBudgetStatus);

    MeshData out = mesh;
    std::vector<MeshFace> gathered;
    auto appendVertex = [&](const Vec3& p) {
        out.vertices.push_back(p);
        return static_cast<std::int32_t>(out.vertices.size() - 1);
    };
    for (std::int32_t f : targets) {
        const MeshFace& face = mesh.faces[static_cast<std::size_t>(f)];
        if (!isValidFace(mesh, face)) continue;
        const FaceIndexList& q = face.indices;
        if (q.size() == 4) {
            // The midpoints of sides q0–q1 and q2–q3 split the quad. Quad 0,1,2,3 becomes
            // {0,a,b,3} and {a,1,2,b}, and both halves keep the source winding.
            const std::int32_t a = appendVertex((positionOf(mesh, q[0]) + positionOf(mesh, q[1])) * 0.5);
            const std::int32_t b = appendVertex((positionOf(mesh, q[2]) + positionOf(mesh, q[3])) * 0.5);
            gathered.push_back(makeMeshFace({q[0], a, b, q[3]}, face.materialIndex));
            gathered.push_back(makeMeshFace({a, q[1], q[2], b}, face.materialIndex));
        } else {
            // A non-quad becomes a fan of triangles. Each side joins the centroid in the source's
            // corner order, so the fan keeps its winding.
            const std::int32_t c = appendVertex(faceCentroid(mesh, face));
            for (std::size_t i = 0; i < q.size(); ++i) {
                gathered.push_back(makeMeshFace({q[i], q[(i + 1) % q.size()], c}, face.materialIndex));
            }
        }
    }
    ComponentLists selection;
    replaceMeshFaces(out, targets, std::move(gathered), selection.faces);
    // The start index is the face count minus the number of new faces. This counts on the
    // replacement faces sitting at the end of out.faces, with one selection entry each.
    orientFacesOutward(out, out.faces.size() - selection.faces.size());
    return finishMeshEdit(std::move(out), std::move(selection), L"\u25CF  Loop-cut placeholder split applied");
}

// ===== commands ==================================================================================

void meshBridgeEdges() { runMeshEdit(computeBridgeEdges); }

void meshFillFace() { runMeshEdit(computeFillFace); }

void meshLoopCutPlaceholder() { runMeshEdit(computeLoopCut); }

}  // namespace bh
