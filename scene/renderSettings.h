// The normal form of the scene's still-render settings: a known source and an output size of
// 64..4096 on each side. Applied by loads, undo restores and the still render. Pure.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// True when the source is exactly "Camera" or "ActiveCamera".
bool isCameraRenderSource(const std::wstring& source);

// A source other than "Camera", "ActiveCamera" or "Viewport" becomes "Camera"; width and height
// are clamped to 64..4096.
void normalizeRenderSettings(RenderSettings& settings);

}  // namespace bh
