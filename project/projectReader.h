// Reads a project file's text into a complete, repaired Project: the document, scene and object
// fields found by key, each object's sections, a rebuilt main collection, then the load repairs
// and the upgrade of old files. A tolerant field extractor: it never stops half-way; it either
// returns a usable project or says the text held no object. Pure: no application state, no disk
// access beyond the texture existence checks of the map normal form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scene/documentRecords.h"

namespace bh {

// Objects read from one file; later ones are not read, and the caller tells the user so.
constexpr std::size_t kMaxProjectObjects = 10000;

struct ProjectReadResult {
    Project project;               // complete only when usable
    bool usable = false;           // the text held at least one object
    bool objectListClosed = true;  // false when the text ends inside the object list
    bool objectsCapped = false;    // more than kMaxProjectObjects objects; the rest were not read
};

// The whole text read and repaired; calls finishProjectLoad as its last step.
ProjectReadResult readProjectJson(std::string_view text);

// The repairs after a read: every object's normal forms and mesh guard, the upgrade of
// modifiers from files before schema 4700, the active camera, the scene settings, a focus object
// that no longer exists, and the phase and schema numbers of this version.
void finishProjectLoad(Project& project, std::int32_t schema);

}  // namespace bh
