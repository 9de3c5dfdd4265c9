// The integer key under which the viewport's caches keep an object's entries: a 64-bit hash of
// its id, so that finding an object's entry compares integers, not id strings (a scene of 1,000
// objects looked each up by its id in an ordered map of ids on every paint). Two ids may share a
// key: every cache checks everything an entry is made from before it reuses it, so a shared key
// costs a rebuild and never shows another object's picture. Pure; no Qt.
#pragma once

#include <cstdint>
#include <string>

namespace bh {

// FNV-1a over the id's characters.
inline std::uint64_t computeObjectCacheKey(const std::wstring& id) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const wchar_t c : id) {
        h ^= static_cast<std::uint32_t>(c);
        h *= 0x100000001B3ULL;
    }
    return h;
}

}  // namespace bh
