/*
 * Poses the scene at a frame and picks what to repaint afterwards. poseAnimatedObjects writes each
 * enabled track's sampled value into its object through a compare-then-assign helper, so its
 * result says whether any stored value actually changed. showMovedFrame takes that result: on true
 * it refreshes the whole inspector and the viewport, on false only the frame texts. Either way it
 * then updates the status bar and timeline views.
 */
#include "animation/animationPose.h"

#include <optional>

#include "animation/keyframeSampling.h"
#include "animation/timelinePanel.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/transformNormalForm.h"
#include "shell/panelRefresh.h"

namespace bh {

bool poseAnimatedObjects(std::int32_t frame) {
    bool changed = false;
    // Writes only when the stored value differs, so posing again at an unchanged frame returns
    // false and the caller takes the lighter refresh path.
    auto assign = [&changed](auto& stored, const auto& value) {
        if (stored == value) return;
        stored = value;
        changed = true;
    };
    for (SceneObject& object : appState.project.scene.objects) {
        if (object.transformAnimation.enabled) {
            if (const std::optional<Transform> t = sampleTransformTrack(object, frame)) {
                assign(object.transform, clampTransformValues(*t));
            }
        }
        if (object.kind == ObjectKind::Camera && object.cameraAnimation.enabled) {
            if (const std::optional<CameraSettings> c = sampleCameraTrack(object, frame)) {
                assign(object.camera, clampCameraSettings(*c));
            }
        }
        if (object.kind == ObjectKind::Light && object.lightAnimation.enabled) {
            if (const std::optional<LightSettings> l = sampleLightTrack(object, frame)) {
                assign(object.light, clampLightSettings(*l));
            }
        }
    }
    return changed;
}

void refreshPosedObjects() {
    refreshInspector();
    // With no viewport window only the inspector is refreshed.
    if (appState.ui.viewportWindow) invalidateRect(appState.ui.viewportWindow, nullptr, false);
}

void showMovedFrame(bool posed) {
    if (posed) {
        refreshPosedObjects();
    } else {
        // The Details text shows the frame as well.
        refreshTimelinePanel();
        refreshInspectorDetails();
    }
    refreshStatusBar();
    invalidateTimelineViews();
}

}  // namespace bh
