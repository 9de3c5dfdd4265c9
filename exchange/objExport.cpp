// Sections: the text, the command.
#include "exchange/objExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "chrome/fileDialogs.h"
#include "exchange/exportScope.h"
#include "exchange/frameConversion.h"
#include "exchange/meshOrientation.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/meshData.h"
#include "scene/numberText.h"

namespace bh {
namespace {

// ===== the text ==================================================================================

// Room for one number in fixed notation with six decimals (the largest double has 309 digits).
constexpr std::size_t kFixedRoom = 400;

// The value with six decimals, exactly as std::to_chars prints it. Below 10^9 the scaled value is
// rounded in doubles, which gives the same digits unless it lies within its rounding error of a
// half; those and larger values go to the library.
char* writeFixed6(char* out, double value) {
    if (std::fabs(value) < 1e9) {
        const double scaled = std::fabs(value) * 1e6;
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;  // exact below 2^52
        if (std::fabs(fraction - 0.5) > scaled * 2.3e-16) {
            const std::uint64_t q = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            return writeScaledDecimal(out, q, 6, std::signbit(value));
        }
    }
    return std::to_chars(out, out + kFixedRoom, value, std::chars_format::fixed, 6).ptr;
}

// A coordinate as the file holds it: non-finite values as 0, and -0 as 0.
char* writeCoordinate(char* out, double value) {
    return writeFixed6(out, std::isfinite(value) ? value + 0.0 : 0.0);
}

void appendObjectBlock(std::string& out, const SceneObject& object, std::int64_t indexBase, std::int64_t& outFaces) {
    out += "o " + objSafeName(object.name, "Brimholt_Object") + "\n";
    out += "# sourceId " + objSafeName(object.id, "obj") + "\n";
    const MeshData& mesh = object.meshData;
    const ExportPlacement placement = makeExportPlacement(object.transform);
    // Each line is made in a buffer and appended once.
    char line[3 * kFixedRoom + 8];
    for (const Vec3& vertex : mesh.vertices) {
        const Vec3 p = placeForExport(placement, vertex);
        char* end = line;
        *end++ = 'v';
        *end++ = ' ';
        end = writeCoordinate(end, p.x);
        *end++ = ' ';
        end = writeCoordinate(end, p.y);
        *end++ = ' ';
        end = writeCoordinate(end, p.z);
        *end++ = '\n';
        out.append(line, static_cast<std::size_t>(end - line));
    }
    const std::vector<FaceExport> orientation = orientFacesOutward(mesh);
    constexpr std::size_t kIndexRoom = 21;  // a space and a 64-bit integer
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        if (orientation[f] == FaceExport::Skip) continue;
        const MeshFace& face = mesh.faces[f];
        const std::size_t n = face.indices.size();
        // A mirroring transform shows a face's back where its front was: the corners turn round.
        const bool reverse = (orientation[f] == FaceExport::Reverse) != placement.mirrored;
        char* end = line;
        *end++ = 'f';
        for (std::size_t k = 0; k < n; ++k) {
            if (static_cast<std::size_t>(end - line) + kIndexRoom + 1 > sizeof line) {
                out.append(line, static_cast<std::size_t>(end - line));
                end = line;
            }
            *end++ = ' ';
            // Turned round about the first corner, so a fan keeps its diagonals.
            const std::int64_t index = face.indices[reverse && k > 0 ? n - k : k] + 1 + indexBase;
            end = std::to_chars(end, line + sizeof line, index).ptr;
        }
        *end++ = '\n';
        out.append(line, static_cast<std::size_t>(end - line));
        ++outFaces;
    }
    out += '\n';
}

bool isSafeNameCharacter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'.' ||
           c == L'_' || c == L'-';
}

}  // namespace

std::string objSafeName(const std::wstring& text, const std::string& fallback) {
    std::string out;
    for (wchar_t c : text) {
        if (isSafeNameCharacter(c)) {
            out.push_back(static_cast<char>(c));
        } else if (!out.empty() && out.back() != '_') {
            out.push_back('_');
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty()) return fallback;
    if (out.size() > 96) out.resize(96);
    return out;
}

std::string writeObjText(const std::vector<const SceneObject*>& targets, ObjExportSummary& outSummary,
                         std::wstring& error) {
    outSummary = ObjExportSummary{};
    if (targets.empty()) {
        error = L"OBJ export blocked: select a mesh/text object or make at least one mesh visible.";
        return {};
    }
    if (targets.size() > kMaxExportTargets) {
        error = L"OBJ export blocked: object count exceeds the Phase 62 safe export budget.";
        return {};
    }
    std::string out;
    std::size_t estimate = 256;
    for (const SceneObject* target : targets) {
        estimate += target->meshData.vertices.size() * 36 + target->meshData.faces.size() * 24 + 128;
    }
    out.reserve(std::min(estimate, kMaxObjExportBytes + 4096));
    out += "# Brimholt Studio Phase 64.10.5 OBJ Export\n";
    out += "# Generated from project: " + objSafeName(appState.project.name, "Brimholt_Project") + "\n";
    out += "# Scope: selected mesh when valid, otherwise visible mesh/text objects\n\n";
    ObjExportSummary summary;
    for (const SceneObject* target : targets) {
        const SceneObject& object = *target;
        if (!isExportableMeshObject(object)) continue;
        const std::int64_t vertices = static_cast<std::int64_t>(object.meshData.vertices.size());
        if (summary.vertices + vertices > kMaxObjExportVertices) {
            error = L"OBJ export blocked: vertex count exceeds the Phase 62 safe export budget.";
            return {};
        }
        if (summary.faces + static_cast<std::int64_t>(object.meshData.faces.size()) > kMaxObjExportFaces) {
            error = L"OBJ export blocked: face count exceeds the Phase 62 safe export budget.";
            return {};
        }
        appendObjectBlock(out, object, summary.vertices, summary.faces);
        summary.vertices += vertices;
        ++summary.objects;
        if (out.size() > kMaxObjExportBytes) {
            error = L"OBJ export blocked: output exceeds the Phase 62 safe file budget.";
            return {};
        }
    }
    if (summary.objects < 1 || summary.vertices < 1 || summary.faces < 1) {
        error = L"OBJ export failed: no valid mesh faces were available to write.";
        return {};
    }
    out += "# End Brimholt Studio Phase 64.10.5 OBJ Export\n";
    outSummary = summary;
    return out;
}

// ===== the command ===============================================================================

void exportObj() {
    if (refuseEmptyExportScope(collectExportTargets(), L"OBJ")) return;
    const FileDialogResult choice = promptObjExportFile();
    if (!choice.ok) return;
    exportObjTo(choice.path);
}

void exportObjTo(const std::wstring& path) {
    // Collected again after the dialog: the targets point into the scene and are never kept
    // across a message loop.
    const ExportScope scope = collectExportTargets();
    if (refuseEmptyExportScope(scope, L"OBJ")) return;
    ObjExportSummary summary;
    std::wstring error;
    const std::string text = writeObjText(scope.targets, summary, error);
    if (!writeExportText(L"OBJ", path, text, error)) return;
    setStatusText(L"\u25CF  Exported OBJ: " + formatInteger(summary.objects) + L" object(s), " +
                  formatInteger(summary.vertices) + L" vertices, " + formatInteger(summary.faces) + L" faces" +
                  describeLeftOutTargets(scope));
}

}  // namespace bh
