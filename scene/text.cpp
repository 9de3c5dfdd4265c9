/*
 * Converts between wide strings and UTF-8, and trims, lower-cases and sanitises text. Encoding
 * joins a valid surrogate pair and replaces lone surrogates and values above U+10FFFF with U+FFFD.
 * Decoding checks each sequence against the well-formed UTF-8 ranges, replacing an invalid one. It
 * joins an encoded high surrogate with an encoded low one that follows it.
 */
#include "scene/text.h"

#include <algorithm>

#include <cstdint>
#include <cwctype>

namespace bh {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
char32_t joinSurrogates(char32_t high, char32_t low) {
    // High 0xD83D and low 0xDE00 give 0x1F600.
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

void appendUtf8(std::string& out, char32_t c) {
    // U+00E9 takes the two-byte branch and becomes 0xC3 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One decoded sequence: the code point (possibly a surrogate) and the bytes it took, or a
// replacement for an invalid or truncated sequence, which consumes its maximal valid prefix.
struct DecodedUnit {
    char32_t value = kReplacement;
    std::size_t length = 1;
    bool valid = false;
};

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

DecodedUnit decodeOne(const std::string& bytes, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t need = 0;
    char32_t value = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // Bare continuation bytes, 0xC0, 0xC1 and 0xF5..0xFF fall to the default: one byte, replaced.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms; 0xED keeps its surrogate range
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        // 0xF0 needs a second byte of at least 0x90 against overlong forms, and 0xF4 at most 0x8F
        // so nothing exceeds U+10FFFF.
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return {};
    }
    std::size_t used = 1;
    for (std::size_t i = 0; i < need; ++i) {
        // The bytes read so far become one replacement, and the offending byte starts the next
        // decode: "E2 82 41" yields U+FFFD then 'A'.
        if (at + used >= bytes.size()) return {kReplacement, used, false};
        const unsigned char b = static_cast<unsigned char>(bytes[at + used]);
        const unsigned char min = (i == 0) ? lo : 0x80;
        const unsigned char max = (i == 0) ? hi : 0xBF;
        if (!isContinuation(b) || b < min || b > max) return {kReplacement, used, false};
        value = (value << 6) | (b & 0x3F);
        ++used;
    }
    return {value, used, true};
}

}  // namespace

std::string toUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(text[i]));
        if (isHighSurrogate(c) && i + 1 < text.size() &&
            isLowSurrogate(static_cast<char32_t>(static_cast<std::uint32_t>(text[i + 1])))) {
            c = joinSurrogates(c, static_cast<char32_t>(static_cast<std::uint32_t>(text[i + 1])));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c) || c > 0x10FFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::wstring fromUtf8(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const DecodedUnit unit = decodeOne(bytes, at);
        at += unit.length;
        char32_t c = unit.value;
        // Encoded surrogates decode as valid units. A high one joins an encoded low one right
        // after it; otherwise the next unit is left for the next iteration.
        if (unit.valid && isHighSurrogate(c)) {
            c = kReplacement;
            if (at < bytes.size()) {
                const DecodedUnit next = decodeOne(bytes, at);
                if (next.valid && isLowSurrogate(next.value)) {
                    c = joinSurrogates(unit.value, next.value);
                    at += next.length;
                }
            }
        } else if (unit.valid && isLowSurrogate(c)) {
            c = kReplacement;
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}

std::wstring toLowerWide(std::wstring text) {
    // Each character is lowered alone through towlower, whose mapping follows the current C
    // locale.
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return text;
}

namespace {

template <typename Char>
bool isTrimmed(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\r') || c == Char('\n');
}

template <typename String, typename Predicate>
String trimBy(String text, Predicate remove) {
    std::size_t end = text.size();
    while (end > 0 && remove(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && remove(text[begin])) ++begin;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string trimString(std::string text) {
    return trimBy(std::move(text), [](char c) { return isTrimmed(c); });
}

std::wstring trimWideString(std::wstring text) {
    return trimBy(std::move(text), [](wchar_t c) { return isTrimmed(c); });
}

std::wstring trimWhitespace(std::wstring text) {
    // Unlike trimWideString, this removes every character iswspace accepts in the current locale.
    return trimBy(std::move(text),
                  [](wchar_t c) { return std::iswspace(static_cast<std::wint_t>(c)) != 0; });
}

std::wstring sanitizeSingleLine(std::wstring text, std::size_t maxChars) {
    std::wstring out;
    out.reserve(text.size() < maxChars ? text.size() : maxChars);
    for (wchar_t c : text) {
        // The limit counts output characters. CR, LF and TAB become one space each, and other
        // codes below 32 vanish uncounted: "a\tb" with limit 2 gives "a ".
        if (out.size() >= maxChars) break;
        if (c == L'\r' || c == L'\n' || c == L'\t') {
            out += L' ';
        } else if (static_cast<std::uint32_t>(c) >= 32) {
            out += c;
        }
    }
    return out;
}

bool isSanitizedSingleLine(const std::wstring& text, std::size_t maxChars) {
    // This matches what sanitizeSingleLine produces, so the in-place version copies only text that
    // would change.
    return text.size() <= maxChars &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) >= 32; });
}

void sanitizeSingleLineInPlace(std::wstring& text, std::size_t maxChars) {
    if (!isSanitizedSingleLine(text, maxChars)) text = sanitizeSingleLine(std::move(text), maxChars);
}

bool containsText(const std::wstring& text, const std::wstring& part) {
    // Case-sensitive; an empty part is found in every text.
    return text.find(part) != std::wstring::npos;
}

}  // namespace bh
