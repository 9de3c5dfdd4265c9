/*
 * Checks the text helpers: conversion between wide strings and UTF-8, trimming, one-line
 * sanitising and lowercasing. Both conversions put U+FFFD in place of anything they cannot encode
 * or decode instead of failing. A round trip of valid code points returns the input unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/text.h"

namespace bh {
namespace {

struct ToUtf8Case {
    const char* what;
    std::wstring in;
    std::string out;
};

// Each wide unit is read as a code point, and a high surrogate followed by a low one is joined
// into one four-byte sequence. An unpaired surrogate, a value above 0x10FFFF or a negative unit
// each becomes one replacement character. An embedded NUL is encoded rather than ending the
// string.
TEST(Utf8, EncodesCodePointsAndRepairsSurrogates) {
    const ToUtf8Case cases[] = {
        {"empty", L"", ""},
        {"ascii", L"Cube 1", "Cube 1"},
        {"two bytes", std::wstring(1, wchar_t(0xE9)), "\xC3\xA9"},
        {"three bytes", std::wstring(1, wchar_t(0x25CF)), "\xE2\x97\x8F"},
        {"four bytes", std::wstring(1, wchar_t(0x1F600)), "\xF0\x9F\x98\x80"},
        {"surrogate pair joins", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", std::wstring{wchar_t(0xD83D), L'a'}, "\xEF\xBF\xBD" "a"},
        {"lone low surrogate", std::wstring{L'a', wchar_t(0xDE00)}, "a\xEF\xBF\xBD"},
        {"low before high", std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond unicode", std::wstring(1, wchar_t(0x110000)), "\xEF\xBF\xBD"},
        {"negative unit", std::wstring(1, wchar_t(-5)), "\xEF\xBF\xBD"},
        {"nul kept", std::wstring(1, L'\0'), std::string(1, '\0')},
    };
    for (const ToUtf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toUtf8(c.in), c.out);
    }
}

struct FromUtf8Case {
    const char* what;
    std::string in;
    std::wstring out;
};

// A truncated or interrupted sequence gives one replacement for the bytes read so far, and the
// byte that broke it is read again. An overlong form or a value past the Unicode range gives one
// replacement per byte. A stray continuation or an invalid lead byte gives one each. Encoded
// surrogates join only as a high-then-low pair; otherwise each becomes one replacement.
TEST(Utf8, DecodesAndReplacesInvalidInput) {
    const wchar_t r = 0xFFFD;
    const FromUtf8Case cases[] = {
        {"empty", "", L""},
        {"ascii", "obj-12", L"obj-12"},
        {"two bytes", "\xC3\xA9", std::wstring(1, wchar_t(0xE9))},
        {"four bytes", "\xF0\x9F\x98\x80", std::wstring(1, wchar_t(0x1F600))},
        {"truncated at end", "a\xC3", std::wstring{L'a', r}},
        {"bad continuation", "\xC3(", std::wstring{r, L'('}},
        {"truncated three-byte", "\xE2\x82" "a", std::wstring{r, L'a'}},
        {"overlong", "\xC0\xAF", std::wstring{r, r}},
        {"stray continuation", "\x80" "b", std::wstring{r, L'b'}},
        {"invalid byte", "\xFF", std::wstring{r}},
        {"beyond unicode", "\xF4\x90\x80\x80", std::wstring{r, r, r, r}},
        {"encoded surrogate pair joins", "\xED\xA0\xBD\xED\xB8\x80", std::wstring(1, wchar_t(0x1F600))},
        {"lone encoded high surrogate", "\xED\xA0\xBDx", std::wstring{r, L'x'}},
        {"lone encoded low surrogate", "\xED\xB8\x80", std::wstring{r}},
    };
    for (const FromUtf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fromUtf8(c.in), c.out);
    }
}

// Covers each boundary where the encoded length changes, both sides of the surrogate range, and
// the highest code point.
TEST(Utf8, RoundTripsEveryPlane) {
    std::wstring text;
    for (wchar_t c : {wchar_t(0x41), wchar_t(0x7F), wchar_t(0x80), wchar_t(0x7FF), wchar_t(0x800),
                      wchar_t(0xD7FF), wchar_t(0xE000), wchar_t(0xFFFD), wchar_t(0xFFFF),
                      wchar_t(0x10000), wchar_t(0x10FFFF), wchar_t(0x25CF)}) {
        text += c;
    }
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

// trimString and trimWideString strip space, tab, CR and LF from both ends but keep vertical tab
// and form feed. trimWhitespace strips those two as well. Inner runs of spaces always stay.
TEST(Trimming, RemovesOnlyTheNamedCharacters) {
    EXPECT_EQ(trimString(" \t\r\n a b \n"), "a b");
    EXPECT_EQ(trimString("\va\v"), "\va\v");
    EXPECT_EQ(trimString("   "), "");
    EXPECT_EQ(trimWideString(L"\t x  y \r\n"), L"x  y");
    EXPECT_EQ(trimWideString(L"\fz\f"), L"\fz\f");
    EXPECT_EQ(trimWhitespace(L"\v\f z \t\f\v"), L"z");
    EXPECT_EQ(trimWhitespace(L" in  side "), L"in  side");
    EXPECT_EQ(trimWhitespace(L""), L"");
}

// CR and LF each become a space, so CRLF gives two spaces, and a tab becomes one. Controls such as
// NUL and ESC vanish, while DEL and non-ASCII stay. The limit counts only characters written, so
// dropped ones do not use it up.
TEST(SanitizeSingleLine, OneBoundedLine) {
    const struct {
        const char* what;
        std::wstring in;
        std::size_t max;
        std::wstring out;
    } cases[] = {
        {"breaks become spaces", L"a\r\nb", 10, L"a  b"},
        {"tab becomes a space", L"a\tb", 10, L"a b"},
        {"controls vanish", std::wstring{L'a', L'\0', L'\x1B', L'b'}, 10, L"ab"},
        {"DEL and non-ASCII kept", std::wstring{L'\x7F', wchar_t(0xE9), wchar_t(0x1F600)}, 10,
         std::wstring{L'\x7F', wchar_t(0xE9), wchar_t(0x1F600)}},
        {"outer spaces kept", L"  x  ", 10, L"  x  "},
        {"cut at the limit", L"abcdef", 3, L"abc"},
        {"zero limit", L"abc", 0, L""},
        {"dropped characters do not count", L"\x01\x02" L"abc", 2, L"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sanitizeSingleLine(c.in, c.max), c.out);
    }
    EXPECT_EQ(sanitizeSingleLine(std::wstring(500, L'q'), 96), std::wstring(96, L'q'));
}

TEST(ToLowerWide, LowersEachUnit) {
    // Letters are lowered while digits, spaces and punctuation stay as they are.
    EXPECT_EQ(toLowerWide(L"Key SPOT 12-X"), L"key spot 12-x");
    EXPECT_EQ(toLowerWide(L""), L"");
}

}  // namespace
}  // namespace bh
