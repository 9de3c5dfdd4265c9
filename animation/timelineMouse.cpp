// Sections: geometry | hit test | press | selection and drag | move, release and capture.
#include "animation/timelineMouse.h"

#include <algorithm>
#include <cmath>

#include "animation/animationPose.h"
#include "animation/keyCommands.h"
#include "animation/keyframeInspector.h"
#include "animation/timelineCommands.h"
#include "animation/timelinePanel.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/fieldClamp.h"
#include "scene/hierarchy.h"
#include "scene/keyframeTracks.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/timelineSettings.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

constexpr int kMarkerTolerance = 9;  // a marker is hit within 8 pixels each way
// Row bands are 22 pixels tall and start 24 pixels below the key area's top, so row 0 covers dy 24
// to 45 and row 4 covers dy 112 to 133. timelineMarkerCentreY puts each marker at the band's
// middle: 24 + 11 = 35 for row 0.
constexpr int kRowsTop = 24;
constexpr int kRowHeight = 22;

// A rect with zero or negative width or height counts as empty.
bool isEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Orders start and end, so a reversed range still gives lo <= hi. For example, start 120 and end 1
// give lo 1 and hi 120.
void frameRange(std::int32_t& lo, std::int32_t& hi) {
    const TimelineSettings& s = appState.project.scene.timelineSettings;
    lo = std::min(s.frameStart, s.frameEnd);
    hi = std::max(s.frameStart, s.frameEnd);
}

// The key area and its strip, when a click or move there can be handled at all.
bool usableKeyArea(Rect& outArea, Rect& outStrip) {
    outArea = appState.ui.regions.timelineTrackRect;
    outStrip = timelineFrameStrip(outArea);
    // The strip is inset 8 pixels on each side, so a key area 16 pixels wide or less is not empty
    // but still gives no usable strip.
    return !isEmptyRect(outArea) && outStrip.right > outStrip.left;
}


// Puts every drag field back to idle. timelineDragKeyStartFrame is left as it is, because each
// grab sets it again.
void clearDragState() {
    appState.timelineScrubbing = false;
    appState.timelineKeyDragging = false;
    appState.timelineDragUndoPushed = false;
    appState.timelineDragUndoPush = TentativeUndoPush{};
    appState.timelineDragKeyMoved = false;
    appState.timelineDragTrackKind = 0;
    appState.timelineDragKeyId.clear();
    appState.timelineDragKeyIndex = -1;
}

// A grab that never moved its key leaves the history exactly as it was before the press: the
// snapshot goes, and so does the loss of the redo steps and of the oldest snapshot.
void cancelUnmovedGrab() {
    // Only a grab that pushed a snapshot (its object was unlocked) and never moved is undone. A
    // grab that moved keeps its snapshot as the drag's single undo step.
    if (appState.timelineKeyDragging && appState.timelineDragUndoPushed && !appState.timelineDragKeyMoved) {
        cancelTentativeUndoPush(appState.timelineDragUndoPush);
    }
}

}  // namespace

// ===== geometry ==================================================================================

Rect timelineFrameStrip(const Rect& keyArea) {
    return Rect{keyArea.left + 8, keyArea.top + 4, keyArea.right - 8, keyArea.bottom - 8};
}

// Left and top edges are inside the area; right and bottom edges are outside.
bool timelineContainsPoint(Point point) {
    const Rect area = appState.ui.regions.timelineTrackRect;
    return appState.project.scene.timelineSettings.showTimelinePanel && !isEmptyRect(area) && point.x >= area.left &&
           point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

// Example: range 1-120 and a strip from x 8 to 248 (width 240). For x 128, t = 0.5, so the frame
// is round(1 + 119 * 0.5) = round(60.5) = 61. A single-frame range or an empty strip gives lo. The
// last clamp keeps the rounded value inside the range.
std::int32_t timelineXToFrame(const Rect& strip, std::int32_t x) {
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    frameRange(lo, hi);
    if (hi <= lo || strip.right <= strip.left) return lo;
    const double width = std::max(static_cast<double>(strip.right) - strip.left, 1.0);
    const double t = std::clamp((static_cast<double>(x) - strip.left) / width, 0.0, 1.0);
    const double frame = std::round(lo + (static_cast<double>(hi) - lo) * t);  // halves away from zero
    return static_cast<std::int32_t>(std::clamp(frame, static_cast<double>(lo), static_cast<double>(hi)));
}

// Inverse mapping, truncated toward zero. With the same strip, frame 61 gives 60 / 119 * 240 + 8,
// which is about 129.0, so x is 129. In a single-frame range every frame sits at the strip's left
// edge.
std::int32_t timelineFrameToX(const Rect& strip, std::int32_t frame) {
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    frameRange(lo, hi);
    if (hi <= lo) return strip.left;
    const double f = std::clamp(frame, lo, hi);
    const double width = std::max(static_cast<double>(strip.right) - strip.left, 1.0);
    return static_cast<std::int32_t>((f - lo) / (static_cast<double>(hi) - lo) * width + strip.left);
}

// ===== hit test ==================================================================================

std::optional<TimelineKeyHit> timelineHitTestKey(Point point) {
    // Only the selected object's keys can be hit; with no selection nothing is.
    if (!timelineContainsPoint(point)) return std::nullopt;
    const SceneObject* object = findObjectById(appState.selectedObjectId);
    Rect area;
    Rect strip;
    if (!object || !usableKeyArea(area, strip)) return std::nullopt;
    const int dy = point.y - area.top;
    // A box test: the x distance and the y distance must each be under the tolerance.
    auto near = [&](std::int32_t frame, int row) {
        return std::abs(point.x - timelineFrameToX(strip, frame)) < kMarkerTolerance &&
               std::abs(dy - timelineMarkerCentreY(row)) < kMarkerTolerance;
    };
    // Works for both the camera and the light key types, which all sit on row 0.
    auto scanRowZero = [&](const auto& keys, KeyTrackKind kind) -> std::optional<TimelineKeyHit> {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (near(keys[i].frame, 0)) return TimelineKeyHit{kind, keys[i].id, keys[i].frame, 0, static_cast<int>(i)};
        }
        return std::nullopt;
    };
    // Camera or light keys live only on row 0, and transform keys only on rows 1 to 4, so these
    // scans never compete for the same marker.
    if (object->kind == ObjectKind::Camera) {
        if (auto hit = scanRowZero(object->cameraAnimation.keyframes, kCameraTrack)) return hit;
    } else if (object->kind == ObjectKind::Light) {
        if (auto hit = scanRowZero(object->lightAnimation.keyframes, kLightTrack)) return hit;
    }
    const auto& keys = object->transformAnimation.keyframes;
    // Each transform key has a marker on every row from 1 to 4. The row that was hit is reported
    // so that selecting the key can remember it.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (int row = 1; row <= 4; ++row) {
            if (near(keys[i].frame, row)) {
                return TimelineKeyHit{kTransformTrack, keys[i].id, keys[i].frame, row, static_cast<int>(i)};
            }
        }
    }
    return std::nullopt;
}

// ===== press =====================================================================================

bool timelineHandleMouseDown(WindowHandle window, Point point, bool doubleClick) {
    if (!timelineContainsPoint(point)) return false;
    Rect area;
    Rect strip;
    if (!usableKeyArea(area, strip)) return false;
    const int dy = point.y - area.top;
    // A press inside the five row bands selects that row. For example, dy 70 gives (70 - 24) / 22
    // = 2. A press above or below the bands keeps the previously selected row.
    if (dy >= kRowsTop && dy <= kRowsTop + 5 * kRowHeight - 1) {
        appState.timelineSelectedRow = std::clamp((dy - kRowsTop) / kRowHeight, 0, 4);
    }
    const std::int32_t frame = timelineXToFrame(strip, point.x);

    // The double-click scrubs first, so the key commands run with the current frame at the clicked
    // frame. Row 0 on a camera or light takes that object's own key; any other row or object kind
    // takes a transform key.
    if (doubleClick) {
        timelineScrubToFrame(frame, L"Timeline double-click");
        const SceneObject* object = findObjectById(appState.selectedObjectId);
        const bool rowZero = appState.timelineSelectedRow == 0;
        if (rowZero && object && object->kind == ObjectKind::Camera) {
            setCameraKey();
        } else if (rowZero && object && object->kind == ObjectKind::Light) {
            setLightKey();
        } else {
            setTransformKey();
        }
        return true;
    }

    const std::optional<TimelineKeyHit> hit = timelineHitTestKey(point);
    // A press on no key starts a scrub. The capture keeps move and release messages coming while
    // the cursor is outside the window.
    if (!hit) {
        appState.timelineScrubbing = true;
        appState.timelineKeyDragging = false;
        timelineScrubToFrame(frame, L"Timeline scrubbed");
        setCapture(window);
        if (appState.ui.mainWindow) invalidateRect(appState.ui.mainWindow, &appState.ui.regions.timelineRect, false);
        return true;
    }
    // A press on a key selects it first (which moves the current frame to it), then grabs it for
    // dragging.
    timelineSelectKey(*hit);
    appState.timelineScrubbing = false;
    appState.timelineKeyDragging = true;
    appState.timelineDragTrackKind = hit->trackKind;
    appState.timelineDragKeyId = hit->keyId;
    appState.timelineDragKeyIndex = hit->keyIndex;
    appState.timelineDragKeyStartFrame = hit->frame;
    appState.timelineDragUndoPushed = false;
    appState.timelineDragKeyMoved = false;
    const SceneObject* object = findObjectById(appState.selectedObjectId);
    // A locked object gets no snapshot. Its key is still grabbed, but timelineDragKeyToFrame then
    // refuses every move with a status text.
    if (object && !isEffectivelyLocked(*object)) {
        appState.timelineDragUndoPush = pushTentativeUndoSnapshot();
        appState.timelineDragUndoPushed = true;
    }
    setCapture(window);
    return true;
}

// ===== selection and drag ========================================================================

void timelineSelectKey(const TimelineKeyHit& hit) {
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return;
    appState.timelineSelectedRow = std::clamp(hit.row, 0, 4);
    for (const KeyTrackKind kind : {kTransformTrack, kCameraTrack, kLightTrack}) {
        // The other two tracks have their selected key cleared, so at most one track of the object
        // holds the selection.
        trackSelectedKeyId(*object, kind) = kind == hit.trackKind ? hit.keyId : std::wstring();
    }
    TimelineSettings& settings = appState.project.scene.timelineSettings;
    settings.currentFrame = hit.frame;
    normalizeTimelineSettings(settings);  // brings a key outside the range back into it
    refreshKeyframeInspector(object);
    // Poses the scene at the key's frame.
    showMovedFrame(poseAnimatedObjects(settings.currentFrame));
    setStatusText(L"\u25CF  Timeline key selected at frame " + formatInteger(hit.frame));
}

namespace {

// The stored index must still be in range and must still hold the grabbed id. If the track changed
// under the drag, the drag stops instead of moving a different key.
bool isGrabbedKeyAt(const SceneObject& object, KeyTrackKind kind, int index) {
    return index >= 0 && index < trackKeyCount(object, kind) &&
           getTrackKeyId(object, kind, index) == appState.timelineDragKeyId;
}

}  // namespace

void timelineDragKeyToFrame(std::int32_t frame) {
    SceneObject* object = findObjectById(appState.selectedObjectId);
    const KeyTrackKind kind = appState.timelineDragTrackKind;
    if (!object || kind == kNoTrack) return;
    if (isEffectivelyLocked(*object)) {
        return setStatusText(L"\u25CF  Timeline key drag blocked: selected object is locked");
    }
    if ((kind == kCameraTrack && object->kind != ObjectKind::Camera) ||
        (kind == kLightTrack && object->kind != ObjectKind::Light)) {
        return;
    }
    // Works on a normalised copy, so the live settings are not changed just to read the range.
    TimelineSettings range = appState.project.scene.timelineSettings;
    normalizeTimelineSettings(range);
    const std::int32_t f = clampInt(frame, range.frameStart, range.frameEnd);
    if (f < kMinKeyFrame || f > kMaxKeyFrame) {
        return setStatusText(L"\u25CF  Timeline key drag blocked: keys are limited to frames -100000 to 100000");
    }
    // The grabbed key itself, by the index it had at the grab (kept by every move): another key
    // that happens to carry the same id is never moved in its place.
    const int index = appState.timelineDragKeyIndex;
    if (!isGrabbedKeyAt(*object, kind, index)) return;
    // The grabbed key's own index is excluded, so dropping a key back on its own frame is not
    // blocked.
    if (isFrameUsedByOtherKey(*object, kind, f, index)) {
        return setStatusText(L"\u25CF  Timeline key drag blocked: another key already uses frame " + formatInteger(f));
    }
    // Moving to the key's present frame changes nothing: the index is refreshed and the function
    // returns before any unsaved mark or status text.
    const bool moved = getTrackKeyFrame(*object, kind, index) != f;
    if (moved) {
        // The moved key gets an id that is unique in its track. Both the track's selected id and
        // the drag id follow it, so the next move finds the key again.
        const std::wstring newId = makeUniqueKeyId(*object, kind, f, index);
        editTrackKey(*object, kind, index, [&](auto& key) {
            key.frame = f;
            key.id = newId;
        });
        trackSelectedKeyId(*object, kind) = newId;
        appState.timelineDragKeyId = newId;
    }
    // The frame is read before normalising, because normalising can reorder the track and
    // invalidate the index.
    const std::int32_t keyFrame = getTrackKeyFrame(*object, kind, index);
    normalizeKeyTrack(*object, kind);
    // One key per frame after the normal form, so the frame finds the grabbed key again.
    appState.timelineDragKeyIndex = findTrackKeyAtFrame(*object, kind, keyFrame);
    if (!moved) return;

    // Setting the moved flag makes the release keep the snapshot. The current frame is set
    // directly, with no commit; the unsaved mark comes from setDirty.
    appState.timelineDragKeyMoved = true;
    appState.project.scene.timelineSettings.currentFrame = f;
    const bool posed = poseAnimatedObjects(f);
    refreshKeyframeInspector(object);
    setDirty(true);
    showMovedFrame(posed);
    setStatusText(L"\u25CF  Timeline key moved to frame " + formatInteger(f));
}

// ===== move, release and capture =================================================================

bool timelineHandleMouseMove(Point point) {
    // Returns true even when the area is unusable, so a move during a scrub or drag is still
    // treated as handled.
    if (!appState.timelineScrubbing && !appState.timelineKeyDragging) return false;
    Rect area;
    Rect strip;
    if (!usableKeyArea(area, strip)) return true;
    const std::int32_t frame = timelineXToFrame(strip, point.x);
    if (appState.timelineKeyDragging) {
        timelineDragKeyToFrame(frame);
    } else {
        timelineScrubToFrame(frame, L"Timeline scrubbed");
    }
    return true;
}

bool timelineHandleMouseUp(WindowHandle window) {
    if (!appState.timelineScrubbing && !appState.timelineKeyDragging) return false;
    // The cancel must come before clearDragState, because it reads the very flags that
    // clearDragState resets.
    cancelUnmovedGrab();
    // The capture is released only when this window holds it.
    if (getCapture() == window) releaseCapture();
    clearDragState();
    // Rewrites the panel's texts and fields from the state left by the scrub or drag.
    refreshTimelinePanel();
    return true;
}

void timelineHandleCaptureLost() {
    if (!appState.timelineScrubbing && !appState.timelineKeyDragging) return;
    // The same cancel-then-clear order as a release, but the capture is already gone and the panel
    // is not refreshed.
    cancelUnmovedGrab();
    clearDragState();
}

}  // namespace bh
