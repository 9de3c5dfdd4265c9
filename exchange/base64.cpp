#include "exchange/base64.h"

#include <array>
#include <cstring>

namespace bh {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each byte's 6-bit value; -1 outside the alphabet.
constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

// Sixteen characters at a time in the compiler's portable vector types (SSE2 on every x86-64):
// each byte classified by its range of the alphabet and moved to its 6-bit value by that range's
// offset, then the values packed pairwise into 12, 24 and 48 bits. Lanes are read as
// little-endian, as the machines the studio builds for are.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "base64 lanes are packed as little-endian");
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Words8 __attribute__((vector_size(16)));
typedef std::uint32_t Quads4 __attribute__((vector_size(16)));
typedef std::uint64_t Longs2 __attribute__((vector_size(16)));

// All-ones in the lanes whose byte lies in [first, first + count).
Bytes16 laneInRange(Bytes16 c, std::uint8_t first, std::uint8_t count) {
    return reinterpret_cast<Bytes16>(static_cast<Bytes16>(c - first) < count);
}

// Decodes in[0, 16) into out[0, 12), writing out[12, 14) too; false, with nothing written, when
// one of the sixteen is not an alphabet character.
bool decodeSixteen(const char* in, std::uint8_t* out) {
    Bytes16 c;
    std::memcpy(&c, in, sizeof c);
    const Bytes16 upper = laneInRange(c, 'A', 26), lower = laneInRange(c, 'a', 26), digit = laneInRange(c, '0', 10);
    const Bytes16 plus = reinterpret_cast<Bytes16>(c == '+'), slash = reinterpret_cast<Bytes16>(c == '/');
    const Longs2 alphabet = reinterpret_cast<Longs2>(upper | lower | digit | plus | slash);
    if ((alphabet[0] & alphabet[1]) != ~std::uint64_t(0)) return false;
    const Bytes16 offset = (upper & std::uint8_t(-'A')) | (lower & std::uint8_t(26 - 'a')) | (digit & std::uint8_t(52 - '0')) |
                           (plus & std::uint8_t(62 - '+')) | (slash & std::uint8_t(63 - '/'));
    const Words8 pairs = reinterpret_cast<Words8>(c + offset);
    const Quads4 twelve = reinterpret_cast<Quads4>(((pairs & 0x3F) << 6) | (pairs >> 8));
    const Longs2 twentyFour = reinterpret_cast<Longs2>(((twelve & 0xFFFF) << 12) | (twelve >> 16));
    const Longs2 fortyEight = ((twentyFour & 0xFFFFFFFFu) << 24) | (twentyFour >> 32);
    // Each half holds six bytes, the first in its highest bits: byte-swapped, they come in order.
    const std::uint64_t low = __builtin_bswap64(fortyEight[0] << 16), high = __builtin_bswap64(fortyEight[1] << 16);
    std::memcpy(out, &low, sizeof low);
    std::memcpy(out + 6, &high, sizeof high);
    return true;
}

}  // namespace

std::vector<std::uint8_t> decodeBase64(std::string_view text) {
    // Sized for the whole text up front and cut to what was decoded: a data-URI buffer is tens of
    // megabytes, and a byte-by-byte append costs a capacity check per byte.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
    std::uint8_t* o = out.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
    std::uint32_t accumulator = 0;
    int bits = -8;  // -8: no bits waiting for the next byte
    while (i < size) {
        // The fast road: whole groups of four alphabet characters while no bits are waiting, three
        // bytes each. Any other byte ('=', white space, anything outside the alphabet) leaves it
        // for the careful road below, which takes one character at a time.
        if (bits == -8) {
            // Sixteen at a time first; the two bytes written past the twelve stay within the
            // list, which has room for what the remaining text could still decode to.
            while (size - i >= 16 && decodeSixteen(text.data() + i, o)) {
                o += 12;
                i += 16;
            }
            while (size - i >= 4) {
                const std::int32_t a = kDecodeTable[static_cast<unsigned char>(text[i])];
                const std::int32_t b = kDecodeTable[static_cast<unsigned char>(text[i + 1])];
                const std::int32_t c = kDecodeTable[static_cast<unsigned char>(text[i + 2])];
                const std::int32_t d = kDecodeTable[static_cast<unsigned char>(text[i + 3])];
                if ((a | b | c | d) < 0) break;
                const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) |
                                        std::uint32_t(d);
                o[0] = static_cast<std::uint8_t>(v >> 16);
                o[1] = static_cast<std::uint8_t>(v >> 8);
                o[2] = static_cast<std::uint8_t>(v);
                o += 3;
                i += 4;
            }
            if (i == size) break;
        }
        const char ch = text[i++];
        if (ch == '=') break;
        const std::int8_t value = kDecodeTable[static_cast<unsigned char>(ch)];
        if (value < 0) continue;  // white space and every other byte outside the alphabet
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 0) {
            *o++ = static_cast<std::uint8_t>((accumulator >> bits) & 0xFFu);
            bits -= 8;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string base64Encode(const std::uint8_t* bytes, std::size_t size) {
    std::string out;
    appendBase64(out, bytes, size);
    return out;
}

void appendBase64(std::string& out, const std::uint8_t* bytes, std::size_t size) {
    const std::size_t start = out.size();
    out.resize(start + (size + 2) / 3 * 4);
    char* o = out.data() + start;
    std::size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (i < size) {
        const bool two = i + 1 < size;
        const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (two ? std::uint32_t(bytes[i + 1]) << 8 : 0u);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = two ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
}

}  // namespace bh
