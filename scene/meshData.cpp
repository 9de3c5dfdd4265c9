// Sections: equality | derived data (finalizeMeshData, buildMeshEdges) | geometry queries |
// face tests | object-level queries | triangle count.
#include "scene/meshData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "scene/appState.h"
#include "scene/documentRecords.h"
#include "scene/hierarchy.h"
#include "scene/numberText.h"

namespace bh {

// ===== equality ==================================================================================

bool operator==(const MeshFace& a, const MeshFace& b) {
    // Compares corners, UV corners and slot only, so two faces with the same corners in another
    // rotation are unequal.
    return std::tie(a.indices, a.uvIndices, a.materialIndex) ==
           std::tie(b.indices, b.uvIndices, b.materialIndex);
}
bool operator!=(const MeshFace& a, const MeshFace& b) { return !(a == b); }

bool operator==(const MeshData& a, const MeshData& b) {
    // Every field takes part, derived ones included, so equal primary lists still compare unequal
    // until both meshes are finalised the same way.
    return std::tie(a.schema, a.vertices, a.edges, a.faces, a.normals, a.uvs, a.uvPlaceholders,
                    a.faceMaterialIndices, a.boundsMin, a.boundsMax, a.normalsValid, a.boundsValid,
                    a.uvsValid, a.uvPlaceholderValid, a.degenerateFaces, a.validation) ==
           std::tie(b.schema, b.vertices, b.edges, b.faces, b.normals, b.uvs, b.uvPlaceholders,
                    b.faceMaterialIndices, b.boundsMin, b.boundsMax, b.normalsValid, b.boundsValid,
                    b.uvsValid, b.uvPlaceholderValid, b.degenerateFaces, b.validation);
}

// uvIndices is left empty, so a mesh holding such a face gets uvsValid false on its next
// finalizeMeshData.
MeshFace makeMeshFace(std::vector<std::int32_t> indices, std::int32_t materialIndex) {
    MeshFace face;
    face.indices = std::move(indices);
    face.materialIndex = materialIndex;
    return face;
}

bool operator!=(const MeshData& a, const MeshData& b) { return !(a == b); }

// ===== derived data ==============================================================================

namespace {

double clampUnit(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Saturates at the int32 maximum instead of wrapping when narrowing a size.
std::int32_t sizeAsInt32(std::size_t n) {
    return n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(n);
}

// True when the face has three corners and the first three name vertices of the mesh.
bool hasFirstThreeCorners(const MeshData& mesh, const MeshFace& face) {
    if (face.indices.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!isIndexInRange(face.indices[i], mesh.vertices.size())) return false;
    }
    return true;
}

// Cross product of the first two edges from the first corner; the three corners are in range.
Vec3 firstCornerCross(const MeshData& mesh, const MeshFace& face) {
    // Precondition: hasFirstThreeCorners holds, since the indices are used unchecked.
    const Vec3& p0 = mesh.vertices[static_cast<std::size_t>(face.indices[0])];
    const Vec3& p1 = mesh.vertices[static_cast<std::size_t>(face.indices[1])];
    const Vec3& p2 = mesh.vertices[static_cast<std::size_t>(face.indices[2])];
    // The direction follows the winding of the first three corners, and the length is twice the
    // area of that triangle.
    return cross(p1 - p0, p2 - p0);
}

}  // namespace

void buildMeshEdges(MeshData& mesh) {
    mesh.edges.clear();
    // With no faces the edge list simply stays empty.
    if (mesh.faces.empty()) return;
    std::size_t corners = 0;
    for (const MeshFace& face : mesh.faces) corners += face.indices.size();
    // Rounds up. For example, 400000 corners give (400000 + 179999) / 180000 = 3, so only every
    // third corner is considered.
    const std::size_t stride =
        corners <= kEdgeCornerBudget ? 1 : (corners + kEdgeCornerBudget - 1) / kEdgeCornerBudget;
    const std::size_t vertexCount = mesh.vertices.size();

    // Calls visit(a, b) with a < b for every considered corner edge, in corner order.
    const auto forEachCornerEdge = [&](auto visit) {
        std::size_t corner = 0;
        for (const MeshFace& face : mesh.faces) {
            const std::size_t k = face.indices.size();
            // Faces with fewer than two corners yield no edge.
            if (k < 2) continue;
            for (std::size_t i = 0; i < k; ++i, ++corner) {
                // The corner counter runs across all faces, so sampling is global and not per
                // face.
                if (stride != 1 && corner % stride != 0) continue;
                std::int32_t a = face.indices[i];
                // Wraps to close the loop: a quad [0,1,2,3] yields 0-1, 1-2, 2-3 and 3-0.
                std::int32_t b = face.indices[(i + 1) % k];
                // Repeated consecutive corners and out-of-range indices make no edge.
                if (a == b || !isIndexInRange(a, vertexCount) || !isIndexInRange(b, vertexCount)) continue;
                // Ordering both ends lets (a, b) and (b, a) be recognised as one edge.
                if (b < a) std::swap(a, b);
                visit(a, b);
            }
        }
    };

    // The corner edges bucketed by their smaller vertex (in corner order within a bucket), so
    // that repeats are found with one stamp per vertex instead of a hash lookup per corner.
    std::vector<std::uint32_t> bucketStart(vertexCount + 1, 0);
    std::size_t total = 0;
    // First pass: counts edges per smaller vertex, stored one place ahead so the prefix sum below
    // yields start offsets.
    forEachCornerEdge([&](std::int32_t a, std::int32_t) {
        ++bucketStart[static_cast<std::size_t>(a) + 1];
        ++total;
    });
    // Prefix sum. For example, counts 2, 0, 3 for vertices 0..2 give starts 0, 2, 2, 5.
    for (std::size_t v = 0; v < vertexCount; ++v) bucketStart[v + 1] += bucketStart[v];
    std::vector<std::int32_t> bucketOther(total);
    std::vector<std::uint32_t> bucketOrdinal(total);
    {
        // Per-bucket write cursors, starting at each bucket's offset.
        std::vector<std::uint32_t> fill(bucketStart.begin(), bucketStart.end() - 1);
        std::uint32_t ordinal = 0;
        // Second pass, in the same traversal order as the first, so each slot learns its edge's
        // ordinal, which is its position in the third pass.
        forEachCornerEdge([&](std::int32_t a, std::int32_t b) {
            const std::uint32_t slot = fill[static_cast<std::size_t>(a)]++;
            bucketOther[slot] = b;
            bucketOrdinal[slot] = ordinal++;
        });
    }
    // Marks, by ordinal, the first occurrence of each distinct edge.
    std::vector<char> first(total, 0);
    // stamp[b] == a means edge (a, b) was already met in bucket a. The value -1 matches no vertex,
    // so every first sighting is taken.
    std::vector<std::int32_t> stamp(vertexCount, -1);
    std::size_t distinct = 0;
    for (std::size_t a = 0; a < vertexCount; ++a) {
        for (std::uint32_t slot = bucketStart[a]; slot < bucketStart[a + 1]; ++slot) {
            const auto b = static_cast<std::size_t>(bucketOther[slot]);
            // Slots within a bucket are in corner order, so the occurrence kept is always the
            // earliest one.
            if (stamp[b] == static_cast<std::int32_t>(a)) continue;
            stamp[b] = static_cast<std::int32_t>(a);
            first[bucketOrdinal[slot]] = 1;
            ++distinct;
        }
    }
    mesh.edges.reserve(distinct);
    std::size_t ordinal = 0;
    // Third pass: the same traversal emits each distinct edge at its first appearance, so edge
    // order follows the face loops.
    forEachCornerEdge([&](std::int32_t a, std::int32_t b) {
        if (first[ordinal++]) mesh.edges.push_back({a, b});
    });
}

void finalizeMeshData(SceneObject& object) {
    MeshData& mesh = object.meshData;
    // Edges are rebuilt first, so the edge count in the summary and the validation text is
    // current.
    buildMeshEdges(mesh);
    mesh.normals.clear();
    mesh.faceMaterialIndices.clear();
    mesh.uvPlaceholders.clear();
    mesh.degenerateFaces = 0;
    // Bounds are valid exactly when there is at least one vertex.
    mesh.boundsValid = !mesh.vertices.empty();
    mesh.normalsValid = false;
    mesh.uvsValid = false;
    mesh.uvPlaceholderValid = false;

    if (!mesh.vertices.empty()) {
        // Seeded from the first vertex rather than zeros, so a mesh lying wholly off the origin
        // does not stretch its box to include it.
        mesh.boundsMin = mesh.vertices.front();
        mesh.boundsMax = mesh.vertices.front();
        mesh.uvPlaceholders.reserve(mesh.vertices.size());
        for (const Vec3& v : mesh.vertices) {
            mesh.boundsMin = {std::min(mesh.boundsMin.x, v.x), std::min(mesh.boundsMin.y, v.y),
                              std::min(mesh.boundsMin.z, v.z)};
            mesh.boundsMax = {std::max(mesh.boundsMax.x, v.x), std::max(mesh.boundsMax.y, v.y),
                              std::max(mesh.boundsMax.z, v.z)};
            // Planar placeholder from x and z, shifted by 0.5 and clamped. For example, vertex
            // (0.2, y, -0.7) maps to (0.7, 0).
            mesh.uvPlaceholders.push_back({clampUnit(v.x + 0.5), clampUnit(v.z + 0.5)});
        }
        mesh.uvPlaceholderValid = true;
    }

    // Starts true only when UVs and faces exist. Any face with a UV list of another length, or an
    // out-of-range UV index, clears it for the whole mesh.
    bool uvFlag = !mesh.uvs.empty() && !mesh.faces.empty();
    const std::size_t vertexCount = mesh.vertices.size();
    mesh.normals.reserve(mesh.faces.size());
    mesh.faceMaterialIndices.reserve(mesh.faces.size());
    for (const MeshFace& face : mesh.faces) {
        mesh.faceMaterialIndices.push_back(face.materialIndex);
        // Stricter than hasFirstThreeCorners: every corner must be in range, not just the first
        // three.
        bool wellFormed = face.indices.size() >= 3;
        for (std::int32_t index : face.indices) {
            if (!isIndexInRange(index, vertexCount)) wellFormed = false;
        }
        if (face.uvIndices.size() != face.indices.size()) uvFlag = false;
        for (std::int32_t uv : face.uvIndices) {
            if (!isIndexInRange(uv, mesh.uvs.size())) uvFlag = false;
        }
        Vec3 normal{0.0, 1.0, 0.0};
        // The same test as isZeroAreaFace, with the cross product made once.
        const Vec3 c = wellFormed ? firstCornerCross(mesh, face) : Vec3{};
        const double len = length(c);
        // Collinear or coincident first corners give a cross length at or below 1e-6; the face
        // then keeps the up normal and is counted.
        if (len <= 1e-6) {
            ++mesh.degenerateFaces;
        } else {
            normal = {c.x / len, c.y / len, c.z / len};
        }
        // One normal is pushed per face in every case, so normalsValid turns on the degenerate
        // count alone.
        mesh.normals.push_back(normal);
    }
    mesh.normalsValid = mesh.degenerateFaces == 0 && mesh.normals.size() == mesh.faces.size();
    mesh.uvsValid = uvFlag;

    // The summary counts saturate at the int32 maximum for oversized lists.
    object.mesh.vertices = sizeAsInt32(mesh.vertices.size());
    object.mesh.edges = sizeAsInt32(mesh.edges.size());
    object.mesh.faces = sizeAsInt32(mesh.faces.size());

    // Reads "valid" when every face has in-range UV corners, "none" when there are no UVs, and
    // "invalid" otherwise.
    const wchar_t* uvState = mesh.uvsValid ? L" valid" : (mesh.uvs.empty() ? L" none" : L" invalid");
    std::wstring text = L"MeshData v1 | vertices " + formatInteger(mesh.vertices.size()) +
                        L" | edges " + formatInteger(mesh.edges.size()) + L" | faces " +
                        formatInteger(mesh.faces.size()) + L" | normals " +
                        formatInteger(mesh.normals.size()) + L" | UVs " +
                        formatInteger(mesh.uvs.size()) + uvState + L" | UV placeholders " +
                        formatInteger(mesh.uvPlaceholders.size());
    if (mesh.degenerateFaces > 0) {
        text += L" | warning: degenerate faces " + formatInteger(mesh.degenerateFaces);
    } else {
        text += L" | valid topology seed";
    }
    mesh.validation = std::move(text);
}

// ===== geometry queries ==========================================================================

Vec3 meshCentroid(const MeshData& mesh) {
    // The centroid is the plain mean of the vertex positions, unweighted by area.
    if (mesh.vertices.empty()) return {};
    Vec3 sum;
    for (const Vec3& v : mesh.vertices) sum = sum + v;
    return sum * (1.0 / static_cast<double>(mesh.vertices.size()));
}

Vec3 faceCentroid(const MeshData& mesh, const MeshFace& face) {
    Vec3 sum;
    std::size_t count = 0;
    for (std::int32_t index : face.indices) {
        // Out-of-range corners are skipped and are not counted in the mean.
        if (!isIndexInRange(index, mesh.vertices.size())) continue;
        sum = sum + mesh.vertices[static_cast<std::size_t>(index)];
        ++count;
    }
    if (count == 0) return {};
    return sum * (1.0 / static_cast<double>(count));
}

Vec3 faceNormal(const MeshData& mesh, const MeshFace& face) {
    // Short or out-of-range faces get the up vector rather than a computed normal.
    if (!hasFirstThreeCorners(mesh, face)) return {0.0, 1.0, 0.0};
    return normalizeVec3(firstCornerCross(mesh, face));
}

Vec3 outwardFaceNormal(const MeshData& mesh, const MeshFace& face) {
    Vec3 normal = faceNormal(mesh, face);
    // The direction from the mesh centroid to the face centroid decides the side.
    const Vec3 d = faceCentroid(mesh, face) - meshCentroid(mesh);
    // Flips the normal when it points back toward the centroid; for example, (0,-1,0) with d =
    // (0,2,0) becomes (0,1,0). When the two centroids coincide, the normal is left as it is.
    if (length(d) > 1e-6 && dot(normal, d) < 0.0) normal = normal * -1.0;
    return normalizeVec3(normal);
}

Vec3 directionFromMeshCentroid(const MeshData& mesh, const Vec3& point) {
    const Vec3 d = point - meshCentroid(mesh);
    if (length(d) <= 1e-6) return {0.0, 1.0, 0.0};
    return normalizeVec3(d);
}

// Scans every face and recomputes centroids for each match, so one call costs far more than one
// face.
Vec3 vertexNormal(const MeshData& mesh, std::int32_t vertex) {
    if (!isIndexInRange(vertex, mesh.vertices.size())) return {0.0, 1.0, 0.0};
    Vec3 sum;
    for (const MeshFace& face : mesh.faces) {
        if (std::find(face.indices.begin(), face.indices.end(), vertex) != face.indices.end()) {
            sum = sum + outwardFaceNormal(mesh, face);
        }
    }
    // Opposite normals can cancel, for example on a flat sheet seen from both sides; the vertex's
    // direction from the centroid is then used instead.
    if (length(sum) <= 1e-6) {
        return directionFromMeshCentroid(mesh, mesh.vertices[static_cast<std::size_t>(vertex)]);
    }
    return normalizeVec3(sum);
}

// ===== face tests ================================================================================

bool isValidFace(const FaceIndexList& indices, std::size_t vertexCount) {
    if (indices.size() < 3) return false;
    for (std::int32_t index : indices) {
        if (!isIndexInRange(index, vertexCount)) return false;
    }
    // Faces are small: their corners are sorted on the stack, without an allocation per face.
    if (indices.size() <= 64) {
        // Left uninitialised; only the first size() entries are copied, sorted and read.
        std::array<std::int32_t, 64> distinct;
        std::copy(indices.begin(), indices.end(), distinct.begin());
        const auto end = distinct.begin() + static_cast<std::ptrdiff_t>(indices.size());
        std::sort(distinct.begin(), end);
        // Counts distinct vertices after sort and unique: [0,1,1,2] has 3 and passes, [0,1,0,1]
        // has 2 and fails.
        return std::unique(distinct.begin(), end) - distinct.begin() >= 3;
    }
    // Faces with more than 64 corners take the heap path, with the same rule.
    std::vector<std::int32_t> distinct = indices.toVector();
    std::sort(distinct.begin(), distinct.end());
    return std::unique(distinct.begin(), distinct.end()) - distinct.begin() >= 3;
}

bool isValidFace(const MeshData& mesh, const MeshFace& face) {
    return isValidFace(face.indices, mesh.vertices.size());
}

bool isZeroAreaFace(const MeshData& mesh, const MeshFace& face) {
    // Only the first three corners are checked for range; later corners may be out of range.
    return !hasFirstThreeCorners(mesh, face) || length(firstCornerCross(mesh, face)) <= 1e-6;
}

bool isExportableFace(const MeshData& mesh, const MeshFace& face) {
    // The corner limit is tested first, so long faces skip the sort.
    return face.indices.size() <= 64 && isValidFace(mesh, face);
}

// ===== object-level queries ======================================================================

bool hasUsableMesh(const SceneObject& object) {
    // Curve objects never qualify here, though countVisibleTriangles counts them.
    if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text) return false;
    const MeshData& mesh = object.meshData;
    return !mesh.vertices.empty() && !mesh.faces.empty() &&
           mesh.vertices.size() <= kMaxUsableMeshVertices && mesh.faces.size() <= kMaxUsableMeshFaces;
}

bool isDenseMesh(const MeshData& mesh) {
    return mesh.vertices.size() > kDenseMeshVertexLimit || mesh.faces.size() > kDenseMeshFaceLimit ||
           mesh.edges.size() > kDenseMeshEdgeLimit;
}

std::pair<Vec3, Vec3> meshBounds(const MeshData& mesh) {
    // Stored bounds are trusted whenever the flag is set, so vertices edited without
    // finalizeMeshData give stale bounds.
    if (mesh.boundsValid) return {mesh.boundsMin, mesh.boundsMax};
    if (mesh.vertices.empty()) return {Vec3{}, Vec3{}};
    Vec3 lo = mesh.vertices.front();
    Vec3 hi = lo;
    for (const Vec3& v : mesh.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {lo, hi};
}

Vec3 objectLocalToWorld(const SceneObject& object, const Vec3& point) {
    const Transform& t = object.transform;
    // Order matters: scale on local axes first, then rotation, then translation.
    const Vec3 scaled{point.x * t.scale.x, point.y * t.scale.y, point.z * t.scale.z};
    return rotateEuler(scaled, t.rotation) + t.position;
}

// ===== triangle count ============================================================================

std::int32_t countVisibleTriangles() {
    // The scope shares one hierarchy pass among all the isEffectivelyVisible calls below.
    const EffectiveFlagsScope effectiveFlags;  // one pass over the hierarchy for every object
    const Scene& scene = appState.project.scene;
    // Summed in 64 bits so large scenes cannot overflow before the clamp at the end.
    std::int64_t total = 0;
    for (const SceneObject& object : scene.objects) {
        if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text &&
            object.kind != ObjectKind::Curve) {
            continue;
        }
        if (!isEffectivelyVisible(object)) continue;
        if (object.meshData.faces.empty()) {
            // Without a face list, each face of the summary counts as two triangles, and a
            // negative summary count as zero.
            total += 2 * static_cast<std::int64_t>(std::max(object.mesh.faces, 0));
        } else {
            for (const MeshFace& face : object.meshData.faces) {
                // Fan count: a face of n corners gives n - 2 triangles, so a pentagon gives 3.
                // Faces with fewer than three corners give none.
                if (face.indices.size() >= 3) total += static_cast<std::int64_t>(face.indices.size()) - 2;
            }
        }
    }
    // Saturates at the int32 maximum rather than wrapping.
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace bh
