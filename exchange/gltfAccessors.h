// The glTF accessor readers of the mesh builder: SCALAR indices, VEC2 texture coordinates and
// VEC3 positions, each with its accepted component types and element cap, sparse storage
// applied, and a progress poll at fixed intervals that lets the user stop a long read. A reader
// never fails loudly: what cannot be read gives an empty list, a cut-short read the elements so
// far. Values come as stored (no frame conversion, v not flipped).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/gltfDocument.h"
#include "exchange/gltfIndex.h"
#include "scene/vectorMath.h"

namespace bh {

constexpr std::int32_t kGltfIndexReadCap = 360000;

// Room for extra more elements: exactly for a list's first run (no slack held in a staged mesh),
// at least doubling after that (no copy of the whole list per run).
template <typename T>
void reserveForAppend(std::vector<T>& list, std::size_t extra) {
    const std::size_t needed = list.size() + extra;
    if (needed > list.capacity()) list.reserve(needed > list.capacity() * 2 ? needed : list.capacity() * 2);
}

constexpr std::int32_t kGltfVertexReadCap = 120000;

// One component of one element, converted from its stored type without normalisation; ok is
// false (and the value 0) when the element does not lie inside the accessor's view.
double readAccessorComponent(const GltfImportDocument& document, std::int32_t accessorIndex,
                             std::uint64_t elementIndex, std::uint64_t componentIndex, bool& ok);

// What each reader takes: the index names an accessor of the reader's type with a component
// type it reads. The audit and the mesh builder skip a primitive by the same rules.
// SCALAR UNSIGNED_BYTE, UNSIGNED_SHORT or UNSIGNED_INT.
bool isReadableIndexAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);
// VEC2 FLOAT, UNSIGNED_BYTE or UNSIGNED_SHORT.
bool isReadableTexcoordAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);
// VEC3 FLOAT.
bool isUsablePositionAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);

// SCALAR indices (isReadableIndexAccessor), at most 360,000; a value of 2^31 or more becomes
// INT32_MIN.
std::vector<std::int32_t> readGltfIndexAccessor(GltfImportDocument& document, std::int32_t accessorIndex);

// The indices readGltfIndexAccessor would give, left where they are stored: the first count
// elements of layout.
struct GltfStoredIndices {
    GltfAccessorLayout layout;
    std::size_t count = 0;
};

// readGltfIndexAccessor without the list, for an accessor without sparse storage: the same
// progress polls (a request to stop cuts count short there), and out says where the indices
// lie; count 0 when none can be read. False, with no poll made and out untouched, for a missing
// accessor or one with sparse storage, whose indices only a list can hold.
bool readGltfIndexAccessorInPlace(GltfImportDocument& document, std::int32_t accessorIndex, GltfStoredIndices& out);

// Indices [first, first + count) of stored ones (within their count) into out, replacing what
// it held: each the value readGltfIndexAccessor gives at that position.
void fillGltfStoredIndices(const GltfStoredIndices& indices, std::size_t first, std::size_t count,
                           std::vector<std::int32_t>& out);

// VEC2 texture coordinates (isReadableTexcoordAccessor), at most 120,000 elements; normalized
// integer types are divided by 255 or 65,535.
std::vector<Vec2> readGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex);
// The same texture coordinates appended to out (its elements before them stay as they are), so
// a mesh's list takes them without a list of their own in between.
void appendGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex, std::vector<Vec2>& out);

// VEC3 positions (isUsablePositionAccessor), at most 120,000 elements. label names the attribute
// being read.
std::vector<Vec3> readGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex,
                                       const std::wstring& label);
// The same positions appended to out, as appendGltfVec2Accessor.
void appendGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex, const std::wstring& label,
                            std::vector<Vec3>& out);

}  // namespace bh
