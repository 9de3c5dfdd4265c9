// glTF mesh building: one glTF mesh of a loaded document as one editable MeshData in the scene
// frame. Every readable TRIANGLES primitive is merged into the same vertex and face lists, faces
// keep their primitive's material as a slot of a per-mesh slot list, and the hard per-mesh
// budgets (120,000 vertices, texture coordinates and triangles) are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/gltfDocument.h"

namespace bh {

constexpr std::size_t kGltfMeshVertexBudget = 120000;
constexpr std::size_t kGltfMeshFaceBudget = 120000;

// The note of a mesh cut short by Escape; the import command then abandons the whole import.
extern const wchar_t* const kGltfCancelNote;

// Builds mesh meshIndex into outMesh and outSlots. Slots are the materials the primitives use,
// in order of first use, with "Imported glTF Default" for a primitive without a (valid)
// material. Positions change to the scene frame and texture v is flipped (1 - v). Primitives
// that cannot be read, or whose positions are not finite or lie 1,000,000 or more from the
// origin, are skipped and counted (non-finite texture coordinates drop only the primitive's
// texture coordinates). True when the mesh has at least one vertex and one face; on false
// outMesh and outSlots are to be discarded and note says why. note may also carry remarks of a
// successful build. When given, outSkipReason receives the cause of the first skipped primitive
// that a warning names (an unsupported mode, an unreadable accessor, a buffer that did not load),
// or of the first primitive read without a whole triangle because its positions or indices reach
// past their bufferView, in that warning's words; empty when no primitive failed for such a cause.
bool buildGltfMesh(GltfImportDocument& document, std::int32_t meshIndex, MeshData& outMesh,
                   std::vector<Material>& outSlots, std::wstring& note, std::wstring* outSkipReason = nullptr);

}  // namespace bh
