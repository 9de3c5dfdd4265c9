// Word-at-a-time byte tests shared by the JSON text layer and its index: eight bytes are
// compared at once, which is what lets the scans over long project texts keep up with memory.
// Loads are unaligned copies; the first-byte search assumes little-endian words where the
// compiler says so and otherwise goes byte by byte. No Qt types, no application state.
#pragma once

#include <cstdint>
#include <cstring>

namespace bh {

// The bytes of word equal to c get their top bit set, every other byte none (exact: no carry
// crosses a byte).
inline std::uint64_t markBytesEqual(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ (0x0101010101010101ull * c);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

inline std::uint64_t loadWord(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The first quote or backslash in [p, end), or end. Strings are where most of a project text's
// bytes are, and these two bytes are all that end or interrupt one.
inline const char* findQuoteOrBackslash(const char* p, const char* end) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (end - p >= 8) {
        const std::uint64_t word = loadWord(p);
        const std::uint64_t marks = markBytesEqual(word, '"') | markBytesEqual(word, '\\');
        if (marks != 0) return p + (__builtin_ctzll(marks) >> 3);
        p += 8;
    }
#endif
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

}  // namespace bh
