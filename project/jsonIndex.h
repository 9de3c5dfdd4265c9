// A one-pass index of one JSON object text: where each member name of any depth sits, where
// its value starts, and where each object and array closes. The project reader makes one for
// each object it cannot walk in the writer's own layout (project/jsonLayout.h) and hands it, with
// the views into that object's text, to the keyed readers and cutters of jsonText (JsonView),
// which then find keys and closing brackets here instead of searching the bytes again for every
// read.
// The results are exactly those of the byte searches: an index is only made for text that the
// searches read the same way (see buildJsonIndex). No Qt types, no application state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace bh {

constexpr std::uint32_t kNoJsonContainer = 0xFFFFFFFFu;

// Positions are byte offsets into the indexed text.
struct JsonIndexMember {
    std::uint32_t name = 0;       // the opening quote of the name
    std::uint32_t nameSize = 0;   // bytes between the name's quotes
    std::uint32_t colon = 0;
    std::uint32_t value = 0;      // first byte of the value
    std::uint32_t container = kNoJsonContainer;  // the value's entry in containers, if any
};

struct JsonIndexContainer {
    std::uint32_t open = 0;   // the '{' or '['
    std::uint32_t close = 0;  // its closing bracket
    std::uint32_t next = 0;   // the first container after close (an index into containers)
};

struct JsonIndex {
    std::string_view text;
    std::vector<JsonIndexMember> members;        // in text order
    std::vector<JsonIndexContainer> containers;  // in order of their opening brackets
    // The first member at or after a position, remembered for the view read last: a reader
    // reads many keys of one view in a row.
    std::size_t lastViewStart = 0;
    std::size_t lastFirstMember = 0;
};

// Objects larger than this are read without an index: its entries take about as much memory
// as the text, and the largest objects are dense meshes whose lists are read by the list
// readers anyway.
constexpr std::size_t kMaxIndexedObjectBytes = 16u << 20;

// Fills outIndex for text and returns true when text is one well-formed object or array value
// (whitespace only space, TAB, LF and CR; scalars are taken as runs of other bytes) in which no
// string holds an escaped quote. Then every quote in the text opens or closes a string and a
// string followed by a colon is a member name, so a search for "key" followed by a colon finds
// exactly the member names of the index. False (and outIndex unusable) otherwise.
bool buildJsonIndex(std::string_view text, JsonIndex& outIndex);

// The index of the one object or array value that starts at text[start] (its text is that
// value alone, up to its closing bracket at outClose), on the same terms as buildJsonIndex and
// for values of at most kMaxIndexedObjectBytes; what follows the value is not read. For a
// reader that meets objects one after another.
bool buildJsonIndexAt(std::string_view text, std::size_t start, JsonIndex& outIndex, std::size_t& outClose);

// True when view lies within the indexed text, so that its positions are the index's.
bool containsView(const JsonIndex& index, std::string_view view);

// The first member whose name is at or after position.
std::size_t findFirstMemberAt(JsonIndex& index, std::size_t position);

// The container whose opening bracket is at position, or kNoJsonContainer.
std::uint32_t findContainerAt(const JsonIndex& index, std::size_t position);

}  // namespace bh
