// Sections: writing, reading.
#include "project/materialJson.h"

#include <algorithm>

#include "project/jsonFields.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/materialSlots.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

std::wstring defaultSlotName(std::int32_t slotIndex) {
    return L"Material " + std::to_wstring(static_cast<std::int64_t>(slotIndex) + 1);
}

std::int32_t clampColor(std::int32_t value) { return std::clamp(value, 0, 255); }

bool isStagedSourceKind(const std::wstring& kind) {
    return kind == L"embedded-bufferView" || kind == L"data-uri" || kind == L"metadata-only" ||
           kind == L"unsupported-format";
}

// The colour members of a slot that lacks them come from the object's base material.
void copyMaterialColour(const Material& from, Material& to) {
    to.r = from.r;
    to.g = from.g;
    to.b = from.b;
    to.roughness = from.roughness;
    to.metallic = from.metallic;
}

void clampMaterialColour(Material& material) {
    material.r = clampColor(material.r);
    material.g = clampColor(material.g);
    material.b = clampColor(material.b);
}

TextureMap readTextureMap(JsonView text) {
    TextureMap map;
    const JsonFieldReader read = readFields<TextureMapFields>(text, map);
    // Defaults that follow from the channel and the path.
    map.path = normalizePathText(map.path);
    if (read.isAbsent("colorSpace")) {
        map.colorSpace = map.channel == L"color" || map.channel == L"emission" ? L"sRGB" : L"Linear";
    }
    if (read.isAbsent("enabled")) map.enabled = !map.path.empty();
    map.enabled = map.enabled && !map.path.empty();
    if (read.isAbsent("relative")) map.relative = !isAbsolutePath(map.path);
    if (map.embedded || map.dataUri || map.deferredDecode || map.unsupportedFormat ||
        isStagedSourceKind(map.sourceKind)) {
        map.missing = false;
    }
    return map;
}

Material readSlot(JsonView text, std::int32_t slotNumber, const Material& base) {
    Material slot;
    slot.name = L"Material " + std::to_wstring(slotNumber);
    copyMaterialColour(base, slot);
    readFields<MaterialSlotFields>(text, slot);
    clampMaterialColour(slot);
    readTextureMaps(text, slot);
    return slot;
}

}  // namespace

// ===== writing ===================================================================================

std::string writeMaterialSlotsJson(const SceneObject& object) {
    const auto count = static_cast<std::int64_t>(object.materialSlots.size());
    const std::int64_t active =
        count == 0 ? 0 : std::clamp<std::int64_t>(object.activeSlotIndex, 0, count - 1);
    std::string slots = "[";
    if (object.materialSlots.empty()) {
        slots += writeMaterialJson(object.material, 0);
    } else {
        for (std::size_t i = 0; i < object.materialSlots.size(); ++i) {
            if (i > 0) slots += ", ";
            slots += writeMaterialJson(object.materialSlots[i], static_cast<std::int32_t>(i));
        }
    }
    slots += "]";
    JsonMembers members;
    members.add("schema", "\"material-slots-v1\"");
    members.add("activeIndex", jsonIntText(active));
    members.add("slots", slots);
    return joinBlock(members, 8, 6);
}

std::string writeMaterialJson(const Material& material, std::int32_t slotIndex) {
    // The clamps and the default name act on the written text only.
    Material slot = material;
    if (slot.name.empty()) slot.name = defaultSlotName(slotIndex);
    clampMaterialColour(slot);
    slot.roughness = std::clamp(material.roughness, 0.0, 1.0);
    slot.metallic = std::clamp(material.metallic, 0.0, 1.0);
    slot.alpha = std::clamp(material.alpha, 0.05, 1.0);
    slot.emission = std::clamp(material.emission, 0.0, 4.0);
    JsonMembers members;
    writeFields<MaterialSlotFields>(slot, members);
    members.add("textureMaps", writeTextureMapsJson(material));
    return joinOneLineObject(members);
}

std::string writeTextureMapsJson(const Material& material) {
    Material copy = material;
    normalizeTextureMaps(copy);
    JsonMembers members;
    members.add("schema", "\"texture-slots-v1\"");
    members.add("maps", joinOneLineArray(copy.textureMaps, writeTextureMapJson));
    return joinOneLineObject(members);
}

std::string writeTextureMapJson(const TextureMap& map) {
    TextureMap written = map;
    written.path = normalizePathText(map.path);
    if (written.colorSpace.empty()) written.colorSpace = defaultTextureColorSpace(map.channel);
    written.enabled = map.enabled && !written.path.empty();
    return writeFieldsOneLine<TextureMapFields>(written);
}

// ===== reading ===================================================================================

bool readMaterialSlots(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "materialSlots");
    if (!cut) return false;
    const JsonView section = objectText.part(*cut);
    object.materialSlots.clear();
    object.activeSlotIndex =
        std::clamp(jsonReadInt(section, "activeIndex", 0), 0,
                   static_cast<std::int32_t>(kMaxSlotsRead) - 1);
    if (const auto slots = jsonArrayText(section, "slots")) {
        std::int32_t number = 1;
        for (const auto slotText : jsonSplitObjects(section.part(*slots), kMaxSlotsRead)) {
            object.materialSlots.push_back(readSlot(section.part(slotText), number++, object.material));
        }
    }
    normalizeMaterialSlots(object);
    return true;
}

void readMaterialMembers(JsonView text, const Material& fallback, Material& material) {
    if (&fallback != &material) copyMaterialColour(fallback, material);
    readFields<MaterialColourFields>(text, material);
    clampMaterialColour(material);
    material.capsuleId.clear();
    material.capsuleLabel.clear();
    material.capsuleNote.clear();
    readFields<MaterialCapsuleFields>(text, material);
    readTextureMaps(text, material);
}

void readTextureMaps(JsonView text, Material& material) {
    if (const auto cut = jsonObjectText(text, "textureMaps")) {
        const JsonView section = text.part(*cut);
        material.textureMaps.clear();
        if (const auto maps = jsonArrayText(section, "maps")) {
            for (const auto mapText : jsonSplitObjects(section.part(*maps), kMaxTextureMapsRead)) {
                material.textureMaps.push_back(readTextureMap(section.part(mapText)));
            }
        }
    }
    normalizeTextureMaps(material);
}

}  // namespace bh
