// The glTF document index: the mesh objects, bufferViews, accessors (with sparse storage),
// images (staged at once) and textures of the JSON tree as typed records, and the one place where
// the numbers of a bufferView and an accessor are checked against their buffer. Every check
// subtracts from what remains or divides; no offset + stride * count is ever computed on file
// numbers, so no value in a file can wrap a bound.
#pragma once

#include <cstdint>

#include "exchange/gltfDocument.h"

namespace bh {

// Cuts the JSON tree into the document's lists: meshes, bufferViews, accessors, images (each
// staged by stageGltfImage) and textures. Absent keys take their defaults; nothing is validated.
void indexGltfDocument(GltfImportDocument& document);

// Where an accessor's elements lie: a pointer to element 0 in its loaded buffer, the distance
// between elements, and how many of its elements lie wholly inside its bufferView.
struct GltfAccessorLayout {
    const std::uint8_t* data = nullptr;
    std::uint64_t stride = 0;
    std::uint64_t readableCount = 0;  // at most the accessor's count
    std::int32_t componentType = 0;
    std::int32_t components = 0;
};

// Why a bufferView's bytes cannot be used.
enum class GltfViewProblem { None, MissingBuffer, BufferNotLoaded, OutsideBuffer };

// Checks that the view names a loaded buffer and lies inside it.
GltfViewProblem checkGltfBufferView(const GltfImportDocument& document, std::int32_t viewIndex);

// The layout of the accessor's stored elements. False when the accessor, its bufferView or its
// buffer is missing, the buffer did not load, the view does not lie inside its buffer, the
// component type or type is unknown, or the view's stride is smaller than one element. An
// accessor reaching past the end of its view is readable up to the last whole element inside it.
bool resolveGltfAccessorLayout(const GltfImportDocument& document, std::int32_t accessorIndex,
                               GltfAccessorLayout& outLayout);

}  // namespace bh
