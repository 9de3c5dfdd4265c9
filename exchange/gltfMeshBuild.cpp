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

// Room for extra more elements: exactly for a mesh's first primitive (no slack held in the
// staged mesh), at least doubling after that (no copy of the whole list per primitive).
template <typename T>
void reserveForAppend(std::vector<T>& list, std::size_t extra) {
    const std::size_t needed = list.size() + extra;
    if (needed > list.capacity()) list.reserve(std::max(needed, list.capacity() * 2));
}

constexpr std::size_t kTriangleProgressInterval = 24576;  // indices between progress polls
const wchar_t* const kVertexBudgetNote =
    L"Mesh blocked before scene creation: vertex count exceeds the Phase 65.1 hard safety budget.";
const wchar_t* const kFaceBudgetNote =
    L"Mesh blocked before scene creation: triangle count exceeds the Phase 65.1 hard safety budget.";

// Finite and less than 1,000,000 from 0: the comparison is false for NaN and the infinities.
bool isSafeCoordinate(double c) { return std::fabs(c) < 1e6; }

// Every coordinate looked at, without an early exit, so the loops vectorise.
bool arePositionsSafe(const std::vector<Vec3>& positions) {
    bool safe = true;
    for (const Vec3& p : positions) safe &= isSafeCoordinate(p.x) & isSafeCoordinate(p.y) & isSafeCoordinate(p.z);
    return safe;
}

bool areUvsSafe(const std::vector<Vec2>& uvs) {
    bool safe = true;
    for (const Vec2& uv : uvs) safe &= isSafeCoordinate(uv.x) & isSafeCoordinate(uv.y);
    return safe;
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

// One primitive as read from the file, in glTF's frame, before it joins the mesh.
struct GltfPrimitiveData {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;               // empty: none, or none that could be used
    std::vector<std::int32_t> indices;   // as stored; 0, 1, 2 ... for a primitive without "indices"
    std::int32_t material = -1;          // the glTF material index; -1 when absent
};

enum class PrimitiveRead { Read, Skipped, Cancelled };

// Reads a primitive's data: Skipped when it is not TRIANGLES, has no attributes, no usable
// POSITION or readable indices, when its positions are not safe or nothing can be read;
// Cancelled when a reader's progress poll asked to stop. Unsafe texture coordinates are left out
// with a warning; the primitive keeps its geometry.
PrimitiveRead readGltfPrimitive(GltfImportDocument& document, JsonRef primitive, GltfPrimitiveData& out) {
    const JsonTree& json = document.json;
    if (gltfPrimitiveMode(json, primitive) != kGltfModeTriangles) return PrimitiveRead::Skipped;
    const JsonRef attributes = findJsonObject(json, primitive, "attributes");
    if (attributes == kNoJson) return PrimitiveRead::Skipped;
    const std::int32_t p = readJsonInt(json, attributes, "POSITION", -1);
    const std::int32_t t = readJsonInt(json, attributes, "TEXCOORD_0", -1);
    const std::int32_t i = readJsonInt(json, primitive, "indices", -1);
    if (!isUsablePositionAccessor(document, p) || (i >= 0 && !isReadableIndexAccessor(document, i))) {
        return PrimitiveRead::Skipped;
    }
    out.positions = readGltfVec3Accessor(document, p, L"POSITION");
    if (document.cancelled) return PrimitiveRead::Cancelled;
    if (out.positions.empty()) return PrimitiveRead::Skipped;
    if (!arePositionsSafe(out.positions)) {
        addGltfWarning(document, L"Mesh primitive skipped: its positions are not finite or lie 1,000,000 units or more from the origin.");
        return PrimitiveRead::Skipped;
    }
    if (t >= 0) out.uvs = readGltfVec2Accessor(document, t);
    if (!areUvsSafe(out.uvs)) {
        addGltfWarning(document, L"Texture coordinates that are not finite or lie 1,000,000 or more from the origin were left out.");
        out.uvs.clear();
    }
    if (i < 0) {
        out.indices.resize(out.positions.size());
        for (std::size_t n = 0; n < out.indices.size(); ++n) out.indices[n] = static_cast<std::int32_t>(n);
    } else {
        out.indices = readGltfIndexAccessor(document, i);
    }
    if (document.cancelled) return PrimitiveRead::Cancelled;
    if (out.indices.empty()) return PrimitiveRead::Skipped;
    out.material = readJsonInt(json, primitive, "material", -1);
    return PrimitiveRead::Read;
}

// Appends a read primitive to the mesh: its positions in the scene frame as a block of their
// own, its texture coordinates (v flipped) likewise, and one face per whole triple of in-range
// indices with the given slot. Triples naming a vertex outside the primitive are skipped, and so
// is a leftover of one or two indices; outSkipped counts them, also when the append stops. Null
// when the primitive joined the mesh, else the note that ends the build (a budget, or Escape).
const wchar_t* appendGltfPrimitive(GltfImportDocument& document, const GltfPrimitiveData& data, std::int32_t slot,
                                   MeshData& mesh, std::int64_t& outSkipped) {
    const std::size_t baseVertex = mesh.vertices.size();
    const std::size_t baseUv = mesh.uvs.size();
    if (data.positions.size() > kGltfMeshVertexBudget - baseVertex || data.uvs.size() > kGltfMeshVertexBudget - baseUv) {
        return kVertexBudgetNote;
    }
    reserveForAppend(mesh.vertices, data.positions.size());
    for (const Vec3& position : data.positions) mesh.vertices.push_back(exchangePointToScene(position));
    reserveForAppend(mesh.uvs, data.uvs.size());
    for (const Vec2& uv : data.uvs) mesh.uvs.push_back({uv.x, 1.0 - uv.y});

    const std::vector<std::int32_t>& indices = data.indices;
    const std::size_t vertexCount = data.positions.size();
    const std::size_t uvCount = data.uvs.size();
    reserveForAppend(mesh.faces, indices.size() / 3);
    for (std::size_t n = 0; n + 2 < indices.size(); n += 3) {
        if (n > 0 && n % kTriangleProgressInterval == 0 &&
            pollGltfProgress(document, L"Phase 65.5.1 import: staging mesh triangles " +
                                           formatInteger(static_cast<std::int64_t>(mesh.faces.size())))) {
            return kGltfCancelNote;
        }
        if (mesh.faces.size() >= kGltfMeshFaceBudget) return kFaceBudgetNote;
        const std::int32_t a = indices[n], b = indices[n + 1], c = indices[n + 2];
        if (!isIndexInRange(a, vertexCount) || !isIndexInRange(b, vertexCount) || !isIndexInRange(c, vertexCount)) {
            ++outSkipped;
            continue;
        }
        // Made in place: a face's corner lists live inside it, so a triangle costs no allocation.
        MeshFace& face = mesh.faces.emplace_back();
        face.indices = {a + static_cast<std::int32_t>(baseVertex), b + static_cast<std::int32_t>(baseVertex),
                        c + static_cast<std::int32_t>(baseVertex)};
        if (uvCount > 0 && isIndexInRange(a, uvCount) && isIndexInRange(b, uvCount) && isIndexInRange(c, uvCount)) {
            face.uvIndices = {a + static_cast<std::int32_t>(baseUv), b + static_cast<std::int32_t>(baseUv),
                              c + static_cast<std::int32_t>(baseUv)};
        }
        face.materialIndex = slot;
    }
    ++document.primitiveInstancesImported;
    if (indices.size() % 3 != 0) ++outSkipped;
    return nullptr;
}

}  // namespace

bool buildGltfMesh(GltfImportDocument& document, std::int32_t meshIndex, MeshData& outMesh,
                   std::vector<Material>& outSlots, std::wstring& note) {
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
        switch (readGltfPrimitive(document, jsonArrayElement(json, primitives, k), data)) {
        case PrimitiveRead::Read:
            break;
        case PrimitiveRead::Skipped:
            skip(1);
            continue;
        case PrimitiveRead::Cancelled:
            note = kGltfCancelNote;
            return false;
        }
        const std::int32_t slot = slotTable.slotFor(document, data.material);
        std::int64_t skippedElements = 0;
        const wchar_t* stop = appendGltfPrimitive(document, data, slot, mesh, skippedElements);
        skip(skippedElements);
        if (stop) {
            note = stop;
            return false;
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
