// The two texts of a viewport shading mode: the key the project file stores and the name the
// inspector and the viewport HUD show. Pure; used by the project files and the viewport.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// "Wireframe", "Solid", "MaterialPreview", or "Lit" for Lit and any other value.
std::wstring shadingModeKey(ShadingMode mode);

// "Wireframe", "Solid", "Material Preview", or "Lit" for Lit and any other value.
std::wstring shadingModeName(ShadingMode mode);

}  // namespace bh
