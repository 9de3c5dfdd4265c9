#include "exchange/gltfAccessors.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "exchange/gltfIndex.h"
#include "scene/numberText.h"

namespace bh {
namespace {

// The C++ type of each component type.
template <std::int32_t Type> struct StoredComponent;
template <> struct StoredComponent<kGltfByte> { using type = std::int8_t; };
template <> struct StoredComponent<kGltfUnsignedByte> { using type = std::uint8_t; };
template <> struct StoredComponent<kGltfShort> { using type = std::int16_t; };
template <> struct StoredComponent<kGltfUnsignedShort> { using type = std::uint16_t; };
template <> struct StoredComponent<kGltfUnsignedInt> { using type = std::uint32_t; };
template <> struct StoredComponent<kGltfFloat> { using type = float; };

// One component stored at p as the component type Type, as its own type. glTF stores numbers
// little-endian, as the machines the studio builds for are.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "glTF buffers are read in place as little-endian");
template <std::int32_t Type>
typename StoredComponent<Type>::type loadStored(const std::uint8_t* p) {
    typename StoredComponent<Type>::type value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

double decodeComponent(const std::uint8_t* p, std::int32_t componentType) {
    switch (componentType) {
    case kGltfByte: return static_cast<double>(loadStored<kGltfByte>(p));
    case kGltfUnsignedByte: return static_cast<double>(loadStored<kGltfUnsignedByte>(p));
    case kGltfShort: return static_cast<double>(loadStored<kGltfShort>(p));
    case kGltfUnsignedShort: return static_cast<double>(loadStored<kGltfUnsignedShort>(p));
    case kGltfUnsignedInt: return static_cast<double>(loadStored<kGltfUnsignedInt>(p));
    case kGltfFloat: return static_cast<double>(loadStored<kGltfFloat>(p));
    default: return 0.0;
    }
}

// Appends elements [start, end) of a stored accessor, each converted from its components as
// stored. The component type is a constant of the loop and the run is written through a pointer
// into room made for it, so the loop holds no switch, no conversion the element does not need
// and no capacity check; tightly packed elements (nearly every file) get a loop of their own
// whose stride is a constant too, which the compiler turns into vector instructions. Reading
// runs at the speed of the memory it walks.
template <std::int32_t Type, std::int32_t Components, typename Element, typename Convert>
void appendStoredRun(const GltfAccessorLayout& layout, std::uint64_t start, std::uint64_t end, Convert convert,
                     std::vector<Element>& out) {
    using Stored = typename StoredComponent<Type>::type;
    constexpr std::uint64_t kPacked = sizeof(Stored) * Components;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(end - start));
    Element* target = out.data() + at;
    auto convertAt = [&](const std::uint8_t* element) {
        Stored values[Components];
        for (std::int32_t c = 0; c < Components; ++c) values[c] = loadStored<Type>(element + c * sizeof(Stored));
        return convert(values);
    };
    const std::uint8_t* first = layout.data + start * layout.stride;
    const std::size_t count = static_cast<std::size_t>(end - start);
    if (layout.stride == kPacked) {
        for (std::size_t i = 0; i < count; ++i) target[i] = convertAt(first + i * kPacked);
    } else {
        for (std::size_t i = 0; i < count; ++i) target[i] = convertAt(first + i * layout.stride);
    }
}

template <std::int32_t Components, typename Element, typename Convert>
void appendStoredElements(const GltfAccessorLayout& layout, std::uint64_t start, std::uint64_t end, Convert convert,
                          std::vector<Element>& out) {
    switch (layout.componentType) {
    case kGltfByte: return appendStoredRun<kGltfByte, Components>(layout, start, end, convert, out);
    case kGltfUnsignedByte: return appendStoredRun<kGltfUnsignedByte, Components>(layout, start, end, convert, out);
    case kGltfShort: return appendStoredRun<kGltfShort, Components>(layout, start, end, convert, out);
    case kGltfUnsignedShort: return appendStoredRun<kGltfUnsignedShort, Components>(layout, start, end, convert, out);
    case kGltfUnsignedInt: return appendStoredRun<kGltfUnsignedInt, Components>(layout, start, end, convert, out);
    case kGltfFloat: return appendStoredRun<kGltfFloat, Components>(layout, start, end, convert, out);
    default: return;  // resolveGltfAccessorLayout takes no other type
    }
}

// How many elements a reader takes and how it reports progress.
struct ReaderSpec {
    std::int32_t cap;
    std::int32_t interval;
    const wchar_t* progressPrefix;
};

constexpr ReaderSpec kIndexReader{kGltfIndexReadCap, 8192,
                                  L"Phase 65.5.1 import: reading index accessor "};
constexpr ReaderSpec kVec2Reader{kGltfVertexReadCap, 4096,
                                 L"Phase 65.5.1 import: reading UV accessor "};
constexpr ReaderSpec kVec3Reader{kGltfVertexReadCap, 4096,
                                 L"Phase 65.5.1 import: reading vertex accessor "};

// The elements a reader takes of an accessor: its count, from 0 up to the reader's cap.
std::int64_t cappedCount(const GltfImportAccessor& accessor, const ReaderSpec& spec) {
    return std::clamp<std::int64_t>(accessor.count, 0, spec.cap);
}

// A reader's progress poll before the run of elements from start on, of n; true: stop there.
bool pollReader(GltfImportDocument& document, const ReaderSpec& spec, std::uint64_t start, std::int64_t n) {
    return pollGltfProgress(document, spec.progressPrefix + formatInteger(static_cast<std::int64_t>(start)) + L" / " +
                                          formatInteger(n));
}

// A tightly packed run of count elements in a bufferView, checked like an accessor's storage.
bool resolvePackedRun(const GltfImportDocument& document, std::int32_t viewIndex, std::uint64_t byteOffset,
                      std::uint64_t elementSize, std::uint64_t count, const std::uint8_t*& outData) {
    if (checkGltfBufferView(document, viewIndex) != GltfViewProblem::None) return false;
    const GltfImportBufferView& view = document.bufferViews[static_cast<std::size_t>(viewIndex)];
    if (byteOffset > view.byteLength) return false;
    const std::uint64_t available = view.byteLength - byteOffset;
    if (elementSize == 0 || count > available / elementSize) return false;
    outData = document.buffers[static_cast<std::size_t>(view.buffer)].bytes.data() + view.byteOffset + byteOffset;
    return true;
}

// Replaces the listed elements of the accessor's run in out (from first on) with the accessor's
// sparse values (each converted like a stored element). False when the sparse storage cannot be
// read; out is then unchanged.
template <typename Element, typename Convert>
bool applySparse(const GltfImportDocument& document, const GltfImportAccessor& accessor, std::int32_t components,
                 std::size_t first, std::vector<Element>& out, Convert convert) {
    const GltfSparseStorage& sparse = accessor.sparse;
    const std::int32_t indexSize = componentTypeSize(sparse.indicesComponentType);
    const std::int32_t valueSize = componentTypeSize(accessor.componentType);
    if (sparse.count < 1 || sparse.count > accessor.count) return false;
    if (!isGltfIndexComponentType(sparse.indicesComponentType)) return false;
    const std::uint64_t count = static_cast<std::uint64_t>(sparse.count);
    const std::uint8_t* indices = nullptr;
    const std::uint8_t* replacements = nullptr;
    const std::uint64_t valueElementSize = static_cast<std::uint64_t>(valueSize) * components;
    if (!resolvePackedRun(document, sparse.indicesBufferView, sparse.indicesByteOffset,
                          static_cast<std::uint64_t>(indexSize), count, indices) ||
        !resolvePackedRun(document, sparse.valuesBufferView, sparse.valuesByteOffset, valueElementSize,
                          count, replacements)) {
        return false;
    }
    const std::size_t read = out.size() - first;
    for (std::uint64_t i = 0; i < count; ++i) {
        const double target = decodeComponent(indices + i * indexSize, sparse.indicesComponentType);
        if (target >= static_cast<double>(read)) continue;  // the cut-off part of the accessor
        double values[4] = {};
        for (std::int32_t c = 0; c < components; ++c) {
            values[c] = decodeComponent(replacements + i * valueElementSize + static_cast<std::uint64_t>(c) * valueSize,
                                        accessor.componentType);
        }
        out[first + static_cast<std::size_t>(target)] = convert(values);
    }
    return true;
}

// The shared loop: the accessor's elements converted one by one and appended to out, cut short
// at the first unreadable element or when the progress poll asks to stop; sparse values applied
// last. What cannot be read appends nothing.
template <typename Element, std::int32_t Components, typename Convert>
void appendElements(GltfImportDocument& document, std::int32_t accessorIndex, const ReaderSpec& spec,
                    Convert convert, std::vector<Element>& out) {
    const std::size_t first = out.size();
    const GltfImportAccessor& accessor = *findGltfAccessor(document, accessorIndex);
    const std::int64_t n = cappedCount(accessor, spec);
    if (n < 1) return;

    std::uint64_t readable = 0;
    GltfAccessorLayout layout;
    const bool stored = resolveGltfAccessorLayout(document, accessorIndex, layout);
    if (stored) {
        readable = std::min(layout.readableCount, static_cast<std::uint64_t>(n));
    } else if (accessor.sparse.present && accessor.bufferView < 0) {
        readable = static_cast<std::uint64_t>(n);  // glTF 2.0: no bufferView means zeros
    } else {
        return;
    }
    const std::uint64_t interval = static_cast<std::uint64_t>(spec.interval);
    reserveForAppend(out, static_cast<std::size_t>(readable));
    const double zeros[4] = {};
    for (std::uint64_t start = 0; start < readable; start += interval) {
        if (start > 0 && pollReader(document, spec, start, n)) break;
        const std::uint64_t end = std::min(readable, start + interval);
        if (stored) {
            appendStoredElements<Components>(layout, start, end, convert, out);
        } else {
            for (std::uint64_t i = start; i < end; ++i) out.push_back(convert(zeros));
        }
    }
    if (accessor.sparse.present && !applySparse(document, accessor, Components, first, out, convert)) {
        // Sparse values that cannot be read leave an accessor whose base is meaningless alone.
        if (!stored) out.resize(first);
    }
}

// The index a stored or sparse value names: a value of 2^31 or more becomes INT32_MIN.
template <typename Value>
std::int32_t convertIndexValue(Value value) {
    if constexpr (std::is_integral_v<Value> && std::is_signed_v<Value>) {
        return value;
    } else if constexpr (std::is_integral_v<Value>) {
        // An integer compare, so the loop over stored integers needs no floating point.
        return static_cast<std::uint32_t>(value) >= 0x80000000u ? std::numeric_limits<std::int32_t>::min()
                                                                : static_cast<std::int32_t>(value);
    } else {
        return value >= 2147483648.0 ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(value);
    }
}

double texcoordDivisor(const GltfImportAccessor& accessor) {
    if (accessor.normalized && accessor.componentType == kGltfUnsignedByte) return 255.0;
    if (accessor.normalized && accessor.componentType == kGltfUnsignedShort) return 65535.0;
    return 1.0;
}

}  // namespace

double readAccessorComponent(const GltfImportDocument& document, std::int32_t accessorIndex,
                             std::uint64_t elementIndex, std::uint64_t componentIndex, bool& ok) {
    ok = false;
    GltfAccessorLayout layout;
    if (!resolveGltfAccessorLayout(document, accessorIndex, layout)) return 0.0;
    if (elementIndex >= layout.readableCount || componentIndex >= static_cast<std::uint64_t>(layout.components)) {
        return 0.0;
    }
    ok = true;
    const std::uint64_t size = static_cast<std::uint64_t>(componentTypeSize(layout.componentType));
    return decodeComponent(layout.data + elementIndex * layout.stride + componentIndex * size, layout.componentType);
}

bool isReadableIndexAccessor(const GltfImportDocument& document, std::int32_t accessorIndex) {
    const GltfImportAccessor* accessor = findGltfAccessor(document, accessorIndex);
    return accessor && accessor->type == "SCALAR" && isGltfIndexComponentType(accessor->componentType);
}

bool isReadableTexcoordAccessor(const GltfImportDocument& document, std::int32_t accessorIndex) {
    const GltfImportAccessor* accessor = findGltfAccessor(document, accessorIndex);
    return accessor && accessor->type == "VEC2" && isGltfTexcoordComponentType(accessor->componentType);
}

bool isUsablePositionAccessor(const GltfImportDocument& document, std::int32_t accessorIndex) {
    const GltfImportAccessor* accessor = findGltfAccessor(document, accessorIndex);
    return accessor && accessor->type == "VEC3" && accessor->componentType == kGltfFloat;
}

std::vector<std::int32_t> readGltfIndexAccessor(GltfImportDocument& document, std::int32_t accessorIndex) {
    std::vector<std::int32_t> indices;
    if (!isReadableIndexAccessor(document, accessorIndex)) return indices;
    appendElements<std::int32_t, 1>(document, accessorIndex, kIndexReader,
                                    [](const auto* c) { return convertIndexValue(c[0]); }, indices);
    return indices;
}

bool readGltfIndexAccessorInPlace(GltfImportDocument& document, std::int32_t accessorIndex, GltfStoredIndices& out) {
    const GltfImportAccessor* accessor = findGltfAccessor(document, accessorIndex);
    if (!accessor || accessor->sparse.present) return false;
    GltfStoredIndices stored;
    const std::int64_t n = cappedCount(*accessor, kIndexReader);
    if (isReadableIndexAccessor(document, accessorIndex) && n >= 1 &&
        resolveGltfAccessorLayout(document, accessorIndex, stored.layout)) {
        // The polls of appendElements, at the same elements, with the same texts.
        const std::uint64_t readable = std::min(stored.layout.readableCount, static_cast<std::uint64_t>(n));
        const std::uint64_t interval = static_cast<std::uint64_t>(kIndexReader.interval);
        std::uint64_t start = interval;
        while (start < readable && !pollReader(document, kIndexReader, start, n)) start += interval;
        stored.count = static_cast<std::size_t>(std::min(start, readable));
    }
    out = stored;
    return true;
}

void fillGltfStoredIndices(const GltfStoredIndices& indices, std::size_t first, std::size_t count,
                           std::vector<std::int32_t>& out) {
    out.clear();
    appendStoredElements<1>(indices.layout, first, first + count, [](const auto* c) { return convertIndexValue(c[0]); },
                            out);
}

void appendGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex, std::vector<Vec2>& out) {
    if (!isReadableTexcoordAccessor(document, accessorIndex)) return;
    const double divisor = texcoordDivisor(*findGltfAccessor(document, accessorIndex));
    if (divisor == 1.0) {
        // Division by 1 changes no value: left out, the loop is a plain widening of floats.
        appendElements<Vec2, 2>(document, accessorIndex, kVec2Reader,
                                [](const auto* c) { return Vec2{static_cast<double>(c[0]), static_cast<double>(c[1])}; },
                                out);
        return;
    }
    appendElements<Vec2, 2>(document, accessorIndex, kVec2Reader,
                            [divisor](const auto* c) {
                                return Vec2{static_cast<double>(c[0]) / divisor, static_cast<double>(c[1]) / divisor};
                            },
                            out);
}

std::vector<Vec2> readGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex) {
    std::vector<Vec2> uvs;
    appendGltfVec2Accessor(document, accessorIndex, uvs);
    return uvs;
}

void appendGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex, const std::wstring& label,
                            std::vector<Vec3>& out) {
    if (!isUsablePositionAccessor(document, accessorIndex)) return;
    appendElements<Vec3, 3>(document, accessorIndex, kVec3Reader,
                            [](const auto* c) {
                                return Vec3{static_cast<double>(c[0]), static_cast<double>(c[1]), static_cast<double>(c[2])};
                            },
                            out);
}

std::vector<Vec3> readGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex,
                                       const std::wstring& label) {
    std::vector<Vec3> positions;
    appendGltfVec3Accessor(document, accessorIndex, label, positions);
    return positions;
}

}  // namespace bh
