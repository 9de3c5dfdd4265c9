/*
 * Gathers each object's modifier previews for a paint from the kept evaluations and draws what a
 * preview shows outside the face depth order. Each evaluation notes its preview ids as drawn in
 * the running paint, and finishModifierPreviewPaint later compares them with the previous paint's
 * ids. Objects must therefore be evaluated before the paint is finished.
 */
#include "viewport/modifierPreviewDrawing.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "modelling/modifierCommands.h"
#include "modelling/modifierPreview.h"
#include "platform/deviceText.h"
#include "viewport/meshCaches.h"
#include "viewport/objectDrawers.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

namespace {

// The ids of the previews drawn in the running paint and in the one before it.
struct DrawnPreviews {
    // Filled by evaluateObjectPreviews during the running paint; swapped into previous when the
    // paint ends.
    std::unordered_set<std::wstring> current;
    std::unordered_set<std::wstring> previous;
};

DrawnPreviews& drawnPreviews() {
    static DrawnPreviews drawn;  // the whole run; forgotten by forgetDrawnModifierPreviews
    return drawn;
}

void drawPreviewLabel(const MeshPaintContext& context, const SceneObject& preview) {
    const Vec3& position = preview.transform.position;
    if (isBehindViewer(context.view, position)) return;
    const Point p = projectToScreen(position, context.viewport);
    drawOverlayTextBox(context.dc, Rect{p.x + 10, p.y - 18, p.x + 130, p.y + 10}, L"preview", rgb(118, 205, 255),
                       smallFontOrDefault(), DT_SINGLELINE | DT_END_ELLIPSIS);
}

}  // namespace

ObjectPreviews evaluateObjectPreviews(const SceneObject& object, bool selected) {
    // One shared empty result, so callers can read evaluated->list without a null check, even for
    // objects without previews.
    static const std::shared_ptr<EvaluatedPreviews> none = std::make_shared<EvaluatedPreviews>();
    ObjectPreviews previews;
    previews.evaluated = none;
    if (object.modifierStack.empty()) return previews;
    if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text && object.kind != ObjectKind::Curve) {
        return previews;
    }
    // Evaluated again only when the object or its mesh changed since the last paint.
    previews.evaluated = findEvaluatedPreviews(object);
    previews.highlightFirst = selected && hasTopologyModifier(object);
    // Recorded here so that finishModifierPreviewPaint keeps this preview's mesh cache entries;
    // the set holds an id repeated across previews once.
    for (const ModifierPreview& preview : previews.evaluated->list) drawnPreviews().current.insert(preview.object.id);
    return previews;
}

// The shared mesh is lent to the preview for its drawing and handed back afterwards, so copies
// that share it are drawn without copying it.
LentPreviewMesh::LentPreviewMesh(ModifierPreview& previewIn) : preview(previewIn) {
    // The shared mesh is moved into the object, not copied, and the destructor moves it back, so
    // it is lent only while this value lives.
    preview.object.meshData = std::move(*preview.mesh);
}

LentPreviewMesh::~LentPreviewMesh() { *preview.mesh = std::move(preview.object.meshData); }

void drawPreviewOutsideDepthOrder(const MeshPaintContext& context, ModifierPreview& preview, const MeshFaceSet& faces,
                                  bool highlighted) {
    const LentPreviewMesh lent(preview);
    const SceneObject& object = preview.object;
    switch (object.kind) {
        case ObjectKind::Mesh: drawMeshOutsideDepthOrder(context, object, faces, highlighted); break;
        case ObjectKind::Text: drawTextObject(context.dc, context.viewport, object, highlighted); break;
        case ObjectKind::Curve: drawCurveObject(context.dc, context.viewport, object, highlighted); break;
        case ObjectKind::Camera:
        case ObjectKind::Light:
        case ObjectKind::Empty:
        case ObjectKind::Group: break;
    }
    if (highlighted) drawPreviewLabel(context, object);
}

void finishModifierPreviewPaint() {
    DrawnPreviews& drawn = drawnPreviews();
    // For example, with previous {a, b} and current {b, c}, only a's entries are dropped, and
    // previous becomes {b, c}.
    for (const std::wstring& id : drawn.previous) {
        if (drawn.current.count(id) != 0) continue;
        dropMeshCacheEntries(id);
    }
    drawn.previous.swap(drawn.current);
    drawn.current.clear();
    // Runs after the id sets are rotated, so evaluations not asked for in this paint are dropped
    // too.
    dropPreviewsNotAskedFor();
}

void forgetDrawnModifierPreviews() { drawnPreviews() = DrawnPreviews{}; }

}  // namespace bh
