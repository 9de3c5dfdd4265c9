// The JSON text layer: number forms, escaping, keyed readers, cutters and list readers, each
// from a table of the cases that decide its behaviour.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "project/jsonText.h"

namespace bh {
namespace {

using Ints = std::vector<std::int32_t>;

// ---- number forms -------------------------------------------------------------------------------

TEST(JsonNumberForms, FixedAndGeneralFormsFollowTheirTables) {
    // The fixed form always has four decimals, for example 1e-5 gives "0.0000". The general form
    // rounds to six significant digits and switches to an exponent at large and small magnitudes,
    // for example 1234567 gives "1.23457e+06" while 100000 stays "100000".
    const struct {
        double value;
        const char* fixed;
        const char* general;
    } cases[] = {
        {0.55, "0.5500", "0.55"},
        {-35.0, "-35.0000", "-35"},
        {100000.0, "100000.0000", "100000"},
        {24.0, "24.0000", "24"},
        {0.0, "0.0000", "0"},
        {1.35, "1.3500", "1.35"},
        {-0.25, "-0.2500", "-0.25"},
        {1e6, "1000000.0000", "1e+06"},
        {1.2e6, "1200000.0000", "1.2e+06"},
        {1234567.0, "1234567.0000", "1.23457e+06"},
        {1e-5, "0.0000", "1e-05"},
        {1.2e-5, "0.0000", "1.2e-05"},
        {0.0001, "0.0001", "0.0001"},
        {0.12345678, "0.1235", "0.123457"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatJsonFixed(c.value), c.fixed) << c.value;
        EXPECT_EQ(formatJsonGeneral(c.value), c.general) << c.value;
    }
}

// The geometry form prints a value as the general form does when six digits read it back.
// Otherwise it uses as many digits as a round trip needs: 1234567 gives "1234567" rather than
// "1.23457e+06", and 0.1 + 0.2 gives 17 digits.
TEST(JsonNumberForms, GeometryFormKeepsTheShortFormAndOtherwiseReadsBackExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},          {1.2e6, "1.2e+06"},    {-1e-6, "-1e-06"},
        {0.125, "0.125"},      {1.0, "1"},            {0.0, "0"},
        {1234567.0, "1234567"}, {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},            {12345678.9, "12345678.9"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatJsonGeometry(c.value), c.text) << c.value;

    // Random magnitudes from about 2^-30 to 2^30 with both signs must each parse back through
    // parseJsonDouble to exactly the value written.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::ldexp(mantissa(random), exponent(random));
        const std::string text = formatJsonGeometry(value);
        const auto back = parseJsonDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(*back, value) << text;
    }
}

// The forms as the library's exact conversions print them: the fixed form with four decimals,
// and the geometry form as the general form with max(6, shortest digit count) digits.
std::string libraryFixed(double value) {
    // The buffer holds the longest fixed text: the largest double has 309 integer digits, plus a
    // sign, a point and four decimals.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, r.ptr);
}

std::string libraryGeometry(double value) {
    char buffer[64];
    // The shortest scientific form gives the fewest digits that read back. Counting the digits
    // before 'e' in "1.2e+06" gives 2, so max(6, 2) = 6 and the general form prints "1.2e+06". For
    // 0.1 + 0.2 the count is 17, giving "0.30000000000000004".
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = buffer; c < r.ptr && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, std::max(6, digits));
    return std::string(buffer, r.ptr);
}

// Values that reach every layout and rounding branch: random bit patterns over the whole range,
// short decimals, exact ties of the fourth decimal, powers of two and ten with their neighbours,
// the layout thresholds, subnormals and the edges of the integer range of the fixed form.
std::vector<double> makeFormattingValues() {
    // Hand-picked edge values, including negative zero and the smallest, subnormal, largest and
    // epsilon limits of double.
    std::vector<double> values = {0.0, -0.0, 0.5, 0.03125, 0.00005, 0.00015, -0.00025, 1e-4, 1e-5, 1e6, 999999.5,
                                  9999995.0, 1e15, 1e16, 1e17, 1e21, 1e22, 123456789012345678.0,
                                  562949953421312.0, 562949953421311.5, 4503599627370496.0,
                                  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::epsilon()};
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        // Random 64-bit patterns reinterpreted as doubles cover every exponent. Non-finite results
        // are left out here because infinities and NaN are checked on their own in the test below.
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    for (int i = 0; i < 100000; ++i) {
        // Integers in [-1000000, 999999] divided by 10^0 to 10^11 give short decimals of every
        // scale.
        const double scale = std::pow(10.0, static_cast<int>(random() % 12));
        values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) / scale);
        // k / 2^j: exactly halfway between two four-decimal texts for many k and j.
        values.push_back(std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 20)));
        // A uniform mantissa in (-1, 1) scaled by 2^-60 to 2^59.
        values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                    static_cast<int>(random() % 120) - 60));
    }
    // Every power of two from the smallest subnormal, 2^-1074, up to 2^1023, with its neighbour on
    // each side and its negation.
    for (int k = -1074; k <= 1023; ++k) {
        const double p = std::ldexp(1.0, k);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308), -p}) values.push_back(v);
    }
    for (int k = -30; k <= 30; ++k) {
        const double p = std::pow(10.0, k);
        // Each power of ten from 1e-30 to 1e30, its two neighbours, and p * 9.999995, which lies
        // near the point where six-digit rounding carries into the next power of ten.
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308), p * 9.999995}) {
            values.push_back(v);
        }
    }
    // Short decimals from 1e-4 to 1e6 with up to nine decimals, and the sums and products of
    // tenths that miss them by an ulp, as coordinates mostly are; their neighbours.
    for (int i = 0; i < 100000; ++i) {
        // v has 0 to 9 decimals. w alternates between multiples of 0.1 and of 0.003, products that
        // usually miss the intended decimal by an ulp.
        const int decimals = static_cast<int>(random() % 10);
        const double v = static_cast<double>(random() % 1000000000) / std::pow(10.0, decimals);
        const double w = static_cast<double>(random() % 1000) * (i % 2 ? 0.1 : 0.003);
        for (const double x : {v, -v, w, std::nextafter(v, 0.0), std::nextafter(w, 1e308)}) values.push_back(x);
    }
    return values;
}

TEST(JsonNumberForms, FixedAndGeometryFormsPrintWhatTheLibrarysExactConversionsPrint) {
    for (const double value : makeFormattingValues()) {
        // hexfloat prints the exact bits of a failing value, which decimal output could round
        // away.
        ASSERT_EQ(formatJsonFixed(value), libraryFixed(value)) << std::hexfloat << value;
        ASSERT_EQ(formatJsonGeometry(value), libraryGeometry(value)) << std::hexfloat << value;
    }
    // Infinities and NaN are compared with the library's fixed form, but the geometry form is
    // compared with formatJsonGeneral, since libraryGeometry counts digits that these values do
    // not have.
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(formatJsonFixed(value), libraryFixed(value));
        EXPECT_EQ(formatJsonGeometry(value), formatJsonGeneral(value));
    }
}

// Only texts the reader's number pattern matches in full are accepted, and only if they convert in
// range. So "5." and "+5" fail on the pattern, and "1e999" and "1e-400" fail on range.
TEST(JsonNumberForms, ParseAcceptsOnlyTheReadersNumberPattern) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},   {"-.5", true, -0.5}, {"5.", false, 0},   {"+5", false, 0},
        {"1e999", false, 0},  {"1e-400", false, 0}, {"nan", false, 0}, {"inf", false, 0},
        {"2E+3", true, 2000}, {"", false, 0},      {"0x10", false, 0}, {"1e", false, 0},
    };
    for (const auto& c : cases) {
        const auto value = parseJsonDouble(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << c.text;
        // Checking both flags keeps a wrongly absent value from being dereferenced while the
        // has_value expectation still reports it.
        if (value && c.ok) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

// Decimals of every length around the 15-digit and 22-place limits of the short route, with
// and without sign, point and leading zeros, read bit for bit as the library reads them.
TEST(JsonNumberForms, DecimalsReadAsTheLibrarysExactConversionReadsThem) {
    // Each text gets a minus with a chance of 1 in 3, 0 to 11 integer digits, and either no point
    // (fraction -1) or a point with 1 to 13 digits. This also produces texts such as "", "-" and
    // ".5".
    std::mt19937 random(5);
    for (int n = 0; n < 200000; ++n) {
        std::string text = random() % 3 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 12);
        const int fraction = static_cast<int>(random() % 14) - 1;
        for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
        if (fraction >= 0) {
            text += '.';
            for (int i = 0; i <= fraction; ++i) text += static_cast<char>('0' + random() % 10);
        }
        double expected = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto value = parseJsonDouble(text);
        // A value must be present exactly when from_chars consumes the whole text without error.
        ASSERT_EQ(value.has_value(), r.ec == std::errc() && r.ptr == text.data() + text.size()) << text;
        if (value) {
            // A byte comparison also checks the sign of zero, which == would ignore.
            ASSERT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << text;
        }
    }
}

// ---- escaping -----------------------------------------------------------------------------------

TEST(JsonEscaping, EscapesOnlyTheFiveCharactersAndCopiesEveryOtherByte) {
    // The input mixes tab, CR, LF, quote and backslash with a two-byte UTF-8 sequence, the control
    // byte 0x01 and a slash. Only the first five are escaped, and the round trip must restore
    // every byte.
    const std::string in = "a\tb\rc\nd\"e\\f\xC3\xA9g\x01h/";
    EXPECT_EQ(escapeJsonBytes(in), "a\\tb\\rc\\nd\\\"e\\\\f\xC3\xA9g\x01h/");
    EXPECT_EQ(unescapeJsonBytes(escapeJsonBytes(in)), in);
}

TEST(JsonEscaping, UnescapeTranslatesItsFiveEscapesAndKeepsOtherEscapedBytes) {
    const struct {
        const char* raw;
        const char* text;
    } cases[] = {
        {"a\\\"b", "a\"b"}, {"a\\\\b", "a\\b"},     {"\\n\\r\\t", "\n\r\t"}, {"\\/", "/"},
        {"\\b", "b"},       {"\\u0041", "u0041"},   {"end\\", "end"},        {"", ""},
        {"\\\\\\", "\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(unescapeJsonBytes(c.raw), c.text) << c.raw;
}

// ---- keyed readers ------------------------------------------------------------------------------

TEST(JsonKeyedReaders, NumberTakesTheFirstOccurrenceHoldingANumber) {
    // The key must be quoted exactly and followed by a colon. The first such occurrence whose
    // value matches the number pattern decides, even if its digits are then out of range. The
    // number may end early: "5." reads 5, "2.5e+2x" reads 250 and "3e" reads 3.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {R"({"fov": "wide", "inner": {"fov": 35.5}})", 35.5},  // a string value is passed over
        {R"({"fov": 1e999})", 50},                             // beyond a double: fallback
        {R"({"fov": 1e999, "fov": 20})", 50},                  // the first number decides
        {R"({"fov": +5})", 50},
        {R"({"fov": "35"})", 50},
        {R"({"fov"   :	
 -.5})", -0.5},
        {R"({"fov": 5.})", 5},
        {R"({"fov": 2.5e+2x})", 250},
        {R"({"fov": 3e})", 3},
        {R"({"fovx": 1, "xfov": 2})", 50},
        {R"("fov" 12, "fov": 13)", 13},                        // no colon: not the key
        {R"({"fov": nan})", 50},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonReadNumber(c.text, "fov", 50), c.expected) << c.text;
}

// There is no word boundary after the value, so "trueish" reads true. The match is case sensitive,
// so "True" gives the fallback, and a quoted "false" is passed over for the later bare word.
TEST(JsonKeyedReaders, BoolTakesTheFirstTrueOrFalseWord) {
    const struct {
        const char* text;
        bool fallback;
        bool expected;
    } cases[] = {
        {R"({"visible" : false})", true, false},
        {R"({"visible": 0})", true, true},
        {R"({"visible": "false", "visible": false})", true, false},
        {R"({"visible": trueish})", false, true},
        {R"({"visible": True})", false, false},
        {R"({})", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonReadBool(c.text, "visible", c.fallback), c.expected) << c.text;
    }
}

// The raw value keeps its escapes as written. The value is the first one opened by a quote after
// the key and colon, so a number value is passed over for the later string.
TEST(JsonKeyedReaders, RawStringKeepsEscapesAndFollowsThePatternsBacktracking) {
    const struct {
        const char* text;
        bool found;
        const char* raw;
    } cases[] = {
        {R"({"name": "a\"b"})", true, R"(a\"b)"},
        {R"({"name": 5, "x": {"name": "later"}})", true, "later"},
        {"{\"name\": \"two\nlines\"}", true, "two\nlines"},
        {R"({"name": ""})", true, ""},
        {R"({"name": "ab\\"})", true, R"(ab\\)"},
        // Unterminated: the greedy reading runs off the end, so the latest escaped quote
        // closes the value with its backslash kept as content.
        {R"({"name": "ab\"cd\\\"x)", true, R"(ab\"cd\\\)"},
        // A raw line break is content, after a backslash too.
        {"{\"name\": \"a\\\n\"}", true, "a\\\n"},
        {R"({"name": "never closed)", false, ""},
        {R"({"name": 12})", false, ""},
    };
    // Checking both flags keeps a wrongly absent value from being dereferenced while the has_value
    // expectation still reports it.
    for (const auto& c : cases) {
        const auto raw = jsonReadRawString(c.text, "name");
        EXPECT_EQ(raw.has_value(), c.found) << c.text;
        if (raw && c.found) {
            EXPECT_EQ(*raw, c.raw) << c.text;
        }
    }
}

TEST(JsonKeyedReaders, LongAndHostileStringsReadInLinearTime) {
    // A value of 100,000 characters with escapes reads back whole.
    std::string value;
    // Each repetition adds five characters, one escape among them, so 20000 repetitions give the
    // 100,000 characters.
    for (int i = 0; i < 20000; ++i) value += "ab\\\"c";
    const std::string text = "{\"name\": \"" + value + "\"}";
    const auto raw = jsonReadRawString(text, "name");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->size(), value.size());

    // Unterminated with escapes everywhere: a backtracking matcher would explore an
    // exponential number of readings; this one closes at the latest escaped quote.
    std::string hostile = "{\"name\": \"";
    // Each repetition appends an escaped backslash followed by an escaped quote. The value runs to
    // just before the last quote: the prefix "{"name": "" is 10 bytes and the final quote 1, hence
    // size - 11.
    for (int i = 0; i < 200000; ++i) hostile += "\\\\\\\"";
    const auto cut = jsonReadRawString(hostile, "name");
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->size(), hostile.size() - 11);

    // Many keys each followed by an unterminated value.
    std::string repeated;
    // After every key the value starts with a backslash, so there is neither a string nor a
    // number. The string reader finds nothing and the number reader returns its fallback of 4, in
    // time linear in the 100000 keys.
    for (int i = 0; i < 100000; ++i) repeated += "\"k\": \\";
    EXPECT_FALSE(jsonReadRawString(repeated, "k").has_value());
    EXPECT_EQ(jsonReadNumber(repeated, "k", 4), 4);
}

// ---- cutters ------------------------------------------------------------------------------------

TEST(JsonCutters, AStringValueEqualToTheKeyIsNotTheKey) {
    // Here the string "objects" appears as a value before the real key. The cutter must skip it
    // because no colon follows it, and the array cut excludes its brackets.
    const std::string doc = R"({ "name": "objects", "collections": [ "c" ], "objects": [ {"id": "o"} ] })";
    EXPECT_EQ(jsonArrayText(doc, "objects").value(), R"( {"id": "o"} )");
    const auto objects = projectObjectTexts(doc);
    ASSERT_EQ(objects.texts.size(), 1u);
    EXPECT_EQ(objects.texts[0], R"({"id": "o"})");

    const std::string camera =
        R"({ "name": "camera", "transform": { "x": 1 }, "camera": { "fov": 70 } })";
    // The object cut keeps its braces, unlike the array cut above.
    EXPECT_EQ(jsonObjectText(camera, "camera").value(), R"({ "fov": 70 })");
}

TEST(JsonCutters, BracketMatchingSkipsStringsAndNeedsTheClosingBracket) {
    const struct {
        const char* text;
        bool object;  // else array
        bool found;
        const char* cut;
    } cases[] = {
        {R"("a": { "s": "}" })", true, true, R"({ "s": "}" })"},
        {R"("a": { "s": "\"}" , "t": {} })", true, true, R"({ "s": "\"}" , "t": {} })"},
        {R"("a": { "b": { })", true, false, ""},
        {R"("a": 5, "z": { "q": 1 })", true, true, R"({ "q": 1 })"},  // first brace after the key
        {R"("a": [[1, 2], ["]"], 3])", false, true, R"([1, 2], ["]"], 3)"},
        {R"("a": [1, 2)", false, false, ""},
        {R"("a" : [])", false, true, ""},
        {R"("b": [1])", false, false, ""},
        {R"("a": [ \"], 2"])", false, true, R"( \"], 2")"},  // a backslash outside strings does nothing
    };
    for (const auto& c : cases) {
        // The object cutter includes both braces, while the array cutter returns only what lies
        // between the brackets, so an empty array gives "".
        const auto cut = c.object ? jsonObjectText(c.text, "a") : jsonArrayText(c.text, "a");
        EXPECT_EQ(cut.has_value(), c.found) << c.text;
        if (cut && c.found) {
            EXPECT_EQ(*cut, c.cut) << c.text;
        }
    }
}

TEST(JsonCutters, SplitObjectsTakesTopLevelObjectsUpToTheCap) {
    const std::string text = R"({"a": {"b": 1}}, {"s": "{"}, x } {"c": 2}, {)";
    // A stray closing brace leaves the depth at -1, so the later {"c": 2} only brings it back to
    // zero and is not taken. The unclosed final brace adds nothing either.
    const auto all = jsonSplitObjects(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], R"({"a": {"b": 1}})");
    EXPECT_EQ(all[1], R"({"s": "{"})");  // the stray brace after it leaves the depth below zero
    // The cap stops the split after two of the three objects.
    EXPECT_EQ(jsonSplitObjects(R"({}, {"a": 1}, {})", 2).size(), 2u);
    EXPECT_TRUE(jsonSplitObjects("no objects").empty());
}

TEST(JsonCutters, ProjectObjectTextsTakesDirectElementsAndReportsHowTheListEnded) {
    const std::string nested = R"({"objects": [ {"id": "a", "list": [ {"id": "inner"} ]}, {"id": "b"} ]})";
    // Only objects directly inside the list are taken, so the inner {"id": "inner"} stays part of
    // the first element.
    const auto both = projectObjectTexts(nested);
    ASSERT_EQ(both.texts.size(), 2u);
    EXPECT_EQ(both.texts[1], R"({"id": "b"})");
    EXPECT_TRUE(both.listClosed);
    EXPECT_FALSE(both.cappedAtMax);

    // The second object is never closed, so only the first is taken and listClosed is false.
    const auto cut = projectObjectTexts(R"({"objects": [ {"id": "a"}, {"id": "b)");
    EXPECT_EQ(cut.texts.size(), 1u);
    EXPECT_FALSE(cut.listClosed);

    // With a cap of 1, reaching the cap is reported through cappedAtMax.
    const auto capped = projectObjectTexts(nested, 1);
    EXPECT_EQ(capped.texts.size(), 1u);
    EXPECT_TRUE(capped.cappedAtMax);

    EXPECT_TRUE(projectObjectTexts(R"("objects")").texts.empty());  // shorter than nine
    EXPECT_TRUE(projectObjectTexts(R"({"objects": []})").texts.empty());
    EXPECT_TRUE(projectObjectTexts(R"({"things": [{}]})").texts.empty());
}

// The cutters' defining reading, one byte at a time: a string opens at a quote outside one and
// closes at the next unescaped quote, a backslash in a string takes the next byte along, and only
// brackets outside strings count.
struct ReferenceQuotes {
    bool inString = false;
    bool escaped = false;
    // isStructural returns true only for bytes outside strings. A quote toggles inString and
    // always returns false. Inside a string, a backslash sets escaped and the next byte is
    // swallowed; outside strings a backslash is just a byte.
    bool isStructural(char c) {
        if (escaped) return escaped = false;
        if (inString && c == '\\') return !(escaped = true);
        if (c == '"') return (inString = !inString) && false;
        return !inString;
    }
};

// The cut starts at the first opening bracket anywhere after the key, even past other values. It
// ends where the depth first returns to zero and includes both brackets. If the brackets never
// balance, nothing is returned.
std::optional<std::string> referenceBracketed(const std::string& text, const std::string& key, char open, char close) {
    const std::size_t at = findJsonMemberKey(text, key);
    if (at == std::string::npos) return {};
    const std::size_t from = text.find(open, at);
    if (from == std::string::npos) return {};
    ReferenceQuotes quotes;
    long depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!quotes.isStructural(text[i])) continue;
        if (text[i] == open) ++depth;
        if (text[i] == close && --depth == 0) return text.substr(from, i - from + 1);
    }
    return {};
}

// Collects objects at depth zero until maxCount is reached, so a cap of 0 gives an empty list. A
// stray '}' drives the depth negative, and later objects are then read one level too deep and are
// not taken.
std::vector<std::string> referenceSplit(const std::string& text, std::size_t maxCount) {
    std::vector<std::string> result;
    ReferenceQuotes quotes;
    long depth = 0;
    std::size_t start = std::string::npos;
    for (std::size_t i = 0; i < text.size() && result.size() < maxCount; ++i) {
        if (!quotes.isStructural(text[i])) continue;
        if (text[i] == '{') {
            if (depth == 0) start = i;
            ++depth;
        } else if (text[i] == '}') {
            // An object is taken only if its opening brace was seen at depth zero. start is reset
            // after every close at depth 1, so one opening brace cannot yield two objects.
            if (depth == 1 && start != std::string::npos) result.push_back(text.substr(start, i - start + 1));
            if (depth == 1) start = std::string::npos;
            --depth;
        }
    }
    return result;
}

// Copies the cutters' views into strings so they compare directly with the reference results.
std::vector<std::string> asStrings(const std::vector<std::string_view>& views) {
    return std::vector<std::string>(views.begin(), views.end());
}

// Random texts of keys, quotes, escapes and brackets of both kinds, balanced or not.
TEST(JsonCutters, CuttersCutWhatAByteByByteReadingCuts) {
    // Pieces are weighted toward brackets, quotes and escapes so that nesting, unbalanced text and
    // strings that hide brackets are common.
    const char* const pieces[] = {"\"k\": ", "\"k\":", "\"objects\": ", "\"", "\"", "\\", "\\\"", "\\\\",
                                  "{", "{", "}", "}", "[", "[", "]", "]", ", ", "a", "1", " ", "\n", "\"s\""};
    std::mt19937 random(99);
    int cut = 0;
    for (int n = 0; n < 30000; ++n) {
        std::string text;
        for (int i = random() % 30; i > 0; --i) text += pieces[random() % std::size(pieces)];
        const auto object = jsonObjectText(text, "k");
        const auto expectedObject = referenceBracketed(text, "k", '{', '}');
        ASSERT_EQ(object.has_value(), expectedObject.has_value()) << text;
        if (object) {
            ASSERT_EQ(std::string(*object), *expectedObject) << text;
        }

        const auto array = jsonArrayText(text, "k");
        const auto expectedArray = referenceBracketed(text, "k", '[', ']');
        ASSERT_EQ(array.has_value(), expectedArray.has_value()) << text;
        // Whenever no array can be cut, jsonArrayObjects must return nothing as well, not an empty
        // list.
        if (!array) {
            ASSERT_FALSE(jsonArrayObjects(text, "k").has_value()) << text;
            continue;
        }
        ++cut;
        // The reference cut includes its brackets, but jsonArrayText returns only the content
        // between them.
        const std::string content = expectedArray->substr(1, expectedArray->size() - 2);
        ASSERT_EQ(std::string(*array), content) << text;
        // The caps 0, 1 and kNoListCap cover an empty result, a stop after one object, and no
        // limit.
        for (const std::size_t cap : {std::size_t(0), std::size_t(1), kNoListCap}) {
            const auto expected = referenceSplit(content, cap);
            ASSERT_EQ(asStrings(jsonSplitObjects(content, cap)), expected) << text;
            const auto objects = jsonArrayObjects(text, "k", cap);
            ASSERT_TRUE(objects.has_value()) << text;
            ASSERT_EQ(asStrings(*objects), expected) << text;
        }
    }
    // More than 1000 of the 30000 texts must yield an array, so the split comparisons actually
    // run.
    EXPECT_GT(cut, 1000);
}

// ---- list readers -------------------------------------------------------------------------------

TEST(JsonListReaders, ExtractIntegersSkipsValuesOutsideThe32BitRange) {
    // A minus directly before digits starts a token, so "3-4" gives 3 and -4, and in "--5 - 6" the
    // detached minus is ignored. Runs beyond 32 bits are skipped, and a point or exponent splits
    // "1.5e3" into 1, 5 and 3.
    const struct {
        const char* text;
        Ints expected;
    } cases[] = {
        {"[1, 99999999999, -7]", {1, -7}},
        {"3-4", {3, -4}},
        {"--5 - 6", {-5, 6}},
        {"2147483647 -2147483648 2147483648", {2147483647, -2147483647 - 1}},
        {"1.5e3", {1, 5, 3}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(extractIntegers(c.text), c.expected) << c.text;
    // The optional cap stops after two integers.
    EXPECT_EQ(extractIntegers("1 2 3 4", 2), (Ints{1, 2}));
}

// One list comes from each top-level bracketed array, with nested brackets flattened into it. A
// token joined by a minus, such as "1-2", is dropped, numbers outside arrays are ignored, and an
// array left unclosed gives no list.
TEST(JsonListReaders, IntegerArraysKeepOneListPerInnerArray) {
    const struct {
        const char* text;
        std::vector<Ints> expected;
    } cases[] = {
        {"[0, 1, 2], [], [3, -4, 5]", {{0, 1, 2}, {}, {3, -4, 5}}},
        {"[1-2, -, 3]", {{1, 3}}},
        {"[1, 99999999999, 2]", {{1, 2}}},
        {"[1, [2, 3], 4]", {{1, 2, 3, 4}}},
        {"[1[2]]", {{12}}},  // a bracket neither ends nor extends a token
        {"7 [1] 8", {{1}}},
        {"[1, 2", {}},
        {"], [5]", {}},  // a stray closing bracket leaves the depth below zero
    };
    for (const auto& c : cases) EXPECT_EQ(parseIntegerArrays(c.text), c.expected) << c.text;

    // The callback returns false on its second call, which stops the walk before the third array.
    int visited = 0;
    forEachIntegerArray("[1], [2], [3]", [&](const Ints&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
}

// An object counts only if it holds x, y and z in that order with nothing else inside, and each
// value is in range. Reordered keys, an extra "w" and "1e999" each drop their object.
TEST(JsonListReaders, NumberObjectsNeedTheirKeysInOrderWithNothingElseInside) {
    const std::string text =
        R"([{ "x": 1, "y": -2.5, "z": 3e2 }, { "y": 1, "x": 2, "z": 3 }, { "x": 1, "y": 2, "z": 3, "w": 4 },)"
        R"( {"x":1e999,"y":0,"z":0}, {"x" : .5 , "y":0 ,"z" :-0}])";
    const auto points = parseVec3Objects(text);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (Vec3{1, -2.5, 300}));
    EXPECT_EQ(points[1], (Vec3{0.5, 0, 0}));

    const auto uvs = parseVec2Objects(R"([{ "u": 0.125, "v": 1 }, { "v": 1, "u": 0 }, {"u":2,"v":3}])");
    ASSERT_EQ(uvs.size(), 2u);
    EXPECT_EQ(uvs[0], (Vec2{0.125, 1}));
    EXPECT_EQ(uvs[1], (Vec2{2, 3}));
    // Objects need no separator between them, and the cap of 1 stops after the first.
    EXPECT_EQ(parseVec2Objects("{\"u\":1,\"v\":2}{\"u\":3,\"v\":4}", 1).size(), 1u);
}

// ---- wide strings and points --------------------------------------------------------------------

TEST(JsonWideText, EscapeWritesUtf8AndUnescapeReadsItBack) {
    // Wide text is encoded as UTF-8 (é becomes the bytes C3 A9), and the samples include a
    // character outside the Basic Multilingual Plane to test the round trip.
    EXPECT_EQ(jsonEscape(L"\t\r\n\"\\\u00E9\u0001"), "\\t\\r\\n\\\"\\\\\xC3\xA9\x01");
    const std::wstring samples[] = {L"plain", L"quote \" and \\ back", L"tab\tline\nret\r",
                                    L"\u00E9\u4E2D\U0001F600", L""};
    for (const auto& text : samples) EXPECT_EQ(jsonUnescape(jsonEscape(text)), text);
    EXPECT_EQ(jsonQuote(L"a\"b"), "\"a\\\"b\"");
    EXPECT_EQ(jsonReadWideString(R"({"name": "caf\u00e9 \"x\""})", "name", L"-"), L"cafu00e9 \"x\"");
    EXPECT_EQ(jsonReadWideString("{\"name\": \"\xC3\xA9\"}", "name", L"-"), L"\u00E9");
    // A value that is not a string gives the fallback.
    EXPECT_EQ(jsonReadWideString(R"({"name": 3})", "name", L"fallback"), L"fallback");
}

TEST(JsonWideText, PointsAreWrittenInTheGeometryFormAndReadComponentByComponent) {
    EXPECT_EQ(jsonVec3Text(Vec3{1.35, 0, -0.5}), R"({ "x": 1.35, "y": 0, "z": -0.5 })");
    EXPECT_EQ(jsonVec3Text(Vec3{0.5, 1.2e6, -1e-6}), R"({ "x": 0.5, "y": 1.2e+06, "z": -1e-06 })");
    EXPECT_EQ(jsonUvText(Vec2{0.125, 1}), R"({ "u": 0.125, "v": 1 })");

    // Reading starts from current and replaces only the components present as in-range numbers. A
    // string or "1e999" keeps the current component, and a non-object value or a missing key keeps
    // all three.
    const Vec3 current{7, 8, 9};
    const struct {
        const char* text;
        Vec3 expected;
    } cases[] = {
        {R"({"p": { "x": 1, "y": 2, "z": 3 }})", {1, 2, 3}},
        {R"({"p": { "z": -4 }})", {7, 8, -4}},
        {R"({"p": { "x": "1", "y": 1e999 }})", {7, 8, 9}},
        {R"({"p": 5})", {7, 8, 9}},
        {R"({"q": { "x": 1 }})", {7, 8, 9}},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonReadVec3(c.text, "p", current), c.expected) << c.text;
}

TEST(JsonWideText, MembersJoinInTheOneLineAndBlockLayouts) {
    JsonMembers members;
    members.add("a", "1");
    members.add("b", jsonQuote(L"x"));
    EXPECT_EQ(joinOneLineObject(members), R"({ "a": 1, "b": "x" })");
    // The block layout indents members by the first count, 8 spaces, and the closing brace by the
    // second, 6 spaces, with commas between members but not after the last.
    EXPECT_EQ(joinBlock(members, 8, 6), "{\n        \"a\": 1,\n        \"b\": \"x\"\n      }");
}

}  // namespace
}  // namespace bh
