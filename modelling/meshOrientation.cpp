// Sections: face helpers | surfaces across shared edges | winding | push directions.
#include "modelling/meshOrientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace bh {
namespace {

// A closed surface decided by what it encloses must enclose more than this share of its area
// times its size; below it it counts as folded flat (rounding on a flat mesh stays far below).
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

struct FaceLinks {
    std::vector<std::vector<FaceLink>> neighbours;
    std::vector<char> onBorder;  // the face holds an edge that no other face holds
};

FaceLinks buildFaceLinks(const MeshData& mesh) {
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
    FaceLinks links;
    links.neighbours.resize(mesh.faces.size());
    links.onBorder.assign(mesh.faces.size(), 0);
    for (std::size_t start = 0; start < uses.size();) {
        std::size_t end = start + 1;
        while (end < uses.size() && uses[end].low == uses[start].low && uses[end].high == uses[start].high) ++end;
        // Every other face on the edge is linked to the first one (an edge of more than two
        // faces joins them all into one surface).
        const EdgeUse& first = uses[start];
        bool shared = false;
        for (std::size_t i = start + 1; i < end; ++i) {
            if (uses[i].face == first.face) continue;
            shared = true;
            const bool flipped = uses[i].forward == first.forward;
            links.neighbours[static_cast<std::size_t>(first.face)].push_back({uses[i].face, flipped});
            links.neighbours[static_cast<std::size_t>(uses[i].face)].push_back({first.face, flipped});
        }
        if (!shared) links.onBorder[static_cast<std::size_t>(first.face)] = 1;
        start = end;
    }
    return links;
}

// The faces of one surface, the first being its lowest-numbered; for each, whether it runs
// against the first. Closed when none of its faces holds a border edge.
struct Surface {
    std::vector<std::int32_t> faces;
    std::vector<char> againstFirst;
    bool closed = true;
};

std::vector<Surface> collectSurfaces(const MeshData& mesh) {
    const FaceLinks links = buildFaceLinks(mesh);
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
            if (links.onBorder[static_cast<std::size_t>(face)]) surface.closed = false;
            for (const FaceLink& link : links.neighbours[static_cast<std::size_t>(face)]) {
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

// Every face's area vector and centroid, worked out once.
struct FaceGeometry {
    std::vector<Vec3> areas;
    std::vector<Vec3> centroids;
};

FaceGeometry measureFaces(const MeshData& mesh) {
    FaceGeometry geometry;
    geometry.areas.resize(mesh.faces.size());
    geometry.centroids.resize(mesh.faces.size());
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        geometry.areas[f] = faceAreaVector(mesh, mesh.faces[f]);
        geometry.centroids[f] = faceCentroid(mesh, mesh.faces[f]);
    }
    return geometry;
}

// For a closed surface, whether its first face's area vector points out of the space the surface
// encloses: +1 out, -1 in, 0 when the enclosed volume is below the flat share of its area times
// its size (a surface folded flat). The flux about any centre is three times the volume; the
// surface's own centre keeps the rounding small.
int findEnclosingSide(const MeshData& mesh, const Surface& surface, const FaceGeometry& geometry) {
    Vec3 weighted;
    double totalArea = 0.0;
    for (std::int32_t f : surface.faces) {
        const double area = length(geometry.areas[static_cast<std::size_t>(f)]);
        weighted = weighted + geometry.centroids[static_cast<std::size_t>(f)] * area;
        totalArea += area;
    }
    if (totalArea <= 0.0) return 0;
    const Vec3 centre = weighted * (1.0 / totalArea);
    double radius = 0.0;
    double flux = 0.0;
    for (std::size_t i = 0; i < surface.faces.size(); ++i) {
        const std::size_t f = static_cast<std::size_t>(surface.faces[i]);
        for (std::int32_t index : mesh.faces[f].indices) {
            if (isIndexInRange(index, mesh.vertices.size())) {
                radius = std::max(radius, length(mesh.vertices[static_cast<std::size_t>(index)] - centre));
            }
        }
        const double term = dot(geometry.centroids[f] - centre, geometry.areas[f]);
        flux += surface.againstFirst[i] ? -term : term;
    }
    const double threshold = kFlatSurfaceShare * totalArea * radius;
    if (flux > threshold) return 1;
    if (flux < -threshold) return -1;
    return 0;
}

}  // namespace

// ===== winding ===================================================================================

namespace {

// True when the surface's faces must be turned against its first face: to agree with its older
// faces (the fewer of them reversed; on a tie the first face, the oldest, is kept); without older
// faces, a closed surface to face out of what it encloses, any other one to its majority winding.
bool mustTurnAgainstFirst(const MeshData& mesh, const Surface& surface, const FaceGeometry& geometry,
                          std::size_t firstNewFace) {
    std::size_t olderWith = 0;
    std::size_t olderAgainst = 0;
    std::size_t allAgainst = 0;
    for (std::size_t i = 0; i < surface.faces.size(); ++i) {
        const bool against = surface.againstFirst[i] != 0;
        allAgainst += against ? 1 : 0;
        if (static_cast<std::size_t>(surface.faces[i]) < firstNewFace) (against ? olderAgainst : olderWith) += 1;
    }
    if (olderWith + olderAgainst > 0) return olderAgainst > olderWith;
    if (surface.closed) {
        // Facing out means the area vectors (the faces' backs) point in.
        const int side = findEnclosingSide(mesh, surface, geometry);
        if (side != 0) return side > 0;
    }
    return allAgainst * 2 > surface.faces.size();
}

std::vector<char> findFacesToReverse(const MeshData& mesh, std::size_t firstNewFace) {
    const FaceGeometry geometry = measureFaces(mesh);
    std::vector<char> reverse(mesh.faces.size(), 0);
    for (const Surface& surface : collectSurfaces(mesh)) {
        const bool turnFirst = mustTurnAgainstFirst(mesh, surface, geometry, firstNewFace);
        for (std::size_t i = 0; i < surface.faces.size(); ++i) {
            reverse[static_cast<std::size_t>(surface.faces[i])] = static_cast<char>((surface.againstFirst[i] != 0) != turnFirst);
        }
    }
    return reverse;
}

}  // namespace

std::vector<char> findInwardFaces(const MeshData& mesh) { return findFacesToReverse(mesh, 0); }

void orientFacesOutward(MeshData& mesh, std::size_t firstNewFace) {
    if (firstNewFace >= mesh.faces.size()) return;
    const std::vector<char> reverse = findFacesToReverse(mesh, firstNewFace);
    for (std::size_t f = firstNewFace; f < mesh.faces.size(); ++f) {
        if (reverse[f]) reverseFaceWinding(mesh.faces[f]);
    }
}

// ===== push directions ===========================================================================

std::vector<Vec3> computeOutwardFaceNormals(const MeshData& mesh) {
    const FaceGeometry geometry = measureFaces(mesh);
    const Vec3 meshCentre = meshCentroid(mesh);
    std::vector<Vec3> normals(mesh.faces.size(), Vec3{0.0, 1.0, 0.0});
    for (const Surface& surface : collectSurfaces(mesh)) {
        // A closed surface's faces leave the space it encloses; the faces of an open sheet (or of
        // a closed one folded flat) leave the mesh's centroid, each by its own normal.
        const int side = surface.closed ? findEnclosingSide(mesh, surface, geometry) : 0;
        for (std::size_t i = 0; i < surface.faces.size(); ++i) {
            const std::size_t f = static_cast<std::size_t>(surface.faces[i]);
            const Vec3& area = geometry.areas[f];
            if (length(area) <= 1e-12) continue;
            Vec3 normal = normalizeVec3(area);
            if (side != 0) {
                if ((surface.againstFirst[i] != 0) != (side < 0)) normal = normal * -1.0;
            } else {
                const Vec3 d = geometry.centroids[f] - meshCentre;
                if (length(d) > 1e-6 && dot(normal, d) < 0.0) normal = normal * -1.0;
            }
            normals[f] = normal;
        }
    }
    return normals;
}

}  // namespace bh
