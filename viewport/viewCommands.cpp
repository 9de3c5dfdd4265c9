/*
 * Command handlers that change appState's view, tool, axis, navigation and snap fields, or the
 * scene's shading mode, then refresh the affected panels and post a status line. The name helpers
 * turn the integer command values into the words of those status lines. Only the shading mode
 * lives in the project's scene, and only setShadingMode marks the project dirty.
 */
#include "viewport/viewCommands.h"

#include <algorithm>

#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/objectFactory.h"
#include "scene/sceneBounds.h"
#include "scene/shadingMode.h"
#include "shell/panelRefresh.h"

namespace bh {

std::wstring transformToolName(std::int32_t tool) {
    switch (tool) {
        case 1: return L"Move";
        case 2: return L"Rotate";
        case 3: return L"Scale";
        default: return L"Select";
    }
}

std::wstring axisConstraintName(std::int32_t axis) {
    switch (axis) {
        case 1: return L"X";
        case 2: return L"Y";
        case 3: return L"Z";
        default: return L"Free";
    }
}

std::wstring navigationModeName(std::int32_t mode) {
    switch (mode) {
        case 1: return L"Pan";
        case 2: return L"Dolly";
        case 3: return L"Camera Aim";
        default: return L"Orbit";
    }
}

ShadingMode nextShadingMode(ShadingMode mode) {
    switch (mode) {
        case ShadingMode::Wireframe: return ShadingMode::Solid;
        case ShadingMode::Solid: return ShadingMode::Lit;
        case ShadingMode::Lit: return ShadingMode::MaterialPreview;
        case ShadingMode::MaterialPreview: return ShadingMode::Wireframe;
    }
    return ShadingMode::Wireframe;  // a value outside the named modes
}

void frameSelected() {
    // An empty id is skipped before the lookup. An id that no longer finds an object also does
    // nothing.
    if (appState.selectedObjectId.empty()) return;
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (!selected) return;
    appState.viewTarget = selected->transform.position;
    // With the pan at zero, the orbit projection places the target, and so the selected object, at
    // the pixel (w / 2, 0.56 h).
    appState.viewPanX = 0.0;
    appState.viewPanY = 0.0;
    // A zoom below 1.05 jumps to 1.15; otherwise it grows by 5 percent, within [0.2, 8]. For
    // example, 1.0 becomes 1.15, 2.0 becomes 2.1, and 7.9 becomes 8.295, clamped to 8.0.
    const double zoom = appState.viewZoom < 1.05 ? 1.15 : appState.viewZoom * 1.05;
    appState.viewZoom = std::clamp(zoom, 0.2, 8.0);
    refreshStatusAndViewport();
}

void resetView() {
    // These are the same yaw, pitch and zoom values OrbitViewSettings starts from.
    appState.viewYaw = -35.0;
    appState.viewPitch = 24.0;
    appState.viewZoom = 1.0;
    appState.viewPanX = 0.0;
    appState.viewPanY = 0.0;
    appState.viewTarget = sceneBoundsCenter();
    appState.orthographic = false;
    appState.cameraView = false;
    refreshStatusAndViewport();
}

void setOrthographic(bool orthographic) {
    const std::wstring name = orthographic ? L"Orthographic" : L"Perspective";
    // The projection counts as "already" set only when camera view is off. Asking for the current
    // projection while in camera view still leaves camera view.
    if (appState.orthographic == orthographic && !appState.cameraView) {
        setStatusText(L"●  Viewport already in " + name + L" view");
        return;
    }
    appState.cameraView = false;
    appState.orthographic = orthographic;
    refreshStatusAndViewport();
    setStatusText(L"●  Viewport set to " + name);
}

void toggleCameraView() {
    validateActiveCamera(appState.project, true);
    const std::wstring& cameraId = appState.project.scene.activeCameraId;
    // A missing active camera id, an unknown id or a non-camera object all count as no camera.
    // Camera view is then forced off and the viewport refreshed, so a stale flag does not linger.
    const SceneObject* camera = cameraId.empty() ? nullptr : findObjectById(cameraId);
    if (!camera || camera->kind != ObjectKind::Camera) {
        appState.cameraView = false;
        refreshStatusAndViewport();
        setStatusText(L"●  Add or activate a camera before using Camera View");
        return;
    }
    appState.cameraView = !appState.cameraView;
    refreshAllPanels();
    setStatusText(appState.cameraView ? L"●  Camera View enabled" : L"●  Camera View disabled");
}

void setShadingMode(ShadingMode mode) {
    const std::wstring name = shadingModeName(mode);
    // Choosing the current mode only reports it; the project is not marked dirty.
    if (appState.project.scene.viewportShadingMode == mode) {
        setStatusText(L"●  Viewport shading already set to " + name);
        return;
    }
    appState.project.scene.viewportShadingMode = mode;
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"●  Viewport shading: " + name);
}

void setNavigationMode(std::int32_t mode) {
    appState.navigationMode = static_cast<NavigationMode>(mode);
    refreshStatusAndViewport();
    setStatusText(L"*  Viewport navigation mode: " + navigationModeName(mode));
}

void setTransformTool(std::int32_t tool) {
    appState.transformTool = static_cast<TransformTool>(tool);
    // The tool buttons are invalidated so they repaint with the new state before the status text
    // is posted.
    invalidateToolButtons();
    refreshStatusAndViewport();
    setStatusText(L"●  Tool: " + transformToolName(tool));
}

void setAxisConstraint(std::int32_t axis) {
    appState.axisConstraint = static_cast<AxisConstraint>(axis);
    invalidateToolButtons();
    refreshStatusAndViewport();
    setStatusText(L"●  Axis: " + axisConstraintName(axis));
}

void toggleSnap() {
    appState.snapEnabled = !appState.snapEnabled;
    invalidateToolButtons();
    refreshStatusAndViewport();
    setStatusText(appState.snapEnabled ? L"●  Snap enabled" : L"●  Snap disabled");
}

}  // namespace bh
