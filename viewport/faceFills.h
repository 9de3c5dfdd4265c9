// The viewport's face loop: the fill of each polygon of a mesh as the filled shading modes draw
// it, from the face's material slot (materials/materialShading.h: alpha cut-out, colour map) and
// the mode's face shading. Called by the mesh drawing and its paint caches; changes nothing.
#pragma once

#include <vector>

#include "platform/handles.h"
#include "scene/documentRecords.h"
#include "scene/uiRecords.h"

namespace bh {

struct DrawPolygon;
struct SceneLighting;

// One face as the viewport fills it: not drawn when its alpha map cuts it away.
struct FaceFill {
    bool drawn = true;
    ColorRef color = 0;
};

// The fills of a mesh's polygons, in their order: each face shaded in the mode (shadeFaceColor)
// with its own slot, cut out by the slot's alpha map and blended with its colour map. Each
// texture file is looked at once per call. Wireframe fills nothing (every face not drawn).
void fillMaterialFaceFills(const SceneObject& object, const std::vector<DrawPolygon>& polygons, ShadingMode mode,
                           const SceneLighting& lighting, bool selected, std::vector<FaceFill>& outFills);

}  // namespace bh
