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
    std::unordered_set<std::wstring> current;
    std::unordered_set<std::wstring> previous;
};

DrawnPreviews& drawnPreviews() {
    static DrawnPreviews drawn;
    return drawn;
}

void drawPreviewObject(const MeshPaintContext& context, const SceneObject& preview, bool selected) {
    switch (preview.kind) {
        case ObjectKind::Mesh: drawMeshObject(context, preview, selected); break;
        case ObjectKind::Text: drawTextObject(context.dc, context.viewport, preview, selected); break;
        case ObjectKind::Curve: drawCurveObject(context.dc, context.viewport, preview, selected); break;
        case ObjectKind::Camera:
        case ObjectKind::Light:
        case ObjectKind::Empty:
        case ObjectKind::Group: break;
    }
}

void drawPreviewLabel(const MeshPaintContext& context, const SceneObject& preview) {
    const Vec3& position = preview.transform.position;
    if (isBehindViewer(context.view, position)) return;
    const Point p = projectToScreen(position, context.viewport);
    drawOverlayTextBox(context.dc, Rect{p.x + 10, p.y - 18, p.x + 130, p.y + 10}, L"preview", rgb(118, 205, 255),
                       smallFontOrDefault(), DT_SINGLELINE | DT_END_ELLIPSIS);
}

}  // namespace

void drawModifierPreviews(const MeshPaintContext& context, const SceneObject& object, bool selected) {
    if (object.modifierStack.empty()) return;
    if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text && object.kind != ObjectKind::Curve) return;
    std::vector<ModifierPreview> previews = evaluateModifierPreviewList(object);
    // The previews' meshes live, unchanged, until this function returns.
    const SharedMeshFingerprintScope sharedMeshes;
    const bool highlightFirst = selected && hasTopologyModifier(object);
    for (std::size_t i = 0; i < previews.size(); ++i) {
        ModifierPreview& preview = previews[i];
        const bool previewSelected = highlightFirst && i == 0;
        // The shared mesh is lent to the preview for its drawing and handed back afterwards,
        // so copies that share it are drawn without copying it.
        drawnPreviews().current.insert(preview.object.id);
        preview.object.meshData = std::move(*preview.mesh);
        drawPreviewObject(context, preview.object, previewSelected);
        *preview.mesh = std::move(preview.object.meshData);
        if (previewSelected) drawPreviewLabel(context, preview.object);
    }
}

void finishModifierPreviewPaint() {
    DrawnPreviews& drawn = drawnPreviews();
    for (const std::wstring& id : drawn.previous) {
        if (drawn.current.count(id) != 0) continue;
        dropMeshCacheEntries(id);
    }
    drawn.previous.swap(drawn.current);
    drawn.current.clear();
}

}  // namespace bh
