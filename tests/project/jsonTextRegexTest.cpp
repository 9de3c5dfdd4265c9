// The keyed readers and list readers of the JSON text layer must return exactly what their
// defining regular expressions (ECMAScript grammar, first match) return. std::regex is the
// reference here on many small generated texts; it is too slow and too deeply recursive for the
// program itself.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <regex>
#include <string>

#include "project/jsonText.h"

namespace bh {
namespace {

// The number pattern shared by the keyed and list patterns, captured as one group: an optional
// minus, then digits with an optional fraction or a fraction alone, then an optional exponent. A
// fraction and an exponent each need at least one digit, so in "5." only "5" matches and in "3e"
// only "3" matches.
const std::string kNumber = R"((-?(?:\d+(?:\.\d+)?|\.\d+)(?:[eE][+-]?\d+)?))";

// Pieces that make the generated texts hit every branch of the patterns often.
const char* const kPieces[] = {
    "\"k\"", "\"k\"", "\"k\"", "\"kk\"", "\"", "\"", "\\", "\\", "\\\"", "\\\\", ":", ":", " : ",
    " ",     "\t",    "\n",    "\r",     "\v", "\f", "true", "false", "tru", "fals", "0", "7",
    "42",    "-",     ".",     "e",      "E",  "+",  "1e999", "1e-999", "{", "}", ",", "[", "]",
    "\"u\"", "\"v\"", "\"x\"", "\"y\"", "\"z\"", "x", "\xC3\xA9", "99999999999", "a",
};

// A texture-coordinate or point object, with a few of its pieces dropped, doubled or replaced.
std::string makeNearNumberObject(std::mt19937& random, bool point) {
    // The object is split into single tokens so that each edit below drops, doubles or swaps
    // exactly one token. With no edits it is a well-formed object that the uv or xyz pattern
    // matches.
    std::vector<std::string> parts = {"{", " ", "\"", point ? "x" : "u", "\"", " ", ":", " ", "1.5",
                                      " ", ",", "\"", point ? "y" : "v", "\"", ":", "-2", " "};
    // A point object gets a third "z" member before the closing brace, so its pattern needs all
    // three keys in order.
    if (point) {
        for (const char* p : {",", "\"", "z", "\"", ":", ".5e-3"}) parts.push_back(p);
    }
    parts.push_back("}");
    // Any part can be edited, the closing brace included. Between zero and two edits are made, so
    // many objects stay intact and the list readers see both exact matches and near misses.
    std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> edits(0, 2);
    for (int e = edits(random); e > 0; --e) {
        const std::size_t at = pick(random);
        // The three edit kinds are about equally likely: clear the token, double it, or replace it
        // with a random piece.
        switch (random() % 3) {
            case 0: parts[at].clear(); break;
            case 1: parts[at] += parts[at]; break;
            default: parts[at] = kPieces[piece(random)]; break;
        }
    }
    std::string text;
    for (const auto& p : parts) text += p;
    return text;
}

// A key, whitespace, a colon and the start of a value of some kind.
std::string makeNearMember(std::mt19937& random) {
    // The list includes \v and \f, which ECMAScript \s matches, so the readers must take them as
    // whitespace between the key, the colon and the value.
    const char* const spaces[] = {"", " ", "\t", "\n ", "\r", "\v\f"};
    const char* const values[] = {"\"", "\"", "\"\\", "true", "false", "-", ".", "12", "-3.5e2",
                                  "{", "\"s\"", "1e"};
    std::string text = "\"k\"";
    text += spaces[random() % std::size(spaces)];
    // About one member in eight has no colon, which the patterns do not accept as the key.
    text += random() % 8 == 0 ? "" : ":";
    text += spaces[random() % std::size(spaces)];
    text += values[random() % std::size(values)];
    return text;
}

// Builds a text of 0 to 24 parts. Each part is a near-number object with a chance of 1 in 16, a
// near member with 2 in 16, and otherwise a single random piece. A length of 0 gives the empty
// text.
std::string makeText(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    std::string text;
    for (int i = length(random); i > 0; --i) {
        const unsigned kind = random() % 16;
        if (kind == 0) {
            text += makeNearNumberObject(random, random() % 2 == 0);
        } else if (kind <= 2) {
            text += makeNearMember(random);
        } else {
            text += kPieces[piece(random)];
        }
    }
    return text;
}

// Converts only when from_chars consumes the whole capture without error. An out-of-range capture
// such as "1e999" gives nothing, and the caller then expects the fallback.
std::optional<double> convert(const std::string& digits) {
    double value = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return {};
    return value;
}

// Compares bit patterns, so -0 and 0 count as different and the reader must reproduce the sign
// exactly.
bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class JsonTextAgainstRegex : public testing::Test {
protected:
    static constexpr int kTexts = 40000;
    // A fixed seed makes every generated text, and so every failure, reproducible.
    std::mt19937 random{20240611};
};

TEST_F(JsonTextAgainstRegex, KeyedReadersMatchTheirPatterns) {
    const std::regex boolPattern(R"("k"\s*:\s*(true|false))");
    const std::regex numberPattern(R"("k"\s*:\s*)" + kNumber);
    const std::regex stringPattern(R"re("k"\s*:\s*"((?:\\.|[^"])*)")re");
    int boolsFound = 0;
    int numbersFound = 0;
    int stringsFound = 0;
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = makeText(random);
        std::smatch m;

        // Each search result counts as 0 or 1 toward the coverage total checked at the end.
        boolsFound += std::regex_search(text, m, boolPattern);
        // Reading with both fallbacks separates "no match" from a match. Without a match the
        // fallback comes back; with one, only the captured word decides.
        const bool expectedBool = std::regex_search(text, m, boolPattern) ? m[1] == "true" : true;
        ASSERT_EQ(jsonReadBool(text, "k", true), expectedBool) << text;
        const bool expectedBoolF = std::regex_search(text, m, boolPattern) ? m[1] == "true" : false;
        ASSERT_EQ(jsonReadBool(text, "k", false), expectedBoolF) << text;

        const double fallback = -12345.5;
        double expectedNumber = fallback;
        // Only the first match counts. If its digits do not convert, the expected result is the
        // fallback, not a later occurrence of the key.
        if (std::regex_search(text, m, numberPattern)) {
            ++numbersFound;
            expectedNumber = convert(m[1].str()).value_or(fallback);
        }
        ASSERT_TRUE(sameDouble(jsonReadNumber(text, "k", fallback), expectedNumber)) << text;

        // The string pattern allows raw line breaks and backslash escapes inside the value. Where
        // the text is unterminated, the regex's backtracking decides where the value closes, and
        // the reader must agree, including when nothing is found.
        const auto raw = jsonReadRawString(text, "k");
        if (std::regex_search(text, m, stringPattern)) {
            ++stringsFound;
            ASSERT_TRUE(raw.has_value()) << text;
            ASSERT_EQ(std::string(*raw), m[1].str()) << text;
        } else {
            ASSERT_FALSE(raw.has_value()) << text;
        }
    }
    // The generator does reach every branch often.
    EXPECT_GT(boolsFound, kTexts / 20);
    // Each kind must be found in more than 2000 of the 40000 texts, so agreement is not just
    // agreement on "not found".
    EXPECT_GT(numbersFound, kTexts / 20);
    EXPECT_GT(stringsFound, kTexts / 20);
}

// Every text opens with the key, a colon and an opening quote, followed by 0 to 13 backslash-heavy
// pieces, so whether and where the value closes depends only on the escapes.
TEST_F(JsonTextAgainstRegex, BackslashHeavyUnterminatedStringsMatchThePattern) {
    const std::regex stringPattern(R"re("k"\s*:\s*"((?:\\.|[^"])*)")re");
    const char* const pieces[] = {"\\", "\\\"", "\\\\", "a", "\"", "\n", "\r"};
    for (int i = 0; i < 20000; ++i) {
        std::string text = "\"k\": \"";
        for (int n = random() % 14; n > 0; --n) text += pieces[random() % std::size(pieces)];
        std::smatch m;
        const auto raw = jsonReadRawString(text, "k");
        if (std::regex_search(text, m, stringPattern)) {
            ASSERT_TRUE(raw.has_value()) << text;
            ASSERT_EQ(std::string(*raw), m[1].str()) << text;
        } else {
            ASSERT_FALSE(raw.has_value()) << text;
        }
    }
}

TEST_F(JsonTextAgainstRegex, ListReadersMatchTheirPatterns) {
    // The integer pattern takes an optional minus and a run of digits. Matches that do not fit in
    // 32 bits fail from_chars and are skipped, as extractIntegers must skip them.
    const std::regex integerPattern(R"(-?\d+)");
    const std::regex uvPattern(R"(\{\s*"u"\s*:\s*)" + kNumber + R"(\s*,\s*"v"\s*:\s*)" + kNumber +
                               R"(\s*\})");
    const std::regex xyzPattern(R"(\{\s*"x"\s*:\s*)" + kNumber + R"(\s*,\s*"y"\s*:\s*)" + kNumber +
                                R"(\s*,\s*"z"\s*:\s*)" + kNumber + R"(\s*\})");
    std::size_t pointsFound = 0;
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = makeText(random);

        std::vector<std::int32_t> integers;
        // sregex_iterator yields successive non-overlapping matches from left to right, which is
        // the order the list reader must produce.
        for (std::sregex_iterator it(text.begin(), text.end(), integerPattern), end; it != end; ++it) {
            const std::string s = it->str();
            std::int32_t v = 0;
            const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            if (r.ec == std::errc()) integers.push_back(v);
        }
        ASSERT_EQ(extractIntegers(text), integers) << text;

        std::vector<Vec2> uvs;
        // An object counts only if the whole pattern matches and both captures convert. A match
        // with an out-of-range number is dropped rather than truncated.
        for (std::sregex_iterator it(text.begin(), text.end(), uvPattern), end; it != end; ++it) {
            const auto u = convert((*it)[1].str());
            const auto v = convert((*it)[2].str());
            if (u && v) uvs.push_back(Vec2{*u, *v});
        }
        ASSERT_EQ(parseVec2Objects(text), uvs) << text;

        std::vector<Vec3> points;
        for (std::sregex_iterator it(text.begin(), text.end(), xyzPattern), end; it != end; ++it) {
            const auto x = convert((*it)[1].str());
            const auto y = convert((*it)[2].str());
            const auto z = convert((*it)[3].str());
            if (x && y && z) points.push_back(Vec3{*x, *y, *z});
        }
        ASSERT_EQ(parseVec3Objects(text), points) << text;
        pointsFound += points.size();
    }
    // Across all texts more than 100 points must be found, so the xyz comparison is not only about
    // empty lists.
    EXPECT_GT(pointsFound, 100u);
}

}  // namespace
}  // namespace bh
