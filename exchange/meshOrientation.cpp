#include "exchange/meshOrientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bh {
namespace {

struct EdgeUse {
    std::uint64_t key = 0;  // the two vertex indices, smaller first
    std::int32_t face = 0;
    bool forward = false;   // the face runs from the smaller index to the larger
};

// Signed volume of the face's fan (six times the tetrahedra volumes against the origin); the
// scene's cube gives a negative total with its faces as they are.
double faceVolume(const MeshData& mesh, const MeshFace& face) {
    double volume = 0.0;
    const Vec3& a = mesh.vertices[static_cast<std::size_t>(face.indices[0])];
    for (std::size_t k = 1; k + 1 < face.indices.size(); ++k) {
        const Vec3& b = mesh.vertices[static_cast<std::size_t>(face.indices[k])];
        const Vec3& c = mesh.vertices[static_cast<std::size_t>(face.indices[k + 1])];
        volume += dot(a, cross(b, c));
    }
    return volume;
}

}  // namespace

std::vector<bool> computeOutwardFaceFlips(const MeshData& mesh) {
    const std::size_t faceCount = mesh.faces.size();
    std::vector<bool> flips(faceCount, false);
    std::vector<bool> usable(faceCount, false);
    std::vector<EdgeUse> edges;
    for (std::size_t f = 0; f < faceCount; ++f) {
        const MeshFace& face = mesh.faces[f];
        if (!isExportableFace(mesh, face)) continue;
        usable[f] = true;
        const std::size_t n = face.indices.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t a = static_cast<std::uint32_t>(face.indices[k]);
            const std::uint32_t b = static_cast<std::uint32_t>(face.indices[(k + 1) % n]);
            if (a == b) continue;
            const std::uint64_t key = (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
            edges.push_back({key, static_cast<std::int32_t>(f), a < b});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const EdgeUse& x, const EdgeUse& y) {
        return x.key != y.key ? x.key < y.key : x.face < y.face;
    });

    // Neighbours in compressed rows: each face sharing an edge with the first user of that edge.
    struct Link {
        std::int32_t face;
        bool sameDirection;  // both faces run the edge the same way: their windings disagree
    };
    std::vector<std::uint32_t> rowStart(faceCount + 1, 0);
    auto forEachLink = [&](auto visit) {
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i + 1;
            while (j < edges.size() && edges[j].key == edges[i].key) ++j;
            for (std::size_t k = i + 1; k < j; ++k) {
                if (edges[k].face == edges[i].face) continue;
                visit(edges[i], edges[k]);
            }
            i = j;
        }
    };
    forEachLink([&](const EdgeUse& a, const EdgeUse& b) {
        ++rowStart[static_cast<std::size_t>(a.face) + 1];
        ++rowStart[static_cast<std::size_t>(b.face) + 1];
    });
    for (std::size_t f = 0; f < faceCount; ++f) rowStart[f + 1] += rowStart[f];
    std::vector<Link> links(rowStart[faceCount]);
    std::vector<std::uint32_t> fill(rowStart.begin(), rowStart.end() - 1);
    forEachLink([&](const EdgeUse& a, const EdgeUse& b) {
        const bool same = a.forward == b.forward;
        links[fill[static_cast<std::size_t>(a.face)]++] = {b.face, same};
        links[fill[static_cast<std::size_t>(b.face)]++] = {a.face, same};
    });

    std::vector<bool> seen(faceCount, false);
    std::vector<std::int32_t> piece;
    std::vector<std::int32_t> queue;
    for (std::size_t start = 0; start < faceCount; ++start) {
        if (!usable[start] || seen[start]) continue;
        piece.clear();
        queue.assign(1, static_cast<std::int32_t>(start));
        seen[start] = true;
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const std::size_t f = static_cast<std::size_t>(queue[q]);
            piece.push_back(queue[q]);
            for (std::uint32_t l = rowStart[f]; l < rowStart[f + 1]; ++l) {
                const std::size_t g = static_cast<std::size_t>(links[l].face);
                if (seen[g]) continue;  // the first assignment wins where windings cannot agree
                seen[g] = true;
                flips[g] = flips[f] != links[l].sameDirection;
                queue.push_back(links[l].face);
            }
        }
        double volume = 0.0;
        double extent = 0.0;
        std::size_t flipped = 0;
        for (std::int32_t f : piece) {
            const MeshFace& face = mesh.faces[static_cast<std::size_t>(f)];
            const double v = faceVolume(mesh, face);
            volume += flips[static_cast<std::size_t>(f)] ? -v : v;
            for (std::int32_t index : face.indices) {
                const Vec3& p = mesh.vertices[static_cast<std::size_t>(index)];
                extent = std::max({extent, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
            }
            if (flips[static_cast<std::size_t>(f)]) ++flipped;
        }
        const double tolerance = 1e-9 * extent * extent * extent;
        // Closed pieces: outward as the cube is. Open ones (no volume): the fewest changes.
        const bool invert = std::fabs(volume) > tolerance ? volume > 0.0 : flipped * 2 > piece.size();
        if (invert) {
            for (std::int32_t f : piece) flips[static_cast<std::size_t>(f)] = !flips[static_cast<std::size_t>(f)];
        }
    }
    return flips;
}

}  // namespace bh
