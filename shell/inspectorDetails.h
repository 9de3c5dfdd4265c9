// The inspector's Details text: one read-only multi-line description of the editor state and the
// selected object, built part by part in a fixed order. Every subsystem adds its part here as one
// call at its place in buildInspectorDetailsText. Reads the application state; changes nothing.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// The whole Details text for the selected object.
std::wstring buildInspectorDetailsText(const SceneObject& object);

}  // namespace bh
