// The component selection lists of the editor (selected vertices, edges, faces and curve points
// in appState), the two rules that keep them valid (cleared whenever the selected object or the
// object set changes, pruned whenever the selected mesh changes), the update of one list by a
// click and the vertices a selection moves. No refresh here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

struct SceneObject;

// Empties the four selection lists and the three component-drag buffers.
void clearComponentSelection();

// Prunes the vertex, edge and face lists against the object's mesh; curve points are untouched.
void sanitizeComponentSelection(const SceneObject& object);

// Removes entries below 0 or not below count, then sorts ascending and removes repeats.
void pruneIndexList(std::vector<std::int32_t>& list, std::size_t count);

// One click on a component: without toggle the list becomes just index; with toggle index is
// appended when absent and removed (the rest keeping their order) when present.
void selectComponentIndex(std::vector<std::int32_t>& list, std::int32_t index, bool toggle);

// The vertices the current component mode's selection moves, ascending without repeats: the
// selected vertices, the ends of the selected edges, or the corners of the selected faces (any
// mode other than Vertex and Edge); entries out of range are skipped.
std::vector<std::int32_t> collectAffectedVertexIndices(const SceneObject& object);

// "Edge" for 1, "Face" for 2, "Vertex" for every other value.
std::wstring componentModeName(std::int32_t mode);

}  // namespace bh
