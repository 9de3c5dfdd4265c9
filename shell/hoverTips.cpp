// Sections: the registered texts · registration · tracking · showing · the tip window.
#include "shell/hoverTips.h"

#include <algorithm>

#include "chrome/chromeShapes.h"
#include "chrome/drawingScope.h"
#include "chrome/windowText.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "shell/controlTable.h"
#include "shell/mainControls.h"

namespace bh {
namespace {

// Subclass identifier. setWindowSubclass at registration and removeWindowSubclass at WM_NCDESTROY
// must pass this same value together with hoverTipSubclassProc, or the removal does not match the
// installed subclass.
constexpr std::uintptr_t kHoverTipSubclassId = 4200;

// ===== The registered texts, in registration order ===============================================

using C = MainControl;

// Pairs one main control with the tip text that registerHoverTips hands to registerHoverTip for
// it.
struct HoverTipRow {
    MainControl control;
    const wchar_t* text;
};

// Static table walked in order by registerHoverTips. If a control were listed twice, its later row
// would win, because registerHoverTip overwrites the text of an existing entry rather than adding
// a second one.
const HoverTipRow kHoverTipRows[] = {
    {C::fileMenuButton, L"File menu: New, Open, Save, Save As, and Exit. Exit uses the dark unsaved-changes confirmation."},
    {C::createMenuButton, L"Create menu: add primitives, curves, cameras, lights, empties, text, and groups."},
    {C::objectMenuButton, L"Object menu: object mode commands, transforms, parenting, visibility, lock, duplicate, delete, and reset."},
    {C::meshMenuButton, L"Mesh menu: Edit Mesh operations from Phases 38 and 39."},
    {C::curveMenuButton, L"Curve menu: create curves, edit curve points, and convert curves to mesh copies."},
    {C::materialMenuButton, L"Material menu: manage material slots, face assignment, PBR presets, and texture map metadata."},
    {C::viewMenuButton, L"View menu: camera view, active camera, viewport projection, Phase 48 light controls, and Phase 49/50 shading modes."},
    {C::renderMenuButton, L"Render menu: export viewport or active-camera stills as PNG/JPEG, set output size, and toggle camera-frame crop."},
    {C::timelineMenuButton, L"Timeline menu: frame range, transform/camera/light keys, keyframe inspection, and curve interpolation v1."},
    {C::modifierMenuButton, L"Modifier menu: categorized submenus for add, stack, Mirror/Array, surface, subdivision, and deformer controls."},
    {C::helpMenuButton, L"Help: about information and project copyright details."},
    {C::objectModeButton, L"Object Mode: select, transform, create, duplicate, delete, parent, and organize scene objects."},
    {C::editMeshModeButton, L"Edit Mesh Mode: edit vertices, edges, and faces on editable mesh objects. Tab toggles mode."},
    {C::editCurveModeButton, L"Edit Curve Mode: edit curve points on curve objects. Use the button or Selection dropdown; numeric keys 4/5/6/7 now control viewport shading."},
    {C::selectionMenuButton, L"Selection dropdown: object mode, mesh vertex/edge/face selection, curve point selection, and clear selection."},
    {C::axisMenuButton, L"Axis dropdown: Free, X, Y, or Z transform constraint for Move/Rotate/Scale workflows."},
    {C::selectToolButton, L"Select Tool. Shortcut: Q."},
    {C::moveToolButton, L"Move Tool: translate the selected object, mesh component, or curve point. Shortcut: W."},
    {C::rotateToolButton, L"Rotate Tool: rotate the selected object. Shortcut: E."},
    {C::scaleToolButton, L"Scale Tool: scale the selected object. Shortcut: S."},
    {C::vertexModeButton, L"Vertex component mode. Shortcut: 1."},
    {C::edgeModeButton, L"Edge component mode. Shortcut: 2."},
    {C::faceModeButton, L"Face component mode. Shortcut: 3."},
    {C::clearSelectionButton, L"Clear the current mesh or curve component selection."},
    {C::axisFreeButton, L"Free axis constraint: transforms are not locked to X, Y, or Z. Shortcut: Esc."},
    {C::axisXButton, L"Constrain transforms to X. Shortcut: X."},
    {C::axisYButton, L"Constrain transforms to Y. Shortcut: Y."},
    {C::axisZButton, L"Constrain transforms to Z. Shortcut: Z."},
    {C::snapButton, L"Toggle snap increments for transforms."},
    {C::undoButton, L"Undo the last safe command. Shortcut: Ctrl+Z."},
    {C::redoButton, L"Redo the last undone command. Shortcut: Ctrl+Y."},
    {C::frameSelectedButton, L"Frame the selected object or component in the viewport. Shortcut: F."},
    {C::resetViewButton, L"Reset the viewport orbit, pan, pitch, yaw, and zoom."},
    {C::projectionButton, L"Viewport view dropdown: Perspective, Orthographic, and Camera View options. Shortcut P still toggles projection."},
    {C::orbitNavButton, L"Viewport navigation: Orbit mode. Shortcut: O."},
    {C::panNavButton, L"Viewport navigation: Pan mode. Shortcut: H or Shift+RMB."},
    {C::dollyNavButton, L"Viewport navigation: Dolly/zoom mode. Shortcut: V or Ctrl+RMB."},
    {C::cameraAimNavButton, L"Viewport navigation: Camera Aim mode. Shortcut: C with a selected camera."},
    {C::cameraButton, L"Toggle Camera View through the active camera. Shortcut: 0; Ctrl+0 sets the selected camera active. View menu now includes lightweight camera frustum/look-target overlays."},
    {C::shadingButton, L"Cycle viewport shading: Wireframe, Solid, Lit, and Material Preview. Shortcuts: 4/5/6/7."},
    {C::stripSelectToolButton, L"Viewport tool strip: Select Tool. Shortcut: Q."},
    {C::stripMoveToolButton, L"Viewport tool strip: Move Tool. Shortcut: W."},
    {C::stripRotateToolButton, L"Viewport tool strip: Rotate Tool. Shortcut: E."},
    {C::stripScaleToolButton, L"Viewport tool strip: Scale Tool. Shortcut: S."},
    {C::stripObjectModeButton, L"Viewport tool strip: switch to Object Mode."},
    {C::stripEditMeshModeButton, L"Viewport tool strip: switch to Edit Mesh Mode for the selected mesh."},
    {C::renderPngButton, L"Export a Phase 50 still render using the current Render menu source, size, and PNG/JPEG format."},
    {C::timelineStartButton, L"Timeline: jump to the saved start frame. Shortcut: Home in the viewport."},
    {C::timelinePrevFrameButton, L"Timeline: step one frame backward. Shortcut: Left Arrow in the viewport."},
    {C::timelineNextFrameButton, L"Timeline: step one frame forward. Shortcut: Right Arrow in the viewport."},
    {C::timelineEndButton, L"Timeline: jump to the saved end frame. Shortcut: End in the viewport."},
    {C::timelineApplyButton, L"Apply timeline frame/range/FPS fields with validation and undo support."},
    {C::focusSelectedButton, L"Store the current selected object as the timeline focus for animation workflows."},
    {C::keyAddButton, L"Phase 52: add or update the selected object's transform keyframe at the current frame. Shortcut: K."},
    {C::keyDeleteButton, L"Phase 52: delete the selected object's transform keyframe at the current frame."},
    {C::prevKeyButton, L"Phase 52: jump to the previous transform keyframe for the selected object. Shortcut: comma."},
    {C::nextKeyButton, L"Phase 52: jump to the next transform keyframe for the selected object. Shortcut: period."},
    {C::applyKeyButton, L"Phase 52: explicitly apply the keyed transform at the current frame with undo support."},
    {C::cameraKeyAddButton, L"Phase 53: add or update selected camera settings key at the current frame. Shortcut: Shift+C in viewport."},
    {C::cameraKeyDeleteButton, L"Phase 53: delete the selected camera settings key at the current frame."},
    {C::applyCameraKeyButton, L"Phase 53: explicitly apply evaluated camera settings at the current frame with undo support."},
    {C::lightKeyAddButton, L"Phase 53: add or update selected light settings key at the current frame. Shortcut: Shift+L in viewport."},
    {C::lightKeyDeleteButton, L"Phase 53: delete the selected light settings key at the current frame."},
    {C::applyLightKeyButton, L"Phase 53: explicitly apply evaluated light settings at the current frame with undo support."},
    {C::keySelectCurrentButton, L"Keyframe Inspector: select the keyframe at the current timeline frame for inspector/curve editing."},
    {C::keyInspectorPrevButton, L"Keyframe Inspector: select the previous key in the active inspector track and move the timeline to it."},
    {C::keyInspectorNextButton, L"Keyframe Inspector: select the next key in the active inspector track and move the timeline to it."},
    {C::keyApplyMetaButton, L"Keyframe Inspector: apply frame/curve/note edits to the selected keyframe. Duplicate frames are refused."},
    {C::keyCaptureButton, L"Keyframe Inspector: copy the current object/camera/light values into the selected keyframe."},
    {C::keyInspectorApplyButton, L"Keyframe Inspector: explicitly apply the selected keyframe values back to the object with undo support."},
    {C::keyInspectorDeleteButton, L"Keyframe Inspector: delete the selected inspector keyframe with undo support."},
    {C::presetsMenuButton, L"Preset Browser: browse built-in starter/material/lighting/camera/animation records before capsule phases."},
    {C::capsulesMenuButton, L"Brimholt Capsules: browse reusable manifests and apply object-kit, starter, material, and lighting capsules safely."},
    {C::capsulePrevButton, L"Capsules: previous visible capsule manifest."},
    {C::capsuleNextButton, L"Capsules: next visible capsule manifest."},
    {C::capsulePreviewButton, L"Capsules: preview the selected capsule manifest without mutating the scene."},
    {C::capsuleApplyButton, L"Capsules: apply bounded object-kit, scene starter, material, and lighting capsules with undo and object-budget checks."},
    {C::capsuleFilterButton, L"Capsules: cycle capsule categories including Material and Lighting."},
    {C::presetPrevButton, L"Preset Browser: previous visible preset."},
    {C::presetNextButton, L"Preset Browser: next visible preset."},
    {C::presetPreviewButton, L"Preset Browser: show details for the selected preset without mutating the scene."},
    {C::presetApplyButton, L"Preset Browser: apply only safe currently-supported material presets; capsule presets remain preview-only."},
    {C::presetFilterButton, L"Preset Browser: cycle through preset categories from the Presets menu."},
    {C::keyCurveEdit, L"Curve interpolation: Linear, Hold, Ease In, Ease Out, or Ease In Out. Apply Meta writes the sanitized curve label."},
    {C::saveButton, L"Save the current Brimholt project."},
    {C::editMenuButton, L"Edit menu: undo/redo, duplicate, delete, and transform reset commands."},
    {C::toolsMenuButton, L"Tools menu: viewport, keyframe, preset, capsule, snap, and diagnostics workflows."},
    {C::windowMenuButton, L"Window menu: panel visibility and Reset Workspace."},
    {C::railOutlinerButton, L"Show the Outliner panel."},
    {C::railAssetsButton, L"Show the Assets panel placeholder while preserving current scene behavior."},
    {C::railMaterialsButton, L"Show material workflow shortcuts and capsule status."},
    {C::railSceneButton, L"Show scene/camera/light workflow summary."},
    {C::railHistoryButton, L"Show undo/history workspace summary."},
    {C::outlinerSearchEdit, L"Filter the Outliner by object name, type, material, primitive, collection, or ID. Shortcut: Ctrl+F."},
    {C::railPanelTitleLabel, L"Current left activity panel. Click a rail icon to switch workspace context."},
    {C::railPanelDescriptionLabel, L"Context summary for the selected activity rail panel."},
    {C::railPanelDetailsLabel, L"Context details for Assets, Materials, Scene, or History panels."},
    {C::railActionButton0, L"Context action 1 for the active left panel."},
    {C::railActionButton1, L"Context action 2 for the active left panel."},
    {C::railActionButton2, L"Context action 3 for the active left panel."},
    {C::railActionButton3, L"Context action 4 for the active left panel."},
    {C::railActionButton4, L"Context action 5 for the active left panel."},
    {C::railActionButton5, L"Context action 6 for the active left panel."},
    {C::leftToolsSelectButton, L"Left Tools: Select Tool. Shortcut: Q."},
    {C::leftToolsMoveButton, L"Left Tools: Move Tool. Shortcut: W."},
    {C::leftToolsRotateButton, L"Left Tools: Rotate Tool. Shortcut: E."},
    {C::leftToolsScaleButton, L"Left Tools: Scale Tool. Shortcut: S."},
    {C::leftToolsObjectModeButton, L"Left Tools: switch to Object mode."},
    {C::leftToolsEditMeshModeButton, L"Left Tools: switch to Edit Mesh mode for the selected mesh."},
    {C::leftToolsAxisButton, L"Left Tools: open the axis/transform constraint menu."},
    {C::leftToolsFrameButton, L"Left Tools: frame the selected object in the viewport."},
    {C::leftToolsSnapButton, L"Left Tools: toggle snap settings."},
    {C::leftToolsResetViewButton, L"Left Tools: reset the viewport camera/orbit view."},
    {C::createCubeButton, L"Create Cube: add a cube mesh primitive to the current scene."},
    {C::createPlaneButton, L"Create Plane: add a plane mesh primitive to the current scene."},
    {C::createSphereButton, L"Create Sphere: add a sphere mesh primitive to the current scene."},
    {C::createCylinderButton, L"Create Cylinder: add a cylinder mesh primitive to the current scene."},
    {C::createConeButton, L"Create Cone: add a cone mesh primitive to the current scene."},
    {C::createCameraButton, L"Create Camera: add a camera object."},
    {C::createLightButton, L"Create Point Light: add a point light object."},
    {C::createLineButton, L"Create Line Curve: add an editable line curve."},
    {C::createBezierButton, L"Create Bezier Curve: add an editable Bezier curve with handles."},
    {C::createCircleButton, L"Create Circle Curve: add a closed circle curve."},
    {C::createRectButton, L"Create Rectangle Curve: add a closed rectangular curve."},
    {C::duplicateButton, L"Duplicate the selected object. Shortcut: Ctrl+D from menus/workflows when available."},
    {C::deleteButton, L"Delete the selected object safely. Shortcut: Delete."},
    {C::newGroupButton, L"Create a new group object for organizing scene hierarchy."},
    {C::mirrorModifierButton, L"Add Mirror modifier: live non-destructive viewport preview with X/Y/Z axis controls."},
    {C::arrayModifierButton, L"Add Array modifier: live non-destructive viewport preview with count and X/Y/Z offsets."},
    {C::bevelModifierButton, L"Add Bevel modifier: Phase 46 live non-destructive edge/face inset preview with amount and segment controls."},
    {C::solidifyModifierButton, L"Add Solidify modifier: Phase 46 live non-destructive shell preview with thickness and offset controls."},
    {C::subdivisionModifierButton, L"Add Subdivision modifier: Phase 46 live non-destructive viewport smoothing preview with level and smoothness controls."},
    {C::bendModifierButton, L"Add Bend modifier: Phase 46 live non-destructive deformer preview with X/Y/Z axis and angle controls."},
    {C::twistModifierButton, L"Add Twist modifier: Phase 46 live non-destructive deformer preview with X/Y/Z axis and angle controls."},
    {C::taperModifierButton, L"Add Taper modifier: Phase 46 live non-destructive deformer preview with X/Y/Z axis and strength controls."},
    {C::latticeModifierButton, L"Add Lattice placeholder: Phase 46 safe preview cage; full lattice solver comes later."},
    {C::parentButton, L"Parent selected objects through the object hierarchy workflow."},
    {C::unparentButton, L"Unparent the selected object while preserving safe scene hierarchy."},
    {C::visibleButton, L"Toggle selected object visibility."},
    {C::lockButton, L"Toggle selected object lock state."},
    {C::extrudeButton, L"Extrude selected mesh components. Shortcut: Ctrl+E."},
    {C::insetButton, L"Inset selected faces. Shortcut: I."},
    {C::bevelButton, L"Bevel selected mesh components. Shortcut: B."},
    {C::bridgeButton, L"Bridge selected edge loops/components. Shortcut: Ctrl+B."},
    {C::loopCutButton, L"Loop Cut placeholder: safely records the command until full loop cutting is implemented. Shortcut: Ctrl+L."},
    {C::fillButton, L"Fill selected mesh boundary/component with a face. Shortcut: F in Edit Mesh."},
    {C::deleteComponentsButton, L"Delete selected mesh components. Shortcut: Backspace in Edit Mesh."},
    {C::mergeButton, L"Merge/Weld selected mesh vertices/components. Shortcut: M."},
    {C::flipNormalsButton, L"Flip normals for the selected mesh. Shortcut: Ctrl+F."},
    {C::recalcNormalsButton, L"Recalculate mesh normals safely after topology edits. Shortcut: Ctrl+N."},
    {C::separateButton, L"Separate selected mesh faces into a new object. Shortcut: Ctrl+P."},
    {C::joinButton, L"Join visible meshes into one editable mesh copy. Shortcut: Ctrl+J."},
    {C::addCurvePointButton, L"Add a curve point to the selected curve. Shortcut: A in Edit Curve."},
    {C::deleteCurvePointButton, L"Delete selected curve points safely. Shortcut: Backspace in Edit Curve."},
    {C::curveToMeshButton, L"Convert selected curve to a new mesh copy while preserving the source curve. Shortcut: Ctrl+K."},
    {C::applyInspectorButton, L"Apply Inspector: commit visible inspector field values to the selected object."},
    {C::resetTransformButton, L"Reset Transform: set position/rotation to zero and scale to one for the selected object."},
};

// Declared ahead so registerHoverTip can install the procedure, which is defined with the tracking
// code further down.
LResult hoverTipSubclassProc(WindowHandle control, MessageId message, WParam wParam, LParam lParam, std::uintptr_t,
                             std::uintptr_t);

}  // namespace

// ===== Registration ==============================================================================

void registerHoverTip(WindowHandle control, const std::wstring& text) {
    // A null handle or an empty text registers nothing. An empty string therefore never replaces
    // an existing text, and a control whose handle is not yet created is silently skipped.
    if (!control || text.empty()) return;
    // Linear search over the registered entries. Registering a control again only replaces its
    // text.
    for (HoverTipEntry& entry : appState.hoverTips) {
        if (entry.control == control) {
            entry.text = text;
            // Returning here, before setWindowSubclass, keeps a control from getting the subclass
            // installed a second time when its text is updated.
            return;
        }
    }
    // The entry is stored before the subclass is installed, so findHoverTip can already see it
    // whenever hoverTipSubclassProc runs for this control.
    appState.hoverTips.push_back(HoverTipEntry{control, text});
    setWindowSubclass(control, hoverTipSubclassProc, kHoverTipSubclassId, 0);
}

void registerHoverTips() {
    // Resolves each row to its control handle in appState.ui. Because null handles are skipped by
    // registerHoverTip, this must run after the main controls have been created, or those rows
    // register nothing.
    for (const HoverTipRow& row : kHoverTipRows) registerHoverTip(controlHandle(appState.ui, row.control), row.text);
}

// ===== Tracking ==================================================================================

namespace {

// Returns a pointer into appState.hoverTips, or nullptr for an unregistered control. The pointer
// stays valid only until the vector grows, since push_back in registerHoverTip may reallocate.
// trackHoverTip uses it at once.
const HoverTipEntry* findHoverTip(WindowHandle control) {
    for (const HoverTipEntry& entry : appState.hoverTips)
        if (entry.control == control) return &entry;
    return nullptr;
}

// Runs ahead of the control's own procedure for every message. It only reacts to mouse and
// lifetime messages and never consumes one, so the control behaves as before.
LResult hoverTipSubclassProc(WindowHandle control, MessageId message, WParam wParam, LParam lParam, std::uintptr_t,
                             std::uintptr_t) {
    switch (message) {
        // Every mouse move over the control goes through trackHoverTip, which either starts the
        // delay or moves a tip already on screen.
        case WM_MOUSEMOVE: trackHoverTip(control); break;
        // A button press, loss of capture, the WM_MOUSELEAVE requested in trackHoverTip, or a
        // change of enabled state all hide the tip. This only happens when the message comes from
        // the control currently being tracked, so a late message from another control cannot hide
        // the current tip.
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_CAPTURECHANGED:
        case WM_MOUSELEAVE:
        case WM_ENABLE:
            if (control == appState.hoverControl) hideHoverTip();
            break;
        // WM_NCDESTROY is the last message a window receives. The subclass is removed here, and if
        // this control was being tracked, hideHoverTip clears appState.hoverControl so no
        // destroyed handle is kept there.
        case WM_NCDESTROY:
            removeWindowSubclass(control, hoverTipSubclassProc, kHoverTipSubclassId);
            if (control == appState.hoverControl) hideHoverTip();
            break;
        default: break;
    }
    // Every message, handled or not, continues down the subclass chain.
    return defSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Called on each mouse move over a registered control. The first move over a control arms the
// delay timer. Later moves over the same control with the same text leave the timer alone, so the
// delay counts from entry, and they only reposition a tip that is already showing.
void trackHoverTip(WindowHandle control) {
    AppState& state = appState;
    const HoverTipEntry* entry = findHoverTip(control);
    // An unregistered, textless, hidden or disabled control hides any tip. Because hideHoverTip
    // also clears hoverControl, the next valid move is treated as a fresh entry.
    if (!entry || entry->text.empty() || !isWindowVisible(control) || !isWindowEnabled(control)) {
        hideHoverTip();
        return;
    }
    // The cursor is saved in appState because showHoverTip may run later from the timer, and it
    // then places the tip at the last position seen here.
    getCursorPos(state.hoverCursor);
    // Same control and same text means the tip is either still waiting on the timer or already
    // shown. Only a shown tip is moved, so a waiting tip does not pop up early.
    if (control == state.hoverControl && state.hoverTipText == entry->text) {
        if (isWindowVisible(state.ui.hoverTipWindow)) showHoverTip();  // follows the cursor
    } else {
        // A new control, or new text for the same control, hides the previous tip at once and
        // restarts the delay. setTimer with an identifier that is already set replaces the pending
        // timer.
        showWindow(state.ui.hoverTipWindow, SW_HIDE);
        state.hoverControl = control;
        state.hoverTipText = entry->text;
        // Without a main window no timer is set, so the tip for this control never appears.
        if (state.ui.mainWindow) setTimer(state.ui.mainWindow, kHoverTipTimerId, kHoverTipDelayMs);
    }
    // TME_LEAVE tracking ends once WM_MOUSELEAVE has been posted, so the request is renewed on
    // every move. hoverTime matters only for hover tracking, which is not requested.
    TrackMouseEventRequest request;
    request.flags = TME_LEAVE;
    request.track = control;
    request.hoverTime = 0;
    trackMouseEvent(request);
}

// Works when nothing is shown, because each window step checks its handle. The timer is killed
// first so a pending tick cannot bring the tip back, and the cleared hoverControl also makes any
// later onHoverTipTimer do nothing.
void hideHoverTip() {
    AppState& state = appState;
    if (state.ui.mainWindow) killTimer(state.ui.mainWindow, kHoverTipTimerId);
    if (state.ui.hoverTipWindow) showWindow(state.ui.hoverTipWindow, SW_HIDE);
    state.hoverControl = WindowHandle{};
    state.hoverTipText.clear();
}

// Killing the timer first makes the repeating timer act once. The control is checked again because
// it may have been hidden or disabled during the delay. After hideHoverTip, hoverControl is null
// and nothing is shown.
void onHoverTipTimer() {
    killTimer(appState.ui.mainWindow, kHoverTipTimerId);
    const WindowHandle control = appState.hoverControl;
    if (control && isWindowVisible(control) && isWindowEnabled(control)) showHoverTip();
}

// ===== Showing ===================================================================================

Rect placeHoverTip(Point cursor, int textWidth, int textHeight, const Rect* workArea) {
    // Gap kept between the tip and the edges of the work area.
    constexpr int kMargin = 8;
    // Adds padding to the measured text and bounds the result. The extra 26 and 18 exceed the
    // painted text insets (12 each side and 8 top and bottom in paintHoverTip) by two pixels, so
    // text wrapped at the measured width wraps the same way when painted.
    const int width = std::clamp(textWidth + 26, 180, 430);
    const int height = std::clamp(textHeight + 18, 34, 160);
    // The tip starts below and to the right of the cursor. Example: cursor (1900, 500), text 300
    // by 40, work area 0..1920 by 0..1080: the width is 326, the height 58, x is 1918 and y is
    // 522.
    int x = cursor.x + 18;
    int y = cursor.y + 22;
    if (workArea) {
        // In the example, 1918 + 326 = 2244 is past 1920 - 8, so the tip flips to the left of the
        // cursor: x = 1900 - 326 - 18 = 1556. The y of 522 + 58 stays within 1072 and is kept,
        // giving the rect (1556, 522, 1882, 580).
        if (x + width > workArea->right - kMargin) x = cursor.x - width - 18;
        if (y + height > workArea->bottom - kMargin) y = cursor.y - height - 18;
        // After any flip, the left and top edges are pushed inside the margin, so a flipped tip
        // near a small work area still starts on screen.
        x = std::max(x, workArea->left + kMargin);
        y = std::max(y, workArea->top + kMargin);
    }
    // Without a work area, the tip keeps the plain offset from the cursor with no edge handling.
    return Rect{x, y, x + width, y + height};
}

// Measures the stored text, places the tip on the cursor's monitor, stores the text in the tip
// window and shows it without taking focus. It is called both from the timer and from cursor moves
// while the tip is visible.
void showHoverTip() {
    const AppState& state = appState;
    const WindowHandle tip = state.ui.hoverTipWindow;
    if (!tip || state.hoverTipText.empty()) return;
    // Starts with a width of 380. With DT_CALCRECT and DT_WORDBREAK, drawText draws nothing and
    // instead sets the bottom, and may narrow the right edge, to fit the wrapped lines.
    Rect measured{0, 0, 380, 0};
    const DcHandle dc = getDc(tip);
    // The same uiFont that paintHoverTip uses is selected, so the measured size matches the
    // painted text. The old font is put back before the DC is released.
    const FontHandle oldFont = selectObject(dc, state.ui.uiFont);
    drawText(dc, state.hoverTipText, measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    selectObject(dc, oldFont);
    releaseDc(tip, dc);
    MonitorInfo monitor;
    // MONITOR_DEFAULTTONEAREST always yields a monitor, even for a cursor outside every screen. If
    // getMonitorInfo fails, null is passed and placeHoverTip skips all edge handling.
    const bool haveWorkArea = getMonitorInfo(monitorFromPoint(state.hoverCursor, MONITOR_DEFAULTTONEAREST), monitor);
    const Rect place = placeHoverTip(state.hoverCursor, measured.right - measured.left, measured.bottom - measured.top,
                                     haveWorkArea ? &monitor.work : nullptr);
    // The text is stored in the tip window itself, and paintHoverTip reads it back with
    // readWindowText rather than from appState.
    setWindowText(tip, state.hoverTipText);
    // HWND_TOPMOST keeps the tip above other windows, and SWP_NOACTIVATE leaves the keyboard focus
    // in the control the user is working in.
    setWindowPos(tip, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // setWindowPos may not repaint a window whose size is unchanged, so invalidating makes new
    // text appear. Erasing is not requested because paintHoverTip fills the whole client area.
    invalidateRect(tip, nullptr, false);
}

// ===== The tip window ============================================================================

namespace {

// Paints a dark vertical gradient, a rounded blue outline and the wrapped text inset from the
// edges.
void paintHoverTip(WindowHandle window) {
    PaintStruct ps;
    const DcHandle dc = beginPaint(window, ps);
    Rect client;
    getClientRect(window, client);
    fillVerticalGradient(dc, client, rgb(24, 30, 40), rgb(17, 22, 30));
    {
        // A null brush keeps roundRect from filling over the gradient. The inner block ends the
        // ScopedPenBrush before the text is drawn.
        ScopedPenBrush outline(dc, createPen(PS_SOLID, 1, rgb(73, 154, 255)), getStockBrush(NULL_BRUSH));
        roundRect(dc, client.left, client.top, client.right, client.bottom, 8, 8);
    }
    const FontHandle oldFont = selectObject(dc, appState.ui.uiFont);
    // A transparent background mode stops the text cells from covering the gradient.
    const int oldMode = setBkMode(dc, TRANSPARENT);
    const ColorRef oldColour = setTextColor(dc, rgb(230, 238, 250));
    // These 12 and 8 pixel insets are the padding that placeHoverTip adds around the measured
    // text.
    Rect text{client.left + 12, client.top + 8, client.right - 12, client.bottom - 8};
    drawText(dc, readWindowText(window), text, DT_WORDBREAK | DT_NOPREFIX | DT_VCENTER);
    // Colour, mode and font are restored before endPaint, so the DC is handed back in its original
    // state.
    setTextColor(dc, oldColour);
    setBkMode(dc, oldMode);
    selectObject(dc, oldFont);
    endPaint(window, ps);
}

}  // namespace

// Window procedure for the tip window. Painting is done entirely in paintHoverTip, and all other
// messages get the default handling.
LResult hoverTipWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_PAINT: paintHoverTip(window); return 0;
        // Returning 1 reports the background as erased, because paintHoverTip covers the full
        // client area and a separate erase would only add a flash.
        case WM_ERASEBKGND: return 1;
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace bh
