// Sections: keys, fill inputs, entries, lookup.
#include "viewport/meshPaintCache.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>

#include "materials/texturePaths.h"
#include "modelling/modifierPreview.h"
#include "scene/documentRecords.h"
#include "scene/meshData.h"
#include "viewport/meshCaches.h"
#include "viewport/meshEdgeAdjacency.h"
#include "viewport/objectCacheKey.h"

namespace bh {
namespace {

// ===== keys ======================================================================================

// Every field, so that a view that projects any point differently is another view. A field
// added to ViewProjection must be added here: the size check stops the build until it is.
bool isSameView(const ViewProjection& a, const ViewProjection& b) {
    static_assert(sizeof(ViewProjection) == 152, "compare every field of ViewProjection here");
    const auto sameRows = [](const RotationMatrix& m, const RotationMatrix& n) {
        return m.row0 == n.row0 && m.row1 == n.row1 && m.row2 == n.row2;
    };
    return a.cameraView == b.cameraView && a.origin == b.origin && sameRows(a.toView, b.toView) &&
           a.orthographic == b.orthographic && a.scale == b.scale && a.nearDepth == b.nearDepth &&
           a.focal == b.focal && a.centerX == b.centerX && a.centerY == b.centerY;
}

bool isSameLighting(const SceneLighting& a, const SceneLighting& b) {
    if (a.sceneHasObjects != b.sceneHasObjects || a.lights.size() != b.lights.size()) return false;
    for (std::size_t i = 0; i < a.lights.size(); ++i) {
        const LightSample& l = a.lights[i];
        const LightSample& m = b.lights[i];
        if (l.shape != m.shape || !(l.position == m.position) || !(l.direction == m.direction) ||
            l.intensity != m.intensity || l.range != m.range || l.spotAngle != m.spotAngle || l.areaSize != m.areaSize) {
            return false;
        }
    }
    return true;
}

// Fills that read a texture file depend on more than the record holds, so they are shaded on
// every paint.
bool hasTextureMaps(const SceneObject& object) {
    const auto mapped = [](const Material& material) {
        for (const TextureMap& map : material.textureMaps) {
            if (hasTexturePath(map)) return true;
        }
        return false;
    };
    if (mapped(object.material)) return true;
    for (const Material& slot : object.materialSlots) {
        if (mapped(slot)) return true;
    }
    return false;
}

}  // namespace

// ===== fill inputs ===============================================================================

std::uint64_t findLightingVersion(const SceneLighting& lighting) {
    static SceneLighting last;
    static std::uint64_t version = 0;
    if (version == 0 || !isSameLighting(last, lighting)) {
        last = lighting;
        ++version;
    }
    return version;
}

std::uint64_t makeFaceRevision() {
    static std::uint64_t last = 0;  // the whole run, never reset: a number is never given twice
    return ++last;
}

bool areFaceFillsCurrent(const FaceFillInputs& kept, const SceneObject& object, ShadingMode mode,
                         std::uint64_t lightingVersion, bool selected) {
    return kept.valid && kept.mode == mode && kept.selected == selected && kept.lightingVersion == lightingVersion &&
           kept.activeSlotIndex == object.activeSlotIndex && kept.material == object.material &&
           kept.materialSlots == object.materialSlots && !hasTextureMaps(object);
}

void keepFaceFillInputs(FaceFillInputs& kept, const SceneObject& object, ShadingMode mode,
                        std::uint64_t lightingVersion, bool selected) {
    kept.valid = true;
    kept.mode = mode;
    kept.selected = selected;
    kept.lightingVersion = lightingVersion;
    kept.activeSlotIndex = object.activeSlotIndex;
    kept.material = object.material;
    kept.materialSlots = object.materialSlots;
}

namespace {

// ===== entries ===================================================================================

struct Entry {
    // shape part
    bool shapeValid = false;
    std::uint64_t meshFingerprint = 0;
    std::size_t vertexCount = 0;
    std::size_t faceCount = 0;
    std::size_t edgeCount = 0;
    // view part
    bool viewValid = false;
    ViewProjection view;
    Rect viewport;
    Transform transform;
    FaceFillInputs fillInputs;

    bool ofModifierPreview = false;   // kept until the preview drawing drops it
    std::uint64_t servedInScope = 0;  // the MeshPaintDataScope that last handed it out
    MeshPaintData data;
};

struct Cache {
    std::unordered_map<std::uint64_t, Entry> entries;  // by objectCacheKey of the id
    Entry scratch;  // an object past the polygon budget, outside a scope
    std::size_t cachedPolygons = 0;
    std::uint64_t viewBuilds = 0;
    std::uint64_t fillBuilds = 0;
    std::uint64_t entriesMade = 0;
    // The open MeshPaintDataScope (depth 0: none) and the entries it keeps until it ends.
    int scopeDepth = 0;
    std::uint64_t scope = 0;
    std::deque<Entry> kept;
    // The entries the last scopes asked for, in the order asked: a paint asks for the scene's
    // objects in the same order each time, so the n-th request of a scope first tries the n-th
    // entry of the last one, found by comparing one key rather than by a look-up in the map (a
    // 1,000-object scene's look-ups missed the memory cache for their buckets and nodes). Emptied
    // whenever an entry leaves the map.
    std::vector<std::pair<std::uint64_t, Entry*>> askedInOrder;
    std::size_t nextAsked = 0;
};

Cache& cache() {
    // The whole run; pruned with the mesh caches, emptied by clearMeshPaintCache.
    static Cache instance;
    return instance;
}

void buildShape(const MeshData& mesh, Entry& entry) {
    const MeshEdgeAdjacency adjacency = buildMeshEdgeAdjacency(mesh);
    std::vector<Vec3> normals;
    fillFaceNormals(mesh, normals);
    entry.data.featureEdges.clear();
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        if (isFeatureEdge(mesh, adjacency, normals, e, false)) entry.data.featureEdges.push_back(std::uint32_t(e));
    }
}

// Makes again whichever parts of the entry the object, the view, the mode, the lights or the
// selection changed.
void refreshEntry(Cache& c, Entry& entry, const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                  ShadingMode mode, const SceneLighting& lighting, std::uint64_t lightingVersion, bool selected) {
    const MeshData& mesh = object.meshData;
    // One pass over the mesh's lists per paint: the fingerprint covers everything of the mesh
    // that the shape, the polygons and the fills read.
    const std::uint64_t meshFingerprint = computeMeshFingerprint(mesh);
    const bool sameShape = entry.shapeValid && entry.meshFingerprint == meshFingerprint &&
                           entry.vertexCount == mesh.vertices.size() && entry.faceCount == mesh.faces.size() &&
                           entry.edgeCount == mesh.edges.size();
    if (!sameShape) {
        buildShape(mesh, entry);
        entry.shapeValid = true;
        entry.meshFingerprint = meshFingerprint;
        entry.vertexCount = mesh.vertices.size();
        entry.faceCount = mesh.faces.size();
        entry.edgeCount = mesh.edges.size();
        entry.viewValid = false;
    }

    const bool sameView = entry.viewValid && isSameView(entry.view, view) && entry.viewport == viewport &&
                          entry.transform == object.transform;
    if (!sameView) {
        fillProjectedVertices(mesh, makeObjectPlacement(object), view, entry.data.projected);
        buildDrawPolygons(object, view, viewport, entry.data.projected, entry.data.polygons);
        sortPolygonsFarToNear(entry.data.polygons);
        entry.viewValid = true;
        entry.view = view;
        entry.viewport = viewport;
        entry.transform = object.transform;
        entry.fillInputs.valid = false;
        ++c.viewBuilds;
    }

    if (!areFaceFillsCurrent(entry.fillInputs, object, mode, lightingVersion, selected)) {
        fillMaterialFaceFills(object, entry.data.polygons, mode, lighting, selected, entry.data.fills);
        keepFaceFillInputs(entry.fillInputs, object, mode, lightingVersion, selected);
        entry.data.faceRevision = makeFaceRevision();
        ++c.fillBuilds;
    }
}

}  // namespace

// ===== lookup ====================================================================================

const MeshPaintData& findMeshPaintData(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                                       ShadingMode mode, const SceneLighting& lighting, std::uint64_t lightingVersion,
                                       bool selected) {
    Cache& c = cache();
    const bool inScope = c.scopeDepth > 0;
    const std::uint64_t key = computeObjectCacheKey(object.id);
    const std::size_t asked = inScope ? c.nextAsked++ : 0;
    Entry* hinted = nullptr;
    if (inScope && asked < c.askedInOrder.size() && c.askedInOrder[asked].first == key) {
        hinted = c.askedInOrder[asked].second;
    }
    if (!hinted) {
        auto found = c.entries.find(key);
        if (found == c.entries.end()) {
            found = c.entries.emplace(key, Entry{}).first;
            ++c.entriesMade;
            found->second.ofModifierPreview = isModifierPreviewId(object.id);
        }
        hinted = &found->second;
        if (inScope) {
            if (asked >= c.askedInOrder.size()) c.askedInOrder.resize(asked + 1);
            c.askedInOrder[asked] = {key, hinted};
        }
    }
    Entry& entry = *hinted;
    if (inScope && entry.servedInScope == c.scope) {
        // Another object of this id holds the entry until the scope ends.
        Entry& own = c.kept.emplace_back();
        refreshEntry(c, own, object, view, viewport, mode, lighting, lightingVersion, selected);
        return own.data;
    }
    if (inScope) entry.servedInScope = c.scope;
    const std::size_t polygonsBefore = entry.data.polygons.size();
    refreshEntry(c, entry, object, view, viewport, mode, lighting, lightingVersion, selected);

    c.cachedPolygons = c.cachedPolygons - polygonsBefore + entry.data.polygons.size();
    if (c.cachedPolygons <= kMaxCachedMeshPolygons) return entry.data;
    // Past the budget the object is drawn from scratch storage and keeps nothing.
    c.cachedPolygons -= entry.data.polygons.size();
    Entry& scratch = inScope ? c.kept.emplace_back() : c.scratch;
    scratch = std::move(entry);
    c.entries.erase(key);
    c.askedInOrder.clear();
    return scratch.data;
}

MeshPaintDataScope::MeshPaintDataScope() {
    Cache& c = cache();
    if (c.scopeDepth++ > 0) return;
    ++c.scope;
    c.nextAsked = 0;
}

MeshPaintDataScope::~MeshPaintDataScope() {
    Cache& c = cache();
    if (--c.scopeDepth == 0) c.kept.clear();
}

void dropMeshPaintData(const std::wstring& id) {
    Cache& c = cache();
    const auto found = c.entries.find(computeObjectCacheKey(id));
    if (found == c.entries.end()) return;
    c.cachedPolygons -= found->second.data.polygons.size();
    c.entries.erase(found);
    c.askedInOrder.clear();
}

void dropMeshPaintDataNotIn(const std::vector<std::uint64_t>& sortedKeys) {
    Cache& c = cache();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.ofModifierPreview || std::binary_search(sortedKeys.begin(), sortedKeys.end(), it->first)) {
            ++it;
        } else {
            c.cachedPolygons -= it->second.data.polygons.size();
            it = c.entries.erase(it);
            c.askedInOrder.clear();
        }
    }
}

void clearMeshPaintCache() { cache() = Cache{}; }

MeshPaintCacheCounts readMeshPaintCacheCounts() {
    const Cache& c = cache();
    return {c.entries.size(), c.viewBuilds, c.fillBuilds, c.entriesMade};
}

}  // namespace bh
