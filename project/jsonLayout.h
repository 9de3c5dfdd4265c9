// Reading a project text in the writer's own layout, front to back in one pass: each record's
// members in the order of its field table (project/recordFields.h), each block's members in the
// order its writer writes them, with nothing between the tokens but JSON whitespace (space, TAB,
// LF, CR). In such a text every quote opens or closes a string, every member name is one the
// writer writes and no name comes before the place the writer gives it, so the first-match
// searches of the keyed readers find exactly the members at those places: a record read here
// is the record the keyed readers would make of the same text, for a fraction of the work. The
// project reader takes this way for every object whose text allows it and the keyed readers for
// any other (project/projectReader.cpp). No Qt types, no application state.
//
// Most of a project file's bytes pass through the few reads below, so their common cases are
// inline here, where a table's literal keys become compares of known length: a short plain
// decimal converted in the pass that matches it, a key compared without a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "project/jsonText.h"
#include "scene/vectorMath.h"

namespace bh {

// The reads below are where most of an open's time goes; the compiler is asked to inline them
// into the field tables' walks, where the tables' literal keys then make compares of known length.
#if defined(__GNUC__)
#define BH_LAYOUT_INLINE __attribute__((always_inline)) inline
#else
#define BH_LAYOUT_INLINE inline
#endif

// A position in a text being read in the writer's layout. Each read skips whitespace, then
// takes the token it names; when the text holds anything else there, ok turns false for good
// and the reads after it take nothing (their results are then meaningless: the caller drops
// what it read and reads the text the other way).
struct JsonCursor {
    std::string_view text;
    std::size_t at = 0;
    bool ok = true;

    // The byte c.
    BH_LAYOUT_INLINE void expect(char c) {
        if (ok && skipSpace() && text[at] == c) {
            ++at;
        } else {
            ok = false;
        }
    }
    // The byte c when it is next: true and past it; false (nothing taken, ok unchanged) otherwise.
    BH_LAYOUT_INLINE bool consume(char c) {
        if (ok && skipSpace() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // "key" and a colon.
    BH_LAYOUT_INLINE void expectKey(std::string_view key) {
        const std::size_t n = key.size();
        if (ok && skipSpace() && text.size() - at > n + 2 && text[at] == '"' && text[at + 1 + n] == '"' &&
            std::memcmp(text.data() + at + 1, key.data(), n) == 0) {
            at += n + 2;
            if (text[at] == ':') {  // the writer puts the colon right after the key
                ++at;
                return;
            }
            expect(':');
            return;
        }
        ok = false;
    }
    // A string; its raw (still escaped) content.
    std::string_view readRawString();
    // A number, converted as jsonReadNumber does (one that does not convert fails).
    BH_LAYOUT_INLINE double readNumber() {
        // A plain decimal of at most 15 digits (most numbers of a file) is matched and converted
        // in one pass, exactly as the readers' short-decimal conversion does; anything else is
        // matched and converted the general way.
        if (!ok || !skipSpace()) return failNumber();
        const char* const d = text.data();
        const std::size_t n = text.size();
        std::size_t q = at;
        const bool negative = d[q] == '-';
        if (negative) ++q;
        std::uint64_t mantissa = 0;
        const std::size_t whole = q;
        while (q < n && isDigit(d[q])) mantissa = mantissa * 10 + static_cast<std::uint64_t>(d[q++] - '0');
        std::size_t digits = q - whole;
        std::size_t fraction = 0;
        if (digits > 0 && q + 1 < n && d[q] == '.' && isDigit(d[q + 1])) {
            const std::size_t point = ++q;
            while (q < n && isDigit(d[q])) mantissa = mantissa * 10 + static_cast<std::uint64_t>(d[q++] - '0');
            fraction = q - point;
            digits += fraction;
        }
        if (digits == 0 || (q < n && (d[q] == 'e' || d[q] == 'E'))) return readNumberSlowly();
        if (digits > 15) return readLongDecimal(q);
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        double value = static_cast<double>(mantissa);
        if (fraction > 0) value /= kPowersOfTen[fraction];  // both exact: one correctly rounded division
        at = q;
        return negative ? -value : value;
    }
    // true or false.
    BH_LAYOUT_INLINE bool readBool() {
        if (ok && skipSpace()) {
            const std::string_view rest = text.substr(at, 5);
            if (rest.substr(0, 4) == "true") {
                at += 4;
                return true;
            }
            if (rest == "false") {
                at += 5;
                return false;
            }
        }
        ok = false;
        return false;
    }
    // An integer of a list as the list readers take it (-?digits within the 32-bit range).
    BH_LAYOUT_INLINE std::int32_t readInteger() {
        if (!ok || !skipSpace()) return failInteger();
        const char* const d = text.data();
        const std::size_t n = text.size();
        std::size_t q = at;
        const bool negative = d[q] == '-';
        if (negative) ++q;
        const std::size_t first = q;
        std::int32_t value = 0;
        while (q < n && q - first < 9 && isDigit(d[q])) value = value * 10 + (d[q++] - '0');
        // Nine digits or fewer fit whatever they are; more take the readers' conversion.
        if (q == first || (q < n && isDigit(d[q]))) return readIntegerSlowly();
        at = q;
        return negative ? -value : value;
    }
    // { "x": X, "y": Y, "z": Z }, keys in this order, as parseVec3Objects reads it.
    Vec3 readVec3() {
        Vec3 point;
        expect('{');
        expectKey("x");
        point.x = readNumber();
        expect(',');
        expectKey("y");
        point.y = readNumber();
        expect(',');
        expectKey("z");
        point.z = readNumber();
        expect('}');
        return point;
    }
    // { "u": U, "v": V } as parseVec2Objects reads it, u in x and v in y.
    Vec2 readUv() {
        Vec2 uv;
        expect('{');
        expectKey("u");
        uv.x = readNumber();
        expect(',');
        expectKey("v");
        uv.y = readNumber();
        expect('}');
        return uv;
    }
    // Whatever follows is not in the layout.
    void fail() { ok = false; }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // Past whitespace (the writer puts one space after each colon and comma, a line end and an
    // indent before each member of a block); false when the text ends there.
    BH_LAYOUT_INLINE bool skipSpace() {
        const char* const d = text.data();
        const std::size_t n = text.size();
        while (at < n && (d[at] == ' ' || d[at] == '\n' || d[at] == '\t' || d[at] == '\r')) ++at;
        return at < n;
    }
    double failNumber() {
        ok = false;
        return 0.0;
    }
    std::int32_t failInteger() {
        ok = false;
        return 0;
    }
    double readNumberSlowly();
    // The plain decimal from the cursor to end (too many digits to convert in the pass that
    // matched it), converted as the readers' conversion converts that text.
    double readLongDecimal(std::size_t end);
    std::int32_t readIntegerSlowly();
};

// The members of a record read at the cursor in its table's order, each preceded by a comma but
// the first; what a field table visits with (project/jsonFields.h). A record read this way holds
// every member, so no key is ever absent. After the table, a block's further members are read
// through member().
struct JsonLayoutFields {
    JsonCursor& in;
    bool first = true;  // no member read yet

    explicit JsonLayoutFields(JsonCursor& cursor) : in(cursor) {}

    // The separator and the key of the next member; its value follows at the cursor.
    BH_LAYOUT_INLINE void member(std::string_view key) {
        if (!first) in.expect(',');
        first = false;
        in.expectKey(key);
    }
    bool isAbsent(std::string_view) const { return false; }

    BH_LAYOUT_INLINE void text(std::string_view key, std::wstring& value) {
        member(key);
        const std::string_view raw = in.readRawString();
        if (in.ok) unescapeJsonInto(raw, value);
    }
    BH_LAYOUT_INLINE void integer(std::string_view key, std::int32_t& value) {
        member(key);
        value = toJsonInt32(in.readNumber());
    }
    BH_LAYOUT_INLINE void fixed(std::string_view key, double& value) {
        member(key);
        value = in.readNumber();
    }
    BH_LAYOUT_INLINE void flag(std::string_view key, bool& value) {
        member(key);
        value = in.readBool();
    }
    void point(std::string_view key, Vec3& value) {
        member(key);
        value = in.readVec3();
    }
    void count(std::string_view key, std::uint64_t& value) {
        member(key);
        value = toJsonCount(in.readNumber());
    }
    template <typename Enum, typename Name, typename Parse>
    void choice(std::string_view key, Enum& value, Name, Parse parse) {
        member(key);
        std::wstring name;
        unescapeJsonInto(in.readRawString(), name);
        value = parse(name);
    }
};

// An object of a record's members alone, { ... }, read at the cursor in Table's order.
template <typename Table, typename Record>
void readFieldsInLayout(JsonCursor& in, Record& record) {
    in.expect('{');
    JsonLayoutFields fields(in);
    Table::visit(record, fields);
    in.expect('}');
}

// An array at the cursor, [e, e, ...] or [], each element read by readElement(index).
template <typename ReadElement>
void readArrayInLayout(JsonCursor& in, ReadElement readElement) {
    in.expect('[');
    if (in.consume(']')) return;
    std::size_t index = 0;
    do {
        readElement(index++);
    } while (in.ok && in.consume(','));
    in.expect(']');
}

}  // namespace bh
