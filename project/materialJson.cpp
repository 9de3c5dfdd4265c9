// Sections: writing, reading.
#include "project/materialJson.h"

#include <algorithm>

#include "project/jsonFields.h"
#include "project/jsonOut.h"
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

// One texture map read through fields (a JsonFieldReader or JsonLayoutFields).
template <typename Fields>
TextureMap readTextureMapWith(Fields& fields) {
    TextureMap map;
    TextureMapFields::visit(map, fields);
    // Defaults that follow from the channel and the path.
    map.path = normalizePathText(map.path);
    if (fields.isAbsent("colorSpace")) {
        map.colorSpace = map.channel == L"color" || map.channel == L"emission" ? L"sRGB" : L"Linear";
    }
    if (fields.isAbsent("enabled")) map.enabled = !map.path.empty();
    map.enabled = map.enabled && !map.path.empty();
    if (fields.isAbsent("relative")) map.relative = !isAbsolutePath(map.path);
    if (map.embedded || map.dataUri || map.deferredDecode || map.unsupportedFormat ||
        isStagedSourceKind(map.sourceKind)) {
        map.missing = false;
    }
    return map;
}

// The members of one slot entry before its texture maps, read through fields: the slot's number
// names it and base colours it when the entry does not.
template <typename Fields>
Material readSlotWith(Fields& fields, std::int32_t slotNumber, const Material& base) {
    Material slot;
    slot.name = L"Material " + std::to_wstring(slotNumber);
    copyMaterialColour(base, slot);
    MaterialSlotFields::visit(slot, fields);
    clampMaterialColour(slot);
    return slot;
}

// A "textureMaps" object at the cursor, in place of the material's maps.
void readTextureMapsInLayout(JsonCursor& in, Material& material) {
    material.textureMaps.clear();
    in.expect('{');
    JsonLayoutFields section(in);
    section.member("schema");
    in.readRawString();
    section.member("maps");
    readArrayInLayout(in, [&](std::size_t index) {
        in.expect('{');
        JsonLayoutFields fields(in);
        TextureMap map = readTextureMapWith(fields);
        in.expect('}');
        // A saved list holds one map per channel: room for them all at once.
        if (index == 0) material.textureMaps.reserve(std::min(textureChannelKeys().size(), kMaxTextureMapsRead));
        if (index < kMaxTextureMapsRead) material.textureMaps.push_back(std::move(map));
    });
    in.expect('}');
    normalizeTextureMaps(material);
}

}  // namespace

// ===== writing ===================================================================================

void putMaterialSlotsJson(JsonOut& out, const SceneObject& object) {
    const auto count = static_cast<std::int64_t>(object.materialSlots.size());
    const std::int64_t active =
        count == 0 ? 0 : std::clamp<std::int64_t>(object.activeSlotIndex, 0, count - 1);
    JsonObjectOut block(out, 8, 6);
    block.add("schema", "\"material-slots-v1\"");
    block.addInt("activeIndex", active);
    block.beginMember("slots");
    out.put('[');
    if (object.materialSlots.empty()) {
        putMaterialJson(out, object.material, 0);
    } else {
        for (std::size_t i = 0; i < object.materialSlots.size(); ++i) {
            if (i > 0) out.put(", ");
            putMaterialJson(out, object.materialSlots[i], static_cast<std::int32_t>(i));
        }
    }
    out.put(']');
    block.close();
}

namespace {

// A slot entry's members as written, for MaterialSlotFields: the material's own texts (its
// numbered default name when it has none), its numbers clamped. The clamps act on the written
// text only, so the material is viewed, not copied.
struct WrittenSlot {
    const std::wstring& name;
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
    double roughness = 0.0;
    double metallic = 0.0;
    double alpha = 0.0;
    double emission = 0.0;
    const std::wstring& capsuleId;
    const std::wstring& capsuleLabel;
    const std::wstring& capsuleNote;
};

}  // namespace

void putMaterialJson(JsonOut& out, const Material& material, std::int32_t slotIndex) {
    const std::wstring defaultName = material.name.empty() ? defaultSlotName(slotIndex) : std::wstring();
    const WrittenSlot slot{material.name.empty() ? defaultName : material.name,
                           clampColor(material.r),
                           clampColor(material.g),
                           clampColor(material.b),
                           std::clamp(material.roughness, 0.0, 1.0),
                           std::clamp(material.metallic, 0.0, 1.0),
                           std::clamp(material.alpha, 0.05, 1.0),
                           std::clamp(material.emission, 0.0, 4.0),
                           material.capsuleId,
                           material.capsuleLabel,
                           material.capsuleNote};
    JsonObjectOut line(out);
    writeFields<MaterialSlotFields>(slot, line);
    line.beginMember("textureMaps");
    putTextureMapsJson(out, material);
    line.close();
}

namespace {

// True when the material's maps are what their normal form makes of them, missing flags included.
bool isTextureMapListWritable(const Material& material) {
    if (!isTextureMapListNormal(material)) return false;
    return std::all_of(material.textureMaps.begin(), material.textureMaps.end(),
                       [](const TextureMap& map) { return map.missing == isTextureMapFileMissing(map); });
}

}  // namespace

void putTextureMapsJson(JsonOut& out, const Material& material) {
    JsonObjectOut line(out);
    line.add("schema", "\"texture-slots-v1\"");
    line.beginMember("maps");
    // Maps in normal form: their paths, colour spaces and enabled flags are as writeTextureMapJson
    // would make them. A material's maps mostly are so already and are written as they stand;
    // others from a normalised copy (the normal form works on a material: one holding the maps).
    const auto putMaps = [&](const std::vector<TextureMap>& maps) {
        putOneLineArray(out, maps, [](JsonOut& to, const TextureMap& map) { putFieldsOneLine<TextureMapFields>(to, map); });
    };
    if (isTextureMapListWritable(material)) {
        putMaps(material.textureMaps);
    } else {
        Material maps;
        maps.textureMaps = material.textureMaps;
        normalizeTextureMaps(maps);
        putMaps(maps.textureMaps);
    }
    line.close();
}

std::string writeMaterialSlotsJson(const SceneObject& object) {
    return writeToString([&](JsonOut& out) { putMaterialSlotsJson(out, object); });
}

std::string writeMaterialJson(const Material& material, std::int32_t slotIndex) {
    return writeToString([&](JsonOut& out) { putMaterialJson(out, material, slotIndex); });
}

std::string writeTextureMapsJson(const Material& material) {
    return writeToString([&](JsonOut& out) { putTextureMapsJson(out, material); });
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
    installMaterialSlots(readMaterialSlotsSection(objectText.part(*cut), object.material), object);
    return true;
}

MaterialSlotsRead readMaterialSlotsSection(JsonView section, const Material& base) {
    MaterialSlotsRead read;
    read.activeIndex = std::clamp(jsonReadInt(section, "activeIndex", 0), 0, static_cast<std::int32_t>(kMaxSlotsRead) - 1);
    if (const auto slots = jsonArrayText(section, "slots")) {
        std::int32_t number = 1;
        for (const auto slotText : jsonSplitObjects(section.part(*slots), kMaxSlotsRead)) {
            JsonFieldReader fields(section.part(slotText));
            read.slots.push_back(readSlotWith(fields, number++, base));
            readTextureMaps(fields.view, read.slots.back());
        }
    }
    return read;
}

MaterialSlotsRead readMaterialSlotsInLayout(JsonCursor& in, const Material& base) {
    MaterialSlotsRead read;
    in.expect('{');
    JsonLayoutFields section(in);
    section.member("schema");
    in.readRawString();
    section.member("activeIndex");
    read.activeIndex = std::clamp(toJsonInt32(in.readNumber()), 0, static_cast<std::int32_t>(kMaxSlotsRead) - 1);
    section.member("slots");
    readArrayInLayout(in, [&](std::size_t index) {
        in.expect('{');
        JsonLayoutFields fields(in);
        Material slot = readSlotWith(fields, static_cast<std::int32_t>(index) + 1, base);
        fields.member("textureMaps");
        readTextureMapsInLayout(in, slot);
        in.expect('}');
        if (index < kMaxSlotsRead) read.slots.push_back(std::move(slot));
    });
    in.expect('}');
    return read;
}

void installMaterialSlots(MaterialSlotsRead&& read, SceneObject& object) {
    object.materialSlots = std::move(read.slots);
    object.activeSlotIndex = read.activeIndex;
    normalizeMaterialSlots(object);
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

void readMaterialInLayout(JsonCursor& in, Material& material) {
    readFieldsInLayout<MaterialColourFields>(in, material);
    clampMaterialColour(material);
    // The block holds no provenance and no texture maps.
    material.capsuleId.clear();
    material.capsuleLabel.clear();
    material.capsuleNote.clear();
    normalizeTextureMaps(material);
}

void readTextureMaps(JsonView text, Material& material) {
    if (const auto cut = jsonObjectText(text, "textureMaps")) {
        const JsonView section = text.part(*cut);
        material.textureMaps.clear();
        if (const auto maps = jsonArrayText(section, "maps")) {
            for (const auto mapText : jsonSplitObjects(section.part(*maps), kMaxTextureMapsRead)) {
                JsonFieldReader fields(section.part(mapText));
                material.textureMaps.push_back(readTextureMapWith(fields));
            }
        }
    }
    normalizeTextureMaps(material);
}

}  // namespace bh
