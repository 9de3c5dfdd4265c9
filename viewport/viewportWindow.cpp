// Sections: paint · keyboard · mouse · window procedure
#include "viewport/viewportWindow.h"

#include "animation/keyCommands.h"
#include "animation/timelineCommands.h"
#include "chrome/backBuffer.h"
#include "modelling/curveEditing.h"
#include "modelling/editMeshMode.h"
#include "modelling/meshBridgeFill.h"
#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "modelling/meshMergeNormals.h"
#include "modelling/meshSeparateJoin.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/objectCommands.h"
#include "scene/undoHistory.h"
#include "viewport/transformDrag.h"
#include "viewport/viewCommands.h"
#include "viewport/viewNavigation.h"
#include "viewport/viewportPaint.h"

namespace bh {

// ===== Paint =====================================================================================

namespace {

// Passed to paintThroughBackBuffer as its drawing step. It paints the rectangle it is given with
// default-constructed options.
void paintWholeViewport(DcHandle dc, const Rect& clientRect) {
    const ViewportPaintOptions options;  // everything shown
    paintViewport(dc, clientRect, options);
}

// Returns 0 whatever the paint draws.
LResult onPaint(WindowHandle window) {
    paintThroughBackBuffer(window, paintWholeViewport);
    return 0;
}

// ===== Keyboard ==================================================================================

bool isKeyDown(int virtualKey) { return getKeyState(virtualKey) < 0; }

// A modifier is tested on its own. A Ctrl row matches even while Shift is also held, because
// modifierHolds checks only that row's key.
enum class KeyModifier { None, Ctrl, Shift };

// What a key does to a transform drag that runs when it is pressed. Keys that change the
// document or the mode end the drag first, so no later step writes values saved before them (the
// Edit Mesh operations renumber what a component drag holds).
enum class UnderDrag { Continues, EndsDrag };

// One shortcut: the first row whose key, modifier and condition match ends the message and runs
// its action. A row without a modifier ignores the modifiers, so the rows with one come first
// (Ctrl+F flips normals and never falls through to F, which frames).
struct ViewportKeyRow {
    // Compared with the message's WParam, so letters are written as uppercase characters and
    // digits as '0'..'9', which match the virtual-key codes of those keys.
    int key = 0;
    KeyModifier modifier = KeyModifier::None;
    // When the condition returns false, the search goes on to later rows instead of stopping.
    bool (*condition)() = nullptr;  // null: always
    void (*action)() = nullptr;
    // Rows that leave this out, such as the timeline, tool and view rows, leave a running
    // transform drag in place.
    UnderDrag underDrag = UnderDrag::Continues;
};

bool inEditMeshMode() { return appState.interactionMode == InteractionMode::EditMesh; }
bool inEditCurveMode() { return appState.interactionMode == InteractionMode::EditCurve; }

// Scanning stops at the first match, so order decides. Ctrl+Z reaches undo before the plain 'Z'
// axis row. Shift+Z has no row of its own and falls to the plain 'Z' row. Outside Edit Mesh, plain
// 'F' fails inEditMeshMode and goes on to frameSelected. Shift+C keys the camera before plain 'C'
// picks navigation mode 3.
const ViewportKeyRow kViewportKeyRows[] = {
    {'Z', KeyModifier::Ctrl, nullptr, [] { undo(); }, UnderDrag::EndsDrag},
    {'Y', KeyModifier::Ctrl, nullptr, [] { redo(); }, UnderDrag::EndsDrag},
    {'E', KeyModifier::Ctrl, nullptr, meshExtrudeSelection, UnderDrag::EndsDrag},
    {'B', KeyModifier::Ctrl, nullptr, meshBridgeEdges, UnderDrag::EndsDrag},
    {'L', KeyModifier::Ctrl, nullptr, meshLoopCutPlaceholder, UnderDrag::EndsDrag},
    {'P', KeyModifier::Ctrl, nullptr, meshSeparateFaces, UnderDrag::EndsDrag},
    {'J', KeyModifier::Ctrl, nullptr, meshJoinVisible, UnderDrag::EndsDrag},
    {'K', KeyModifier::Ctrl, nullptr, curveConvertToMesh},
    {'F', KeyModifier::Ctrl, nullptr, meshFlipNormals, UnderDrag::EndsDrag},
    {'N', KeyModifier::Ctrl, nullptr, meshRecalculateNormals, UnderDrag::EndsDrag},
    {VK_TAB, KeyModifier::None, nullptr, toggleEditModeFromKey, UnderDrag::EndsDrag},
    {VK_HOME, KeyModifier::None, nullptr, timelineGoToStart},
    {VK_END, KeyModifier::None, nullptr, timelineGoToEnd},
    {VK_LEFT, KeyModifier::None, nullptr, [] { timelineStepFrame(-1); }},
    {VK_RIGHT, KeyModifier::None, nullptr, [] { timelineStepFrame(1); }},
    {'C', KeyModifier::Shift, nullptr, setCameraKey},
    {'L', KeyModifier::Shift, nullptr, setLightKey},
    {'K', KeyModifier::None, nullptr, setTransformKey},
    {VK_OEM_COMMA, KeyModifier::None, nullptr, [] { jumpToTransformKey(false); }},
    {VK_OEM_PERIOD, KeyModifier::None, nullptr, [] { jumpToTransformKey(true); }},
    {'1', KeyModifier::None, nullptr, [] { setComponentMode(ComponentMode::Vertex); }},
    {'2', KeyModifier::None, nullptr, [] { setComponentMode(ComponentMode::Edge); }},
    {'3', KeyModifier::None, nullptr, [] { setComponentMode(ComponentMode::Face); }},
    {'4', KeyModifier::None, nullptr, [] { setShadingMode(ShadingMode::Wireframe); }},
    {'5', KeyModifier::None, nullptr, [] { setShadingMode(ShadingMode::Solid); }},
    {'6', KeyModifier::None, nullptr, [] { setShadingMode(ShadingMode::Lit); }},
    {'7', KeyModifier::None, nullptr, [] { setShadingMode(ShadingMode::MaterialPreview); }},
    {'O', KeyModifier::None, nullptr, [] { setNavigationMode(0); }},
    {'H', KeyModifier::None, nullptr, [] { setNavigationMode(1); }},
    {'V', KeyModifier::None, nullptr, [] { setNavigationMode(2); }},
    {'C', KeyModifier::None, nullptr, [] { setNavigationMode(3); }},
    {'Q', KeyModifier::None, nullptr, [] { setTransformTool(0); }},
    {'W', KeyModifier::None, nullptr, [] { setTransformTool(1); }},
    {'E', KeyModifier::None, nullptr, [] { setTransformTool(2); }},
    {'S', KeyModifier::None, nullptr, [] { setTransformTool(3); }},
    {'I', KeyModifier::None, nullptr, meshInsetFaces, UnderDrag::EndsDrag},
    {'B', KeyModifier::None, nullptr, meshBevelSelection, UnderDrag::EndsDrag},
    {'M', KeyModifier::None, nullptr, meshMergeSelection, UnderDrag::EndsDrag},
    {'A', KeyModifier::None, inEditCurveMode, curveAddPoint},
    {'F', KeyModifier::None, inEditMeshMode, meshFillFace, UnderDrag::EndsDrag},
    {VK_BACK, KeyModifier::None, nullptr,
     [] { inEditCurveMode() ? curveDeleteSelectedPoints() : meshDeleteSelection(); }, UnderDrag::EndsDrag},
    {'X', KeyModifier::None, nullptr, [] { setAxisConstraint(1); }},
    {'Y', KeyModifier::None, nullptr, [] { setAxisConstraint(2); }},
    {'Z', KeyModifier::None, nullptr, [] { setAxisConstraint(3); }},
    {VK_ESCAPE, KeyModifier::None, nullptr, [] {
         // Escape sets both values back to 0, the same tool that 'Q' selects. It does not end a
         // running drag.
         setAxisConstraint(0);
         setTransformTool(0);
     }},
    {VK_DELETE, KeyModifier::None, nullptr, [] { deleteSelectedObject(); }},
    {'0', KeyModifier::Ctrl, nullptr, [] { setActiveCameraFromSelection(); }},
    {'0', KeyModifier::None, nullptr, [] { toggleCameraView(); }},
    {'F', KeyModifier::None, nullptr, [] { frameSelected(); }},
    {'R', KeyModifier::None, nullptr, [] { resetView(); }},
    {'P', KeyModifier::None, nullptr, [] { setOrthographic(!appState.orthographic); }},
};

// None always holds, which is why rows without a modifier must come after those with one.
bool modifierHolds(KeyModifier modifier) {
    switch (modifier) {
        case KeyModifier::None: return true;
        case KeyModifier::Ctrl: return isKeyDown(VK_CONTROL);
        case KeyModifier::Shift: return isKeyDown(VK_SHIFT);
    }
    // Reached only for a value outside the three enumerators, which then counts as not held.
    return false;
}

// At most one action runs per key message. A matching row that ends the drag does so before its
// action runs, so the action sees the drag's final values. Every WM_KEYDOWN, including
// auto-repeat, goes through this scan again.
LResult onKeyDown(WParam key) {
    for (const ViewportKeyRow& row : kViewportKeyRows) {
        if (static_cast<WParam>(row.key) != key || !modifierHolds(row.modifier)) continue;
        if (row.condition && !row.condition()) continue;
        if (row.underDrag == UnderDrag::EndsDrag) endTransformDrag();
        row.action();
        break;
    }
    return 0;  // an unmatched key does nothing and goes nowhere else
}

// ===== Mouse =====================================================================================

Rect clientRectOf(WindowHandle window) {
    // Mouse steps and wheel zoom take the current client size from here on each message.
    Rect client;
    getClientRect(window, client);
    return client;
}

LResult onLeftButtonDown(WindowHandle window, int x, int y) {
    // Taking focus on a click makes later key messages reach onKeyDown.
    setFocus(window);
    handleViewportLeftDown(x, y);
    return 0;
}

LResult onLeftButtonUp() {
    // Releasing the left button ends a transform drag. Losing the capture does the same, below.
    endTransformDrag();
    return 0;
}

// Losing the capture to anything else ends a transform drag as its button release would.
LResult onCaptureChanged() {
    // Windows also sends this message when this window gives up the capture itself with
    // releaseCapture. So a right or middle button release also reaches endTransformDrag.
    endTransformDrag();
    return 0;
}

LResult onRightButtonDown(WindowHandle window, int x, int y) {
    setFocus(window);
    // The press point is stored in appState before a mode is chosen, so whichever drag begins
    // below has it.
    appState.lastMouseX = x;
    appState.lastMouseY = y;
    const bool ctrl = isKeyDown(VK_CONTROL);
    const bool shift = isKeyDown(VK_SHIFT);
    const NavigationMode mode = appState.navigationMode;
    // Choice order: Ctrl beats Shift, and a modifier beats the mode. Ctrl+Shift dollies. Shift in
    // CameraAim mode pans. A plain press in Orbit-like modes falls through to orbit.
    if (!ctrl && mode == NavigationMode::CameraAim && !shift) {
        // The capture is taken only when beginCameraAimDrag reports that a drag began; otherwise
        // this press starts nothing.
        if (beginCameraAimDrag(x, y)) setCapture(window);
    } else if (ctrl || mode == NavigationMode::Dolly) {
        appState.dollyDragging = true;
        setCapture(window);
        setStatusText(L"*  Viewport Dolly: right-drag up/down zooms around the selected scene pivot.");
    } else if (shift || mode == NavigationMode::Pan) {
        appState.panDragging = true;
        setCapture(window);
        setStatusText(L"*  Viewport Pan: right-drag repositions the scene without changing orbit angle.");
    } else {
        beginOrbitDrag(clientRectOf(window));
        setCapture(window);
    }
    return 0;
}

LResult onRightButtonUp(WindowHandle window) {
    // Every right-button drag flag and the orbit pivot are cleared, whichever drag started. A
    // middle-button pan is stopped too, but a left-button transform drag is not.
    appState.orbitDragging = false;
    appState.panDragging = false;
    appState.dollyDragging = false;
    appState.cameraAimDragging = false;
    appState.orbitPivotActive = false;
    releaseCapture();
    invalidateRect(window, nullptr, false);  // dense meshes go back to their resting detail
    return 0;
}

LResult onMiddleButtonDown(WindowHandle window, int x, int y) {
    setFocus(window);
    // The middle button always pans, whatever the navigation mode or the modifiers.
    appState.panDragging = true;
    appState.lastMouseX = x;
    appState.lastMouseY = y;
    setCapture(window);
    return 0;
}

LResult onMiddleButtonUp(WindowHandle window) {
    // Only the pan flag is cleared, so a right-button orbit or dolly keeps running.
    appState.panDragging = false;
    releaseCapture();
    invalidateRect(window, nullptr, false);
    return 0;
}

LResult onMouseMove(WindowHandle window, int x, int y) {
    // Each move steps at most one drag, in this priority: transform, camera aim, dolly, orbit,
    // pan. If a middle pan and a right dolly are both set, only the dolly moves. Moves with no
    // drag do nothing.
    if (appState.transformDragging) {
        updateTransformDrag(x, y);
    } else if (appState.cameraAimDragging) {
        stepCameraAimDrag(x, y);
    } else if (appState.dollyDragging) {
        stepDollyDrag(clientRectOf(window), x, y);
    } else if (appState.orbitDragging) {
        stepOrbitDrag(clientRectOf(window), x, y);
    } else if (appState.panDragging) {
        stepPanDrag(x, y);
    }
    return 0;
}

LResult onMouseWheel(WindowHandle window, WParam wParam) {
    // Only the sign of the delta is used. A delta of 240 zooms one step, the same as 120, and zero
    // counts as zoom out.
    zoomViewByWheel(clientRectOf(window), getWheelDeltaWParam(wParam) > 0);
    return 0;
}

}  // namespace

// ===== Window procedure ==========================================================================

LResult viewportWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    // Decoded for every message but used only by the button and move cases.
    const int x = getXLParam(lParam);
    const int y = getYLParam(lParam);
    switch (message) {
        case WM_PAINT: return onPaint(window);
        // The background counts as erased without drawing, since paintViewport covers the
        // rectangle with its gradient.
        case WM_ERASEBKGND: return 1;
        // Only WM_KEYDOWN is handled. Alt combinations arrive as WM_SYSKEYDOWN and go to
        // defWindowProc.
        case WM_KEYDOWN: return onKeyDown(wParam);
        case WM_LBUTTONDOWN: return onLeftButtonDown(window, x, y);
        case WM_LBUTTONUP: return onLeftButtonUp();
        case WM_RBUTTONDOWN: return onRightButtonDown(window, x, y);
        case WM_RBUTTONUP: return onRightButtonUp(window);
        case WM_MBUTTONDOWN: return onMiddleButtonDown(window, x, y);
        case WM_MBUTTONUP: return onMiddleButtonUp(window);
        case WM_MOUSEMOVE: return onMouseMove(window, x, y);
        case WM_MOUSEWHEEL: return onMouseWheel(window, wParam);
        case WM_CAPTURECHANGED: return onCaptureChanged();
        default: break;
    }
    // Messages handled above return their own result and never reach the default procedure.
    return defWindowProc(window, message, wParam, lParam);
}

}  // namespace bh
