// Sections: writing, reading.
#include "project/modifierJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modelling/modifierEntries.h"
#include "project/jsonFields.h"
#include "project/jsonOut.h"
#include "project/jsonText.h"
#include "project/recordFields.h"
#include "scene/modifierStack.h"

namespace bh {
namespace {

// Status given on reading to an entry with no "status" member, chosen once the entry's known state
// is settled: this text for a known entry, the next one otherwise.
const wchar_t* const kKnownEntryStatus =
    L"Phase 46 stack entry; Mirror, Array, Bevel, Solidify, Subdivision, Bend, Twist, Taper, and "
    L"Lattice evaluate as safe non-destructive viewport previews.";
const wchar_t* const kUnknownEntryStatus =
    L"Unknown modifier preserved safely; disabled from evaluation until a later compatible phase.";

// A number that is missing, not finite or no number at all takes the default of its key for the
// entry's type (0 for a key the type does not have), so a damaged file keeps working values.
double findDefaultNumber(const std::wstring& key, const std::vector<ModifierParameter>& defaults) {
    // The first default with the same key wins. A key the type does not have, or a type with no
    // defaults, gives 0.0.
    for (const ModifierParameter& fallback : defaults) {
        if (fallback.key == key) return fallback.number;
    }
    return 0.0;
}

// One parameter read through fields (a JsonFieldReader or JsonLayoutFields); defaults are the
// entry type's own parameters.
template <typename Fields>
ModifierParameter readParameterWith(Fields& fields, const std::vector<ModifierParameter>& defaults) {
    ModifierParameter parameter;
    parameter.key = L"param";
    // Starting from NaN means a number the visit leaves unset fails the finiteness test below and
    // takes the type's default, just as a stored NaN or infinity does.
    parameter.number = std::numeric_limits<double>::quiet_NaN();
    ModifierParameterFields::visit(parameter, fields);
    if (!std::isfinite(parameter.number)) parameter.number = findDefaultNumber(parameter.key, defaults);
    // A missing flag follows the number, after any default is applied: 0.0 gives false, and 2.5 or
    // a defaulted 1.0 gives true.
    if (fields.isAbsent("flag")) parameter.flag = parameter.number != 0.0;
    return parameter;
}

// One entry's members before its parameters, read through fields.
template <typename Fields>
ModifierEntry readEntryWith(Fields& fields) {
    ModifierEntry entry;
    entry.known = true;
    ModifierEntryFields::visit(entry, fields);
    if (fields.isAbsent("displayName")) entry.displayName = defaultModifierDisplayName(entry.type);
    // Versions are kept within 1..999: 0 becomes 1 and 1200 becomes 999.
    entry.version = std::clamp(entry.version, 1, 999);
    entry.known = isKnownModifierType(entry.type) && entry.known;
    if (fields.isAbsent("status")) entry.status = entry.known ? kKnownEntryStatus : kUnknownEntryStatus;
    return entry;
}

ModifierEntry readEntry(JsonView text) {
    JsonFieldReader fields(text);
    ModifierEntry entry = readEntryWith(fields);
    // Without a "parameters" array the entry has no parameters. The type's defaults are built only
    // when one is present, and at most kMaxModifierParameters objects are split off.
    if (const auto parameters = jsonArrayText(text, "parameters")) {
        const std::vector<ModifierParameter> defaults = makeDefaultModifierParameters(entry.type);
        for (const auto parameterText : jsonSplitObjects(text.part(*parameters), kMaxModifierParameters)) {
            // Each parameter is read from its own object's text, so member names are looked up
            // only inside that parameter.
            JsonFieldReader parameterFields(text.part(parameterText));
            entry.parameters.push_back(readParameterWith(parameterFields, defaults));
        }
    }
    return entry;
}

ModifierEntry readEntryInLayout(JsonCursor& in) {
    in.expect('{');
    JsonLayoutFields fields(in);
    ModifierEntry entry = readEntryWith(fields);
    // In the writer's layout "parameters" comes after every other entry member, so it is reached
    // only once readEntryWith has read them all. The defaults need the type it read.
    fields.member("parameters");
    const std::vector<ModifierParameter> defaults = makeDefaultModifierParameters(entry.type);
    readArrayInLayout(in, [&](std::size_t index) {
        in.expect('{');
        JsonLayoutFields parameterFields(in);
        ModifierParameter parameter = readParameterWith(parameterFields, defaults);
        in.expect('}');
        // Parameters past the cap are still read, so the cursor moves past them, but they are
        // dropped.
        if (index < kMaxModifierParameters) entry.parameters.push_back(std::move(parameter));
    });
    in.expect('}');
    return entry;
}

}  // namespace

// ===== writing ===================================================================================

void putModifierStackJson(JsonOut& out, const SceneObject& object, std::int32_t activeModifierIndex) {
    const auto count = static_cast<std::int64_t>(object.modifierStack.size());
    // The index is clamped into the stack: with 3 entries, 7 is written as 2 and -1 as 0; an empty
    // stack writes 0.
    const std::int64_t active = count == 0 ? 0 : std::clamp<std::int64_t>(activeModifierIndex, 0, count - 1);
    out.put("{\n");
    out.put("        \"schema\": \"modifier-stack-v1\",\n");
    out.put("        \"evaluationMode\": \"phase42-live-preview-basic\",\n");
    out.put("        \"activeIndex\": ");
    out.putInt(active);
    out.put(",\n");
    out.put("        \"entries\": [\n");
    for (std::size_t i = 0; i < object.modifierStack.size(); ++i) {
        out.put("        ");
        putModifierEntryJson(out, object.modifierStack[i]);
        // A comma separates entries and none follows the last.
        out.put(i + 1 < object.modifierStack.size() ? ",\n" : "\n");
    }
    out.put("        ]\n");
    out.put("      }");
}

void putModifierEntryJson(JsonOut& out, const ModifierEntry& entry) {
    JsonObjectOut block(out, 10, 8);
    writeFields<ModifierEntryFields>(entry, block);
    // Parameters are written last, after the fields, which is the order readEntryInLayout expects.
    block.beginMember("parameters");
    putOneLineArray(out, entry.parameters, [](JsonOut& to, const ModifierParameter& parameter) {
        putFieldsOneLine<ModifierParameterFields>(to, parameter);
    });
    block.close();
}

std::string writeModifierStackJson(const SceneObject& object, std::int32_t activeModifierIndex) {
    return writeToString([&](JsonOut& out) { putModifierStackJson(out, object, activeModifierIndex); });
}

std::string writeModifierEntryJson(const ModifierEntry& entry) {
    return writeToString([&](JsonOut& out) { putModifierEntryJson(out, entry); });
}

std::string writeModifierParameterJson(const ModifierParameter& parameter) {
    return writeFieldsOneLine<ModifierParameterFields>(parameter);
}

// ===== reading ===================================================================================

bool readModifierStack(JsonView objectText, SceneObject& object) {
    const auto cut = jsonObjectText(objectText, "modifierStack");
    // Returning before any assignment leaves the object's stack as it was.
    if (!cut) return false;
    installModifierStack(readModifierStackSection(objectText.part(*cut)), object);
    return true;
}

std::vector<ModifierEntry> readModifierStackSection(JsonView section) {
    std::vector<ModifierEntry> entries;
    if (const auto list = jsonArrayText(section, "entries")) {
        // Entries past kMaxModifierEntries are not split off, so they are never read.
        for (const auto entryText : jsonSplitObjects(section.part(*list), kMaxModifierEntries)) {
            entries.push_back(readEntry(section.part(entryText)));
        }
    }
    return entries;
}

std::vector<ModifierEntry> readModifierStackInLayout(JsonCursor& in) {
    std::vector<ModifierEntry> entries;
    in.expect('{');
    JsonLayoutFields section(in);
    // Written for other readers: the editor's active modifier is not kept per object.
    section.member("schema");
    // These three values are read only to move the cursor and are then discarded.
    in.readRawString();
    section.member("evaluationMode");
    in.readRawString();
    section.member("activeIndex");
    in.readNumber();
    section.member("entries");
    readArrayInLayout(in, [&](std::size_t index) {
        ModifierEntry entry = readEntryInLayout(in);
        // Entries past the cap are still read so the cursor passes them, but only the first
        // kMaxModifierEntries are kept.
        if (index < kMaxModifierEntries) entries.push_back(std::move(entry));
    });
    in.expect('}');
    return entries;
}

void installModifierStack(std::vector<ModifierEntry>&& entries, SceneObject& object) {
    // The stack is replaced whole, even by an empty list, and only then normalised, so the normal
    // form sees just the entries that were read.
    object.modifierStack = std::move(entries);
    normalizeModifierStack(object);
}

}  // namespace bh
