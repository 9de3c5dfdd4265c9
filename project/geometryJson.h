// The project file's geometry sections: an object's "meshData" and "curveData" blocks, written
// unchanged from the records and read back as primary data only (derived data is recomputed).
// Called by the project writer and reader only. Reading installs a mesh or curve only when it is
// usable and reads no more of a list than the load can keep.
#pragma once

#include <string>
#include <string_view>

#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// Texture coordinates kept per mesh; later ones of a file are not read.
constexpr std::size_t kMaxUvsRead = 200000;

// The "meshData" block: counts, bounds, flags and validation as last derived, then vertices,
// uvs, edges, faces, per-face uv indices and the stored per-face material list.
std::string writeMeshDataJson(const MeshData& mesh);

// The "curveData" block: type, flags, numbers, counts, bounds, validation and control points.
std::string writeCurveDataJson(const CurveData& curve);

// One control point: position, both handles and the handle type.
std::string writeCurvePointJson(const CurvePoint& point);

// Reads the object text's "meshData" section: vertices, uvs, faces of three or more indices
// with the per-face uv indices and material indices of the same file position. Installs and
// finalises the mesh and returns true when it has a vertex and a face; otherwise false with the
// object unchanged. A Mesh or Text object keeps at most one element over the usable sizes (the
// load guard then rebuilds it); any other kind reports a mesh over those sizes as unusable.
bool readMeshData(JsonView objectText, SceneObject& object);

// Reads the object text's "curveData" section (at most 512 points); installs and tessellates
// the curve and returns true when it has a point, otherwise false with the object unchanged.
bool readCurveData(JsonView objectText, SceneObject& object);

}  // namespace bh
