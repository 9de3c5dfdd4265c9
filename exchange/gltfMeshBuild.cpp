#include "exchange/gltfMeshBuild.h"

#include <algorithm>
#include <cmath>

#include "exchange/frameConversion.h"
#include "exchange/gltfAccessors.h"
#include "exchange/gltfAudit.h"
#include "exchange/gltfIndex.h"
#include "exchange/gltfMaterials.h"
#include "scene/materialSlots.h"
#include "scene/numberText.h"

namespace bh {

const wchar_t* const kGltfCancelNote = L"Import cancelled with Escape before scene creation completed.";

namespace {

constexpr std::size_t kTriangleProgressInterval = 24576;  // indices between progress polls
const wchar_t* const kVertexBudgetNote =
    L"Mesh blocked before scene creation: vertex count exceeds the Phase 65.1 hard safety budget.";
const wchar_t* const kFaceBudgetNote =
    L"Mesh blocked before scene creation: triangle count exceeds the Phase 65.1 hard safety budget.";
const wchar_t* const kUnsafePositionsWarning =
    L"Mesh primitive skipped: its positions are not finite or lie 1,000,000 units or more from the origin.";

// Finite and less than 1,000,000 from 0: the comparison is false for NaN and the infinities.
bool isSafeCoordinate(double c) { return std::fabs(c) < 1e6; }

// The positions from first on carried into the scene frame, in place; false when one of them is
// not safe. One pass that looks at every coordinate without an early exit, so it vectorises; the
// frame change keeps every magnitude, so the check reads as on the stored values.
bool carryPositionsToScene(std::vector<Vec3>& positions, std::size_t first) {
    bool safe = true;
    for (std::size_t i = first; i < positions.size(); ++i) {
        Vec3& p = positions[i];
        safe &= isSafeCoordinate(p.x) & isSafeCoordinate(p.y) & isSafeCoordinate(p.z);
        p = exchangePointToScene(p);
    }
    return safe;
}

// The texture coordinates from first on with v flipped, in place; false when one of them, as
// stored, is not safe. One pass, as carryPositionsToScene.
bool flipTexcoords(std::vector<Vec2>& uvs, std::size_t first) {
    bool safe = true;
    for (std::size_t i = first; i < uvs.size(); ++i) {
        Vec2& uv = uvs[i];
        safe &= isSafeCoordinate(uv.x) & isSafeCoordinate(uv.y);
        uv.y = 1.0 - uv.y;
    }
    return safe;
}

// True when each of count indices names one of limit elements (a negative index, seen as
// unsigned, is out of range). The verdicts are or-ed without an early exit, a loop the compiler
// turns into vector instructions; a running maximum would wait on itself at every step.
bool areIndicesBelow(const std::int32_t* indices, std::size_t count, std::size_t limit) {
    const std::uint32_t bound = static_cast<std::uint32_t>(std::min<std::size_t>(limit, 0xFFFFFFFFu));
    std::uint32_t outside = 0;
    for (std::size_t i = 0; i < count; ++i) outside |= static_cast<std::uint32_t>(indices[i]) >= bound;
    return outside == 0;
}

void appendNote(std::wstring& note, const std::wstring& remark) {
    note = note.empty() ? remark : note + L" " + remark;
}

// The per-mesh slot list: glTF material index -> slot, in order of first use.
struct SlotTable {
    std::vector<Material>& slots;
    std::vector<std::int32_t> glTfToSlot;  // -1: not used yet; the last entry is "no material"
    bool capped = false;

    std::int32_t slotFor(const GltfImportDocument& document, std::int32_t material) {
        const bool known = material >= 0 && static_cast<std::size_t>(material) < document.materials.size();
        const std::size_t key = known ? static_cast<std::size_t>(material) : document.materials.size();
        if (glTfToSlot[key] >= 0) return glTfToSlot[key];
        if (slots.size() >= kMaxMaterialSlots) {
            capped = true;
            return static_cast<std::int32_t>(slots.size()) - 1;
        }
        slots.push_back(known ? document.materials[key] : makeGltfDefaultMaterial());
        glTfToSlot[key] = static_cast<std::int32_t>(slots.size()) - 1;
        return glTfToSlot[key];
    }
};

// One primitive as read from the file. Its positions (in the scene frame) and texture
// coordinates (v flipped) are already the last entries of the mesh's lists: read straight into
// the mesh, they need no list of their own. Its indices stay where they are stored when they
// can (the append reads them run by run into a small list that stays in the cache).
struct GltfPrimitiveData {
    std::size_t vertexCount = 0;         // positions at the end of mesh.vertices
    std::size_t uvCount = 0;             // texture coordinates at the end of mesh.uvs; 0: none usable
    std::size_t indexCount = 0;
    bool indicesInPlace = false;         // in stored, not in indices
    GltfStoredIndices stored;
    std::vector<std::int32_t> indices;   // as stored; 0, 1, 2 ... for a primitive without "indices"
    std::int32_t material = -1;          // the glTF material index; -1 when absent
    std::int32_t positionAccessor = -1;
    std::int32_t indexAccessor = -1;     // -1: the primitive has no "indices"
    std::wstring skipReason;             // when skipped: the warning that says why; empty when none does
};

enum class PrimitiveRead { Read, Skipped, Cancelled };

// Reads a primitive's data: Skipped when it is not TRIANGLES, has no attributes, no usable
// POSITION or readable indices, when its positions are not safe or nothing can be read, with
// out.skipReason set to the warning that reports the cause (the audit's, the buffer loader's or
// its own) where one does; Cancelled when a reader's progress poll asked to stop. Unsafe texture
// coordinates are left out with a warning; the primitive keeps its geometry. Unless Read, the
// mesh's lists are as before.
PrimitiveRead readGltfPrimitive(GltfImportDocument& document, JsonRef primitive, MeshData& mesh, GltfPrimitiveData& out) {
    const JsonTree& json = document.json;
    auto skip = [&](std::wstring reason) {
        out.skipReason = std::move(reason);
        return PrimitiveRead::Skipped;
    };
    const std::int32_t mode = gltfPrimitiveMode(json, primitive);
    if (mode != kGltfModeTriangles) return skip(formatUnsupportedModeWarning(mode));
    const JsonRef attributes = findJsonObject(json, primitive, "attributes");
    if (attributes == kNoJson) return skip(kGltfNoAttributesWarning);
    const std::int32_t p = readJsonInt(json, attributes, "POSITION", -1);
    const std::int32_t t = readJsonInt(json, attributes, "TEXCOORD_0", -1);
    const std::int32_t i = readJsonInt(json, primitive, "indices", -1);
    if (!isUsablePositionAccessor(document, p)) return skip(kGltfPositionUnsupportedWarning);
    if (i >= 0 && !isReadableIndexAccessor(document, i)) {
        const GltfImportAccessor* indices = findGltfAccessor(document, i);
        return skip(indices && !isGltfIndexComponentType(indices->componentType)
                        ? formatIndexComponentWarning(indices->componentType)
                        : std::wstring());
    }
    const std::size_t baseVertex = mesh.vertices.size();
    const std::size_t baseUv = mesh.uvs.size();
    auto drop = [&](PrimitiveRead result) {
        mesh.vertices.resize(baseVertex);
        mesh.uvs.resize(baseUv);
        return result;
    };
    appendGltfVec3Accessor(document, p, L"POSITION", mesh.vertices);
    if (document.cancelled) return drop(PrimitiveRead::Cancelled);
    if (mesh.vertices.size() == baseVertex) return skip(explainUnreadableGltfAccessor(document, p));
    if (!carryPositionsToScene(mesh.vertices, baseVertex)) {
        addGltfWarning(document, kUnsafePositionsWarning);
        return drop(skip(kUnsafePositionsWarning));
    }
    if (t >= 0) appendGltfVec2Accessor(document, t, mesh.uvs);
    if (!flipTexcoords(mesh.uvs, baseUv)) {
        addGltfWarning(document, L"Texture coordinates that are not finite or lie 1,000,000 or more from the origin were left out.");
        mesh.uvs.resize(baseUv);
    }
    out.vertexCount = mesh.vertices.size() - baseVertex;
    out.uvCount = mesh.uvs.size() - baseUv;
    if (i < 0) {
        out.indices.resize(out.vertexCount);
        for (std::size_t n = 0; n < out.indices.size(); ++n) out.indices[n] = static_cast<std::int32_t>(n);
        out.indexCount = out.indices.size();
    } else if (readGltfIndexAccessorInPlace(document, i, out.stored)) {
        out.indicesInPlace = true;
        out.indexCount = out.stored.count;
    } else {
        out.indices = readGltfIndexAccessor(document, i);
        out.indexCount = out.indices.size();
    }
    if (document.cancelled) return drop(PrimitiveRead::Cancelled);
    if (out.indexCount == 0) return drop(skip(explainUnreadableGltfAccessor(document, i)));
    out.material = readJsonInt(json, primitive, "material", -1);
    out.positionAccessor = p;
    out.indexAccessor = i;
    return PrimitiveRead::Read;
}

// One face of a triangle with the given vertex and texture coordinate indices (none when
// withUvs is false), made in place at the end of faces: its corner lists live inside it, so a
// triangle costs no allocation.
void appendTriangle(std::vector<MeshFace>& faces, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t baseVertex,
                    bool withUvs, std::int32_t baseUv, std::int32_t slot) {
    MeshFace& face = faces.emplace_back();
    face.indices = {a + baseVertex, b + baseVertex, c + baseVertex};
    if (withUvs) face.uvIndices = {a + baseUv, b + baseUv, c + baseUv};
    face.materialIndex = slot;
}

// appendTriangle for count triples known to be in range: the same faces with no test per face
// but the list's own room check (the room is reserved). Kept out of line, where the loop has the
// registers to itself.
template <bool WithUvs>
[[gnu::noinline]] void appendTriangles(std::vector<MeshFace>& faces, const std::int32_t* corners, std::size_t count,
                                       std::int32_t baseVertex, std::int32_t baseUv, std::int32_t slot) {
    for (std::size_t t = 0; t < count; ++t, corners += 3) {
        appendTriangle(faces, corners[0], corners[1], corners[2], baseVertex, WithUvs, baseUv, slot);
    }
}

// Appends a read primitive to the mesh, whose positions and texture coordinates the read left at
// the end of its lists: one face per whole triple of in-range indices with the given slot.
// Triples naming a vertex outside the primitive are skipped, and so is a leftover of one or two
// indices; outSkipped counts them, also when the append stops. Null when the primitive joined
// the mesh, else the note that ends the build (a budget, or Escape).
const wchar_t* appendGltfPrimitive(GltfImportDocument& document, const GltfPrimitiveData& data, std::int32_t slot,
                                   MeshData& mesh, std::int64_t& outSkipped) {
    const std::size_t vertexCount = data.vertexCount;
    const std::size_t uvCount = data.uvCount;
    const std::size_t baseVertex = mesh.vertices.size() - vertexCount;
    const std::size_t baseUv = mesh.uvs.size() - uvCount;
    if (vertexCount > kGltfMeshVertexBudget - baseVertex || uvCount > kGltfMeshVertexBudget - baseUv) {
        return kVertexBudgetNote;
    }

    const std::int32_t vertexBase = static_cast<std::int32_t>(baseVertex);
    const std::int32_t uvBase = static_cast<std::int32_t>(baseUv);
    const std::size_t triangles = data.indexCount / 3;
    std::vector<std::int32_t> run;  // a run's indices, when they are read where they are stored
    reserveForAppend(mesh.faces, triangles);
    // The triples go in runs of one progress interval. A run whose indices all lie in the
    // primitive (and in its texture coordinates when it has any) and that fits the face budget,
    // nearly every run, is written with no test per face; any other goes triple by triple.
    const std::size_t runLength = kTriangleProgressInterval / 3;
    const std::size_t limit = uvCount > 0 ? std::min(vertexCount, uvCount) : vertexCount;
    for (std::size_t first = 0; first < triangles; first += runLength) {
        if (first > 0 && pollGltfProgress(document, L"Phase 65.5.1 import: staging mesh triangles " +
                                                        formatInteger(static_cast<std::int64_t>(mesh.faces.size())))) {
            return kGltfCancelNote;
        }
        const std::size_t end = std::min(triangles, first + runLength);
        if (data.indicesInPlace) fillGltfStoredIndices(data.stored, 3 * first, 3 * (end - first), run);
        const std::int32_t* corners = data.indicesInPlace ? run.data() : data.indices.data() + 3 * first;
        if (end - first <= kGltfMeshFaceBudget - std::min(mesh.faces.size(), kGltfMeshFaceBudget) &&
            areIndicesBelow(corners, 3 * (end - first), limit)) {
            if (uvCount > 0) {
                appendTriangles<true>(mesh.faces, corners, end - first, vertexBase, uvBase, slot);
            } else {
                appendTriangles<false>(mesh.faces, corners, end - first, vertexBase, uvBase, slot);
            }
            continue;
        }
        for (std::size_t t = first; t < end; ++t, corners += 3) {
            if (mesh.faces.size() >= kGltfMeshFaceBudget) return kFaceBudgetNote;
            const std::int32_t a = corners[0], b = corners[1], c = corners[2];
            if (!isIndexInRange(a, vertexCount) || !isIndexInRange(b, vertexCount) || !isIndexInRange(c, vertexCount)) {
                ++outSkipped;
                continue;
            }
            const bool withUvs =
                uvCount > 0 && isIndexInRange(a, uvCount) && isIndexInRange(b, uvCount) && isIndexInRange(c, uvCount);
            appendTriangle(mesh.faces, a, b, c, vertexBase, withUvs, uvBase, slot);
        }
    }
    ++document.primitiveInstancesImported;
    if (data.indexCount % 3 != 0) ++outSkipped;
    return nullptr;
}

}  // namespace

bool buildGltfMesh(GltfImportDocument& document, std::int32_t meshIndex, MeshData& outMesh,
                   std::vector<Material>& outSlots, std::wstring& note, std::wstring* outSkipReason) {
    if (outSkipReason) outSkipReason->clear();
    if (document.meshes.empty()) {
        note = L"glTF has no meshes array.";
        return false;
    }
    if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= document.meshes.size()) {
        note = L"Node references a missing mesh index.";
        return false;
    }
    const JsonTree& json = document.json;
    const JsonRef primitives = gltfMeshPrimitives(json, document.meshes[static_cast<std::size_t>(meshIndex)]);
    if (primitives == kNoJson) {
        note = L"Mesh has no primitives array.";
        return false;
    }
    MeshData mesh;
    mesh.schema = L"mesh-data-v1-phase65-gltf-import";
    std::vector<Material> slots;
    SlotTable slotTable{slots, std::vector<std::int32_t>(document.materials.size() + 1, -1)};
    std::int64_t skipped = 0;
    auto skip = [&](std::int64_t count) {
        skipped += count;
        document.primitiveElementsSkipped += static_cast<std::int32_t>(count);
    };

    const std::uint32_t primitiveCount = jsonArraySize(json, primitives);
    for (std::uint32_t k = 0; k < primitiveCount; ++k) {
        GltfPrimitiveData data;
        switch (readGltfPrimitive(document, jsonArrayElement(json, primitives, k), mesh, data)) {
        case PrimitiveRead::Read:
            break;
        case PrimitiveRead::Skipped:
            skip(1);
            if (outSkipReason && outSkipReason->empty()) *outSkipReason = std::move(data.skipReason);
            continue;
        case PrimitiveRead::Cancelled:
            note = kGltfCancelNote;
            return false;
        }
        const std::int32_t slot = slotTable.slotFor(document, data.material);
        std::int64_t skippedElements = 0;
        const std::size_t facesBefore = mesh.faces.size();
        const wchar_t* stop = appendGltfPrimitive(document, data, slot, mesh, skippedElements);
        skip(skippedElements);
        if (stop) {
            note = stop;
            return false;
        }
        if (mesh.faces.size() == facesBefore && outSkipReason && outSkipReason->empty()) {
            // Read, but without a whole triangle: an accessor cut short by its bufferView says why.
            *outSkipReason = explainUnreadableGltfAccessor(document, data.positionAccessor);
            if (outSkipReason->empty() && data.indexAccessor >= 0) {
                *outSkipReason = explainUnreadableGltfAccessor(document, data.indexAccessor);
            }
        }
    }
    if (slotTable.capped) note = L"Material slot list was capped by the Phase 65.1 safety budget.";
    if (mesh.vertices.empty() || mesh.faces.empty()) {
        note = skipped == 0 ? L"Mesh imported no triangles." : L"Mesh primitives were present but unsupported or unreadable.";
        return false;
    }
    if (skipped >= 1) appendNote(note, L"Skipped unsupported/unreadable primitive elements: " + formatInteger(skipped));
    outMesh = std::move(mesh);
    outSlots = std::move(slots);
    return true;
}

}  // namespace bh
