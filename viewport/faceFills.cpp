/*
 * Computes one FaceFill per polygon, in polygon order. Wireframe marks every face not drawn. In
 * the other modes each face's material is resolved from its slot and tested for an alpha cut-out;
 * a face that survives is shaded for the mode and then blended with its colour texture.
 */
#include "viewport/faceFills.h"

#include <optional>

#include "materials/materialShading.h"
#include "materials/textureCache.h"
#include "viewport/faceShading.h"
#include "viewport/meshPolygons.h"

namespace bh {

void fillMaterialFaceFills(const SceneObject& object, const std::vector<DrawPolygon>& polygons, ShadingMode mode,
                           const SceneLighting& lighting, bool selected, std::vector<FaceFill>& outFills) {
    // Resets every entry to drawn with colour 0, so outFills matches polygons in size and order
    // and keeps nothing from an earlier call.
    outFills.assign(polygons.size(), FaceFill{});
    if (mode == ShadingMode::Wireframe) {
        for (FaceFill& fill : outFills) fill.drawn = false;
        return;
    }
    // Held across the whole loop, so every face's texture lookups share one probe scope.
    const TextureProbeScope probeOncePerFile;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const DrawPolygon& poly = polygons[i];
        const Material& material = resolveFaceMaterial(object, poly.faceIndex);
        const std::optional<Vec2> uv = poly.hasUvs ? std::optional<Vec2>(poly.uvCenter) : std::nullopt;
        if (isFaceAlphaCutInMode(mode, material, poly.localCentroid, poly.localNormal, uv, poly.hasUvArea,
                                 poly.uvMin, poly.uvMax)) {
            // A cut face keeps colour 0, which callers ignore because it is not drawn.
            outFills[i].drawn = false;
            continue;
        }
        const ColorRef shaded = shadeFaceColor(mode, material, lighting, poly.worldCentroid, poly.worldNormal, selected);
        outFills[i].color = shadeWithColorTextureInMode(mode, material, poly.localCentroid, poly.localNormal,
                                                        shaded, selected, uv);
    }
}

}  // namespace bh
