// Path texts as the document stores them (either slash, drive letters) and their bridge to the
// file system (paths built from UTF-8). Pure text functions plus conversions; nothing here
// touches the disk or throws.
#pragma once

#include <filesystem>
#include <string>

namespace bh {

// The file-name part after the root name (a drive letter and colon, or a "//server" root) and
// after the last slash or backslash; the whole path when that part is empty.
std::wstring fileNameOrPath(const std::wstring& path);

// True for "X:" followed by at least one more character, and for a text starting with "/"
// (which covers "//"). A leading backslash does not count: callers normalise slashes first.
bool isAbsolutePath(const std::wstring& path);

// True for "X:" followed by at least one more character: a drive-letter path, which names no
// file on this system.
bool hasDriveLetter(const std::wstring& path);

// True when the text holds NUL or another control character (below U+0020, or U+007F), which
// no stored path may hold.
bool hasControlCharacter(const std::wstring& text);

// True when the text may be handed to the file system: non-empty, free of NUL and other control
// characters, and no drive-letter path (which would otherwise be taken as relative here).
bool isLocalFilePathText(const std::wstring& path);

// Backslashes become "/", space, TAB, CR and LF are trimmed at both ends, and the result is cut
// to 1024 characters.
std::wstring normalizePathText(const std::wstring& path);

// True when normalizePathText(path) is path itself.
bool isNormalPathText(const std::wstring& path);

// A file-system path from a wide path text, through UTF-8.
std::filesystem::path makeFileSystemPath(const std::wstring& path);

// The wide text of a file-system path, through UTF-8.
std::wstring pathToWide(const std::filesystem::path& path);

}  // namespace bh
