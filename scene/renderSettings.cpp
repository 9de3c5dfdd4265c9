/*
 * Puts render settings in normal form: an unknown source becomes "Camera" and each output side is
 * clamped.
 */
#include "scene/renderSettings.h"

namespace bh {

bool isCameraRenderSource(const std::wstring& source) {
    return source == L"Camera" || source == L"ActiveCamera";
}

void normalizeRenderSettings(RenderSettings& settings) {
    if (!isCameraRenderSource(settings.source) && settings.source != L"Viewport") {
        settings.source = L"Camera";
    }
    // A width of 0 becomes 64 and 10000 becomes 4096.
    auto clampSide = [](std::int32_t v) { return v < 64 ? 64 : (v > 4096 ? 4096 : v); };
    settings.outputWidth = clampSide(settings.outputWidth);
    settings.outputHeight = clampSide(settings.outputHeight);
}

}  // namespace bh
