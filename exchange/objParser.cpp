/*
 * Parses OBJ text line by line, sending each statement by its keyword to a reader that appends to
 * result.mesh. ParseState carries the result, the OBJ path, the material table shared with the MTL
 * reader, and the slot most recently chosen by "usemtl". Passing the line, vertex or face budget
 * aborts the whole parse with an error. Overlong lines, bad "v" or "vt" lines and bad faces are
 * only counted. Face corners resolve against what has been read so far, so a face can refer only
 * to earlier "v" and "vt" records.
 */
#include "exchange/objParser.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "exchange/frameConversion.h"
#include "exchange/mtlLibrary.h"
#include "exchange/statementText.h"
#include "materials/materialSlotCommands.h"
#include "scene/meshData.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

// The limit for each "v" and "vt" value, matching the ±10000 reported by the import.
constexpr double kObjCoordinateLimit = 10000.0;

// A non-zero base-10 integer filling the whole part; false otherwise.
bool parseIndexPart(std::string_view part, std::int64_t& outValue) {
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return false;
    std::int64_t value = 0;
    const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
    if (result.ec != std::errc() || result.ptr != part.data() + part.size() || value == 0) return false;
    outValue = value;
    return true;
}

// An OBJ reference resolved against the count of elements read so far.
bool resolveIndex(std::int64_t value, std::size_t count, std::int32_t& outIndex) {
    // With count 5: 2 gives 1, -1 gives 4, -6 gives -1 and 6 gives 5, and the last two are
    // rejected. The budgets keep every accepted index within int32.
    const std::int64_t index = value > 0 ? value - 1 : static_cast<std::int64_t>(count) + value;
    if (index < 0 || index >= static_cast<std::int64_t>(count)) return false;
    outIndex = static_cast<std::int32_t>(index);
    return true;
}

// The references point at the caller's result and path, which outlive the parse; the table starts
// with the full MTL budget of one import.
struct ParseState {
    ObjImportResult& result;
    const std::wstring& objPath;
    ObjMaterialTable table;
    std::int32_t currentSlot = 0;
};

// A known name selects its slot. An unknown name gets a placeholder slot, registered so that later
// uses of the same name share it. Once 32 materials exist, unknown names fall back to slot 0.
void useMaterial(ParseState& state, std::string_view rest) {
    const std::wstring name = mtlMaterialName(rest);
    const auto found = state.table.slotByName.find(name);
    if (found != state.table.slotByName.end()) {
        state.currentSlot = found->second;
        return;
    }
    std::vector<Material>& materials = state.result.materials;
    if (materials.size() >= kObjMaxMaterials) {
        state.currentSlot = 0;
        return;
    }
    Material placeholder = makeImportDefaultMaterial();
    placeholder.name = name;
    placeholder.capsuleId = L"phase62-6-mtl-usemtl";
    placeholder.capsuleLabel = L"OBJ usemtl";
    placeholder.capsuleNote = L"Phase 62.6 placeholder material from OBJ usemtl; no matching MTL record was loaded.";
    normalizeTextureMaps(placeholder);
    state.currentSlot = static_cast<std::int32_t>(materials.size());
    state.table.slotByName.emplace(name, state.currentSlot);
    materials.push_back(std::move(placeholder));
}

// Brings the values within the coordinate limit, counting those it changed: a model in
// millimetres or a far-away scan is flattened against the limit, and the import says so.
void clampCoordinates(ParseState& state, double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const double clamped = std::clamp(values[i], -kObjCoordinateLimit, kObjCoordinateLimit);
        // Each changed value counts once, so a vertex with two values out of range adds 2.
        if (clamped != values[i]) ++state.result.clampedCoordinates;
        values[i] = clamped;
    }
}

void readVertex(ParseState& state, std::string_view rest) {
    double v[3];
    if (!readNumbers(rest, 3, v)) {
        ++state.result.skippedLines;
        return;
    }
    // Values are clamped before the frame conversion, so the limit applies in the file's own axes.
    clampCoordinates(state, v, 3);
    state.result.mesh.vertices.push_back(exchangePointToScene({v[0], v[1], v[2]}));
}

void readTexcoord(ParseState& state, std::string_view rest) {
    double v[2];
    // A full UV budget only skips the line; the vertex and face budgets abort the parse instead.
    if (state.result.mesh.uvs.size() >= kObjUvBudget || !readNumbers(rest, 2, v)) {
        ++state.result.skippedLines;
        return;
    }
    clampCoordinates(state, v, 2);
    state.result.mesh.uvs.push_back({v[0], v[1]});
}

void readFace(ParseState& state, std::string_view rest) {
    MeshData& mesh = state.result.mesh;
    MeshFace face;
    bool allUvs = true;
    bool valid = true;
    std::size_t pos = 0;
    // One bad corner, or a 65th corner, drops the whole face. The vertex part is read before the
    // UV part, and a normal part after a second slash is never read.
    for (std::string_view token = nextToken(rest, pos); !token.empty(); token = nextToken(rest, pos)) {
        std::int32_t vertex = -1;
        std::int32_t uv = -1;
        if (face.indices.size() >= kObjMaxCorners || !objParseVertexIndex(token, mesh.vertices.size(), vertex) ||
            !objParseUvIndex(token, mesh.uvs.size(), uv)) {
            valid = false;
            break;
        }
        face.indices.push_back(vertex);
        face.uvIndices.push_back(uv);
        if (uv < 0) allUvs = false;
    }
    if (!valid || !isValidFace(face.indices, mesh.vertices.size())) {  // at least three distinct corners
        ++state.result.skippedFaces;
        return;
    }
    // UVs are kept only when every corner has one: "1/1 2 3/3" keeps no UVs.
    if (!allUvs) face.uvIndices.clear();
    // last is at least 0, so the slot stays in range even if the material list were empty.
    const std::int32_t last = std::max<std::int32_t>(0, static_cast<std::int32_t>(state.result.materials.size()) - 1);
    face.materialIndex = std::clamp(state.currentSlot, 0, last);
    mesh.faces.push_back(std::move(face));
}

}  // namespace

bool objParseVertexIndex(std::string_view token, std::size_t vertexCount, std::int32_t& outIndex) {
    std::int64_t value = 0;
    // Only the text before the first slash is read: "-1/2/3" gives "-1".
    if (!parseIndexPart(token.substr(0, token.find('/')), value)) return false;
    return resolveIndex(value, vertexCount, outIndex);
}

bool objParseUvIndex(std::string_view token, std::size_t uvCount, std::int32_t& outIndex) {
    // Set to -1 first, so "7" and "7//3" succeed with no UV; in "7/2/3" only "2" is read.
    outIndex = -1;
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) return true;
    std::string_view part = token.substr(slash + 1);
    part = part.substr(0, part.find('/'));
    if (part.empty()) return true;
    std::int64_t value = 0;
    if (!parseIndexPart(part, value)) return false;
    return resolveIndex(value, uvCount, outIndex);
}

bool parseObjText(std::string_view text, const std::wstring& objPath, ObjImportResult& result, std::wstring& error) {
    // Every call starts over, and the default material is registered under its name so that
    // "usemtl" with that name maps to slot 0.
    result.mesh = MeshData{};
    result.materials.assign(1, makeImportDefaultMaterial());
    ParseState state{result, objPath, {}, 0};
    state.table.slotByName.emplace(result.materials[0].name, 0);
    std::int32_t lines = 0;
    bool failed = false;
    forEachTextLine(text, [&](std::string_view line) {
        if (++lines > kObjLineBudget) {
            error = L"OBJ import blocked: line count exceeds Phase 62.6 safe parser budget.";
            failed = true;
            return false;
        }
        // An overlong line is skipped but still counts toward the line budget.
        if (line.size() > kObjMaxLineBytes) {
            ++result.skippedLines;
            return true;
        }
        const Statement statement = splitStatement(line);
        const std::string_view keyword = statement.keyword;
        if (keyword == "v") {
            // Tested before reading, so 20,000 vertices are accepted and the next "v" line aborts
            // the parse even if it is malformed. Faces below work the same way, and only faces
            // that were kept count.
            if (result.mesh.vertices.size() >= kObjVertexBudget) {
                error = L"OBJ import blocked: vertex count exceeds Phase 62.6 safe mesh budget.";
                failed = true;
                return false;
            }
            readVertex(state, statement.rest);
        } else if (keyword == "vt") {
            readTexcoord(state, statement.rest);
        } else if (keyword == "f") {
            if (result.mesh.faces.size() >= kObjFaceBudget) {
                error = L"OBJ import blocked: face count exceeds Phase 62.6 safe mesh budget.";
                failed = true;
                return false;
            }
            readFace(state, statement.rest);
        } else if (keyword == "usemtl") {
            useMaterial(state, statement.rest);
        } else if (keyword == "mtllib") {
            // Libraries may be named anywhere in the file; their slots join the same table that
            // "usemtl" searches.
            loadMtlLibraries(objPath, statement.rest, state.table, result);
        }
        // Any other keyword, such as normals, groups or comments, is ignored without being
        // counted.
        return true;
    });
    if (failed) return false;
    if (result.mesh.vertices.empty()) {
        error = L"OBJ import failed: no valid vertex records were found.";
        return false;
    }
    if (result.mesh.faces.empty()) {
        error = L"OBJ import failed: no valid face records were found.";
        return false;
    }
    // The counts fit in int32 because the budgets bound them.
    result.vertexCount = static_cast<std::int32_t>(result.mesh.vertices.size());
    result.uvCount = static_cast<std::int32_t>(result.mesh.uvs.size());
    result.faceCount = static_cast<std::int32_t>(result.mesh.faces.size());
    return true;
}

}  // namespace bh
