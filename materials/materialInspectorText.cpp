/*
 * Builds the material texts of the inspector and the texture preview window.
 * buildMaterialDetailsText copies the object's material fields, feeds the copy to
 * buildMaterialSlotsSummary, then adds one textureMapStatusLine per channel, the alpha cut-out
 * state, activeTexturePathText and the colour preview state. Texture lookups go through the
 * preview cache, and a TextureProbeScope held over the whole build lets repeated lines about the
 * same file share one probe.
 */
#include "materials/materialInspectorText.h"

#include "materials/materialShading.h"
#include "materials/textureCache.h"
#include "materials/texturePaths.h"
#include "scene/materialSlots.h"
#include "scene/numberText.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

// At most six slots get a line; the rest are only counted in the "...K more" line.
constexpr std::size_t kSummarySlotLines = 6;
constexpr std::size_t kPathTextLimit = 140;

std::wstring sizeSuffix(const TexturePreviewEntry* entry) {
    // A missing entry or a zero or negative size gives no suffix, so only a known image size is
    // printed.
    if (!entry || entry->imageWidth < 1 || entry->imageHeight < 1) return L"";
    return L" (" + formatInteger(entry->imageWidth) + L"x" + formatInteger(entry->imageHeight) + L")";
}

}  // namespace

std::wstring buildMaterialSlotsSummary(SceneObject& object) {
    // Runs before any slot is read; the note lookup after the loop indexes the slots by
    // activeSlotIndex without a check of its own.
    normalizeMaterialSlots(object);
    const std::size_t count = object.materialSlots.size();
    std::wstring text = L"Materials: " + formatInteger(std::int64_t(count)) + (count == 1 ? L" slot" : L" slots") + L"\n";
    for (std::size_t i = 0; i < count && i < kSummarySlotLines; ++i) {
        Material& slot = object.materialSlots[i];
        normalizeTextureMaps(slot);
        int maps = 0;
        int missing = 0;
        for (const TextureMap& map : slot.textureMaps) {
            // Only maps with a path are counted, and of those only the ones flagged missing add to
            // the " !" mark.
            if (!hasTexturePath(map)) continue;
            ++maps;
            if (map.missing) ++missing;
        }
        const bool active = static_cast<std::int32_t>(i) == object.activeSlotIndex;
        text += L"  " + std::wstring(active ? L"> " : L"  ") + formatInteger(std::int64_t(i)) + L": " + slot.name +
                L" RGB " + formatInteger(slot.r) + L"," + formatInteger(slot.g) + L"," + formatInteger(slot.b) +
                L" R " + formatFixed(slot.roughness, 2) + L" M " + formatFixed(slot.metallic, 2) + L" Tex " +
                formatInteger(maps);
        if (missing > 0) text += L" !";
        if (!slot.capsuleLabel.empty()) text += L"  Capsule " + slot.capsuleLabel;
        text += L"\n";
        // Only the active slot gets its per-channel map lines; an active slot past the sixth is
        // not listed, so no map lines appear.
        if (!active) continue;
        for (const TextureMap& map : slot.textureMaps) {
            text += L"    " + textureChannelDisplayName(map.channel) + L": " + textureMapStatusLabel(map);
            if (hasTexturePath(map)) text += L"  " + fileNameOrPath(map.path);
            text += L"\n";
        }
    }
    // With 9 slots, slots 0 to 5 are listed and "  ...3 more" follows.
    if (count > kSummarySlotLines) text += L"  ..." + formatInteger(std::int64_t(count - kSummarySlotLines)) + L" more\n";
    const std::wstring& note = object.materialSlots[static_cast<std::size_t>(object.activeSlotIndex)].capsuleNote;
    if (!note.empty()) text += L"Capsule note: " + note + L"\n";
    text += L"Material menu: slots, PBR fields, face assignment, texture map metadata, and Phase 58 Material Capsules.";
    return text;
}

std::wstring textureMapStatusLine(Material& material, const std::wstring& channelKey, const std::wstring& label) {
    std::wstring text = label + L": ";
    const TextureMap* map = findTextureMap(material, channelKey);
    if (!map || !hasTexturePath(*map)) return text + L"none";
    const TexturePreviewEntry* entry = getTexturePreview(*map);
    // A staged source reports its own status label whatever the cache holds. Otherwise an
    // existing, decoded file is "found"; a missing entry, a nonexistent file or the missing flag
    // gives "missing"; an existing file that did not decode is "load failed".
    if (isStagedTextureSource(*map)) {
        text += textureMapStatusLabel(*map);
    } else if (entry && entry->exists && entry->decoded) {
        text += L"found";
    } else if (!entry || !entry->exists || map->missing) {
        text += L"missing";
    } else {
        text += L"load failed";
    }
    return text + sizeSuffix(entry);
}

std::wstring activeTexturePathText(Material& material) {
    const TextureMap* map = findActiveTextureMap(material);
    if (!map) return L"-";
    std::wstring path = resolveTexturePathNormalized(*map);
    if (path.empty()) path = normalizePathText(map->path);
    // Keeps the tail, where the file name is: a 200-character path becomes "..." plus its last 137
    // characters, 140 in all.
    if (path.size() > kPathTextLimit) return L"..." + path.substr(path.size() - (kPathTextLimit - 3));
    return path;
}

std::wstring buildMaterialDetailsText(const SceneObject& object) {
    const TextureProbeScope probeOncePerRefresh;  // six lines ask about the same few files
    // The material fields are all these texts read, besides the kind and the UVs.
    SceneObject copy;
    copy.kind = object.kind;
    copy.name = object.name;
    copy.material = object.material;
    copy.materialSlots = object.materialSlots;
    copy.activeSlotIndex = object.activeSlotIndex;
    copy.meshData.uvs = object.meshData.uvs;
    copy.meshData.uvsValid = object.meshData.uvsValid;

    std::wstring text = buildMaterialSlotsSummary(copy) + L"\n";
    Material& active = copy.materialSlots[static_cast<std::size_t>(copy.activeSlotIndex)];
    text += L"Texture diagnostics:\n";
    static const wchar_t* const kChannels[][2] = {
        {L"color", L"Color map"}, {L"normal", L"Normal map"}, {L"roughness", L"Roughness map"}, {L"alpha", L"Alpha map"}};
    for (const auto& channel : kChannels) text += L"  " + textureMapStatusLine(active, channel[0], channel[1]) + L"\n";
    text += L"  Alpha cutout: ";
    text += findAlphaTexturePreview(active) ? L"preview threshold on (0.42)" : L"off";
    text += L"\n  Resolved file: " + activeTexturePathText(active) + L"\n";
    bool colorPreview = false;
    if (const TextureMap* map = findTextureMap(active, L"color"); map && hasTexturePath(*map)) {
        const TexturePreviewEntry* entry = getTexturePreview(*map);
        // The colour preview counts as active only when the cache entry exists, is decoded, has a
        // sample size of at least 1x1 and holds pixels.
        colorPreview = entry && entry->exists && entry->decoded && entry->sampleWidth >= 1 &&
                       entry->sampleHeight >= 1 && !entry->pixels.empty();
    }
    text += L"  Basic color preview: ";
    text += colorPreview ? L"active, generated object-space mapping" : L"inactive";
    text += L"\n";
    if (usesGeneratedTextureUvs(copy)) {
        text += L"  Viewport warning: texture maps are assigned, but this object has no authored UVs yet. Phase 63 "
                L"uses generated fallback mapping for color preview because this mesh has no authored UVs.\n";
    }
    return text;
}

}  // namespace bh
