// Sections: the paint's objects · faces in depth order · scene order
#include "viewport/scenePaintOrder.h"

#include <cstddef>
#include <vector>

#include "modelling/modifierCommands.h"
#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "viewport/meshCaches.h"
#include "viewport/meshDrawing.h"
#include "viewport/modifierPreviewDrawing.h"
#include "viewport/objectDrawers.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

// ===== The paint's objects =======================================================================

// One visible object of the paint with its previews. The object itself is drawn unless a shape
// entry's preview replaces it; its faces (and each Mesh preview's) are gathered once and filled
// with every other mesh's.
struct PaintedObject {
    const SceneObject* object = nullptr;
    bool selected = false;
    bool drawnItself = true;
    MeshFaceSet faces;
    ObjectPreviews previews;
    std::vector<MeshFaceSet> previewFaces;  // one per preview
};

// The first preview of a selected object with a shape entry is drawn selected and labelled.
bool isHighlightedPreview(const PaintedObject& p, std::size_t i) { return p.previews.highlightFirst && i == 0; }

std::vector<PaintedObject> gatherPaintedObjects(const MeshPaintContext& context, const ViewportPaintOptions& options) {
    const Scene& scene = appState.project.scene;
    std::vector<PaintedObject> painted;
    painted.reserve(scene.objects.size());
    for (const SceneObject& object : scene.objects) {
        if (!isEffectivelyVisible(object)) continue;
        PaintedObject& p = painted.emplace_back();
        p.object = &object;
        p.selected = options.showSelection && !appState.selectedObjectId.empty() &&
                     object.id == appState.selectedObjectId;
        p.drawnItself = !hasTopologyModifier(object);
        if (p.drawnItself && object.kind == ObjectKind::Mesh) p.faces = makeMeshFaceSet(context, object, p.selected);
        p.previews = evaluateObjectPreviews(object, p.selected);
        std::vector<ModifierPreview>& previews = p.previews.evaluated->list;
        if (previews.empty()) continue;
        // The previews' meshes live, unchanged, until the paint ends, and their fingerprints were
        // taken when they were made.
        const SharedMeshFingerprintScope sharedMeshes;
        for (const auto& [mesh, fingerprint] : p.previews.evaluated->meshFingerprints) {
            noteMeshFingerprint(*mesh, fingerprint);
        }
        p.previewFaces.resize(previews.size());
        for (std::size_t i = 0; i < previews.size(); ++i) {
            ModifierPreview& preview = previews[i];
            if (preview.object.kind != ObjectKind::Mesh) continue;
            const LentPreviewMesh lent(preview);
            p.previewFaces[i] = makeMeshFaceSet(context, preview.object, isHighlightedPreview(p, i));
        }
    }
    return painted;
}

// ===== Faces in depth order ======================================================================

// A face set in the depth order: its object, and which preview (-1 the object itself).
struct FaceSetOwner {
    PaintedObject* painted = nullptr;
    int preview = -1;
};

void fillFacesInDepthOrder(const MeshPaintContext& context, std::vector<PaintedObject>& painted) {
    std::vector<const MeshFaceSet*> sets;
    std::vector<FaceSetOwner> owners;
    for (PaintedObject& p : painted) {
        if (isDrawnInDepthOrder(p.faces)) {
            sets.push_back(&p.faces);
            owners.push_back({&p, -1});
        }
        for (std::size_t i = 0; i < p.previewFaces.size(); ++i) {
            if (!isDrawnInDepthOrder(p.previewFaces[i])) continue;
            sets.push_back(&p.previewFaces[i]);
            owners.push_back({&p, static_cast<int>(i)});
        }
    }
    fillFaceSetsFarToNear(context, sets, [&](std::size_t s, EdgeLines& lines) {
        const FaceSetOwner& owner = owners[s];
        PaintedObject& p = *owner.painted;
        if (owner.preview < 0) {
            collectMeshEdges(context, *p.object, p.faces, p.selected, lines);
            return;
        }
        const auto i = static_cast<std::size_t>(owner.preview);
        ModifierPreview& preview = p.previews.evaluated->list[i];
        const LentPreviewMesh lent(preview);
        collectMeshEdges(context, preview.object, p.previewFaces[i], isHighlightedPreview(p, i), lines);
    });
}

// ===== Scene order ===============================================================================

void drawOutsideDepthOrder(const MeshPaintContext& context, const ViewportPaintOptions& options, PaintedObject& p) {
    const SceneObject& object = *p.object;
    if (p.drawnItself) {
        if (object.kind == ObjectKind::Mesh) {
            drawMeshOutsideDepthOrder(context, object, p.faces, p.selected);
        } else if (object.kind == ObjectKind::Text) {
            drawTextObject(context.dc, context.viewport, object, p.selected);
        } else if (object.kind == ObjectKind::Curve) {
            drawCurveObject(context.dc, context.viewport, object, p.selected);
        } else if (options.showObjectIcons) {
            drawObjectIcon(context.dc, context.viewport, object, p.selected);  // cameras, lights, empties, groups
        }
    }
    std::vector<ModifierPreview>& previews = p.previews.evaluated->list;
    for (std::size_t i = 0; i < previews.size(); ++i) {
        drawPreviewOutsideDepthOrder(context, previews[i], p.previewFaces[i], isHighlightedPreview(p, i));
    }
    if (options.showSelection) drawOriginMarker(context.dc, context.viewport, object, p.selected);
}

}  // namespace

void drawSceneObjects(const MeshPaintContext& context, const ViewportPaintOptions& options) {
    // What the caches hand out for the gathered faces stays valid until the objects are drawn.
    const MeshPaintScope cacheScope;
    std::vector<PaintedObject> painted = gatherPaintedObjects(context, options);
    fillFacesInDepthOrder(context, painted);
    for (PaintedObject& p : painted) drawOutsideDepthOrder(context, options, p);
}

}  // namespace bh
