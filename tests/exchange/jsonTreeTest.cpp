#include <gtest/gtest.h>

#include "exchange/jsonTree.h"
#include "scene/text.h"

namespace bh {
namespace {

JsonTree parseOrFail(const std::string& text) {
    JsonTree tree;
    std::wstring error;
    EXPECT_TRUE(parseJsonTree(text, tree, error)) << toUtf8(error);
    return tree;
}

// Keys are members of the object in hand: their order does not matter and a key nested deeper
// ("count" inside "sparse") never answers for the outer object.
TEST(JsonTreeTest, MembersAreFoundInTheirOwnObjectInAnyOrder) {
    const JsonTree tree = parseOrFail(
        R"({"accessors":[{"sparse":{"count":2,"type":"VEC2"},"type":"VEC3","count":7},)"
        R"({"count":3}], "name":"x"})");
    const JsonRef accessors = findJsonArray(tree, jsonRoot(tree), "accessors");
    ASSERT_EQ(jsonArraySize(tree, accessors), 2u);
    const JsonRef first = jsonArrayElement(tree, accessors, 0);
    EXPECT_EQ(readJsonInt(tree, first, "count", 0), 7);
    EXPECT_EQ(readJsonWideString(tree, first, "type", L"SCALAR"), L"VEC3");
    EXPECT_EQ(readJsonInt(tree, findJsonObject(tree, first, "sparse"), "count", 0), 2);
    const JsonRef second = jsonArrayElement(tree, accessors, 1);
    EXPECT_EQ(readJsonWideString(tree, second, "type", L"SCALAR"), L"SCALAR");
    EXPECT_EQ(readJsonInt(tree, jsonRoot(tree), "count", -1), -1);
    EXPECT_EQ(jsonArrayElement(tree, accessors, 2), kNoJson);
}

// Strings are fully unescaped, \u escapes and surrogate pairs included; a key is not a value.
TEST(JsonTreeTest, StringsAreFullyUnescaped) {
    const JsonTree tree = parseOrFail(R"({"name":"A\u00e9\"\\\/\n\ud83d\ude00","uri":"name"})");
    EXPECT_EQ(readJsonWideString(tree, jsonRoot(tree), "name", L""), std::wstring(L"A\u00e9\"\\/\n") + wchar_t(0x1F600));
    EXPECT_EQ(findJsonMember(tree, jsonRoot(tree), "name"), 1u);
}

// Kinds are respected: a wrong kind reads as the fallback; numbers convert by the stated rules.
TEST(JsonTreeTest, ValuesOfTheWrongKindFallBack) {
    const JsonTree tree = parseOrFail(
        R"({"n":"5","b":1,"big":1e300,"neg":-3.9,"frac":2.9,"u":18446744073709551615,"arr":[1,"x",2.5]})");
    const JsonRef root = jsonRoot(tree);
    EXPECT_EQ(readJsonNumber(tree, root, "n", 9.0), 9.0);
    EXPECT_TRUE(readJsonBool(tree, root, "b", true));
    EXPECT_EQ(readJsonInt(tree, root, "big", 0), 2147483647);
    EXPECT_EQ(readJsonInt(tree, root, "neg", 0), -3);
    EXPECT_EQ(readJsonInt(tree, root, "frac", 0), 2);
    EXPECT_EQ(readJsonUnsigned(tree, root, "neg", 7), 0u);
    EXPECT_EQ(readJsonUnsigned(tree, root, "u", 0), std::uint64_t(1) << 63);
    EXPECT_EQ(readJsonNumbers(tree, root, "arr"), (std::vector<double>{1.0, 2.5}));
    EXPECT_TRUE(readJsonNumbers(tree, root, "n").empty());
}

TEST(JsonTreeTest, InvalidTextIsRefusedWithAReason) {
    for (const char* text : {"", "{", "{\"a\":}", "{\"a\":1}}", "[1,2", "{\"a\":\"\\x\"}", "nul"}) {
        SCOPED_TRACE(text);
        JsonTree tree;
        tree.pool = "kept";
        std::wstring error;
        EXPECT_FALSE(parseJsonTree(text, tree, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(tree.pool, "kept");
    }
}

// Strings of a data-URI size are kept apart from the parsed text to bound the parser's memory:
// each still reads back whole, keys included, and the strings around them keep their places.
TEST(JsonTreeTest, LongStringsReadBackInTheirPlaces) {
    const std::string a(70000, 'a');
    const std::string b(200000, 'b');
    const std::string key(66000, 'k');
    const std::string escaped = std::string(70000, 'e') + "\\n";  // escapes: parsed as usual
    const JsonTree tree = parseOrFail(R"({"first":")" + a + R"(","s":"\u0041","list":["x",")" + b + R"(",""],")" +
                                      key + R"(":5,"last":")" + escaped + R"("})");
    const JsonRef root = jsonRoot(tree);
    std::string_view text;
    ASSERT_TRUE(findJsonString(tree, root, "first", text));
    EXPECT_EQ(text, a);
    EXPECT_EQ(readJsonWideString(tree, root, "s", L""), L"A");
    const JsonRef list = findJsonArray(tree, root, "list");
    ASSERT_EQ(jsonArraySize(tree, list), 3u);
    EXPECT_EQ(jsonStringView(tree, jsonArrayElement(tree, list, 0)), "x");
    EXPECT_EQ(jsonStringView(tree, jsonArrayElement(tree, list, 1)), b);
    EXPECT_EQ(jsonStringView(tree, jsonArrayElement(tree, list, 2)), "");
    EXPECT_EQ(readJsonInt(tree, root, key, 0), 5);
    ASSERT_TRUE(findJsonString(tree, root, "last", text));
    EXPECT_EQ(text, std::string(70000, 'e') + "\n");
}

// A long string is refused for what the parser refuses in any string: a raw control character
// or bytes that are not UTF-8.
TEST(JsonTreeTest, LongStringsAreCheckedLikeAnyString) {
    for (const std::string& bad : {std::string("\t"), std::string("\xC3\x28"), std::string("\xFF")}) {
        JsonTree tree;
        std::wstring error;
        EXPECT_FALSE(parseJsonTree(R"({"uri":")" + std::string(70000, 'a') + bad + R"("})", tree, error));
        EXPECT_NE(error.find(L"The JSON text is not valid"), std::wstring::npos) << toUtf8(error);
    }
    // UTF-8 beyond ASCII is as welcome in a long string as in a short one.
    std::string accented;
    for (int i = 0; i < 30000; ++i) accented += "\xC3\xA9\xE2\x82\xAC";
    const JsonTree tree = parseOrFail(R"({"name":")" + accented + R"("})");
    std::string_view text;
    ASSERT_TRUE(findJsonString(tree, jsonRoot(tree), "name", text));
    EXPECT_EQ(text, accented);
}

// Deep nesting is bounded by the parser, not by the converter's stack.
TEST(JsonTreeTest, DeepNestingIsRefusedNotOverflowed) {
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    JsonTree tree;
    std::wstring error;
    EXPECT_FALSE(parseJsonTree(deep, tree, error));
}

}  // namespace
}  // namespace bh
