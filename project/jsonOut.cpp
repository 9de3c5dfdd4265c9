#include "project/jsonOut.h"

#include <charconv>

#include "scene/text.h"

namespace bh {

void JsonOut::putSpaces(int count) {
    char* const at = room(static_cast<std::size_t>(count));
    std::memset(at, ' ', static_cast<std::size_t>(count));
    commit(at + count);
}

void JsonOut::putQuoted(const std::wstring& text) {
    put('"');
    // ASCII text, where UTF-8 is the text itself, is copied straight into the buffer run by run
    // between the few characters that need an escape; any other text takes the conversion.
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p < end) {
        const std::size_t run = std::min(static_cast<std::size_t>(end - p), kBufferBytes / 2);
        char* at = room(2 * run);
        for (const wchar_t* const runEnd = p + run; p < runEnd; ++p) {
            const auto c = static_cast<std::uint32_t>(*p);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                *at++ = static_cast<char>(c);
                continue;
            }
            if (c >= 0x80) {
                commit(at);
                put(escapeJsonBytes(toUtf8(text.substr(static_cast<std::size_t>(p - text.data())))));
                put('"');
                return;
            }
            if (const char escape = findJsonEscape(static_cast<char>(c))) {
                *at++ = '\\';
                *at++ = escape;
            } else {
                *at++ = static_cast<char>(c);  // other control characters are copied as they are
            }
        }
        commit(at);
    }
    put('"');
}

void JsonOut::putFixed(double value) { commit(writeJsonFixed(room(kJsonFixedRoom), value)); }

void JsonOut::putGeometry(double value) { commit(writeJsonGeometry(room(kJsonNumberRoom), value)); }

void JsonOut::putInt(std::int64_t value) {
    char* at = room(24);
    if (value >= 0 && value < 10) {  // most integers of a file: frames, colours, small indices
        *at = static_cast<char>('0' + value);
        commit(at + 1);
        return;
    }
    commit(std::to_chars(at, at + 24, value).ptr);
}

void JsonOut::putCount(std::uint64_t value) {
    char* const at = room(24);
    commit(std::to_chars(at, at + 24, value).ptr);
}

void JsonOut::putVec3(const Vec3& value) {
    put("{ \"x\": ");
    putGeometry(value.x);
    put(", \"y\": ");
    putGeometry(value.y);
    put(", \"z\": ");
    putGeometry(value.z);
    put(" }");
}

void JsonOut::putUv(const Vec2& value) {
    put("{ \"u\": ");
    putGeometry(value.x);
    put(", \"v\": ");
    putGeometry(value.y);
    put(" }");
}

}  // namespace bh
