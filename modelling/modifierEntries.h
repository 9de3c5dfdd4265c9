// Modifier entries and their parameters: the entry builder with every type's defaults, the id of
// a new entry, the typed parameter accessors and the one-line summary of an entry. Used by the
// stack and parameter commands, the preview evaluation and the inspector text. Pure: never
// touches the app state, pushes no undo and shows no status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

// A new entry of the type for the object's stack (not appended): the next "mod-" id, the type's
// display name, known flag, status and default parameters. An unknown type gives a disabled
// "Unknown Modifier" whose parameters keep the requested type name.
ModifierEntry makeModifierEntry(const SceneObject& object, const std::wstring& type);

// The parameters a new entry of the type starts with (an unknown type keeps its name in them).
std::vector<ModifierParameter> makeDefaultModifierParameters(const std::wstring& type);

// "mod-" and one more than the largest number N among the object's "mod-N" ids (read like the
// standard string-to-integer conversion); "mod-1" when there is none. Counted in 64 bits, so an
// id at the top of the 32-bit range still gets a larger successor.
std::wstring nextModifierIdNumber(const SceneObject& object);

ModifierParameter makeBoolModifierParam(const std::wstring& key, bool flag);
ModifierParameter makeNumberModifierParam(const std::wstring& key, double number);
ModifierParameter makeTextModifierParam(const std::wstring& key, const std::wstring& text);

// The first parameter whose key equals key exactly, or null.
ModifierParameter* findModifierParameter(ModifierEntry& entry, const std::wstring& key);
const ModifierParameter* findModifierParameter(const ModifierEntry& entry, const std::wstring& key);

// A missing parameter reads as fallback. A number reads true above 0.0001 in magnitude; a text
// reads true when it is "true", "on" or "1".
bool getModifierParamBool(const ModifierEntry& entry, const std::wstring& key, bool fallback);
// A finite number as stored, a bool as 1 or 0, otherwise the leading number of the text;
// fallback when the parameter is missing or its text holds no finite number. Never NaN or
// infinite when fallback is finite.
double getModifierParamNumber(const ModifierEntry& entry, const std::wstring& key, double fallback);
// A non-empty text as stored, a bool as "true"/"false", otherwise the number with two decimals.
std::wstring getModifierParamText(const ModifierEntry& entry, const std::wstring& key, const std::wstring& fallback);

// Each makes the parameter (appending it when missing) of its own kind with the given value.
// A number that is not finite is stored as 0.
void setModifierParamBool(ModifierEntry& entry, const std::wstring& key, bool flag);
void setModifierParamNumber(ModifierEntry& entry, const std::wstring& key, double value);
void setModifierParamText(ModifierEntry& entry, const std::wstring& key, const std::wstring& text);

// True for "Bend", "Twist", "Taper" and "Lattice".
bool isDeformerModifierType(const std::wstring& type);

// "X", "Y" or "Z" for those letters in either case; "Y" for anything else.
std::wstring normalizeModifierAxis(const std::wstring& text);

// The nearest integer (halves away from zero) of value, bounded to [lo, hi] in double before the
// conversion, so huge or non-finite numbers from a file never overflow; NaN gives lo.
std::int32_t roundToBoundedInt(double value, std::int32_t lo, std::int32_t hi);

// The first four parameters as "key=value" joined by ", " (bools "on"/"off", texts as stored,
// numbers with two decimals), then ", ..." when there are more. Empty for no parameters.
std::wstring describeModifierParameters(const ModifierEntry& entry);

}  // namespace bh
