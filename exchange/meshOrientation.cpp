#include "exchange/meshOrientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene/vectorMath.h"

namespace bh {
namespace {

// One use of an edge by a face, filed under the edge's smaller vertex.
struct EdgeUse {
    std::uint32_t low = 0;    // the edge's smaller vertex
    std::uint32_t high = 0;   // its larger vertex
    std::int32_t face = 0;
    bool forward = false;     // the face runs from the smaller vertex to the larger
};

// Faces joined into pieces, each face remembering whether its winding is the opposite of its
// piece's root (a union-find whose links carry that parity).
struct Pieces {
    std::vector<std::int32_t> parent;
    std::vector<std::uint8_t> parity;  // relative to the parent

    explicit Pieces(std::size_t count) : parent(count), parity(count, 0) {
        for (std::size_t i = 0; i < count; ++i) parent[i] = static_cast<std::int32_t>(i);
    }

    // The root of f, with f's parity relative to it; paths are compressed on the way.
    std::int32_t find(std::int32_t f, std::uint8_t& outParity) {
        std::int32_t root = f;
        std::uint8_t total = 0;
        while (parent[static_cast<std::size_t>(root)] != root) {
            total ^= parity[static_cast<std::size_t>(root)];
            root = parent[static_cast<std::size_t>(root)];
        }
        // Second walk: point every face on the path at the root with its own total parity.
        std::uint8_t remaining = total;
        while (parent[static_cast<std::size_t>(f)] != f) {
            const std::int32_t next = parent[static_cast<std::size_t>(f)];
            const std::uint8_t own = parity[static_cast<std::size_t>(f)];
            parent[static_cast<std::size_t>(f)] = root;
            parity[static_cast<std::size_t>(f)] = remaining;
            remaining ^= own;
            f = next;
        }
        outParity = total;
        return root;
    }

    // Joins a and b so that their windings differ exactly when opposite is set. Where the two
    // are already joined the first join stands (a surface that cannot be oriented).
    void join(std::int32_t a, std::int32_t b, bool opposite) {
        std::uint8_t pa = 0, pb = 0;
        const std::int32_t ra = find(a, pa);
        const std::int32_t rb = find(b, pb);
        if (ra == rb) return;
        parent[static_cast<std::size_t>(rb)] = ra;
        parity[static_cast<std::size_t>(rb)] = static_cast<std::uint8_t>(pa ^ pb ^ (opposite ? 1 : 0));
    }
};

// Six times the signed volume of the face's fan against a reference point; the scene's cube
// gives a negative total with its faces as they are.
double faceVolume(const MeshData& mesh, const MeshFace& face, const Vec3& reference) {
    double volume = 0.0;
    const Vec3 a = mesh.vertices[static_cast<std::size_t>(face.indices[0])] - reference;
    for (std::size_t k = 1; k + 1 < face.indices.size(); ++k) {
        const Vec3 b = mesh.vertices[static_cast<std::size_t>(face.indices[k])] - reference;
        const Vec3 c = mesh.vertices[static_cast<std::size_t>(face.indices[k + 1])] - reference;
        volume += a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) + a.z * (b.x * c.y - b.y * c.x);
    }
    return volume;
}

// What decides one piece's winding, gathered over its faces.
struct PieceTally {
    bool open = false;             // some edge of it is used by one face only
    double volume = 0.0;           // six times its signed volume, faces wound like the root
    double extent = 0.0;           // largest coordinate distance from the reference point
    Vec3 reference;                // the first corner of its first face
    std::int32_t firstFace = -1;   // its lowest face index
    std::uint32_t members = 0;
    std::uint32_t opposite = 0;    // faces wound against the root
};

// True when the piece's faces are to be written against the root's winding. A closed piece
// encloses its volume as the cube does; an open or flat one keeps the winding most of its faces
// have, and on a tie the winding of its first face.
bool pieceRunsAgainstRoot(const PieceTally& piece, std::uint8_t firstFaceParity) {
    // Volumes below this count as none (a closed but flat piece), relative to the piece's size.
    const double tolerance = 1e-9 * piece.extent * piece.extent * piece.extent;
    if (!piece.open && std::fabs(piece.volume) > tolerance) return piece.volume > 0.0;
    const std::uint32_t agreeing = piece.members - piece.opposite;
    if (piece.opposite != agreeing) return piece.opposite > agreeing;
    return firstFaceParity != 0;
}

}  // namespace

std::vector<FaceExport> orientFacesOutward(const MeshData& mesh) {
    const std::size_t faceCount = mesh.faces.size();
    std::vector<FaceExport> out(faceCount, FaceExport::Skip);
    std::vector<EdgeUse> uses;
    std::size_t corners = 0;
    for (const MeshFace& face : mesh.faces) corners += face.indices.size();
    uses.reserve(corners);
    for (std::size_t f = 0; f < faceCount; ++f) {
        const MeshFace& face = mesh.faces[f];
        if (!isExportableFace(mesh, face)) continue;
        out[f] = FaceExport::Keep;
        const std::size_t n = face.indices.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t a = static_cast<std::uint32_t>(face.indices[k]);
            const std::uint32_t b = static_cast<std::uint32_t>(face.indices[k + 1 < n ? k + 1 : 0]);
            if (a != b) uses.push_back({std::min(a, b), std::max(a, b), static_cast<std::int32_t>(f), a < b});
        }
    }
    // Uses grouped by their smaller vertex (a counting sort), then each small group sorted by the
    // larger one: every shared edge becomes a run, in time close to linear.
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<std::uint32_t> groupStart(vertexCount + 1, 0);
    for (const EdgeUse& use : uses) ++groupStart[use.low + 1];
    for (std::size_t v = 0; v < vertexCount; ++v) groupStart[v + 1] += groupStart[v];
    std::vector<EdgeUse> edges(uses.size());
    {
        std::vector<std::uint32_t> next(groupStart.begin(), groupStart.end() - 1);
        for (const EdgeUse& use : uses) edges[next[use.low]++] = use;
    }
    uses = std::vector<EdgeUse>();

    // Faces sharing an edge join one piece; running the edge the same way means their windings
    // disagree. An edge only one face uses is a border: its piece is open.
    Pieces pieces(faceCount);
    std::vector<std::uint8_t> onBorder(faceCount, 0);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const auto begin = edges.begin() + groupStart[v];
        const auto end = edges.begin() + groupStart[v + 1];
        std::sort(begin, end, [](const EdgeUse& x, const EdgeUse& y) {
            return x.high != y.high ? x.high < y.high : x.face < y.face;
        });
        for (auto i = begin; i != end;) {
            auto j = i + 1;
            while (j != end && j->high == i->high) ++j;
            if (j - i == 1) onBorder[static_cast<std::size_t>(i->face)] = 1;
            for (auto k = i + 1; k != j; ++k) {
                if (k->face != i->face) pieces.join(i->face, k->face, k->forward == i->forward);
            }
            i = j;
        }
    }
    edges = std::vector<EdgeUse>();

    // Per piece, with every face wound like the piece's root: whether it has a border, its
    // volume about its first face's first corner (so where it lies does not matter), its extent
    // about that corner, and how many faces run against the root.
    std::vector<PieceTally> tally(faceCount);
    std::vector<std::uint8_t> parityOf(faceCount, 0);
    std::vector<std::int32_t> rootOf(faceCount, -1);
    for (std::size_t f = 0; f < faceCount; ++f) {
        if (out[f] == FaceExport::Skip) continue;
        std::uint8_t parity = 0;
        const std::int32_t root = pieces.find(static_cast<std::int32_t>(f), parity);
        rootOf[f] = root;
        parityOf[f] = parity;
        PieceTally& piece = tally[static_cast<std::size_t>(root)];
        const MeshFace& face = mesh.faces[f];
        if (piece.members == 0) {
            piece.firstFace = static_cast<std::int32_t>(f);
            piece.reference = mesh.vertices[static_cast<std::size_t>(face.indices[0])];
        }
        const double v = faceVolume(mesh, face, piece.reference);
        piece.volume += parity ? -v : v;
        for (std::int32_t i : face.indices) {
            const Vec3 d = mesh.vertices[static_cast<std::size_t>(i)] - piece.reference;
            piece.extent = std::max({piece.extent, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
        }
        piece.open = piece.open || onBorder[f] != 0;
        ++piece.members;
        piece.opposite += parity;
    }
    for (std::size_t f = 0; f < faceCount; ++f) {
        if (out[f] == FaceExport::Skip) continue;
        const PieceTally& piece = tally[static_cast<std::size_t>(rootOf[f])];
        const bool reverse = (parityOf[f] != 0) != pieceRunsAgainstRoot(piece, parityOf[static_cast<std::size_t>(piece.firstFace)]);
        out[f] = reverse ? FaceExport::Reverse : FaceExport::Keep;
    }
    return out;
}

}  // namespace bh
