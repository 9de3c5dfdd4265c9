// Test and benchmark helper: project texts of any size made to stress the project reader (a
// head, one unit repeated to the size, a tail), the same shapes for the reader test at a few
// megabytes and for the benchmark at fifty. Header only, for the benchmarks include it without
// the test library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bh {

struct HostileProjectText {
    const char* label;
    const char* head;
    const char* unit;  // repeated to the size
    const char* tail;
};

inline constexpr HostileProjectText kHostileProjectTexts[] = {
    {"tiny objects", R"({"objects": [)", "{},", "{}]}"},
    {"one mesh of millions of vertices", R"({"objects": [{"meshData": {"vertices": [)", R"({"x":1,"y":2,"z":3},)",
     R"({"x":0,"y":0,"z":0}], "faces": [[0, 1, 2]]}}]})"},
    {"millions of empty face lists", R"({"objects": [{"meshData": {"vertices": [{"x":0,"y":0,"z":0}], "faces": [)",
     "[],", "[]]}}]}"},
    {"an unterminated string of escapes", R"({"objects": [{"name": ")", "\\\"", ""},
    {"nesting without end", R"({"objects": )", "[", ""},
    {"object lists without end", "", "{\"objects\": [", ""},
};

// The shape's head, its unit repeated to between size and twice size bytes, its tail.
inline std::string makeHostileProjectText(const HostileProjectText& shape, std::size_t size) {
    std::string body = shape.unit;
    while (body.size() < size / 2) body += body;
    return shape.head + body + body + shape.tail;
}

// The shape of that label (the first one when none has it).
inline const HostileProjectText& findHostileProjectText(std::string_view label) {
    for (const HostileProjectText& shape : kHostileProjectTexts)
        if (label == shape.label) return shape;
    return kHostileProjectTexts[0];
}

}  // namespace bh
