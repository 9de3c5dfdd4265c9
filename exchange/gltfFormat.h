// The numbers of the glTF 2.0 format, named once: accessor component types, primitive modes,
// bufferView targets and the GLB container's header and chunk types, with the tables that turn
// them into sizes and names. Every importer stage, the exporter, the tests and the benchmarks
// use these names; a bare 5126 or mode 4 elsewhere is a fault. Pure; no state.
#pragma once

#include <cstdint>
#include <string>

namespace bh {

// glTF 2.0, accessor.componentType: the OpenGL codes of the six types a component can have.
// (5124, INT, is not a glTF component type.)
constexpr std::int32_t kGltfByte = 5120;           // signed 8-bit
constexpr std::int32_t kGltfUnsignedByte = 5121;   // unsigned 8-bit
constexpr std::int32_t kGltfShort = 5122;          // signed 16-bit
constexpr std::int32_t kGltfUnsignedShort = 5123;  // unsigned 16-bit
constexpr std::int32_t kGltfUnsignedInt = 5125;    // unsigned 32-bit (indices only)
constexpr std::int32_t kGltfFloat = 5126;          // IEEE 754 single precision

// glTF 2.0, mesh.primitive.mode: the topology of a primitive; TRIANGLES when the key is absent.
// The importer reads TRIANGLES only; the exporter writes nothing else.
constexpr std::int32_t kGltfModePoints = 0;
constexpr std::int32_t kGltfModeLines = 1;
constexpr std::int32_t kGltfModeLineLoop = 2;
constexpr std::int32_t kGltfModeLineStrip = 3;
constexpr std::int32_t kGltfModeTriangles = 4;
constexpr std::int32_t kGltfModeTriangleStrip = 5;
constexpr std::int32_t kGltfModeTriangleFan = 6;

// glTF 2.0, bufferView.target: the GPU buffer a view is meant for.
constexpr std::uint32_t kGltfTargetVertexData = 34962;  // ARRAY_BUFFER: vertex attributes
constexpr std::uint32_t kGltfTargetIndexData = 34963;   // ELEMENT_ARRAY_BUFFER: indices

// glTF 2.0 binary container: a 12-byte header (magic "glTF", version, total length), then
// chunks of an 8-byte header (length, type) and their data; the first chunk is the JSON text.
constexpr std::uint32_t kGlbMagic = 0x46546C67u;  // "glTF" read as little-endian
constexpr std::uint32_t kGlbVersion = 2;
constexpr std::uint32_t kGlbHeaderBytes = 12;
constexpr std::uint32_t kGlbChunkHeaderBytes = 8;
constexpr std::uint32_t kGlbChunkJson = 0x4E4F534Au;  // "JSON" read as little-endian
constexpr std::uint32_t kGlbChunkBin = 0x004E4942u;   // "BIN\0" read as little-endian

// Bytes of one component: 1 for BYTE and UNSIGNED_BYTE, 2 for SHORT and UNSIGNED_SHORT, 4 for
// UNSIGNED_INT and FLOAT, 0 for anything else (so a size of 0 also means "not a component type").
std::int32_t componentTypeSize(std::int32_t componentType);
// "BYTE" ... "FLOAT", else "UNKNOWN(code)".
std::wstring componentTypeName(std::int32_t componentType);
// "POINTS" ... "TRIANGLE_FAN", else "UNKNOWN(mode)".
std::wstring primitiveModeName(std::int32_t mode);
// Components of an accessor type the importer knows: SCALAR 1, VEC2 2, VEC3 3, VEC4 4, MAT4 16;
// 0 for anything else (case-sensitive).
std::int32_t accessorTypeComponents(const std::string& type);

// glTF 2.0: primitive indices are UNSIGNED_BYTE, UNSIGNED_SHORT or UNSIGNED_INT; sparse indices
// take the same three types.
bool isGltfIndexComponentType(std::int32_t componentType);
// glTF 2.0: TEXCOORD_n is FLOAT, UNSIGNED_BYTE or UNSIGNED_SHORT (the integer types meant as
// normalized; the importer reads them either way).
bool isGltfTexcoordComponentType(std::int32_t componentType);

}  // namespace bh
