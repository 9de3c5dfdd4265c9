#include "exchange/gltfAccessors.h"

#include <algorithm>
#include <cstring>
#include <limits>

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
// stored. The component type is a constant of the loop, so the loop holds no switch and no
// conversion the element does not need: reading runs at the speed of the memory it walks.
template <std::int32_t Type, std::int32_t Components, typename Element, typename Convert>
void appendStoredRun(const GltfAccessorLayout& layout, std::uint64_t start, std::uint64_t end, Convert convert,
                     std::vector<Element>& out) {
    using Stored = typename StoredComponent<Type>::type;
    for (std::uint64_t i = start; i < end; ++i) {
        const std::uint8_t* element = layout.data + i * layout.stride;
        Stored values[Components];
        for (std::int32_t c = 0; c < Components; ++c) values[c] = loadStored<Type>(element + c * sizeof(Stored));
        out.push_back(convert(values));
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

// Replaces the listed elements of out with the accessor's sparse values (each converted like a
// stored element). False when the sparse storage cannot be read; out is then unchanged.
template <typename Element, typename Convert>
bool applySparse(const GltfImportDocument& document, const GltfImportAccessor& accessor, std::int32_t components,
                 std::vector<Element>& out, Convert convert) {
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
    for (std::uint64_t i = 0; i < count; ++i) {
        const double target = decodeComponent(indices + i * indexSize, sparse.indicesComponentType);
        if (target >= static_cast<double>(out.size())) continue;  // the cut-off part of the accessor
        double values[4] = {};
        for (std::int32_t c = 0; c < components; ++c) {
            values[c] = decodeComponent(replacements + i * valueElementSize + static_cast<std::uint64_t>(c) * valueSize,
                                        accessor.componentType);
        }
        out[static_cast<std::size_t>(target)] = convert(values);
    }
    return true;
}

// The shared loop: the accessor's elements converted one by one, cut short at the first
// unreadable element or when the progress poll asks to stop; sparse values applied last.
template <typename Element, std::int32_t Components, typename Convert>
std::vector<Element> readElements(GltfImportDocument& document, std::int32_t accessorIndex, const ReaderSpec& spec,
                                  Convert convert) {
    std::vector<Element> out;
    const GltfImportAccessor& accessor = *findGltfAccessor(document, accessorIndex);
    std::int64_t n = accessor.count < 0 ? 0 : accessor.count;
    if (n > spec.cap) n = spec.cap;
    if (n < 1) return out;

    std::uint64_t readable = 0;
    GltfAccessorLayout layout;
    const bool stored = resolveGltfAccessorLayout(document, accessorIndex, layout);
    if (stored) {
        readable = layout.readableCount < static_cast<std::uint64_t>(n) ? layout.readableCount : static_cast<std::uint64_t>(n);
    } else if (accessor.sparse.present && accessor.bufferView < 0) {
        readable = static_cast<std::uint64_t>(n);  // glTF 2.0: no bufferView means zeros
    } else {
        return out;
    }
    const std::uint64_t interval = static_cast<std::uint64_t>(spec.interval);
    out.reserve(static_cast<std::size_t>(readable));
    const double zeros[4] = {};
    for (std::uint64_t start = 0; start < readable; start += interval) {
        if (start > 0 && pollGltfProgress(document, spec.progressPrefix + formatInteger(static_cast<std::int64_t>(start)) +
                                                        L" / " + formatInteger(n))) {
            break;
        }
        const std::uint64_t end = std::min(readable, start + interval);
        if (stored) {
            appendStoredElements<Components>(layout, start, end, convert, out);
        } else {
            for (std::uint64_t i = start; i < end; ++i) out.push_back(convert(zeros));
        }
    }
    if (accessor.sparse.present && !applySparse(document, accessor, Components, out, convert)) {
        // Sparse values that cannot be read leave an accessor whose base is meaningless alone.
        if (!stored) out.clear();
    }
    return out;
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
    if (!isReadableIndexAccessor(document, accessorIndex)) return {};
    // c holds the stored unsigned integers, or doubles of sparse storage and of zeros.
    return readElements<std::int32_t, 1>(document, accessorIndex, kIndexReader, [](const auto* c) {
        return static_cast<double>(c[0]) >= 2147483648.0 ? std::numeric_limits<std::int32_t>::min()
                                                         : static_cast<std::int32_t>(c[0]);
    });
}

std::vector<Vec2> readGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex) {
    if (!isReadableTexcoordAccessor(document, accessorIndex)) return {};
    const GltfImportAccessor& accessor = *findGltfAccessor(document, accessorIndex);
    double divisor = 1.0;
    if (accessor.normalized && accessor.componentType == kGltfUnsignedByte) divisor = 255.0;
    if (accessor.normalized && accessor.componentType == kGltfUnsignedShort) divisor = 65535.0;
    return readElements<Vec2, 2>(document, accessorIndex, kVec2Reader,
                              [divisor](const auto* c) {
                                  return Vec2{static_cast<double>(c[0]) / divisor, static_cast<double>(c[1]) / divisor};
                              });
}

std::vector<Vec3> readGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex,
                                       const std::wstring& label) {
    if (!isUsablePositionAccessor(document, accessorIndex)) return {};
    return readElements<Vec3, 3>(document, accessorIndex, kVec3Reader, [](const auto* c) {
        return Vec3{static_cast<double>(c[0]), static_cast<double>(c[1]), static_cast<double>(c[2])};
    });
}

}  // namespace bh
