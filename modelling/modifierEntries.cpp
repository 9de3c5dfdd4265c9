/*
 * Builds modifier entries and reads and writes their typed parameters. makeModifierEntry combines
 * a fresh id from nextModifierIdNumber, the display name, the known flag, and the default
 * parameter list for the type. Each parameter carries a kind tag alongside its flag, number and
 * text fields. The getters convert from whichever kind is stored. The setters retag an existing
 * key in place or append a new one, so a key keeps its position in the list.
 * describeModifierParameters turns the first parameters into the one-line summary used in the
 * stack text.
 */
#include "modelling/modifierEntries.h"

#include <algorithm>
#include <cmath>

#include "scene/modifierStack.h"
#include "scene/numberText.h"

namespace bh {

namespace {

// Entry numbers at or above this are never taken over, so the successor always fits.
constexpr std::int64_t kMaxModifierIdNumber = std::int64_t(1) << 62;

}  // namespace

std::vector<ModifierParameter> makeDefaultModifierParameters(const std::wstring& type) {
    if (type == L"Mirror") {
        return {makeBoolModifierParam(L"axisX", true), makeBoolModifierParam(L"axisY", false),
                makeBoolModifierParam(L"axisZ", false), makeBoolModifierParam(L"bisect", false),
                makeBoolModifierParam(L"clip", true)};
    }
    if (type == L"Array") {
        return {makeNumberModifierParam(L"count", 3), makeNumberModifierParam(L"offsetX", 1.25),
                makeNumberModifierParam(L"offsetY", 0), makeNumberModifierParam(L"offsetZ", 0)};
    }
    if (type == L"Bevel") {
        return {makeNumberModifierParam(L"amount", 0.08), makeNumberModifierParam(L"segments", 1),
                makeBoolModifierParam(L"hardenNormals", true)};
    }
    if (type == L"Solidify") {
        return {makeNumberModifierParam(L"thickness", 0.12), makeNumberModifierParam(L"offset", 0),
                makeBoolModifierParam(L"evenThickness", true)};
    }
    if (type == L"Subdivision") {
        return {makeNumberModifierParam(L"viewportLevels", 1), makeNumberModifierParam(L"renderLevels", 1),
                makeNumberModifierParam(L"smoothness", 0.65)};
    }
    if (type == L"Bend") return {makeTextModifierParam(L"axis", L"Z"), makeNumberModifierParam(L"angle", 45)};
    if (type == L"Twist") return {makeTextModifierParam(L"axis", L"Y"), makeNumberModifierParam(L"angle", 90)};
    if (type == L"Taper") return {makeTextModifierParam(L"axis", L"Y"), makeNumberModifierParam(L"strength", 0.35)};
    if (type == L"Lattice") {
        return {makeTextModifierParam(L"axis", L"Y"), makeNumberModifierParam(L"cells", 3),
                makeBoolModifierParam(L"placeholder", true),
                makeTextModifierParam(L"note", L"Preview cage only; deformation solver arrives later.")};
    }
    // Unrecognised types fall through to a sourceType/note pair, so the type text is kept among
    // the parameters.
    return {makeTextModifierParam(L"sourceType", type),
            makeTextModifierParam(L"note", L"Preserved by Phase 46 safe fallback.")};
}

ModifierEntry makeModifierEntry(const SceneObject& object, const std::wstring& type) {
    ModifierEntry entry;
    entry.id = nextModifierIdNumber(object);
    entry.type = type;
    entry.displayName = defaultModifierDisplayName(type);
    entry.known = isKnownModifierType(type);
    entry.version = 1;
    // Enabled mirrors known, so an entry of an unknown type starts disabled.
    entry.enabled = entry.known;
    entry.status = defaultModifierStatus(entry.known);
    entry.parameters = makeDefaultModifierParameters(type);
    return entry;
}

std::wstring nextModifierIdNumber(const SceneObject& object) {
    std::int64_t largest = 0;
    for (const ModifierEntry& entry : object.modifierStack) {
        // Only ids starting with "mod-" and followed by a parsable number count. Ids mod-3, mod-10
        // and custom give mod-11. Numbers at or above 2^62 are skipped so largest + 1 cannot
        // overflow; negative numbers lose to the starting 0; with nothing qualifying, the result
        // is mod-1.
        if (entry.id.size() < 4 || entry.id.compare(0, 4, L"mod-") != 0) continue;
        const std::optional<std::int64_t> number = parseInt64Prefix(std::wstring_view(entry.id).substr(4));
        if (!number || *number >= kMaxModifierIdNumber) continue;
        largest = std::max(largest, *number);
    }
    return L"mod-" + formatInteger(largest + 1);
}

ModifierParameter makeBoolModifierParam(const std::wstring& key, bool flag) {
    ModifierParameter p;
    p.key = key;
    p.kind = L"bool";
    p.flag = flag;
    p.number = flag ? 1.0 : 0.0;
    return p;
}

ModifierParameter makeNumberModifierParam(const std::wstring& key, double number) {
    ModifierParameter p;
    p.key = key;
    p.kind = L"number";
    p.number = number;
    return p;
}

ModifierParameter makeTextModifierParam(const std::wstring& key, const std::wstring& text) {
    ModifierParameter p;
    p.key = key;
    p.kind = L"text";
    p.text = text;
    return p;
}

// Linear scan where the first parameter with the key wins, so a duplicate key later in the list is
// never found; the const overload below behaves the same.
ModifierParameter* findModifierParameter(ModifierEntry& entry, const std::wstring& key) {
    for (ModifierParameter& p : entry.parameters) {
        if (p.key == key) return &p;
    }
    return nullptr;
}

const ModifierParameter* findModifierParameter(const ModifierEntry& entry, const std::wstring& key) {
    for (const ModifierParameter& p : entry.parameters) {
        if (p.key == key) return &p;
    }
    return nullptr;
}

bool getModifierParamBool(const ModifierEntry& entry, const std::wstring& key, bool fallback) {
    const ModifierParameter* p = findModifierParameter(entry, key);
    if (!p) return fallback;
    if (p->kind == L"bool") return p->flag;
    // A number counts as true only beyond a small tolerance, so 0.00005 reads false. Text reads
    // true only for the exact spellings true, on and 1.
    if (p->kind == L"number") return std::fabs(p->number) > 0.0001;
    return p->text == L"true" || p->text == L"on" || p->text == L"1";
}

double getModifierParamNumber(const ModifierEntry& entry, const std::wstring& key, double fallback) {
    const ModifierParameter* p = findModifierParameter(entry, key);
    if (!p) return fallback;
    if (p->kind == L"bool") return p->flag ? 1.0 : 0.0;
    // A non-finite number falls through to parsing the text field, as a text parameter does. When
    // nothing parses, the fallback is returned.
    if (p->kind == L"number" && std::isfinite(p->number)) return p->number;
    return parseDoublePrefix(p->text).value_or(fallback);
}

std::wstring getModifierParamText(const ModifierEntry& entry, const std::wstring& key, const std::wstring& fallback) {
    const ModifierParameter* p = findModifierParameter(entry, key);
    if (!p) return fallback;
    // Text of empty length, like a number parameter, is shown from the number field with two
    // decimals.
    if (p->kind == L"text" && !p->text.empty()) return p->text;
    if (p->kind == L"bool") return p->flag ? L"true" : L"false";
    return formatFixed(p->number, 2);
}

void setModifierParamBool(ModifierEntry& entry, const std::wstring& key, bool flag) {
    ModifierParameter* p = findModifierParameter(entry, key);
    if (!p) {
        entry.parameters.push_back(makeBoolModifierParam(key, flag));
        return;
    }
    p->kind = L"bool";
    p->flag = flag;
    p->number = flag ? 1.0 : 0.0;
    // Retagging clears the old text and sets number to 1 or 0, so every field agrees with the
    // flag.
    p->text.clear();
}

void setModifierParamNumber(ModifierEntry& entry, const std::wstring& key, double value) {
    // Non-finite values are stored as 0, so a number parameter read back is always finite.
    if (!std::isfinite(value)) value = 0.0;
    ModifierParameter* p = findModifierParameter(entry, key);
    if (!p) {
        entry.parameters.push_back(makeNumberModifierParam(key, value));
        return;
    }
    p->kind = L"number";
    p->number = value;
    // The flag uses the same tolerance as getModifierParamBool on a number.
    p->flag = std::fabs(value) > 0.0001;
}

void setModifierParamText(ModifierEntry& entry, const std::wstring& key, const std::wstring& text) {
    ModifierParameter* p = findModifierParameter(entry, key);
    if (!p) {
        entry.parameters.push_back(makeTextModifierParam(key, text));
        return;
    }
    p->kind = L"text";
    p->text = text;
    p->number = 0.0;
    // Switching to text zeroes the number and sets the flag from whether the text is non-empty.
    p->flag = !text.empty();
}

bool isDeformerModifierType(const std::wstring& type) {
    return type == L"Bend" || type == L"Twist" || type == L"Taper" || type == L"Lattice";
}

std::wstring normalizeModifierAxis(const std::wstring& text) {
    if (text == L"x" || text == L"X") return L"X";
    if (text == L"z" || text == L"Z") return L"Z";
    // Anything other than x or z in either case, including empty text, becomes Y.
    return L"Y";
}

std::int32_t roundToBoundedInt(double value, std::int32_t lo, std::int32_t hi) {
    if (std::isnan(value)) return lo;
    // NaN returns lo, and infinities clamp to the ends before rounding, so the cast only ever sees
    // values in [lo, hi]. 2.5 in [1, 6] rounds half away from zero to 3.
    const double bounded = std::clamp(value, static_cast<double>(lo), static_cast<double>(hi));
    return static_cast<std::int32_t>(std::round(bounded));
}

std::wstring describeModifierParameters(const ModifierEntry& entry) {
    std::wstring text;
    // At most four parameters are shown, followed by ", ..." when more exist. Lattice's four
    // defaults appear in full with no ellipsis; a text value is shown as it is stored.
    const std::size_t shown = std::min<std::size_t>(entry.parameters.size(), 4);
    for (std::size_t i = 0; i < shown; ++i) {
        const ModifierParameter& p = entry.parameters[i];
        if (i > 0) text += L", ";
        text += p.key + L"=";
        if (p.kind == L"bool") {
            text += p.flag ? L"on" : L"off";
        } else if (p.kind == L"text") {
            text += p.text;
        } else {
            text += formatFixed(p.number, 2);
        }
    }
    if (entry.parameters.size() > 4) text += L", ...";
    return text;
}

}  // namespace bh
