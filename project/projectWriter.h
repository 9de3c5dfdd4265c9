// Writes the open project as the project file's JSON text: the document, the scene with its
// settings blocks, the collections and every object with all of its sections. Reads the project
// and never changes it (the normal forms it applies work on copies); it cannot fail. Called by
// Save and by tests; no file access except the texture existence checks of the map normal form.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// The whole document as UTF-8 text with LF line ends. activeModifierIndex is the editor's active
// modifier index, which every object's modifier block records clamped to its own stack.
std::string writeProjectJson(const Project& project, std::int32_t activeModifierIndex);

// The one-line settings objects of the scene, each from a normalised copy.
std::string writeTimelineSettingsJson(const TimelineSettings& settings);
std::string writePresetBrowserJson(const PresetBrowserState& state);
std::string writeCapsuleBrowserJson(const CapsuleBrowserState& state);

// The members of one element of "objects" at six spaces, between "    {" and "    }".
std::string writeObjectJson(const SceneObject& object, std::int32_t activeModifierIndex);

}  // namespace bh
