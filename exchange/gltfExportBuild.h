// The state of one glTF export and how a scene object enters it: its material slots become glTF
// materials, its faces are grouped by slot, turned to face outward, fan-triangulated and baked to
// world space in glTF's frame with flat normals, and each group becomes one primitive whose data
// goes into the single binary buffer. Nodes carry no transform: a reader that applies none sees
// every object where the scene shows it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

constexpr std::size_t kMaxGltfExportFaces = 60000;
constexpr std::size_t kMaxGltfExportBuffer = 67108864;

struct GltfBufferViewRecord {
    std::uint64_t byteOffset = 0;
    std::uint64_t byteLength = 0;
    std::uint32_t target = 0;  // kGltfTargetVertexData or kGltfTargetIndexData
};

struct GltfAccessorRecord {
    std::int32_t bufferView = -1;
    std::int32_t componentType = 0;  // kGltfFloat or kGltfUnsignedInt
    std::uint64_t count = 0;
    std::string type;
    bool hasMinMax = false;
    std::array<float, 3> min{};  // over the float32 values written
    std::array<float, 3> max{};
};

struct GltfPrimitiveRecord {
    std::int32_t positionAccessor = -1;
    std::int32_t normalAccessor = -1;
    std::int32_t texcoordAccessor = -1;  // -1: no texture coordinates
    std::int32_t indexAccessor = -1;
    std::int32_t material = -1;
    std::uint64_t triangleCount = 0;
};

struct GltfMeshRecord {
    std::wstring name;
    std::vector<GltfPrimitiveRecord> primitives;
};

struct GltfNodeRecord {
    std::wstring name;
    std::int32_t mesh = -1;
};

// One image of the file: a URI relative to the exported file, or a PNG/JPEG embedded as a data
// URI when no relative path reaches it.
struct GltfImageRecord {
    std::string uri;
};

struct GltfBuildState {
    std::string outputFolder;  // UTF-8 folder of the file being written; image URIs are relative to it
    std::vector<std::uint8_t> buffer;
    std::vector<GltfBufferViewRecord> bufferViews;
    std::vector<GltfAccessorRecord> accessors;
    std::vector<Material> materials;
    std::vector<GltfImageRecord> images;
    std::map<std::wstring, std::int32_t> imageIndexByPath;  // by resolved file path
    std::vector<std::int32_t> textures;  // texture k has image textures[k]
    std::map<std::wstring, std::int32_t> textureIndexByPath;
    std::vector<GltfMeshRecord> meshes;
    std::vector<GltfNodeRecord> nodes;
    std::int32_t texturesLeftOut = 0;  // maps naming no PNG/JPEG file that can be reached
    std::int64_t exportedObjects = 0;
    std::int64_t exportedVertices = 0;
    std::int64_t exportedTriangles = 0;
};

// Adds one object (an object that isExportableMeshObject rejects adds nothing and succeeds).
// False with error set when the object has more than 60,000 faces or the buffer would pass
// 64 MiB: the whole export must then stop.
[[nodiscard]] bool gltfAddObjectMesh(const SceneObject& object, GltfBuildState& state, std::wstring& error);

// Appends one primitive's views and accessors (positions with their float32 bounds, normals,
// texture coordinates when given, 32-bit indices) and fills the record's accessors and triangle
// count. False for inconsistent lists (error untouched) or when the buffer passes its budget.
[[nodiscard]] bool gltfAppendPrimitiveBuffers(GltfBuildState& state, const std::vector<Vec3>& positions,
                                              const std::vector<Vec3>& normals, const std::vector<Vec2>& uvs,
                                              const std::vector<std::uint32_t>& indices,
                                              GltfPrimitiveRecord& record, std::wstring& error);

// Appends a copy of the material and returns its index.
std::int32_t gltfAddMaterial(GltfBuildState& state, const Material& material);

// True when the material has an enabled colour, roughness or normal map with a path: its
// primitives then always carry texture coordinates.
bool materialWantsTexcoords(const Material& material);

}  // namespace bh
