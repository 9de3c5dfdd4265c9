// Sections: writing, reading.
#include "project/modifierJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modelling/modifierEntries.h"
#include "project/jsonFields.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/modifierStack.h"

namespace bh {
namespace {

const wchar_t* const kKnownEntryStatus =
    L"Phase 46 stack entry; Mirror, Array, Bevel, Solidify, Subdivision, Bend, Twist, Taper, and "
    L"Lattice evaluate as safe non-destructive viewport previews.";
const wchar_t* const kUnknownEntryStatus =
    L"Unknown modifier preserved safely; disabled from evaluation until a later compatible phase.";

// A number that is missing, not finite or no number at all takes the default of its key for the
// entry's type (0 for a key the type does not have), so a damaged file keeps working values.
double findDefaultNumber(const std::wstring& key, const std::vector<ModifierParameter>& defaults) {
    for (const ModifierParameter& fallback : defaults) {
        if (fallback.key == key) return fallback.number;
    }
    return 0.0;
}

ModifierParameter readParameter(JsonView text, const std::vector<ModifierParameter>& defaults) {
    ModifierParameter parameter;
    parameter.key = L"param";
    parameter.number = std::numeric_limits<double>::quiet_NaN();
    const JsonFieldReader read = readFields<ModifierParameterFields>(text, parameter);
    if (!std::isfinite(parameter.number)) parameter.number = findDefaultNumber(parameter.key, defaults);
    if (read.isAbsent("flag")) parameter.flag = parameter.number != 0.0;
    return parameter;
}

ModifierEntry readEntry(JsonView text) {
    ModifierEntry entry;
    entry.known = true;
    const JsonFieldReader read = readFields<ModifierEntryFields>(text, entry);
    if (read.isAbsent("displayName")) entry.displayName = defaultModifierDisplayName(entry.type);
    entry.version = std::clamp(entry.version, 1, 999);
    entry.known = isKnownModifierType(entry.type) && entry.known;
    if (read.isAbsent("status")) entry.status = entry.known ? kKnownEntryStatus : kUnknownEntryStatus;
    if (const auto parameters = jsonArrayText(text, "parameters")) {
        const std::vector<ModifierParameter> defaults = makeDefaultModifierParameters(entry.type);
        for (const auto parameterText : jsonSplitObjects(text.part(*parameters), kMaxModifierParameters)) {
            entry.parameters.push_back(readParameter(text.part(parameterText), defaults));
        }
    }
    return entry;
}

}  // namespace

// ===== writing ===================================================================================

std::string writeModifierStackJson(const SceneObject& object, std::int32_t activeModifierIndex) {
    const auto count = static_cast<std::int64_t>(object.modifierStack.size());
    const std::int64_t active = count == 0 ? 0 : std::clamp<std::int64_t>(activeModifierIndex, 0, count - 1);
    std::string out = "{\n";
    out += "        \"schema\": \"modifier-stack-v1\",\n";
    out += "        \"evaluationMode\": \"phase42-live-preview-basic\",\n";
    out += "        \"activeIndex\": " + jsonIntText(active) + ",\n";
    out += "        \"entries\": [\n";
    for (std::size_t i = 0; i < object.modifierStack.size(); ++i) {
        out += "        ";
        out += writeModifierEntryJson(object.modifierStack[i]);
        out += i + 1 < object.modifierStack.size() ? ",\n" : "\n";
    }
    out += "        ]\n";
    out += "      }";
    return out;
}

std::string writeModifierEntryJson(const ModifierEntry& entry) {
    JsonMembers members;
    writeFields<ModifierEntryFields>(entry, members);
    members.add("parameters", joinOneLineArray(entry.parameters, writeModifierParameterJson));
    return joinBlock(members, 10, 8);
}

std::string writeModifierParameterJson(const ModifierParameter& parameter) {
    return writeFieldsOneLine<ModifierParameterFields>(parameter);
}

// ===== reading ===================================================================================

bool readModifierStack(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "modifierStack");
    if (!cut) return false;
    const JsonView section = objectText.part(*cut);
    object.modifierStack.clear();
    if (const auto entries = jsonArrayText(section, "entries")) {
        for (const auto entryText : jsonSplitObjects(section.part(*entries), kMaxModifierEntries)) {
            object.modifierStack.push_back(readEntry(section.part(entryText)));
        }
    }
    normalizeModifierStack(object);
    return true;
}

}  // namespace bh
