// The two walks of a saved record's field table (project/recordFields.h): one writes each field
// as a member of a one-line object or a block, the other reads each field from a text with the
// keyed readers of jsonText. A table is a function that calls, in write order, one method of
// its visitor per member with the member's key and the record's member. No Qt types, no
// application state.
//
// The forms a table gives its members, and how each is written and read:
//   text     std::wstring   a quoted string escaped by jsonEscape; jsonReadWideString
//   integer  std::int32_t   decimal; a number truncated toward zero to the 32-bit range (jsonReadInt)
//   fixed    double         the fixed form; jsonReadNumber
//   flag     bool           true or false; jsonReadBool
//   point    Vec3           { "x": X, "y": Y, "z": Z } in the geometry form; jsonReadVec3
//   count    std::uint64_t  unsigned decimal; a number truncated toward zero to 0..2^64-1
//   choice   an enumeration the quoted name its naming function gives; read back through its
//                           parsing function
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "project/jsonOut.h"
#include "project/jsonText.h"

namespace bh {

// ---- writing ------------------------------------------------------------------------------------

// Writes every field it visits as a member of out: a JsonMembers, or a JsonObjectOut of
// project/jsonOut.h.
template <typename Sink>
struct JsonFieldWriter {
    Sink& out;

    void text(std::string_view key, const std::wstring& value) { out.addQuoted(key, value); }
    void integer(std::string_view key, std::int32_t value) { out.addInt(key, value); }
    void fixed(std::string_view key, double value) { out.addFixed(key, value); }
    void flag(std::string_view key, bool value) { out.add(key, jsonBoolText(value)); }
    void point(std::string_view key, const Vec3& value) { out.addVec3(key, value); }
    void count(std::string_view key, std::uint64_t value) { out.addCount(key, value); }
    template <typename Enum, typename Name, typename Parse>
    void choice(std::string_view key, Enum value, Name name, Parse) {
        out.addQuoted(key, name(value));
    }
};

// Adds the members of record to out in the order of Table.
template <typename Table, typename Record, typename Sink>
void writeFields(const Record& record, Sink& out) {
    JsonFieldWriter<Sink> writer{out};
    Table::visit(record, writer);
}

// The members of record in the order of Table, as a one-line object.
template <typename Table, typename Record>
std::string writeFieldsOneLine(const Record& record) {
    JsonMembers members;
    writeFields<Table>(record, members);
    return joinOneLineObject(members);
}

// The members of record in the order of Table, put into out as a one-line object.
template <typename Table, typename Record>
void putFieldsOneLine(JsonOut& out, const Record& record) {
    JsonObjectOut line(out);
    writeFields<Table>(record, line);
    line.close();
}

// ---- reading ------------------------------------------------------------------------------------

// Reads every field it visits from view with the keyed readers. A member the view does not
// hold with a value of its kind keeps the record's current value, and its key is remembered, for
// the defaults that follow from other members (a texture map's colour space from its channel).
struct JsonFieldReader {
    JsonView view;
    std::array<std::string_view, 32> absentKeys{};  // no table has more members
    std::size_t absentCount = 0;

    explicit JsonFieldReader(JsonView text) : view(text) {}

    // True when the last walk found no value for key.
    bool isAbsent(std::string_view key) const;

    void text(std::string_view key, std::wstring& value) {
        if (!jsonReadWideStringInto(view, key, value)) markAbsent(key);
    }
    void integer(std::string_view key, std::int32_t& value) {
        if (const auto number = readNumber(key)) value = toJsonInt32(*number);
    }
    void fixed(std::string_view key, double& value) {
        if (const auto number = readNumber(key)) value = *number;
    }
    void flag(std::string_view key, bool& value) {
        if (const auto word = jsonFindBool(view, key)) {
            value = *word;
        } else {
            markAbsent(key);
        }
    }
    void point(std::string_view key, Vec3& value) {
        if (const auto read = jsonFindVec3(view, key, value)) {
            value = *read;
        } else {
            markAbsent(key);
        }
    }
    void count(std::string_view key, std::uint64_t& value) {
        if (const auto number = readNumber(key)) value = toJsonCount(*number);
    }
    template <typename Enum, typename Name, typename Parse>
    void choice(std::string_view key, Enum& value, Name, Parse parse) {
        if (const auto raw = jsonReadRawString(view, key)) {
            value = parse(jsonUnescape(*raw));
        } else {
            markAbsent(key);
        }
    }

private:
    void markAbsent(std::string_view key);
    // The number after the key, or nothing (key marked absent) when there is none or the first
    // one found does not convert: then the current value stays, as jsonReadNumber's fallback.
    std::optional<double> readNumber(std::string_view key);
};

// Reads the members of record from view in the order of Table; the returned reader tells which
// were absent.
template <typename Table, typename Record>
JsonFieldReader readFields(JsonView view, Record& record) {
    JsonFieldReader reader(view);
    Table::visit(record, reader);
    return reader;
}

}  // namespace bh
