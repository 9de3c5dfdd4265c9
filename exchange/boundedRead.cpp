/*
 * Both limited readers share one template that checks the path's status, refuses anything that
 * exists but is not a regular file, compares the reported size with the cap, then reads in fixed
 * chunks while recounting bytes against the cap. Only the message set differs between text and
 * binary.
 */
#include "exchange/boundedRead.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "scene/paths.h"

namespace bh {
namespace {

// Size of each fread; an overrun is noticed at most one chunk late, before that chunk is kept.
constexpr std::size_t kReadChunk = 32768;

struct ReaderTexts {
    const wchar_t* tooLarge;
    const wchar_t* cannotOpen;
    const wchar_t* grewPastCap;
};

constexpr ReaderTexts kTextReaderTexts{
    L"OBJ import blocked: file exceeds the Phase 61 safe size limit.",
    L"OBJ import failed: file could not be opened.",
    L"OBJ import blocked: file exceeded the Phase 61 safe read budget."};

constexpr ReaderTexts kBinaryReaderTexts{
    L"Phase 65 import blocked: file exceeds the safe size budget.",
    L"Phase 65 import failed: file could not be opened.",
    L"Phase 65 import blocked: file exceeded the safe read budget."};

// Reads the whole file into out (a std::string or a byte vector), checking the cap against the
// size the file system reports and against the bytes actually read.
template <typename Bytes>
bool readLimited(const std::wstring& path, std::uint64_t cap, const ReaderTexts& texts,
                 Bytes& out, std::wstring& error) {
    const std::filesystem::path fsPath = makeFileSystemPath(path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(fsPath, ec);
    // A failed status, such as for a missing path, does not refuse here; the later fopen decides.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Opening a FIFO would block and a device could stream forever: never open either.
        error = texts.cannotOpen;
        return false;
    }
    std::uint64_t knownSize = 0;
    bool sizeKnown = false;
    // The reported size is trusted only when file_size succeeds; otherwise only the counted bytes
    // guard the cap.
    if (!ec && std::filesystem::is_regular_file(status)) {
        const std::uintmax_t size = std::filesystem::file_size(fsPath, ec);
        if (!ec) {
            knownSize = size;
            sizeKnown = true;
        }
    }
    // The comparison is strict, so a file of exactly cap bytes passes.
    if (sizeKnown && knownSize > cap) {
        error = texts.tooLarge;
        return false;
    }
    if (path.empty()) {
        error = texts.cannotOpen;
        return false;
    }
    std::FILE* file = std::fopen(fsPath.c_str(), "rb");
    if (!file) {
        error = texts.cannotOpen;
        return false;
    }
    Bytes result;
    // Reserving the known size avoids regrowth, and that size is already known to be no more than
    // cap.
    if (sizeKnown && knownSize > 0) result.reserve(static_cast<std::size_t>(knownSize));
    std::vector<char> chunk(kReadChunk);
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0) break;
        total += got;
        // The check comes before the insert, so result never holds more than cap bytes. With cap
        // 40000 and a file that grows to 70000, the first chunk gives 32768 and passes, and the
        // second brings the total to 65536 and is refused.
        if (total > cap) {
            std::fclose(file);
            error = texts.grewPastCap;
            return false;
        }
        result.insert(result.end(), chunk.data(), chunk.data() + got);
        // A short read ends the loop without another fread.
        if (got < chunk.size()) break;
    }
    std::fclose(file);
    // out is replaced only on success; every failure leaves it as it was.
    out = std::move(result);
    return true;
}

}  // namespace

std::optional<std::string> readTextFileLimited(const std::wstring& path, std::uint64_t cap,
                                               std::wstring& error) {
    std::string text;
    if (!readLimited(path, cap, kTextReaderTexts, text, error)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> readBinaryFileLimited(const std::wstring& path,
                                                               std::uint64_t cap,
                                                               std::wstring& error) {
    std::vector<std::uint8_t> bytes;
    if (!readLimited(path, cap, kBinaryReaderTexts, bytes, error)) return std::nullopt;
    return bytes;
}

bool isRegularFilePath(const std::wstring& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(makeFileSystemPath(path), ec) && !ec;
}

}  // namespace bh
