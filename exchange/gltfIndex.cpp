/*
 * Turns the parsed JSON tree of a glTF document into typed lists on GltfImportDocument, and checks
 * bufferView and accessor numbers against the loaded buffers. indexGltfDocument fills meshes,
 * bufferViews, accessors (each with its sparse block from readSparse), images (each handed to
 * stageGltfImage as it is read) and textures in file order, so list entry k is JSON entry k.
 * checkGltfBufferView and resolveGltfAccessorLayout read those lists and document.buffers, so they
 * need the index built and the buffers loaded first. A layout they return points into buffer bytes
 * the document holds.
 */
#include "exchange/gltfIndex.h"

#include "exchange/gltfImages.h"
#include "exchange/gltfUri.h"

namespace bh {
namespace {

// An accessor without a sparse object gets the record as default-constructed; otherwise the
// indices and values objects are read even when absent, and their fields then take the given
// defaults.
GltfSparseStorage readSparse(const JsonTree& json, JsonRef accessor) {
    GltfSparseStorage sparse;
    const JsonRef object = findJsonObject(json, accessor, "sparse");
    if (object == kNoJson) return sparse;
    const JsonRef indices = findJsonObject(json, object, "indices");
    const JsonRef values = findJsonObject(json, object, "values");
    // present is set once the sparse object exists, whether or not its count, indices or values
    // make sense; nothing here checks them.
    sparse.present = true;
    sparse.count = readJsonInt(json, object, "count", 0);
    // -1 marks a missing bufferView, so it is told apart from view 0.
    sparse.indicesBufferView = readJsonInt(json, indices, "bufferView", -1);
    sparse.indicesByteOffset = readJsonUnsigned(json, indices, "byteOffset", 0);
    sparse.indicesComponentType = readJsonInt(json, indices, "componentType", 0);
    sparse.valuesBufferView = readJsonInt(json, values, "bufferView", -1);
    sparse.valuesByteOffset = readJsonUnsigned(json, values, "byteOffset", 0);
    return sparse;
}

}  // namespace

void indexGltfDocument(GltfImportDocument& document) {
    const JsonTree& json = document.json;
    const JsonRef root = jsonRoot(json);

    const JsonRef meshes = findJsonArray(json, root, "meshes");
    for (std::uint32_t i = 0; i < jsonArraySize(json, meshes); ++i) {
        // Meshes are kept only as JSON references and are not parsed here.
        document.meshes.push_back(jsonArrayElement(json, meshes, i));
    }

    const JsonRef views = findJsonArray(json, root, "bufferViews");
    for (std::uint32_t i = 0; i < jsonArraySize(json, views); ++i) {
        const JsonRef object = jsonArrayElement(json, views, i);
        GltfImportBufferView view;
        // A view without a buffer key points at buffer 0, which checkGltfBufferView still checks
        // like any other.
        view.buffer = readJsonInt(json, object, "buffer", 0);
        view.byteOffset = readJsonUnsigned(json, object, "byteOffset", 0);
        view.byteLength = readJsonUnsigned(json, object, "byteLength", 0);
        // A stride of 0 means tightly packed; resolveGltfAccessorLayout then steps by the element
        // size.
        view.byteStride = readJsonUnsigned(json, object, "byteStride", 0);
        document.bufferViews.push_back(view);
    }

    const JsonRef accessors = findJsonArray(json, root, "accessors");
    for (std::uint32_t i = 0; i < jsonArraySize(json, accessors); ++i) {
        const JsonRef object = jsonArrayElement(json, accessors, i);
        GltfImportAccessor accessor;
        // -1 marks an accessor without a bufferView.
        accessor.bufferView = readJsonInt(json, object, "bufferView", -1);
        accessor.byteOffset = readJsonUnsigned(json, object, "byteOffset", 0);
        accessor.componentType = readJsonInt(json, object, "componentType", 0);
        accessor.count = readJsonInt(json, object, "count", 0);
        std::string_view type;
        // Only the short type names mean anything; a long hostile text is not copied per accessor.
        accessor.type = findJsonString(json, object, "type", type) ? std::string(type.substr(0, 16)) : "SCALAR";
        accessor.normalized = readJsonBool(json, object, "normalized", false);
        accessor.sparse = readSparse(json, object);
        document.accessors.push_back(std::move(accessor));
    }

    const JsonRef images = findJsonArray(json, root, "images");
    for (std::uint32_t k = 0; k < jsonArraySize(json, images); ++k) {
        const JsonRef object = jsonArrayElement(json, images, k);
        GltfImportImage image;
        std::string_view uri;
        findJsonString(json, object, "uri", uri);
        image.uri = readGltfUriText(uri);
        image.bufferView = readJsonInt(json, object, "bufferView", -1);
        // The image is staged under its index k before it is appended, so while stageGltfImage
        // runs, document.images holds only entries 0 to k-1.
        stageGltfImage(document, image, object, static_cast<std::int32_t>(k));
        document.images.push_back(std::move(image));
    }

    const JsonRef textures = findJsonArray(json, root, "textures");
    for (std::uint32_t i = 0; i < jsonArraySize(json, textures); ++i) {
        // Each texture keeps only its source image index, -1 when absent, which addGltfTextureMap
        // refuses.
        document.textures.push_back(readJsonInt(json, jsonArrayElement(json, textures, i), "source", -1));
    }
}

// The checks run in order (view found, buffer index in range, buffer loaded, byte range inside),
// and the first failure is the one returned.
GltfViewProblem checkGltfBufferView(const GltfImportDocument& document, std::int32_t viewIndex) {
    const GltfImportBufferView* found = findGltfBufferView(document, viewIndex);
    if (!found) return GltfViewProblem::MissingBuffer;
    const GltfImportBufferView& view = *found;
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= document.buffers.size()) {
        return GltfViewProblem::MissingBuffer;
    }
    const GltfImportBuffer& buffer = document.buffers[static_cast<std::size_t>(view.buffer)];
    if (!buffer.loaded) return GltfViewProblem::BufferNotLoaded;
    const std::uint64_t size = buffer.bytes.size();
    // The offset is bounded by the size first, so size - byteOffset cannot wrap. Example: size
    // 100, offset 90, length 20 gives 20 > 10, so OutsideBuffer.
    if (view.byteOffset > size || view.byteLength > size - view.byteOffset) {
        return GltfViewProblem::OutsideBuffer;
    }
    return GltfViewProblem::None;
}

// Also returns true when the accessor's byteOffset lies past the end of its view; data then stays
// null and readableCount stays 0.
bool resolveGltfAccessorLayout(const GltfImportDocument& document, std::int32_t accessorIndex,
                               GltfAccessorLayout& outLayout) {
    const GltfImportAccessor* found = findGltfAccessor(document, accessorIndex);
    if (!found) return false;
    const GltfImportAccessor& accessor = *found;
    const std::uint64_t componentSize = static_cast<std::uint64_t>(componentTypeSize(accessor.componentType));
    const std::uint64_t components = static_cast<std::uint64_t>(accessorTypeComponents(accessor.type));
    if (componentSize == 0 || components == 0) return false;
    if (checkGltfBufferView(document, accessor.bufferView) != GltfViewProblem::None) return false;
    // Once the check passes, both lists are indexed directly by these numbers.
    const GltfImportBufferView& view = document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const GltfImportBuffer& buffer = document.buffers[static_cast<std::size_t>(view.buffer)];

    const std::uint64_t elementSize = componentSize * components;
    // Example: a component size of 4 with 3 components gives elementSize 12; a stored stride of 8
    // is refused, while 16 leaves 4 unused bytes between elements.
    const std::uint64_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    if (stride < elementSize) return false;

    GltfAccessorLayout layout;
    layout.componentType = accessor.componentType;
    layout.components = static_cast<std::int32_t>(components);
    layout.stride = stride;
    // A negative count reads as 0 elements.
    const std::uint64_t wanted = accessor.count > 0 ? static_cast<std::uint64_t>(accessor.count) : 0;
    if (accessor.byteOffset <= view.byteLength) {
        const std::uint64_t available = view.byteLength - accessor.byteOffset;
        // The first element needs elementSize bytes and each further one a stride more. Example:
        // available 40, elementSize 12, stride 16 gives 1 + 28 / 16 = 2 elements, at 0 and 16; a
        // third at 32 would need 44 bytes.
        const std::uint64_t fitting = available < elementSize ? 0 : 1 + (available - elementSize) / stride;
        layout.readableCount = fitting < wanted ? fitting : wanted;
        // Both offsets were bounded above, the view inside its buffer and the accessor offset
        // inside its view, so this points at most to the end of the view.
        layout.data = buffer.bytes.data() + view.byteOffset + accessor.byteOffset;
    }
    outLayout = layout;
    return true;
}

}  // namespace bh
