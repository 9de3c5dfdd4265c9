// Sections: face helpers | surfaces across shared edges | outward decision.
#include "modelling/meshOrientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace bh {
namespace {

// A surface decided by its geometry must bend by more than this share of its area times its
// size; below it the surface counts as flat (rounding on a flat mesh stays far below).
constexpr double kFlatSurfaceShare = 1e-9;

}  // namespace

// ===== face helpers ==============================================================================

void reverseFaceWinding(MeshFace& face) {
    std::reverse(face.indices.begin(), face.indices.end());
    std::reverse(face.uvIndices.begin(), face.uvIndices.end());
}

Vec3 faceAreaVector(const MeshData& mesh, const MeshFace& face) {
    std::vector<const Vec3*> corners;
    corners.reserve(face.indices.size());
    for (std::int32_t index : face.indices) {
        if (isIndexInRange(index, mesh.vertices.size())) {
            corners.push_back(&mesh.vertices[static_cast<std::size_t>(index)]);
        }
    }
    if (corners.size() < 3) return {};
    // Relative to the first corner, so large coordinates do not swamp the sum.
    const Vec3 origin = *corners.front();
    Vec3 sum;
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        sum = sum + cross(*corners[i] - origin, *corners[i + 1] - origin);
    }
    return sum * 0.5;
}

// ===== surfaces across shared edges ==============================================================

namespace {

// One use of an undirected edge by a face: forward when the face runs from low to high.
struct EdgeUse {
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int32_t face = 0;
    bool forward = false;
};

// A neighbour across a shared edge; `flipped` when the two faces run the same way along it, so
// that one of them must be reversed to agree with the other.
struct FaceLink {
    std::int32_t face = 0;
    bool flipped = false;
};

std::vector<std::vector<FaceLink>> buildFaceLinks(const MeshData& mesh) {
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<EdgeUse> uses;
    std::vector<std::int32_t> corners;
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        corners.clear();
        for (std::int32_t index : mesh.faces[f].indices) {
            if (isIndexInRange(index, vertexCount)) corners.push_back(index);
        }
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::int32_t from = corners[i];
            const std::int32_t to = corners[(i + 1) % corners.size()];
            if (from == to) continue;
            uses.push_back({std::min(from, to), std::max(from, to), static_cast<std::int32_t>(f), from < to});
        }
    }
    std::sort(uses.begin(), uses.end(), [](const EdgeUse& a, const EdgeUse& b) {
        if (a.low != b.low) return a.low < b.low;
        if (a.high != b.high) return a.high < b.high;
        return a.face < b.face;
    });
    std::vector<std::vector<FaceLink>> links(mesh.faces.size());
    for (std::size_t start = 0; start < uses.size();) {
        std::size_t end = start + 1;
        while (end < uses.size() && uses[end].low == uses[start].low && uses[end].high == uses[start].high) ++end;
        // Every other face on the edge is linked to the first one (an edge of more than two
        // faces joins them all into one surface).
        const EdgeUse& first = uses[start];
        for (std::size_t i = start + 1; i < end; ++i) {
            if (uses[i].face == first.face) continue;
            const bool flipped = uses[i].forward == first.forward;
            links[static_cast<std::size_t>(first.face)].push_back({uses[i].face, flipped});
            links[static_cast<std::size_t>(uses[i].face)].push_back({first.face, flipped});
        }
        start = end;
    }
    return links;
}

// ===== outward decision ==========================================================================

// The faces of one surface and, for each, whether it runs against the surface's first face.
struct Surface {
    std::vector<std::int32_t> faces;
    std::vector<char> againstFirst;
};

std::vector<Surface> collectSurfaces(const MeshData& mesh) {
    const std::vector<std::vector<FaceLink>> links = buildFaceLinks(mesh);
    std::vector<char> visited(mesh.faces.size(), 0);
    std::vector<char> against(mesh.faces.size(), 0);
    std::vector<Surface> surfaces;
    std::vector<std::int32_t> queue;
    for (std::size_t seed = 0; seed < mesh.faces.size(); ++seed) {
        if (visited[seed]) continue;
        Surface surface;
        visited[seed] = 1;
        queue.assign(1, static_cast<std::int32_t>(seed));
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::int32_t face = queue[head];
            surface.faces.push_back(face);
            surface.againstFirst.push_back(against[static_cast<std::size_t>(face)]);
            for (const FaceLink& link : links[static_cast<std::size_t>(face)]) {
                const std::size_t next = static_cast<std::size_t>(link.face);
                if (visited[next]) continue;  // a conflicting loop (a one-sided surface) keeps the first answer
                visited[next] = 1;
                against[next] = static_cast<char>(against[static_cast<std::size_t>(face)] ^ (link.flipped ? 1 : 0));
                queue.push_back(link.face);
            }
        }
        surfaces.push_back(std::move(surface));
    }
    return surfaces;
}

// The surface's faces weighted by area, seen from a centre: +1 when, as its first face runs, it
// faces away from the centre, -1 when toward it, 0 when neither clearly (below the flat share of
// its area times the radius).
int classifyFacing(const Surface& surface, const std::vector<Vec3>& areas, const std::vector<Vec3>& centroids,
                   const Vec3& centre, double radius) {
    double totalArea = 0.0;
    double flux = 0.0;
    for (std::size_t i = 0; i < surface.faces.size(); ++i) {
        const std::size_t f = static_cast<std::size_t>(surface.faces[i]);
        totalArea += length(areas[f]);
        const double term = dot(centroids[f] - centre, areas[f]);
        flux += surface.againstFirst[i] ? -term : term;
    }
    const double threshold = kFlatSurfaceShare * totalArea * radius;
    if (totalArea <= 0.0) return 0;
    if (flux > threshold) return 1;
    if (flux < -threshold) return -1;
    return 0;
}

// The surface's own centre (its face centroids weighted by area) and the distance of its
// farthest corner from it; the radius is 0 for a surface without area.
std::pair<Vec3, double> findSurfaceCentre(const MeshData& mesh, const Surface& surface, const std::vector<Vec3>& areas,
                                          const std::vector<Vec3>& centroids) {
    Vec3 weighted;
    double totalArea = 0.0;
    for (std::int32_t f : surface.faces) {
        const double area = length(areas[static_cast<std::size_t>(f)]);
        weighted = weighted + centroids[static_cast<std::size_t>(f)] * area;
        totalArea += area;
    }
    if (totalArea <= 0.0) return {Vec3{}, 0.0};
    const Vec3 centre = weighted * (1.0 / totalArea);
    double radius = 0.0;
    for (std::int32_t f : surface.faces) {
        for (std::int32_t index : mesh.faces[static_cast<std::size_t>(f)].indices) {
            if (isIndexInRange(index, mesh.vertices.size())) {
                radius = std::max(radius, length(mesh.vertices[static_cast<std::size_t>(index)] - centre));
            }
        }
    }
    return {centre, radius};
}

// True when the surface should be turned against its first face: the fewer voting faces
// reversed, then the fewer faces reversed at all, then the first face kept.
bool isMajorityAgainstFirst(const Surface& surface, std::size_t votingFaces) {
    std::size_t votersWith = 0;
    std::size_t votersAgainst = 0;
    std::size_t allAgainst = 0;
    for (std::size_t i = 0; i < surface.faces.size(); ++i) {
        const bool against = surface.againstFirst[i] != 0;
        allAgainst += against ? 1 : 0;
        if (static_cast<std::size_t>(surface.faces[i]) < votingFaces) (against ? votersAgainst : votersWith) += 1;
    }
    if (votersWith != votersAgainst) return votersAgainst > votersWith;
    return allAgainst * 2 > surface.faces.size();
}

}  // namespace

std::vector<char> findInwardFaces(const MeshData& mesh, std::size_t votingFaces) {
    std::vector<Vec3> areas(mesh.faces.size());
    std::vector<Vec3> centroids(mesh.faces.size());
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        areas[f] = faceAreaVector(mesh, mesh.faces[f]);
        centroids[f] = faceCentroid(mesh, mesh.faces[f]);
    }
    // The whole mesh's centre, worked out once: it decides a flat piece that lies apart from it.
    const Vec3 meshCentre = meshCentroid(mesh);
    double meshRadius = 0.0;
    for (const Vec3& v : mesh.vertices) meshRadius = std::max(meshRadius, length(v - meshCentre));
    std::vector<char> inward(mesh.faces.size(), 0);
    for (const Surface& surface : collectSurfaces(mesh)) {
        // A surface that bends faces away from the space it bends around (for a closed one the
        // flux is three times the enclosed volume, wherever the centre is); a flat one away from
        // the mesh's centre; a flat one through that centre keeps its faces' majority winding.
        const auto [centre, radius] = findSurfaceCentre(mesh, surface, areas, centroids);
        int facing = classifyFacing(surface, areas, centroids, centre, radius);
        if (facing == 0) facing = classifyFacing(surface, areas, centroids, meshCentre, meshRadius);
        // Whether the surface's first face must be reversed.
        const bool reverseFirst = facing != 0 ? facing < 0 : isMajorityAgainstFirst(surface, votingFaces);
        for (std::size_t i = 0; i < surface.faces.size(); ++i) {
            inward[static_cast<std::size_t>(surface.faces[i])] = static_cast<char>((surface.againstFirst[i] != 0) != reverseFirst);
        }
    }
    return inward;
}

void orientFacesOutward(MeshData& mesh, std::size_t firstNewFace) {
    if (firstNewFace >= mesh.faces.size()) return;
    const std::vector<char> inward = findInwardFaces(mesh, firstNewFace);
    for (std::size_t f = firstNewFace; f < mesh.faces.size(); ++f) {
        if (inward[f]) reverseFaceWinding(mesh.faces[f]);
    }
}

std::vector<Vec3> computeOutwardFaceNormals(const MeshData& mesh) {
    const std::vector<char> inward = findInwardFaces(mesh, mesh.faces.size());
    std::vector<Vec3> normals(mesh.faces.size(), Vec3{0.0, 1.0, 0.0});
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const Vec3 area = faceAreaVector(mesh, mesh.faces[f]);
        if (length(area) <= 1e-12) continue;
        normals[f] = normalizeVec3(inward[f] ? area * -1.0 : area);
    }
    return normals;
}

}  // namespace bh
