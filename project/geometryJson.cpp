// Sections: writing, reading.
#include "project/geometryJson.h"

#include <algorithm>
#include <charconv>

#include "project/jsonFields.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/curveData.h"
#include "scene/meshData.h"

namespace bh {
namespace {

void appendInt(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void appendIntList(std::string& out, const std::vector<std::int32_t>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        appendInt(out, values[i]);
    }
    out += ']';
}

// "[p, q, ...]" with each point appended in place: the lists of a dense mesh are long.
template <typename Point>
std::string pointArrayText(const std::vector<Point>& points, void (*appendPoint)(std::string&, const Point&),
                           std::size_t bytesPerPoint) {
    std::string out = "[";
    out.reserve(points.size() * bytesPerPoint + 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ", ";
        appendPoint(out, points[i]);
    }
    out += ']';
    return out;
}

std::string edgeArrayText(const std::vector<MeshEdge>& edges) {
    std::string out = "[";
    out.reserve(edges.size() * 12 + 2);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (i > 0) out += ", ";
        out += '[';
        appendInt(out, edges[i][0]);
        out += ", ";
        appendInt(out, edges[i][1]);
        out += ']';
    }
    out += ']';
    return out;
}

template <typename ListOf>
std::string faceListArrayText(const std::vector<MeshFace>& faces, ListOf listOf) {
    std::string out = "[";
    out.reserve(faces.size() * 16 + 2);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (i > 0) out += ", ";
        appendIntList(out, listOf(faces[i]));
    }
    out += ']';
    return out;
}

bool isMeshOrText(const SceneObject& object) {
    return object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
}

// The faces read from a "faces" array: lists of three or more indices, each remembering its
// position among the file's lists so that the per-face lists of the same position join it.
struct FaceRead {
    std::vector<MeshFace> faces;
    std::vector<std::size_t> filePositions;  // ascending, one per face
};

FaceRead readFaces(std::string_view facesText, std::size_t maxFaces) {
    FaceRead read;
    std::size_t position = 0;
    forEachIntegerArray(facesText, [&](const std::vector<std::int32_t>& list) {
        if (list.size() >= 3) {
            MeshFace face;
            face.indices = list;
            read.faces.push_back(std::move(face));
            read.filePositions.push_back(position);
        }
        ++position;
        return read.faces.size() < maxFaces;
    });
    return read;
}

void readFaceUvIndices(std::string_view text, FaceRead& read) {
    std::size_t position = 0;
    std::size_t next = 0;  // the first face whose file position is still ahead
    forEachIntegerArray(text, [&](const std::vector<std::int32_t>& list) {
        if (next < read.faces.size() && read.filePositions[next] == position) {
            MeshFace& face = read.faces[next];
            if (list.size() == face.indices.size()) face.uvIndices = list;
            ++next;
        }
        ++position;
        return next < read.faces.size();
    });
}

void readFaceMaterialIndices(std::string_view text, FaceRead& read) {
    if (read.faces.empty()) return;
    const auto indices = extractIntegers(text, read.filePositions.back() + 1);
    for (std::size_t i = 0; i < read.faces.size(); ++i) {
        if (read.filePositions[i] < indices.size()) {
            read.faces[i].materialIndex = indices[read.filePositions[i]];
        }
    }
}

}  // namespace

// ===== writing ===================================================================================

std::string writeMeshDataJson(const MeshData& mesh) {
    // No field table: of the members up to the lists only the schema is read back, the rest is
    // derived data for other readers, which a load recomputes.
    JsonMembers members;
    members.add("schema", jsonQuote(mesh.schema));
    members.add("vertexCount", std::to_string(mesh.vertices.size()));
    members.add("edgeCount", std::to_string(mesh.edges.size()));
    members.add("faceCount", std::to_string(mesh.faces.size()));
    members.add("normalCount", std::to_string(mesh.normals.size()));
    members.add("uvCount", std::to_string(mesh.uvs.size()));
    members.add("uvPlaceholderCount", std::to_string(mesh.uvPlaceholders.size()));
    members.add("boundsMin", jsonVec3Text(mesh.boundsMin));
    members.add("boundsMax", jsonVec3Text(mesh.boundsMax));
    members.add("normalsValid", jsonBoolText(mesh.normalsValid));
    members.add("boundsValid", jsonBoolText(mesh.boundsValid));
    members.add("uvsValid", jsonBoolText(mesh.uvsValid));
    members.add("uvPlaceholderValid", jsonBoolText(mesh.uvPlaceholderValid));
    members.add("degenerateFaces", jsonIntText(mesh.degenerateFaces));
    members.add("validation", jsonQuote(mesh.validation));
    members.add("vertices", pointArrayText(mesh.vertices, appendJsonVec3, 72));
    members.add("uvs", pointArrayText(mesh.uvs, appendJsonUv, 48));
    members.add("edges", edgeArrayText(mesh.edges));
    members.add("faces", faceListArrayText(mesh.faces, [](const MeshFace& f) -> const auto& {
                    return f.indices;
                }));
    members.add("faceUvIndices", faceListArrayText(mesh.faces, [](const MeshFace& f) -> const auto& {
                    return f.uvIndices;
                }));
    std::string materials;
    appendIntList(materials, mesh.faceMaterialIndices);
    members.add("faceMaterialIndices", materials);
    return joinBlock(members, 8, 6);
}

std::string writeCurveDataJson(const CurveData& curve) {
    JsonMembers members;
    writeFields<CurveFields>(curve, members);
    // Derived data, for other readers: a load recomputes it.
    members.add("pointCount", std::to_string(curve.points.size()));
    members.add("tessellationCount", std::to_string(curve.tessellation.size()));
    members.add("boundsMin", jsonVec3Text(curve.boundsMin));
    members.add("boundsMax", jsonVec3Text(curve.boundsMax));
    members.add("boundsValid", jsonBoolText(curve.boundsValid));
    members.add("validation", jsonQuote(curve.validation));
    members.add("points", joinOneLineArray(curve.points, writeCurvePointJson));
    return joinBlock(members, 8, 6);
}

std::string writeCurvePointJson(const CurvePoint& point) { return writeFieldsOneLine<CurvePointFields>(point); }

// ===== reading ===================================================================================

bool readMeshData(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "meshData");
    if (!cut) return false;
    const JsonView section = objectText.part(*cut);
    // One element over the usable size is enough for the load guard to see the mesh is too big.
    const std::size_t maxVertices = kMaxUsableMeshVertices + 1;
    const std::size_t maxFaces = kMaxUsableMeshFaces + 1;

    MeshData mesh;
    mesh.schema = jsonReadWideString(section, "schema", L"mesh-data-v1");
    if (const auto text = jsonArrayText(section, "vertices")) {
        mesh.vertices = parseVec3Objects(*text, maxVertices);
    }
    if (const auto text = jsonArrayText(section, "uvs")) mesh.uvs = parseVec2Objects(*text, kMaxUvsRead);
    FaceRead faces;
    if (const auto text = jsonArrayText(section, "faces")) faces = readFaces(*text, maxFaces);
    if (const auto text = jsonArrayText(section, "faceUvIndices")) readFaceUvIndices(*text, faces);
    if (const auto text = jsonArrayText(section, "faceMaterialIndices")) {
        readFaceMaterialIndices(*text, faces);
    }
    mesh.faces = std::move(faces.faces);

    if (mesh.vertices.empty() || mesh.faces.empty()) return false;
    const bool oversized = mesh.vertices.size() >= maxVertices || mesh.faces.size() >= maxFaces;
    if (oversized && !isMeshOrText(object)) return false;
    object.meshData = std::move(mesh);
    finalizeMeshData(object);
    return true;
}

bool readCurveData(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "curveData");
    if (!cut) return false;
    const JsonView section = objectText.part(*cut);
    CurveData curve;
    const JsonFieldReader read = readFields<CurveFields>(section, curve);
    if (read.isAbsent("closed")) curve.closed = curve.type == L"Circle" || curve.type == L"Rectangle";
    curve.bevelRadius = std::clamp(curve.bevelRadius, 0.0, 100.0);
    curve.extrusion = std::clamp(curve.extrusion, 0.0, 100.0);
    curve.resolution = std::clamp(curve.resolution, 2, 64);
    if (const auto points = jsonArrayText(section, "points")) {
        for (const auto pointText : jsonSplitObjects(section.part(*points), kMaxCurvePoints)) {
            CurvePoint point;
            readFields<CurvePointFields>(section.part(pointText), point);
            curve.points.push_back(std::move(point));
        }
    }
    if (curve.points.empty()) return false;
    object.curveData = std::move(curve);
    rebuildCurveTessellation(object);
    return true;
}

}  // namespace bh
