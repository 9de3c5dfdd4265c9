// The JSON text layer shared by the project files and the glTF importer: number forms, string
// escaping, first-match keyed readers, bracket-matching cutters and list readers over raw UTF-8
// text. Callers narrow the text first (cut a scope, then read keys in it). Every reader is a
// linear scan: nothing here recurses per character, backtracks, allocates per byte or reads
// the user's locale. No Qt types, no application state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

constexpr std::size_t kNoListCap = std::numeric_limits<std::size_t>::max();

// ---- number forms -----------------------------------------------------------------------------

// The fixed form: plain decimal with exactly four digits after the point (0.55 -> "0.5500").
std::string formatJsonFixed(double value);

// The general form: at most six significant digits, trailing zeros dropped, exponent with a sign
// and at least two digits below 1e-4 and from 1e6 on ("1.35", "1e+06", "1.2e-05", "0").
std::string formatJsonGeneral(double value);

// Geometry form: the general form when it reads back to the same double; otherwise the general
// form with as many significant digits as reading back exactly takes (at most 17).
std::string formatJsonGeometry(double value);

// Parses the whole text with the readers' number conversion ('.' as the point, no locale).
// Absent when the text is not entirely one number or the value is beyond a double's range.
std::optional<double> parseJsonDouble(std::string_view text);

// ---- string escaping (UTF-8 bytes) ------------------------------------------------------------

// TAB, LF, CR, '"' and '\' become \t, \n, \r, \" and \\; every other byte is copied as it is
// (no \u escapes). The enclosing quotes are the caller's.
std::string escapeJsonBytes(std::string_view utf8);

// Inverse of escapeJsonBytes as far as it goes: \" \\ \n \r \t are translated, a backslash before
// any other byte yields that byte (so \u0041 gives "u0041"), a trailing lone backslash is dropped.
std::string unescapeJsonBytes(std::string_view raw);

// ---- keyed readers: the first place where "key" is followed by optional whitespace, a colon,
// optional whitespace and a value of the wanted kind wins; whitespace is space, TAB, LF, VT, FF
// and CR. The key is matched literally. --------------------------------------------------------

// The word true or false after the key; fallback when no occurrence has one.
bool jsonReadBool(std::string_view text, std::string_view key, bool fallback);

// The number after the key (optional minus, digits with optional fraction or a point and
// digits, optional exponent); fallback when no occurrence has one or the first one found is
// beyond the range of a double.
double jsonReadNumber(std::string_view text, std::string_view key, double fallback);

// The raw (still escaped) content of the string value after the key, viewing into text.
std::optional<std::string_view> jsonReadRawString(std::string_view text, std::string_view key);

// ---- cutters --------------------------------------------------------------------------------

// Position of the first "key" that is followed by optional whitespace and a colon (a string
// value equal to the key is not a key); npos when there is none.
std::size_t findJsonMemberKey(std::string_view text, std::string_view key);

// Content between the brackets of the first array at or after the key, brackets excluded.
std::optional<std::string_view> jsonArrayText(std::string_view text, std::string_view key);

// The first object at or after the key, braces included.
std::optional<std::string_view> jsonObjectText(std::string_view text, std::string_view key);

// The top-level {...} texts of text, in order, at most maxCount of them.
std::vector<std::string_view> jsonSplitObjects(std::string_view text,
                                               std::size_t maxCount = kNoListCap);

// The direct object elements of the first "objects" array.
struct ProjectObjectList {
    std::vector<std::string_view> texts;  // views into the scanned text
    bool listClosed = false;              // the array's closing bracket was reached
    bool cappedAtMax = false;             // more objects followed the first maxCount
};
ProjectObjectList projectObjectTexts(std::string_view text, std::size_t maxCount = kNoListCap);

// ---- list readers ---------------------------------------------------------------------------

// Every integer (an optional minus directly before digits) of the text in order; values outside
// the 32-bit range are skipped. Stops after maxCount values.
std::vector<std::int32_t> extractIntegers(std::string_view text, std::size_t maxCount = kNoListCap);

// Calls visit once per depth-1 array of an array-of-arrays content text, in order, with that
// array's integers (an empty array gives an empty list, deeper digits join their depth-1 array).
// Stops early when visit returns false.
void forEachIntegerArray(std::string_view text,
                         const std::function<bool(const std::vector<std::int32_t>&)>& visit);

// The lists forEachIntegerArray visits, collected.
std::vector<std::vector<std::int32_t>> parseIntegerArrays(std::string_view text);

// Every { "u": U, "v": V } (keys in this order, only whitespace between the parts) as (u, v).
std::vector<std::array<double, 2>> parseUvPairs(std::string_view text,
                                                std::size_t maxCount = kNoListCap);

// Every { "x": X, "y": Y, "z": Z } (keys in this order) as (x, y, z).
std::vector<std::array<double, 3>> parseXyzTriples(std::string_view text,
                                                   std::size_t maxCount = kNoListCap);

}  // namespace bh
