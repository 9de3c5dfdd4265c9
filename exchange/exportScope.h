// Which objects the exporters write: the selected object alone when it can be exported,
// otherwise every visible exportable object in scene order, at most 256. What the rule leaves
// out (objects beyond 256, meshes over the size cap) is counted so that the exporters can say so.
// Also the steps the glTF and OBJ export commands share: the refusal of an empty scope and the
// checked write of the finished text with its failure messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

constexpr std::size_t kMaxExportTargets = 256;
constexpr std::size_t kMaxExportMeshVertices = 120000;
constexpr std::size_t kMaxExportMeshFaces = 120000;

// A Mesh or Text object that is visible with its ancestors and has vertices and faces, at most
// 120,000 of each.
bool isExportableMeshObject(const SceneObject& object);

struct ExportScope {
    std::vector<const SceneObject*> targets;  // into the open scene; used at once, never kept
    std::int32_t leftOutOverCount = 0;        // exportable objects beyond the first 256
    std::int32_t leftOutTooLarge = 0;         // visible meshes over 120,000 vertices or faces
};

// The export targets of the open scene.
ExportScope collectExportTargets();

// "" when nothing was left out, else a short sentence naming how many objects were left out and
// why, starting with a space (for the end of a status line).
std::wstring describeLeftOutTargets(const ExportScope& scope);

// With no targets: a warning box "<format> export needs a selected mesh/text object or at least
// one visible mesh in the scene." (+ what was left out) captioned "<format> Export Blocked", and
// the status "●  <format> export blocked: no valid mesh objects". True when it refused.
bool refuseEmptyExportScope(const ExportScope& scope, const std::wstring& format);

// Writes the built text to path through the checked temporary-file write. An empty text is the
// builder's refusal: its error (or "<format> export failed before writing.") goes to an error box
// captioned "<format> Export Failed" and to the status line; a failed write shows "Could not write
// the selected <format> file." and the status "●  <format> export failed: could not write file".
// True only when the file was written.
bool writeExportText(const std::wstring& format, const std::wstring& path, const std::string& text,
                     std::wstring error);

}  // namespace bh
