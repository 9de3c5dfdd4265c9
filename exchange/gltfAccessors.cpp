#include "exchange/gltfAccessors.h"

#include <cstring>
#include <initializer_list>
#include <limits>

#include "exchange/gltfIndex.h"
#include "scene/numberText.h"

namespace bh {
namespace {

double decodeComponent(const std::uint8_t* p, std::int32_t componentType) {
    switch (componentType) {
    case 5120:
        return static_cast<double>(static_cast<std::int8_t>(p[0]));
    case 5121:
        return static_cast<double>(p[0]);
    case 5122:
        return static_cast<double>(static_cast<std::int16_t>(std::uint16_t(p[0] | (p[1] << 8))));
    case 5123:
        return static_cast<double>(std::uint16_t(p[0] | (p[1] << 8)));
    case 5125:
        return static_cast<double>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                   (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
    case 5126: {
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

// Replaces elements of values (components per element) with the accessor's sparse values.
// False when the sparse storage cannot be read; values is then unchanged.
bool applySparse(const GltfImportDocument& document, const GltfImportAccessor& accessor,
                 std::int32_t components, std::vector<double>& values) {
    const GltfSparseStorage& sparse = accessor.sparse;
    const std::int32_t indexSize = componentTypeSize(sparse.indicesComponentType);
    const std::int32_t valueSize = componentTypeSize(accessor.componentType);
    if (sparse.count < 1 || sparse.count > accessor.count) return false;
    if (sparse.indicesComponentType != 5121 && sparse.indicesComponentType != 5123 &&
        sparse.indicesComponentType != 5125) {
        return false;
    }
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
    const std::uint64_t elements = values.size() / static_cast<std::uint64_t>(components);
    for (std::uint64_t i = 0; i < count; ++i) {
        const double target = decodeComponent(indices + i * indexSize, sparse.indicesComponentType);
        if (target >= static_cast<double>(elements)) continue;  // the cut-off part of the accessor
        const std::uint64_t element = static_cast<std::uint64_t>(target);
        for (std::int32_t c = 0; c < components; ++c) {
            values[element * components + c] =
                decodeComponent(replacements + i * valueElementSize + static_cast<std::uint64_t>(c) * valueSize,
                                accessor.componentType);
        }
    }
    return true;
}

// The shared loop: the accessor's components as doubles, element by element, cut short at the
// first unreadable element or when the progress poll asks to stop.
std::vector<double> readComponents(GltfImportDocument& document, std::int32_t accessorIndex,
                                   const ReaderSpec& spec) {
    std::vector<double> values;
    const GltfImportAccessor& accessor = document.accessors[static_cast<std::size_t>(accessorIndex)];
    std::int64_t n = accessor.count < 0 ? 0 : accessor.count;
    if (n > spec.cap) n = spec.cap;
    if (n < 1) return values;

    std::uint64_t readable = 0;
    GltfAccessorLayout layout;
    const bool stored = resolveGltfAccessorLayout(document, accessorIndex, layout);
    if (stored) {
        readable = layout.readableCount < static_cast<std::uint64_t>(n) ? layout.readableCount : static_cast<std::uint64_t>(n);
    } else if (accessor.sparse.present && accessor.bufferView < 0) {
        readable = static_cast<std::uint64_t>(n);  // glTF 2.0: no bufferView means zeros
    } else {
        return values;
    }
    const std::uint64_t componentSize = static_cast<std::uint64_t>(componentTypeSize(accessor.componentType));
    values.reserve(static_cast<std::size_t>(readable) * static_cast<std::size_t>(spec.components));
    const std::wstring total = formatInteger(n);
    for (std::uint64_t i = 0; i < readable; ++i) {
        if (i > 0 && i % static_cast<std::uint64_t>(spec.interval) == 0) {
            if (pollGltfProgress(document, spec.progressPrefix + formatInteger(static_cast<std::int64_t>(i)) + L" / " + total)) {
                readable = i;
                break;
            }
        }
        if (!stored) {
            values.insert(values.end(), static_cast<std::size_t>(spec.components), 0.0);
            continue;
        }
        const std::uint8_t* element = layout.data + i * layout.stride;
        for (std::int32_t c = 0; c < spec.components; ++c) {
            values.push_back(decodeComponent(element + static_cast<std::uint64_t>(c) * componentSize, accessor.componentType));
        }
    }
    if (accessor.sparse.present && !applySparse(document, accessor, spec.components, values)) {
        // Sparse values that cannot be read leave an accessor whose base is meaningless alone.
        if (!stored) values.clear();
    }
    return values;
}

bool acceptsAccessor(const GltfImportDocument& document, std::int32_t accessorIndex, const ReaderSpec& spec,
                     std::initializer_list<std::int32_t> componentTypes) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= document.accessors.size()) return false;
    const GltfImportAccessor& accessor = document.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.type != spec.type) return false;
    for (std::int32_t type : componentTypes) {
        if (accessor.componentType == type) return true;
    }
    return false;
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

std::vector<std::int32_t> readGltfIndexAccessor(GltfImportDocument& document, std::int32_t accessorIndex) {
    std::vector<std::int32_t> indices;
    if (!acceptsAccessor(document, accessorIndex, kIndexReader, {5121, 5123, 5125})) return indices;
    const std::vector<double> values = readComponents(document, accessorIndex, kIndexReader);
    indices.reserve(values.size());
    for (double v : values) {
        indices.push_back(v >= 2147483648.0 ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(v));
    }
    return indices;
}

std::vector<Vec2> readGltfVec2Accessor(GltfImportDocument& document, std::int32_t accessorIndex) {
    std::vector<Vec2> uvs;
    if (!acceptsAccessor(document, accessorIndex, kVec2Reader, {5126, 5121, 5123})) return uvs;
    const GltfImportAccessor& accessor = document.accessors[static_cast<std::size_t>(accessorIndex)];
    double divisor = 1.0;
    if (accessor.normalized && accessor.componentType == 5121) divisor = 255.0;
    if (accessor.normalized && accessor.componentType == 5123) divisor = 65535.0;
    const std::vector<double> values = readComponents(document, accessorIndex, kVec2Reader);
    uvs.reserve(values.size() / 2);
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) uvs.push_back({values[i] / divisor, values[i + 1] / divisor});
    return uvs;
}

std::vector<Vec3> readGltfVec3Accessor(GltfImportDocument& document, std::int32_t accessorIndex,
                                       const std::wstring& label) {
    std::vector<Vec3> positions;
    if (!acceptsAccessor(document, accessorIndex, kVec3Reader, {5126})) return positions;
    const std::vector<double> values = readComponents(document, accessorIndex, kVec3Reader);
    positions.reserve(values.size() / 3);
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) positions.push_back({values[i], values[i + 1], values[i + 2]});
    return positions;
}

}  // namespace bh
