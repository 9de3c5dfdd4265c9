#include "exchange/jsonTree.h"

#include <cmath>
#include <limits>

#include <simdjson.h>

#include "scene/text.h"

namespace bh {
namespace {

// Deep enough for any real glTF file; bounds the converter's recursion.
constexpr std::size_t kMaxJsonDepth = 512;

struct TreeBuilder {
    JsonTree& tree;
    bool tooMany = false;

    std::uint32_t addToPool(std::string_view text) {
        const std::size_t offset = tree.pool.size();
        tree.pool.append(text.data(), text.size());
        return static_cast<std::uint32_t>(offset);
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
                const std::uint32_t keyBegin = addToPool(member.key);
                tree.nodes[i].keyBegin = keyBegin;
                tree.nodes[i].keySize = static_cast<std::uint32_t>(member.key.size());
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
        case simdjson::dom::element_type::STRING: {
            const std::string_view text = element.get_string().value_unsafe();
            node.kind = JsonKind::String;
            node.begin = addToPool(text);
            node.size = static_cast<std::uint32_t>(text.size());
            break;
        }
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

bool parseJsonTree(std::string_view text, JsonTree& out, std::wstring& error) {
    simdjson::dom::parser parser;
    if (parser.allocate(text.size() + 1, kMaxJsonDepth) != simdjson::SUCCESS) {
        error = L"The JSON text is too large to parse.";
        return false;
    }
    simdjson::dom::element root;
    const simdjson::error_code code = parser.parse(text.data(), text.size(), true).get(root);
    if (code != simdjson::SUCCESS) {
        error = L"The JSON text is not valid: " + fromUtf8(simdjson::error_message(code)) + L".";
        return false;
    }
    JsonTree tree;
    tree.nodes.reserve(64);
    TreeBuilder builder{tree};
    std::uint32_t rootSlot = 0;
    if (!builder.reserveNodes(1, rootSlot) || !builder.fill(rootSlot, root)) {
        error = L"The JSON text holds more values than the importer accepts.";
        return false;
    }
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

bool isJsonArray(const JsonTree& tree, JsonRef ref) {
    const JsonNode* node = nodeAt(tree, ref);
    return node && node->kind == JsonKind::Array;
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
    return std::string_view(tree.pool.data() + node->begin, node->size);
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
