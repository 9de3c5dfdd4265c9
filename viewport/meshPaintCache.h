// What the drawer of a mesh drawn in full (not a dense one) derives from it, kept per object
// (under the integer key of its id, objectCacheKey.h) and made again only when its inputs change: the shape part (which edges are features) when
// the mesh changes (vertices, faces, edges, texture coordinates or face slots); the view part
// (every vertex projected, the face polygons sorted far to near) when, besides, the view, the
// viewport or the placement change; and the faces' fills when, besides, the mode, the lights,
// the materials or the selection change. A repaint in which nothing moved projects, sorts and
// shades nothing again. The mesh is compared each paint by its 64-bit fingerprint
// (computeMeshFingerprint), the rest by value. Reached only by the mesh drawer during painting;
// no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "viewport/faceFills.h"
#include "viewport/faceShading.h"
#include "viewport/meshPolygons.h"
#include "viewport/viewProjection.h"

namespace bh {

struct SceneObject;
struct Scene;

// Polygons kept across paints by all objects together; an object that would pass this is
// drawn from scratch storage made again on each paint, as before the cache.
constexpr std::size_t kMaxCachedMeshPolygons = 400000;

// The number a paint's lights are known by: the lights of the last call keep its number, any
// other lights get a new one. A paint asks once (makeMeshPaintContext), so each kept fill compares
// one number rather than every light of the scene (64 lights for each of 1,000 objects).
std::uint64_t findLightingVersion(const SceneLighting& lighting);

// What the fills of a mesh's polygons are made from besides the polygons (the mode, the lights by
// their findLightingVersion number, the selection and the object's materials), kept beside fills
// made once so that a later paint can tell whether they still hold. The dense meshes' preview
// cache keeps its fills the same way.
struct FaceFillInputs {
    bool valid = false;
    ShadingMode mode = ShadingMode::Lit;
    bool selected = false;
    std::uint64_t lightingVersion = 0;
    Material material;
    std::vector<Material> materialSlots;
    std::int32_t activeSlotIndex = 0;
};

// Whether fills made from `kept` are the object's fills now. Never for an object whose materials
// read texture files: what such a fill shows depends on more than the record holds.
bool areFaceFillsCurrent(const FaceFillInputs& kept, const SceneObject& object, ShadingMode mode,
                         std::uint64_t lightingVersion, bool selected);
// Notes what fills are being made from.
void keepFaceFillInputs(FaceFillInputs& kept, const SceneObject& object, ShadingMode mode,
                        std::uint64_t lightingVersion, bool selected);

// A number never handed out before in this run, for faces and fills just made: two face sets of
// the same number hold the very same polygons, order and fills (the far-to-near fill keeps its
// merged order while every set's number stays the same, meshDrawing.h).
std::uint64_t makeFaceRevision();

struct MeshPaintData {
    std::vector<ScreenProjection> projected;  // every vertex, in vertex order
    std::vector<DrawPolygon> polygons;        // buildDrawPolygons, sorted far to near
    std::vector<std::uint32_t> featureEdges;  // isFeatureEdge without forceAll, ascending
    std::vector<FaceFill> fills;              // fillMaterialFaceFills of the polygons
    std::uint64_t faceRevision = 0;           // makeFaceRevision when polygons or fills were made
};

// The object's paint data for the view, the viewport, the mode, the lights (known by
// lightingVersion) and the selection, brought up to date. Valid until the next call; within a
// MeshPaintDataScope, until it ends.
const MeshPaintData& findMeshPaintData(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                                       ShadingMode mode, const SceneLighting& lighting, std::uint64_t lightingVersion,
                                       bool selected);

// Held by a paint that gathers the data of every mesh before it fills any face: while one lives,
// what findMeshPaintData hands out stays valid. A second object of an id already served in the
// scope (a file can repeat an id) and an object past the polygon budget are given data of their
// own, made afresh and freed when the scope ends.
struct MeshPaintDataScope {
    MeshPaintDataScope();
    ~MeshPaintDataScope();
    MeshPaintDataScope(const MeshPaintDataScope&) = delete;
    MeshPaintDataScope& operator=(const MeshPaintDataScope&) = delete;
};

// Drops the entry of the id.
void dropMeshPaintData(const std::wstring& id);
// Drops the entries of objects whose key is not in the ascending list, except those of modifier
// previews (isModifierPreviewId), which the preview drawing drops when a preview is gone.
void dropMeshPaintDataNotIn(const std::vector<std::uint64_t>& sortedKeys);

// Empties the cache and zeroes its counts, as at start-up. Not while a MeshPaintDataScope is open.
void clearMeshPaintCache();

// How many entries the cache holds, how often the view part and the fills were made and how
// many entries were added (for tests and for pruning).
struct MeshPaintCacheCounts {
    std::size_t entries = 0;
    std::uint64_t viewBuilds = 0;
    std::uint64_t fillBuilds = 0;
    std::uint64_t entriesMade = 0;  // entries added to the cache since it was emptied
};
MeshPaintCacheCounts readMeshPaintCacheCounts();

}  // namespace bh
