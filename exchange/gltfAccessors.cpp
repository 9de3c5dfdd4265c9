#include "exchange/gltfAccessors.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "exchange/gltfIndex.h"
#include "scene/numberText.h"

namespace bh {
namespace {

double decodeComponent(const std::uint8_t* p, std::int32_t componentType) {
    switch (componentType) {
    case kGltfByte:
        return static_cast<double>(static_cast<std::int8_t>(p[0]));
    case kGltfUnsignedByte:
        return static_cast<double>(p[0]);
    case kGltfShort:
        return static_cast<double>(static_cast<std::int16_t>(std::uint16_t(p[0] | (p[1] << 8))));
    case kGltfUnsignedShort:
        return static_cast<double>(std::uint16_t(p[0] | (p[1] << 8)));
    case kGltfUnsignedInt:
        return static_cast<double>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                   (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
    case kGltfFloat: {
        const std::uint32_t bits = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                   (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return static_cast<double>(value);
    }
    default:
        return 0.0;
    }
}

// What a reader accepts and how it reports progress.
struct ReaderSpec {
    const char* type;
    std::int32_t components;
    std::int32_t cap;
    std::int32_t interval;
    const wchar_t* progressPrefix;
};

constexpr ReaderSpec kIndexReader{"SCALAR", 1, kGltfIndexReadCap, 8192,
                                  L"Phase 65.5.1 import: reading index accessor "};
constexpr ReaderSpec kVec2Reader{"VEC2", 2, kGltfVertexReadCap, 4096,
                                 L"Phase 65.5.1 import: reading UV accessor "};
constexpr ReaderSpec kVec3Reader{"VEC3", 3, kGltfVertexReadCap, 4096,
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
template <typename Element, typename Convert>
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
    const std::uint64_t componentSize = static_cast<std::uint64_t>(componentTypeSize(accessor.componentType));
    const std::int32_t type = accessor.componentType;
    const std::uint64_t interval = static_cast<std::uint64_t>(spec.interval);
    out.reserve(static_cast<std::size_t>(readable));
    const double zeros[4] = {};
    for (std::uint64_t start = 0; start < readable; start += interval) {
        if (start > 0 && pollGltfProgress(document, spec.progressPrefix + formatInteger(static_cast<std::int64_t>(start)) +
                                                        L" / " + formatInteger(n))) {
            break;
        }
        const std::uint64_t end = std::min(readable, start + interval);
        for (std::uint64_t i = start; i < end; ++i) {
            if (!stored) {
                out.push_back(convert(zeros));
                continue;
            }
            const std::uint8_t* element = layout.data + i * layout.stride;
            double values[4];
            for (std::int32_t c = 0; c < spec.components; ++c) {
                values[c] = decodeComponent(element + static_cast<std::uint64_t>(c) * componentSize, type);
            }
            out.push_back(convert(values));
        }
    }
    if (accessor.sparse.present && !applySparse(document, accessor, spec.components, out, convert)) {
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
    return readElements<std::int32_t>(document, accessorIndex, kIndexReader, [](const double* c) {
        return c[0] >= 2147483648.0 ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(c[0]);
    });
}

std::vector<Vec2> readGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex) {
    if (!isReadableTexcoordAccessor(document, accessorIndex)) return {};
    const GltfImportAccessor& accessor = *findGltfAccessor(document, accessorIndex);
    double divisor = 1.0;
    if (accessor.normalized && accessor.componentType == kGltfUnsignedByte) divisor = 255.0;
    if (accessor.normalized && accessor.componentType == kGltfUnsignedShort) divisor = 65535.0;
    return readElements<Vec2>(document, accessorIndex, kVec2Reader,
                              [divisor](const double* c) { return Vec2{c[0] / divisor, c[1] / divisor}; });
}

std::vector<Vec3> readGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex,
                                       const std::wstring& label) {
    if (!isUsablePositionAccessor(document, accessorIndex)) return {};
    return readElements<Vec3>(document, accessorIndex, kVec3Reader, [](const double* c) { return Vec3{c[0], c[1], c[2]}; });
}

}  // namespace bh
