// The project writer's output: text appended to the end of a string through a buffer of its
// own, and the one-line objects and multi-line blocks of the file's layout written member by
// member straight into it, in the number forms and escaping of jsonText. A project file is
// millions of small pieces (a key, a colon, a number); writing each into a buffer and handing
// the string whole runs costs a fraction of appending each piece to the string, and nothing is
// built twice. No Qt types, no application state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "project/jsonText.h"
#include "scene/vectorMath.h"

namespace bh {

// Appends to target. What is put goes to target when the buffer fills, at flush() and when the
// JsonOut ends; until then target does not hold it.
class JsonOut {
public:
    explicit JsonOut(std::string& target) : out_(target) {}
    ~JsonOut() { flush(); }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    void put(char c) {
        if (used_ == kBufferBytes) flush();
        buffer_[used_++] = c;
    }
    void put(std::string_view text) {
        if (text.size() > kBufferBytes - used_) {
            flush();
            if (text.size() > kBufferBytes) {
                out_.append(text.data(), text.size());
                return;
            }
        }
        std::memcpy(buffer_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    void putSpaces(int count);
    // The text quoted and escaped as jsonQuote does.
    void putQuoted(const std::wstring& text);
    void putFixed(double value);     // formatJsonFixed
    void putGeometry(double value);  // formatJsonGeometry
    void putInt(std::int64_t value);
    void putCount(std::uint64_t value);
    void putVec3(const Vec3& value);  // jsonVec3Text
    void putUv(const Vec2& value);    // jsonUvText
    // Hands what the buffer holds to the string.
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

private:
    // Room for at least bytes (at most kBufferBytes) at the buffer's end.
    char* room(std::size_t bytes) {
        if (bytes > kBufferBytes - used_) flush();
        return buffer_ + used_;
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    static constexpr std::size_t kBufferBytes = 16384;
    std::string& out_;
    std::size_t used_ = 0;
    char buffer_[kBufferBytes];
};

// An object written member by member straight into out, in one of the file's two layouts: one
// line, "{ a, b, c }" with each member as `"key": value` (the text joinOneLineObject makes of the
// same members), or a block: "{", LF, each member on its own line after memberIndent spaces (a
// comma and LF between them, LF after the last), closeIndent spaces and "}" without a line end
// (the text joinBlock makes). close() ends it.
struct JsonObjectOut {
    JsonOut& out;
    int memberIndent = -1;  // -1: one line
    int closeIndent = 0;
    bool empty = true;      // no member written yet

    explicit JsonObjectOut(JsonOut& target) : out(target) {}
    JsonObjectOut(JsonOut& target, int members, int closing)
        : out(target), memberIndent(members), closeIndent(closing) {}

    // The separator, the key and its colon; the value follows.
    void beginMember(std::string_view key) {
        if (memberIndent < 0) {
            out.put(empty ? std::string_view("{ \"") : std::string_view(", \""));
        } else {
            out.put(empty ? std::string_view("{\n") : std::string_view(",\n"));
            out.putSpaces(memberIndent);
            out.put('"');
        }
        empty = false;
        out.put(key);
        out.put("\": ");
    }
    void add(std::string_view key, std::string_view valueText) {
        beginMember(key);
        out.put(valueText);
    }
    void addQuoted(std::string_view key, const std::wstring& text) {
        beginMember(key);
        out.putQuoted(text);
    }
    void addFixed(std::string_view key, double value) {
        beginMember(key);
        out.putFixed(value);
    }
    void addInt(std::string_view key, std::int64_t value) {
        beginMember(key);
        out.putInt(value);
    }
    void addCount(std::string_view key, std::uint64_t value) {
        beginMember(key);
        out.putCount(value);
    }
    void addVec3(std::string_view key, const Vec3& value) {
        beginMember(key);
        out.putVec3(value);
    }
    void close() {
        if (memberIndent < 0) {
            out.put(empty ? std::string_view("{  }") : std::string_view(" }"));
            return;
        }
        out.put(empty ? std::string_view("{\n") : std::string_view("\n"));
        out.putSpaces(closeIndent);
        out.put('}');
    }
};

// A one-line array, "[a, b, c]" ("[]" for none), each element written by writeItem(out, item).
template <typename Items, typename WriteItem>
void putOneLineArray(JsonOut& out, const Items& items, WriteItem writeItem) {
    out.put('[');
    bool first = true;
    for (const auto& item : items) {
        if (!first) out.put(", ");
        first = false;
        writeItem(out, item);
    }
    out.put(']');
}

// What a writer that puts into a JsonOut gives as a string of its own.
template <typename Write>
std::string writeToString(Write write) {
    std::string text;
    {
        JsonOut out(text);
        write(out);
    }
    return text;
}

}  // namespace bh
