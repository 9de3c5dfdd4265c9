#include "scene/binaryFile.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "scene/numberText.h"
#include "scene/paths.h"
#include "scene/text.h"

namespace bh {
namespace {

// A name beside the target that no other writer of this process picks; the "x" open mode
// refuses a file that exists, so a stray file of another process is never overwritten.
std::filesystem::path makeTemporaryPath(const std::filesystem::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".tmp-" + toUtf8(formatInteger(counter++)) + "-" + toUtf8(formatInteger(attempt));
    return temp;
}

bool writeAll(std::FILE* file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::fwrite(bytes.data() + done, 1, bytes.size() - done, file);
        if (n == 0) return false;
        done += n;
    }
    return std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace

bool writeBinaryFile(const std::wstring& path, const std::string& bytes) {
    if (path.empty()) return false;
    const std::filesystem::path target = makeFileSystemPath(path);
    if (!target.has_filename()) return false;

    std::filesystem::path temp;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temp = makeTemporaryPath(target, attempt);
        file = std::fopen(temp.c_str(), "wbx");
    }
    if (!file) return false;

    const bool written = writeAll(file, bytes);
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace bh
