// The two caches of dense meshes (more than 30000 faces, 20000 edges or 20000 vertices): per
// object (under the integer key of its id, objectCacheKey.h), the topology entry holds the mesh's
// feature edges and the preview entry the mesh projected for one exact view with a sampled,
// sorted set of face polygons, and beside it the fills of those polygons. Both are rebuilt only
// when their key changes; the keys carry a fingerprint of the vertex positions and face lists
// (and, through a camera, the camera), so an edit, an undo or a moved camera never shows stale
// geometry. Reached by the mesh drawer during painting; no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "viewport/meshPaintCache.h"
#include "viewport/meshPolygons.h"

namespace bh {

struct SceneObject;
struct MeshData;
struct Scene;

// Above either count a mesh is drawn as its bounding box.
constexpr std::size_t kProxyFaceLimit = 70000;
constexpr std::size_t kProxyVertexLimit = 70000;
// Faces and edges sampled per paint while a viewport drag runs, and otherwise.
constexpr std::uint64_t kLiveFaceBudget = 420;
constexpr std::uint64_t kLiveEdgeBudget = 700;
constexpr std::uint64_t kStillFaceBudget = 1400;
constexpr std::uint64_t kStillEdgeBudget = 2200;

struct MeshTopologyEntry {
    std::wstring topologyKey;                 // the meshTopologyKey it was built for
    std::vector<std::uint64_t> featureEdges;  // indices into MeshData::edges, ascending
};

struct MeshPreviewEntry {
    std::wstring viewKey;               // the viewportPreviewKey it was built for
    std::vector<Point> screenPoints;    // every vertex projected, in vertex order
    std::vector<double> depths;         // view-space depth of every vertex; NaN: no pixel
    std::vector<DrawPolygon> polygons;  // sampled faces, farthest first
    std::vector<std::uint64_t> edgeIndices;  // the topology entry's feature edges
    bool proxy = false;                 // too heavy to sample: drawn as its bounding box
    bool live = false;                  // built while a viewport drag ran
    std::uint64_t faceCount = 0;
    std::uint64_t faceBudget = 0;
    std::uint64_t edgeBudget = 0;
    std::uint64_t faceStride = 1;
    std::uint64_t edgeStride = 1;
};

// True while a navigation or transform drag of the viewport runs (the paints are live).
bool isAnyViewportDragRunning();

// A 64-bit fingerprint of the vertex positions, the face index lists, each face's texture
// coordinate indices and slot, the texture coordinates and their valid flag, and the edge list:
// everything of the mesh that either cache or the mesh paint cache (meshPaintCache.h) reads.
std::uint64_t computeMeshFingerprint(const MeshData& mesh);

// While one of these lives, a mesh's fingerprint is computed once per vertex and face storage:
// for drawing many objects (modifier preview copies) whose meshes share their storage and are
// neither changed nor freed until the scope ends.
struct SharedMeshFingerprintScope {
    SharedMeshFingerprintScope();
    ~SharedMeshFingerprintScope();
    SharedMeshFingerprintScope(const SharedMeshFingerprintScope&) = delete;
    SharedMeshFingerprintScope& operator=(const SharedMeshFingerprintScope&) = delete;
};

// Within a SharedMeshFingerprintScope, the mesh's storage answers with this fingerprint, computed
// before (the kept modifier previews keep each mesh's with it). Outside one it does nothing.
void noteMeshFingerprint(const MeshData& mesh, std::uint64_t fingerprint);

// The object's id, counts, bounds, first and last face, and the mesh fingerprint.
std::wstring meshTopologyKey(const SceneObject& object);

// The object's id, the viewport size, the orbit view, the camera-view flag, the object's
// transform and counts, the mesh fingerprint, the live flag, and through a camera the active
// camera's id, pose and settings.
std::wstring viewportPreviewKey(const SceneObject& object, const Rect& viewport, bool live);

// The object's topology entry, rebuilt when its key changed. Valid until the next call.
const MeshTopologyEntry& getMeshTopologyCache(const SceneObject& object);

// The object's preview entry for the viewport, rebuilt when its key changed (with the smaller
// budgets while any viewport drag runs). Valid until the next call for the same object; within
// a MeshPaintScope, until it ends.
const MeshPreviewEntry& getMeshPreviewCache(const SceneObject& object, const Rect& viewport);

// The object's preview entry, as getMeshPreviewCache, and the fills of its polygons in the mode
// (fillMaterialFaceFills), kept beside the entry and made again only when its polygons or the
// fills' inputs changed (meshPaintCache.h); no fills for a proxy entry or in Wireframe. Valid as
// the entry is.
struct ShadedMeshPreview {
    const MeshPreviewEntry* entry = nullptr;
    const std::vector<FaceFill>* fills = nullptr;
    std::uint64_t faceRevision = 0;  // makeFaceRevision when the polygons or their fills were made
};
ShadedMeshPreview findShadedMeshPreview(const SceneObject& object, const Rect& viewport, ShadingMode mode,
                                        const SceneLighting& lighting, std::uint64_t lightingVersion, bool selected);

// Held by a paint that gathers every mesh before it fills any face: while one lives, what
// getMeshPreviewCache and findMeshPaintData (meshPaintCache.h) hand out stays valid. A second
// object of an id already served in the scope (a file can repeat an id) gets an entry of its own,
// built afresh and freed when the scope ends.
struct MeshPaintScope {
    MeshPaintScope();
    ~MeshPaintScope();
    MeshPaintScope(const MeshPaintScope&) = delete;
    MeshPaintScope& operator=(const MeshPaintScope&) = delete;
    MeshPaintDataScope paintData;
};

// Drops the entries of objects that are no longer in the scene (after New, Open or a delete),
// so the caches hold at most one entry per dense object of the scene; the mesh paint cache
// (meshPaintCache.h) is pruned with them. Entries of modifier previews are left to
// dropMeshCacheEntries, which the preview drawing calls when one is gone.
void dropMeshCacheEntriesNotIn(const Scene& scene);

// Drops both caches' entries for the id.
void dropMeshCacheEntries(const std::wstring& id);

// Empties both caches and the mesh paint cache and zeroes their counts, as at start-up (for a
// test or benchmark that starts over). Not while a MeshPaintScope is open.
void clearMeshCaches();

// How many entries each cache holds, and how often an entry has been built (for tests and
// benchmarks); a topology entry that copied the feature edges of the entry built just before
// for the same mesh, in the same paint, is not counted as built.
struct MeshCacheCounts {
    std::size_t topologyEntries = 0;
    std::size_t previewEntries = 0;
    std::uint64_t topologyBuilds = 0;
    std::uint64_t previewBuilds = 0;
    std::uint64_t previewFillBuilds = 0;
};
MeshCacheCounts readMeshCacheCounts();

}  // namespace bh
