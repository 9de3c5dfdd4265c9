// The Wavefront OBJ export (kCommandExportObj): the export targets as one OBJ text, one named
// object block per scene object, vertices baked to world space in OBJ's right-handed frame and
// faces as 1-based polygons turned to face outward. Geometry only. Reads the scene only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

constexpr std::int64_t kMaxObjExportVertices = 200000;
constexpr std::int64_t kMaxObjExportFaces = 200000;
constexpr std::size_t kMaxObjExportBytes = 50331648;

struct ObjExportSummary {
    std::int64_t objects = 0;
    std::int64_t vertices = 0;
    std::int64_t faces = 0;
};

// The file text; empty with error set for no targets, more than 256, a budget passed, or no
// face written.
std::string writeObjText(const std::vector<const SceneObject*>& targets, ObjExportSummary& outSummary,
                         std::wstring& error);

// The name as OBJ statements carry it: letters, digits, '.', '_' and '-' kept, every run of
// other characters one '_' (none leading or trailing), at most 96 characters; fallback when
// nothing is left.
std::string objSafeName(const std::wstring& text, const std::string& fallback);

// Asks for an .obj file and writes the export targets to it.
void exportObj();

// Writes the export targets to path (everything of exportObj after the file prompt).
void exportObjTo(const std::wstring& path);

}  // namespace bh
