// Text on device contexts and the fonts behind it. Glyph shapes differ from one font engine to
// another, so nothing here compares text pixels with fixed pictures: placement is checked by
// where the ink falls, and drawText's output is compared with textOut of the expected lines.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/drawingCanvas.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "platform/qtBridge.h"
#include "platform/testing.h"
#include "tests/platform/qtReference.h"

namespace bh {
namespace {

const ColorRef kWhite = rgb(255, 255, 255);
const ColorRef kRed = rgb(255, 0, 0);

const std::wstring kLongText =
    L"The quick brown fox jumps over the lazy dog while the studio renders another frame";

// A white canvas with black text in a 16-pixel font, transparent background.
struct TextCanvas : DrawingCanvas {
    FontHandle font;
    TextCanvas(int w, int h) : DrawingCanvas(w, h, rgb(255, 255, 255)) {
        LogFont description;
        description.height = -16;
        description.weight = FW_NORMAL;
        description.faceName = L"Segoe UI";
        font = createFontIndirect(description);
        selectObject(dc, font);
        setBkMode(dc, TRANSPARENT);
        setTextColor(dc, rgb(0, 0, 0));
    }
    ~TextCanvas() {
        selectObject(dc, getStockFont(DEFAULT_GUI_FONT));
        deleteObject(font);
    }
    int lineHeight() const {
        TextMetrics metrics;
        getTextMetrics(dc, metrics);
        return metrics.height;
    }
    int textWidth(const std::wstring& text) const {
        TextExtent extent;
        getTextExtentPoint32(dc, text, extent);
        return extent.width;
    }
    Rect ink() const {
        Rect box{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != kWhite) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    bool inkInRows(int top, int bottom) const {
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != kWhite) return true;
        return false;
    }
    std::string pixels() const { return picture(kWhite); }
};

// A text as the characters a cut must keep whole, each one or more code points (std::wstring holds
// code points here): a letter with its accent, a flag, an emoji sequence joined by U+200D.
using Characters = std::vector<std::wstring>;

// One character per code point: texts without accents or emoji sequences.
Characters charactersOf(const std::wstring& text) {
    Characters characters;
    for (const wchar_t c : text) characters.emplace_back(1, c);
    return characters;
}

std::wstring joinCharacters(const Characters& characters, size_t first, size_t last) {
    std::wstring text;
    for (size_t i = first; i < last; ++i) text += characters[i];
    return text;
}

// The longest start of the text that fits maxWidth with "..." after it, measured independently,
// one whole character more at a time.
std::wstring expectedElision(const TextCanvas& canvas, const Characters& characters, int maxWidth) {
    const std::wstring text = joinCharacters(characters, 0, characters.size());
    if (text.empty() || canvas.textWidth(text) <= maxWidth) return text;
    std::wstring best = L"...";
    for (size_t n = 1; n <= characters.size(); ++n) {
        const std::wstring candidate = joinCharacters(characters, 0, n) + L"...";
        if (canvas.textWidth(candidate) <= maxWidth) best = candidate;
    }
    return best;
}

std::wstring expectedElision(const TextCanvas& canvas, const std::wstring& text, int maxWidth) {
    return expectedElision(canvas, charactersOf(text), maxWidth);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    TextCanvas canvas(300, 200);
    const int line = canvas.lineHeight();
    ASSERT_GT(line, 10);
    struct Case {
        const char* name;
        std::wstring text;
        unsigned format;
        int boxWidth;
        int lines;
    };
    const Case cases[] = {
        {"wide box: one line", kLongText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX, 5000, 1},
        {"line breaks without word wrap", L"one\ntwo\r\nthree", DT_CALCRECT, 5000, 3},
        {"single line ignores breaks", L"one\ntwo", DT_CALCRECT | DT_SINGLELINE, 5000, 1},
        {"empty text", L"", DT_CALCRECT | DT_WORDBREAK, 380, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect box{10, 20, 10 + c.boxWidth, 20};
        const int height = drawText(canvas.dc, c.text, box, c.format);
        EXPECT_EQ(height, c.lines * line);
        EXPECT_EQ(box.top, 20);
        EXPECT_EQ(box.bottom, 20 + c.lines * line);
        EXPECT_EQ(box.left, 10);
    }
    // Wrapping into a narrower box takes more lines, each no wider than the box, and the
    // rectangle narrows to the widest line.
    Rect wide{0, 0, 5000, 0};
    drawText(canvas.dc, kLongText, wide, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(wide.right, canvas.textWidth(kLongText));
    Rect narrow{0, 0, 150, 0};
    const int narrowHeight = drawText(canvas.dc, kLongText, narrow, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_GE(narrowHeight, 3 * line);
    EXPECT_EQ(narrowHeight % line, 0);
    EXPECT_LE(narrow.right, 150);
    Rect narrower{0, 0, 80, 0};
    EXPECT_GT(drawText(canvas.dc, kLongText, narrower, DT_CALCRECT | DT_WORDBREAK), narrowHeight);
    // A word wider than the box widens it.
    Rect tiny{0, 0, 10, 0};
    drawText(canvas.dc, L"Extraordinarily", tiny, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(tiny.right, canvas.textWidth(L"Extraordinarily"));
    EXPECT_EQ(tiny.bottom, line);
    // Nothing was drawn by any of it.
    EXPECT_EQ(canvas.count(kWhite), 300 * 200);
}

TEST(DrawText, SingleLineEllipsisIsThePrefixThatFitsWithThreeDots) {
    const int boxWidth = 120;
    TextCanvas drawn(200, 40);
    TextCanvas expected(200, 40);
    const int line = drawn.lineHeight();
    Rect box{4, 2, 4 + boxWidth, 34};
    const int result = drawText(drawn.dc, kLongText, box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    const int top = 2 + (32 - line) / 2;
    EXPECT_EQ(result, top - 2 + line);
    const std::wstring elided = expectedElision(expected, kLongText, boxWidth);
    ASSERT_LT(elided.size(), kLongText.size());
    ASSERT_EQ(elided.substr(elided.size() - 3), L"...");
    textOut(expected.dc, 4, top, elided);
    EXPECT_EQ(drawn.pixels(), expected.pixels());
    // Text that fits is left whole.
    TextCanvas fits(200, 40);
    TextCanvas plain(200, 40);
    Rect roomy{4, 2, 196, 34};
    drawText(fits.dc, L"Cube", roomy, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    textOut(plain.dc, 4, top, L"Cube");
    EXPECT_EQ(fits.pixels(), plain.pixels());
}

// The line with "..." in its middle, measured independently: the longest end that fits two thirds
// of the width with "..." before it, after the longest start that fits the rest, in whole
// characters.
std::wstring expectedMiddleElision(const TextCanvas& canvas, const Characters& characters, int maxWidth) {
    const size_t count = characters.size();
    const std::wstring text = joinCharacters(characters, 0, count);
    if (text.empty() || canvas.textWidth(text) <= maxWidth) return text;
    size_t endLength = 0;
    for (size_t n = 1; n <= count; ++n) {
        if (canvas.textWidth(L"..." + joinCharacters(characters, count - n, count)) <= maxWidth * 2 / 3) endLength = n;
    }
    const std::wstring end = joinCharacters(characters, count - endLength, count);
    std::wstring best = L"..." + end;
    for (size_t n = 1; n + endLength < count; ++n) {
        const std::wstring candidate = joinCharacters(characters, 0, n) + L"..." + end;
        if (canvas.textWidth(candidate) <= maxWidth) best = candidate;
    }
    return best;
}

std::wstring expectedMiddleElision(const TextCanvas& canvas, const std::wstring& text, int maxWidth) {
    return expectedMiddleElision(canvas, charactersOf(text), maxWidth);
}

TEST(DrawText, MiddleEllipsisKeepsTheStartAndTheEnd) {
    const int boxWidth = 120;
    TextCanvas drawn(200, 40);
    TextCanvas expected(200, 40);
    const int top = 2 + (32 - drawn.lineHeight()) / 2;
    Rect box{4, 2, 4 + boxWidth, 34};
    startRecordingDrawnTexts();
    drawText(drawn.dc, kLongText, box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_MIDDLE_ELLIPSIS);
    const std::vector<DrawnTextRecord> records = takeDrawnTexts();
    const std::wstring cut = expectedMiddleElision(expected, kLongText, boxWidth);
    const std::size_t dots = cut.find(L"...");
    ASSERT_GT(dots, 0u);
    ASSERT_LT(dots + 3, cut.size());
    EXPECT_EQ(cut.substr(0, dots), kLongText.substr(0, dots));
    EXPECT_EQ(kLongText.substr(kLongText.size() - (cut.size() - dots - 3)), cut.substr(dots + 3));
    textOut(expected.dc, 4, top, cut);
    EXPECT_EQ(drawn.pixels(), expected.pixels());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].shown, cut);
    EXPECT_TRUE(records[0].cut);

    // cutTextLine tells the line drawText shows, for either ellipsis and whatever fits.
    const std::wstring main = L"[Light] Product Shot Starter - Main Softbox";
    const std::wstring fill = L"[Light] Product Shot Starter - Fill Softbox";
    const unsigned end = DT_SINGLELINE | DT_END_ELLIPSIS;
    const unsigned middle = DT_SINGLELINE | DT_MIDDLE_ELLIPSIS;
    struct Case {
        std::wstring text;
        int width;
        unsigned format;
        std::wstring shown;
    };
    const Case cases[] = {
        {kLongText, boxWidth, end, expectedElision(expected, kLongText, boxWidth)},
        {kLongText, boxWidth, middle, cut},
        {main, 150, middle, expectedMiddleElision(expected, main, 150)},
        {L"Cube", boxWidth, middle, L"Cube"},
        {L"one\ntwo", boxWidth, end, L"one two"},
        {kLongText, boxWidth, DT_SINGLELINE, kLongText},  // no ellipsis: the whole line, clipped
        {kLongText, 4, middle, L"..."},
        {L"", 0, end, L""},  // an empty text is empty at any width, as drawText draws nothing
        {L"", -5, end, L""},
        {L"", -5, middle, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutTextLine(drawn.dc, c.text, c.width, c.format), c.shown) << c.width << " " << c.format;
    }
    // Lines that begin alike read the same cut at the end, and apart cut in the middle.
    EXPECT_EQ(cutTextLine(drawn.dc, main, 150, end), cutTextLine(drawn.dc, fill, 150, end));
    EXPECT_NE(cutTextLine(drawn.dc, main, 150, middle), cutTextLine(drawn.dc, fill, 150, middle));
    EXPECT_EQ(cutTextLine(DcHandle{}, main, 150, middle), L"");
}

// Whether text shows the expected lines at the width, cut with the end and with the middle
// ellipsis, both as cutTextLine tells and as drawText draws.
testing::AssertionResult showsCutsAt(const TextCanvas& canvas, const std::wstring& text, int width,
                                     const std::wstring& atEnd, const std::wstring& inMiddle) {
    const unsigned end = DT_SINGLELINE | DT_END_ELLIPSIS;
    const unsigned middle = DT_SINGLELINE | DT_MIDDLE_ELLIPSIS;
    startRecordingDrawnTexts();
    Rect box{0, 0, width, 40};
    drawText(canvas.dc, text, box, end);
    drawText(canvas.dc, text, box, middle);
    const std::vector<DrawnTextRecord> drawn = takeDrawnTexts();
    const std::wstring shown[4] = {cutTextLine(canvas.dc, text, width, end), cutTextLine(canvas.dc, text, width, middle),
                                   drawn.size() == 2 ? drawn[0].shown : L"(not drawn)",
                                   drawn.size() == 2 ? drawn[1].shown : L"(not drawn)"};
    const std::wstring expected[4] = {atEnd, inMiddle, atEnd, inMiddle};
    const char* const ways[4] = {"cut at the end", "cut in the middle", "drawn cut at the end", "drawn cut in the middle"};
    for (int i = 0; i < 4; ++i) {
        if (shown[i] == expected[i]) continue;
        return testing::AssertionFailure() << "at width " << width << ", " << ways[i] << ": "
                                           << QString::fromStdWString(shown[i]).toStdString() << " instead of "
                                           << QString::fromStdWString(expected[i]).toStdString();
    }
    return testing::AssertionSuccess();
}

// Every width from 1 to the text's own: both cuts show the line the independent measurement
// gives, in cutTextLine and in what drawText draws. About one width in eight fills the room
// exactly (and, in the middle cut, the end's two thirds of it), where a fit tested with "<" or a
// share rounded the other way would show.
TEST(DrawText, EveryWidthCutsTheLineTheMeasurementGives) {
    TextCanvas canvas(400, 40);
    const std::wstring text = L"[Light] Product Shot Starter - Main Softbox";
    const int full = canvas.textWidth(text);
    ASSERT_GT(full, 100);
    int exactEnd = 0;
    int exactMiddle = 0;
    int exactEndShare = 0;
    for (int width = 1; width <= full; ++width) {
        const std::wstring atEnd = expectedElision(canvas, text, width);
        const std::wstring inMiddle = expectedMiddleElision(canvas, text, width);
        ASSERT_TRUE(showsCutsAt(canvas, text, width, atEnd, inMiddle));
        exactEnd += canvas.textWidth(atEnd) == width;
        exactMiddle += canvas.textWidth(inMiddle) == width;
        const std::size_t dots = inMiddle.find(L"...");
        if (dots != std::wstring::npos) exactEndShare += canvas.textWidth(inMiddle.substr(dots)) == width * 2 / 3;
    }
    // The sweep reaches the exact fits it is there for.
    EXPECT_GT(exactEnd, 0);
    EXPECT_GT(exactMiddle, 0);
    EXPECT_GT(exactEndShare, 0);
}

// A measure shaped like a colour emoji font's: an emoji, a surrogate pair in UTF-16, measures 17
// pixels, while half of one, drawn as the replacement glyph, measures 16; accents and the joiner
// of an emoji sequence add nothing; every other character 8. A search by code units lands inside
// a pair under such widths; the fonts installed by default measure a half pair wider than the
// pair and hide it.
int emojiFontWidth(const std::wstring& text) {
    int width = 0;
    for (const wchar_t c : text) {
        if (c == 0xFFFD)
            width += 16;
        else if (c >= 0x10000)
            width += 17;
        else if ((c >= 0x300 && c < 0x370) || c == 0x200D)
            width += 0;
        else
            width += 8;
    }
    return width;
}

// Whatever the font measures, a cut at the end or in the middle keeps every character whole: a
// surrogate pair, a letter with its combining accent, a flag of two regional indicators, an emoji
// sequence joined by U+200D. Each width from below zero to the text's own is held to the
// independent measurement, in cutTextLine and in what drawText draws.
TEST(DrawText, CutsKeepEveryCharacterWhole) {
    measureTextWidthsWith(emojiFontWidth);
    TextCanvas canvas(400, 40);
    Characters product = charactersOf(L"[Light] Product Shot ");
    for (const wchar_t emoji : {0x1F3AC, 0x1F3A5, 0x1F39E, 0x1F4F8}) product.emplace_back(1, emoji);
    const Characters accents = {L"C", L"a", L"f", L"e\u0301", L" ", L"O", L"p", L"e\u0301", L"r", L"a", L"s"};
    const Characters sequences = {L"S", L"e", L"t", L" ", L"\U0001F1EB\U0001F1F7", L" ", L"\U0001F469\u200D\U0001F4BB",
                                  L"\U0001F469\u200D\U0001F4BB", L" ", L"d", L"o", L"n", L"e"};
    for (const Characters& characters : {product, accents, sequences}) {
        const std::wstring text = joinCharacters(characters, 0, characters.size());
        SCOPED_TRACE(QString::fromStdWString(text).toStdString());
        for (int width = -2; width <= canvas.textWidth(text); ++width) {
            ASSERT_TRUE(showsCutsAt(canvas, text, width, expectedElision(canvas, characters, width),
                                    expectedMiddleElision(canvas, characters, width)));
        }
    }
}

// Names of lights in many scripts, each a word followed by emoji, cut at every width with either
// ellipsis: every kept start and end stops where a character ends. The characters are written out
// by hand after Unicode's rules for whole characters: a vowel sign or a virama stays on its
// letter, a Myanmar visarga (U+1038) and a Thai letter stand alone; a family joined by U+200D, a
// flag's two regional indicators, an emoji with its skin tone and a keycap are one character each.
TEST(DrawText, CutsKeepWholeCharactersAfterAWordInAnyScript) {
    measureTextWidthsWith(emojiFontWidth);
    TextCanvas canvas(400, 40);
    const Characters thai = {L"\u0E44", L"\u0E1F", L"\u0E2B", L"\u0E25\u0E31", L"\u0E01"};
    const struct {
        const char* script;
        Characters word;
    } words[] = {
        {"Thai", thai},
        {"Devanagari", {L"\u0930\u094B", L"\u0936", L"\u0928\u0940"}},
        {"Bengali", {L"\u0986", L"\u09B2\u09CB"}},
        {"Tamil", {L"\u0B92", L"\u0BB3\u0BBF"}},
        {"Tibetan", {L"\u0F60\u0F7C", L"\u0F51"}},
        {"Khmer", {L"\u1797\u17D2", L"\u179B\u17BE", L"\u1784"}},
        {"Myanmar", {L"\u1021", L"\u101C", L"\u1004\u103A", L"\u1038"}},
    };
    const Characters pairs = {L"\U0001F3AC", L"\U0001F3A5", L"\U0001F3AC", L"\U0001F3A5", L"\U0001F3AC", L"\U0001F3A5"};
    const Characters sequences = {L"\U0001F3AC", L"\U0001F468\u200D\U0001F469\u200D\U0001F467", L"\U0001F1EB\U0001F1F7",
                                  L"\U0001F1EF\U0001F1F5", L"\U0001F44D\U0001F3FD", L"\U0001F44B\U0001F3FF",
                                  L"1\uFE0F\u20E3", L"2\uFE0F\u20E3"};
    auto joined = [](std::initializer_list<Characters> parts) {
        Characters all;
        for (const Characters& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    std::vector<std::pair<std::string, Characters>> rows = {
        {"Thai, a space, emoji pairs", joined({thai, {L" "}, pairs})},
        {"Thai, emoji pairs", joined({thai, pairs})},
        // U+0300 is the first code point past the fast path for text that needs no segmentation.
        {"grave accents", {L"P", L"i", L"e\u0300", L"c", L"e", L" ", L"L", L"u", L"m", L"i", L"e\u0300", L"r", L"e"}},
        {"acute and grave accents", {L"P", L"i", L"e\u0300", L"c", L"e", L" ", L"A\u0301", L"e\u0301\u0300", L"s"}},
    };
    for (const auto& w : words) {
        rows.push_back({std::string(w.script) + ", a space, emoji sequences", joined({w.word, {L" "}, sequences})});
        rows.push_back({std::string(w.script) + ", emoji sequences", joined({w.word, sequences})});
    }
    for (const auto& [name, characters] : rows) {
        const std::wstring text = joinCharacters(characters, 0, characters.size());
        SCOPED_TRACE(name);
        for (int width = 1; width <= canvas.textWidth(text); ++width) {
            ASSERT_TRUE(showsCutsAt(canvas, text, width, expectedElision(canvas, characters, width),
                                    expectedMiddleElision(canvas, characters, width)));
        }
    }
}

// Where ICU cannot open its character rules, a cut falls between code points: a family, a flag or
// a Thai vowel sign may come apart from the rest of its character, but no half of a surrogate pair
// is ever shown. Until the reset, after which the rules keep every character whole again.
TEST(DrawText, WithoutCharacterRulesCutsKeepWholeCodePoints) {
    measureTextWidthsWith(emojiFontWidth);
    cutTextWithoutCharacterRules(true);
    TextCanvas canvas(400, 40);
    // A wstring holds one code point per element here, so charactersOf gives the code points.
    const std::wstring texts[] = {
        L"\u0E44\u0E1F\u0E2B\u0E25\u0E31\u0E01\U0001F3AC\U0001F3A5\U0001F3AC\U0001F3A5",
        L"Set \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1EB\U0001F1F7\U0001F44D\U0001F3FD 1\uFE0F\u20E3",
        L"Pie\u0300ce \U0001F3AC",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(QString::fromStdWString(text).toStdString());
        const Characters codePoints = charactersOf(text);
        for (int width = 1; width <= canvas.textWidth(text); ++width) {
            ASSERT_TRUE(showsCutsAt(canvas, text, width, expectedElision(canvas, codePoints, width),
                                    expectedMiddleElision(canvas, codePoints, width)));
        }
    }
    // A width that keeps the family's first code point and its joiner, and no more, shows it
    // whole once the rules are back.
    const std::wstring family = L"Set \U0001F468\u200D\U0001F469\u200D\U0001F467";
    const int room = emojiFontWidth(L"Set \U0001F468\u200D...");
    const unsigned end = DT_SINGLELINE | DT_END_ELLIPSIS;
    EXPECT_EQ(cutTextLine(canvas.dc, family, room, end), L"Set \U0001F468\u200D...");
    resetPlatformForTest();
    measureTextWidthsWith(emojiFontWidth);
    EXPECT_EQ(cutTextLine(canvas.dc, family, room, end), L"Set ...");
}

// The measure a test puts in place holds until an empty one or the reset between tests, and then
// the font measures again: a later test never cuts by a measure left behind.
TEST(DrawText, AMeasureInPlaceEndsWithTheReset) {
    TextCanvas canvas(400, 40);
    const std::wstring text = L"Key Light \U0001F3AC";
    const int font = canvas.textWidth(text);
    const std::wstring fontCut = cutTextLine(canvas.dc, text, font - 1, DT_SINGLELINE | DT_END_ELLIPSIS);
    const int measured = 100 * int(text.size());
    ASSERT_NE(font, measured);
    for (const bool byReset : {false, true}) {
        SCOPED_TRACE(byReset ? "reset" : "empty measure");
        measureTextWidthsWith([](const std::wstring& t) { return 100 * int(t.size()); });
        EXPECT_EQ(canvas.textWidth(text), measured);
        EXPECT_EQ(cutTextLine(canvas.dc, text, 399, DT_SINGLELINE | DT_END_ELLIPSIS), L"...");
        if (byReset) {
            resetPlatformForTest();
        } else {
            measureTextWidthsWith({});
        }
        EXPECT_EQ(canvas.textWidth(text), font);
        EXPECT_EQ(cutTextLine(canvas.dc, text, font - 1, DT_SINGLELINE | DT_END_ELLIPSIS), fontCut);
    }
}

TEST(DrawText, WrappedEllipsisEndsTheLastWholeLineAndDropsTheRest) {
    TextCanvas withEllipsis(220, 120);
    TextCanvas without(220, 120);
    const int line = withEllipsis.lineHeight();
    // Room for two and a half lines of a text that needs several.
    const Rect box{0, 0, 150, line * 2 + line / 2};
    Rect a = box;
    Rect b = box;
    const int drawnHeight = drawText(withEllipsis.dc, kLongText, a, DT_WORDBREAK | DT_END_ELLIPSIS);
    drawText(without.dc, kLongText, b, DT_WORDBREAK);
    EXPECT_EQ(drawnHeight, 2 * line);
    // Without the ellipsis the third line shows in part; with it, nothing below two lines.
    EXPECT_TRUE(without.inkInRows(2 * line, box.bottom));
    EXPECT_FALSE(withEllipsis.inkInRows(2 * line, 120)) << withEllipsis.pixels();
    // The first line is the same either way; the second differs (it carries the dots).
    for (int y = 0; y < line; ++y)
        for (int x = 0; x < 220; ++x) ASSERT_EQ(withEllipsis.at(x, y), without.at(x, y));
    bool secondDiffers = false;
    for (int y = line; y < 2 * line && !secondDiffers; ++y)
        for (int x = 0; x < 220; ++x) secondDiffers = secondDiffers || withEllipsis.at(x, y) != without.at(x, y);
    EXPECT_TRUE(secondDiffers);
    // Everything stays inside the rectangle.
    const Rect ink = withEllipsis.ink();
    EXPECT_LE(ink.right, 150);
    // A box shorter than one line still shows its first line, ellipsised.
    TextCanvas short1(220, 40);
    Rect low{0, 0, 150, line / 2};
    EXPECT_EQ(drawText(short1.dc, kLongText, low, DT_WORDBREAK | DT_END_ELLIPSIS), line);
    EXPECT_TRUE(short1.inkInRows(0, line / 2));
    EXPECT_FALSE(short1.inkInRows(line / 2, 40));
}

TEST(DrawText, VerticalCentreOnlyTogetherWithSingleLine) {
    TextCanvas centred(200, 100);
    TextCanvas top(200, 100);
    const int line = centred.lineHeight();
    Rect box1{0, 0, 200, 100};
    Rect box2 = box1;
    const int offset = drawText(centred.dc, L"Viewport", box1, DT_SINGLELINE | DT_VCENTER);
    drawText(top.dc, L"Viewport", box2, DT_WORDBREAK | DT_NOPREFIX | DT_VCENTER);
    EXPECT_EQ(offset, (100 - line) / 2 + line);
    EXPECT_GE(centred.ink().top, (100 - line) / 2);
    EXPECT_LE(centred.ink().bottom, (100 + line) / 2 + 1);
    EXPECT_LT(top.ink().top, line);  // VCENTER without SINGLELINE: still at the top
    EXPECT_LE(top.ink().bottom, line);
}

TEST(DrawText, AlignsAndClipsToTheRectangle) {
    const std::wstring word = L"Inspector";
    struct Case {
        unsigned format;
        const char* name;
    };
    for (const Case& c : {Case{DT_LEFT, "left"}, Case{DT_CENTER, "centre"}, Case{DT_RIGHT, "right"}}) {
        SCOPED_TRACE(c.name);
        TextCanvas canvas(240, 40);
        TextCanvas expected(240, 40);
        Rect box{20, 5, 220, 35};
        drawText(canvas.dc, word, box, c.format | DT_SINGLELINE);
        const int w = expected.textWidth(word);
        const int x = c.format == DT_CENTER ? 20 + (200 - w) / 2 : c.format == DT_RIGHT ? 220 - w : 20;
        textOut(expected.dc, x, 5, word);
        EXPECT_EQ(canvas.pixels(), expected.pixels());
    }
    // A line cut to fit is placed by its own width, not the whole text's.
    for (const Case& c : {Case{DT_CENTER, "centre"}, Case{DT_RIGHT, "right"}}) {
        for (const unsigned ellipsis : {DT_MIDDLE_ELLIPSIS, DT_END_ELLIPSIS}) {
            SCOPED_TRACE(std::string(c.name) + (ellipsis == DT_MIDDLE_ELLIPSIS ? " middle" : " end"));
            TextCanvas canvas(240, 40);
            TextCanvas expected(240, 40);
            Rect box{20, 5, 220, 35};
            drawText(canvas.dc, kLongText, box, c.format | DT_SINGLELINE | ellipsis);
            const std::wstring cut = ellipsis == DT_MIDDLE_ELLIPSIS ? expectedMiddleElision(expected, kLongText, 200)
                                                                    : expectedElision(expected, kLongText, 200);
            const int w = expected.textWidth(cut);
            ASSERT_LT(w, 200);
            const int x = c.format == DT_CENTER ? 20 + (200 - w) / 2 : 220 - w;
            textOut(expected.dc, x, 5, cut);
            EXPECT_EQ(canvas.pixels(), expected.pixels());
        }
    }
    // Text larger than its rectangle leaves no ink outside it.
    TextCanvas clipped(240, 80);
    Rect small{30, 20, 90, 30};
    drawText(clipped.dc, kLongText, small, DT_WORDBREAK);
    const Rect ink = clipped.ink();
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.right, 90);
    EXPECT_LE(ink.bottom, 30);
    EXPECT_LT(ink.left, ink.right);  // but something inside
}

TEST(DrawText, AmpersandsAreLiteral) {
    TextCanvas prefixed(200, 30);
    TextCanvas literal(200, 30);
    EXPECT_GT(prefixed.textWidth(L"Save && Close"), prefixed.textWidth(L"Save & Close"));
    Rect a{0, 0, 200, 30};
    Rect b = a;
    drawText(prefixed.dc, L"R&D", a, DT_SINGLELINE);
    drawText(literal.dc, L"R&D", b, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(prefixed.pixels(), literal.pixels());
    TextCanvas direct(200, 30);
    textOut(direct.dc, 0, 0, L"R&D");
    EXPECT_EQ(direct.pixels(), literal.pixels());
}

// The test seam that tells what a drawText call showed: whole, cut by the ellipsis, clipped at the
// sides, or with lines below the box; measuring is not drawing.
TEST(DrawText, RecordsWhatEachCallShowed) {
    TextCanvas canvas(400, 100);
    const int fits = canvas.textWidth(L"Apply Meta") + 2;
    startRecordingDrawnTexts();
    Rect whole{0, 0, fits, 30};
    drawText(canvas.dc, L"Apply Meta", whole, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    Rect elided{0, 0, fits / 2 + 10, 30};
    drawText(canvas.dc, L"Apply Meta", elided, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    Rect centred{0, 0, fits / 2, 30};
    drawText(canvas.dc, L"Apply Meta", centred, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    Rect wrapped{0, 0, 120, canvas.lineHeight() * 2};
    drawText(canvas.dc, kLongText, wrapped, DT_WORDBREAK);
    Rect measured{0, 0, 10, 10};
    drawText(canvas.dc, kLongText, measured, DT_CALCRECT | DT_WORDBREAK);
    const std::vector<DrawnTextRecord> records = takeDrawnTexts();

    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].shown, L"Apply Meta");
    EXPECT_FALSE(records[0].cut);
    EXPECT_EQ(records[0].box, whole);
    EXPECT_EQ(records[1].text, L"Apply Meta");
    EXPECT_EQ(records[1].shown.substr(records[1].shown.size() - 3), L"...");
    EXPECT_TRUE(records[1].cut);
    EXPECT_EQ(records[2].shown, L"Apply Meta");  // wider than its box: both sides clipped
    EXPECT_TRUE(records[2].cut);
    EXPECT_EQ(std::count(records[3].shown.begin(), records[3].shown.end(), L'\n'), 1);  // two lines show
    EXPECT_TRUE(records[3].cut);

    // Not recording: nothing is kept.
    drawText(canvas.dc, L"Apply Key", whole, DT_SINGLELINE);
    EXPECT_TRUE(takeDrawnTexts().empty());
}

TEST(TextOut, TopLeftReferenceAndBackgroundModes) {
    TextCanvas canvas(120, 60);
    const int line = canvas.lineHeight();
    ASSERT_TRUE(textOut(canvas.dc, 10, 20, L"Hb"));
    const Rect ink = canvas.ink();
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 20 + line);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 13);
    EXPECT_EQ(canvas.count(kRed), 0);
    // Opaque mode fills the text's cell with the background colour first.
    canvas.clear(kWhite);
    setBkMode(canvas.dc, OPAQUE);
    setBkColor(canvas.dc, kRed);
    setTextColor(canvas.dc, rgb(0, 0, 255));
    textOut(canvas.dc, 10, 20, L"Hb");
    const int cell = canvas.textWidth(L"Hb") * line;
    EXPECT_GT(canvas.count(kRed), cell / 3);
    EXPECT_LE(canvas.count(kRed) + canvas.count(rgb(0, 0, 255)), cell);
    EXPECT_GT(canvas.count(rgb(0, 0, 255)), 0);  // the text colour is used
    EXPECT_EQ(canvas.boxOf(kRed).top, 20);
}

// Lines are drawn from glyphs shaped once and kept: each is drawn, the first time and again from
// what was kept, pixel for pixel as Qt's own drawText draws it at the same baseline, also with
// symbols from the fallback face (a taller ascent than the main face's) and in a bold font.
TEST(TextOut, KeptGlyphsDrawWhatQtsDrawTextDraws) {
    const struct {
        int height;
        int weight;
        const wchar_t* text;
    } cases[] = {
        {-14, FW_NORMAL, L"Selected  Starter Cube  Pos 0.00, 0.00, 0.00"},
        {-12, FW_NORMAL, L"\u25CF  Unsaved changes \u25A6\u25C7\u25F7"},
        {-16, FW_SEMIBOLD, L"Text"},
        {-14, FW_NORMAL, L"Keys: 0   Shade: Lit   View: Perspective   Nav: Orbit"},
    };
    const int w = 420;
    const int h = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.text).toStdString());
        LogFont description;
        description.height = c.height;
        description.weight = c.weight;
        description.faceName = L"Segoe UI";
        const FontHandle font = createFontIndirect(description);
        QImage expected(w, h, QImage::Format_RGB32);
        expected.fill(QColor(20, 26, 34));
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(qtFontFor(font));
            painter.setPen(QColor(188, 200, 218));
            painter.drawText(QPoint(7, 9 + QFontMetrics(qtFontFor(font)).ascent()), QString::fromWCharArray(c.text));
        }
        for (int pass = 0; pass < 2; ++pass) {
            DrawingCanvas canvas(w, h, rgb(20, 26, 34));
            selectObject(canvas.dc, font);
            setBkMode(canvas.dc, TRANSPARENT);
            setTextColor(canvas.dc, rgb(188, 200, 218));
            ASSERT_TRUE(textOut(canvas.dc, 7, 9, c.text));
            EXPECT_EQ(countDifferencesFromImage(canvas, expected), 0u) << "pass " << pass;
        }
        deleteObject(font);
    }
}

TEST(Fonts, FacesSizesAndWeights) {
    struct Case {
        std::wstring face;
        int height;
        int weight;
        const char* family;
    };
    const Case cases[] = {
        {L"Segoe UI", -14, FW_NORMAL, "Open Sans"},
        {L"Segoe UI", -16, FW_SEMIBOLD, "Open Sans"},
        {L"", -12, FW_DONTCARE, "Open Sans"},
        {L"No Such Face Anywhere", -12, FW_BOLD, "DejaVu Sans"},
        {L"DejaVu Sans Mono", -13, FW_NORMAL, "DejaVu Sans Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QString::fromStdWString(c.face).toStdString() << " " << c.height);
        LogFont description;
        description.height = c.height;
        description.weight = c.weight;
        description.faceName = c.face;
        const FontHandle font = createFontIndirect(description);
        const QFont qt = qtFontFor(font);
        EXPECT_EQ(qt.families().value(0).toStdString(), c.family);
        EXPECT_EQ(qt.pixelSize(), -c.height);
        EXPECT_EQ(qt.weight(), c.weight == FW_DONTCARE ? QFont::Normal : QFont::Weight(c.weight));
        // The face in use is the one asked for (fontconfig must not swap in another).
        EXPECT_EQ(QFontInfo(qt).family().toStdString(), c.family);
        const DcHandle dc = openScratchDc();
        selectObject(dc, font);
        TextMetrics metrics;
        ASSERT_TRUE(getTextMetrics(dc, metrics));
        EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
        EXPECT_GE(metrics.height, -c.height);
        EXPECT_LE(metrics.height, -2 * c.height);
        EXPECT_EQ(metrics.weight, c.weight == FW_DONTCARE ? FW_NORMAL : c.weight);
        deleteDc(dc);
        deleteObject(font);
    }
    // A positive height asks for the cell height.
    LogFont cell;
    cell.height = 24;
    const FontHandle tall = createFontIndirect(cell);
    const DcHandle dc = openScratchDc();
    selectObject(dc, tall);
    TextMetrics metrics;
    getTextMetrics(dc, metrics);
    EXPECT_NEAR(metrics.height, 24, 1);
    deleteDc(dc);
    deleteObject(tall);
}

// Widths are kept per font: a text measured in one font and then in another gets each font's own
// width, and a font made after another was deleted (its table slot taken again) measures afresh.
TEST(Fonts, ATextMeasuresInEachFontItsOwnWidth) {
    const std::wstring text = L"Selected  Cube  Pos 0.00, 0.00, 0.00";
    auto makeFont = [](int height) {
        LogFont description;
        description.height = height;
        description.faceName = L"Segoe UI";
        return createFontIndirect(description);
    };
    auto widthIn = [&](FontHandle font) {
        const DcHandle dc = openScratchDc();
        selectObject(dc, font);
        TextExtent extent;
        EXPECT_TRUE(getTextExtentPoint32(dc, text, extent));
        deleteDc(dc);
        return extent.width;
    };
    const FontHandle small = makeFont(-12);
    const FontHandle large = makeFont(-24);
    const int smallWidth = widthIn(small);
    const int largeWidth = widthIn(large);
    EXPECT_EQ(smallWidth, QFontMetrics(qtFontFor(small)).horizontalAdvance(QString::fromStdWString(text)));
    EXPECT_EQ(largeWidth, QFontMetrics(qtFontFor(large)).horizontalAdvance(QString::fromStdWString(text)));
    EXPECT_GT(largeWidth, smallWidth);
    EXPECT_EQ(widthIn(small), smallWidth);
    deleteObject(large);
    const FontHandle medium = makeFont(-18);
    const int mediumWidth = widthIn(medium);
    EXPECT_EQ(mediumWidth, QFontMetrics(qtFontFor(medium)).horizontalAdvance(QString::fromStdWString(text)));
    EXPECT_LT(mediumWidth, largeWidth);
    deleteObject(small);
    deleteObject(medium);
}

TEST(Fonts, SymbolsTheMainFaceLacksComeFromTheFallbackFace) {
    LogFont description;
    description.height = -14;
    description.faceName = L"Segoe UI";
    const FontHandle font = createFontIndirect(description);
    QTextLayout layout(QString::fromUcs4(U"Ready \u25CF\u25A6\u25C7\u25F7"), qtFontFor(font));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
    EXPECT_TRUE(families.contains(QStringLiteral("Open Sans")));
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(families.size(), 2);
    deleteObject(font);
    // The stock GUI font is the UI face too.
    EXPECT_EQ(qtFontFor(getStockFont(DEFAULT_GUI_FONT)).families().value(0), QStringLiteral("Open Sans"));
    EXPECT_FALSE(getStockFont(0));
}

TEST(Fonts, MulDivRoundsHalfAwayFromZeroAndReportsOverflow) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {9, 96, 72, 12},            // points to pixels
        {5, 1, 2, 3},               // a half rounds up
        {-5, 1, 2, -3},             // and away from zero when negative
        {5, -1, 2, -3},
        {-5, -1, 2, 3},
        {7, 1, 3, 2},               // below a half rounds down
        {1, 1, 0, -1},              // no divisor
        {65536, 65536, 1, -1},      // beyond 32 bits
        {65536, 65536, 2, -1},
        {1 << 30, 4, 4, 1 << 30},   // the product may pass 32 bits when the result does not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
}  // namespace bh
