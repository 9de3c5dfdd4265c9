// Sections: writing, reading.
#include "project/materialJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "project/jsonText.h"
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

std::uint64_t readByteLength(JsonView text) {
    const double value = std::trunc(jsonReadNumber(text, "byteLength", 0.0));
    if (!(value > 0.0)) return 0;
    constexpr double limit = 18446744073709551616.0;  // 2^64
    if (value >= limit) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

TextureMap readTextureMap(JsonView text) {
    TextureMap map;
    map.channel = jsonReadWideString(text, "channel", L"color");
    map.path = normalizePathText(jsonReadWideString(text, "path", L""));
    const bool sRgbChannel = map.channel == L"color" || map.channel == L"emission";
    map.colorSpace = jsonReadWideString(text, "colorSpace", sRgbChannel ? L"sRGB" : L"Linear");
    map.enabled = jsonReadBool(text, "enabled", !map.path.empty()) && !map.path.empty();
    map.relative = jsonReadBool(text, "relative", !isAbsolutePath(map.path));
    map.missing = jsonReadBool(text, "missing", false);
    map.sourceKind = jsonReadWideString(text, "sourceKind", L"");
    map.mimeType = jsonReadWideString(text, "mimeType", L"");
    map.stagingNote = jsonReadWideString(text, "stagingNote", L"");
    map.textureIndex = jsonReadInt(text, "textureIndex", -1);
    map.imageIndex = jsonReadInt(text, "imageIndex", -1);
    map.bufferView = jsonReadInt(text, "bufferView", -1);
    map.byteLength = readByteLength(text);
    map.embedded = jsonReadBool(text, "embedded", false);
    map.dataUri = jsonReadBool(text, "dataUri", false);
    map.deferredDecode = jsonReadBool(text, "deferredDecode", false);
    map.lazyPreview = jsonReadBool(text, "lazyPreview", false);
    map.unsupportedFormat = jsonReadBool(text, "unsupportedFormat", false);
    if (map.embedded || map.dataUri || map.deferredDecode || map.unsupportedFormat ||
        isStagedSourceKind(map.sourceKind)) {
        map.missing = false;
    }
    return map;
}

Material readSlot(JsonView text, std::int32_t slotNumber, const Material& base) {
    Material slot;
    slot.name = jsonReadWideString(text, "name", L"Material " + std::to_wstring(slotNumber));
    slot.alpha = jsonReadNumber(text, "alpha", 1.0);
    slot.emission = jsonReadNumber(text, "emission", 0.0);
    readMaterialMembers(text, base, slot);
    return slot;
}

}  // namespace

// ==== writing ===================================================================================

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
    JsonMembers members;
    members.add("name", jsonQuote(material.name.empty() ? defaultSlotName(slotIndex) : material.name));
    members.add("r", jsonIntText(clampColor(material.r)));
    members.add("g", jsonIntText(clampColor(material.g)));
    members.add("b", jsonIntText(clampColor(material.b)));
    members.add("roughness", formatJsonFixed(std::clamp(material.roughness, 0.0, 1.0)));
    members.add("metallic", formatJsonFixed(std::clamp(material.metallic, 0.0, 1.0)));
    members.add("alpha", formatJsonFixed(std::clamp(material.alpha, 0.05, 1.0)));
    members.add("emission", formatJsonFixed(std::clamp(material.emission, 0.0, 4.0)));
    // The reader takes these back; leaving them out lost a slot's provenance on every save.
    members.add("capsuleId", jsonQuote(material.capsuleId));
    members.add("capsuleLabel", jsonQuote(material.capsuleLabel));
    members.add("capsuleNote", jsonQuote(material.capsuleNote));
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
    const std::wstring path = normalizePathText(map.path);
    JsonMembers members;
    members.add("channel", jsonQuote(map.channel));
    members.add("path", jsonQuote(path));
    members.add("colorSpace", jsonQuote(map.colorSpace.empty()
                                            ? defaultTextureColorSpace(map.channel)
                                            : map.colorSpace));
    members.add("enabled", jsonBoolText(map.enabled && !path.empty()));
    members.add("relative", jsonBoolText(map.relative));
    members.add("missing", jsonBoolText(map.missing));
    members.add("sourceKind", jsonQuote(map.sourceKind));
    members.add("mimeType", jsonQuote(map.mimeType));
    members.add("stagingNote", jsonQuote(map.stagingNote));
    members.add("textureIndex", jsonIntText(map.textureIndex));
    members.add("imageIndex", jsonIntText(map.imageIndex));
    members.add("bufferView", jsonIntText(map.bufferView));
    members.add("byteLength", std::to_string(map.byteLength));
    members.add("embedded", jsonBoolText(map.embedded));
    members.add("dataUri", jsonBoolText(map.dataUri));
    members.add("deferredDecode", jsonBoolText(map.deferredDecode));
    members.add("lazyPreview", jsonBoolText(map.lazyPreview));
    members.add("unsupportedFormat", jsonBoolText(map.unsupportedFormat));
    return joinOneLineObject(members);
}

// ==== reading ===================================================================================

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
    material.r = clampColor(jsonReadInt(text, "r", fallback.r));
    material.g = clampColor(jsonReadInt(text, "g", fallback.g));
    material.b = clampColor(jsonReadInt(text, "b", fallback.b));
    material.roughness = jsonReadNumber(text, "roughness", fallback.roughness);
    material.metallic = jsonReadNumber(text, "metallic", fallback.metallic);
    material.capsuleId = jsonReadWideString(text, "capsuleId", L"");
    material.capsuleLabel = jsonReadWideString(text, "capsuleLabel", L"");
    material.capsuleNote = jsonReadWideString(text, "capsuleNote", L"");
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
