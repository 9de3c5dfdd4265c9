// Sections: status line and unsaved state | status bar texts.
#include "shell/statusLine.h"

#include "animation/timelineCommands.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/meshData.h"
#include "scene/numberText.h"
#include "scene/shadingMode.h"
#include "viewport/viewCommands.h"

namespace bh {
namespace {

// Controls not yet created are skipped, so these texts can be set before the main window exists.
void setText(WindowHandle control, const std::wstring& text) {
    if (control) setWindowText(control, text);
}

void invalidate(WindowHandle window) {
    if (window) invalidateRect(window, nullptr, false);
}

}  // namespace

// ===== status line and unsaved state =============================================================

namespace {

// Shows what the scene recorded in appState; every label is skipped while its window is null.
void showStatusChange(StatusChange change) {
    const UiHandles& ui = appState.ui;
    switch (change) {
        case StatusChange::Text:
            setText(ui.statusLabel, appState.statusText);
            return;
        case StatusChange::Dirty:
            setText(ui.statusLabel, appState.statusText);
            setText(ui.saveStateLabel, appState.dirty ? L"Unsaved" : L"Saved");
            return;
        case StatusChange::Document:
            // The layout pass runs before the refresh, so the repaints the refresh requests use
            // the regions laid out for a timeline panel that was just shown or hidden.
            layoutIfTimelinePanelToggled();
            refreshAllPanels();
            return;
    }
}

// Installed as soon as the shell is part of the program, before any window or command exists.
const bool statusViewerInstalled = (setStatusViewer(&showStatusChange), true);

}  // namespace

// ===== status bar texts ==========================================================================

namespace {

bool isCameraViewInForce() {
    const AppState& state = appState;
    // Camera view is in force only while the flag is set and the active camera id names an object
    // of the Camera kind. The first object with that id decides.
    if (!state.cameraView || state.project.scene.activeCameraId.empty()) return false;
    for (const SceneObject& o : state.project.scene.objects) {
        if (o.id == state.project.scene.activeCameraId) return o.kind == ObjectKind::Camera;
    }
    return false;
}

// The active camera's object when the id names a Camera, else null.
const SceneObject* findActiveCamera() {
    const Scene& scene = appState.project.scene;
    if (scene.activeCameraId.empty()) return nullptr;
    for (const SceneObject& o : scene.objects) {
        if (o.id == scene.activeCameraId) return o.kind == ObjectKind::Camera ? &o : nullptr;
    }
    return nullptr;
}

std::wstring selectionWord() {
    const AppState& state = appState;
    if (state.interactionMode == InteractionMode::EditCurve) return L"Curve Points";
    if (state.interactionMode != InteractionMode::EditMesh) return L"Objects";
    // In Edit Mesh the word is the name of the current component mode.
    return componentModeName(static_cast<std::int32_t>(state.componentMode));
}

std::wstring buildViewModeText() {
    const AppState& state = appState;
    std::wstring text = L"View: " + shadingModeName(state.project.scene.viewportShadingMode) + L" / " +
                        transformToolName(static_cast<std::int32_t>(state.transformTool)) + L"  F" +
                        formatInteger(state.project.scene.timelineSettings.currentFrame);
    if (state.showFrustums) text += L"  Frustum";
    return text;
}

std::wstring buildModeSnapText() {
    const AppState& state = appState;
    // The count after the word is always the scene's object count, whichever word is shown.
    return std::wstring(state.snapEnabled ? L"Snap: On" : L"Snap: Off") + L"  " + selectionWord() +
           L": " + formatInteger(static_cast<std::int64_t>(state.project.scene.objects.size()));
}

std::wstring buildViewAngleText() {
    const AppState& state = appState;
    std::wstring text = isCameraViewInForce() ? L"Camera" : (state.orthographic ? L"Ortho" : L"Persp");
    text += L"  Y " + formatFixed(state.viewYaw, 0) + L"  P " + formatFixed(state.viewPitch, 0);
    // findActiveCamera ignores the cameraView flag, so the active camera is named in perspective
    // and orthographic views too.
    if (const SceneObject* camera = findActiveCamera()) text += L"  Cam " + camera->name;
    return text;
}

std::wstring buildProjectText() {
    const std::wstring& path = appState.projectPath;
    if (path.empty()) return L"Project: Untitled";
    const std::size_t slash = path.find_last_of(L"/\\");
    // Both slash kinds split the path, so "C:\work/scene.bhp" gives "Project: scene.bhp". A path
    // ending in a separator leaves only "Project: ".
    return L"Project: " + (slash == std::wstring::npos ? path : path.substr(slash + 1));
}

std::wstring buildObjectCountText() {
    const std::int32_t triangles = countVisibleTriangles();
    return L"Objects: " + formatInteger(static_cast<std::int64_t>(appState.project.scene.objects.size())) +
           L"    Tri: " + (triangles < 1 ? std::wstring(L"--") : formatInteger(triangles));
}

}  // namespace

void refreshViewButtonLabels() {
    const AppState& state = appState;
    const UiHandles& ui = state.ui;
    // The same camera-view test picks the projection and camera button labels and the status bar's
    // "Camera", so the two always agree.
    const bool cameraView = isCameraViewInForce();
    setText(ui.projectionButton,
            cameraView ? L"Camera View" : (state.orthographic ? L"Orthographic" : L"Perspective"));
    setText(ui.cameraButton, cameraView ? L"Cam View" : L"Camera");
    setText(ui.shadingButton, shadingModeName(state.project.scene.viewportShadingMode));
    // All fifteen view, navigation, tool and mode buttons are repainted without erase, even when
    // no label changed, so any look drawn from the state follows it.
    for (WindowHandle button :
         {ui.projectionButton, ui.cameraButton, ui.shadingButton, ui.orbitNavButton, ui.panNavButton,
          ui.dollyNavButton, ui.cameraAimNavButton, ui.frameSelectedButton, ui.resetViewButton,
          ui.stripSelectToolButton, ui.stripMoveToolButton, ui.stripRotateToolButton,
          ui.stripScaleToolButton, ui.stripObjectModeButton, ui.stripEditMeshModeButton}) {
        invalidate(button);
    }
}

void refreshStatusBar() {
    const UiHandles& ui = appState.ui;
    refreshViewButtonLabels();
    // These checks also skip building a text that no label would show. The save-state and version
    // labels rely on setText's own null check instead.
    if (ui.viewModeLabel) setText(ui.viewModeLabel, buildViewModeText());
    if (ui.modeSnapLabel) setText(ui.modeSnapLabel, buildModeSnapText());
    if (ui.viewAngleLabel) setText(ui.viewAngleLabel, buildViewAngleText());
    if (ui.projectLabel) setText(ui.projectLabel, buildProjectText());
    setText(ui.saveStateLabel, appState.dirty ? L"Unsaved" : L"Saved");
    if (ui.objectCountLabel) setText(ui.objectCountLabel, buildObjectCountText());
    setText(ui.versionLabel, L"v65.0");
}

}  // namespace bh
