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

bool isSafeCoordinate(double c) { return std::isfinite(c) && std::fabs(c) < 1e6; }

bool arePositionsSafe(const std::vector<Vec3>& positions) {
    for (const Vec3& p : positions) {
        if (!isSafeCoordinate(p.x) || !isSafeCoordinate(p.y) || !isSafeCoordinate(p.z)) return false;
    }
    return true;
}

bool areUvsSafe(const std::vector<Vec2>& uvs) {
    for (const Vec2& uv : uvs) {
        if (!isSafeCoordinate(uv.x) || !isSafeCoordinate(uv.y)) return false;
    }
    return true;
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
        const JsonRef primitive = jsonArrayElement(json, primitives, k);
        if (gltfPrimitiveMode(json, primitive) != kGltfModeTriangles) {
            skip(1);
            continue;
        }
        const JsonRef attributes = findJsonObject(json, primitive, "attributes");
        if (attributes == kNoJson) {
            skip(1);
            continue;
        }
        const std::int32_t p = readJsonInt(json, attributes, "POSITION", -1);
        const std::int32_t t = readJsonInt(json, attributes, "TEXCOORD_0", -1);
        const std::int32_t i = readJsonInt(json, primitive, "indices", -1);
        if (!isUsablePositionAccessor(document, p) || (i >= 0 && !isReadableIndexAccessor(document, i))) {
            skip(1);
            continue;
        }
        std::vector<Vec3> positions = readGltfVec3Accessor(document, p, L"POSITION");
        if (document.cancelled) {
            note = kGltfCancelNote;
            return false;
        }
        if (positions.empty()) {
            skip(1);
            continue;
        }
        if (!arePositionsSafe(positions)) {
            addGltfWarning(document, L"Mesh primitive skipped: its positions are not finite or lie 1,000,000 units or more from the origin.");
            skip(1);
            continue;
        }
        std::vector<Vec2> uvs = t >= 0 ? readGltfVec2Accessor(document, t) : std::vector<Vec2>{};
        if (!areUvsSafe(uvs)) {
            addGltfWarning(document, L"Texture coordinates that are not finite or lie 1,000,000 or more from the origin were left out.");
            uvs.clear();
        }
        std::vector<std::int32_t> indices;
        if (i < 0) {
            indices.resize(positions.size());
            for (std::size_t n = 0; n < indices.size(); ++n) indices[n] = static_cast<std::int32_t>(n);
        } else {
            indices = readGltfIndexAccessor(document, i);
        }
        if (document.cancelled) {
            note = kGltfCancelNote;
            return false;
        }
        if (indices.empty()) {
            skip(1);
            continue;
        }
        const std::int32_t slot = slotTable.slotFor(document, readJsonInt(json, primitive, "material", -1));

        const std::size_t baseVertex = mesh.vertices.size();
        const std::size_t baseUv = mesh.uvs.size();
        if (positions.size() > kGltfMeshVertexBudget - baseVertex || uvs.size() > kGltfMeshVertexBudget - baseUv) {
            note = kVertexBudgetNote;
            return false;
        }
        reserveForAppend(mesh.vertices, positions.size());
        for (const Vec3& position : positions) mesh.vertices.push_back(exchangePointToScene(position));
        reserveForAppend(mesh.uvs, uvs.size());
        for (const Vec2& uv : uvs) mesh.uvs.push_back({uv.x, 1.0 - uv.y});

        const std::size_t vertexCount = positions.size();
        reserveForAppend(mesh.faces, indices.size() / 3);
        for (std::size_t n = 0; n + 2 < indices.size(); n += 3) {
            if (n > 0 && n % kTriangleProgressInterval == 0 &&
                pollGltfProgress(document, L"Phase 65.5.1 import: staging mesh triangles " +
                                               formatInteger(static_cast<std::int64_t>(mesh.faces.size())))) {
                note = kGltfCancelNote;
                return false;
            }
            if (mesh.faces.size() >= kGltfMeshFaceBudget) {
                note = kFaceBudgetNote;
                return false;
            }
            const std::int32_t a = indices[n], b = indices[n + 1], c = indices[n + 2];
            auto inRange = [](std::int32_t v, std::size_t size) { return v >= 0 && static_cast<std::size_t>(v) < size; };
            if (!inRange(a, vertexCount) || !inRange(b, vertexCount) || !inRange(c, vertexCount)) {
                skip(1);
                continue;
            }
            MeshFace face;
            face.indices = {a + static_cast<std::int32_t>(baseVertex), b + static_cast<std::int32_t>(baseVertex),
                            c + static_cast<std::int32_t>(baseVertex)};
            if (!uvs.empty() && inRange(a, uvs.size()) && inRange(b, uvs.size()) && inRange(c, uvs.size())) {
                face.uvIndices = {a + static_cast<std::int32_t>(baseUv), b + static_cast<std::int32_t>(baseUv),
                                  c + static_cast<std::int32_t>(baseUv)};
            }
            face.materialIndex = slot;
            mesh.faces.push_back(std::move(face));
        }
        ++document.primitiveInstancesImported;
        if (indices.size() % 3 != 0) skip(1);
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
