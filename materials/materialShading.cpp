// Sections: face material · coordinates and samples · alpha cut-out · colour map · face loop
#include "materials/materialShading.h"

#include <algorithm>
#include <cmath>

#include "chrome/chromeColor.h"
#include "materials/textureCache.h"
#include "materials/texturePaths.h"
#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

// Returns the first texture map whose channel equals the given name exactly, or null. A later map
// with the same channel is never reached. The pointer stays valid only while the material's map
// list is unchanged.
const TextureMap* findChannelMap(const Material& material, const wchar_t* channel) {
    for (const TextureMap& map : material.textureMaps) {
        if (map.channel == channel) return &map;
    }
    return nullptr;
}

// The shading mode stored with the scene. The wrappers without "InMode" pass it on, so their
// results follow the current document.
ShadingMode sceneShadingMode() { return appState.project.scene.viewportShadingMode; }

// Clamped in double before the conversion, so no value is out of range for the integer.
int clampToIndex(double value, int count) { return int(std::clamp(std::floor(value), 0.0, double(count - 1))); }

}  // namespace

// ===== face material =============================================================================

const Material& resolveFaceMaterial(const SceneObject& object, std::int32_t faceIndex) {
    const std::vector<Material>& slots = object.materialSlots;
    if (slots.empty()) return object.material;
    // The active slot is the fallback when faceIndex is negative or past the face list. With no
    // faces, every call lands here.
    std::int32_t index = object.activeSlotIndex;
    const std::vector<MeshFace>& faces = object.meshData.faces;
    if (faceIndex >= 0 && static_cast<std::size_t>(faceIndex) < faces.size()) {
        index = faces[static_cast<std::size_t>(faceIndex)].materialIndex;
    }
    // The fallback for a bad index is slot 0, not the active slot. With 3 slots, a face whose
    // materialIndex is 5 or -1 draws with slot 0. An out-of-range activeSlotIndex ends up on slot
    // 0 the same way.
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) index = 0;
    return slots[static_cast<std::size_t>(index)];
}

// ===== coordinates and samples ===================================================================

double wrapTextureCoordinate(double x) {
    // floor would carry NaN or infinity into the result, so non-finite input maps to 0.
    if (!std::isfinite(x)) return 0.0;
    // Negative inputs wrap forward: -0.25 - floor(-0.25) = -0.25 + 1 = 0.75.
    double f = x - std::floor(x);
    if (f < 0.0) f += 1.0;
    // For a tiny negative x such as -1e-20, x - (-1) rounds to exactly 1.0 in double. The ceiling
    // keeps the result below 1, so u * width never reaches width.
    return std::clamp(f, 0.0, kTextureWrapCeiling);
}

Vec2 projectTextureUv(const Vec3& point, const Vec3& normal) {
    const Vec3 n = normalizeVec3(normal);
    const double ax = std::fabs(n.x);
    const double ay = std::fabs(n.y);
    const double az = std::fabs(n.z);
    double s = point.x;
    double t = point.y;
    // The Y test comes first, so it wins ties. A Y-dominant normal maps with (x, z), an X-dominant
    // one with (z, y), and anything else with (x, y). For example, normal (0,1,0) at point (0.2,
    // 5, -0.4) gives (0.77, -0.04); generateTextureUv wraps that to (0.77, 0.96).
    if (ay >= ax && ay >= az) {
        t = point.z;
    } else if (ax >= ay && ax >= az) {
        s = point.z;
    }
    return Vec2{s * 1.35 + 0.5, t * 1.35 + 0.5};
}

Vec2 generateTextureUv(const Vec3& point, const Vec3& normal) {
    const Vec2 uv = projectTextureUv(point, normal);
    return Vec2{wrapTextureCoordinate(uv.x), wrapTextureCoordinate(uv.y)};
}

ColorRef sampleTextureColor(const TexturePreviewEntry& entry, double u, double v) {
    const int width = entry.sampleWidth;
    const int height = entry.sampleHeight;
    if (width < 1 || height < 1 || entry.pixels.empty()) return kTextureFallbackColor;
    // Column is floor(u * width) held in 0..width-1. With width 64, u = 0.5 gives column 32.
    const int x = clampToIndex(wrapTextureCoordinate(u) * width, width);
    // v is flipped so that v = 0 is the last row. With height 64, v = 0.25 gives 64 * 0.75 = 48. v
    // = 0 gives 64, which is held to row 63.
    const int y = clampToIndex(height * (1.0 - wrapTextureCoordinate(v)), height);
    // Pixels are read row-major, width samples per row.
    const std::size_t index = std::size_t(x) + std::size_t(y) * std::size_t(width);
    // Covers a pixel buffer shorter than width * height.
    if (index >= entry.pixels.size()) return kTextureFallbackColor;
    return entry.pixels[index];
}

// ===== alpha cut-out =============================================================================

const TexturePreviewEntry* findAlphaTexturePreview(const Material& material) {
    const TextureMap* map = findChannelMap(material, L"alpha");
    // A map without a path is never looked up in the preview cache.
    if (!map || !hasTexturePath(*map)) return nullptr;
    const TexturePreviewEntry* entry = getTexturePreview(*map);
    // A missing file or a failed decode counts as no alpha map, which gives full coverage.
    if (!entry || !entry->exists || !entry->decoded || entry->pixels.empty()) return nullptr;
    return entry;
}

double computeAlphaCoverage(const Material& material, const Vec3& point, const Vec3& normal,
                            const std::optional<Vec2>& uv, bool hasUvRectangle, const Vec2& uvMin, const Vec2& uvMax) {
    const TexturePreviewEntry* entry = findAlphaTexturePreview(material);
    if (!entry) return 1.0;
    int opaque = 0;
    int samples = 0;
    auto take = [&](double u, double v) {
        const ColorRef c = sampleTextureColor(*entry, u, v);
        // The sample's brightness is its opacity. The grey fallback 0x808080 has luma 128/255 ≈
        // 0.50, which is at least 0.42, so it counts as opaque.
        const double luma =
            std::clamp((0.2126 * getRValue(c) + 0.7152 * getGValue(c) + 0.0722 * getBValue(c)) / 255.0, 0.0, 1.0);
        if (luma >= kAlphaOpaqueLuma) ++opaque;
        ++samples;
    };
    if (hasUvRectangle) {
        // Taking min and max lets a rectangle with swapped corners sample the same points.
        const double uLow = std::min(uvMin.x, uvMax.x);
        const double uHigh = std::max(uvMin.x, uvMax.x);
        const double vLow = std::min(uvMin.y, uvMax.y);
        const double vHigh = std::max(uvMin.y, uvMax.y);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Samples sit at the centres of a 4 x 4 grid of cells. Over u 0..1 the columns are
                // at 0.125, 0.375, 0.625 and 0.875. If 14 of 16 samples are opaque, coverage is
                // 0.875, below 0.88, so the face is cut; 15 of 16 gives 0.9375 and keeps it. A
                // single UV sample yields only 0 or 1.
                take(uLow + (j + 0.5) * 0.25 * (uHigh - uLow), vLow + (i + 0.5) * 0.25 * (vHigh - vLow));
            }
        }
    } else {
        const Vec2 at = uv ? *uv : generateTextureUv(point, normal);
        take(at.x, at.y);
    }
    if (samples == 0) return 1.0;
    return std::clamp(double(opaque) / double(samples), 0.0, 1.0);
}

// Without an alpha preview the coverage is 1.0, which is never cut.
bool isFaceAlphaCutInMode(ShadingMode mode, const Material& material, const Vec3& point, const Vec3& normal,
                          const std::optional<Vec2>& uv, bool hasUvRectangle, const Vec2& uvMin, const Vec2& uvMax) {
    // Wireframe returns before the alpha preview is even looked up.
    if (mode == ShadingMode::Wireframe) return false;
    return computeAlphaCoverage(material, point, normal, uv, hasUvRectangle, uvMin, uvMax) < kAlphaCutCoverage;
}

bool isFaceAlphaCut(const Material& material, const Vec3& point, const Vec3& normal, const std::optional<Vec2>& uv,
                    bool hasUvRectangle, const Vec2& uvMin, const Vec2& uvMax) {
    return isFaceAlphaCutInMode(sceneShadingMode(), material, point, normal, uv, hasUvRectangle, uvMin, uvMax);
}

// ===== colour map ================================================================================

ColorRef shadeWithColorTextureInMode(ShadingMode mode, const Material& material, const Vec3& point,
                                     const Vec3& normal, ColorRef shaded, bool selected,
                                     const std::optional<Vec2>& uv) {
    if (mode == ShadingMode::Wireframe) return shaded;
    const TextureMap* map = findChannelMap(material, L"color");
    if (!map || !hasTexturePath(*map)) return shaded;
    const TexturePreviewEntry* entry = getTexturePreview(*map);
    if (!entry || !entry->exists || !entry->decoded || entry->pixels.empty()) return shaded;
    const Vec2 at = uv ? *uv : generateTextureUv(point, normal);
    const ColorRef texel = sampleTextureColor(*entry, at.x, at.y);
    // Each channel is clamped to 0..255 before packing, so an out-of-range component cannot spill
    // into a neighbouring byte of the 0x00BBGGRR value.
    const ColorRef materialColor =
        rgb(std::clamp(material.r, 0, 255), std::clamp(material.g, 0, 255), std::clamp(material.b, 0, 255));
    // The tint fraction is 0.08 for an authored UV and 0.16 for a generated one.
    const ColorRef tinted = blendColor(texel, materialColor, uv ? 0.08 : 0.16);
    // Selection overrides the UV case: a selected face always gets 0.48. Unselected faces get 0.72
    // with an authored UV and 0.62 with a generated one.
    const double k = selected ? 0.48 : (uv ? 0.72 : 0.62);
    return blendColor(shaded, tinted, k);
}

ColorRef shadeWithColorTexture(const Material& material, const Vec3& point, const Vec3& normal, ColorRef shaded,
                               bool selected, const std::optional<Vec2>& uv) {
    return shadeWithColorTextureInMode(sceneShadingMode(), material, point, normal, shaded, selected, uv);
}

bool usesGeneratedTextureUvs(SceneObject& object) {
    // Slots are normalised even when the kind check below rejects the object.
    normalizeMaterialSlots(object);
    if (object.kind != ObjectKind::Mesh && object.kind != ObjectKind::Text && object.kind != ObjectKind::Curve)
        return false;
    // Authored UVs take precedence only when they are flagged valid and also present.
    if (object.meshData.uvsValid && !object.meshData.uvs.empty()) return false;
    for (Material& slot : object.materialSlots) {
        // Maps are normalised in place slot by slot. The loop stops at the first map with a path,
        // so slots after that one are left unnormalised.
        normalizeTextureMaps(slot);
        for (const TextureMap& map : slot.textureMaps) {
            if (hasTexturePath(map)) return true;
        }
    }
    return false;
}

}  // namespace bh
