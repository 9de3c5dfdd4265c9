/*
 * Turns scene objects into glTF buffer data. gltfAddObjectMesh normalizes an object's slots and
 * registers one material per slot. For each slot it gathers that slot's outward-turned faces
 * through appendFace into flat per-corner lists, and gltfAppendPrimitiveBuffers writes them as
 * aligned views with accessors. Everything lands in the shared GltfBuildState, whose lists only
 * grow and whose indices the records keep. A budget error stops the object, and the caller must
 * then stop the whole export.
 */
#include "exchange/gltfExportBuild.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exchange/exportScope.h"
#include "exchange/frameConversion.h"
#include "exchange/gltfFormat.h"
#include "exchange/meshOrientation.h"
#include "materials/materialShading.h"
#include "materials/texturePaths.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"

namespace bh {
namespace {

const wchar_t* const kBufferBudgetText = L"glTF export blocked: embedded buffer exceeds the Phase 63 safe file budget.";

void appendBytes(std::vector<std::uint8_t>& buffer, const void* data, std::size_t size) {
    const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
    buffer.insert(buffer.end(), p, p + size);  // the build machines are little-endian, as glTF is
}

// Pads to a multiple of 4, appends the bytes the writer adds as one view; error when the buffer
// passes its budget.
template <typename Writer>
std::int32_t gltfAppendBufferView(GltfBuildState& state, std::uint32_t target, Writer writer, std::wstring& error) {
    while (state.buffer.size() % 4 != 0) state.buffer.push_back(0);
    // Padding first makes each view start on a 4-byte boundary, as float and 32-bit index
    // components need; for example, an 18-byte buffer gets 2 zero bytes and the view starts at 20.
    const std::size_t start = state.buffer.size();
    writer(state.buffer);
    state.bufferViews.push_back({start, state.buffer.size() - start, target});
    // The view is recorded before the budget check, so the returned index is valid even on error;
    // callers test error after each call and stop.
    if (state.buffer.size() > kMaxGltfExportBuffer) error = kBufferBudgetText;
    return static_cast<std::int32_t>(state.bufferViews.size()) - 1;
}

// Returns the new accessor's index; right after, the caller may still change the entry through
// state.accessors.back(), as the position bounds do.
std::int32_t addAccessor(GltfBuildState& state, std::int32_t view, std::int32_t componentType, std::uint64_t count,
                         const char* type) {
    GltfAccessorRecord accessor;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.count = count;
    accessor.type = type;
    state.accessors.push_back(accessor);
    return static_cast<std::int32_t>(state.accessors.size()) - 1;
}

// Authored coordinates count only when there is one UV index per corner and each index lies inside
// mesh.uvs; otherwise the face is treated as having none.
bool hasUsableUvs(const MeshData& mesh, const MeshFace& face) {
    if (mesh.uvs.empty() || face.uvIndices.size() != face.indices.size()) return false;
    return std::all_of(face.uvIndices.begin(), face.uvIndices.end(), [&](std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < mesh.uvs.size();
    });
}

// One slot's triangles at their world positions in glTF's frame, one vertex per corner.
struct PrimitiveLists {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    bool allFacesHaveUvs = true;
};

void appendFace(const MeshData& mesh, const MeshFace& face, const ExportPlacement& placement, bool flip,
                bool projectMissingUvs, PrimitiveLists& out) {
    // Corner k of the face as written; turned round about its first corner, so the fan keeps
    // its diagonals.
    const std::size_t n = face.indices.size();
    // Flipping maps corner k to n-k for k>0. For a quad, 0,1,2,3 becomes 0,3,2,1, so the triangles
    // (0,1,2),(0,2,3) become (0,3,2),(0,2,1): the same diagonal 0-2 with the winding reversed.
    auto corner = [&](std::size_t k) { return flip && k > 0 ? n - k : k; };
    const bool authored = hasUsableUvs(mesh, face);
    if (!authored) out.allFacesHaveUvs = false;
    const bool projected = !authored && projectMissingUvs;
    // The projection normal is taken in the mesh's local frame, matching the local vertex position
    // passed to projectTextureUv.
    const Vec3 localNormal = projected ? faceNormal(mesh, face) : Vec3{};
    // A face of n corners gives n-2 triangles; fewer than 3 corners give none.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const std::size_t tri[3] = {corner(0), corner(k), corner(k + 1)};
        Vec3 p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = placeForExport(placement, mesh.vertices[static_cast<std::size_t>(face.indices[tri[c]])]);
        }
        const Vec3 cr = cross(p[1] - p[0], p[2] - p[0]);
        const double len = length(cr);
        const Vec3 normal = len > 1e-6 ? Vec3{cr.x / len, cr.y / len, cr.z / len} : Vec3{0, 1, 0};  // NaN: up
        for (int c = 0; c < 3; ++c) {
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(p[c]);
            out.normals.push_back(normal);
            Vec2 uv;
            if (authored) {
                uv = mesh.uvs[static_cast<std::size_t>(face.uvIndices[tri[c]])];
            } else if (projected) {
                uv = projectTextureUv(mesh.vertices[static_cast<std::size_t>(face.indices[tri[c]])], localNormal);
            }
            out.uvs.push_back({uv.x, 1.0 - uv.y});  // glTF's v runs down the image
        }
    }
}

// Triangles each face of the slot will give, so the lists are sized once.
std::size_t countSlotTriangles(const MeshData& mesh, std::int32_t slot, std::int32_t slotCount) {
    std::size_t triangles = 0;
    for (const MeshFace& face : mesh.faces) {
        // Out-of-range material indices fall to slot 0, the same rule gltfAddObjectMesh uses.
        // Faces that orientFacesOutward skips are still counted, so the result is an upper bound.
        const std::int32_t s = face.materialIndex < 0 || face.materialIndex >= slotCount ? 0 : face.materialIndex;
        if (s == slot && face.indices.size() >= 3) triangles += face.indices.size() - 2;
    }
    return triangles;
}

}  // namespace

// Only the colour, roughness and normal channels ask for coordinates; an alpha map alone does not,
// though buildGltfDocument still lists its image.
bool materialWantsTexcoords(const Material& material) {
    for (const TextureMap& map : material.textureMaps) {
        if ((map.channel == L"color" || map.channel == L"roughness" || map.channel == L"normal") && hasTexturePath(map))
            return true;
    }
    return false;
}

// Nothing is merged: each call adds a new entry, so every slot of every object gets its own glTF
// material.
std::int32_t gltfAddMaterial(GltfBuildState& state, const Material& material) {
    state.materials.push_back(material);
    return static_cast<std::int32_t>(state.materials.size()) - 1;
}

bool gltfAppendPrimitiveBuffers(GltfBuildState& state, const std::vector<Vec3>& positions,
                                const std::vector<Vec3>& normals, const std::vector<Vec2>& uvs,
                                const std::vector<std::uint32_t>& indices, GltfPrimitiveRecord& record,
                                std::wstring& error) {
    // Empty or mismatched lists are refused before anything is appended, and error stays
    // untouched, so the caller can tell this case from a budget failure.
    if (positions.empty() || normals.size() != positions.size() || indices.empty() ||
        (!uvs.empty() && uvs.size() != positions.size())) {
        return false;
    }
    std::vector<float> floats;
    floats.reserve(positions.size() * 3);
    for (const Vec3& p : positions) {
        floats.push_back(static_cast<float>(p.x));
        floats.push_back(static_cast<float>(p.y));
        floats.push_back(static_cast<float>(p.z));
    }
    const std::int32_t positionView = gltfAppendBufferView(
        state, kGltfTargetVertexData, [&](std::vector<std::uint8_t>& b) { appendBytes(b, floats.data(), floats.size() * 4); }, error);
    record.positionAccessor = addAccessor(state, positionView, kGltfFloat, positions.size(), "VEC3");
    // Bounds come from the float32 values actually written, not from the doubles, so min and max
    // match the data exactly; floats[0] exists because positions is not empty.
    GltfAccessorRecord& bounds = state.accessors.back();
    bounds.hasMinMax = true;
    bounds.min = {floats[0], floats[1], floats[2]};
    bounds.max = bounds.min;
    for (std::size_t i = 0; i < floats.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            bounds.min[c] = std::min(bounds.min[c], floats[i + c]);
            bounds.max[c] = std::max(bounds.max[c], floats[i + c]);
        }
    }
    if (!error.empty()) return false;

    floats.clear();
    for (const Vec3& n : normals) {
        floats.push_back(static_cast<float>(n.x));
        floats.push_back(static_cast<float>(n.y));
        floats.push_back(static_cast<float>(n.z));
    }
    const std::int32_t normalView = gltfAppendBufferView(
        state, kGltfTargetVertexData, [&](std::vector<std::uint8_t>& b) { appendBytes(b, floats.data(), floats.size() * 4); }, error);
    record.normalAccessor = addAccessor(state, normalView, kGltfFloat, normals.size(), "VEC3");
    if (!error.empty()) return false;

    if (!uvs.empty()) {
        floats.clear();
        for (const Vec2& uv : uvs) {
            floats.push_back(static_cast<float>(uv.x));
            floats.push_back(static_cast<float>(uv.y));
        }
        const std::int32_t uvView = gltfAppendBufferView(
            state, kGltfTargetVertexData, [&](std::vector<std::uint8_t>& b) { appendBytes(b, floats.data(), floats.size() * 4); }, error);
        record.texcoordAccessor = addAccessor(state, uvView, kGltfFloat, uvs.size(), "VEC2");
        if (!error.empty()) return false;
    }
    // Indices are written as raw 32-bit values, 4 bytes each, into an index-data view.
    const std::int32_t indexView = gltfAppendBufferView(
        state, kGltfTargetIndexData, [&](std::vector<std::uint8_t>& b) { appendBytes(b, indices.data(), indices.size() * 4); }, error);
    record.indexAccessor = addAccessor(state, indexView, kGltfUnsignedInt, indices.size(), "SCALAR");
    if (!error.empty()) return false;
    record.triangleCount = indices.size() / 3;
    return true;
}

bool gltfAddObjectMesh(const SceneObject& source, GltfBuildState& state, std::wstring& error) {
    // A non-mesh object succeeds with nothing added, so one such target does not stop the export.
    if (!isExportableMeshObject(source)) return true;
    if (source.meshData.faces.size() > kMaxGltfExportFaces) {
        error = L"glTF export blocked: mesh face count exceeds Phase 63 safety budget.";
        return false;
    }
    // The slots in their normal form, without copying the mesh.
    SceneObject object;
    object.kind = source.kind;
    object.name = source.name;
    object.transform = source.transform;
    object.material = source.material;
    object.materialSlots = source.materialSlots;
    object.activeSlotIndex = source.activeSlotIndex;
    normalizeMaterialSlots(object);
    std::vector<std::int32_t> slotMaterials;
    for (const Material& slot : object.materialSlots) slotMaterials.push_back(gltfAddMaterial(state, slot));

    const MeshData& mesh = source.meshData;
    const std::vector<FaceExport> orientation = orientFacesOutward(mesh);
    const ExportPlacement placement = makeExportPlacement(object.transform);
    GltfMeshRecord record;
    record.name = object.name;
    const std::int32_t slotCount = static_cast<std::int32_t>(object.materialSlots.size());
    // Each slot makes one pass over all faces, so the work grows as slots times faces.
    for (std::int32_t s = 0; s < slotCount; ++s) {
        const bool textured = materialWantsTexcoords(object.materialSlots[static_cast<std::size_t>(s)]);
        PrimitiveLists lists;
        const std::size_t corners = countSlotTriangles(mesh, s, slotCount) * 3;
        lists.positions.reserve(corners);
        lists.normals.reserve(corners);
        lists.uvs.reserve(corners);
        lists.indices.reserve(corners);
        for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
            if (orientation[f] == FaceExport::Skip) continue;
            const MeshFace& face = mesh.faces[f];
            // For example, with 2 slots a face whose materialIndex is 5 or -1 goes to slot 0.
            const std::int32_t slot = face.materialIndex < 0 || face.materialIndex >= slotCount ? 0 : face.materialIndex;
            if (slot != s) continue;
            // A mirroring transform shows a face's back where its front was: the corners turn round.
            const bool flip = (orientation[f] == FaceExport::Reverse) != placement.mirrored;
            appendFace(mesh, face, placement, flip, textured, lists);
        }
        if (lists.positions.empty()) continue;
        // Coordinates are kept when every face has its own, or made up where missing when the
        // slot's material shows a texture (a textured primitive always has TEXCOORD_0).
        if (!lists.allFacesHaveUvs && !textured) lists.uvs.clear();
        GltfPrimitiveRecord primitive;
        primitive.material = slotMaterials[static_cast<std::size_t>(s)];
        // A false return with no message comes from inconsistent lists; a generic text is supplied
        // so the caller always gets one.
        if (!gltfAppendPrimitiveBuffers(state, lists.positions, lists.normals, lists.uvs, lists.indices, primitive, error)) {
            if (error.empty()) error = L"glTF export failed: a primitive could not be written.";
            return false;
        }
        state.exportedVertices += static_cast<std::int64_t>(lists.positions.size());
        state.exportedTriangles += static_cast<std::int64_t>(primitive.triangleCount);
        record.primitives.push_back(primitive);
    }
    // An object whose faces were all skipped gives no mesh or node and is not counted in
    // exportedObjects.
    if (record.primitives.empty()) return true;
    state.meshes.push_back(std::move(record));
    // The node names the mesh just pushed and carries no transform, because the positions are
    // already baked.
    GltfNodeRecord node;
    node.name = object.name;
    node.mesh = static_cast<std::int32_t>(state.meshes.size()) - 1;
    state.nodes.push_back(node);
    ++state.exportedObjects;
    return true;
}

}  // namespace bh
