// The modifier previews of each object with a stack, kept from one paint to the next: the stack is
// evaluated again only when something the previews are made from changed (the object's fields,
// compared one by one, and its mesh, by fingerprint, counts and bounds), so an orbit, a hover or a
// drag elsewhere repaints the previews without evaluating the stack. Each kept mesh's fingerprint
// is kept with it, so the drawing caches need not read the preview meshes again. Kept per object
// under the integer key of its id (objectCacheKey.h). Reached by the preview drawing during
// painting; no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "modelling/modifierPreview.h"

namespace bh {

struct SceneObject;
struct MeshData;

// What one evaluation of a stack made.
struct EvaluatedPreviews {
    std::vector<ModifierPreview> list;  // evaluateModifierPreviewList of the object
    // The fingerprint (computeMeshFingerprint) of each distinct mesh of the list.
    std::vector<std::pair<const MeshData*, std::uint64_t>> meshFingerprints;
};

// The object's previews: the kept ones while nothing they are made from changed, else evaluated
// afresh (and kept). The list lives while the caller holds it, also when a later call evaluates
// the object again; drawing lends its meshes out but leaves them as they are.
std::shared_ptr<EvaluatedPreviews> findEvaluatedPreviews(const SceneObject& object);

// Forgets the previews of objects not asked for since the last call: the paint calls it when it
// ends, so only the previews of the objects it drew are kept.
void dropPreviewsNotAskedFor();

// Forgets every kept list and zeroes the count, as at start-up: the next paint evaluates every
// stack afresh.
void clearModifierPreviewCache();

// How many lists are kept and how often a stack was evaluated (for tests).
struct PreviewCacheCounts {
    std::size_t entries = 0;
    std::uint64_t evaluations = 0;
};
PreviewCacheCounts readPreviewCacheCounts();

}  // namespace bh
