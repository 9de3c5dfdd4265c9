// The Wavefront OBJ parser: "v", "vt", "f", "usemtl" and "mtllib" statements into one mesh in the
// scene's frame with material slots, within hard budgets on lines, vertices, texture
// coordinates, faces and face corners; what it drops is counted, never fatal. Material libraries
// go to the MTL reader. Pure apart from reading the named libraries.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

constexpr std::int32_t kObjLineBudget = 300000;
constexpr std::size_t kObjVertexBudget = 20000;
constexpr std::size_t kObjUvBudget = 60000;
constexpr std::size_t kObjFaceBudget = 40000;
constexpr std::size_t kObjMaxCorners = 64;
constexpr std::size_t kObjMaxLineBytes = 4096;
constexpr std::size_t kObjMaxMaterials = 32;

struct ObjImportResult {
    MeshData mesh;                    // vertices, texture coordinates and faces only
    std::vector<Material> materials;  // slot 0 is the import default; at most 32
    std::int32_t vertexCount = 0;
    std::int32_t uvCount = 0;
    std::int32_t faceCount = 0;
    std::int32_t textureMapCount = 0;
    std::int32_t skippedFaces = 0;
    std::int32_t skippedLines = 0;
    std::int32_t clampedCoordinates = 0;  // "v" and "vt" values brought within +-10000
    std::wstring mtlLibraryNames;     // the libraries read, joined with ", "
};

// The MTL budget of one import, shared by all its libraries: what two full libraries may hold.
// Lines are what cost time (a texture statement looks at the file system); each library named
// costs a line too, so naming libraries is never free.
constexpr std::uint64_t kMtlImportByteBudget = 4194304;
constexpr std::size_t kMtlImportLineBudget = 240000;

// What one parse knows about materials: the slot of each name, the libraries already read (each
// file is read once per import however often and under whatever alias it is named) and what is
// left of the import's MTL budget.
struct ObjMaterialTable {
    std::map<std::wstring, std::int32_t> slotByName;
    std::set<std::wstring> librariesRead;  // canonical paths
    std::uint64_t mtlBytesLeft = kMtlImportByteBudget;
    std::size_t mtlLinesLeft = kMtlImportLineBudget;
};

// Parses OBJ text (a UTF-8 byte-order mark is ignored); objPath locates the material
// libraries. False with error set when a budget is passed or no vertex or face was read.
[[nodiscard]] bool parseObjText(std::string_view text, const std::wstring& objPath, ObjImportResult& result,
                                std::wstring& error);

// The 0-based vertex index of a face corner token ("7", "7/2", "-1/2/3"): positive indices count
// from 1, negative ones back from the vertices read so far. False when unreadable, 0 or out of
// range.
bool objParseVertexIndex(std::string_view token, std::size_t vertexCount, std::int32_t& outIndex);

// The 0-based texture-coordinate index of a corner token, -1 when the corner has none ("7",
// "7//3"). False when the part is unreadable, 0 or out of range.
bool objParseUvIndex(std::string_view token, std::size_t uvCount, std::int32_t& outIndex);

}  // namespace bh
