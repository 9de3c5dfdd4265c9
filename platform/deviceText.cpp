#include "platform/deviceText.h"

#include <QString>

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/gdiTables.h"
#include "platform/seamHooks.h"

namespace bh {
namespace {

const QString kEllipsis = QStringLiteral("...");

struct TextLine {
    int start = 0;  // offset in the whole text, for the ellipsis of the rest
    QString text;
    int width = 0;
};

QString withoutLineBreaks(QString text) {
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Greedy word wrap of one paragraph: words are separated by spaces; a line keeps as many words
// as fit, a word wider than the line stands alone (and is clipped); the spaces at a break vanish.
void wrapParagraph(const QString& text, int begin, int end, const FontRecord& font, int maxWidth,
                   std::vector<TextLine>& out) {
    int position = begin;
    bool first = true;
    while (position < end) {
        if (!first)
            while (position < end && text[position] == QLatin1Char(' ')) ++position;
        if (position >= end) break;
        first = false;
        int lineEnd = position;
        // The first word always goes on the line.
        while (lineEnd < end && text[lineEnd] == QLatin1Char(' ')) ++lineEnd;
        while (lineEnd < end && text[lineEnd] != QLatin1Char(' ')) ++lineEnd;
        int lineWidth = measureTextWidth(font, text.mid(position, lineEnd - position));
        while (lineEnd < end) {
            int next = lineEnd;
            while (next < end && text[next] == QLatin1Char(' ')) ++next;
            if (next >= end) break;
            while (next < end && text[next] != QLatin1Char(' ')) ++next;
            const int width = measureTextWidth(font, text.mid(position, next - position));
            if (width > maxWidth) break;
            lineEnd = next;
            lineWidth = width;
        }
        out.push_back({position, text.mid(position, lineEnd - position), lineWidth});
        position = lineEnd;
    }
}

void layoutLines(const QString& text, unsigned format, const FontRecord& font, int maxWidth,
                 std::vector<TextLine>& out) {
    if (format & DT_SINGLELINE) {
        const QString line = withoutLineBreaks(text);
        out.push_back({0, line, measureTextWidth(font, line)});
        return;
    }
    int begin = 0;
    while (begin <= text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), begin);
        if (end < 0) end = int(text.size());
        int contentEnd = end;
        if (contentEnd > begin && text[contentEnd - 1] == QLatin1Char('\r')) --contentEnd;
        if (contentEnd == begin) {
            out.push_back({begin, QString(), 0});
        } else if (format & DT_WORDBREAK) {
            wrapParagraph(text, begin, contentEnd, font, maxWidth, out);
        } else {
            const QString line = text.mid(begin, contentEnd - begin);
            out.push_back({begin, line, measureTextWidth(font, line)});
        }
        if (end >= text.size()) break;
        begin = end + 1;
    }
}

UBreakIterator* openCharacterBreakIterator() {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    return U_SUCCESS(status) ? breaks : nullptr;
}

// ICU's character break iterator, opened once per thread (opening one loads its rules); null
// when ICU cannot open one. Each use sets its text first.
UBreakIterator* characterBreakIterator() {
    thread_local const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(openCharacterBreakIterator(),
                                                                                       &ubrk_close);
    return breaks.get();
}

// The offsets in text where a code point begins, then the text's length: a cut at one of them
// never splits a surrogate pair.
std::vector<int> findCodePointBoundaries(const QString& text) {
    std::vector<int> cuts;
    cuts.reserve(size_t(text.size()) + 1);
    for (int i = 0; i < int(text.size()); ++i) {
        if (i == 0 || !text[i].isLowSurrogate() || !text[i - 1].isHighSurrogate()) cuts.push_back(i);
    }
    cuts.push_back(int(text.size()));
    return cuts;
}

// The offsets in text where a character begins, then the text's length: a cut at one of them
// keeps every character whole (a surrogate pair, a letter with its accents or vowel signs, an
// emoji sequence, a flag, a keycap), by Unicode's rules for extended grapheme clusters.
std::vector<int> findCharacterBoundaries(const QString& text) {
    // Below U+0300 (the combining accents) every code unit is a character of its own; names are
    // mostly such text and need no segmentation.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; })) {
        std::vector<int> cuts(size_t(text.size()) + 1);
        for (size_t i = 0; i < cuts.size(); ++i) cuts[i] = int(i);
        return cuts;
    }
    UBreakIterator* breaks = isCuttingWithoutCharacterRules() ? nullptr : characterBreakIterator();
    UErrorCode status = U_ZERO_ERROR;
    if (breaks) ubrk_setText(breaks, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    // Without ICU's rules a cut falls between code points: accents and joined emoji may come
    // apart, but no half of a surrogate pair is ever drawn.
    if (!breaks || U_FAILURE(status)) return findCodePointBoundaries(text);
    std::vector<int> cuts;
    cuts.reserve(size_t(text.size()) + 1);
    for (int32_t at = ubrk_first(breaks); at != UBRK_DONE; at = ubrk_next(breaks)) cuts.push_back(int(at));
    return cuts;
}

// The largest n in 0..most for which fits(n) holds; fits holds for 0 and for every n below one
// where it holds (a longer run of whole characters is never narrower).
template <typename Fits>
int longestFitting(int most, const Fits& fits) {
    int low = 0;
    int high = most;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The longest start of text, in whole characters, that fits maxWidth with "..." after it; the
// text itself when it fits (an empty text always does).
QString elide(const QString& text, const FontRecord& font, int maxWidth) {
    if (text.isEmpty() || measureTextWidth(font, text) <= maxWidth) return text;
    const std::vector<int> cuts = findCharacterBoundaries(text);
    const int kept = longestFitting(int(cuts.size()) - 1, [&](int n) {
        return measureTextWidth(font, text.left(cuts[size_t(n)]) + kEllipsis) <= maxWidth;
    });
    return text.left(cuts[size_t(kept)]) + kEllipsis;
}

// The start of text, "..." and its end, in whole characters, fitting maxWidth: the end takes as
// much as two thirds of the width hold (lines that begin alike mostly differ at their ends), the
// start what is left. The text itself when it fits (an empty text always does).
QString elideMiddle(const QString& text, const FontRecord& font, int maxWidth) {
    if (text.isEmpty() || measureTextWidth(font, text) <= maxWidth) return text;
    const std::vector<int> cuts = findCharacterBoundaries(text);
    const int characters = int(cuts.size()) - 1;
    const int endRoom = maxWidth * 2 / 3;
    const int endCharacters = longestFitting(characters, [&](int n) {
        return measureTextWidth(font, kEllipsis + text.mid(cuts[size_t(characters - n)])) <= endRoom;
    });
    const QString end = text.mid(cuts[size_t(characters - endCharacters)]);
    const int startCharacters = longestFitting(characters - endCharacters, [&](int n) {
        return measureTextWidth(font, text.left(cuts[size_t(n)]) + kEllipsis + end) <= maxWidth;
    });
    return text.left(cuts[size_t(startCharacters)]) + kEllipsis + end;
}

// For the test seam: r widened to take in the cell, cut to the clip and to the context's bounds
// (a context of unknown size is not cut).
void addCoveredCell(Rect& r, Rect cell, const Rect& clip, const DcRecord& dc) {
    cell.left = std::max(cell.left, clip.left);
    cell.top = std::max(cell.top, clip.top);
    cell.right = std::min(cell.right, clip.right);
    cell.bottom = std::min(cell.bottom, clip.bottom);
    if (dc.width > 0 && dc.height > 0) {
        cell.left = std::max(cell.left, 0);
        cell.top = std::max(cell.top, 0);
        cell.right = std::min(cell.right, dc.width);
        cell.bottom = std::min(cell.bottom, dc.height);
    }
    if (cell.left >= cell.right || cell.top >= cell.bottom) return;
    if (r.left >= r.right || r.top >= r.bottom) {
        r = cell;
        return;
    }
    r = Rect{std::min(r.left, cell.left), std::min(r.top, cell.top), std::max(r.right, cell.right),
             std::max(r.bottom, cell.bottom)};
}

// The left edge of a line drawn in rect with the format's horizontal alignment.
int alignedLineLeft(const Rect& rect, int lineWidth, unsigned format) {
    if (format & DT_CENTER) return rect.left + (rect.right - rect.left - lineWidth) / 2;
    if (format & DT_RIGHT) return rect.right - lineWidth;
    return rect.left;
}

// For the test seam: what one drawText call shows of its text. A single line is never counted as
// cut for its height (a centred line may overhang a short box by a pixel of its descent).
void recordDrawnLines(const DcRecord& dc, const std::wstring& text, const std::vector<TextLine>& lines,
                      const Rect& rect, unsigned format, int top, int lineHeight, bool elided) {
    DrawnTextRecord record;
    record.text = text;
    record.box = rect;
    record.cut = elided;
    const int boxWidth = rect.right - rect.left;
    int y = top;
    for (const TextLine& line : lines) {
        if (y >= rect.bottom || (lines.size() > 1 && y + lineHeight > rect.bottom)) {
            record.cut = true;
            break;
        }
        if (y != top) record.shown += L'\n';
        record.shown += line.text.toStdWString();
        if (line.width > boxWidth) record.cut = true;
        const int x = alignedLineLeft(rect, line.width, format);
        if (!line.text.isEmpty()) addCoveredCell(record.covered, Rect{x, y, x + line.width, y + lineHeight}, rect, dc);
        y += lineHeight;
    }
    recordDrawnText(std::move(record));
}

void applyTextState(DcRecord& dc, QPainter& painter, const FontRecord& font) {
    if (dc.appliedFont != dc.font.value || !isAppliedStateTrusted(dc)) {
        painter.setFont(font.font);
        dc.appliedFont = dc.font.value;
    }
    applyPainterPen(dc, painter, false, dc.textColor);
}

}  // namespace

bool getTextMetrics(DcHandle dc, TextMetrics& outMetrics) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    const FontRecord& font = resolveFont(record->font);
    const QFontMetrics& metrics = *font.metrics;
    TextMetrics result;
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    result.height = result.ascent + result.descent;
    result.internalLeading = std::max(0, result.height - font.font.pixelSize());
    result.externalLeading = std::max(0, metrics.leading());
    result.aveCharWidth = metrics.averageCharWidth();
    result.maxCharWidth = metrics.maxWidth();
    result.weight = font.font.weight();
    outMetrics = result;
    return true;
}

bool getTextExtentPoint32(DcHandle dc, const std::wstring& text, TextExtent& outExtent) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    const FontRecord& font = resolveFont(record->font);
    const QFontMetrics& metrics = *font.metrics;
    outExtent.width = measureTextWidth(font, QString::fromStdWString(text));
    outExtent.height = metrics.ascent() + metrics.descent();
    return true;
}

bool textOut(DcHandle dc, int x, int y, const std::wstring& text) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return false;
    if (text.empty()) return true;
    QPainter* painter = painterFor(*record);
    if (!painter) return true;
    const FontRecord& font = resolveFont(record->font);
    const QFontMetrics& metrics = *font.metrics;
    const QString line = QString::fromStdWString(text);
    if (record->bkMode == OPAQUE)
        painter->fillRect(QRect(x, y, measureTextWidth(font, line), metrics.ascent() + metrics.descent()),
                          QColor(getRValue(record->bkColor), getGValue(record->bkColor), getBValue(record->bkColor)));
    applyTextState(*record, *painter, font);
    drawTextLine(*painter, font, QPoint(x, y + metrics.ascent()), line);
    if (isRecordingDrawnTexts()) {
        DrawnTextRecord drawn;
        drawn.text = text;
        drawn.shown = text;
        drawn.box = Rect{x, y, x + measureTextWidth(font, line), y + metrics.ascent() + metrics.descent()};
        addCoveredCell(drawn.covered, drawn.box, drawn.box, *record);
        recordDrawnText(std::move(drawn));
    }
    return true;
}

int drawText(DcHandle dc, const std::wstring& text, Rect& rect, unsigned format) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return 0;
    const FontRecord& font = resolveFont(record->font);
    const QFontMetrics& metrics = *font.metrics;
    const int lineHeight = metrics.ascent() + metrics.descent();
    const QString all = QString::fromStdWString(text);
    const int boxWidth = rect.right - rect.left;
    const int boxHeight = rect.bottom - rect.top;

    std::vector<TextLine> lines;
    if (!all.isEmpty()) layoutLines(all, format, font, std::max(boxWidth, 0), lines);

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, line.width);
        const int height = int(lines.size()) * lineHeight;
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    if (lines.empty()) return 0;

    // The middle ellipsis cuts the one line of a single-line text. The end ellipsis goes on the
    // last line that fits whole (the first line at least), taking in whatever text did not fit
    // below it.
    bool elided = false;
    if ((format & DT_MIDDLE_ELLIPSIS) && (format & DT_SINGLELINE)) {
        TextLine& line = lines.front();
        if (line.width > boxWidth) {
            line.text = elideMiddle(line.text, font, boxWidth);
            line.width = measureTextWidth(font, line.text);
            elided = true;
        }
    } else if (format & DT_END_ELLIPSIS) {
        const size_t fitting = size_t(std::max(1, lineHeight > 0 ? boxHeight / lineHeight : 1));
        if (lines.size() > fitting) {
            TextLine& last = lines[fitting - 1];
            last.text = elide(withoutLineBreaks(all.mid(last.start)), font, boxWidth);
            last.width = measureTextWidth(font, last.text);
            lines.resize(fitting);
            elided = true;
        } else if (lines.back().width > boxWidth) {
            TextLine& last = lines.back();
            last.text = elide(last.text, font, boxWidth);
            last.width = measureTextWidth(font, last.text);
            elided = true;
        }
    }

    int top = rect.top;
    // Vertical centring applies to a single line only.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) top = rect.top + (boxHeight - lineHeight) / 2;
    const int drawnHeight = int(lines.size()) * lineHeight;
    const int result = (top - rect.top) + drawnHeight;
    if (isRecordingDrawnTexts()) recordDrawnLines(*record, text, lines, rect, format, top, lineHeight, elided);

    QPainter* painter = painterFor(*record);
    if (!painter) return result;
    applyTextState(*record, *painter, font);
    painter->save();
    painter->setClipRect(QRect(rect.left, rect.top, std::max(boxWidth, 0), std::max(boxHeight, 0)), Qt::IntersectClip);
    const QColor background(getRValue(record->bkColor), getGValue(record->bkColor), getBValue(record->bkColor));
    int y = top;
    for (const TextLine& line : lines) {
        if (y >= rect.bottom) break;
        const int x = alignedLineLeft(rect, line.width, format);
        if (record->bkMode == OPAQUE && line.width > 0) painter->fillRect(QRect(x, y, line.width, lineHeight), background);
        if (!line.text.isEmpty()) drawTextLine(*painter, font, QPoint(x, y + metrics.ascent()), line.text);
        y += lineHeight;
    }
    painter->restore();
    return result;
}

std::wstring cutTextLine(DcHandle dc, const std::wstring& text, int maxWidth, unsigned format) {
    DcRecord* record = dcTable().find(dc.value);
    if (!record) return L"";
    const FontRecord& font = resolveFont(record->font);
    const QString line = withoutLineBreaks(QString::fromStdWString(text));
    if (format & DT_MIDDLE_ELLIPSIS) return elideMiddle(line, font, maxWidth).toStdWString();
    if (format & DT_END_ELLIPSIS) return elide(line, font, maxWidth).toStdWString();
    return line.toStdWString();
}

}  // namespace bh
