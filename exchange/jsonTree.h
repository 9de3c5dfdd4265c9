// A parsed JSON document as the glTF importer reads it: one flat array of nodes with every
// string fully unescaped (\uXXXX and surrogate pairs included), built with simdjson and then
// independent of it. Members are looked up among the members of the object in hand, so member
// order and nesting in the file do not matter. Pure; no application state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

namespace bh {

enum class JsonKind : std::uint8_t { Null, Bool, Number, String, Array, Object };

// Index of a node in its tree; kNoJson stands for an absent value.
using JsonRef = std::uint32_t;
constexpr JsonRef kNoJson = 0xFFFFFFFFu;

struct JsonNode {
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    double number = 0.0;
    std::uint32_t begin = 0;     // Array/Object: first child node; String: offset in the text pool
    std::uint32_t size = 0;      // Array/Object: child count; String: byte length
    std::uint32_t keyBegin = 0;  // members of an object: the key in the text pool
    std::uint32_t keySize = 0;
    bool inSource = false;       // String: begin is an offset in JsonTree::source, not in the pool
};

// The children of an array or object occupy consecutive nodes [begin, begin + size).
struct JsonTree {
    std::vector<JsonNode> nodes;  // nodes[0] is the root once parsed
    std::string pool;             // unescaped UTF-8 of every string and key
    std::string source;           // the parsed text itself when long string values are read in it
};

// The most values a document may hold; glTF keeps bulk data in buffers, so real files stay far
// below it, and it bounds the memory a hostile text of many tiny values can take.
constexpr std::size_t kMaxJsonValues = 4000000;

// Parses text into out. False with a one-line reason in error when the text is not valid JSON
// or holds more than kMaxJsonValues values; out is written only on success. A text with long
// string values without escapes (a data URI's megabytes) becomes out.source, and those values
// are read where they lie in it rather than copied.
[[nodiscard]] bool parseJsonTree(std::string text, JsonTree& out, std::wstring& error);

// The root, or kNoJson for an empty tree.
JsonRef jsonRoot(const JsonTree& tree);
JsonKind jsonKindOf(const JsonTree& tree, JsonRef ref);
bool isJsonObject(const JsonTree& tree, JsonRef ref);

// The value of the first member named key of the object, or kNoJson (also for a non-object).
JsonRef findJsonMember(const JsonTree& tree, JsonRef object, std::string_view key);

// Number of elements of an array (0 for anything else) and element i (kNoJson out of range).
std::uint32_t jsonArraySize(const JsonTree& tree, JsonRef array);
JsonRef jsonArrayElement(const JsonTree& tree, JsonRef array, std::uint32_t index);

// The member array of the object, or kNoJson when absent or not an array.
JsonRef findJsonArray(const JsonTree& tree, JsonRef object, std::string_view key);
// The member object of the object, or kNoJson when absent or not an object.
JsonRef findJsonObject(const JsonTree& tree, JsonRef object, std::string_view key);

// The member's number; fallback when absent or not a number.
double readJsonNumber(const JsonTree& tree, JsonRef object, std::string_view key, double fallback);
// The member's number truncated toward zero and limited to the 32-bit range; fallback as above.
std::int32_t readJsonInt(const JsonTree& tree, JsonRef object, std::string_view key,
                         std::int32_t fallback);
// The member's number with fractions dropped and negatives taken as 0, limited to 2^63; fallback
// as above.
std::uint64_t readJsonUnsigned(const JsonTree& tree, JsonRef object, std::string_view key,
                               std::uint64_t fallback);
// The member's boolean; fallback when absent or not a boolean.
bool readJsonBool(const JsonTree& tree, JsonRef object, std::string_view key, bool fallback);
// The member's string as UTF-8 bytes viewing into the tree; absent when not a string.
bool findJsonString(const JsonTree& tree, JsonRef object, std::string_view key,
                    std::string_view& out);
// The member's string decoded to wide text; fallback when absent or not a string.
std::wstring readJsonWideString(const JsonTree& tree, JsonRef object, std::string_view key,
                                const std::wstring& fallback);
// The string value of a node as UTF-8 bytes (empty for a non-string).
std::string_view jsonStringView(const JsonTree& tree, JsonRef ref);

// The numbers of the member array in order (non-numbers skipped); empty when there is none.
std::vector<double> readJsonNumbers(const JsonTree& tree, JsonRef object, std::string_view key);

// True when the member array exists and holds at least one element.
bool hasNonEmptyJsonArray(const JsonTree& tree, JsonRef object, std::string_view key);

// A double truncated toward zero into the 32-bit range (NaN gives 0).
std::int32_t truncateToInt32(double value);

}  // namespace bh
