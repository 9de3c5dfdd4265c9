// Reads a project file's text into a complete, repaired Project: the document, scene and object
// fields found by key, each object's sections, a rebuilt main collection, then the load repairs
// and the upgrade of old files. A tolerant field extractor: it never stops half-way; it either
// returns a usable project or says the text held no object. Pure: no application state, no disk
// access beyond the texture existence checks of the map normal form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "project/jsonText.h"
#include "scene/documentRecords.h"

namespace bh {

// Objects read from one file, however small; a larger file may hold more (see
// computeProjectObjectCap). Objects past the cap are not read, and the caller tells the user so.
constexpr std::size_t kMaxProjectObjects = 10000;
// The file bytes that buy the reader one more object beyond kMaxProjectObjects. The writer never
// spends fewer on an object (about 5 KB with its material slot and tracks), so every file it
// wrote is read back whole, while the reader's memory stays linear in the file's size.
constexpr std::size_t kMinProjectObjectBytes = 4096;

// The most objects read from a text of that many bytes: kMaxProjectObjects, or one per
// kMinProjectObjectBytes when that is more.
std::size_t computeProjectObjectCap(std::size_t textBytes);

struct ProjectReadResult {
    Project project;               // complete only when usable
    bool usable = false;           // the text held at least one object
    bool objectListClosed = true;  // false when the text ends inside the object list
    bool objectsCapped = false;    // more objects than the text's cap; the rest were not read
};

// The whole text read and repaired; ends with the repairs of finishProjectLoad (the tracks,
// which their readers leave in normal form, are not normalised a second time).
ProjectReadResult readProjectJson(std::string_view text);

// One element of "objects" read as readProjectJson reads it (before the repairs of
// finishProjectLoad), each key found by the keyed readers; through objectText's index when it has
// one.
SceneObject readProjectObject(JsonView objectText);

// The element of "objects" whose opening brace is text[start], read front to back in the
// writer's own layout, which is how readProjectJson reads a saved file: the same object as
// readProjectObject makes of its text, with outClose at its closing brace. Absent when the text
// departs from that layout anywhere in the object (readProjectJson then reads it the other way).
std::optional<SceneObject> readProjectObjectInLayout(std::string_view text, std::size_t start, std::size_t& outClose);

// The repairs after a read: every object's normal forms and mesh guard, the upgrade of
// modifiers from files before schema 4700, the active camera, the scene settings, a focus object
// that no longer exists, and the phase and schema numbers of this version.
void finishProjectLoad(Project& project, std::int32_t schema);

}  // namespace bh
