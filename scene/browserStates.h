// The normal forms of the preset and capsule browser states saved with the scene: known category
// names, filled-in selections and statuses as bounded single lines. Applied by loads and the
// browser commands. Pure; the selections are not checked against the built-in tables here.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// "Starter", "Material", "Lighting", "Camera", "Animation" are kept; anything else is "All".
std::wstring normalizePresetCategory(const std::wstring& category);

// "Object Kit", "Workflow", "Starter", "Material", "Lighting", "Experimental" are kept;
// anything else is "All".
std::wstring normalizeCapsuleCategory(const std::wstring& category);

void normalizePresetBrowserState(PresetBrowserState& state);
void normalizeCapsuleBrowserState(CapsuleBrowserState& state);

}  // namespace bh
