// The project file's geometry sections: an object's "meshData" and "curveData" blocks, written
// unchanged from the records and read back as primary data only (derived data is recomputed).
// Called by the project writer and reader only. Reading installs a mesh or curve only when it is
// usable and reads no more of a list than the load can keep.
#pragma once

#include <string>
#include <string_view>

#include "project/jsonLayout.h"
#include "project/jsonOut.h"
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

// The two blocks put into out, for the project writer.
void putMeshDataJson(JsonOut& out, const MeshData& mesh);
void putCurveDataJson(JsonOut& out, const CurveData& curve);

// Reads the object text's "meshData" section: vertices, uvs, faces of three or more indices
// with the per-face uv indices and material indices of the same file position. Installs and
// finalises the mesh and returns true when it has a vertex and a face; otherwise false with the
// object unchanged. A Mesh or Text object keeps at most one element over the usable sizes (the
// load guard then rebuilds it); any other kind reports a mesh over those sizes as unusable.
bool readMeshData(JsonView objectText, SceneObject& object);

// Reads the object text's "curveData" section (at most 512 points); installs and tessellates
// the curve and returns true when it has a point, otherwise false with the object unchanged.
bool readCurveData(JsonView objectText, SceneObject& object);

// The two steps of readMeshData and readCurveData apart, for a reader that reads every section
// of an object before it installs any.
// The text of a "meshData" section read: the schema and the lists, each face with the uv and
// material indices of its own file position; nothing checked or derived yet.
MeshData readMeshDataSection(JsonView section);
// The same section, at the cursor in the writer's layout (project/jsonLayout.h).
MeshData readMeshDataInLayout(JsonCursor& in);
// Installs and finalises mesh when it is usable for the object (see readMeshData); false, with
// the object unchanged, otherwise.
bool installMeshData(MeshData&& mesh, SceneObject& object);
// The text of a "curveData" section read, its settings limited; possibly without points.
CurveData readCurveDataSection(JsonView section);
CurveData readCurveDataInLayout(JsonCursor& in);
// Installs and tessellates curve when it has a point; false, with the object unchanged, otherwise.
bool installCurveData(CurveData&& curve, SceneObject& object);

}  // namespace bh
