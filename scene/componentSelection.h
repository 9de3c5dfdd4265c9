// The component selection lists of the editor (selected vertices, edges, faces and curve points
// in appState) and the two rules that keep them valid: cleared whenever the selected object or
// the object set changes, pruned whenever the selected mesh changes. No refresh here.
#pragma once

#include <cstdint>
#include <vector>

namespace bh {

struct SceneObject;

// Empties the four selection lists and the three component-drag buffers.
void clearComponentSelection();

// Prunes the vertex, edge and face lists against the object's mesh; curve points are untouched.
void sanitizeComponentSelection(const SceneObject& object);

// Removes entries below 0 or not below count, then sorts ascending and removes repeats.
void pruneIndexList(std::vector<std::int32_t>& list, std::size_t count);

}  // namespace bh
