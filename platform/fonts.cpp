/*
 * Turns LogFont descriptions into Qt fonts, kept in a process-wide table of FontRecords. Each
 * record holds its metrics and per-text caches of widths and shaped glyph runs, which the
 * measuring and drawing calls fill. A null or deleted handle resolves to the stock GUI font, which
 * is made on first use and which deleteObject refuses to remove. Face names map to a main face
 * backed by a fallback face, and setupPlatformFonts installs the same mapping as a Qt substitution
 * and makes the stock font the application default. mulDiv does the rounding integer scaling used
 * for heights.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdiObjects.h"
#include "platform/gdiTables.h"
#include "platform/seamHooks.h"

namespace bh {

// A function-local static, built on the first call.
ObjectTable<FontRecord>& fontTable() {
    static ObjectTable<FontRecord> table;
    return table;
}

namespace {

const QString kMainFace = QStringLiteral("Open Sans");
const QString kFallbackFace = QStringLiteral("DejaVu Sans");
// The stock GUI font: the UI face at a small size.
constexpr int kStockFontHeight = -12;
// Size used for a LogFont height of 0.
constexpr int kDefaultEmPixels = 12;

bool isInstalledFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QStringList familiesFor(const std::wstring& faceName) {
    // The stock face name, an empty name and the main face all give the main face, then the
    // fallback. Another installed face comes first, with the fallback behind it. An unknown face
    // gets only the fallback.
    const QString face = QString::fromStdWString(faceName).trimmed();
    if (face.isEmpty() || face.compare(QStringLiteral("Segoe UI"), Qt::CaseInsensitive) == 0 ||
        face.compare(kMainFace, Qt::CaseInsensitive) == 0)
        return {kMainFace, kFallbackFace};
    if (isInstalledFamily(face)) return {face, kFallbackFace};
    return {kFallbackFace};
}

QFont makeQtFont(const LogFont& description) {
    QFont font;
    font.setFamilies(familiesFor(description.faceName));
    // FW_DONTCARE becomes normal. Other weights are clamped into 100 to 900 (1000 gives 900) and
    // cast straight to QFont::Weight.
    int weight = description.weight == FW_DONTCARE ? FW_NORMAL : description.weight;
    weight = std::clamp(weight, 100, 900);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    // Text is the one thing drawn smoothed; shapes are not.
    font.setStyleStrategy(QFont::PreferAntialias);
    // A negative height is the em size: -12 gives 12 pixels, kept within 1 to 2000.
    if (description.height < 0) {
        font.setPixelSize(std::clamp(-description.height, 1, 2000));
    } else if (description.height == 0) {
        font.setPixelSize(kDefaultEmPixels);
    } else {
        // A positive height is the cell height (ascent + descent): scale the em size to it.
        QFont probe = font;
        // Measures the cell at a 100-pixel em and scales. If that cell is 136, a height of 17
        // gives round(1700/136) = 13 (12.5 rounds up). A zero cell uses the height as the em size.
        probe.setPixelSize(100);
        const int cell = QFontMetrics(probe).height();
        const int em = cell > 0 ? int(std::lround(description.height * 100.0 / cell)) : description.height;
        font.setPixelSize(std::clamp(em, 1, 2000));
    }
    return font;
}

FontHandle addFont(const LogFont& description, bool stock) {
    FontRecord record;
    record.description = description;
    record.font = makeQtFont(description);
    record.metrics = std::make_shared<QFontMetrics>(record.font);
    record.stock = stock;
    return FontHandle{fontTable().add(std::move(record))};
}

FontHandle stockGuiFont() {
    // Made once, on the first call, and marked stock so it cannot be deleted.
    static const FontHandle font = [] {
        LogFont description;
        description.height = kStockFontHeight;
        description.weight = FW_NORMAL;
        description.faceName = L"Segoe UI";
        return addFont(description, true);
    }();
    return font;
}

}  // namespace

FontHandle defaultFont() { return stockGuiFont(); }

FontRecord& resolveFont(FontHandle font) {
    if (FontRecord* record = fontTable().find(font.value)) return *record;
    // A null, stale or deleted handle falls back to the stock font.
    return *fontTable().find(stockGuiFont().value);
}

int measureTextWidth(const FontRecord& font, const QString& text) {
    // In tests a scripted measure replaces Qt's, and the cache is not used.
    if (const auto* measure = testTextMeasure()) return (*measure)(text.toStdWString());
    QHash<QString, int>& widths = *font.widths;
    if (const auto found = widths.constFind(text); found != widths.constEnd()) return *found;
    // Enough for every label of a paint; texts measured once (a word wrap's trial lines, an
    // ellipsis's search) come and go with the rest when it fills.
    constexpr qsizetype kMaxKeptWidths = 1024;
    // The cache is cleared whole when full, not trimmed entry by entry.
    if (widths.size() >= kMaxKeptWidths) widths.clear();
    const int width = font.metrics->horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

void drawTextLine(QPainter& painter, const FontRecord& font, QPoint baseline, const QString& text) {
    QHash<QString, ShapedLine>& lines = *font.shapedLines;
    auto found = lines.constFind(text);
    // The first draw of a text lays it out as one line and keeps its glyph runs and ascent; later
    // draws reuse them.
    if (found == lines.constEnd()) {
        constexpr qsizetype kMaxKeptLines = 1024;
        if (lines.size() >= kMaxKeptLines) lines.clear();
        QTextLayout layout(text, font.font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        ShapedLine shaped;
        shaped.runs = layout.glyphRuns();
        shaped.baseline = line.ascent();
        found = lines.insert(text, shaped);
    }
    // The runs are placed from the line's top, so the origin is moved up by the ascent to put the
    // baseline on the given point.
    const QPointF origin(baseline.x(), baseline.y() - found->baseline);
    for (const QGlyphRun& run : found->runs) painter.drawGlyphRun(origin, run);
}

FontHandle createFontIndirect(const LogFont& logFont) { return addFont(logFont, false); }

FontHandle getStockFont(int id) { return id == DEFAULT_GUI_FONT ? stockGuiFont() : FontHandle{}; }

bool deleteObject(FontHandle font) {
    const FontRecord* record = fontTable().find(font.value);
    // Null, stale and stock fonts are refused.
    if (!record || record->stock) return false;
    return fontTable().remove(font.value);
}

void setupPlatformFonts() {
    // Qt widgets that ask for the stock face name get the main face, backed by the fallback.
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), {kMainFace, kFallbackFace});
    QGuiApplication::setFont(resolveFont(stockGuiFont()).font);
}

int mulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // mulDiv(10, 3, 4): the product is 30, the quotient 7 and the remainder 2. Twice 2 is at least
    // 4, so the result is 8. mulDiv(-10, 3, 4) gives -8 the same way.
    std::int64_t quotient = product / denominator;
    const std::int64_t remainder = product % denominator;
    // Round half away from zero: compare twice the remainder with the divisor, both as magnitudes.
    const std::int64_t twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    if (twiceRemainder >= divisor) quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    // A result outside 32 bits gives -1, the same value as a zero denominator.
    if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
    return static_cast<int>(quotient);
}

}  // namespace bh
