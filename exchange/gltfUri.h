// URIs of glTF buffers and images: data URIs, percent-decoding and resolution against the glTF
// file's folder. Pure text functions; nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>

namespace bh {

// True when the URI's UTF-8 form begins with "data:".
bool isDataUri(const std::wstring& uri);

// The URI with every %XX escape (two hex digits) replaced by its byte, decoded as UTF-8; a '%'
// not followed by two hex digits stays as it is.
std::wstring percentDecodeUri(const std::wstring& uri);

// True when the percent-decoded URI is a relative path that stays inside the folder it is
// resolved against: no root, drive letter, scheme or control character, and no ".." that climbs
// above its start (either slash counts as a separator). Links on the disk are not looked at here.
bool isFolderRelativeUri(const std::wstring& uri);

// The file path a relative or absolute URI names: percent-decoded, then joined to baseDirectory
// by the file system's path rules (an absolute URI replaces the folder). Empty for an empty URI.
std::wstring resolveGltfUriPath(const std::wstring& baseDirectory, const std::wstring& uri);

// The wide text of a URI as the import keeps it: a data URI only up to its first 1024 bytes
// (its payload is read from the JSON tree where needed), any other URI whole.
std::wstring readGltfUriText(std::string_view utf8);

// The parent directory of a path: everything before the last separator, trailing separators
// removed; empty for a bare file name.
std::wstring parentDirectoryOf(const std::wstring& path);

}  // namespace bh
