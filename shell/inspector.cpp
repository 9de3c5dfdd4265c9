// Sections: refresh · apply · section headers · scrollbar.
#include "shell/inspector.h"

#include <algorithm>

#include "animation/keyframeInspector.h"
#include "animation/timelinePanel.h"
#include "chrome/chromeShapes.h"
#include "chrome/windowText.h"
#include "platform/deviceContext.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/hierarchy.h"
#include "scene/materialSlots.h"
#include "scene/modifierStack.h"
#include "scene/objectFactory.h"
#include "scene/transformNormalForm.h"
#include "scene/undoHistory.h"
#include "shell/browserPanels.h"
#include "shell/inspectorDetails.h"
#include "shell/layoutPass.h"
#include "shell/statusLine.h"
#include "shell/workspaceFile.h"

namespace bh {
namespace {

// Writes x, y and z into the three edit fields in that order, the same order in which
// readVectorFields reads them back.
void setVectorFields(WindowHandle const (&fields)[3], const Vec3& value) {
    setFieldDouble(fields[0], value.x);
    setFieldDouble(fields[1], value.y);
    setFieldDouble(fields[2], value.z);
}

// Each component falls back on its own, so a field with no usable number keeps only that
// component. For example, x "2", y "abc" and z "3" over an old (0, 5, 0) give (2, 5, 3).
Vec3 readVectorFields(WindowHandle const (&fields)[3], const Vec3& fallback) {
    return Vec3{readFieldDouble(fields[0], fallback.x), readFieldDouble(fields[1], fallback.y),
                readFieldDouble(fields[2], fallback.z)};
}

// The slot index is not checked here. Both callers in this file run normalizeMaterialSlots on the
// object first and only then take the active slot.
Material& activeSlot(SceneObject& object) {
    return object.materialSlots[static_cast<std::size_t>(object.activeSlotIndex)];
}

}  // namespace

// ===== Refresh ===================================================================================

void refreshInspector() {
    // The timeline is refreshed before the selection test, so it follows even when nothing is
    // selected.
    refreshTimelinePanel();
    UiHandles& ui = appState.ui;
    // The relayout runs before any field is filled, so the camera, light and keyframe rows match
    // the new kind. It also runs with no selection, which lets those rows be laid out for none.
    layoutIfSelectedKindChanged(ui.mainWindow);
    SceneObject* object = findObjectById(appState.selectedObjectId);
    // With no selection the fields are not cleared; they keep what they last showed.
    if (!object) return;
    // The modifier stack is normalized on the object itself before the Details text (refreshed
    // below) describes it.
    normalizeModifierStack(*object);
    setWindowText(ui.typeField, objectKindName(object->kind));
    setWindowText(ui.nameEdit, object->name);
    setVectorFields(ui.positionEdits, object->transform.position);
    setVectorFields(ui.rotationEdits, object->transform.rotation);
    setVectorFields(ui.scaleEdits, object->transform.scale);
    normalizeMaterialSlots(*object);
    const Material& slot = activeSlot(*object);
    setFieldInt(ui.colorEdits[0], slot.r);
    setFieldInt(ui.colorEdits[1], slot.g);
    setFieldInt(ui.colorEdits[2], slot.b);
    // Intensity is written for every kind, not only for lights, and applyInspector reads it back
    // for every kind too.
    setFieldDouble(ui.intensityEdit, object->light.intensity);
    // One edit field serves two values: a light's range under the caption Range, otherwise the
    // camera FOV. applyInspector splits it by the same kind test.
    const bool light = object->kind == ObjectKind::Light;
    setWindowText(ui.rangeFovCaption, light ? L"Range" : L"FOV");
    setFieldDouble(ui.rangeFovEdit, light ? object->light.range : object->camera.fov);
    refreshKeyframeInspector(object);
    refreshBrowserLabels();
    refreshInspectorDetails();
    // Repaints the texture preview with erase, so it redraws for the active slot just filled in.
    invalidateRect(ui.texturePreviewWindow, nullptr, true);
    setWindowText(ui.visibleButton, object->visible ? L"Hide" : L"Show");
    setWindowText(ui.lockButton, object->locked ? L"Unlock" : L"Lock");
}

// Rebuilds only the Details text. It runs at the end of refreshInspector and can also be called
// alone when only that text has changed.
void refreshInspectorDetails() {
    const SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return;
    setWindowText(appState.ui.inspectorInfoLabel, buildInspectorDetailsText(*object));
    // The label's height follows the new text, so the relayout check has to come after the text is
    // set.
    layoutIfDetailsHeightChanged(appState.ui.mainWindow);
}

// ===== Apply =====================================================================================

void applyInspector() {
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    // The lock test comes before the undo snapshot, so a locked object or an empty selection
    // leaves no undo entry.
    if (!selected || isEffectivelyLocked(*selected)) return;
    pushUndoSnapshot();
    // The object is looked up again after the snapshot instead of reusing selected, so nothing
    // taken before pushUndoSnapshot is written through.
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return;
    const UiHandles& ui = appState.ui;
    const std::wstring name = readWindowText(ui.nameEdit);
    // An empty name becomes "Object". Any other text is kept exactly as typed.
    object->name = name.empty() ? L"Object" : name;
    Transform& transform = object->transform;
    transform.position = readVectorFields(ui.positionEdits, transform.position);
    transform.rotation = readVectorFields(ui.rotationEdits, transform.rotation);
    transform.scale = readVectorFields(ui.scaleEdits, transform.scale);
    clampObjectTransform(*object);  // no non-finite or absurd value reaches drawing or the file
    normalizeMaterialSlots(*object);
    Material& slot = activeSlot(*object);
    // Each channel falls back to the slot's value and is then clamped: 300 gives 255 and -5 gives
    // 0.
    slot.r = std::clamp(readFieldInt(ui.colorEdits[0], slot.r), 0, 255);
    slot.g = std::clamp(readFieldInt(ui.colorEdits[1], slot.g), 0, 255);
    slot.b = std::clamp(readFieldInt(ui.colorEdits[2], slot.b), 0, 255);
    // The object's material is overwritten with the edited active slot, so the two agree after
    // every apply.
    object->material = slot;
    // A negative intensity becomes 0.
    object->light.intensity = std::max(readFieldDouble(ui.intensityEdit, object->light.intensity), 0.0);
    if (object->kind == ObjectKind::Light) {
        // The range has a floor of 0.1, so a typed 0 is stored as 0.1.
        object->light.range = std::max(readFieldDouble(ui.rangeFovEdit, object->light.range), 0.1);
    } else {
        // Every kind other than a light, meshes included, stores this field as the camera FOV,
        // clamped to 1..179. A typed 200 gives 179.
        object->camera.fov = std::clamp(readFieldDouble(ui.rangeFovEdit, object->camera.fov), 1.0, 179.0);
    }
    normalizeCameraAndLight(*object);
    setDirty(true);
    // The panel refreshes reach refreshInspector, so the fields then show the clamped and
    // normalized values instead of what was typed.
    refreshAllPanels();
}

// ===== Section headers ===========================================================================

namespace {

// Maps section ids 1..5 to the application's open flags. Any other id gives null, and the click is
// then not used.
bool* sectionFlag(int sectionId) {
    switch (sectionId) {
        case 1: return &appState.inspectorTransformOpen;
        case 2: return &appState.inspectorDisplayOpen;
        case 3: return &appState.inspectorCameraOpen;
        case 4: return &appState.inspectorKeyframesOpen;
        case 5: return &appState.inspectorNotesOpen;
        default: return nullptr;
    }
}

}  // namespace

bool inspectorHandleClick(Point point) {
    const Rect inspector = appState.ui.regions.inspectorRect;
    if (!containsPoint(inspector, point)) return false;
    // This excludes the bottom strip of Apply and Reset. With the inspector at top 100 and bottom
    // 700, presses at y ≥ max(148, 636) = 636 are excluded. A short inspector still keeps its
    // first 48 pixels out of the test.
    if (point.y >= std::max(inspector.top + 48, inspector.bottom - 64)) return false;  // Apply and Reset
    // The header band covers what is scrolled up under it, down to its bottom line: a press there
    // reaches only what the band shows.
    if (point.y <= appState.ui.regions.inspectorHeaderRect.bottom) return false;
    // Only a header that contains the point and is shown takes the click, and the first such
    // header wins.
    for (const InspectorSectionHeader& header : inspectorSectionHeaders()) {
        if (!containsPoint(header.rect, point) || !isInspectorSectionHeaderShown(header.rect)) continue;
        bool* open = sectionFlag(header.sectionId);
        if (!open) return false;
        *open = !*open;
        // The flag is saved to the workspace file. The pending flag makes layoutMainWindow redraw
        // the whole inspector rectangle, since every header below this one moves.
        saveWorkspaceIni();
        appState.inspectorRelayoutPending = true;
        layoutMainWindow(appState.ui.mainWindow);
        setStatusText(L"\u25CF  Inspector section toggled");
        return true;
    }
    return false;
}

// ===== Scrollbar =================================================================================

void setInspectorScroll(std::int32_t requested) {
    AppState& state = appState;
    // A negative or zero maximum gives a limit of 0. With a maximum of 300, a request of 350 gives
    // 300 and a request of -20 gives 0.
    const std::int32_t limit = state.inspectorMaxScroll >= 1 ? state.inspectorMaxScroll : 0;
    const std::int32_t position = requested > limit ? limit : (requested < 0 ? 0 : requested);
    // Controls are placed by the scroll position, so a change needs a full layout pass. That pass
    // writes back the layout's own inspectorScroll.
    if (position != state.inspectorScroll) {
        state.inspectorScroll = position;
        state.inspectorRelayoutPending = true;
        layoutMainWindow(state.ui.mainWindow);
        return;
    }
    // An unchanged position only repaints the scrollbar, for example to show a drag ending or a
    // page click at a limit.
    if (state.ui.inspectorScrollbar) invalidateRect(state.ui.inspectorScrollbar, nullptr, false);
}

void scrollInspectorByWheel(WParam wParam) {
    constexpr int kWheelStep = 44;
    // Only the sign of the delta counts. A forward notch, with a positive delta, scrolls up by 44
    // pixels, whatever the delta's size.
    setInspectorScroll(appState.inspectorScroll + (getWheelDeltaWParam(wParam) > 0 ? -kWheelStep : kWheelStep));
}

Rect inspectorThumbRect(const Rect& clientRect) {
    const int h = clientRect.bottom - clientRect.top;
    const int w = clientRect.right - clientRect.left;
    const int maxScroll = appState.inspectorMaxScroll;
    // The track is the client height less 2 pixels at the top and 2 at the bottom. It is never
    // less than 1.
    const int track = std::max(1, std::max(h, 1) - 4);
    // The thumb's length is track² / (maxScroll + track), with a minimum of 28. For a height of
    // 404, the track is 400, and with maxScroll 600 the length is 400·400/1000 = 160. With nothing
    // to scroll, the thumb fills the track.
    const int length = maxScroll <= 0 ? track : std::max(mulDiv(track, track, maxScroll + track), 28);
    const int freeSpace = std::max(0, track - length);
    int top = 2;
    if (maxScroll >= 1 && freeSpace >= 1)
        top = 2 + mulDiv(std::clamp(appState.inspectorScroll, 0, maxScroll), freeSpace, maxScroll);
    return Rect{2, top, std::max(std::max(w, 1) - 2, 3), top + length};
}

namespace {

// The scroll change for a press on the track above or below the thumb.
constexpr int kPageStep = 120;

Rect clientOf(WindowHandle window) {
    Rect client;
    getClientRect(window, client);
    return client;
}

void paintScrollbar(WindowHandle window) {
    PaintStruct ps;
    const DcHandle dc = beginPaint(window, ps);
    const Rect client = clientOf(window);
    // Paints a gradient background, then a rounded track inset by 1 pixel, then the thumb, which
    // is brighter while it is dragged.
    fillVerticalGradient(dc, client, rgb(8, 14, 22), rgb(12, 20, 32));
    fillRoundRect(dc, Rect{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1}, rgb(9, 16, 26),
                  rgb(32, 51, 78), 5);
    const Rect thumb = inspectorThumbRect(client);
    const bool dragging = appState.inspectorThumbDragging;
    fillRoundRect(dc, thumb, dragging ? rgb(82, 160, 255) : rgb(48, 95, 155), dragging ? rgb(47, 105, 185) : rgb(32, 68, 118),
                  5);
    // The inner bar is the thumb inset by 3 pixels on the sides and 4 at the ends. It is drawn dim
    // when there is nothing to scroll, and the brush is deleted straight after the fill.
    const Rect bar{thumb.left + 3, thumb.top + 4, thumb.right - 3, thumb.bottom - 4};
    if (bar.right > bar.left && bar.bottom > bar.top) {
        const BrushHandle brush =
            createSolidBrush(appState.inspectorMaxScroll < 1 ? rgb(45, 64, 86) : rgb(108, 185, 255));
        fillRect(dc, bar, brush);
        deleteObject(brush);
    }
    endPaint(window, ps);
}

LResult onScrollbarButtonDown(WindowHandle window, int y) {
    // Focus is set before the hit test, so the scrollbar window takes focus on every press, not
    // only on presses on the thumb.
    setFocus(window);
    const Rect thumb = inspectorThumbRect(clientOf(window));
    // A press on the thumb records the start scroll and y, and captures the mouse so moves outside
    // the window still reach the drag. A press elsewhere pages by 120 toward the press.
    if (y >= thumb.top && y < thumb.bottom) {
        appState.inspectorDragStartScroll = appState.inspectorScroll;
        appState.inspectorDragStartY = y;
        appState.inspectorThumbDragging = true;
        setCapture(window);
    } else {
        setInspectorScroll(appState.inspectorScroll + (y < thumb.top ? -kPageStep : kPageStep));
    }
    invalidateRect(window, nullptr, false);
    return 0;
}

LResult onScrollbarMouseMove(WindowHandle window, int y) {
    // Moves count only during a drag that still holds the capture.
    if (!appState.inspectorThumbDragging || getCapture() != window) return 0;
    const Rect client = clientOf(window);
    const Rect thumb = inspectorThumbRect(client);
    const int track = (client.bottom - client.top) - 4;
    // Travel is the track less the thumb's length, and at least 1. A drag of dy pixels moves the
    // scroll by dy · maxScroll / travel from the start scroll. In the example, travel is 240, so
    // 24 pixels give 60. Working from the start values keeps rounding from building up.
    const int travel = std::max(std::max(track, 1) - std::max(thumb.bottom - thumb.top, 1), 1);
    setInspectorScroll(appState.inspectorDragStartScroll +
                       mulDiv(y - appState.inspectorDragStartY, std::max(appState.inspectorMaxScroll, 0), travel));
    return 0;
}

LResult onScrollbarButtonUp(WindowHandle window) {
    if (!appState.inspectorThumbDragging) return 0;
    appState.inspectorThumbDragging = false;
    // Releasing the capture also sends WM_CAPTURECHANGED, which clears the same flag again without
    // harm.
    releaseCapture();
    invalidateRect(window, nullptr, false);
    return 0;
}

LResult onScrollbarCaptureChanged(WindowHandle window) {
    // Any loss of capture ends the drag, so the thumb does not stay highlighted.
    appState.inspectorThumbDragging = false;
    invalidateRect(window, nullptr, false);
    return 0;
}

}  // namespace

LResult inspectorScrollbarWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_PAINT: paintScrollbar(window); return 0;
        // Nonzero tells the system the background is handled. paintScrollbar fills the whole
        // client area itself.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return onScrollbarButtonDown(window, getYLParam(lParam));
        case WM_MOUSEMOVE: return onScrollbarMouseMove(window, getYLParam(lParam));
        case WM_LBUTTONUP: return onScrollbarButtonUp(window);
        case WM_CAPTURECHANGED: return onScrollbarCaptureChanged(window);
        case WM_MOUSEWHEEL: scrollInspectorByWheel(wParam); return 0;
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace bh
