/*
 * Converts the glTF materials array into Material records on the document, and ties their texture
 * references to the indexed images as texture maps. importGltfMaterials reads each entry's PBR
 * factors, emission, alpha mode and texture infos. addTextureInfo and addGltfTextureMap resolve a
 * texture index through document.textures into document.images, so the index must be built first.
 * What the material model cannot carry (other UV sets, texture transforms) becomes warnings, and
 * counters on the document record what was mapped. Without a materials array, one default material
 * is added.
 */
#include "exchange/gltfMaterials.h"

#include <algorithm>
#include <cmath>

#include "materials/materialSlotCommands.h"
#include "materials/texturePaths.h"
#include "scene/numberText.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

void setGltfCapsuleTexts(Material& material) {
    material.capsuleId = L"phase65-gltf-material";
    material.capsuleLabel = L"glTF Material Import";
    material.capsuleNote =
        L"Imported from glTF/GLB material metadata. Phase 65.4 preserves texture slots as staged metadata and defers image decode.";
}

// Example: 0.5 scales to 127.5 and rounds to 128. NaN and negative factors give 0, and factors
// above 1 give 255.
std::int32_t colorByte(double factor) {
    const double scaled = std::round(factor * 255.0);  // halves away from zero
    if (!(scaled > 0.0)) return 0;
    return scaled > 255.0 ? 255 : static_cast<std::int32_t>(scaled);
}

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// Maps the texture of the info object to the channel and says what of the reference is lost:
// meshes bring one UV set (TEXCOORD_0), and texture transforms are not read.
void addTextureInfo(Material& material, const std::wstring& channelKey, const JsonTree& json, JsonRef info,
                    GltfImportDocument& document) {
    // Returns before any warning when the index does not resolve to an image, so an absent or
    // broken info object adds nothing.
    if (!addGltfTextureMap(material, channelKey, readJsonInt(json, info, "index", -1), document)) return;
    const JsonRef transform = findJsonObject(json, findJsonObject(json, info, "extensions"), "KHR_texture_transform");
    // glTF 2.0: a transform's own texCoord overrides the texture info's.
    const std::int32_t uvSet = readJsonInt(json, transform, "texCoord", readJsonInt(json, info, "texCoord", 0));
    if (uvSet != 0) {
        addGltfWarning(document, L"Texture uses UV set " + formatInteger(uvSet) +
                                     L", which is not imported; it is mapped with the first UV set: " + material.name);
    }
    if (transform != kNoJson) {
        addGltfWarning(document, L"Texture transform (KHR_texture_transform) is not imported; the texture is mapped untransformed: " +
                                     material.name);
    }
}

// The path a texture map stores for an external image: relative to the project when the file
// lies inside the project's folder, else absolute, so that it resolves from the project.
std::wstring externalTexturePath(const GltfImportImage& image, bool& outRelative) {
    std::error_code ec;
    // If absolute fails, the resolved path is used as written, without normalizing.
    const std::filesystem::path absolute = std::filesystem::absolute(makeFileSystemPath(image.resolvedPath), ec);
    const std::wstring full = pathToWide(ec ? makeFileSystemPath(image.resolvedPath) : absolute.lexically_normal());
    return makeProjectRelativePath(full, outRelative);
}

}  // namespace

Material makeGltfDefaultMaterial() {
    Material material = makeImportDefaultMaterial();
    material.name = L"Imported glTF Default";
    material.capsuleId = L"phase65-gltf-material";
    material.capsuleLabel = L"glTF Material Import";
    material.capsuleNote = L"Default material created because the imported glTF/GLB had no material array.";
    return material;
}

bool addGltfTextureMap(Material& material, const std::wstring& channelKey, std::int32_t textureIndex,
                       GltfImportDocument& document) {
    // The texture index must fall inside textures, then its source inside images; if either does
    // not, nothing is mapped or counted and the result is false.
    if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= document.textures.size()) return false;
    const std::int32_t imageIndex = document.textures[static_cast<std::size_t>(textureIndex)];
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= document.images.size()) return false;
    const GltfImportImage& image = document.images[static_cast<std::size_t>(imageIndex)];

    normalizeTextureMaps(material);
    auto it = std::find_if(material.textureMaps.begin(), material.textureMaps.end(),
                           [&](const TextureMap& map) { return map.channel == channelKey; });
    // There is one map per channel: an existing map is overwritten, otherwise one is appended, so
    // a second texture on the same channel replaces the first.
    if (it == material.textureMaps.end()) {
        TextureMap added;
        added.channel = channelKey;
        material.textureMaps.push_back(added);
        it = material.textureMaps.end() - 1;
    }
    TextureMap& map = *it;
    map.channel = channelKey;
    map.enabled = true;
    bool relative = false;
    // External images store a file path, relative when it lies inside the project; all other
    // images keep their uri text.
    map.path = image.external ? externalTexturePath(image, relative) : normalizePathText(image.uri);
    map.relative = relative;
    map.missing = image.external && image.missing;
    map.colorSpace = defaultTextureColorSpace(channelKey);
    map.sourceKind = !image.sourceKind.empty() ? image.sourceKind : (image.external ? L"external" : L"metadata-only");
    map.mimeType = image.mimeType;
    map.stagingNote = image.stagingNote;
    map.textureIndex = textureIndex;
    map.imageIndex = imageIndex;
    map.bufferView = image.bufferView;
    map.byteLength = image.byteLength;
    map.embedded = image.embedded;
    map.dataUri = image.dataUri;
    // Anything other than an external file is marked for deferred decode.
    map.deferredDecode = image.embedded || image.dataUri || !image.external;
    map.lazyPreview = image.external && !image.missing;
    map.unsupportedFormat = image.unsupportedFormat;
    // A staged source is never marked missing, whatever the external check found.
    if (isStagedTextureSource(map)) map.missing = false;

    // The counters rise for each mapped slot, including alpha maps that reuse the base color
    // texture.
    ++document.textureSlotsPreserved;
    if (map.lazyPreview) ++document.textureSlotsLazyPreview;
    if (map.unsupportedFormat) ++document.textureSlotsFallback;
    return true;
}

void importGltfMaterials(GltfImportDocument& document) {
    const JsonTree& json = document.json;
    const JsonRef array = findJsonArray(json, jsonRoot(json), "materials");
    // Only an absent array gives the glTF default; an empty array reaches the fallback at the end.
    if (array == kNoJson) {
        document.materials.push_back(makeGltfDefaultMaterial());
        return;
    }
    const std::uint32_t count = jsonArraySize(json, array);
    for (std::uint32_t k = 0; k < count; ++k) {
        // A non-object element reads as all defaults, so material k stays entry k.
        const JsonRef object = jsonArrayElement(json, array, k);
        // The import default's other fields stay; the factors start at glTF 2.0's own defaults
        // (white, fully metallic, fully rough), which a material without them means.
        Material material = makeImportDefaultMaterial();
        material.r = material.g = material.b = 255;
        material.metallic = 1.0;
        material.roughness = 1.0;
        // An unnamed entry k is named "glTF Material k+1", so entry 0 becomes "glTF Material 1";
        // every name goes through sanitizeSingleLine with a limit of 120.
        material.name = sanitizeSingleLine(
            readJsonWideString(json, object, "name", L"glTF Material " + formatInteger(std::int64_t(k) + 1)), 120);
        setGltfCapsuleTexts(material);

        std::int32_t baseColorTexture = -1;
        const JsonRef pbr = findJsonObject(json, object, "pbrMetallicRoughness");
        if (pbr != kNoJson) {
            const std::vector<double> base = readJsonNumbers(json, pbr, "baseColorFactor");
            // Fewer than three numbers keep the white default; a fourth number sets alpha, clamped
            // to 0..1.
            if (base.size() >= 3) {
                material.r = colorByte(base[0]);
                material.g = colorByte(base[1]);
                material.b = colorByte(base[2]);
                ++document.pbrBaseColorMapped;
            }
            if (base.size() >= 4) material.alpha = clamp01(base[3]);
            // These count the key's presence alone, whatever value it holds.
            if (findJsonMember(json, pbr, "metallicFactor") != kNoJson) ++document.pbrMetallicMapped;
            if (findJsonMember(json, pbr, "roughnessFactor") != kNoJson) ++document.pbrRoughnessMapped;
            material.metallic = clamp01(readJsonNumber(json, pbr, "metallicFactor", material.metallic));
            material.roughness = clamp01(readJsonNumber(json, pbr, "roughnessFactor", material.roughness));
            const JsonRef colorInfo = findJsonObject(json, pbr, "baseColorTexture");
            if (colorInfo != kNoJson) {
                addTextureInfo(material, L"color", json, colorInfo, document);
                // The index is kept for the alpha mapping below, even when the color map failed to
                // resolve.
                baseColorTexture = readJsonInt(json, colorInfo, "index", -1);
            }
            // The metallic-roughness texture goes to the roughness channel only.
            addTextureInfo(material, L"roughness", json, findJsonObject(json, pbr, "metallicRoughnessTexture"), document);
        }
        const JsonRef normalInfo = findJsonObject(json, object, "normalTexture");
        if (normalInfo != kNoJson) {
            addTextureInfo(material, L"normal", json, normalInfo, document);
            // Counted whenever the normal info exists, even if its index did not resolve.
            ++document.normalTexturesMapped;
        }
        addTextureInfo(material, L"emission", json, findJsonObject(json, object, "emissiveTexture"), document);
        const std::vector<double> emissive = readJsonNumbers(json, object, "emissiveFactor");
        // This system's own exports carry the exact emission beside the factor.
        const JsonRef extras = findJsonObject(json, object, "extras");
        // -1 marks the value as absent; the exact value is used only alongside a three-number
        // emissiveFactor and is capped at 4.
        const double exact = readJsonNumber(json, extras, "brimholtEmission", -1.0);
        if (exact >= 0.0 && emissive.size() >= 3) {
            material.emission = std::min(exact, 4.0);
            ++document.emissiveMapped;
        } else if (emissive.size() >= 3) {
            // KHR_materials_emissive_strength scales the factor beyond 1 (how emission above 2
            // is written).
            const JsonRef extensions = findJsonObject(json, object, "extensions");
            const JsonRef strength = findJsonObject(json, extensions, "KHR_materials_emissive_strength");
            const double scale = std::max(0.0, readJsonNumber(json, strength, "emissiveStrength", 1.0));
            // Example: factor (1, 0.5, 0) with strength 3 gives a mean of 0.5, times 2, times 3,
            // so 3.0; a strength of 5 would give 5.0, clamped to 4.
            material.emission = std::clamp((emissive[1] + emissive[0] + emissive[2]) / 3.0 * 2.0 * scale, 0.0, 4.0);
            ++document.emissiveMapped;
        }
        std::string_view alphaMode;
        findJsonString(json, object, "alphaMode", alphaMode);
        // MASK and BLEND also map the base color texture into the alpha channel; OPAQUE or no
        // alphaMode adds no alpha map.
        if ((alphaMode == "MASK" || alphaMode == "BLEND") && baseColorTexture >= 0) {
            addGltfTextureMap(material, L"alpha", baseColorTexture, document);
            ++document.pbrAlphaMapped;
        }
        normalizeTextureMaps(material);
        document.materials.push_back(std::move(material));
    }
    // Reached only for an empty materials array, and it adds the plain import default, not
    // makeGltfDefaultMaterial.
    if (document.materials.empty()) document.materials.push_back(makeImportDefaultMaterial());
}

}  // namespace bh
