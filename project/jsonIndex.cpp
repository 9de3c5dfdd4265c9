// Sections: building, lookups.
#include "project/jsonIndex.h"

#include <algorithm>
#include <array>

#include "project/jsonBytes.h"

namespace bh {
namespace {

// What a byte is to the index's parser; scalars (numbers, words) are runs of Scalar bytes. VT
// and FF, which the keyed readers skip as whitespace but JSON does not, are refused outside
// strings: a value after them would start elsewhere for the index than for the readers.
enum class Byte : unsigned char {
    Scalar, Space, Quote, Comma, Colon, OpenObject, CloseObject, OpenArray, CloseArray, Refused
};

constexpr std::array<Byte, 256> makeByteKinds() {
    std::array<Byte, 256> kinds{};
    for (const unsigned char c : {' ', '\t', '\n', '\r'}) kinds[c] = Byte::Space;
    kinds['\v'] = Byte::Refused;
    kinds['\f'] = Byte::Refused;
    kinds['"'] = Byte::Quote;
    kinds[','] = Byte::Comma;
    kinds[':'] = Byte::Colon;
    kinds['{'] = Byte::OpenObject;
    kinds['}'] = Byte::CloseObject;
    kinds['['] = Byte::OpenArray;
    kinds[']'] = Byte::CloseArray;
    return kinds;
}

constexpr std::array<Byte, 256> kByteKinds = makeByteKinds();

Byte kindOf(char c) { return kByteKinds[static_cast<unsigned char>(c)]; }

// What the parser expects next.
enum class Expect { Value, ValueOrClose, Name, NameOrClose, CommaOrClose };

}  // namespace

// ===== building ==================================================================================

namespace {

// Indexes the object or array that starts at text[start], with positions from text[0]; true,
// with outClose at its closing bracket, when it is well formed up to there. What follows is not
// read.
bool indexValueAt(std::string_view text, std::size_t start, JsonIndex& outIndex, std::size_t& outClose) {
    outIndex.members.clear();
    outIndex.containers.clear();
    outIndex.lastViewStart = 0;
    outIndex.lastFirstMember = 0;
    if (text.size() >= kNoJsonContainer) return false;
    const char* const d = text.data();
    const std::size_t n = text.size();

    std::vector<std::uint32_t> open;  // the open containers, innermost last
    std::vector<char> openIsObject;   // and whether each is an object
    bool inObject = false;            // openIsObject.back()
    std::size_t valueOf = kNoJsonContainer;  // the member whose value comes next

    // The index of the quote that closes the string opening at i; false on an escaped quote
    // or an unterminated string.
    const auto scanString = [&](std::size_t i, std::size_t& outClose) {
        const char* const end = d + n;
        for (const char* q = d + i + 1;; q += 2) {
            q = findQuoteOrBackslash(q, end);
            if (q >= end) return false;
            if (*q == '"') {
                outClose = static_cast<std::size_t>(q - d);
                return true;
            }
            if (q + 1 >= end || q[1] == '"') return false;  // an escaped quote, or the end
        }
    };
    const auto openContainer = [&](std::size_t i, bool object) {
        if (valueOf != kNoJsonContainer) {
            outIndex.members[valueOf].container = static_cast<std::uint32_t>(outIndex.containers.size());
        }
        JsonIndexContainer container;
        container.open = static_cast<std::uint32_t>(i);
        open.push_back(static_cast<std::uint32_t>(outIndex.containers.size()));
        openIsObject.push_back(object);
        inObject = object;
        outIndex.containers.push_back(container);
    };
    // Closes the innermost container at i; false when that was the outermost.
    const auto closeContainer = [&](std::size_t i) {
        JsonIndexContainer& container = outIndex.containers[open.back()];
        container.close = static_cast<std::uint32_t>(i);
        container.next = static_cast<std::uint32_t>(outIndex.containers.size());
        open.pop_back();
        openIsObject.pop_back();
        if (open.empty()) return false;
        inObject = openIsObject.back() != 0;
        return true;
    };
    const auto skipSpaces = [&](std::size_t i) {
        // Mostly none or one: the file puts one space after each colon and comma.
        if (i < n && kindOf(d[i]) != Byte::Space) return i;
        while (i < n && kindOf(d[i]) == Byte::Space) ++i;
        return i;
    };

    // The value is one object or array; its outermost container is open before the loop.
    std::size_t i = start;
    if (i >= n || (d[i] != '{' && d[i] != '[')) return false;
    openContainer(i, d[i] == '{');
    Expect expect = inObject ? Expect::NameOrClose : Expect::ValueOrClose;
    ++i;
    for (;;) {
        i = skipSpaces(i);
        if (i >= n) return false;  // the text ends inside a container
        const Byte kind = kindOf(d[i]);
        switch (expect) {
            case Expect::Value:
            case Expect::ValueOrClose:
                if (kind == Byte::CloseArray && expect == Expect::ValueOrClose) break;  // an empty array
                if (valueOf != kNoJsonContainer) outIndex.members[valueOf].value = static_cast<std::uint32_t>(i);
                if (kind == Byte::OpenObject || kind == Byte::OpenArray) {
                    openContainer(i, kind == Byte::OpenObject);
                    expect = inObject ? Expect::NameOrClose : Expect::ValueOrClose;
                } else if (kind == Byte::Quote) {
                    std::size_t close = 0;
                    if (!scanString(i, close)) return false;
                    i = close;
                    expect = Expect::CommaOrClose;
                } else if (kind == Byte::Scalar) {
                    const char* p = d + i + 1;
                    const char* const end = d + n;
                    while (p < end && kindOf(*p) == Byte::Scalar) ++p;
                    i = static_cast<std::size_t>(p - d) - 1;
                    expect = Expect::CommaOrClose;
                } else {
                    return false;
                }
                valueOf = kNoJsonContainer;
                ++i;
                continue;
            case Expect::Name:
            case Expect::NameOrClose: {
                if (kind == Byte::CloseObject && expect == Expect::NameOrClose) break;  // an empty object
                if (kind != Byte::Quote) return false;
                std::size_t close = 0;
                if (!scanString(i, close)) return false;
                JsonIndexMember member;
                member.name = static_cast<std::uint32_t>(i);
                member.nameSize = static_cast<std::uint32_t>(close - i - 1);
                // The colon most often follows at once.
                i = skipSpaces(close + 1);
                if (i >= n || kindOf(d[i]) != Byte::Colon) return false;
                member.colon = static_cast<std::uint32_t>(i);
                valueOf = outIndex.members.size();
                outIndex.members.push_back(member);
                expect = Expect::Value;
                ++i;
                continue;
            }
            case Expect::CommaOrClose:
                if (kind == Byte::Comma) {
                    expect = inObject ? Expect::Name : Expect::Value;
                    ++i;
                    continue;
                }
                break;
        }
        // A closing bracket, which must close the innermost container.
        if (kind != (inObject ? Byte::CloseObject : Byte::CloseArray)) return false;
        if (!closeContainer(i)) {
            outClose = i;
            return true;
        }
        expect = Expect::CommaOrClose;
        ++i;
    }
}

bool isSpaceOnly(std::string_view text) {
    for (const char c : text) {
        if (kindOf(c) != Byte::Space) return false;
    }
    return true;
}

}  // namespace

bool buildJsonIndex(std::string_view text, JsonIndex& outIndex) {
    std::size_t start = 0;
    while (start < text.size() && kindOf(text[start]) == Byte::Space) ++start;
    std::size_t close = 0;
    outIndex.text = text;
    return indexValueAt(text, start, outIndex, close) && isSpaceOnly(text.substr(close + 1));
}

bool buildJsonIndexAt(std::string_view text, std::size_t start, JsonIndex& outIndex, std::size_t& outClose) {
    // Positions count from the value's own first byte, which is where its text starts. A value
    // that does not close within kMaxIndexedObjectBytes is not indexed: it runs off this view.
    const std::string_view rest =
        start < text.size() ? text.substr(start, kMaxIndexedObjectBytes) : std::string_view();
    std::size_t close = 0;
    if (!indexValueAt(rest, 0, outIndex, close)) return false;
    outIndex.text = rest.substr(0, close + 1);
    outClose = start + close;
    return true;
}

// ===== lookups ===================================================================================

bool containsView(const JsonIndex& index, std::string_view view) {
    const char* const begin = index.text.data();
    const char* const end = begin + index.text.size();
    return view.data() >= begin && view.data() <= end && static_cast<std::size_t>(end - view.data()) >= view.size();
}

std::size_t findFirstMemberAt(JsonIndex& index, std::size_t position) {
    if (position == index.lastViewStart) return index.lastFirstMember;
    // Readers go through an object front to back, so the next view mostly starts a few members
    // after the last one: a short walk forward beats a search of the whole list.
    auto from = index.members.begin();
    if (position > index.lastViewStart) {
        from += static_cast<std::ptrdiff_t>(index.lastFirstMember);
        for (int step = 0; step < 32 && from != index.members.end() && from->name < position; ++step) ++from;
    }
    const auto at = std::lower_bound(from, index.members.end(), position,
                                     [](const JsonIndexMember& m, std::size_t p) { return m.name < p; });
    index.lastViewStart = position;
    index.lastFirstMember = static_cast<std::size_t>(at - index.members.begin());
    return index.lastFirstMember;
}

std::uint32_t findContainerAt(const JsonIndex& index, std::size_t position) {
    const auto at = std::lower_bound(index.containers.begin(), index.containers.end(), position,
                                     [](const JsonIndexContainer& c, std::size_t p) { return c.open < p; });
    if (at == index.containers.end() || at->open != position) return kNoJsonContainer;
    return static_cast<std::uint32_t>(at - index.containers.begin());
}

}  // namespace bh
