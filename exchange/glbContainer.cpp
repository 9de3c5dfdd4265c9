/*
 * Splits a GLB file's bytes into JSON text and a BIN range. It checks the header, walks the chunk
 * headers and keeps the last JSON and BIN chunk it sees. It then trims the JSON padding and hands
 * the byte vector itself to document.binChunk, cut off at the end of the BIN chunk.
 */
#include "exchange/glbContainer.h"

#include "exchange/boundedRead.h"

namespace bh {
namespace {

struct ChunkRange {
    bool found = false;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

bool isJsonPadding(char c) { return c == '\0' || c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

bool parseGlbContainer(std::vector<std::uint8_t> bytes, GltfImportDocument& document,
                       std::string& outJsonText, std::wstring& error) {
    const std::uint64_t size = bytes.size();
    // The smallest container: the header and one empty chunk.
    if (size < kGlbHeaderBytes + kGlbChunkHeaderBytes || readUint32LE(bytes, 0) != kGlbMagic) {
        error = L"GLB import failed: invalid GLB header.";
        return false;
    }
    // The declared total length at offset 8 is only checked not to exceed the file.
    if (readUint32LE(bytes, 4) != kGlbVersion || readUint32LE(bytes, 8) > size) {
        error = L"GLB import failed: only glTF 2.0 binary containers are supported.";
        return false;
    }
    ChunkRange json;
    ChunkRange bin;
    std::uint64_t offset = kGlbHeaderBytes;
    // The loop runs while a whole chunk header fits. Testing offset <= size first keeps size -
    // offset from wrapping. Trailing bytes shorter than a header are ignored.
    while (offset <= size && size - offset >= kGlbChunkHeaderBytes) {
        const std::uint64_t chunkLength = readUint32LE(bytes, offset);
        const std::uint32_t chunkType = readUint32LE(bytes, offset + 4);
        const std::uint64_t dataStart = offset + kGlbChunkHeaderBytes;
        // size - dataStart cannot wrap, because the loop condition left room for the header.
        if (chunkLength > size - dataStart) {
            error = L"GLB import failed: chunk length exceeds file size.";
            return false;
        }
        // Chunks of any other type are skipped.
        if (chunkType == kGlbChunkJson) json = {true, dataStart, chunkLength};
        if (chunkType == kGlbChunkBin) bin = {true, dataStart, chunkLength};
        offset = dataStart + chunkLength;
    }
    if (json.found && json.length > kGltfTextCap) {
        error = L"GLB import failed: JSON chunk exceeds the safe size limit.";
        return false;
    }
    std::string text;
    if (json.found) {
        text.assign(reinterpret_cast<const char*>(bytes.data() + json.start), json.length);
        while (!text.empty() && isJsonPadding(text.back())) text.pop_back();
    }
    if (text.empty()) {
        error = L"GLB import failed: no JSON chunk was found.";
        return false;
    }
    // The outputs are written only after every check has passed.
    outJsonText = std::move(text);
    if (bin.found) {
        // The BIN data stays where it is in the file's bytes: neither moved nor copied.
        bytes.resize(static_cast<std::size_t>(bin.start + bin.length));
        document.binChunk = GltfBytes(std::move(bytes), static_cast<std::size_t>(bin.start));
        document.hasBinChunk = !document.binChunk.empty();
    }
    return true;
}

}  // namespace bh
