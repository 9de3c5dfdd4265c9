// Sections: what the previews are made from · the kept lists
#include "viewport/modifierPreviewCache.h"

#include <tuple>
#include <unordered_map>

#include "scene/documentRecords.h"
#include "scene/meshData.h"
#include "viewport/meshCaches.h"
#include "viewport/objectCacheKey.h"

namespace bh {
namespace {

// ===== What the previews are made from ==========================================================

// Every field of the object but its mesh data: the evaluation copies all of them into the
// previews. A field added to SceneObject must be added here: the size check stops the build
// until it is.
template <typename Object>
auto membersButMeshData(Object& o) {
    static_assert(sizeof(SceneObject) == 1760, "compare every field of SceneObject here");
    return std::tie(o.id, o.name, o.kind, o.collectionId, o.parentId, o.visible, o.locked, o.importedMeshReadOnly,
                    o.importedMeshConvertedEditable, o.importedMeshSafeSelectionOnly, o.importedMeshEditSafety,
                    o.objectCapsuleId, o.objectCapsuleLabel, o.objectCapsuleNote, o.transform, o.material,
                    o.materialSlots, o.activeSlotIndex, o.mesh, o.curveData, o.modifierStack, o.camera, o.light,
                    o.transformAnimation, o.cameraAnimation, o.lightAnimation);
}

// What the shape builders and the drawing read of a mesh: the content the fingerprint covers,
// and the bounds (meshBounds) that Bend, Twist, Taper and Lattice place themselves by.
struct MeshInputs {
    std::uint64_t fingerprint = 0;
    std::size_t vertexCount = 0;
    std::size_t faceCount = 0;
    std::size_t edgeCount = 0;
    bool boundsValid = false;
    Vec3 boundsMin;
    Vec3 boundsMax;
    bool operator==(const MeshInputs& o) const {
        return fingerprint == o.fingerprint && vertexCount == o.vertexCount && faceCount == o.faceCount &&
               edgeCount == o.edgeCount && boundsValid == o.boundsValid && boundsMin == o.boundsMin &&
               boundsMax == o.boundsMax;
    }
};

MeshInputs readMeshInputs(const MeshData& mesh) {
    return {computeMeshFingerprint(mesh), mesh.vertices.size(), mesh.faces.size(), mesh.edges.size(),
            mesh.boundsValid,             mesh.boundsMin,       mesh.boundsMax};
}

// ===== The kept lists ============================================================================

struct Entry {
    SceneObject source;  // the object as evaluated, its mesh data left out
    MeshInputs mesh;
    std::shared_ptr<EvaluatedPreviews> previews;
    bool asked = false;  // since the last dropPreviewsNotAskedFor
};

struct PreviewCache {
    std::unordered_map<std::uint64_t, Entry> entries;  // by objectCacheKey of the object's id
    std::uint64_t evaluations = 0;
};

PreviewCache& previewCache() {
    static PreviewCache instance;
    return instance;
}

std::shared_ptr<EvaluatedPreviews> evaluatePreviews(const SceneObject& object) {
    auto previews = std::make_shared<EvaluatedPreviews>();
    previews->list = evaluateModifierPreviewList(object);
    for (const ModifierPreview& preview : previews->list) {
        const MeshData* mesh = preview.mesh.get();
        bool known = false;
        for (const auto& [kept, fingerprint] : previews->meshFingerprints) known = known || kept == mesh;
        if (!known) previews->meshFingerprints.emplace_back(mesh, computeMeshFingerprint(*mesh));
    }
    return previews;
}

}  // namespace

std::shared_ptr<EvaluatedPreviews> findEvaluatedPreviews(const SceneObject& object) {
    PreviewCache& c = previewCache();
    Entry& entry = c.entries[computeObjectCacheKey(object.id)];
    entry.asked = true;
    const MeshInputs mesh = readMeshInputs(object.meshData);
    if (entry.previews && entry.mesh == mesh && membersButMeshData(entry.source) == membersButMeshData(object)) {
        return entry.previews;
    }
    // The source is kept without its mesh, which the fingerprint stands for.
    entry.source = SceneObject();
    membersButMeshData(entry.source) = membersButMeshData(object);
    entry.mesh = mesh;
    entry.previews = evaluatePreviews(object);
    ++c.evaluations;
    return entry.previews;
}

void dropPreviewsNotAskedFor() {
    PreviewCache& c = previewCache();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.asked) {
            it->second.asked = false;
            ++it;
        } else {
            it = c.entries.erase(it);
        }
    }
}

void clearModifierPreviewCache() { previewCache() = PreviewCache{}; }

PreviewCacheCounts readPreviewCacheCounts() {
    const PreviewCache& c = previewCache();
    return {c.entries.size(), c.evaluations};
}

}  // namespace bh
