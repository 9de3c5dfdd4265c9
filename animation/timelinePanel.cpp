/*
 * Rebuilds every text of the timeline panel and the inspector's timeline lines from the live
 * timeline settings and the selected object. refreshTimelinePanel normalises the settings first
 * and then writes captions, fields and summary labels. The describe functions format the range,
 * the focus and the key counts, and the refresh and the Details text both use them.
 * invalidateTimelineViews only schedules repaints of the areas that show the current frame.
 */
#include "animation/timelinePanel.h"

#include <algorithm>
#include <cmath>

#include "animation/keyLookup.h"
#include "animation/keyframeInspector.h"
#include "chrome/windowText.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/timelineSettings.h"

namespace bh {
namespace {

void writeText(WindowHandle control, const std::wstring& text) {
    if (control) setWindowText(control, text);
}

std::wstring keyAtFrameSuffix(bool atFrame) {
    return atFrame ? L" | key at current frame" : L" | no key at current frame";
}

}  // namespace

void refreshTimelinePanel() {
    TimelineSettings& settings = appState.project.scene.timelineSettings;
    // Normalising comes first, so the fields show the normal form, for example an ordered range.
    normalizeTimelineSettings(settings);
    const UiHandles& ui = appState.ui;
    writeText(ui.timelineTitleLabel, L"3D Timeline / Curves v1");
    writeText(ui.timelineFrameCaption, L"Frame");
    writeText(ui.timelineStartCaption, L"Start");
    writeText(ui.timelineEndCaption, L"End");
    writeText(ui.timelineFpsCaption, L"FPS");
    if (ui.timelineFrameEdit) setFieldInt(ui.timelineFrameEdit, settings.currentFrame);
    if (ui.timelineStartEdit) setFieldInt(ui.timelineStartEdit, settings.frameStart);
    if (ui.timelineEndEdit) setFieldInt(ui.timelineEndEdit, settings.frameEnd);
    if (ui.timelineFpsEdit) setFieldDouble(ui.timelineFpsEdit, settings.fps);
    writeText(ui.focusSelectedButton, appState.selectedObjectId.empty() ? L"Focus: Scene" : L"Focus Selected");

    // May be null. Each describe function has its own text for no selection.
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    writeText(ui.timelineFrameLabel, describeTimeline(settings) + L"  Focus: " + describeTimelineFocus() + L"  | " +
                                         describeInspectorKey(selected) + L"  | Phase 65 glTF/GLB import foundation.");
    writeText(ui.transformKeysLabel,
              describeTransformKeys(selected) + L"  | K set/update, ,/. prev/next, apply is explicit + undoable");
    writeText(ui.cameraLightKeysLabel,
              describeCameraLightKeys(selected) + L"  | Key Inspector edits selected key metadata/values");
}

std::wstring buildTimelineDetailsLines(const SceneObject& object) {
    // Reads the settings as they are, with no normalising, unlike refreshTimelinePanel.
    const TimelineSettings& settings = appState.project.scene.timelineSettings;
    return L"Timeline: " + describeTimeline(settings) + L"\n" + L"Timeline focus: " + describeTimelineFocus() +
           L"  bridge " + settings.bridgeMode + L"\n" + describeTransformKeys(&object) +
           L" | Apply keyed transform is explicit and undoable.\n" + describeCameraLightKeys(&object) +
           L" | Camera/light settings keys apply explicitly and undoably.\n" + describeInspectorKey(&object) + L"\n" +
           describeInspectorKeyValues(&object) + L"\n";
}

void invalidateTimelineViews() {
    const UiHandles& ui = appState.ui;
    if (ui.viewportWindow) invalidateRect(ui.viewportWindow, nullptr, false);
    if (!ui.mainWindow) return;
    invalidateRect(ui.mainWindow, &ui.regions.timelineRect, false);
    const Rect column = ui.regions.viewportColumnRect;
    // The frame line is the bottom 40 pixels of the viewport column.
    const Rect frameLine{column.left, column.bottom - 40, column.right, column.bottom};
    invalidateRect(ui.mainWindow, &frameLine, false);
}

std::wstring describeTimeline(const TimelineSettings& s) {
    // A rate that is not finite never reaches a text; the normal form gives such a rate 24.
    const double fps = std::isfinite(s.fps) ? s.fps : TimelineSettings().fps;
    // Counted in 64 bits, so extreme 32-bit start and end values cannot overflow. A reversed range
    // counts as 1 frame. Example: current 49, range 1-120 at 24 fps gives 120 frames and 48 / 24 =
    // 2.00s.
    const std::int64_t frames = std::max<std::int64_t>(1, std::int64_t(s.frameEnd) - s.frameStart + 1);
    // A current frame before the start counts as 0 seconds. A rate below 1 divides by 1, which
    // also avoids dividing by zero.
    const double seconds =
        static_cast<double>(std::max<std::int64_t>(0, std::int64_t(s.currentFrame) - s.frameStart)) /
        std::max(fps, 1.0);
    return L"Frame " + formatInteger(s.currentFrame) + L" / " + formatInteger(s.frameEnd) + L"  Range " +
           formatInteger(s.frameStart) + L"-" + formatInteger(s.frameEnd) + L"  " + formatFixed(fps, 2) + L" fps" +
           L"  " + formatInteger(frames) + L" frames" + L"  " + formatFixed(seconds, 2) + L"s" +
           (s.loopPlayback ? L"  Loop on" : L"  Loop off");
}

std::wstring describeTimelineFocus() {
    const std::wstring& id = appState.project.scene.timelineSettings.focusObjectId;
    // An id that names no object also falls back to "Scene".
    const SceneObject* focus = id.empty() ? nullptr : findObjectById(id);
    return focus ? focus->name : L"Scene";
}

std::wstring describeTransformKeys(const SceneObject* object) {
    if (!object) return L"Transform keys: no selection";
    const auto& keys = object->transformAnimation.keyframes;
    std::wstring text = L"Transform keys: " + formatInteger(static_cast<std::int64_t>(keys.size()));
    if (keys.empty()) return text;
    const std::int32_t current = currentTimelineFrame();
    bool atFrame = false;
    const TransformKeyframe* before = nullptr;
    const TransformKeyframe* after = nullptr;
    // before ends as the last key below the current frame in list order, and after is the first
    // key above it. In ascending order these are the nearest neighbours: keys 10 and 30 at frame
    // 20 give prev 10 and next 30.
    for (const TransformKeyframe& key : keys) {
        if (key.frame == current) atFrame = true;
        if (key.frame < current) before = &key;
        if (key.frame > current && !after) after = &key;
    }
    text += keyAtFrameSuffix(atFrame);
    if (before) text += L" | prev " + formatInteger(before->frame);
    if (after) text += L" | next " + formatInteger(after->frame);
    return text;
}

std::wstring describeCameraLightKeys(const SceneObject* object) {
    if (!object) return L"Camera/light keys: no selection";
    const std::int32_t current = currentTimelineFrame();
    if (object->kind == ObjectKind::Camera) {
        const auto count = static_cast<std::int64_t>(object->cameraAnimation.keyframes.size());
        std::wstring text = L"Camera keys: " + formatInteger(count);
        // The key-at-frame suffix is added only when the track has keys.
        if (count > 0) text += keyAtFrameSuffix(findCameraKeyAtFrame(*object, current) >= 0);
        return text;
    }
    if (object->kind == ObjectKind::Light) {
        const auto count = static_cast<std::int64_t>(object->lightAnimation.keyframes.size());
        std::wstring text = L"Light keys: " + formatInteger(count);
        if (count > 0) text += keyAtFrameSuffix(findLightKeyAtFrame(*object, current) >= 0);
        return text;
    }
    return L"Camera/light keys: select camera or light";
}

}  // namespace bh
