// The mouse in the timeline panel's key area: mapping between pixels and frames, the key under
// the cursor, and the click (select and grab a key, or scrub), the key drag, the double-click
// (key the selected object there) and the end of a drag. The main window's procedure routes its
// mouse messages here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "animation/keyLookup.h"
#include "platform/handles.h"

namespace bh {

// The key under the cursor.
struct TimelineKeyHit {
    KeyTrackKind trackKind = kNoTrack;  // 1 transform, 2 camera, 3 light
    std::wstring keyId;
    std::int32_t frame = 0;
    std::int32_t row = 0;   // 0 camera or light keys; 1-4 the transform row that was hit
    int keyIndex = -1;      // the key's index in its track
};

// The frame strip: the key area inset by 8, 4, 8 and 8 pixels; frames map onto its x extent.
Rect timelineFrameStrip(const Rect& keyArea);

// The centre of row r's markers, relative to the key area's top.
constexpr int timelineMarkerCentreY(int row) { return 35 + 22 * row; }

// True when the panel is shown, its key area is not empty and holds the point.
bool timelineContainsPoint(Point point);

// The frame under x (rounded half away from zero), within the range; positions outside the
// strip give its first or last frame.
std::int32_t timelineXToFrame(const Rect& strip, std::int32_t x);
// The x of a frame; frames outside the range sit at the strip's nearer end.
std::int32_t timelineFrameToX(const Rect& strip, std::int32_t frame);

// The selected object's key whose marker lies within 8 pixels of the point; the first key in
// track order wins where markers overlap.
std::optional<TimelineKeyHit> timelineHitTestKey(Point point);

// A press (or double-click) in the main window; true when the point was the timeline's.
bool timelineHandleMouseDown(WindowHandle window, Point point, bool doubleClick);
// A mouse move in the main window; true while a scrub or key drag runs.
bool timelineHandleMouseMove(Point point);
// The left button's release in the main window; true when it ended a scrub or key drag.
bool timelineHandleMouseUp(WindowHandle window);
// The main window lost the mouse capture: a running scrub or drag ends where it is.
void timelineHandleCaptureLost();

// Makes the hit key its track's selected key and moves the current frame to it (no undo step).
void timelineSelectKey(const TimelineKeyHit& hit);

// Moves the grabbed key to the frame, unless its object is locked, the frame holds another key
// of the track or lies beyond the key frame limit.
void timelineDragKeyToFrame(std::int32_t frame);

}  // namespace bh
