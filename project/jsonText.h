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
#include <type_traits>
#include <utility>
#include <vector>

#include "scene/vectorMath.h"

namespace bh {

struct JsonIndex;

constexpr std::size_t kNoListCap = std::numeric_limits<std::size_t>::max();

// A text to read and, when the reader made one, the index of the object text it lies in
// (project/jsonIndex.h): the keyed readers and cutters then find keys and closing brackets in
// the index instead of searching the bytes, with the same results. Any string or literal is a
// view without an index.
struct JsonView {
    std::string_view text;
    JsonIndex* index = nullptr;  // null, or the index of a text that holds this one

    JsonView() = default;
    JsonView(std::string_view inner, JsonIndex* within) : text(inner), index(within) {}
    template <typename Text, typename = std::enable_if_t<std::is_convertible_v<const Text&, std::string_view>>>
    JsonView(const Text& plain) : text(plain) {}

    // A part of this text (a cut section, a split element), read with the same index.
    JsonView part(std::string_view inner) const { return JsonView(inner, index); }
};

// ---- number forms -------------------------------------------------------------------------------

// The fixed form: plain decimal with exactly four digits after the point (0.55 -> "0.5500").
std::string formatJsonFixed(double value);

// The general form: at most six significant digits, trailing zeros dropped, exponent with a sign
// and at least two digits below 1e-4 and from 1e6 on ("1.35", "1e+06", "1.2e-05", "0").
std::string formatJsonGeneral(double value);

// Geometry form: the general form when it reads back to the same double; otherwise the general
// form with as many significant digits as reading back exactly takes (at most 17).
std::string formatJsonGeometry(double value);

// The fixed and the geometry form written at buffer, which holds at least kJsonFixedRoom or
// kJsonNumberRoom bytes; the end of what was written.
constexpr std::size_t kJsonNumberRoom = 64;
constexpr std::size_t kJsonFixedRoom = 400;  // the fixed form of the largest doubles
char* writeJsonFixed(char* buffer, double value);
char* writeJsonGeometry(char* buffer, double value);

// A number as the files' integer kind: truncated toward zero and limited to the 32-bit range
// (NaN, which no reader gives, is 0).
std::int32_t toJsonInt32(double value);

// A number as an unsigned count: truncated toward zero, 0 for anything not above 0 (NaN too),
// the largest count from 2^64 on.
std::uint64_t toJsonCount(double value);

// Parses the whole text with the readers' number conversion ('.' as the point, no locale).
// Absent when the text is not entirely one number or the value is beyond a double's range.
std::optional<double> parseJsonDouble(std::string_view text);

// ---- string escaping ----------------------------------------------------------------------------

// TAB, LF, CR, '"' and '\' become \t, \n, \r, \" and \\; every other byte is copied as it is
// (no \u escapes). The enclosing quotes are the caller's.
std::string escapeJsonBytes(std::string_view utf8);

// The letter escapeJsonBytes puts after a backslash in place of byte c ('t', 'n', 'r', '"' or
// '\'), or 0 for a byte it copies as it is.
inline char findJsonEscape(char c) {
    switch (c) {
        case '\t': return 't';
        case '\n': return 'n';
        case '\r': return 'r';
        case '"': return '"';
        case '\\': return '\\';
        default: return 0;
    }
}

// Inverse of escapeJsonBytes as far as it goes: \" \\ \n \r \t are translated, a backslash before
// any other byte yields that byte (so \u0041 gives "u0041"), a trailing lone backslash is dropped.
std::string unescapeJsonBytes(std::string_view raw);

// The text as UTF-8, escaped by escapeJsonBytes; the enclosing quotes are the caller's.
std::string jsonEscape(const std::wstring& text);

// The wide text of a raw (still escaped) string value: unescapeJsonBytes, then UTF-8 decoding.
std::wstring jsonUnescape(std::string_view raw);

// ---- writing members ----------------------------------------------------------------------------

// A quoted, escaped string value.
std::string jsonQuote(const std::wstring& text);

// "true" or "false".
const char* jsonBoolText(bool value);

// Decimal integer with a leading minus when negative.
std::string jsonIntText(std::int64_t value);

// { "x": X, "y": Y, "z": Z } with each component in the geometry form.
std::string jsonVec3Text(const Vec3& value);

// { "u": U, "v": V } from a texture coordinate (u in x, v in y), both in the geometry form.
std::string jsonUvText(const Vec2& value);

// Members collected in order, joined in one of the file's two object layouts. The typed adders
// add the value forms above (jsonQuote, formatJsonFixed, jsonIntText, jsonVec3Text). For a few
// members: a writer of many puts them straight into its text (project/jsonOut.h).
struct JsonMembers {
    std::vector<std::pair<std::string_view, std::string>> items;  // key (a literal) and value text
    void add(std::string_view key, std::string valueText);
    void addQuoted(std::string_view key, const std::wstring& text);
    void addFixed(std::string_view key, double value);
    void addInt(std::string_view key, std::int64_t value);
    void addVec3(std::string_view key, const Vec3& value);
    void addCount(std::string_view key, std::uint64_t value);
};

// "{ a, b, c }" on one line, each member as `"key": value`.
std::string joinOneLineObject(const JsonMembers& members);

// "{", LF, each member on its own line after memberIndent spaces (comma and LF between, LF
// after the last), then closeIndent spaces and "}" without a line end.
std::string joinBlock(const JsonMembers& members, int memberIndent, int closeIndent);

// ---- keyed readers ------------------------------------------------------------------------------
// The first place where "key" is followed by optional whitespace, a colon, optional whitespace
// and a value of the wanted kind wins; whitespace is space, TAB, LF, VT, FF and CR. The key is
// matched literally.

// The word true or false after the key; absent when no occurrence has one.
std::optional<bool> jsonFindBool(JsonView text, std::string_view key);

// jsonFindBool, or fallback when it finds nothing.
bool jsonReadBool(JsonView text, std::string_view key, bool fallback);

// The number after the key (optional minus, digits with optional fraction or a point and
// digits, optional exponent); fallback when no occurrence has one or the first one found is
// beyond the range of a double.
double jsonReadNumber(JsonView text, std::string_view key, double fallback);

// The raw (still escaped) content of the string value after the key, viewing into text.
std::optional<std::string_view> jsonReadRawString(JsonView text, std::string_view key);

// The number after the key truncated toward zero and limited to the 32-bit range (the files'
// integer kind); fallback when there is none or it does not convert.
std::int32_t jsonReadInt(JsonView text, std::string_view key, std::int32_t fallback);

// jsonUnescape of the string value after the key; fallback when there is none.
std::wstring jsonReadWideString(JsonView text, std::string_view key,
                                const std::wstring& fallback);

// inOut = jsonReadWideString(text, key, inOut), in place: a value equal to what inOut holds (a
// key's default note, say) is not made again, and a new one reuses inOut's storage. True when
// the text holds a string value for the key.
bool jsonReadWideStringInto(JsonView text, std::string_view key, std::wstring& inOut);

// The object after the key read as a point: each of "x", "y", "z" that it holds as a number
// replaces that component of current; absent when there is no such object.
std::optional<Vec3> jsonFindVec3(JsonView text, std::string_view key, const Vec3& current);

// jsonFindVec3, or current when there is no such object.
Vec3 jsonReadVec3(JsonView text, std::string_view key, const Vec3& current);

// ---- cutters ------------------------------------------------------------------------------------

// Position of the first "key" that is followed by optional whitespace and a colon (a string
// value equal to the key is not a key); npos when there is none.
std::size_t findJsonMemberKey(JsonView text, std::string_view key);

// Content between the brackets of the first array at or after the key, brackets excluded.
std::optional<std::string_view> jsonArrayText(JsonView text, std::string_view key);

// The first object at or after the key, braces included.
std::optional<std::string_view> jsonObjectText(JsonView text, std::string_view key);

// The top-level {...} texts of text, in order, at most maxCount of them.
std::vector<std::string_view> jsonSplitObjects(JsonView text,
                                               std::size_t maxCount = kNoListCap);

// jsonSplitObjects of jsonArrayText(text, key) in one scan: absent exactly when that array is.
std::optional<std::vector<std::string_view>> jsonArrayObjects(JsonView text, std::string_view key,
                                                              std::size_t maxCount = kNoListCap);

// The direct object elements of the first "objects" array, at most maxCount of them; the scan
// still runs to the array's end, so listClosed is told for a capped list too.
struct ProjectObjectList {
    std::vector<std::string_view> texts;  // views into the scanned text
    bool listClosed = false;              // the array's closing bracket was reached
    bool cappedAtMax = false;             // more objects followed the first maxCount
};
ProjectObjectList projectObjectTexts(std::string_view text, std::size_t maxCount = kNoListCap);

// projectObjectTexts as a scan that offers each of the first maxCount objects to the reader as
// soon as it reaches the object's opening brace: readAt(start) reads the object that starts at
// text[start] and returns the position of its closing brace, where the bracket count would have
// ended up too, so the scan goes on after it and the object's bytes are read once. When readAt
// cannot take the object from its start alone (the text is not well formed there) it returns
// npos; the scan then finds the object's end itself and hands its text to read(objectText).
struct ProjectObjectScan {
    std::size_t count = 0;     // objects read
    bool listClosed = false;
    bool cappedAtMax = false;
};
ProjectObjectScan scanProjectObjects(std::string_view text, std::size_t maxCount,
                                     const std::function<std::size_t(std::size_t)>& readAt,
                                     const std::function<void(std::string_view)>& read);

// ---- tokens at a position -----------------------------------------------------------------------
// For a reader that walks a text front to back (project/jsonLayout.h).

// The number that starts at text[at], matched and converted as jsonReadNumber does; at moves
// past it. Absent (at unchanged) when no number starts there or it does not convert.
std::optional<double> readJsonNumberAt(std::string_view text, std::size_t& at);

// The raw content of the string whose opening quote is at text[at], up to the first quote that
// no backslash takes along (where jsonReadRawString ends it); at moves past the closing quote.
// Absent (at unchanged) when there is no opening quote there or no closing one.
std::optional<std::string_view> readJsonStringAt(std::string_view text, std::size_t& at);

// The integer (an optional minus directly before digits) that starts at text[at], as the list
// readers convert it; at moves past it. Absent (at unchanged) when none starts there or it lies
// outside the 32-bit range.
std::optional<std::int32_t> readJsonIntegerAt(std::string_view text, std::size_t& at);

// inOut = jsonUnescape(raw), in place: a value equal to what inOut holds is not made again.
void unescapeJsonInto(std::string_view raw, std::wstring& inOut);

// ---- list readers -------------------------------------------------------------------------------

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

// Every { "u": U, "v": V } (keys in this order, only whitespace between the parts) as a Vec2
// with u in x and v in y; an entry with a number beyond a double's range is skipped.
std::vector<Vec2> parseVec2Objects(std::string_view text, std::size_t maxCount = kNoListCap);

// Every { "x": X, "y": Y, "z": Z } (keys in this order) as a Vec3.
std::vector<Vec3> parseVec3Objects(std::string_view text, std::size_t maxCount = kNoListCap);

}  // namespace bh
