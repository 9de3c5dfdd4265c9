// Sections: input from the state, section headers.
#include "shell/layoutPass.h"

#include "scene/appState.h"
#include "shell/railPanels.h"

namespace bh {
namespace {

const SceneObject* selectedObject() {
    if (appState.selectedObjectId.empty()) return nullptr;
    for (const SceneObject& object : appState.project.scene.objects) {
        if (object.id == appState.selectedObjectId) return &object;
    }
    return nullptr;
}

}  // namespace

LayoutInput buildLayoutInput(int clientWidth, int clientHeight) {
    const Scene& scene = appState.project.scene;
    LayoutInput in;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    in.activeRailPanel = static_cast<int>(appState.activeRailPanel);
    in.leftToolsOpen = appState.leftToolsOpen;
    in.inspectorTransformOpen = appState.inspectorTransformOpen;
    in.inspectorDisplayOpen = appState.inspectorDisplayOpen;
    in.inspectorCameraOpen = appState.inspectorCameraOpen;
    in.inspectorKeyframesOpen = appState.inspectorKeyframesOpen;
    in.inspectorNotesOpen = appState.inspectorNotesOpen;
    in.inspectorScroll = appState.inspectorScroll;
    in.interactionMode = static_cast<int>(appState.interactionMode);
    in.componentMode = static_cast<int>(appState.componentMode);
    in.axisConstraint = static_cast<int>(appState.axisConstraint);
    in.snapEnabled = appState.snapEnabled;
    if (const SceneObject* object = selectedObject()) {
        in.selected = object->kind == ObjectKind::Camera  ? SelectedKind::Camera
                      : object->kind == ObjectKind::Light ? SelectedKind::Light
                                                          : SelectedKind::Other;
    }
    in.showTimelinePanel = scene.timelineSettings.showTimelinePanel;
    in.presetBrowserVisible = scene.presetBrowser.visible;
    in.capsuleBrowserVisible = scene.capsuleBrowser.visible;
    if (in.activeRailPanel != static_cast<int>(RailPanel::Outliner)) {
        in.railPanelDetails = railPanelDetails(in.activeRailPanel);
    }
    return in;
}

std::vector<InspectorSectionHeader> inspectorSectionHeaders() {
    const LayoutInput in = buildLayoutInput(0, 0);
    return computeInspectorSectionHeaders(appState.ui.inspectorRect, appState.ui.inspectorHeaderRect.bottom, in);
}

}  // namespace bh
