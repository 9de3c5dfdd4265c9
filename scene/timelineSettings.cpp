#include "scene/timelineSettings.h"

#include <cmath>

#include "scene/fieldClamp.h"

namespace bh {

void normalizeTimelineSettings(TimelineSettings& settings) {
    if (settings.schema.empty()) settings.schema = L"timeline-bridge-v1";
    if (settings.bridgeMode.empty()) settings.bridgeMode = L"Scene3D";
    settings.frameStart = clampInt(settings.frameStart, 0, 999999);
    settings.frameEnd = clampInt(settings.frameEnd, 1, 1000000);
    if (settings.frameEnd <= settings.frameStart) settings.frameEnd = settings.frameStart + 1;
    settings.currentFrame = clampInt(settings.currentFrame, settings.frameStart, settings.frameEnd);
    // The rate divides frame counts into seconds and is drawn; a NaN would spread through both.
    if (std::isnan(settings.fps)) settings.fps = TimelineSettings().fps;
    if (settings.fps < 1.0) settings.fps = 1.0;
    if (settings.fps > 240.0) settings.fps = 240.0;
}

}  // namespace bh
