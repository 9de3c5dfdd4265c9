// Sections: target resolution | temporary file | the checked write.
#include "scene/binaryFile.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "scene/numberText.h"
#include "scene/paths.h"
#include "scene/text.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// ===== target resolution =========================================================================

// Symbolic links are followed to the file they finally name, so a save through a link replaces
// that file and leaves the link in place. Absent for a loop of links.
std::optional<fs::path> resolveLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// What an existing target allows: absent when it may not be replaced, else its permission bits
// (perms::unknown for a new file).
std::optional<fs::perms> findReplaceablePerms(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (status.type() == fs::file_type::not_found) return fs::perms::unknown;
    if (error || status.type() != fs::file_type::regular) return std::nullopt;
    const fs::perms perms = status.permissions();
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((perms & anyWrite) == fs::perms::none) return std::nullopt;  // marked read-only
    // Opening for update neither creates nor truncates; it fails where the user may not write.
    std::FILE* probe = std::fopen(target.c_str(), "r+b");
    if (!probe) return std::nullopt;
    std::fclose(probe);
    return perms;
}

// ===== temporary file ============================================================================

// A short name beside the target (a name of up to 255 bytes still has room for it) that no other
// writer of this process picks; the "x" open mode refuses a file that exists, so a stray file of
// another process is never overwritten.
fs::path makeTemporaryPath(const fs::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};  // never reset: names stay unique for the whole run
    return target.parent_path() /
           (".bh-" + toUtf8(formatInteger(counter++)) + "-" + toUtf8(formatInteger(attempt)) + ".tmp");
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

// ===== the checked write =========================================================================

bool writeBinaryFile(const std::wstring& path, const std::string& bytes) {
#ifdef SIGXFSZ
    // Past the process's file-size limit the system would end the program with this signal;
    // ignored, the write fails with an error that is reported like any other.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (path.empty()) return false;
    const fs::path named = makeFileSystemPath(path);
    if (!named.has_filename()) return false;
    const std::optional<fs::path> target = resolveLinks(named);
    if (!target || !target->has_filename()) return false;
    const std::optional<fs::perms> keptPerms = findReplaceablePerms(*target);
    if (!keptPerms) return false;

    fs::path temp;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temp = makeTemporaryPath(*target, attempt);
        file = std::fopen(temp.c_str(), "wbx");
    }
    if (!file) return false;

    std::error_code error;
    // The old file's bits apply before any byte is written, so a private file is never readable
    // by others, not even while it is being written.
    if (*keptPerms != fs::perms::unknown) fs::permissions(temp, *keptPerms, fs::perm_options::replace, error);
    const bool written = !error && writeAll(file, bytes);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    fs::rename(temp, *target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace bh
