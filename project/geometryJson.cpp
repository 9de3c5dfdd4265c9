// Sections: writing, reading.
#include "project/geometryJson.h"

#include <algorithm>

#include "project/jsonFields.h"
#include "project/jsonOut.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/curveData.h"
#include "scene/meshData.h"

namespace bh {
namespace {

// A face's corner list or a per-face list of numbers.
template <typename IntList>
void putIntList(JsonOut& out, const IntList& values) {
    putOneLineArray(out, values, [](JsonOut& to, std::int32_t value) { to.putInt(value); });
}

bool isMeshOrText(const SceneObject& object) {
    return object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
}

// One element over the usable size is enough for the load guard to see a mesh is too big.
constexpr std::size_t kMaxVerticesRead = kMaxUsableMeshVertices + 1;
constexpr std::size_t kMaxFacesRead = kMaxUsableMeshFaces + 1;

// The faces of a section, taken list by list from its "faces" array: lists of three or more
// indices, each remembering its position among the file's lists so that the per-face lists of
// the same position join it.
struct FaceRead {
    std::vector<MeshFace> faces;
    std::vector<std::size_t> filePositions;  // ascending, one per face
    std::size_t lists = 0;                   // "faces" lists taken
    std::size_t uvLists = 0;                 // "faceUvIndices" lists taken
    std::size_t nextUvFace = 0;              // the first face whose file position is still ahead

    // One list of "faces"; false once the faces are as many as are read (later lists are not).
    bool takeFace(const std::vector<std::int32_t>& list) {
        if (list.size() >= 3) {
            MeshFace face;
            face.indices = list;
            faces.push_back(std::move(face));
            filePositions.push_back(lists);
        }
        ++lists;
        return faces.size() < kMaxFacesRead;
    }

    // One list of "faceUvIndices"; false once every face has had the list of its position.
    bool takeUvIndices(const std::vector<std::int32_t>& list) {
        if (nextUvFace < faces.size() && filePositions[nextUvFace] == uvLists) {
            MeshFace& face = faces[nextUvFace];
            if (list.size() == face.indices.size()) face.uvIndices = list;
            ++nextUvFace;
        }
        ++uvLists;
        return nextUvFace < faces.size();
    }

    // How many of "faceMaterialIndices" can belong to a face.
    std::size_t materialIndicesWanted() const { return faces.empty() ? 0 : filePositions.back() + 1; }

    // "faceMaterialIndices" (at most materialIndicesWanted of them), by file position.
    void takeMaterialIndices(const std::vector<std::int32_t>& indices) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (filePositions[i] < indices.size()) faces[i].materialIndex = indices[filePositions[i]];
        }
    }
};

// A list of integers at the cursor, [i, i, ...] or [], into list.
void readIntegerListInLayout(JsonCursor& in, std::vector<std::int32_t>& list) {
    list.clear();
    readArrayInLayout(in, [&](std::size_t) { list.push_back(in.readInteger()); });
}

// A curve's settings and points read through fields (a JsonFieldReader or JsonLayoutFields),
// the settings limited; readPoints reads the points.
template <typename Fields>
void finishCurveSettings(CurveData& curve, const Fields& fields) {
    if (fields.isAbsent("closed")) curve.closed = curve.type == L"Circle" || curve.type == L"Rectangle";
    curve.bevelRadius = std::clamp(curve.bevelRadius, 0.0, 100.0);
    curve.extrusion = std::clamp(curve.extrusion, 0.0, 100.0);
    curve.resolution = std::clamp(curve.resolution, 2, 64);
}

}  // namespace

// ===== writing ===================================================================================

void putMeshDataJson(JsonOut& out, const MeshData& mesh) {
    // No field table: of the members up to the lists only the schema is read back, the rest is
    // derived data for other readers, which a load recomputes.
    JsonObjectOut block(out, 8, 6);
    block.addQuoted("schema", mesh.schema);
    block.addCount("vertexCount", mesh.vertices.size());
    block.addCount("edgeCount", mesh.edges.size());
    block.addCount("faceCount", mesh.faces.size());
    block.addCount("normalCount", mesh.normals.size());
    block.addCount("uvCount", mesh.uvs.size());
    block.addCount("uvPlaceholderCount", mesh.uvPlaceholders.size());
    block.addVec3("boundsMin", mesh.boundsMin);
    block.addVec3("boundsMax", mesh.boundsMax);
    block.add("normalsValid", jsonBoolText(mesh.normalsValid));
    block.add("boundsValid", jsonBoolText(mesh.boundsValid));
    block.add("uvsValid", jsonBoolText(mesh.uvsValid));
    block.add("uvPlaceholderValid", jsonBoolText(mesh.uvPlaceholderValid));
    block.addInt("degenerateFaces", mesh.degenerateFaces);
    block.addQuoted("validation", mesh.validation);
    block.beginMember("vertices");
    putOneLineArray(out, mesh.vertices, [](JsonOut& to, const Vec3& vertex) { to.putVec3(vertex); });
    block.beginMember("uvs");
    putOneLineArray(out, mesh.uvs, [](JsonOut& to, const Vec2& uv) { to.putUv(uv); });
    block.beginMember("edges");
    putOneLineArray(out, mesh.edges, [](JsonOut& to, const MeshEdge& edge) {
        to.put('[');
        to.putInt(edge[0]);
        to.put(", ");
        to.putInt(edge[1]);
        to.put(']');
    });
    block.beginMember("faces");
    putOneLineArray(out, mesh.faces, [](JsonOut& to, const MeshFace& face) { putIntList(to, face.indices); });
    block.beginMember("faceUvIndices");
    putOneLineArray(out, mesh.faces, [](JsonOut& to, const MeshFace& face) { putIntList(to, face.uvIndices); });
    block.beginMember("faceMaterialIndices");
    putIntList(out, mesh.faceMaterialIndices);
    block.close();
}

void putCurveDataJson(JsonOut& out, const CurveData& curve) {
    JsonObjectOut block(out, 8, 6);
    writeFields<CurveFields>(curve, block);
    // Derived data, for other readers: a load recomputes it.
    block.addCount("pointCount", curve.points.size());
    block.addCount("tessellationCount", curve.tessellation.size());
    block.addVec3("boundsMin", curve.boundsMin);
    block.addVec3("boundsMax", curve.boundsMax);
    block.add("boundsValid", jsonBoolText(curve.boundsValid));
    block.addQuoted("validation", curve.validation);
    block.beginMember("points");
    putOneLineArray(out, curve.points,
                    [](JsonOut& to, const CurvePoint& point) { putFieldsOneLine<CurvePointFields>(to, point); });
    block.close();
}

std::string writeMeshDataJson(const MeshData& mesh) {
    return writeToString([&](JsonOut& out) { putMeshDataJson(out, mesh); });
}

std::string writeCurveDataJson(const CurveData& curve) {
    return writeToString([&](JsonOut& out) { putCurveDataJson(out, curve); });
}

std::string writeCurvePointJson(const CurvePoint& point) { return writeFieldsOneLine<CurvePointFields>(point); }

// ===== reading ===================================================================================

bool readMeshData(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "meshData");
    if (!cut) return false;
    return installMeshData(readMeshDataSection(objectText.part(*cut)), object);
}

MeshData readMeshDataSection(JsonView section) {
    MeshData mesh;
    mesh.schema = jsonReadWideString(section, "schema", L"mesh-data-v1");
    if (const auto text = jsonArrayText(section, "vertices")) mesh.vertices = parseVec3Objects(*text, kMaxVerticesRead);
    if (const auto text = jsonArrayText(section, "uvs")) mesh.uvs = parseVec2Objects(*text, kMaxUvsRead);
    FaceRead faces;
    if (const auto text = jsonArrayText(section, "faces")) {
        forEachIntegerArray(*text, [&](const std::vector<std::int32_t>& list) { return faces.takeFace(list); });
    }
    if (const auto text = jsonArrayText(section, "faceUvIndices")) {
        forEachIntegerArray(*text, [&](const std::vector<std::int32_t>& list) { return faces.takeUvIndices(list); });
    }
    if (const auto text = jsonArrayText(section, "faceMaterialIndices"); text && !faces.faces.empty()) {
        faces.takeMaterialIndices(extractIntegers(*text, faces.materialIndicesWanted()));
    }
    mesh.faces = std::move(faces.faces);
    return mesh;
}

MeshData readMeshDataInLayout(JsonCursor& in) {
    MeshData mesh;
    FaceRead faces;
    std::vector<std::int32_t> list;  // one list at a time
    in.expect('{');
    JsonLayoutFields section(in);
    section.text("schema", mesh.schema);
    // The derived members: their forms are checked, their values recomputed after the read.
    for (const char* key : {"vertexCount", "edgeCount", "faceCount", "normalCount", "uvCount", "uvPlaceholderCount"}) {
        section.member(key);
        in.readNumber();
    }
    for (const char* key : {"boundsMin", "boundsMax"}) {
        section.member(key);
        in.readVec3();
    }
    for (const char* key : {"normalsValid", "boundsValid", "uvsValid", "uvPlaceholderValid"}) {
        section.member(key);
        in.readBool();
    }
    section.member("degenerateFaces");
    in.readNumber();
    section.member("validation");
    in.readRawString();
    section.member("vertices");
    readArrayInLayout(in, [&](std::size_t index) {
        const Vec3 vertex = in.readVec3();
        if (index < kMaxVerticesRead) mesh.vertices.push_back(vertex);
    });
    section.member("uvs");
    readArrayInLayout(in, [&](std::size_t index) {
        const Vec2 uv = in.readUv();
        if (index < kMaxUvsRead) mesh.uvs.push_back(uv);
    });
    section.member("edges");
    readArrayInLayout(in, [&](std::size_t) { readIntegerListInLayout(in, list); });
    section.member("faces");
    bool taking = true;
    readArrayInLayout(in, [&](std::size_t) {
        readIntegerListInLayout(in, list);
        if (taking && in.ok) taking = faces.takeFace(list);
    });
    section.member("faceUvIndices");
    taking = !faces.faces.empty();
    readArrayInLayout(in, [&](std::size_t) {
        readIntegerListInLayout(in, list);
        if (taking && in.ok) taking = faces.takeUvIndices(list);
    });
    section.member("faceMaterialIndices");
    const std::size_t wanted = faces.materialIndicesWanted();
    std::vector<std::int32_t> materials;
    readArrayInLayout(in, [&](std::size_t index) {
        const std::int32_t value = in.readInteger();
        if (index < wanted) materials.push_back(value);
    });
    in.expect('}');
    faces.takeMaterialIndices(materials);
    mesh.faces = std::move(faces.faces);
    return mesh;
}

bool installMeshData(MeshData&& mesh, SceneObject& object) {
    if (mesh.vertices.empty() || mesh.faces.empty()) return false;
    const bool oversized = mesh.vertices.size() >= kMaxVerticesRead || mesh.faces.size() >= kMaxFacesRead;
    if (oversized && !isMeshOrText(object)) return false;
    object.meshData = std::move(mesh);
    finalizeMeshData(object);
    return true;
}

bool readCurveData(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "curveData");
    if (!cut) return false;
    return installCurveData(readCurveDataSection(objectText.part(*cut)), object);
}

CurveData readCurveDataSection(JsonView section) {
    CurveData curve;
    finishCurveSettings(curve, readFields<CurveFields>(section, curve));
    if (const auto points = jsonArrayText(section, "points")) {
        for (const auto pointText : jsonSplitObjects(section.part(*points), kMaxCurvePoints)) {
            CurvePoint point;
            readFields<CurvePointFields>(section.part(pointText), point);
            curve.points.push_back(std::move(point));
        }
    }
    return curve;
}

CurveData readCurveDataInLayout(JsonCursor& in) {
    CurveData curve;
    in.expect('{');
    JsonLayoutFields section(in);
    CurveFields::visit(curve, section);
    finishCurveSettings(curve, section);
    // The derived members: their forms are checked, their values recomputed after the read.
    for (const char* key : {"pointCount", "tessellationCount"}) {
        section.member(key);
        in.readNumber();
    }
    for (const char* key : {"boundsMin", "boundsMax"}) {
        section.member(key);
        in.readVec3();
    }
    section.member("boundsValid");
    in.readBool();
    section.member("validation");
    in.readRawString();
    section.member("points");
    readArrayInLayout(in, [&](std::size_t index) {
        CurvePoint point;
        readFieldsInLayout<CurvePointFields>(in, point);
        if (index < kMaxCurvePoints) curve.points.push_back(std::move(point));
    });
    in.expect('}');
    return curve;
}

bool installCurveData(CurveData&& curve, SceneObject& object) {
    if (curve.points.empty()) return false;
    object.curveData = std::move(curve);
    rebuildCurveTessellation(object);
    return true;
}

}  // namespace bh
