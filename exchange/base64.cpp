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

// Blocks of alphabet characters at a time in the compiler's portable vector types: each byte
// classified by its range of the alphabet and moved to its 6-bit value by that range's offset,
// then the values packed pairwise into 12, 24 and 48 bits, and each 48 bits byte-swapped into
// place. Lanes are read as little-endian, as the machines the studio builds for are.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "base64 lanes are packed as little-endian");

template <int Width>
struct Lanes {
    typedef std::uint8_t Bytes __attribute__((vector_size(Width)));
    typedef std::uint16_t Words __attribute__((vector_size(Width)));
    typedef std::uint32_t Quads __attribute__((vector_size(Width)));
    typedef std::uint64_t Longs __attribute__((vector_size(Width)));
};

// Decodes whole blocks of Width alphabet characters of in[0, size) into out, three bytes for
// every four, writing two bytes past the last block's; stops before a block that holds any other
// byte. Returns the characters taken. Inlined into each processor's variant below, so its vector
// operations are compiled for that processor.
template <int Width>
[[gnu::always_inline]] inline std::size_t decodeBlocks(const char* in, std::size_t size, std::uint8_t* out) {
    using Bytes = typename Lanes<Width>::Bytes;
    using Words = typename Lanes<Width>::Words;
    using Quads = typename Lanes<Width>::Quads;
    using Longs = typename Lanes<Width>::Longs;
    std::size_t taken = 0;
    for (; size - taken >= Width; taken += Width, out += Width / 4 * 3) {
        Bytes c;
        std::memcpy(&c, in + taken, sizeof c);
        const Bytes upper = reinterpret_cast<Bytes>(static_cast<Bytes>(c - 'A') < 26);
        const Bytes lower = reinterpret_cast<Bytes>(static_cast<Bytes>(c - 'a') < 26);
        const Bytes digit = reinterpret_cast<Bytes>(static_cast<Bytes>(c - '0') < 10);
        const Bytes plus = reinterpret_cast<Bytes>(c == '+'), slash = reinterpret_cast<Bytes>(c == '/');
        const Longs alphabet = reinterpret_cast<Longs>(upper | lower | digit | plus | slash);
        std::uint64_t all = ~std::uint64_t(0);
        for (int k = 0; k < Width / 8; ++k) all &= alphabet[k];
        if (all != ~std::uint64_t(0)) break;
        const Bytes offset = (upper & std::uint8_t(-'A')) | (lower & std::uint8_t(26 - 'a')) |
                             (digit & std::uint8_t(52 - '0')) | (plus & std::uint8_t(62 - '+')) |
                             (slash & std::uint8_t(63 - '/'));
        const Words pairs = reinterpret_cast<Words>(c + offset);
        const Quads twelve = reinterpret_cast<Quads>(((pairs & 0x3F) << 6) | (pairs >> 8));
        const Longs twentyFour = reinterpret_cast<Longs>(((twelve & 0xFFFF) << 12) | (twelve >> 16));
        const Longs fortyEight = ((twentyFour & 0xFFFFFFFFu) << 24) | (twentyFour >> 32);
        for (int k = 0; k < Width / 8; ++k) {
            // Six bytes, the first in the highest bits: byte-swapped, they come in order.
            const std::uint64_t six = __builtin_bswap64(fortyEight[k] << 16);
            std::memcpy(out + 6 * k, &six, sizeof six);
        }
    }
    return taken;
}

std::size_t decodeBlocksOf16(const char* in, std::size_t size, std::uint8_t* out) {
    return decodeBlocks<16>(in, size, out);  // SSE2: every x86-64
}

#if defined(__x86_64__)
// The wider variants for the processors that have them: the same operations on 32 or 64 bytes.
[[gnu::target("avx2")]] std::size_t decodeBlocksOf32(const char* in, std::size_t size, std::uint8_t* out) {
    return decodeBlocks<32>(in, size, out);
}
[[gnu::target("avx512bw")]] std::size_t decodeBlocksOf64(const char* in, std::size_t size, std::uint8_t* out) {
    return decodeBlocks<64>(in, size, out);
}
#endif

// decodeBlocks at the widest this processor runs, then by sixteen up to the first block that
// holds another byte.
std::size_t decodeAlphabetRun(const char* in, std::size_t size, std::uint8_t* out) {
    std::size_t taken = 0;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) {
        taken = decodeBlocksOf64(in, size, out);
    } else if (__builtin_cpu_supports("avx2")) {
        taken = decodeBlocksOf32(in, size, out);
    }
#endif
    return taken + decodeBlocksOf16(in + taken, size - taken, out + taken / 4 * 3);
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
            // Whole blocks first; the two bytes written past the last block's stay within the
            // list, which has room for what the remaining text could still decode to.
            const std::size_t taken = decodeAlphabetRun(text.data() + i, size - i, o);
            i += taken;
            o += taken / 4 * 3;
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
