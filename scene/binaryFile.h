// Writing a whole file safely: the bytes go to a temporary file beside the target, every step is
// checked, and only a complete file replaces the target. Used by every save and export; it never
// shows a message (callers report a false result in their own words).
#pragma once

#include <string>

namespace bh {

// Writes bytes as the whole content of the file at path, through a temporary file in the same
// folder that is renamed over the target. True only when every write, the flush, the close and
// the rename succeeded; on any failure the temporary file is removed and an existing target is
// left exactly as it was.
[[nodiscard]] bool writeBinaryFile(const std::wstring& path, const std::string& bytes);

}  // namespace bh
