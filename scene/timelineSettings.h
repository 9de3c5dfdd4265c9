// The normal form of the scene's timeline settings: a valid frame range that holds the current
// frame and a bounded frame rate. Applied by the timeline commands and loads. Pure.
#pragma once

#include "scene/documentRecords.h"

namespace bh {

// Fills an empty schema and bridge mode; start 0..999999; end 1..1000000 and after the start;
// the current frame within the range; fps 1..240 (a NaN takes 24).
void normalizeTimelineSettings(TimelineSettings& settings);

}  // namespace bh
