// Sections: the two maps · fingerprint and keys · topology entries · preview entries · pruning
#include "viewport/meshCaches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <array>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "modelling/modifierPreview.h"
#include "scene/appState.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "viewport/meshEdgeAdjacency.h"
#include "viewport/meshPaintCache.h"
#include "viewport/objectCacheKey.h"
#include "viewport/viewProjection.h"

namespace bh {

// ===== The two maps ==============================================================================

namespace {

// Everything buildPreviewKey formats, as raw values: the bits of every number, and the object's
// and (through a camera) the active camera's ids, which the slot keeps beside them. Equal inputs
// make an equal key, so a repaint of an unchanged view compares these and formats nothing; inputs
// that differ may still format to the same key (numbers that agree to 4 decimals), and then the
// key decides, as it always has.
using PreviewKeyWords = std::array<std::uint64_t, 37>;

struct TopologySlot {
    MeshTopologyEntry entry;
    bool ofModifierPreview = false;  // kept until the preview drawing drops it
};

struct PreviewSlot {
    MeshPreviewEntry entry;
    // What entry.viewKey was formatted from.
    bool keyInputsValid = false;
    PreviewKeyWords keyWords{};
    std::wstring keyId;
    std::wstring keyCameraId;
    // The fills of the entry's polygons, kept like the mesh paint cache's (meshPaintCache.h).
    std::vector<FaceFill> fills;
    FaceFillInputs fillInputs;
    std::uint64_t faceRevision = 0;  // makeFaceRevision when the polygons or the fills were made
    bool ofModifierPreview = false;
    std::uint64_t servedInScope = 0;  // the MeshPaintScope that last handed it out
};

// Both live for the whole run, each entry under the objectCacheKey of its object's id;
// dropMeshCacheEntriesNotIn keeps them to the scene's objects and clearMeshCaches empties them.
struct MeshCaches {
    std::unordered_map<std::uint64_t, TopologySlot> topology;
    std::unordered_map<std::uint64_t, PreviewSlot> preview;
    std::uint64_t topologyBuilds = 0;
    std::uint64_t previewBuilds = 0;
    std::uint64_t previewFillBuilds = 0;
    std::uint64_t entriesMade = 0;  // topology and preview entries added
    // The last topology key built, but for the object's id at its start, and its feature edges;
    // forgotten when the paint that built them ends.
    std::wstring lastTopologyMeshPart;
    std::vector<std::uint64_t> lastFeatureEdges;
    // What the last pruning saw: the scene's keys in scene order and how many entries all three
    // caches had made by then; with both the same, no entry can be of an object outside the scene.
    bool pruned = false;
    std::vector<std::uint64_t> prunedSceneKeys;
    std::uint64_t entriesMadeWhenPruned = 0;
    // The open MeshPaintScope (depth 0: none) and the entries it keeps until it ends.
    int scopeDepth = 0;
    std::uint64_t scope = 0;
    std::deque<PreviewSlot> kept;
};

MeshCaches& caches() {
    static MeshCaches instance;
    return instance;
}

// ===== Fingerprint and keys ======================================================================

std::uint64_t mixWord(std::uint64_t h, std::uint64_t word) {
    // Each step is a bijection of the running value, so any single changed word changes the result.
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    return (h << 29) | (h >> 35);
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::wstring formatKeyNumber(double value) { return formatFixed(value, 4); }

std::wstring formatKeyVec(const Vec3& v) {
    return formatKeyNumber(v.x) + L"," + formatKeyNumber(v.y) + L"," + formatKeyNumber(v.z);
}

std::wstring formatFingerprint(std::uint64_t fingerprint) {
    static const wchar_t* digits = L"0123456789abcdef";
    std::wstring text(16, L'0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[fingerprint & 0xF];
        fingerprint >>= 4;
    }
    return text;
}

std::wstring formatFaceForKey(const wchar_t* tag, const MeshFace& face) {
    std::wstring text = tag + std::to_wstring(face.indices.size());
    for (std::int32_t index : face.indices) text += L"," + std::to_wstring(index);
    return text;
}

std::wstring buildTopologyKey(const SceneObject& object, std::uint64_t fingerprint) {
    const MeshData& mesh = object.meshData;
    const auto [lo, hi] = meshBounds(mesh);
    std::wstring key = object.id + L"|topo|" + std::to_wstring(mesh.vertices.size()) + L"|" +
                       std::to_wstring(mesh.faces.size()) + L"|" + std::to_wstring(mesh.edges.size()) + L"|" +
                       formatKeyVec(lo) + L"|" + formatKeyVec(hi);
    if (!mesh.faces.empty()) {
        key += L"|" + formatFaceForKey(L"f0", mesh.faces.front());
        key += L"|" + formatFaceForKey(L"fn", mesh.faces.back());
    }
    return key + L"|fp" + formatFingerprint(fingerprint);
}

bool isProxyMesh(const MeshData& mesh) {
    return mesh.faces.size() > kProxyFaceLimit || mesh.vertices.size() > kProxyVertexLimit;
}

// A proxy is drawn from the mesh bounds at every paint, so its entry depends on no vertex and
// needs no fingerprint.
std::wstring buildPreviewKey(const SceneObject& object, const Rect& viewport, bool live, bool proxy,
                             std::uint64_t fingerprint) {
    const AppState& state = appState;
    const MeshData& mesh = object.meshData;
    const Transform& t = object.transform;
    std::wstring key = object.id + L"|vp|" + std::to_wstring(viewport.right - viewport.left) + L"x" +
                       std::to_wstring(viewport.bottom - viewport.top) + L"|" + formatKeyNumber(state.viewYaw) + L"|" +
                       formatKeyNumber(state.viewPitch) + L"|" + formatKeyNumber(state.viewZoom) + L"|" +
                       formatKeyNumber(state.viewPanX) + L"|" + formatKeyNumber(state.viewPanY) + L"|" +
                       formatKeyVec(state.viewTarget) + L"|" + (state.orthographic ? L"1" : L"0") + L"|" +
                       (state.cameraView ? L"1" : L"0") + L"|" + formatKeyVec(t.position) + L"|" +
                       formatKeyVec(t.rotation) + L"|" + formatKeyVec(t.scale) + L"|" +
                       std::to_wstring(mesh.vertices.size()) + L"|" + std::to_wstring(mesh.faces.size()) + L"|" +
                       std::to_wstring(mesh.edges.size());
    key += proxy ? std::wstring(L"|proxy") : L"|fp" + formatFingerprint(fingerprint);
    // Through a camera the projection is the camera's: its pose and settings belong to the view.
    if (state.cameraView) {
        if (const SceneObject* camera = findActiveCamera()) {
            const CameraSettings& c = camera->camera;
            key += L"|cam|" + camera->id + L"|" + formatKeyVec(camera->transform.position) + L"|" +
                   formatKeyVec(camera->transform.rotation) + L"|" + formatKeyNumber(c.fov) + L"|" +
                   formatKeyNumber(c.nearClip) + L"|" + formatKeyNumber(c.aspect);
        }
    }
    return key + L"|live" + (live ? L"1" : L"0");
}

// The numbers of the key; the active camera, when the view is through it, in outCamera.
PreviewKeyWords readPreviewKeyWords(const SceneObject& object, const Rect& viewport, bool live, bool proxy,
                                    std::uint64_t fingerprint, const SceneObject*& outCamera) {
    const AppState& state = appState;
    const MeshData& mesh = object.meshData;
    const Transform& t = object.transform;
    PreviewKeyWords words{};
    std::size_t n = 0;
    auto add = [&](std::uint64_t word) { words[n++] = word; };
    auto addVec = [&](const Vec3& v) {
        add(bitsOf(v.x));
        add(bitsOf(v.y));
        add(bitsOf(v.z));
    };
    add(static_cast<std::uint64_t>(static_cast<std::int64_t>(viewport.right - viewport.left)));
    add(static_cast<std::uint64_t>(static_cast<std::int64_t>(viewport.bottom - viewport.top)));
    for (const double value : {state.viewYaw, state.viewPitch, state.viewZoom, state.viewPanX, state.viewPanY}) {
        add(bitsOf(value));
    }
    addVec(state.viewTarget);
    add(state.orthographic ? 1 : 0);
    add(state.cameraView ? 1 : 0);
    addVec(t.position);
    addVec(t.rotation);
    addVec(t.scale);
    add(mesh.vertices.size());
    add(mesh.faces.size());
    add(mesh.edges.size());
    add(proxy ? 1 : 0);
    add(proxy ? 0 : fingerprint);
    const SceneObject* camera = state.cameraView ? findActiveCamera() : nullptr;
    add(camera ? 1 : 0);
    if (camera) {
        addVec(camera->transform.position);
        addVec(camera->transform.rotation);
        add(bitsOf(camera->camera.fov));
        add(bitsOf(camera->camera.nearClip));
        add(bitsOf(camera->camera.aspect));
    } else {
        n += 9;
    }
    add(live ? 1 : 0);
    outCamera = camera;
    return words;
}

std::uint64_t ceilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

}  // namespace

bool isAnyViewportDragRunning() {
    const AppState& state = appState;
    return state.orbitDragging || state.panDragging || state.dollyDragging || state.cameraAimDragging ||
           state.transformDragging;
}

namespace {

// The storage a fingerprint was computed for: the same buffers with the same sizes hold the same
// mesh while a SharedMeshFingerprintScope promises that nothing changes or frees them.
struct MeshStorage {
    const void* vertices = nullptr;
    std::size_t vertexCount = 0;
    const void* faces = nullptr;
    std::size_t faceCount = 0;
    bool operator==(const MeshStorage& o) const {
        return vertices == o.vertices && vertexCount == o.vertexCount && faces == o.faces && faceCount == o.faceCount;
    }
};

struct SharedFingerprints {
    int depth = 0;
    std::vector<std::pair<MeshStorage, std::uint64_t>> known;
};

SharedFingerprints& sharedFingerprints() {
    static SharedFingerprints instance;  // empty outside a SharedMeshFingerprintScope
    return instance;
}

std::uint64_t computeFingerprintOfContent(const MeshData& mesh);

}  // namespace

SharedMeshFingerprintScope::SharedMeshFingerprintScope() { ++sharedFingerprints().depth; }

SharedMeshFingerprintScope::~SharedMeshFingerprintScope() {
    SharedFingerprints& shared = sharedFingerprints();
    if (--shared.depth == 0) shared.known.clear();
}

void noteMeshFingerprint(const MeshData& mesh, std::uint64_t fingerprint) {
    SharedFingerprints& shared = sharedFingerprints();
    if (shared.depth == 0 || mesh.vertices.empty()) return;
    shared.known.emplace_back(MeshStorage{mesh.vertices.data(), mesh.vertices.size(), mesh.faces.data(), mesh.faces.size()},
                              fingerprint);
}

std::uint64_t computeMeshFingerprint(const MeshData& mesh) {
    SharedFingerprints& shared = sharedFingerprints();
    if (shared.depth == 0 || mesh.vertices.empty()) return computeFingerprintOfContent(mesh);
    const MeshStorage storage{mesh.vertices.data(), mesh.vertices.size(), mesh.faces.data(), mesh.faces.size()};
    for (const auto& [known, fingerprint] : shared.known) {
        if (known == storage) return fingerprint;
    }
    const std::uint64_t fingerprint = computeFingerprintOfContent(mesh);
    shared.known.emplace_back(storage, fingerprint);
    return fingerprint;
}

namespace {

std::uint64_t computeFingerprintOfContent(const MeshData& mesh) {
    // Four independent lanes, so the multiplies of neighbouring words overlap; the lanes are
    // mixed together at the end. Runs on every paint of a dense mesh.
    std::uint64_t lanes[4] = {0xCBF29CE484222325ULL, 0x84222325CBF29CE4ULL, 0x9E3779B97F4A7C15ULL,
                              0xC2B2AE3D27D4EB4FULL};
    std::size_t word = 0;
    auto add = [&](std::uint64_t value) {
        lanes[word & 3] = mixWord(lanes[word & 3], value);
        ++word;
    };
    add(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) {
        add(bitsOf(v.x));
        add(bitsOf(v.y));
        add(bitsOf(v.z));
    }
    add(mesh.faces.size());
    for (const MeshFace& face : mesh.faces) {
        const FaceIndexList& indices = face.indices;
        add(indices.size());
        std::size_t i = 0;
        for (; i + 1 < indices.size(); i += 2) {
            add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(indices[i])) << 32) |
                static_cast<std::uint32_t>(indices[i + 1]));
        }
        if (i < indices.size()) add(static_cast<std::uint32_t>(indices[i]));
        // Texture coordinates and slots decide the sampled fills, so they belong to the key too.
        add((static_cast<std::uint64_t>(face.uvIndices.size()) << 32) | static_cast<std::uint32_t>(face.materialIndex));
        for (const std::int32_t uv : face.uvIndices) add(static_cast<std::uint32_t>(uv));
    }
    add(mesh.uvs.size());
    add(mesh.uvsValid ? 1 : 0);
    for (const Vec2& uv : mesh.uvs) {
        add(bitsOf(uv.x));
        add(bitsOf(uv.y));
    }
    // The edge list decides the feature edges.
    add(mesh.edges.size());
    for (const MeshEdge& e : mesh.edges) {
        add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(e[0])) << 32) | static_cast<std::uint32_t>(e[1]));
    }
    std::uint64_t h = mixWord(lanes[0], lanes[1]);
    h = mixWord(h, lanes[2]);
    return mixWord(h, lanes[3]);
}

}  // namespace

std::wstring meshTopologyKey(const SceneObject& object) {
    return buildTopologyKey(object, computeMeshFingerprint(object.meshData));
}

std::wstring viewportPreviewKey(const SceneObject& object, const Rect& viewport, bool live) {
    const bool proxy = isProxyMesh(object.meshData);
    return buildPreviewKey(object, viewport, live, proxy, proxy ? 0 : computeMeshFingerprint(object.meshData));
}

// ===== Topology entries ==========================================================================

namespace {

// Feature edges: a border, an edge not on any face, or a crease between its first two faces. A
// smooth closed mesh has none, so it shows a sampled wireframe instead.
void buildFeatureEdges(const MeshData& mesh, std::vector<std::uint64_t>& out) {
    out.clear();
    const MeshEdgeAdjacency adjacency = buildMeshEdgeAdjacency(mesh);
    std::vector<Vec3> normals;
    fillFaceNormals(mesh, normals);
    const std::int64_t vertexCount = static_cast<std::int64_t>(mesh.vertices.size());
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        const MeshEdge& edge = mesh.edges[e];
        if (edge[0] < 0 || edge[1] < 0 || edge[0] >= vertexCount || edge[1] >= vertexCount) continue;
        const EdgeFaces& faces = adjacency.edgeFaces[e];
        const bool feature = faces.faceCount < 2 ||
                             dot(normals[static_cast<std::size_t>(faces.firstFace)],
                                 normals[static_cast<std::size_t>(faces.secondFace)]) < kFeatureEdgeDot;
        if (feature) out.push_back(e);
    }
    const std::uint64_t edgeCount = mesh.edges.size();
    if (out.empty() && edgeCount > 0) {
        const std::uint64_t stride = edgeCount <= kStillEdgeBudget ? 1 : ceilDiv(edgeCount, kStillEdgeBudget);
        for (std::uint64_t e = 0; e < edgeCount; e += stride) out.push_back(e);
    }
}

const MeshTopologyEntry& findTopologyEntry(const SceneObject& object, std::uint64_t fingerprint) {
    MeshCaches& c = caches();
    const auto [found, created] = c.topology.try_emplace(computeObjectCacheKey(object.id));
    if (created) {
        found->second.ofModifierPreview = isModifierPreviewId(object.id);
        ++c.entriesMade;
    }
    MeshTopologyEntry& entry = found->second.entry;
    std::wstring key = buildTopologyKey(object, fingerprint);
    if (entry.topologyKey == key) return entry;
    // Copies of one mesh (an Array's or a Mirror's previews, 31 of them after each change of a
    // parameter) have keys that differ only in the id at their start: the feature edges found for
    // the last such key in this paint are copied rather than found again from the whole mesh.
    const std::wstring_view meshPart = std::wstring_view(key).substr(object.id.size());
    if (c.lastTopologyMeshPart.empty() || meshPart != c.lastTopologyMeshPart) {
        buildFeatureEdges(object.meshData, entry.featureEdges);
        c.lastTopologyMeshPart = meshPart;
        c.lastFeatureEdges = entry.featureEdges;
        ++c.topologyBuilds;
    } else {
        entry.featureEdges = c.lastFeatureEdges;
    }
    entry.topologyKey = std::move(key);
    return entry;
}

}  // namespace

const MeshTopologyEntry& getMeshTopologyCache(const SceneObject& object) {
    return findTopologyEntry(object, computeMeshFingerprint(object.meshData));
}

// ===== Preview entries ===========================================================================

namespace {

// The object's preview slot for the viewport, its entry brought up to date.
PreviewSlot& findPreviewSlot(const SceneObject& object, const Rect& viewport) {
    MeshCaches& c = caches();
    const MeshData& mesh = object.meshData;
    const bool live = isAnyViewportDragRunning();
    const bool proxy = isProxyMesh(mesh);
    const std::uint64_t fingerprint = proxy ? 0 : computeMeshFingerprint(mesh);
    const SceneObject* camera = nullptr;
    const PreviewKeyWords words = readPreviewKeyWords(object, viewport, live, proxy, fingerprint, camera);
    static const std::wstring noCamera;
    const std::wstring& cameraId = camera ? camera->id : noCamera;
    const auto [found, created] = c.preview.try_emplace(computeObjectCacheKey(object.id));
    if (created) {
        found->second.ofModifierPreview = isModifierPreviewId(object.id);
        ++c.entriesMade;
    }
    const bool inScope = c.scopeDepth > 0;
    // Another object of this id holds the slot's entry until the scope ends.
    PreviewSlot& slot = inScope && found->second.servedInScope == c.scope ? c.kept.emplace_back() : found->second;
    if (inScope) found->second.servedInScope = c.scope;
    // The fast path of an unchanged view: the same inputs format the same key.
    if (slot.keyInputsValid && slot.keyWords == words && slot.keyId == object.id && slot.keyCameraId == cameraId) {
        return slot;
    }
    std::wstring key = buildPreviewKey(object, viewport, live, proxy, fingerprint);
    slot.keyInputsValid = true;
    slot.keyWords = words;
    slot.keyId = object.id;
    slot.keyCameraId = cameraId;
    MeshPreviewEntry& entry = slot.entry;
    if (entry.viewKey == key) return slot;

    slot.fillInputs.valid = false;
    // Cleared in place, so the lists keep their storage from one view to the next.
    entry.screenPoints.clear();
    entry.depths.clear();
    entry.polygons.clear();
    entry.edgeIndices.clear();
    entry.edgeStride = 1;
    entry.viewKey = std::move(key);
    ++c.previewBuilds;
    const std::uint64_t faceCount = mesh.faces.size();
    entry.faceCount = faceCount;
    entry.proxy = proxy;
    entry.live = live;
    entry.faceBudget = live ? kLiveFaceBudget : kStillFaceBudget;
    entry.edgeBudget = live ? kLiveEdgeBudget : kStillEdgeBudget;
    entry.faceStride = faceCount <= entry.faceBudget ? 1 : ceilDiv(faceCount, entry.faceBudget);
    if (proxy) return slot;

    entry.edgeIndices = findTopologyEntry(object, fingerprint).featureEdges;
    const std::uint64_t edges = entry.edgeIndices.size();
    entry.edgeStride = edges <= entry.edgeBudget ? 1 : ceilDiv(edges, entry.edgeBudget);

    // Only the vertices of the sampled faces and edges are drawn, so only they are projected (a
    // few thousand of tens of thousands, for each copy of an Array at every step of an orbit);
    // the others keep no pixel and a NaN depth.
    const ViewProjection view = makeViewProjection(viewport);
    // Scratch kept between builds: a dense mesh has tens of thousands of vertices.
    static std::vector<ScreenProjection> projected;
    static std::vector<char> sampled;
    const std::size_t vertexCount = mesh.vertices.size();
    projected.assign(vertexCount, ScreenProjection{Point{}, std::numeric_limits<double>::quiet_NaN(), false});
    sampled.assign(vertexCount, 0);
    auto sample = [&](std::int64_t v) {
        if (v >= 0 && static_cast<std::uint64_t>(v) < vertexCount) sampled[static_cast<std::size_t>(v)] = 1;
    };
    for (std::uint64_t f = 0; f < faceCount; f += entry.faceStride) {
        for (const std::int32_t v : mesh.faces[static_cast<std::size_t>(f)].indices) sample(v);
    }
    for (std::uint64_t i = 0; i < edges; i += entry.edgeStride) {
        const std::uint64_t e = entry.edgeIndices[static_cast<std::size_t>(i)];
        if (e >= mesh.edges.size()) continue;
        sample(mesh.edges[static_cast<std::size_t>(e)][0]);
        sample(mesh.edges[static_cast<std::size_t>(e)][1]);
    }
    const ObjectPlacement placement = makeObjectPlacement(object);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        if (sampled[v]) projected[v] = projectWithDepth(view, placePoint(placement, mesh.vertices[v]));
    }
    entry.screenPoints.reserve(vertexCount);
    entry.depths.reserve(vertexCount);
    for (const ScreenProjection& p : projected) {
        entry.screenPoints.push_back(p.point);
        entry.depths.push_back(p.finite ? p.depth : std::numeric_limits<double>::quiet_NaN());
    }
    buildDrawPolygons(object, view, viewport, projected, static_cast<std::size_t>(entry.faceStride), entry.polygons);
    sortPolygonsFarToNear(entry.polygons);
    return slot;
}

}  // namespace

const MeshPreviewEntry& getMeshPreviewCache(const SceneObject& object, const Rect& viewport) {
    return findPreviewSlot(object, viewport).entry;
}

ShadedMeshPreview findShadedMeshPreview(const SceneObject& object, const Rect& viewport, ShadingMode mode,
                                        const SceneLighting& lighting, std::uint64_t lightingVersion, bool selected) {
    static const std::vector<FaceFill> none;
    PreviewSlot& slot = findPreviewSlot(object, viewport);
    if (slot.entry.proxy || mode == ShadingMode::Wireframe) return {&slot.entry, &none, 0};
    if (!areFaceFillsCurrent(slot.fillInputs, object, mode, lightingVersion, selected)) {
        // Each face takes its own slot's colour, colour map and alpha cut-out.
        fillMaterialFaceFills(object, slot.entry.polygons, mode, lighting, selected, slot.fills);
        keepFaceFillInputs(slot.fillInputs, object, mode, lightingVersion, selected);
        slot.faceRevision = makeFaceRevision();
        ++caches().previewFillBuilds;
    }
    return {&slot.entry, &slot.fills, slot.faceRevision};
}

MeshPaintScope::MeshPaintScope() {
    MeshCaches& c = caches();
    if (c.scopeDepth++ == 0) ++c.scope;
}

MeshPaintScope::~MeshPaintScope() {
    MeshCaches& c = caches();
    if (--c.scopeDepth > 0) return;
    c.kept.clear();
    c.lastTopologyMeshPart = {};
    c.lastFeatureEdges = {};
}

// ===== Pruning ===================================================================================

void dropMeshCacheEntriesNotIn(const Scene& scene) {
    MeshCaches& c = caches();
    // Runs on every paint, with an entry per mesh of the scene. When the scene holds the objects
    // it held at the last pruning and no entry was added since, every entry is still one of them:
    // the walk of all three caches is skipped.
    static std::vector<std::uint64_t> sceneKeys;  // scratch kept between paints for speed
    sceneKeys.clear();
    sceneKeys.reserve(scene.objects.size());
    for (const SceneObject& object : scene.objects) sceneKeys.push_back(computeObjectCacheKey(object.id));
    const std::uint64_t entriesMade = c.entriesMade + readMeshPaintCacheCounts().entriesMade;
    if (c.pruned && entriesMade == c.entriesMadeWhenPruned && sceneKeys == c.prunedSceneKeys) return;
    c.pruned = true;
    c.entriesMadeWhenPruned = entriesMade;
    c.prunedSceneKeys = sceneKeys;
    // The keys are sorted once, so each entry is looked up in log time rather than by a walk of
    // the object list.
    std::sort(sceneKeys.begin(), sceneKeys.end());
    dropMeshPaintDataNotIn(sceneKeys);
    auto keep = [&](std::uint64_t key, bool ofModifierPreview) {
        return ofModifierPreview || std::binary_search(sceneKeys.begin(), sceneKeys.end(), key);
    };
    for (auto it = c.topology.begin(); it != c.topology.end();) {
        it = keep(it->first, it->second.ofModifierPreview) ? std::next(it) : c.topology.erase(it);
    }
    for (auto it = c.preview.begin(); it != c.preview.end();) {
        it = keep(it->first, it->second.ofModifierPreview) ? std::next(it) : c.preview.erase(it);
    }
}

void dropMeshCacheEntries(const std::wstring& id) {
    dropMeshPaintData(id);
    MeshCaches& c = caches();
    const std::uint64_t key = computeObjectCacheKey(id);
    c.topology.erase(key);
    c.preview.erase(key);
}

void clearMeshCaches() {
    clearMeshPaintCache();
    caches() = MeshCaches{};
}

MeshCacheCounts readMeshCacheCounts() {
    const MeshCaches& c = caches();
    return {c.topology.size(), c.preview.size(), c.topologyBuilds, c.previewBuilds, c.previewFillBuilds};
}

}  // namespace bh
