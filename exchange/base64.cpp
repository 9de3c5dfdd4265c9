#include "exchange/base64.h"

#include <array>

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
