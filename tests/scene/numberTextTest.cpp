/*
 * Tests the locale-independent number text helpers: fixed and integer formatting, and prefix
 * parsing of int32, int64 and double from wide or narrow text. Parsers read a leading number as
 * the standard conversions do, skipping leading whitespace and stopping at the first character
 * that does not fit, and return nullopt when there are no digits or the value is out of range. The
 * last test switches the C++ global locale, and where possible the C numeric locale, to a comma
 * decimal point, checks that the helpers still use '.', and then restores both.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "scene/numberText.h"

namespace bh {
namespace {

TEST(NumberText, FormatFixed) {
    const struct {
        double value;
        int decimals;
        const wchar_t* out;
    } cases[] = {
        {2, 2, L"2.00"},      {-1.5, 2, L"-1.50"}, {0.3, 2, L"0.30"},   {-35, 0, L"-35"},
        {24.4, 0, L"24"},     {24.6, 0, L"25"},    {1234567.125, 3, L"1234567.125"},
        {0.005, 2, L"0.01"},  {1e20, 1, L"100000000000000000000.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.out) << c.value;
    }
}

TEST(NumberText, FormatInteger) {
    EXPECT_EQ(formatInteger(0), L"0");
    EXPECT_EQ(formatInteger(-7), L"-7");
    EXPECT_EQ(formatInteger(2147483648LL), L"2147483648");
    // INT64_MIN has no positive counterpart in int64, so this checks its digits are written
    // without negating the value.
    EXPECT_EQ(formatInteger(INT64_MIN), L"-9223372036854775808");
}

TEST(NumberText, ParseInt32PrefixLikeTheStandardConversion) {
    const struct {
        const wchar_t* in;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {L"12", true, 12},           {L"12a", true, 12},          {L"  -7x", true, -7},
        {L"+5", true, 5},            {L"\t\n42", true, 42},       {L"2147483647", true, 2147483647},
        {L"-2147483648", true, INT32_MIN}, {L"2147483648", false, 0}, {L"99999999999999999999", false, 0},
        {L"", false, 0},             {L"x1", false, 0},           {L"-", false, 0},
        {L"+-1", false, 0},          {L"3-4", true, 3},           {L"007", true, 7},
    };
    for (const auto& c : cases) {
        const auto parsed = parseInt32Prefix(std::wstring_view(c.in));
        ASSERT_EQ(parsed.has_value(), c.ok) << "'" << std::string(c.in, c.in + wcslen(c.in)) << "'";
        if (c.ok) {
            EXPECT_EQ(*parsed, c.value);
        }
    }
    // The narrow overload follows the same rules.
    EXPECT_EQ(parseInt32Prefix(std::string_view(" 3x")), std::optional<std::int32_t>(3));
}

TEST(NumberText, ParseInt64Prefix) {
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"2147483648x")), std::optional<std::int64_t>(2147483648LL));
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"9223372036854775807")), std::optional<std::int64_t>(INT64_MAX));
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"-9223372036854775808")), std::optional<std::int64_t>(INT64_MIN));
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"9223372036854775808")), std::nullopt);
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"-9223372036854775809")), std::nullopt);
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"123456789012345678901234")), std::nullopt);
    EXPECT_EQ(parseInt64Prefix(std::wstring_view(L"x")), std::nullopt);
}

TEST(NumberText, ParseDoublePrefixLikeTheStandardConversion) {
    const struct {
        const wchar_t* in;
        bool ok;
        double value;
    } cases[] = {
        {L"1.5", true, 1.5},     {L"12abc", true, 12},   {L"  -0.25", true, -0.25},
        {L"+3", true, 3},        {L".5", true, 0.5},     {L"1e3", true, 1000},
        {L"1e", true, 1},        {L"2.5e-1x", true, 0.25}, {L"1,5", true, 1},
        {L"", false, 0},         {L"abc", false, 0},     {L"-", false, 0},
        {L"1e999", false, 0},    {L"inf", false, 0},     {L"nan", false, 0},
        {L"--1", false, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = parseDoublePrefix(std::wstring_view(c.in));
        ASSERT_EQ(parsed.has_value(), c.ok) << "'" << std::string(c.in, c.in + wcslen(c.in)) << "'";
        if (c.ok) {
            EXPECT_DOUBLE_EQ(*parsed, c.value);
        }
    }
    EXPECT_EQ(parseDoublePrefix(std::string_view("0.125")), std::optional<double>(0.125));
}

// A user locale with a comma decimal point must not change what we write or read. The C++ global
// locale always gets a comma facet; the C locale gets one when the system has such a locale.
struct CommaDecimal : std::numpunct<char> {
    // Makes any stream imbued with this facet write 1.5 as "1,5".
    char do_decimal_point() const override { return ','; }
};

TEST(NumberText, IgnoresACommaDecimalLocale) {
    // The previous global locale is kept to be restored at the end; the new locale takes ownership
    // of the facet.
    const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a std::string because the pointer setlocale returns can be overwritten by the
    // next setlocale call.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    bool cLocaleHasComma = false;
    // Locale names differ between systems, so the first one the system accepts is used; if none is
    // accepted, only the C++ side is tested.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            cLocaleHasComma = true;
            break;
        }
    }
    std::ostringstream probe;
    probe.imbue(std::locale());
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the test's locale is really in effect for streams
    // The printf check runs only when a comma C locale was actually set.
    if (cLocaleHasComma) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        EXPECT_STREQ(buffer, "1,5");
    }

    EXPECT_EQ(formatFixed(1.5, 2), L"1.50");
    EXPECT_EQ(formatFixed(-1234.5, 1), L"-1234.5");
    EXPECT_EQ(parseDoublePrefix(std::wstring_view(L"1.5")), std::optional<double>(1.5));
    // Even under a comma locale the parser stops at the comma, giving 1.
    EXPECT_EQ(parseDoublePrefix(std::wstring_view(L"1,5")), std::optional<double>(1.0));
    EXPECT_EQ(parseInt32Prefix(std::wstring_view(L"1.000")), std::optional<std::int32_t>(1));

    // The checks above are EXPECTs, which never return early, so both locales are always restored
    // before the next test.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previousGlobal);
}

}  // namespace
}  // namespace bh
