// Sections: shared | deformers | bevel | solidify | subdivision | lattice cage and colours.
#include "modelling/modifierPreviewMeshes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modelling/modifierEntries.h"
#include "scene/fieldClamp.h"
#include "scene/meshData.h"

namespace bh {

// Each apply function stores its label as the mesh's primitive through replacePreviewMesh, so the
// stored primitive names the preview that produced the object's current mesh.
const wchar_t* const kBendPreviewLabel = L"Bend Preview Mesh";
const wchar_t* const kTwistPreviewLabel = L"Twist Preview Mesh";
const wchar_t* const kTaperPreviewLabel = L"Taper Preview Mesh";
const wchar_t* const kBevelPreviewLabel = L"Bevel Preview Mesh";
const wchar_t* const kSolidifyPreviewLabel = L"Solidify Preview Mesh";
const wchar_t* const kSubdivisionPreviewLabel = L"Subdivision Preview Mesh";

// ===== shared ====================================================================================

namespace {

// Asks for at least one vertex and one face and for both counts within the general usable limits.
// Each builder adds its own tighter limit on top of this check.
bool isShapeable(const MeshData& mesh) {
    return !mesh.vertices.empty() && !mesh.faces.empty() && mesh.vertices.size() <= kMaxUsableMeshVertices &&
           mesh.faces.size() <= kMaxUsableMeshFaces;
}

// Only Mesh and Text objects have their meshData reshaped. Every other kind is turned away before
// any builder runs, and the object stays exactly as it was.
bool isMeshOrText(const SceneObject& object) {
    return object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
}

// Builders that assemble a mesh from scratch (bevel, solidify, subdivision, cage) start here so
// the result carries the schema tag. The deformers copy the source mesh instead and keep whatever
// tag it has.
MeshData makeEmptyPreviewMesh() {
    MeshData mesh;
    mesh.schema = L"mesh-data-v1";
    return mesh;
}

// The mesh finalised on its own, as a preview object of the given kind would have it.
MeshData finalizeStandalone(MeshData mesh) {
    // finalizeMeshData works on a SceneObject, so a throwaway object holds the mesh while it is
    // finalised and the mesh is moved back out. Nothing else about the scratch object survives.
    SceneObject scratch;
    scratch.meshData = std::move(mesh);
    finalizeMeshData(scratch);
    return std::move(scratch.meshData);
}

// The deformers' frame: which coordinate runs along the axis, and where the mesh starts and
// how long it is along it.
struct AxisFrame {
    // Y is only the starting value; makeAxisFrame overwrites it with the first character of the
    // normalised axis text.
    wchar_t axis = L'Y';
    double lo = 0.0;
    // The 0.0001 floor, kept again in makeAxisFrame, stops position() from dividing by zero on a
    // mesh that is flat along the axis.
    double length = 0.0001;

    // Any letter other than X or Z reads the Y coordinate, which matches the deformers' final else
    // branches.
    double along(const Vec3& p) const { return axis == L'X' ? p.x : (axis == L'Z' ? p.z : p.y); }
    // -0.5 at the low end of the mesh, +0.5 at the high end.
    double position(const Vec3& p) const { return (along(p) - lo) / length - 0.5; }
};

// Example: a mesh spanning y from 2 to 6 on axis Y gives lo 2 and length 4, so a vertex at y 3
// sits at position (3 - 2) / 4 - 0.5 = -0.25.
AxisFrame makeAxisFrame(const MeshData& mesh, const std::wstring& axisText) {
    AxisFrame frame;
    frame.axis = normalizeModifierAxis(axisText)[0];
    const auto [lo, hi] = meshBounds(mesh);
    frame.lo = frame.along(lo);
    frame.length = std::max(frame.along(hi) - frame.lo, 0.0001);
    return frame;
}

// The deformers accept a mesh only when it is shapeable and has no more than
// kDeformerPreviewVertexLimit vertices. They never create faces, so no face limit of their own is
// needed.
bool fitsDeformer(const MeshData& mesh) {
    return isShapeable(mesh) && mesh.vertices.size() <= kDeformerPreviewVertexLimit;
}

}  // namespace

void replacePreviewMesh(SceneObject& object, MeshData mesh, const wchar_t* label) {
    object.meshData = std::move(mesh);
    object.mesh.primitive = label;
    finalizeMeshData(object);
}

// ===== deformers =================================================================================

std::optional<MeshData> makeBendPreviewMesh(const MeshData& mesh, const std::wstring& axis, double angleDegrees) {
    if (!fitsDeformer(mesh)) return std::nullopt;
    // The angle is clamped to -270..270 degrees with 45 as the default before it is turned into
    // radians.
    const double theta = degreesToRadians(clampField(angleDegrees, 45.0, -270.0, 270.0));
    // A near-zero angle would make the radius below unbounded, so such a bend returns nothing and
    // the mesh is left as it is.
    if (std::fabs(theta) < 0.0001) return std::nullopt;
    const AxisFrame frame = makeAxisFrame(mesh, axis);
    const double L = frame.length;
    const double magnitude = std::fabs(theta);
    // The radius makes the mesh's length an arc of the given angle, kept within 0.25 to 12
    // lengths. Example: length 4 at 90 degrees (about 1.571 rad) gives 4 / 1.571 ≈ 2.55, inside
    // 1..48, so it is used as is. At 1 degree, 229 is cut to 48, and the arc is then shorter than
    // the mesh.
    const double radius = std::clamp(L / magnitude, 0.25 * L, 12.0 * L);
    // The sign of the angle only picks which way the lift goes; the arc itself is built from the
    // magnitude.
    const double side = theta < 0.0 ? -1.0 : 1.0;
    MeshData out = mesh;
    for (Vec3& p : out.vertices) {
        // Each vertex's arc angle runs from -magnitude/2 at the low end to +magnitude/2 at the
        // high end, so the two ends curl symmetrically about the middle of the mesh.
        const double a = frame.position(p) * magnitude;
        // The coordinate along the axis is replaced outright, not offset. The middle of the mesh
        // (a = 0) therefore lands at 0 along the axis wherever it was before.
        const double along = radius * std::sin(a);
        // The lift is added to the cross coordinate, so each vertex keeps its own offset across
        // the bend. Example: radius 2.55 and a = 0.785 give lift 2.55 · (1 - cos 0.785) ≈ 0.75.
        const double lift = side * radius * (1.0 - std::cos(a));
        // X bends into Z, Z bends into Y, and Y (the fallback) bends into Z.
        if (frame.axis == L'X') {
            p.x = along;
            p.z += lift;
        } else if (frame.axis == L'Z') {
            p.z = along;
            p.y += lift;
        } else {
            p.y = along;
            p.z += lift;
        }
    }
    return out;
}

std::optional<MeshData> makeTwistPreviewMesh(const MeshData& mesh, const std::wstring& axis, double angleDegrees) {
    if (!fitsDeformer(mesh)) return std::nullopt;
    // Clamped to -720..720 degrees with default 90. There is no zero check here: a zero angle
    // gives cos 1 and sin 0, so the copy comes back unchanged but is still returned.
    const double theta = degreesToRadians(clampField(angleDegrees, 90.0, -720.0, 720.0));
    const AxisFrame frame = makeAxisFrame(mesh, axis);
    MeshData out = mesh;
    for (Vec3& p : out.vertices) {
        // The twist angle grows linearly along the axis, from -theta/2 at the low end to +theta/2
        // at the high end. At the default 90 degrees each end turns 45 degrees, in opposite
        // directions.
        const double a = frame.position(p) * theta;
        const double c = std::cos(a);
        const double s = std::sin(a);
        // q keeps the unrotated coordinates, because the second line of each rotation still needs
        // the value that its first line has just overwritten.
        const Vec3 q = p;
        // Each branch rotates the two cross coordinates about the coordinate axis itself, through
        // the origin rather than through the mesh's centre.
        if (frame.axis == L'X') {
            p.y = q.y * c - q.z * s;
            p.z = q.y * s + q.z * c;
        } else if (frame.axis == L'Z') {
            p.x = q.x * c - q.y * s;
            p.y = q.x * s + q.y * c;
        } else {
            p.x = q.x * c - q.z * s;
            p.z = q.x * s + q.z * c;
        }
    }
    return out;
}

std::optional<MeshData> makeTaperPreviewMesh(const MeshData& mesh, const std::wstring& axis, double strength) {
    if (!fitsDeformer(mesh)) return std::nullopt;
    // The strength is clamped to -0.85..1.5 with 0.35 as the default.
    const double k = clampField(strength, 0.35, -0.85, 1.5);
    const AxisFrame frame = makeAxisFrame(mesh, axis);
    MeshData out = mesh;
    for (Vec3& p : out.vertices) {
        // The scale factor is 1 at the middle of the mesh and changes by k over one mesh length.
        // Example: k 0.35 gives 0.825 at the low end and 1.175 at the high end; k -0.85 gives
        // 1.425 and 0.575.
        const double f = std::clamp(frame.position(p) * k + 1.0, 0.08, 4.0);
        // Only the two coordinates across the axis are scaled, and they are scaled about the
        // origin. The coordinate along the axis is left untouched.
        if (frame.axis != L'X') p.x *= f;
        if (frame.axis != L'Y') p.y *= f;
        if (frame.axis != L'Z') p.z *= f;
    }
    return out;
}

void applyBendPreview(SceneObject& object, const std::wstring& axis, double angleDegrees) {
    // The object is left exactly as it was when its kind is neither Mesh nor Text or when the
    // builder returns nothing. Otherwise the shaped mesh replaces its mesh, is labelled and is
    // finalised.
    if (!isMeshOrText(object)) return;
    if (auto mesh = makeBendPreviewMesh(object.meshData, axis, angleDegrees)) {
        replacePreviewMesh(object, std::move(*mesh), kBendPreviewLabel);
    }
}

void applyTwistPreview(SceneObject& object, const std::wstring& axis, double angleDegrees) {
    if (!isMeshOrText(object)) return;
    if (auto mesh = makeTwistPreviewMesh(object.meshData, axis, angleDegrees)) {
        replacePreviewMesh(object, std::move(*mesh), kTwistPreviewLabel);
    }
}

void applyTaperPreview(SceneObject& object, const std::wstring& axis, double strength) {
    if (!isMeshOrText(object)) return;
    if (auto mesh = makeTaperPreviewMesh(object.meshData, axis, strength)) {
        replacePreviewMesh(object, std::move(*mesh), kTaperPreviewLabel);
    }
}

// ===== bevel =====================================================================================

std::optional<MeshData> makeBevelPreviewMesh(const MeshData& mesh, double amount) {
    // Both the vertex count and the face count are capped, because every face adds as many
    // vertices as it has corners plus one face per corner.
    if (!isShapeable(mesh) || mesh.vertices.size() > kBevelPreviewLimit || mesh.faces.size() > kBevelPreviewLimit) {
        return std::nullopt;
    }
    // The amount is the fraction of the way to the face centroid, clamped to 0.01..0.42 with
    // default 0.08.
    const double a = clampField(amount, 0.08, 0.01, 0.42);
    const std::size_t n = mesh.vertices.size();
    MeshData out = makeEmptyPreviewMesh();
    // The original vertices keep their indices, so each side quad can name its outer corners by
    // source index. The inset copies are appended after them.
    out.vertices = mesh.vertices;
    std::vector<std::int32_t> inner;
    for (const MeshFace& face : mesh.faces) {
        const std::size_t corners = face.indices.size();
        // Faces with fewer than three corners are dropped; they have no interior to inset.
        if (corners < 3) continue;
        // A face with an index out of range contributes nothing (and leaves no stray vertices).
        if (!std::all_of(face.indices.begin(), face.indices.end(),
                         [&](std::int32_t i) { return isIndexInRange(i, n); })) {
            continue;
        }
        const Vec3 c = faceCentroid(mesh, face);
        inner.clear();
        for (std::int32_t index : face.indices) {
            const Vec3& p = mesh.vertices[static_cast<std::size_t>(index)];
            // The inset vertex's index is the size of out.vertices before the push, that is, the
            // slot it is about to take.
            inner.push_back(static_cast<std::int32_t>(out.vertices.size()));
            // Example: with a = 0.08, a corner 10 units from the centroid ends up 9.2 units from
            // it. Each face gets its own inset copies, so neighbouring faces share no inset
            // vertices.
            out.vertices.push_back(p + (c - p) * a);
        }
        // The inset face lists its corners in the source face's order, and so keeps the source
        // face's winding.
        out.faces.push_back(makeMeshFace(inner, face.materialIndex));
        for (std::size_t k = 0; k < corners; ++k) {
            const std::size_t k1 = (k + 1) % corners;
            // Side k runs along the source edge k → k+1 and back along the inset edge. Example: a
            // triangle becomes 1 inset face plus 3 side quads and adds 3 vertices.
            out.faces.push_back(
                makeMeshFace({face.indices[k], face.indices[k1], inner[k1], inner[k]}, face.materialIndex));
        }
    }
    // out.vertices always holds the source's non-empty vertex list, so this returns nothing only
    // when every face was skipped.
    if (out.vertices.empty() || out.faces.empty()) return std::nullopt;
    return out;
}

void applyBevelPreview(SceneObject& object, double amount) {
    if (!isMeshOrText(object)) return;
    if (auto mesh = makeBevelPreviewMesh(object.meshData, amount)) {
        replacePreviewMesh(object, std::move(*mesh), kBevelPreviewLabel);
    }
}

// ===== solidify ==================================================================================

namespace {

// Every vertex's normal in one pass over the faces: the normalised sum of the outward normals
// of the faces that use it (each face once), or the direction from the mesh centroid where
// that sum vanishes. The same values vertexNormal gives one vertex at a time.
std::vector<Vec3> computeVertexNormals(const MeshData& mesh) {
    const std::size_t n = mesh.vertices.size();
    const Vec3 centroid = meshCentroid(mesh);
    std::vector<Vec3> sums(n);
    // lastFace records the face that last added to each vertex. A face that lists a vertex twice
    // therefore adds its normal only once; the maximum size_t value stands for none yet.
    std::vector<std::size_t> lastFace(n, static_cast<std::size_t>(-1));
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const MeshFace& face = mesh.faces[f];
        bool anyInRange = false;
        for (std::int32_t index : face.indices) anyInRange = anyInRange || isIndexInRange(index, n);
        // A face with no in-range index is skipped entirely, so it neither computes a normal nor
        // touches any sum.
        if (!anyInRange) continue;
        Vec3 normal = faceNormal(mesh, face);
        const Vec3 d = faceCentroid(mesh, face) - centroid;
        // The face normal is flipped when it points back toward the mesh centroid, judged from the
        // face centroid. A face centred almost on the mesh centroid keeps the normal it was given.
        if (length(d) > 1e-6 && dot(normal, d) < 0.0) normal = normal * -1.0;
        normal = normalizeVec3(normal);
        for (std::int32_t index : face.indices) {
            if (!isIndexInRange(index, n)) continue;
            const auto v = static_cast<std::size_t>(index);
            if (lastFace[v] == f) continue;
            lastFace[v] = f;
            sums[v] = sums[v] + normal;
        }
    }
    std::vector<Vec3> normals(n);
    for (std::size_t v = 0; v < n; ++v) {
        // A vertex whose face normals cancel out, or that no face uses, falls back to the
        // direction from the mesh centroid. At the centroid itself it falls back to +Y.
        if (length(sums[v]) > 1e-6) {
            normals[v] = normalizeVec3(sums[v]);
        } else {
            const Vec3 d = mesh.vertices[v] - centroid;
            normals[v] = length(d) <= 1e-6 ? Vec3{0.0, 1.0, 0.0} : normalizeVec3(d);
        }
    }
    return normals;
}

// Orders the pair so that (a, b) and (b, a) give the same key, with the smaller index in the high
// 32 bits. Example: edgeKey(5, 2) = edgeKey(2, 5) = (2 << 32) | 5.
std::uint64_t edgeKey(std::int32_t a, std::int32_t b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// How many faces use each edge, and the direction the first of them walks it.
struct EdgeUse {
    // The number of distinct faces that walk this edge; 2 or more marks an interior edge.
    std::int32_t faces = 0;
    // from and to are the endpoints in the order the first face that uses the edge walks it.
    std::int32_t from = 0;
    std::int32_t to = 0;
};

std::unordered_map<std::uint64_t, EdgeUse> countEdgeUses(const MeshData& mesh) {
    std::unordered_map<std::uint64_t, EdgeUse> uses;
    // Reserved from the edge list's size plus a quarter, so the map rarely rehashes while faces
    // add their edges.
    uses.reserve(mesh.edges.size() + mesh.edges.size() / 4 + 16);
    const std::size_t n = mesh.vertices.size();
    std::vector<std::uint64_t> seenInFace;
    for (const MeshFace& face : mesh.faces) {
        const std::size_t k = face.indices.size();
        if (k < 2) continue;
        seenInFace.clear();
        for (std::size_t i = 0; i < k; ++i) {
            const std::int32_t a = face.indices[i];
            const std::int32_t b = face.indices[(i + 1) % k];
            // Degenerate edges (a == b) and edges with an out-of-range end are not counted.
            if (a == b || !isIndexInRange(a, n) || !isIndexInRange(b, n)) continue;
            const std::uint64_t key = edgeKey(a, b);
            // A face counts once per edge even when it walks the edge twice.
            if (std::find(seenInFace.begin(), seenInFace.end(), key) != seenInFace.end()) continue;
            seenInFace.push_back(key);
            EdgeUse& use = uses[key];
            // Only the first face to reach an edge sets its direction; later faces only raise the
            // count.
            if (use.faces == 0) {
                use.from = a;
                use.to = b;
            }
            ++use.faces;
        }
    }
    return uses;
}

}  // namespace

std::optional<MeshData> makeSolidifyPreviewMesh(const MeshData& mesh, double thickness, double offset) {
    if (!isShapeable(mesh) || mesh.vertices.size() > kSolidifyPreviewLimit || mesh.faces.size() > kSolidifyPreviewLimit) {
        return std::nullopt;
    }
    // The sign of the thickness is dropped and the magnitude kept within 0.01..2. The wide
    // clampField range mainly supplies the 0.12 default.
    const double t = std::clamp(std::fabs(clampField(thickness, 0.12, -1e9, 1e9)), 0.01, 2.0);
    const double o = clampField(offset, 0.0, -1.0, 1.0);
    // The offset splits the thickness between the two shells: o = 0 puts half inside and half
    // outside, o = 1 puts all of it outside and o = -1 all of it inside. Example: t 0.12 and o 0.5
    // give dIn -0.03 and dOut 0.09.
    const double dIn = -(1.0 - o) * t / 2.0;
    const double dOut = (1.0 + o) * t / 2.0;
    const std::size_t n = mesh.vertices.size();
    // Outer-shell vertex i sits at index i + shift, and shift equals n.
    const auto shift = static_cast<std::int32_t>(n);
    const std::vector<Vec3> normals = computeVertexNormals(mesh);

    MeshData out = makeEmptyPreviewMesh();
    out.vertices.reserve(2 * n);
    // The first n vertices are the inner shell and the next n the outer, both built in source
    // order.
    for (std::size_t i = 0; i < n; ++i) out.vertices.push_back(mesh.vertices[i] + normals[i] * dIn);
    for (std::size_t i = 0; i < n; ++i) out.vertices.push_back(mesh.vertices[i] + normals[i] * dOut);

    std::vector<std::int32_t> kept;
    for (const MeshFace& face : mesh.faces) {
        kept.clear();
        for (std::int32_t index : face.indices) {
            if (isIndexInRange(index, n)) kept.push_back(index);
        }
        // Unlike bevel, out-of-range corners are dropped here rather than the whole face; a face
        // is lost only when fewer than three corners remain.
        if (kept.size() < 3) continue;
        // The inner shell is written in reverse corner order, so it faces the opposite way from
        // the outer shell.
        out.faces.push_back(makeMeshFace(std::vector<std::int32_t>(kept.rbegin(), kept.rend()), face.materialIndex));
        std::vector<std::int32_t> outer = kept;
        // The outer shell keeps the source winding and only shifts its indices to the outer
        // copies.
        for (std::int32_t& index : outer) index += shift;
        out.faces.push_back(makeMeshFace(std::move(outer), face.materialIndex));
    }

    // A rim closes every boundary edge (used by at most one face), walking the edge the way its
    // face does so that the rim's winding agrees with the two shells it joins.
    const std::unordered_map<std::uint64_t, EdgeUse> uses = countEdgeUses(mesh);
    for (const MeshEdge& edge : mesh.edges) {
        if (!isIndexInRange(edge[0], n) || !isIndexInRange(edge[1], n)) continue;
        std::int32_t a = edge[0];
        std::int32_t b = edge[1];
        const auto found = uses.find(edgeKey(a, b));
        // An edge that no face uses is absent from the map, so it still gets a rim in its stored
        // order. An edge of exactly one face takes that face's direction, and an edge shared by
        // two or more faces gets no rim.
        if (found != uses.end()) {
            if (found->second.faces > 1) continue;
            a = found->second.from;
            b = found->second.to;
        }
        // The rim runs a → b on the inner shell and back b' → a' on the outer. It takes material 0
        // because an edge carries no face material.
        out.faces.push_back(makeMeshFace({a, b, b + shift, a + shift}, 0));
    }
    if (out.vertices.empty() || out.faces.empty()) return std::nullopt;
    return out;
}

void applySolidifyPreview(SceneObject& object, double thickness, double offset) {
    if (!isMeshOrText(object)) return;
    if (auto mesh = makeSolidifyPreviewMesh(object.meshData, thickness, offset)) {
        replacePreviewMesh(object, std::move(*mesh), kSolidifyPreviewLabel);
    }
}

// ===== subdivision ===============================================================================

namespace {

// One subdivision step, not yet finalised (see subdivideMeshOnce).
MeshData subdivideWithoutFinalizing(const MeshData& mesh, double smoothness) {
    MeshData out = makeEmptyPreviewMesh();
    // An empty input still yields an empty mesh that carries the schema tag.
    if (mesh.vertices.empty() || mesh.faces.empty()) return out;
    // The smoothness is clamped to 0..1 with default 0.65.
    const double s = clampField(smoothness, 0.65, 0.0, 1.0);
    const std::size_t n = mesh.vertices.size();

    // Original vertices first, so they keep their indices, pulled toward their neighbours' mean.
    std::vector<Vec3> neighbourSum(n);
    std::vector<std::int32_t> neighbourCount(n, 0);
    // Neighbours come only from the edge list, so each listed edge counts once for each end, and a
    // duplicated edge counts twice.
    for (const MeshEdge& edge : mesh.edges) {
        if (!isIndexInRange(edge[0], n) || !isIndexInRange(edge[1], n)) continue;
        const auto a = static_cast<std::size_t>(edge[0]);
        const auto b = static_cast<std::size_t>(edge[1]);
        neighbourSum[a] = neighbourSum[a] + mesh.vertices[b];
        neighbourSum[b] = neighbourSum[b] + mesh.vertices[a];
        ++neighbourCount[a];
        ++neighbourCount[b];
    }
    // w is the weight of the neighbour mean: 0.18 at smoothness 1 and 0.117 at the default 0.65.
    // Example: a vertex at 0 whose neighbour mean is 1 moves to 0.117.
    const double w = 0.18 * s;
    // Reserved for the original vertices plus, at most, one face point for each face and one edge
    // point for each edge.
    out.vertices.reserve(n + mesh.faces.size() + mesh.edges.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh.vertices[i];
        // Isolated vertices and a smoothness of about zero leave the original position as it is.
        if (neighbourCount[i] > 0 && s > 0.0001) {
            const Vec3 mean = neighbourSum[i] * (1.0 / neighbourCount[i]);
            out.vertices.push_back(mean * w + p * (1.0 - w));
        } else {
            out.vertices.push_back(p);
        }
    }

    // Edge points are shared by the two faces of an edge.
    std::unordered_map<std::uint64_t, std::int32_t> edgePoints;
    edgePoints.reserve(mesh.edges.size() + mesh.edges.size() / 4 + 16);
    // emplace stores the index the midpoint is about to take, and the point is pushed only on
    // first insertion, so the two always agree. The midpoint uses the source positions, not the
    // smoothed ones.
    const auto ensureEdgePoint = [&](std::int32_t a, std::int32_t b) {
        const auto inserted = edgePoints.emplace(edgeKey(a, b), static_cast<std::int32_t>(out.vertices.size()));
        if (inserted.second) {
            const Vec3& pa = mesh.vertices[static_cast<std::size_t>(a)];
            const Vec3& pb = mesh.vertices[static_cast<std::size_t>(b)];
            out.vertices.push_back((pa + pb) * 0.5);
        }
        return inserted.first->second;
    };

    std::vector<std::int32_t> ring;  // ring[k]: the edge point between corners k and k + 1
    out.faces.reserve(mesh.faces.size() * 4);
    for (const MeshFace& face : mesh.faces) {
        const FaceIndexList& idx = face.indices;
        const std::size_t k = idx.size();
        // Faces with fewer than three corners or that fail isValidFace add nothing, not even a
        // face point.
        if (k < 3 || !isValidFace(mesh, face)) continue;
        // The face point is appended before the face's edge points, so its index is the current
        // vertex count.
        const auto facePoint = static_cast<std::int32_t>(out.vertices.size());
        out.vertices.push_back(faceCentroid(mesh, face));
        ring.assign(k, 0);
        // Appended in the order corner 0 meets them: its next edge, then its previous edge.
        ring[0] = ensureEdgePoint(idx[0], idx[1]);
        ring[k - 1] = ensureEdgePoint(idx[k - 1], idx[0]);
        for (std::size_t c = 1; c + 1 < k; ++c) ring[c] = ensureEdgePoint(idx[c], idx[c + 1]);
        // Each quad keeps the source face's winding, so no orientation pass is needed.
        for (std::size_t c = 0; c < k; ++c) {
            const std::int32_t v = idx[c];
            const std::int32_t next = ring[c];
            const std::int32_t prev = ring[(c + k - 1) % k];
            // Corner c's quad runs from the corner to the edge point after it, then the face
            // point, then the edge point before it. Example: a quad face becomes 4 quads and a
            // triangle 3.
            out.faces.push_back(makeMeshFace({v, next, facePoint, prev}, face.materialIndex));
        }
    }
    return out;
}

}  // namespace

MeshData subdivideMeshOnce(const MeshData& mesh, double smoothness) {
    return finalizeStandalone(subdivideWithoutFinalizing(mesh, smoothness));
}

std::optional<MeshData> makeSubdivisionPreviewMesh(const MeshData& mesh, std::int32_t levels, double smoothness) {
    if (!isShapeable(mesh)) return std::nullopt;
    // Levels are clamped to 0..3, and zero or fewer levels returns nothing.
    const std::int32_t lv = std::clamp(levels, 0, 3);
    if (lv < 1) return std::nullopt;
    // The smoothness is clamped here once and passed down to every level.
    const double s = clampField(smoothness, 0.65, 0.0, 1.0);
    MeshData current = mesh;
    for (std::int32_t level = 0; level < lv; ++level) {
        // Refinement stops before a level whose input is already over the limit and keeps what it
        // has. If the source itself is over the limit, the returned mesh is the unchanged copy.
        if (current.vertices.size() > kSubdivisionStepLimit || current.faces.size() > kSubdivisionStepLimit) break;
        MeshData next = subdivideWithoutFinalizing(current, s);
        if (next.vertices.empty() || next.faces.empty()) break;
        // The next level reads this one's edges; the last level is finalised once by the caller.
        current = level + 1 < lv ? finalizeStandalone(std::move(next)) : std::move(next);
    }
    // This triggers only when the copied source was empty, since a failed step breaks out before
    // replacing current.
    if (current.vertices.empty() || current.faces.empty()) return std::nullopt;
    return current;
}

void applySubdivisionPreview(SceneObject& object, std::int32_t levels, double smoothness) {
    if (!isMeshOrText(object)) return;
    if (auto mesh = makeSubdivisionPreviewMesh(object.meshData, levels, smoothness)) {
        replacePreviewMesh(object, std::move(*mesh), kSubdivisionPreviewLabel);
    }
}

// ===== lattice cage and colours ==================================================================

SceneObject buildLatticeCagePreview(const SceneObject& object, std::int32_t cells) {
    // Uses the object's own mesh data as the source of the bounds.
    return buildLatticeCagePreview(object, object.meshData, cells);
}

SceneObject buildLatticeCagePreview(const SceneObject& object, const MeshData& sourceMesh, std::int32_t cells) {
    // The cage starts as a full copy of the object and then overrides its identity, kind,
    // modifiers, colour and mesh.
    SceneObject cage = object;
    cage.id = object.id + L"-lattice-cage-preview";
    cage.name = object.name + L" Lattice Cage Preview";
    cage.kind = ObjectKind::Mesh;
    // With the modifier stack cleared, the cage is shown as the bare box.
    cage.modifierStack.clear();
    setPreviewColor(cage, 88, 230, 255);

    const auto [lo, hi] = meshBounds(sourceMesh);
    // Each side is padded by 8 % of the extent on that axis, with a minimum of 0.08, so a flat
    // mesh still gets a box with depth. Example: x spanning 0..10 is padded by 0.8 on each side.
    const Vec3 pad{std::max((hi.x - lo.x) * 0.08, 0.08), std::max((hi.y - lo.y) * 0.08, 0.08),
                   std::max((hi.z - lo.z) * 0.08, 0.08)};
    const Vec3 a = lo - pad;
    const Vec3 b = hi + pad;
    MeshData mesh = makeEmptyPreviewMesh();
    // Vertices 0–3 form the low-z square and 4–7 the high-z square, in the same order around the
    // box.
    mesh.vertices = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                     {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    for (const std::vector<std::int32_t>& quad : std::vector<std::vector<std::int32_t>>{
             {0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}}) {
        mesh.faces.push_back(makeMeshFace(quad, 0));
    }
    replacePreviewMesh(cage, std::move(mesh), L"Lattice Placeholder Cage");
    return cage;
}

namespace {

// Applies the same change to the base material and to each material slot, in that order.
template <typename Paint>
void paintEveryMaterial(SceneObject& object, Paint paint) {
    paint(object.material);
    for (Material& slot : object.materialSlots) paint(slot);
}

}  // namespace

void setPreviewColor(SceneObject& object, std::int32_t r, std::int32_t g, std::int32_t b) {
    paintEveryMaterial(object, [&](Material& m) {
        m.r = r;
        m.g = g;
        m.b = b;
    });
}

void addPreviewTint(SceneObject& object, std::int32_t r, std::int32_t g, std::int32_t b) {
    // Summed in 64 bits: a channel read from a file may hold any 32-bit value.
    const auto add = [](std::int32_t channel, std::int32_t tint) {
        // Example: channel 200 with tint 80 sums to 280 and is capped at 255. Only the top of the
        // range is capped.
        return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(channel) + tint, 255));
    };
    paintEveryMaterial(object, [&](Material& m) {
        m.r = add(m.r, r);
        m.g = add(m.g, g);
        m.b = add(m.b, b);
    });
}

}  // namespace bh
