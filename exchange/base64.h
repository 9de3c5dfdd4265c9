// Base64 as glTF data URIs carry buffers: the tolerant decoder of the importer (the encoder of
// the exporter sits beside it). Pure functions; they never fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

// The bytes of standard-alphabet base64 text. The first '=' ends the decoding, white space and
// bytes outside the alphabet are skipped, and leftover bits that do not fill a byte are dropped.
std::vector<std::uint8_t> decodeBase64(std::string_view text);

// Standard base64 (RFC 4648) of the bytes with '=' padding and no line breaks; empty for none.
std::string base64Encode(const std::uint8_t* bytes, std::size_t size);

// base64Encode appended to out (no copy of a large text).
void appendBase64(std::string& out, const std::uint8_t* bytes, std::size_t size);

}  // namespace bh
