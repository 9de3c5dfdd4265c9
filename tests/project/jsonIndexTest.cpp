// The member index that the project reader makes per object: which texts it is made for, and
// that every keyed reader and cutter answers the same through it as by searching the bytes,
// on generated objects with nested objects and arrays, names repeated and hidden in string
// values, escapes, awkward whitespace and broken structure, and on every section cut from them.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "project/jsonIndex.h"
#include "project/jsonText.h"

namespace bh {
namespace {

TEST(JsonIndex, IsMadeOnlyForWholeValuesWithoutEscapedQuotes) {
    const struct {
        const char* text;
        bool indexed;
    } cases[] = {
        {R"({ "a": 1, "b": [ { "c": "x" }, [], {} ], "d": { } })", true},
        {"[ 1, \"two\", { \"k\": true } ]\r\n", true},
        {R"({ "name": "a\\b\n" })", true},    // escapes other than a quote are fine
        {R"({ "name": "say \"k\": 1" })", false},  // a quote inside a string
        {R"({ "a": 1 } x)", false},            // something after the value
        {R"({ "a": 1 )", false},               // cut short
        {R"({ "a" 1 })", false},               // no colon
        {R"({ "a": 1, })", false},             // a comma before the close
        {R"({ "a": 1 ])", false},              // the wrong bracket
        {"{ \"a\":\v1 }", false},              // whitespace the file never holds
        {R"("just a string")", false},         // not an object or array
        {R"({ "a": "x" "b": 1 })", false},     // a string followed by a name
    };
    for (const auto& c : cases) {
        JsonIndex index;
        EXPECT_EQ(buildJsonIndex(c.text, index), c.indexed) << c.text;
    }
}

TEST(JsonIndex, RecordsNamesValuesAndWhereEachContainerCloses) {
    const std::string text = R"({ "a": { "b": [1, {"c": 2}] }, "d": "e" })";
    JsonIndex index;
    ASSERT_TRUE(buildJsonIndex(text, index));
    ASSERT_EQ(index.members.size(), 4u);
    const JsonIndexMember& a = index.members[0];
    EXPECT_EQ(text.substr(a.name, a.nameSize + 2), "\"a\"");
    EXPECT_EQ(text[a.colon], ':');
    EXPECT_EQ(text[a.value], '{');
    ASSERT_NE(a.container, kNoJsonContainer);
    EXPECT_EQ(index.containers[a.container].close, text.find(" }, ") + 1);
    EXPECT_EQ(text.substr(index.members[3].value, 3), "\"e\"");
    EXPECT_EQ(index.members[3].container, kNoJsonContainer);
    // Containers in order of their opening brackets, each knowing the first one after it.
    ASSERT_EQ(index.containers.size(), 4u);
    EXPECT_EQ(index.containers[2].next, 4u);  // the array [1, {...}] holds the last object
    EXPECT_EQ(findContainerAt(index, text.find('[')), 2u);
    EXPECT_EQ(findContainerAt(index, text.find('[') + 1), kNoJsonContainer);
}

// ---- the same answers through the index ---------------------------------------------------------

// Random objects built from pieces that hit every branch: the keys read below as names, as
// string values, inside strings with escapes, followed by each kind of value.
std::string makeValue(std::mt19937& random, int depth);

std::string makeName(std::mt19937& random) {
    const char* const names[] = {"k", "k", "x", "id", "kk", "a{", "b[", "", " k", "K"};
    return std::string("\"") + names[random() % std::size(names)] + "\"";
}

std::string makeSpace(std::mt19937& random) {
    const char* const spaces[] = {"", " ", " ", "\n  ", "\t", "\r\n"};
    return spaces[random() % std::size(spaces)];
}

std::string makeValue(std::mt19937& random, int depth) {
    const unsigned kind = random() % (depth > 3 ? 5 : 8);
    switch (kind) {
        case 0: return "12";
        case 1: return random() % 2 ? "-3.5e2" : "true";
        case 2: {
            const char* const strings[] = {"\"k\"", "\"\\\\\"", "\"a\\nb\"", "\"{[\"", "\"x\\\\\\\\\"", "\"\""};
            return strings[random() % std::size(strings)];
        }
        case 3: return "false";
        case 4: return "\"s\"";
        case 5:
        case 6: {
            std::string out = "{" + makeSpace(random);
            for (int i = random() % 4; i > 0; --i) {
                out += makeName(random) + makeSpace(random) + ":" + makeSpace(random) + makeValue(random, depth + 1);
                out += i > 1 ? "," + makeSpace(random) : makeSpace(random);
            }
            return out + "}";
        }
        default: {
            std::string out = "[" + makeSpace(random);
            for (int i = random() % 4; i > 0; --i) {
                out += makeValue(random, depth + 1);
                out += i > 1 ? "," + makeSpace(random) : makeSpace(random);
            }
            return out + "]";
        }
    }
}

// A generated object, now and then broken by one edit (then mostly not indexed at all, which
// the comparison covers as well).
std::string makeObjectText(std::mt19937& random) {
    std::string text;
    while (text.empty() || text[0] != '{') text = makeValue(random, 0);
    if (random() % 6 == 0) {
        const char* const edits[] = {"\"", "\\\"", "{", "}", "]", ",", ":", "\v"};
        text.insert(random() % text.size(), edits[random() % std::size(edits)]);
    }
    return text;
}

// Every reader's answer for one view and key, as text.
std::string describeReads(JsonView view, std::string_view key) {
    std::string out;
    const auto put = [&](const std::optional<std::string_view>& part) {
        out += part ? "[" + std::string(*part) + "]" : "-";
        out += '|';
    };
    out += std::to_string(jsonReadNumber(view, key, -7.25)) + "|";
    out += jsonReadBool(view, key, true) ? "t|" : "f|";
    out += jsonReadBool(view, key, false) ? "t|" : "f|";
    put(jsonReadRawString(view, key));
    out += std::to_string(findJsonMemberKey(view, key)) + "|";
    put(jsonObjectText(view, key));
    put(jsonArrayText(view, key));
    if (const auto objects = jsonArrayObjects(view, key, 2)) {
        for (const auto o : *objects) out += "<" + std::string(o) + ">";
    }
    const Vec3 p = jsonReadVec3(view, key, Vec3{1, 2, 3});
    out += std::to_string(p.x) + std::to_string(p.y) + std::to_string(p.z);
    return out;
}

std::string describeSplit(JsonView view) {
    std::string out;
    for (const auto o : jsonSplitObjects(view, 3)) out += "<" + std::string(o) + ">";
    return out;
}

// The views a reader meets: the object, each section cut from it (objects, array contents and
// their split objects) and a few arbitrary slices.
std::vector<std::string_view> collectViews(std::string_view text, std::mt19937& random) {
    std::vector<std::string_view> views = {text};
    for (std::size_t v = 0; v < views.size() && views.size() < 40; ++v) {
        for (const char* key : {"k", "x", "id", "a{"}) {
            if (const auto object = jsonObjectText(views[v], key)) views.push_back(*object);
            if (const auto array = jsonArrayText(views[v], key)) {
                views.push_back(*array);
                for (const auto o : jsonSplitObjects(*array)) views.push_back(o);
            }
        }
    }
    for (int i = 0; i < 3 && text.size() > 2; ++i) {
        const std::size_t a = random() % text.size();
        views.push_back(text.substr(a, random() % (text.size() - a)));
    }
    return views;
}

TEST(JsonIndex, EveryReaderAnswersAsTheByteSearchDoes) {
    std::mt19937 random(31);
    int indexedTexts = 0;
    for (int n = 0; n < 6000; ++n) {
        const std::string text = makeObjectText(random);
        const std::vector<std::string_view> views = collectViews(text, random);
        std::vector<std::string> expected;
        for (const auto view : views) {
            for (const char* key : {"k", "x", "id", "kk", "a{", "b[", "", " k", "k\""}) {
                expected.push_back(describeReads(view, key));
            }
            expected.push_back(describeSplit(view));
        }
        JsonIndex index;
        const bool indexed = buildJsonIndex(text, index);
        indexedTexts += indexed;
        std::size_t e = 0;
        for (const auto view : views) {
            const JsonView read(view, indexed ? &index : nullptr);
            for (const char* key : {"k", "x", "id", "kk", "a{", "b[", "", " k", "k\""}) {
                ASSERT_EQ(describeReads(read, key), expected[e++]) << "key " << key << " in " << view << "\nof " << text;
            }
            ASSERT_EQ(describeSplit(read), expected[e++]) << view << "\nof " << text;
        }
    }
    EXPECT_GT(indexedTexts, 3000);
}

}  // namespace
}  // namespace bh
