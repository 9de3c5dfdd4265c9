/*
 * Number text that does not depend on the locale. Formatting goes through to_chars and widens the
 * ASCII result. Parsing first narrows the leading ASCII number characters of a wide or narrow
 * string; integers are then read by hand and doubles with from_chars. The public parse functions
 * are thin wrappers over three templates shared by both character widths.
 */
#include "scene/numberText.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <system_error>

namespace bh {
namespace {

// Each byte becomes one wchar_t unchanged, which is exact because to_chars writes only ASCII.
std::wstring widenAscii(const char* begin, const char* end) {
    return std::wstring(begin, end);
}

bool isSpace(wchar_t c) { return std::iswspace(static_cast<std::wint_t>(c)) != 0; }
bool isSpace(char c) { return isSpace(static_cast<wchar_t>(static_cast<unsigned char>(c))); }

// Copies the ASCII prefix that a number could be made of into a narrow buffer, so that
// from_chars can read it; anything beyond ASCII ends the number anyway.
template <typename Char>
std::string numberPrefix(std::basic_string_view<Char> text, std::size_t& at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    // Only candidate characters are gathered, so "1-2e" passes here; the callers decide how much
    // of it is a number. On return `at` sits on the first character after the leading white space.
    std::string narrow;
    for (std::size_t i = at; i < text.size(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        if (c >= 128) break;
        const char ch = static_cast<char>(c);
        const bool numberChar = (ch >= '0' && ch <= '9') || ch == '.' || ch == '+' || ch == '-' ||
                                ch == 'e' || ch == 'E';
        if (!numberChar) break;
        narrow += ch;
    }
    return narrow;
}

template <typename Char>
std::optional<std::int64_t> parseInt64Impl(std::basic_string_view<Char> text) {
    std::size_t at = 0;
    const std::string narrow = numberPrefix(text, at);
    std::size_t start = 0;
    bool negative = false;
    // Only one sign is taken; a second sign leaves no digit to read, so "--5" is absent.
    if (start < narrow.size() && (narrow[start] == '+' || narrow[start] == '-')) {
        negative = narrow[start] == '-';
        ++start;
    }
    // Accumulated as a negative number, which reaches INT64_MIN without overflowing.
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (std::size_t i = start; i < narrow.size() && narrow[i] >= '0' && narrow[i] <= '9'; ++i) {
        const int digit = narrow[i] - '0';
        // Checked before multiplying. At value -922337203685477580, digit 8 gives a limit of
        // -922337203685477580, which is not less than the value, so the result
        // -9223372036854775808 is reached. Digit 9 gives -922337203685477579, which is more than
        // the value, so the parse is absent.
        if (value < (INT64_MIN + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (negative) return value;
    // A positive "9223372036854775808" accumulates to INT64_MIN, and its negation would not fit.
    if (value == INT64_MIN) return std::nullopt;
    return -value;
}

template <typename Char>
std::optional<std::int32_t> parseInt32Impl(std::basic_string_view<Char> text) {
    const std::optional<std::int64_t> value = parseInt64Impl(text);
    // The range is checked on the 64-bit value, so "3000000000" is absent rather than wrapping.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

template <typename Char>
std::optional<double> parseDoubleImpl(std::basic_string_view<Char> text) {
    std::size_t at = 0;
    std::string narrow = numberPrefix(text, at);
    std::size_t start = 0;
    bool negative = false;
    if (start < narrow.size() && (narrow[start] == '+' || narrow[start] == '-')) {
        negative = narrow[start] == '-';
        ++start;
    }
    // The sign is taken off by hand because from_chars rejects a leading '+'. A sign right after
    // the first one, as in "+-1", is refused here.
    if (start >= narrow.size() || narrow[start] == '+' || narrow[start] == '-') return std::nullopt;
    double value = 0.0;
    const char* first = narrow.data() + start;
    const char* last = narrow.data() + narrow.size();
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars stops at the first character that does not fit, so "1.5e" reads 1.5. An
    // out-of-range value such as "1e999" reports an error and is absent.
    if (r.ec != std::errc() || r.ptr == first) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    // The sign is applied after parsing, so "-0" yields negative zero.
    return negative ? -value : value;
}

}  // namespace

std::wstring formatFixed(double value, int decimals) {
    char buffer[512];
    // Decimals are clamped to 0..17. The 512 bytes hold the largest double's 309 integer digits,
    // the sign, the point and 17 decimals.
    if (decimals < 0) decimals = 0;
    if (decimals > 17) decimals = 17;
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                 std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return L"0";
    return widenAscii(buffer, r.ptr);
}

char* writeScaledDecimal(char* out, std::uint64_t scaled, int decimals, bool negative) {
    char reversed[48];
    int n = 0;
    // Digits are written low first. With scaled 1234 and decimals 2 this writes 4, 3, '.', 2, 1,
    // which reverses to "12.34". With scaled 5 and decimals 2, the do-loop still writes one 0
    // before the point, giving "0.05".
    for (int i = 0; i < decimals; ++i, scaled /= 10) reversed[n++] = static_cast<char>('0' + scaled % 10);
    reversed[n++] = '.';
    do {
        reversed[n++] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    if (negative) reversed[n++] = '-';
    while (n > 0) *out++ = reversed[--n];
    return out;
}

std::wstring formatInteger(std::int64_t value) {
    // 32 bytes hold the 20 characters of INT64_MIN including its sign.
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widenAscii(buffer, r.ptr);
}

std::optional<std::int32_t> parseInt32Prefix(std::wstring_view text) { return parseInt32Impl(text); }
std::optional<std::int32_t> parseInt32Prefix(std::string_view text) { return parseInt32Impl(text); }
std::optional<std::int64_t> parseInt64Prefix(std::wstring_view text) { return parseInt64Impl(text); }
std::optional<double> parseDoublePrefix(std::wstring_view text) { return parseDoubleImpl(text); }
std::optional<double> parseDoublePrefix(std::string_view text) { return parseDoubleImpl(text); }

}  // namespace bh
