// Sections: number forms, escaping, writing members, keyed readers, cutters, tokens at a position,
// list readers.
#include "project/jsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "project/jsonBytes.h"
#include "project/jsonIndex.h"
#include "project/jsonOut.h"
#include "scene/numberText.h"
#include "scene/text.h"

namespace bh {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Position of the first "key" (the key between quotes) at or after from, or npos. JSON holds a
// quote every few bytes, so eight positions at a time are first tested for a quote followed by
// the key's first byte, in two words one byte apart (lanes line up whatever the byte order), and
// only those are compared whole. A keyed read of a small object costs a few dozen instructions
// instead of a general substring search.
std::size_t findQuotedKey(std::string_view text, std::string_view key, std::size_t from = 0) {
    const std::size_t size = key.size();
    const std::size_t n = text.size();
    if (from > n || n - from < size + 2) return npos;
    const char* const d = text.data();
    const auto matchesAt = [&](std::size_t i) {
        return d[i] == '"' && d[i + 1 + size] == '"' && std::memcmp(d + i + 1, key.data(), size) == 0;
    };
    const std::size_t last = n - size - 2;  // the last position a match can start at
    std::size_t i = from;
    if (size > 0) {
        const auto first = static_cast<unsigned char>(key[0]);
        for (; i + 8 <= last; i += 8) {
            if ((markBytesEqual(loadWord(d + i), '"') & markBytesEqual(loadWord(d + i + 1), first)) == 0) {
                continue;
            }
            for (std::size_t j = i; j < i + 8; ++j) {
                if (matchesAt(j)) return j;
            }
        }
    }
    for (; i <= last; ++i) {
        if (matchesAt(i)) return i;
    }
    return npos;
}

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view text, std::size_t p) {
    while (p < text.size() && isJsonSpace(text[p])) ++p;
    return p;
}

std::size_t skipDigits(std::string_view text, std::size_t p) {
    while (p < text.size() && isDigit(text[p])) ++p;
    return p;
}

// End of the number that starts at p, or npos: -?(\d+(\.\d+)?|\.\d+)([eE][+-]?\d+)?, longest.
std::size_t matchNumber(std::string_view text, std::size_t p) {
    const std::size_t n = text.size();
    std::size_t q = p;
    if (q < n && text[q] == '-') ++q;
    if (q < n && isDigit(text[q])) {
        q = skipDigits(text, q);
        if (q + 1 < n && text[q] == '.' && isDigit(text[q + 1])) q = skipDigits(text, q + 1);
    } else if (q + 1 < n && text[q] == '.' && isDigit(text[q + 1])) {
        q = skipDigits(text, q + 1);
    } else {
        return npos;
    }
    if (q < n && (text[q] == 'e' || text[q] == 'E')) {
        std::size_t r = q + 1;
        if (r < n && (text[r] == '+' || text[r] == '-')) ++r;
        if (r < n && isDigit(text[r])) q = skipDigits(text, r);
    }
    return q;
}

// Index of the quote that closes a string value whose content starts at p, or npos.
// The content is a run of either a backslash with the character after it, or any character but
// a quote; the first choice is tried first at every step. (A backslash before a line break
// cannot pair with it, but reading both singly lands on the same place.) When that greedy
// reading runs off the end, the search backs up to the latest backslash pair that can be read
// as a lone backslash instead. Such a reading succeeds exactly when some quote follows p, so one
// right-to-left pass finds the same closing quote with constant memory.
std::size_t matchStringBody(std::string_view text, std::size_t p) {
    const std::size_t n = text.size();
    for (std::size_t q = p; q < n;) {
        const char c = text[q];
        if (c == '"') return q;
        q += (c == '\\' && q + 1 < n) ? 2 : 1;
    }
    // close(q) = the closing quote found from q; close(q) depends on close(q+1), close(q+2).
    std::size_t next1 = npos;  // close(q + 1)
    std::size_t next2 = npos;  // close(q + 2)
    for (std::size_t q = n; q-- > p;) {
        const char c = text[q];
        std::size_t here;
        if (c == '"') {
            here = q;
        } else if (c == '\\' && q + 1 < n) {
            here = next2 != npos ? next2 : next1;
        } else {
            here = next1;
        }
        next2 = next1;
        next1 = here;
    }
    return next1;
}

// ---- indexed lookups ----------------------------------------------------------------------------
// When a view comes with an index of the text (project/jsonIndex.h), keys are looked up among its
// member names instead of searched for in the bytes. The index is only made where every quote
// opens or closes a string and only member names are followed by a colon, so a key the byte
// search would match inside other text (one that starts with whitespace or ",:}]", or holds a
// quote) takes the byte search.

bool isIndexableKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char k : key) {
        if (k == '"') return false;
    }
    const char c = key[0];
    return !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':' || c == '}' || c == ']');
}

// The view's index for a search of key in it, or null when the bytes must be searched.
JsonIndex* findIndexFor(JsonView view, std::string_view key) {
    return view.index != nullptr && containsView(*view.index, view.text) && isIndexableKey(key) ? view.index
                                                                                                : nullptr;
}

// Calls visit(member, viewStart, viewEnd) for each indexed member named key whose name and
// colon lie within view, in text order, until visit returns true: the occurrences of "key"
// followed by a colon that the byte search finds.
template <typename Visit>
void forEachIndexedKey(JsonIndex& index, std::string_view view, std::string_view key, Visit visit) {
    const std::size_t a = static_cast<std::size_t>(view.data() - index.text.data());
    const std::size_t b = a + view.size();
    const char* const d = index.text.data();
    for (std::size_t m = findFirstMemberAt(index, a); m < index.members.size(); ++m) {
        const JsonIndexMember& member = index.members[m];
        if (member.name >= b) break;
        if (member.nameSize != key.size() || member.colon >= b || d[member.name + 1] != key[0]) continue;
        if (std::memcmp(d + member.name + 1, key.data(), key.size()) != 0) continue;
        if (visit(member, a, b)) return;
    }
}

// Calls tryValue(valueStart) for each occurrence of "key" followed by whitespace, a colon and
// whitespace, in text order, until it returns true.
template <typename TryValue>
void forEachKeyedValue(JsonView view, std::string_view key, TryValue tryValue) {
    const std::string_view text = view.text;
    if (JsonIndex* index = findIndexFor(view, key)) {
        forEachIndexedKey(*index, text, key, [&](const JsonIndexMember& member, std::size_t a, std::size_t b) {
            return tryValue((member.value < b ? member.value : b) - a);
        });
        return;
    }
    for (std::size_t at = findQuotedKey(text, key); at != npos; at = findQuotedKey(text, key, at + 1)) {
        std::size_t p = skipSpace(text, at + key.size() + 2);
        if (p >= text.size() || text[p] != ':') continue;
        p = skipSpace(text, p + 1);
        if (tryValue(p)) return;
    }
}

bool startsWithAt(std::string_view text, std::size_t p, std::string_view word) {
    return text.size() - p >= word.size() && text.compare(p, word.size(), word) == 0;
}

// What a byte means to the bracket scans outside a string.
enum class ScanByte : unsigned char { Plain, Quote, Bracket };

constexpr std::array<ScanByte, 256> makeScanBytes() {
    std::array<ScanByte, 256> table{};
    table['"'] = ScanByte::Quote;
    for (const unsigned char c : {'{', '}', '[', ']'}) table[c] = ScanByte::Bracket;
    return table;
}

constexpr std::array<ScanByte, 256> kScanBytes = makeScanBytes();

// Calls visit(index, bracket) for each '{', '}', '[' or ']' of text from `from` on that lies
// outside every quoted string, in order, until visit returns false. A string opens at a quote
// outside one and closes at the next quote that is not escaped; inside it a backslash takes the
// byte after it along, whatever that byte is. The scan starts outside a string. This is the one
// loop every cutter runs over whole sections, so it keeps to a table lookup per plain byte and
// two compares per string byte.
template <typename Visit>
void forEachBracket(std::string_view text, std::size_t from, Visit visit) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin + std::min(from, text.size());
    while (p < end) {
        const ScanByte kind = kScanBytes[static_cast<unsigned char>(*p)];
        if (kind == ScanByte::Plain) {
            ++p;
        } else if (kind == ScanByte::Quote) {
            ++p;
            for (;;) {
                p = findQuoteOrBackslash(p, end);
                if (p >= end || *p == '"') break;
                p += 2;  // a backslash and the byte it takes along
            }
            ++p;  // past the closing quote (or the end)
        } else {
            if (!visit(static_cast<std::size_t>(p - begin), *p)) return;
            ++p;
        }
    }
}

// Index of the bracket that closes the one at open (counting only that bracket kind and
// skipping quoted strings), or npos when the text ends first.
std::size_t findClosingBracket(std::string_view text, std::size_t open, char opening,
                               char closing) {
    long depth = 0;
    std::size_t found = npos;
    forEachBracket(text, open, [&](std::size_t i, char c) {
        if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

// Collects top-level {...} texts from the brackets it is shown, as jsonSplitObjects does: depth
// counts braces only, and a stray closing brace is not repaired.
struct ObjectSplitter {
    std::vector<std::string_view>& out;
    std::size_t maxCount;
    long depth = 0;
    std::size_t start = npos;

    // False once maxCount objects are collected.
    bool take(std::string_view text, std::size_t i, char c) {
        if (c == '{') {
            if (depth == 0) start = i;
            ++depth;
        } else if (c == '}') {
            if (depth == 1 && start != npos) {
                out.push_back(text.substr(start, i - start + 1));
                start = npos;
            }
            --depth;
        }
        return out.size() < maxCount;
    }
};

// The value of a plain decimal of at most 15 digits with at most 22 after the point, or absent.
// Its digits are exactly a double and so is the power of ten, and one division of two exact
// doubles is correctly rounded: the same value the library's exact conversion gives, without
// its general machinery. Most numbers in a project file are of this kind.
std::optional<double> toShortDecimal(std::string_view text) {
    if (text.size() > 17) return {};  // a sign, 15 digits and a point at most
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point; -1 before one is seen
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (++digits > 15) return {};
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return {};  // an exponent or anything else takes the general conversion
        }
    }
    if (digits == 0) return {};
    double value = static_cast<double>(mantissa);
    if (fraction > 0) value /= kPowersOfTen[fraction];
    return negative ? -value : value;
}

std::optional<double> toDouble(std::string_view digits) {
    if (const auto value = toShortDecimal(digits)) return value;
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return {};
    return value;
}

// The longest valid base-10 prefix as an int32, as the standard string-to-integer conversion
// reads it; absent when there is none or it lies outside the 32-bit range.
std::optional<std::int32_t> toInt32Prefix(std::string_view digits) {
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc()) return {};
    return value;
}

// Matches the literal quoted key, then whitespace, a colon and whitespace, starting at p.
std::size_t matchQuotedKeyAndColon(std::string_view text, std::size_t p, std::string_view key) {
    if (p >= text.size() || text[p] != '"') return npos;
    ++p;
    if (!startsWithAt(text, p, key)) return npos;
    p += key.size();
    if (p >= text.size() || text[p] != '"') return npos;
    p = skipSpace(text, p + 1);
    if (p >= text.size() || text[p] != ':') return npos;
    return skipSpace(text, p + 1);
}

// Matches {\s*"k1"\s*:\s*NUM(\s*,\s*"kN"\s*:\s*NUM)*\s*} at p; fills the captures and returns
// the end, or npos.
template <std::size_t N>
std::size_t matchNumberObject(std::string_view text, std::size_t p,
                              const std::array<std::string_view, N>& keys,
                              std::array<std::string_view, N>& outNumbers) {
    if (text[p] != '{') return npos;
    std::size_t q = skipSpace(text, p + 1);
    for (std::size_t k = 0; k < N; ++k) {
        if (k > 0) {
            if (q >= text.size() || text[q] != ',') return npos;
            q = skipSpace(text, q + 1);
        }
        q = matchQuotedKeyAndColon(text, q, keys[k]);
        if (q == npos) return npos;
        const std::size_t end = matchNumber(text, q);
        if (end == npos) return npos;
        outNumbers[k] = text.substr(q, end - q);
        q = skipSpace(text, end);
    }
    if (q >= text.size() || text[q] != '}') return npos;
    return q + 1;
}

// Calls take(values) for each converted match of the number-object pattern, at most maxCount
// times; a match with a number beyond a double's range is skipped.
template <std::size_t N, typename Take>
void forEachNumberObject(std::string_view text, const std::array<std::string_view, N>& keys,
                         std::size_t maxCount, Take take) {
    std::size_t taken = 0;
    std::array<std::string_view, N> numbers;
    for (std::size_t p = text.find('{'); p != npos && taken < maxCount;) {
        const std::size_t end = matchNumberObject(text, p, keys, numbers);
        if (end == npos) {
            p = text.find('{', p + 1);
            continue;
        }
        std::array<double, N> values{};
        bool converted = true;
        for (std::size_t k = 0; k < N && converted; ++k) {
            const auto value = toDouble(numbers[k]);
            converted = value.has_value();
            if (converted) values[k] = *value;
        }
        if (converted) {
            take(values);
            ++taken;
        }
        p = text.find('{', end);
    }
}

// Room for any number form but the fixed form of the largest doubles.
constexpr std::size_t kNumberRoom = kJsonNumberRoom;

char* writeGeneral(char* buffer, double value, int precision) {
    return std::to_chars(buffer, buffer + kNumberRoom, value, std::chars_format::general, precision).ptr;
}

std::string formatGeneral(double value, int precision) {
    char buffer[kNumberRoom];
    return std::string(buffer, writeGeneral(buffer, value, precision));
}

// The geometry form laid out from the shortest digits in one conversion. The general form with
// max(6, digit count) significant digits rounds the exact value to exactly those digits: with
// six digits because the six-digit grid is far coarser than the double's own spacing, with more
// because the shortest digits are the closest of their length whenever the double's rounding
// interval is symmetric. It is not at a power of two (the interval below is half the one above),
// and subnormals are too coarse for the six-digit argument, so those take two conversions:
// one to count the shortest digits, one to print that many.
// Writes the digits of value (at least minDigits of them, zeros in front) at out; the end.
char* writeDigits(char* out, std::uint64_t value, int minDigits) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count < minDigits) digits[count++] = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

// The geometry form of most coordinates, a short decimal of moderate size, without the general
// conversion: their shortest digits are m / 10^k for the least k at which some integer m reads
// back to the value. From 1e-4 to 1e6 the general form prints those digits in plain notation,
// and there, up to k = 9, a double's spacing (below 2^-33) is finer than 10^-k, so at most one
// such m exists at each k and it is the one the shortest conversion finds. (The powers of two
// that writeGeometry otherwise treats apart are exact decimals there, printed the same either
// way.) Null when the value is outside that range or needs more decimals: then the general
// conversion takes it.
char* writeShortGeometry(char* buffer, double value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    static constexpr std::uint64_t kIntegerPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                            100000, 1000000, 10000000, 100000000, 1000000000};
    char* out = buffer;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        if (std::signbit(value)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    if (!(magnitude >= 1e-4 && magnitude < 1e6)) return nullptr;
    for (int k = 0; k <= 9; ++k) {
        // The nearest integer: where an m exists the product lies within a tenth of it.
        const auto m = static_cast<std::uint64_t>(magnitude * kPowersOfTen[k] + 0.5);
        if (static_cast<double>(m) / kPowersOfTen[k] != magnitude) continue;
        if (value < 0) *out++ = '-';
        if (k == 0) return writeDigits(out, m, 1);
        out = writeDigits(out, m / kIntegerPowersOfTen[k], 1);
        *out++ = '.';
        return writeDigits(out, m % kIntegerPowersOfTen[k], k);
    }
    return nullptr;
}

char* writeGeometry(char* buffer, double value) {
    if (char* end = writeShortGeometry(buffer, value)) return end;
    if (!std::isfinite(value)) return writeGeneral(buffer, value, 6);
    char sci[kNumberRoom];
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; p < sciEnd && *p != 'e'; ++p) {
        if (isDigit(*p)) digits[count++] = *p;
    }
    const int precision = count <= 6 ? 6 : count;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool subnormal = value != 0.0 && ((bits >> 52) & 0x7FF) == 0;
    const bool powerOfTwo = (bits & ((std::uint64_t(1) << 52) - 1)) == 0;
    if (subnormal || (count > 6 && powerOfTwo)) return writeGeneral(buffer, value, precision);

    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), sciEnd, exponent);
    // The general form is scientific below 1e-4 and from 10^precision on: then it is the
    // shortest scientific text itself.
    if (exponent < -4 || exponent >= precision) {
        std::memcpy(buffer, sci, static_cast<std::size_t>(sciEnd - sci));
        return buffer + (sciEnd - sci);
    }
    char* out = buffer;
    if (negative) *out++ = '-';
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -exponent - 1; i > 0; --i) *out++ = '0';
        std::memcpy(out, digits, static_cast<std::size_t>(count));
        return out + count;
    }
    const int whole = exponent + 1;
    if (count <= whole) {
        std::memcpy(out, digits, static_cast<std::size_t>(count));
        out += count;
        for (int i = whole - count; i > 0; --i) *out++ = '0';
        return out;
    }
    std::memcpy(out, digits, static_cast<std::size_t>(whole));
    out += whole;
    *out++ = '.';
    std::memcpy(out, digits + whole, static_cast<std::size_t>(count - whole));
    return out + (count - whole);
}

// The fixed form with four decimals worked out in integers: the value is m * 2^e exactly, and
// m * 10^4 / 2^-e rounded half to even is what the library's exact conversion prints. Taken
// for every finite value below 2^49, where the scaled value fits in 64 bits; buffer holds
// kFixedRoom bytes.
constexpr std::size_t kFixedRoom = kJsonFixedRoom;

char* writeFixed(char* buffer, double value) {
    if (!(std::fabs(value) < 562949953421312.0)) {  // 2^49; also NaN
        return std::to_chars(buffer, buffer + kFixedRoom, value, std::chars_format::fixed, 4).ptr;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    // value * 10^4 = m * 625 * 2^(e + 4), and m * 625 < 2^63.
    const std::uint64_t scaled = m * 625;
    const int shift = -(e + 4);
    std::uint64_t q = 0;
    if (shift <= 0) {
        q = scaled << -shift;  // below 2^49 * 10^4 < 2^63
    } else if (shift < 64) {
        q = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }  // from 64 on the value is below half a unit of the last place: q stays 0
    return writeScaledDecimal(buffer, q, 4, std::signbit(value));
}

}  // namespace

// ===== number forms ==============================================================================

char* writeJsonFixed(char* buffer, double value) { return writeFixed(buffer, value); }

char* writeJsonGeometry(char* buffer, double value) { return writeGeometry(buffer, value); }

std::string formatJsonFixed(double value) {
    char buffer[kFixedRoom];
    return std::string(buffer, writeFixed(buffer, value));
}

std::string formatJsonGeneral(double value) { return formatGeneral(value, 6); }

std::string formatJsonGeometry(double value) {
    char buffer[kNumberRoom];
    return std::string(buffer, writeGeometry(buffer, value));
}

std::int32_t toJsonInt32(double value) {
    const double whole = std::trunc(value);
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(whole);
}

std::uint64_t toJsonCount(double value) {
    const double whole = std::trunc(value);
    if (!(whole > 0.0)) return 0;
    constexpr double kLimit = 18446744073709551616.0;  // 2^64
    if (whole >= kLimit) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(whole);
}

std::optional<double> parseJsonDouble(std::string_view text) {
    if (text.empty() || matchNumber(text, 0) != text.size()) return {};
    return toDouble(text);
}

// ===== escaping ==================================================================================

std::string escapeJsonBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        if (const char escape = findJsonEscape(c)) {
            out += '\\';
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeJsonBytes(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    bool escaped = false;
    for (const char c : raw) {
        if (!escaped) {
            if (c == '\\') {
                escaped = true;
            } else {
                out += c;
            }
            continue;
        }
        escaped = false;
        switch (c) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: out += c; break;  // '"', '\\' and every other byte stand for themselves
        }
    }
    return out;
}

namespace {

bool isAsciiText(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

bool isPlainAscii(std::string_view raw) {
    return std::all_of(raw.begin(), raw.end(), [](char c) { return c != '\\' && (c & 0x80) == 0; });
}

// Appends text escaped; ASCII text, where UTF-8 is the text itself, skips the conversion and is
// gathered in a small buffer rather than appended a character at a time.
void appendEscaped(std::string& out, const std::wstring& text) {
    if (!isAsciiText(text)) {
        out += escapeJsonBytes(toUtf8(text));
        return;
    }
    char chunk[256];
    std::size_t n = 0;
    for (const wchar_t w : text) {
        if (n > sizeof chunk - 2) {
            out.append(chunk, n);
            n = 0;
        }
        const char c = static_cast<char>(w);
        if (const char escape = findJsonEscape(c)) {
            chunk[n++] = '\\';
            chunk[n++] = escape;
        } else {
            chunk[n++] = c;
        }
    }
    out.append(chunk, n);
}

}  // namespace

std::string jsonEscape(const std::wstring& text) {
    std::string out;
    out.reserve(text.size() + 8);
    appendEscaped(out, text);
    return out;
}

std::wstring jsonUnescape(std::string_view raw) {
    // Without escapes or bytes above ASCII each byte is its own character.
    if (isPlainAscii(raw)) return std::wstring(raw.begin(), raw.end());
    return fromUtf8(unescapeJsonBytes(raw));
}

// ===== writing members ===========================================================================

std::string jsonQuote(const std::wstring& text) {
    std::string out;
    out.reserve(text.size() + 10);
    out += '"';
    appendEscaped(out, text);
    out += '"';
    return out;
}

const char* jsonBoolText(bool value) { return value ? "true" : "false"; }

std::string jsonIntText(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string jsonVec3Text(const Vec3& value) {
    return writeToString([&](JsonOut& out) { out.putVec3(value); });
}

std::string jsonUvText(const Vec2& value) {
    return writeToString([&](JsonOut& out) { out.putUv(value); });
}

void JsonMembers::add(std::string_view key, std::string valueText) {
    if (items.empty()) items.reserve(16);  // one allocation for most objects instead of five
    items.emplace_back(key, std::move(valueText));
}

void JsonMembers::addQuoted(std::string_view key, const std::wstring& text) { add(key, jsonQuote(text)); }
void JsonMembers::addFixed(std::string_view key, double value) { add(key, formatJsonFixed(value)); }
void JsonMembers::addInt(std::string_view key, std::int64_t value) { add(key, jsonIntText(value)); }
void JsonMembers::addVec3(std::string_view key, const Vec3& value) { add(key, jsonVec3Text(value)); }
void JsonMembers::addCount(std::string_view key, std::uint64_t value) { add(key, std::to_string(value)); }

namespace {

std::size_t joinedSize(const JsonMembers& members, std::size_t perMember) {
    std::size_t size = 8;
    for (const auto& [key, value] : members.items) size += key.size() + value.size() + perMember;
    return size;
}

void appendMember(std::string& out, std::string_view key, const std::string& value) {
    out += '"';
    out += key;
    out += "\": ";
    out += value;
}

}  // namespace

std::string joinOneLineObject(const JsonMembers& members) {
    std::string out;
    out.reserve(joinedSize(members, 6));
    out += "{ ";
    for (std::size_t i = 0; i < members.items.size(); ++i) {
        if (i > 0) out += ", ";
        appendMember(out, members.items[i].first, members.items[i].second);
    }
    out += " }";
    return out;
}

std::string joinBlock(const JsonMembers& members, int memberIndent, int closeIndent) {
    std::string out;
    out.reserve(joinedSize(members, 6 + static_cast<std::size_t>(memberIndent)));
    out += "{\n";
    for (std::size_t i = 0; i < members.items.size(); ++i) {
        out.append(static_cast<std::size_t>(memberIndent), ' ');
        appendMember(out, members.items[i].first, members.items[i].second);
        out += i + 1 < members.items.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(closeIndent), ' ');
    out += '}';
    return out;
}

// ===== keyed readers =============================================================================

std::optional<bool> jsonFindBool(JsonView view, std::string_view key) {
    const std::string_view text = view.text;
    std::optional<bool> result;
    forEachKeyedValue(view, key, [&](std::size_t p) {
        if (startsWithAt(text, p, "true")) {
            result = true;
            return true;
        }
        if (startsWithAt(text, p, "false")) {
            result = false;
            return true;
        }
        return false;
    });
    return result;
}

bool jsonReadBool(JsonView text, std::string_view key, bool fallback) {
    return jsonFindBool(text, key).value_or(fallback);
}

double jsonReadNumber(JsonView view, std::string_view key, double fallback) {
    const std::string_view text = view.text;
    double result = fallback;
    forEachKeyedValue(view, key, [&](std::size_t p) {
        const std::size_t end = matchNumber(text, p);
        if (end == npos) return false;
        if (const auto value = toDouble(text.substr(p, end - p))) result = *value;
        return true;  // the first number wins even when it does not convert
    });
    return result;
}

std::optional<std::string_view> jsonReadRawString(JsonView view, std::string_view key) {
    const std::string_view text = view.text;
    std::optional<std::string_view> result;
    forEachKeyedValue(view, key, [&](std::size_t p) {
        if (p >= text.size() || text[p] != '"') return false;
        const std::size_t close = matchStringBody(text, p + 1);
        // Without a later quote no occurrence further on can match either.
        if (close != npos) result = text.substr(p + 1, close - p - 1);
        return true;
    });
    return result;
}

std::int32_t jsonReadInt(JsonView text, std::string_view key, std::int32_t fallback) {
    return toJsonInt32(jsonReadNumber(text, key, fallback));
}

std::wstring jsonReadWideString(JsonView text, std::string_view key,
                                const std::wstring& fallback) {
    const auto raw = jsonReadRawString(text, key);
    return raw ? jsonUnescape(*raw) : fallback;
}

bool jsonReadWideStringInto(JsonView text, std::string_view key, std::wstring& inOut) {
    const auto raw = jsonReadRawString(text, key);
    if (!raw) return false;
    unescapeJsonInto(*raw, inOut);
    return true;
}

std::optional<Vec3> jsonFindVec3(JsonView text, std::string_view key, const Vec3& current) {
    const auto object = jsonObjectText(text, key);
    if (!object) return {};
    const JsonView point = text.part(*object);
    return Vec3{jsonReadNumber(point, "x", current.x), jsonReadNumber(point, "y", current.y),
                jsonReadNumber(point, "z", current.z)};
}

Vec3 jsonReadVec3(JsonView text, std::string_view key, const Vec3& current) {
    return jsonFindVec3(text, key, current).value_or(current);
}

// ===== cutters ===================================================================================

std::size_t findJsonMemberKey(JsonView view, std::string_view key) {
    const std::string_view text = view.text;
    std::size_t found = npos;
    if (JsonIndex* index = findIndexFor(view, key)) {
        forEachIndexedKey(*index, text, key, [&](const JsonIndexMember& member, std::size_t a, std::size_t) {
            found = member.name - a;
            return true;
        });
        return found;
    }
    for (std::size_t at = findQuotedKey(text, key); at != npos; at = findQuotedKey(text, key, at + 1)) {
        const std::size_t p = skipSpace(text, at + key.size() + 2);
        if (p < text.size() && text[p] == ':') {
            found = at;
            break;
        }
    }
    return found;
}

namespace {

// The indexed member that the first "key" with a colon in view names, when its value starts
// with the opening bracket inside the view: then the first such bracket after the key is that
// value's (the name, whitespace and colon before it hold none) and the index knows its close.
const JsonIndexMember* findIndexedBracketValue(JsonIndex& index, std::string_view view, std::string_view key,
                                               char opening) {
    if (key.find(opening) != npos) return nullptr;
    const JsonIndexMember* found = nullptr;
    forEachIndexedKey(index, view, key, [&](const JsonIndexMember& member, std::size_t, std::size_t b) {
        if (member.value < b && member.container != kNoJsonContainer && index.text[member.value] == opening) {
            found = &member;
        }
        return true;
    });
    return found;
}

// The view's part from the member's value to its closing bracket, both included; absent when
// the view ends first.
std::optional<std::string_view> indexedValueText(const JsonIndex& index, std::string_view view,
                                                 const JsonIndexMember& member) {
    const std::size_t a = static_cast<std::size_t>(view.data() - index.text.data());
    const std::size_t close = index.containers[member.container].close;
    if (close >= a + view.size()) return {};
    return view.substr(member.value - a, close - member.value + 1);
}

// The first opening bracket at or after the key and the bracket that closes it, both included.
std::optional<std::string_view> bracketedTextAfterKey(JsonView view, std::string_view key, char opening,
                                                      char closing) {
    const std::string_view text = view.text;
    if (JsonIndex* index = findIndexFor(view, key)) {
        if (const JsonIndexMember* member = findIndexedBracketValue(*index, text, key, opening)) {
            return indexedValueText(*index, text, *member);
        }
    }
    const std::size_t at = findJsonMemberKey(view, key);
    if (at == npos) return {};
    const std::size_t open = text.find(opening, at);
    if (open == npos) return {};
    const std::size_t close = findClosingBracket(text, open, opening, closing);
    if (close == npos) return {};
    return text.substr(open, close - open + 1);
}

}  // namespace

std::optional<std::string_view> jsonArrayText(JsonView text, std::string_view key) {
    const auto array = bracketedTextAfterKey(text, key, '[', ']');
    if (!array) return {};
    return array->substr(1, array->size() - 2);
}

std::optional<std::string_view> jsonObjectText(JsonView text, std::string_view key) {
    return bracketedTextAfterKey(text, key, '{', '}');
}

namespace {

// The objects of an indexed array that are inside no other object of it (those the brace
// counting of jsonSplitObjects takes), at most maxCount: each is taken whole and skipped over.
void collectIndexedObjects(const JsonIndex& index, std::uint32_t array, std::size_t maxCount,
                           std::vector<std::string_view>& out) {
    const std::size_t end = index.containers[array].close;
    std::size_t c = array + 1;
    while (c < index.containers.size() && index.containers[c].open < end && out.size() < maxCount) {
        const JsonIndexContainer& container = index.containers[c];
        if (index.text[container.open] == '{') {
            out.push_back(index.text.substr(container.open, container.close - container.open + 1));
            c = container.next;
        } else {
            ++c;
        }
    }
}

}  // namespace

std::vector<std::string_view> jsonSplitObjects(JsonView view, std::size_t maxCount) {
    const std::string_view text = view.text;
    std::vector<std::string_view> result;
    if (maxCount == 0) return result;
    // The content of an indexed array is split from the index.
    if (const JsonIndex* index = view.index;
        index != nullptr && containsView(*index, text) && text.data() > index->text.data()) {
        const std::size_t open = static_cast<std::size_t>(text.data() - index->text.data()) - 1;
        const std::uint32_t array = index->text[open] == '[' ? findContainerAt(*index, open) : kNoJsonContainer;
        if (array != kNoJsonContainer && index->containers[array].close == open + 1 + text.size()) {
            collectIndexedObjects(*index, array, maxCount, result);
            return result;
        }
    }
    ObjectSplitter splitter{result, maxCount};
    forEachBracket(text, 0, [&](std::size_t i, char c) { return splitter.take(text, i, c); });
    return result;
}

std::optional<std::vector<std::string_view>> jsonArrayObjects(JsonView view, std::string_view key,
                                                              std::size_t maxCount) {
    const std::string_view text = view.text;
    if (JsonIndex* index = findIndexFor(view, key)) {
        if (const JsonIndexMember* member = findIndexedBracketValue(*index, text, key, '[')) {
            if (!indexedValueText(*index, text, *member)) return {};
            std::vector<std::string_view> objects;
            collectIndexedObjects(*index, member->container, maxCount, objects);
            return objects;
        }
    }
    const std::size_t at = findJsonMemberKey(view, key);
    if (at == npos) return {};
    const std::size_t open = text.find('[', at);
    if (open == npos) return {};
    // The array's content starts outside a string, so one scan both finds the closing bracket
    // and splits the content.
    std::vector<std::string_view> objects;
    ObjectSplitter splitter{objects, maxCount};
    bool splitting = maxCount > 0;
    long depth = 0;
    bool closed = false;
    forEachBracket(text, open, [&](std::size_t i, char c) {
        if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            closed = true;
            return false;
        }
        if (splitting && i > open) splitting = splitter.take(text, i, c);
        return true;
    });
    if (!closed) return {};
    return objects;
}

namespace {

// The scan of projectObjectTexts, offering each of the first maxCount direct object elements to
// readAt at its opening brace (when there is a readAt) and handing the ones it does not take to
// read(objectText). An object readAt takes is skipped to after its closing brace, where the
// bracket count would have ended up too: a well-formed object's brackets balance.
template <typename ReadAt, typename Read>
ProjectObjectScan scanObjectList(std::string_view text, std::size_t maxCount, ReadAt readAt, Read read) {
    ProjectObjectScan scan;
    if (text.size() < 9) return scan;
    const std::size_t at = findJsonMemberKey(text, "objects");
    if (at == npos) return scan;
    const std::size_t open = text.find('[', at);
    if (open == npos) return scan;
    long squareDepth = 0;
    long braceDepth = 0;
    std::size_t start = npos;
    std::size_t from = open;
    bool jumped = true;
    while (jumped && !scan.listClosed) {
        jumped = false;
        forEachBracket(text, from, [&](std::size_t i, char c) {
            if (c == '[') {
                ++squareDepth;
            } else if (c == ']') {
                if (--squareDepth == 0) {
                    scan.listClosed = true;
                    return false;
                }
            } else if (squareDepth == 1 && c == '{') {
                if (braceDepth == 0 && scan.count < maxCount) {
                    const std::size_t close = readAt(i);
                    if (close != npos) {
                        ++scan.count;
                        from = close + 1;
                        jumped = true;
                        return false;
                    }
                }
                if (braceDepth == 0) start = i;
                ++braceDepth;
            } else if (squareDepth == 1 && c == '}') {
                if (braceDepth == 1 && start != npos) {
                    // Past the cap the scan goes on, so that a whole list is still told from a cut one.
                    if (scan.count == maxCount) {
                        scan.cappedAtMax = true;
                    } else {
                        read(text.substr(start, i - start + 1));
                        ++scan.count;
                    }
                    start = npos;
                }
                --braceDepth;
            }
            return true;
        });
    }
    return scan;
}

}  // namespace

ProjectObjectList projectObjectTexts(std::string_view text, std::size_t maxCount) {
    ProjectObjectList list;
    const ProjectObjectScan scan = scanObjectList(
        text, maxCount, [](std::size_t) { return npos; },
        [&](std::string_view object) { list.texts.push_back(object); });
    list.listClosed = scan.listClosed;
    list.cappedAtMax = scan.cappedAtMax;
    return list;
}

ProjectObjectScan scanProjectObjects(std::string_view text, std::size_t maxCount,
                                     const std::function<std::size_t(std::size_t)>& readAt,
                                     const std::function<void(std::string_view)>& read) {
    return scanObjectList(text, maxCount, readAt, read);
}

// ===== tokens at a position ======================================================================

std::optional<double> readJsonNumberAt(std::string_view text, std::size_t& at) {
    const std::size_t end = matchNumber(text, at);
    if (end == npos) return {};
    const auto value = toDouble(text.substr(at, end - at));
    if (value) at = end;
    return value;
}

std::optional<std::string_view> readJsonStringAt(std::string_view text, std::size_t& at) {
    if (at >= text.size() || text[at] != '"') return {};
    const char* const begin = text.data() + at + 1;
    const char* const end = text.data() + text.size();
    for (const char* p = begin;;) {
        p = findQuoteOrBackslash(p, end);
        if (p >= end) return {};
        if (*p == '"') {
            at = static_cast<std::size_t>(p + 1 - text.data());
            return std::string_view(begin, static_cast<std::size_t>(p - begin));
        }
        p += 2;  // a backslash and the byte it takes along
    }
}

std::optional<std::int32_t> readJsonIntegerAt(std::string_view text, std::size_t& at) {
    const std::size_t digits = at < text.size() && text[at] == '-' ? at + 1 : at;
    if (digits >= text.size() || !isDigit(text[digits])) return {};
    const std::size_t end = skipDigits(text, digits);
    const auto value = toInt32Prefix(text.substr(at, end - at));
    if (value) at = end;
    return value;
}

void unescapeJsonInto(std::string_view raw, std::wstring& inOut) {
    // Mostly the text is plain ASCII, told eight bytes at a time, and often it is what inOut
    // holds already (a key's default note, say), which is then kept.
    const char* const d = raw.data();
    const std::size_t n = raw.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = loadWord(d + i);
        if (((word & 0x8080808080808080ull) | markBytesEqual(word, '\\')) != 0) break;
    }
    for (; i < n; ++i) {
        if (d[i] == '\\' || (d[i] & 0x80) != 0) {
            inOut = jsonUnescape(raw);
            return;
        }
    }
    if (inOut.size() == n) {
        wchar_t differ = 0;
        for (std::size_t k = 0; k < n; ++k) differ |= inOut[k] ^ static_cast<wchar_t>(static_cast<unsigned char>(d[k]));
        if (differ == 0) return;
    }
    inOut.resize(n);
    for (std::size_t k = 0; k < n; ++k) inOut[k] = static_cast<wchar_t>(static_cast<unsigned char>(d[k]));
}

// ===== list readers ==============================================================================

std::vector<std::int32_t> extractIntegers(std::string_view text, std::size_t maxCount) {
    std::vector<std::int32_t> result;
    std::size_t p = 0;
    while (p < text.size() && result.size() < maxCount) {
        std::size_t digitsAt = p;
        if (text[p] == '-') ++digitsAt;
        if (digitsAt >= text.size() || !isDigit(text[digitsAt])) {
            ++p;
            continue;
        }
        const std::size_t end = skipDigits(text, digitsAt);
        if (const auto value = toInt32Prefix(text.substr(p, end - p))) result.push_back(*value);
        p = end;
    }
    return result;
}

void forEachIntegerArray(std::string_view text,
                         const std::function<bool(const std::vector<std::int32_t>&)>& visit) {
    long depth = 0;
    std::vector<std::int32_t> current;
    // Digits and minus signs collected since the last flush; an opening bracket neither ends nor
    // extends it, so "1[2" is one token.
    std::string token;
    const auto flush = [&]() {
        if (token.empty()) return;
        if (const auto value = toInt32Prefix(token)) current.push_back(*value);
        token.clear();
    };
    for (const char c : text) {
        if (c == '[') {
            if (depth == 0) current.clear();
            ++depth;
        } else if (c == ']') {
            flush();
            if (--depth == 0 && !visit(current)) return;
        } else if (depth > 0 && (isDigit(c) || c == '-')) {
            token += c;
        } else {
            flush();
        }
    }
}

std::vector<std::vector<std::int32_t>> parseIntegerArrays(std::string_view text) {
    std::vector<std::vector<std::int32_t>> result;
    forEachIntegerArray(text, [&](const std::vector<std::int32_t>& list) {
        result.push_back(list);
        return true;
    });
    return result;
}

std::vector<Vec2> parseVec2Objects(std::string_view text, std::size_t maxCount) {
    static constexpr std::array<std::string_view, 2> keys{"u", "v"};
    std::vector<Vec2> result;
    forEachNumberObject(text, keys, maxCount, [&](const std::array<double, 2>& v) {
        result.push_back(Vec2{v[0], v[1]});
    });
    return result;
}

std::vector<Vec3> parseVec3Objects(std::string_view text, std::size_t maxCount) {
    static constexpr std::array<std::string_view, 3> keys{"x", "y", "z"};
    std::vector<Vec3> result;
    forEachNumberObject(text, keys, maxCount, [&](const std::array<double, 3>& v) {
        result.push_back(Vec3{v[0], v[1], v[2]});
    });
    return result;
}

}  // namespace bh
