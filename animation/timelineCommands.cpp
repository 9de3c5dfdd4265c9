// Sections: commit | frame commands | flag and focus commands | panel fields.
#include "animation/timelineCommands.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

#include "animation/animationPose.h"
#include "animation/timelinePanel.h"
#include "chrome/windowText.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/fieldClamp.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/timelineSettings.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// Prefix of every status line these commands set.
const wchar_t* const kDot = L"\u25CF  ";

// A normalized copy for comparing and editing; the stored settings are left as they are.
TimelineSettings normalizedLiveSettings() {
    TimelineSettings settings = appState.project.scene.timelineSettings;
    normalizeTimelineSettings(settings);
    return settings;
}

// fps is compared within 0.0001 to absorb floating-point noise; every other field must match
// exactly.
bool sameSettings(const TimelineSettings& a, const TimelineSettings& b) {
    return a.frameStart == b.frameStart && a.frameEnd == b.frameEnd && a.currentFrame == b.currentFrame &&
           std::fabs(a.fps - b.fps) < 0.0001 && a.loopPlayback == b.loopPlayback &&
           a.showTimelinePanel == b.showTimelinePanel && a.focusObjectId == b.focusObjectId &&
           a.bridgeMode == b.bridgeMode;
}


}  // namespace

// ===== commit ====================================================================================

void timelineCommitSettings(const TimelineSettings& proposed, const std::wstring& statusText) {
    // Both sides are normalized before comparing, so a proposal that normalizes to the live state
    // costs no undo step and only refreshes the timeline panel.
    TimelineSettings next = proposed;
    normalizeTimelineSettings(next);
    const TimelineSettings live = normalizedLiveSettings();
    if (sameSettings(next, live)) {
        setStatusText(std::wstring(kDot) + L"Timeline unchanged");
        refreshTimelinePanel();
        return;
    }
    pushUndoSnapshot();
    appState.project.scene.timelineSettings = next;
    // Objects are posed again only when the frame moved, not for range, fps or flag changes.
    if (next.currentFrame != live.currentFrame) poseAnimatedObjects(next.currentFrame);
    setDirty(true);
    setStatusText(statusText);
    // Only a flip of the panel's visibility changes the window layout.
    if (next.showTimelinePanel != live.showTimelinePanel && appState.ui.mainWindow) {
        layoutMainWindow(appState.ui.mainWindow);
    }
    refreshAllPanels();
}

void layoutIfTimelinePanelToggled() {
    const UiHandles& ui = appState.ui;
    // The layout gives a shown panel at least 150 pixels and a hidden one none.
    const bool laidOutShown = ui.regions.timelineRect.bottom > ui.regions.timelineRect.top;
    // Lays the window out again only when the laid-out rectangle disagrees with the stored
    // visibility flag.
    if (ui.mainWindow && laidOutShown != appState.project.scene.timelineSettings.showTimelinePanel) {
        layoutMainWindow(ui.mainWindow);
    }
}

// ===== frame commands ============================================================================

void timelineGoToFrame(std::int32_t frame, const std::wstring& label) {
    TimelineSettings settings = normalizedLiveSettings();
    // The frame is clamped into the normalized range; go-to-start and go-to-end pass the stored,
    // unnormalized bounds and rely on this clamp.
    settings.currentFrame = clampInt(frame, settings.frameStart, settings.frameEnd);
    timelineCommitSettings(settings, kDot + label + L": frame " + formatInteger(settings.currentFrame));
}

void timelineGoToStart() {
    timelineGoToFrame(appState.project.scene.timelineSettings.frameStart, L"Timeline jumped to start");
}

void timelineGoToEnd() {
    timelineGoToFrame(appState.project.scene.timelineSettings.frameEnd, L"Timeline jumped to end");
}

// Scrubbing pushes no undo step and does not mark the scene dirty; only the current frame changes,
// and an unchanged frame returns at once.
void timelineScrubToFrame(std::int32_t frame, const std::wstring& label) {
    const TimelineSettings settings = normalizedLiveSettings();
    const std::int32_t target = clampInt(frame, settings.frameStart, settings.frameEnd);
    if (target == appState.project.scene.timelineSettings.currentFrame) return;
    appState.project.scene.timelineSettings.currentFrame = target;
    showMovedFrame(poseAnimatedObjects(target));
    setStatusText(kDot + label + L": frame " + formatInteger(target));
}

void timelineStepFrame(std::int32_t delta) {
    TimelineSettings settings = normalizedLiveSettings();
    // The sum is taken in 64 bits so a delta near the int32 limits cannot overflow. With looping
    // on, overshooting wraps to the opposite end whatever the amount: in the range 1-120, stepping
    // +10 from 115 lands on 1, not 5.
    std::int64_t frame = static_cast<std::int64_t>(settings.currentFrame) + delta;
    if (settings.loopPlayback) {
        if (frame > settings.frameEnd) frame = settings.frameStart;
        if (frame < settings.frameStart) frame = settings.frameEnd;
    }
    // Without looping, the step stops at the range's bounds.
    frame = std::clamp<std::int64_t>(frame, settings.frameStart, settings.frameEnd);
    settings.currentFrame = static_cast<std::int32_t>(frame);
    timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline stepped to frame " + formatInteger(frame));
}

// ===== flag and focus commands ===================================================================

void timelineToggleLoop() {
    TimelineSettings settings = normalizedLiveSettings();
    settings.loopPlayback = !settings.loopPlayback;
    timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline loop " +
                                         (settings.loopPlayback ? L"enabled" : L"disabled"));
}

void timelineTogglePanel() {
    TimelineSettings settings = normalizedLiveSettings();
    settings.showTimelinePanel = !settings.showTimelinePanel;
    timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline panel " +
                                         (settings.showTimelinePanel ? L"shown" : L"hidden"));
}

void timelineFocusSelection() {
    TimelineSettings settings = normalizedLiveSettings();
    // The focus is set only when the selected id still names an object; otherwise the focus is
    // cleared to the scene.
    if (!appState.selectedObjectId.empty() && findObjectById(appState.selectedObjectId)) {
        settings.focusObjectId = appState.selectedObjectId;
        timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline focus set to selected object");
    } else {
        settings.focusObjectId.clear();
        timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline focus cleared to scene");
    }
}

// ===== panel fields ==============================================================================

std::int32_t readFrameField(WindowHandle control, std::int32_t fallback) {
    // Reads leading spaces, an optional sign and then digits, and ignores anything after them: "
    // -12abc" reads -12. An empty field, "x" or a lone "+" gives the fallback.
    const std::wstring text = readWindowText(control);
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return fallback;
    // Accumulated with saturation, so a run of digits of any length reads as the nearest bound.
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = std::min<std::int64_t>(value * 10 + (text[i] - L'0'), kLimit);
    }
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void timelineApplyFields() {
    const UiHandles& ui = appState.ui;
    TimelineSettings settings = appState.project.scene.timelineSettings;
    // Each field falls back to its stored value when it does not start with a number.
    settings.currentFrame = readFrameField(ui.timelineFrameEdit, settings.currentFrame);
    settings.frameStart = readFrameField(ui.timelineStartEdit, settings.frameStart);
    settings.frameEnd = readFrameField(ui.timelineEndEdit, settings.frameEnd);
    settings.fps = readFieldDouble(ui.timelineFpsEdit, settings.fps);
    normalizeTimelineSettings(settings);
    timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline bridge settings applied");
}

void timelineResetRange() {
    TimelineSettings settings = appState.project.scene.timelineSettings;
    // Fixed defaults: frames 1 to 120, current frame 1, 24 fps; the panel, loop and focus flags
    // are kept.
    settings.frameStart = 1;
    settings.frameEnd = 120;
    settings.currentFrame = 1;
    settings.fps = 24.0;
    normalizeTimelineSettings(settings);
    timelineCommitSettings(settings, std::wstring(kDot) + L"Timeline bridge reset to 1-120 @ 24 fps");
}

}  // namespace bh
