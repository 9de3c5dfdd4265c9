// Sections: origin marker · heads-up texts · paint entry
#include "viewport/viewportPaint.h"

#include <algorithm>
#include <string>

#include "chrome/chromeShapes.h"
#include "materials/texturePaths.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "scene/materialSlots.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/shadingMode.h"
#include "scene/textureMaps.h"
#include "viewport/cameraOverlays.h"
#include "viewport/editOverlays.h"
#include "viewport/groundGrid.h"
#include "viewport/meshCaches.h"
#include "viewport/meshDrawing.h"
#include "viewport/modifierPreviewDrawing.h"
#include "viewport/overlayTexts.h"
#include "viewport/scenePaintOrder.h"
#include "viewport/transformGizmo.h"
#include "viewport/viewCommands.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {

// ===== Origin marker =============================================================================

void drawOriginMarker(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected) {
    if (!selected && object.kind == ObjectKind::Mesh) return;
    if (isBehindViewer(object.transform.position)) return;
    const Point p = projectToScreen(object.transform.position, viewport);
    {
        ScopedPen pen(dc, PS_SOLID, selected ? 2 : 1, selected ? rgb(255, 224, 98) : rgb(92, 108, 132));
        ScopedBrush brush(dc, selected ? rgb(255, 224, 98) : rgb(54, 66, 84));
        ellipse(dc, p.x - 3, p.y - 3, p.x + 4, p.y + 4);
        drawScreenLine(dc, {p.x - 10, p.y}, {p.x - 5, p.y});
        drawScreenLine(dc, {p.x + 5, p.y}, {p.x + 10, p.y});
        drawScreenLine(dc, {p.x, p.y - 10}, {p.x, p.y - 5});
        drawScreenLine(dc, {p.x, p.y + 5}, {p.x, p.y + 10});
    }
    if (selected) drawOverlayText(dc, p.x + 12, p.y + 8, L"origin", rgb(232, 240, 255), smallFontOrDefault());
}

// ===== Heads-up texts ============================================================================

namespace {

std::wstring formatPosition(const Vec3& p) {
    return formatFixed(p.x, 2) + L", " + formatFixed(p.y, 2) + L", " + formatFixed(p.z, 2);
}

// The selected object's material slots carry an image map although its mesh has no authored
// UVs, so its colour preview falls back to generated mapping.
bool needsTextureNote(const SceneObject& object) {
    if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text && object.kind != ObjectKind::Curve) {
        return false;
    }
    if (object.meshData.uvsValid && !object.meshData.uvs.empty()) return false;
    // Only what the slots' normal form reads: a whole copy would copy the mesh on every paint.
    SceneObject copy;
    copy.name = object.name;
    copy.material = object.material;
    copy.materialSlots = object.materialSlots;
    copy.activeSlotIndex = object.activeSlotIndex;
    normalizeMaterialSlots(copy);
    for (Material& slot : copy.materialSlots) {
        normalizeTextureMaps(slot);
        for (const TextureMap& map : slot.textureMaps) {
            if (hasTexturePath(map)) return true;
        }
    }
    return false;
}

const wchar_t* const kTextureNote =
    L"Texture preview: this material references image maps and has no authored UVs yet. Phase 63 uses generated "
    L"fallback mapping for color preview because this mesh has no authored UVs.";
constexpr unsigned kHeadsUpLineFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr unsigned kTextureNoteFormat = DT_WORDBREAK | DT_END_ELLIPSIS;

// Where the heads-up lines are given: the position line, the status line and the texture note.
struct HeadsUpBoxes {
    Rect position;
    Rect status;
    Rect textureNote;
};

HeadsUpBoxes makeHeadsUpBoxes(const Rect& viewport) {
    const int w = std::max(viewport.right - viewport.left, 1);
    const int right = std::max(w - 18, 30);
    return HeadsUpBoxes{Rect{18, 12, right, 32}, Rect{18, 34, right, 54}, Rect{18, 140, right, 186}};
}

// The heads-up lines come last in the paint, but their places are settled before the objects'
// labels are placed, so that a selection under them moves its labels rather than the lines.
void claimHeadsUpTexts(DcHandle dc, const Rect& viewport, const HeadsUpTexts& texts) {
    const HeadsUpBoxes boxes = makeHeadsUpBoxes(viewport);
    const FontHandle font = uiFontOrDefault();
    claimOverlayTextBox(dc, boxes.position, texts.position, font, kHeadsUpLineFormat);
    claimOverlayTextBox(dc, boxes.status, texts.status, font, kHeadsUpLineFormat);
    if (texts.textureNote) claimOverlayTextBox(dc, boxes.textureNote, kTextureNote, smallFontOrDefault(), kTextureNoteFormat);
}

void drawHeadsUpTexts(DcHandle dc, const Rect& viewport, const HeadsUpTexts& texts) {
    const HeadsUpBoxes boxes = makeHeadsUpBoxes(viewport);
    const ColorRef color = rgb(188, 200, 218);
    const FontHandle font = uiFontOrDefault();
    drawOverlayTextBox(dc, boxes.position, texts.position, color, font, kHeadsUpLineFormat);
    drawOverlayTextBox(dc, boxes.status, texts.status, color, font, kHeadsUpLineFormat);
    if (texts.textureNote) {
        drawOverlayTextBox(dc, boxes.textureNote, kTextureNote, rgb(255, 208, 118), smallFontOrDefault(),
                           kTextureNoteFormat);
    }
}

}  // namespace

HeadsUpTexts makeHeadsUpTexts() {
    HeadsUpTexts texts;
    const bool cameraViewOn = isCameraViewActive();
    const SceneObject* selected = appState.selectedObjectId.empty() ? nullptr : findObjectById(appState.selectedObjectId);
    if (cameraViewOn) {
        texts.position = L"Camera  Pos " + formatPosition(findActiveCamera()->transform.position);
    } else if (selected) {
        texts.position = L"Selected  " + selected->name + L"  Pos " + formatPosition(selected->transform.position);
    } else {
        texts.position = L"Viewport  Pos " + formatPosition(appState.viewTarget);
    }
    const std::size_t keys = selected ? selected->transformAnimation.keyframes.size() : 0;
    std::wstring view = L"Perspective";
    if (cameraViewOn) {
        view = L"Camera";
    } else if (appState.orthographic) {
        view = L"Orthographic";
    }
    texts.status = L"Keys: " + std::to_wstring(keys) + L"   Shade: " +
                   shadingModeName(appState.project.scene.viewportShadingMode) + L"   View: " + view + L"   Nav: " +
                   navigationModeName(static_cast<std::int32_t>(appState.navigationMode));
    texts.textureNote = selected && needsTextureNote(*selected);
    return texts;
}

// ===== Paint entry ===============================================================================

namespace {

// The selected object when the paint draws its transform gizmo.
const SceneObject* findGizmoObject(const ViewportPaintOptions& options) {
    if (!options.showSelection || appState.selectedObjectId.empty()) return nullptr;
    if (appState.interactionMode != InteractionMode::Object && appState.transformTool == TransformTool::Select) {
        return nullptr;
    }
    return findObjectById(appState.selectedObjectId);
}

// The texts at fixed places, in the order the paint draws them: the edit modes' help line, the
// no-camera hint and the camera frame's title, the heads-up lines; the frame's edges before them.
void claimFixedTexts(DcHandle dc, const Rect& viewport, const ViewportPaintOptions& options,
                     const HeadsUpTexts& headsUp) {
    if (options.showCameraOverlays) reserveCameraFrameEdges(viewport);
    if (options.showSelection && !appState.selectedObjectId.empty()) {
        if (const SceneObject* selected = findObjectById(appState.selectedObjectId)) {
            claimEditOverlayTexts(dc, viewport, *selected);
        }
    }
    if (options.showCameraOverlays) claimCameraOverlayTexts(dc, viewport);
    if (options.showHud) claimHeadsUpTexts(dc, viewport, headsUp);
}

}  // namespace

void paintViewport(DcHandle dc, const Rect& viewport, const ViewportPaintOptions& options) {
    ++viewportDrawCounts().paints;
    const EffectiveFlagsScope effectiveFlags;  // one pass over the hierarchy for the whole paint
    const OverlayTextScope overlayTexts;       // texts kept clear of each other, the frame and the gizmo
    const SceneObject* gizmoObject = findGizmoObject(options);
    const HeadsUpTexts headsUp = options.showHud ? makeHeadsUpTexts() : HeadsUpTexts{};
    claimFixedTexts(dc, viewport, options, headsUp);
    if (gizmoObject) {
        claimTransformGizmoLetters(dc, viewport, *gizmoObject);
        reserveTransformGizmoShapes(viewport, *gizmoObject);
    }
    fillVerticalGradient(dc, viewport, rgb(18, 23, 31), rgb(13, 18, 26));
    if (options.showGrid) drawGroundGrid(dc, viewport);

    dropMeshCacheEntriesNotIn(appState.project.scene);
    drawSceneObjects(makeMeshPaintContext(dc, viewport), options);

    if (options.showSelection && !appState.selectedObjectId.empty()) {
        if (const SceneObject* selected = findObjectById(appState.selectedObjectId)) {
            drawEditMeshOverlay(dc, viewport, *selected);
            drawEditCurveOverlay(dc, viewport, *selected);
            if (gizmoObject) drawTransformGizmo(dc, viewport, *selected);
        }
    }
    if (options.showCameraOverlays) {
        drawCameraOverlays(dc, viewport);
        drawCameraViewFrame(dc, viewport);
    }
    if (options.showHud) drawHeadsUpTexts(dc, viewport, headsUp);
    finishModifierPreviewPaint();
}

}  // namespace bh
