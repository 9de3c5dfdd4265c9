// What the viewport's filled faces take from the materials: the slot a face is drawn with, the
// alpha cut-out, and the blend of a face's shaded colour with the slot's colour map, sampled
// nearest from the preview cache's 64 x 64 grid (faces without authored UVs get a box
// projection). Colours are 0x00BBGGRR. Reads the scene's shading mode and the preview cache;
// changes nothing in the document. The viewport's face loop over them is viewport/faceFills.h.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/handles.h"
#include "scene/documentRecords.h"
#include "scene/uiRecords.h"
#include "scene/vectorMath.h"

namespace bh {

// A face whose alpha coverage is below this is not drawn.
constexpr double kAlphaCutCoverage = 0.88;
// A sample is opaque when its Rec. 709 luma is at least this.
constexpr double kAlphaOpaqueLuma = 0.42;
constexpr double kTextureWrapCeiling = 0.999999;
constexpr ColorRef kTextureFallbackColor = 0x808080;

// The material a face is drawn with: the base material without slots; otherwise the slot of the
// face's materialIndex (the active slot when faceIndex names no face); slot 0 for an index out of
// range. The reference is valid while the object is unchanged.
const Material& resolveFaceMaterial(const SceneObject& object, std::int32_t faceIndex);

// The fractional part of x in [0, 0.999999]; 0 for NaN and infinities.
double wrapTextureCoordinate(double x);

// Box projection dropping the normal's dominant axis (ties: Y, then X), scaled 1.35 and shifted
// 0.5, unwrapped: the coordinates faces without authored UVs get (the glTF export writes them).
Vec2 projectTextureUv(const Vec3& point, const Vec3& normal);
// projectTextureUv with each coordinate wrapped, as the viewport samples it.
Vec2 generateTextureUv(const Vec3& point, const Vec3& normal);

// The nearest grid sample (v runs upward); grey 0x808080 without samples.
ColorRef sampleTextureColor(const TexturePreviewEntry& entry, double u, double v);

// The preview entry of the material's enabled "alpha" map when it was found, decoded and holds
// samples; else null. May load it into the cache. The pointer is valid until the next lookup.
const TexturePreviewEntry* findAlphaTexturePreview(const Material& material);

// The opaque fraction of a face under the material's alpha map: 1.0 without one; 16 samples over
// the UV rectangle with hasUvRectangle, else one sample at the UV (or the generated UV).
double computeAlphaCoverage(const Material& material, const Vec3& point, const Vec3& normal,
                            const std::optional<Vec2>& uv, bool hasUvRectangle, const Vec2& uvMin, const Vec2& uvMax);

// Outside Wireframe, with an alpha preview, coverage below 0.88: the face is not drawn. The InMode
// form takes the shading mode; the other reads the scene's.
bool isFaceAlphaCutInMode(ShadingMode mode, const Material& material, const Vec3& point, const Vec3& normal,
                          const std::optional<Vec2>& uv, bool hasUvRectangle, const Vec2& uvMin, const Vec2& uvMax);
bool isFaceAlphaCut(const Material& material, const Vec3& point, const Vec3& normal, const std::optional<Vec2>& uv,
                    bool hasUvRectangle, const Vec2& uvMin, const Vec2& uvMax);

// The shaded colour blended with the material's decoded colour map (the texel first tinted toward
// the material colour, both mixes by blendColor of chrome/chromeColor.h); unchanged in Wireframe
// or without a decoded colour map. The InMode form takes the shading mode; the other reads the
// scene's.
ColorRef shadeWithColorTextureInMode(ShadingMode mode, const Material& material, const Vec3& point,
                                     const Vec3& normal, ColorRef shaded, bool selected,
                                     const std::optional<Vec2>& uv);
ColorRef shadeWithColorTexture(const Material& material, const Vec3& point, const Vec3& normal, ColorRef shaded,
                               bool selected, const std::optional<Vec2>& uv);

// A Mesh, Text or Curve with an enabled texture map in some slot but no authored UVs. Normalises
// the object's slots.
bool usesGeneratedTextureUvs(SceneObject& object);

}  // namespace bh
