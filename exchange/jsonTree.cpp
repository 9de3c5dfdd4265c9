#include "exchange/jsonTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <simdjson.h>

#include "scene/text.h"

namespace bh {
namespace {

// Deep enough for any real glTF file; bounds the converter's recursion.
constexpr std::size_t kMaxJsonDepth = 512;

// Strings at least this long and without escapes are kept out of the text the parser sees: its
// document reserves about fourteen bytes per byte of text (tape, string buffer, structural
// indexes), which a data-URI buffer would otherwise multiply.
constexpr std::size_t kLiftedStringBytes = 65536;

// A string kept out of the parsed text: which string of the document it is (keys and values
// counted in document order) and its bytes in the original text.
struct LiftedString {
    std::uint32_t token = 0;
    std::string_view content;
};

// What one pass over a long string's bytes finds: its smallest and largest byte and whether it
// holds a backslash (an escape, which leaves the string to the parser).
struct StringBytes {
    unsigned char smallest = 0xFF;
    unsigned char largest = 0;
    bool escaped = false;
};

// A minimum, a maximum and an or without an early exit: a loop the compiler turns into vector
// instructions, one pass for what would otherwise be three (a search for a backslash, the
// UTF-8 check and the control-character check).
StringBytes scanStringBytes(std::string_view content) {
    unsigned char smallest = 0xFF, largest = 0, backslash = 0;
    for (const char c : content) {
        const unsigned char byte = static_cast<unsigned char>(c);
        smallest = std::min(smallest, byte);
        largest = std::max(largest, byte);
        backslash |= byte == '\\';
    }
    return {smallest, largest, backslash != 0};
}

// The parser's own verdict on the bytes of a string without escapes: UTF-8, no control
// characters. Text of ASCII bytes alone (every data URI) is UTF-8 without looking again.
simdjson::error_code checkStringContent(std::string_view content, const StringBytes& bytes) {
    if (bytes.largest >= 0x80 && !simdjson::validate_utf8(content.data(), content.size())) return simdjson::UTF8_ERROR;
    return bytes.smallest < 0x20 ? simdjson::UNESCAPED_CHARS : simdjson::SUCCESS;
}

// The text with every long escape-free string emptied (outCompact) and those strings in order
// (outLifted); nothing is written when there is none. The error of a lifted string whose bytes
// the parser would refuse; a text that is not JSON is otherwise left for the parser to refuse.
simdjson::error_code liftLongStrings(std::string_view text, std::string& outCompact,
                                     std::vector<LiftedString>& outLifted) {
    std::uint32_t token = 0;
    std::size_t copied = 0;
    for (std::size_t open = text.find('"'); open != std::string_view::npos; ++token) {
        // The closing quote is the first one not escaped by an odd run of backslashes.
        std::size_t close = open;
        do {
            close = text.find('"', close + 1);
            std::size_t backslashes = 0;
            while (close != std::string_view::npos && close - backslashes > open + 1 &&
                   text[close - 1 - backslashes] == '\\') {
                ++backslashes;
            }
            if (backslashes % 2 == 0) break;
        } while (close != std::string_view::npos);
        if (close == std::string_view::npos) break;  // unterminated: the parser says so
        const std::string_view content = text.substr(open + 1, close - open - 1);
        if (content.size() >= kLiftedStringBytes) {
            const StringBytes bytes = scanStringBytes(content);
            if (!bytes.escaped) {
                if (const simdjson::error_code code = checkStringContent(content, bytes)) return code;
                if (outLifted.empty()) outCompact.reserve(text.size() / 16);
                outCompact.append(text.data() + copied, open + 1 - copied);
                copied = close;
                outLifted.push_back({token, content});
            }
        }
        open = text.find('"', close + 1);
    }
    if (!outLifted.empty()) outCompact.append(text.data() + copied, text.size() - copied);
    return simdjson::SUCCESS;
}

struct TreeBuilder {
    JsonTree& tree;
    std::string_view source;  // the whole text, in which the lifted strings lie
    const std::vector<LiftedString>& lifted;
    bool tooMany = false;
    std::uint32_t strings = 0;  // strings (keys and values) met so far, in document order
    std::size_t nextLifted = 0;

    // Adds the next string of the document to the pool: its own bytes when it was lifted out of
    // the text.
    std::uint32_t addToPool(std::string_view text) {
        if (nextLifted < lifted.size() && lifted[nextLifted].token == strings) text = lifted[nextLifted++].content;
        ++strings;
        const std::size_t offset = tree.pool.size();
        tree.pool.append(text.data(), text.size());
        return static_cast<std::uint32_t>(offset);
    }

    // Places the next string of the document, a value, in node: a lifted one stays where it lies
    // in the source text, any other joins the pool.
    void placeValue(std::string_view text, JsonNode& node) {
        if (nextLifted < lifted.size() && lifted[nextLifted].token == strings) {
            const std::string_view content = lifted[nextLifted++].content;
            ++strings;
            node.begin = static_cast<std::uint32_t>(content.data() - source.data());
            node.size = static_cast<std::uint32_t>(content.size());
            node.inSource = true;
            return;
        }
        const std::size_t before = tree.pool.size();
        node.begin = addToPool(text);
        node.size = static_cast<std::uint32_t>(tree.pool.size() - before);
    }

    // Reserves count consecutive nodes and returns the first; false when over the value cap.
    bool reserveNodes(std::size_t count, std::uint32_t& first) {
        if (tree.nodes.size() + count > kMaxJsonValues) {
            tooMany = true;
            return false;
        }
        first = static_cast<std::uint32_t>(tree.nodes.size());
        tree.nodes.resize(tree.nodes.size() + count);
        return true;
    }

    // Fills node slot from element; children are appended after everything reserved so far.
    bool fill(std::uint32_t slot, simdjson::dom::element element) {
        JsonNode node = tree.nodes[slot];
        switch (element.type()) {
        case simdjson::dom::element_type::ARRAY: {
            simdjson::dom::array array = element.get_array().value_unsafe();
            const std::size_t count = array.size();
            node.kind = JsonKind::Array;
            if (!reserveNodes(count, node.begin)) return false;
            node.size = static_cast<std::uint32_t>(count);
            tree.nodes[slot] = node;
            std::uint32_t i = node.begin;
            for (simdjson::dom::element child : array) {
                if (!fill(i++, child)) return false;
            }
            return true;
        }
        case simdjson::dom::element_type::OBJECT: {
            simdjson::dom::object object = element.get_object().value_unsafe();
            const std::size_t count = object.size();
            node.kind = JsonKind::Object;
            if (!reserveNodes(count, node.begin)) return false;
            node.size = static_cast<std::uint32_t>(count);
            tree.nodes[slot] = node;
            std::uint32_t i = node.begin;
            for (simdjson::dom::key_value_pair member : object) {
                const std::size_t before = tree.pool.size();
                const std::uint32_t keyBegin = addToPool(member.key);
                tree.nodes[i].keyBegin = keyBegin;
                tree.nodes[i].keySize = static_cast<std::uint32_t>(tree.pool.size() - before);
                if (!fill(i++, member.value)) return false;
            }
            return true;
        }
        case simdjson::dom::element_type::INT64:
            node.kind = JsonKind::Number;
            node.number = static_cast<double>(element.get_int64().value_unsafe());
            break;
        case simdjson::dom::element_type::UINT64:
            node.kind = JsonKind::Number;
            node.number = static_cast<double>(element.get_uint64().value_unsafe());
            break;
        case simdjson::dom::element_type::DOUBLE:
            node.kind = JsonKind::Number;
            node.number = element.get_double().value_unsafe();
            break;
        case simdjson::dom::element_type::STRING:
            node.kind = JsonKind::String;
            placeValue(element.get_string().value_unsafe(), node);
            break;
        case simdjson::dom::element_type::BOOL:
            node.kind = JsonKind::Bool;
            node.boolean = element.get_bool().value_unsafe();
            break;
        case simdjson::dom::element_type::NULL_VALUE:
            node.kind = JsonKind::Null;
            break;
        }
        tree.nodes[slot] = node;
        return true;
    }
};

const JsonNode* nodeAt(const JsonTree& tree, JsonRef ref) {
    return ref < tree.nodes.size() ? &tree.nodes[ref] : nullptr;
}

JsonRef findMemberOfKind(const JsonTree& tree, JsonRef object, std::string_view key, JsonKind kind) {
    const JsonRef ref = findJsonMember(tree, object, key);
    const JsonNode* node = nodeAt(tree, ref);
    return node && node->kind == kind ? ref : kNoJson;
}

}  // namespace

bool parseJsonTree(std::string text, JsonTree& out, std::wstring& error) {
    std::string compact;
    std::vector<LiftedString> lifted;
    if (const simdjson::error_code code = liftLongStrings(text, compact, lifted)) {
        error = L"The JSON text is not valid: " + fromUtf8(simdjson::error_message(code)) + L".";
        return false;
    }
    const std::string_view parsed = lifted.empty() ? text : std::string_view(compact);
    simdjson::dom::parser parser;
    if (parser.allocate(parsed.size() + 1, kMaxJsonDepth) != simdjson::SUCCESS) {
        error = L"The JSON text is too large to parse.";
        return false;
    }
    simdjson::dom::element root;
    const simdjson::error_code code = parser.parse(parsed.data(), parsed.size(), true).get(root);
    if (code != simdjson::SUCCESS) {
        error = L"The JSON text is not valid: " + fromUtf8(simdjson::error_message(code)) + L".";
        return false;
    }
    JsonTree tree;
    tree.nodes.reserve(64);
    if (!lifted.empty()) {
        // Room for every string but the lifted values (no longer than the parsed text), so the
        // pool is allocated once rather than doubled; a lifted key (rare) is copied in too.
        tree.pool.reserve(parsed.size());
    }
    TreeBuilder builder{tree, text, lifted};
    std::uint32_t rootSlot = 0;
    if (!builder.reserveNodes(1, rootSlot) || !builder.fill(rootSlot, root)) {
        error = L"The JSON text holds more values than the importer accepts.";
        return false;
    }
    // Moving a string keeps its characters where they are, so the offsets into it stay valid.
    if (!lifted.empty()) tree.source = std::move(text);
    out = std::move(tree);
    return true;
}

JsonRef jsonRoot(const JsonTree& tree) { return tree.nodes.empty() ? kNoJson : 0; }

JsonKind jsonKindOf(const JsonTree& tree, JsonRef ref) {
    const JsonNode* node = nodeAt(tree, ref);
    return node ? node->kind : JsonKind::Null;
}

bool isJsonObject(const JsonTree& tree, JsonRef ref) {
    const JsonNode* node = nodeAt(tree, ref);
    return node && node->kind == JsonKind::Object;
}

JsonRef findJsonMember(const JsonTree& tree, JsonRef object, std::string_view key) {
    const JsonNode* node = nodeAt(tree, object);
    if (!node || node->kind != JsonKind::Object) return kNoJson;
    for (std::uint32_t i = node->begin; i < node->begin + node->size; ++i) {
        const JsonNode& member = tree.nodes[i];
        if (std::string_view(tree.pool.data() + member.keyBegin, member.keySize) == key) return i;
    }
    return kNoJson;
}

std::uint32_t jsonArraySize(const JsonTree& tree, JsonRef array) {
    const JsonNode* node = nodeAt(tree, array);
    return node && node->kind == JsonKind::Array ? node->size : 0;
}

JsonRef jsonArrayElement(const JsonTree& tree, JsonRef array, std::uint32_t index) {
    const JsonNode* node = nodeAt(tree, array);
    if (!node || node->kind != JsonKind::Array || index >= node->size) return kNoJson;
    return node->begin + index;
}

JsonRef findJsonArray(const JsonTree& tree, JsonRef object, std::string_view key) {
    return findMemberOfKind(tree, object, key, JsonKind::Array);
}

JsonRef findJsonObject(const JsonTree& tree, JsonRef object, std::string_view key) {
    return findMemberOfKind(tree, object, key, JsonKind::Object);
}

double readJsonNumber(const JsonTree& tree, JsonRef object, std::string_view key, double fallback) {
    const JsonRef ref = findMemberOfKind(tree, object, key, JsonKind::Number);
    return ref == kNoJson ? fallback : tree.nodes[ref].number;
}

std::int32_t truncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t readJsonInt(const JsonTree& tree, JsonRef object, std::string_view key,
                         std::int32_t fallback) {
    const JsonRef ref = findMemberOfKind(tree, object, key, JsonKind::Number);
    return ref == kNoJson ? fallback : truncateToInt32(tree.nodes[ref].number);
}

std::uint64_t readJsonUnsigned(const JsonTree& tree, JsonRef object, std::string_view key,
                               std::uint64_t fallback) {
    const JsonRef ref = findMemberOfKind(tree, object, key, JsonKind::Number);
    if (ref == kNoJson) return fallback;
    const double value = tree.nodes[ref].number;
    if (!(value > 0.0)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return std::uint64_t(1) << 63;
    return static_cast<std::uint64_t>(value);
}

bool readJsonBool(const JsonTree& tree, JsonRef object, std::string_view key, bool fallback) {
    const JsonRef ref = findMemberOfKind(tree, object, key, JsonKind::Bool);
    return ref == kNoJson ? fallback : tree.nodes[ref].boolean;
}

std::string_view jsonStringView(const JsonTree& tree, JsonRef ref) {
    const JsonNode* node = nodeAt(tree, ref);
    if (!node || node->kind != JsonKind::String) return {};
    return std::string_view((node->inSource ? tree.source : tree.pool).data() + node->begin, node->size);
}

bool findJsonString(const JsonTree& tree, JsonRef object, std::string_view key,
                    std::string_view& out) {
    const JsonRef ref = findMemberOfKind(tree, object, key, JsonKind::String);
    if (ref == kNoJson) return false;
    out = jsonStringView(tree, ref);
    return true;
}

std::wstring readJsonWideString(const JsonTree& tree, JsonRef object, std::string_view key,
                                const std::wstring& fallback) {
    std::string_view text;
    if (!findJsonString(tree, object, key, text)) return fallback;
    return fromUtf8(std::string(text));
}

std::vector<double> readJsonNumbers(const JsonTree& tree, JsonRef object, std::string_view key) {
    std::vector<double> numbers;
    const JsonRef array = findJsonArray(tree, object, key);
    const std::uint32_t count = jsonArraySize(tree, array);
    for (std::uint32_t i = 0; i < count; ++i) {
        const JsonNode& element = tree.nodes[tree.nodes[array].begin + i];
        if (element.kind == JsonKind::Number) numbers.push_back(element.number);
    }
    return numbers;
}

bool hasNonEmptyJsonArray(const JsonTree& tree, JsonRef object, std::string_view key) {
    return jsonArraySize(tree, findJsonArray(tree, object, key)) > 0;
}

}  // namespace bh
