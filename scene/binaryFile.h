// Writing a whole file safely: the bytes go to a temporary file beside the target, every step is
// checked, and only a complete file replaces the target. Used by every save and export; it never
// shows a message (callers report a false result in their own words).
#pragma once

#include <string>

namespace bh {

// Writes bytes as the whole content of the file at path, through a temporary file in the same
// folder that is renamed over the target. A symbolic link is written through: its final target
// gets the bytes and the link stays. An existing target keeps its permission bits; one that is
// not a regular file, that the user may not write, or that is marked read-only (no write bit for
// anyone, which even the superuser respects here) is refused. True only when every write, the
// flush, the close and the rename succeeded; on any failure (also past the process's file-size
// limit, which fails the write instead of ending the program) the temporary file is removed and an
// existing target is left exactly as it was.
[[nodiscard]] bool writeBinaryFile(const std::wstring& path, const std::string& bytes);

}  // namespace bh
