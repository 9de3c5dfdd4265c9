// Internal to the platform layer: the tables behind the drawing handles (pens, brushes, fonts,
// bitmaps, device contexts) and the helpers the drawing sources share. Qt types are allowed
// here; nothing above platform/ may include this header.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/fonts.h"
#include "platform/handles.h"

namespace bh {

// A table of records addressed by handle values: the low 32 bits are the slot index plus one,
// the high 32 bits the slot's generation, so a handle of a freed slot never matches again.
// Records live in a deque, so a pointer stays valid until its own record is removed.
template <typename Record>
struct ObjectTable {
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        Record record;
    };
    std::deque<Slot> entries;
    std::vector<std::uint32_t> freeEntries;

    std::uint64_t add(Record record) {
        std::uint32_t index = 0;
        if (!freeEntries.empty()) {
            index = freeEntries.back();
            freeEntries.pop_back();
        } else {
            index = static_cast<std::uint32_t>(entries.size());
            entries.emplace_back();
        }
        Slot& slot = entries[index];
        slot.used = true;
        slot.record = std::move(record);
        return (std::uint64_t(slot.generation) << 32) | (std::uint64_t(index) + 1);
    }

    Record* find(std::uint64_t value) {
        const std::uint64_t low = value & 0xFFFFFFFFu;
        if (low == 0 || low > entries.size()) return nullptr;
        Slot& slot = entries[low - 1];
        if (!slot.used || slot.generation != std::uint32_t(value >> 32)) return nullptr;
        return &slot.record;
    }

    bool remove(std::uint64_t value) {
        if (!find(value)) return false;
        const std::uint32_t index = std::uint32_t((value & 0xFFFFFFFFu) - 1);
        Slot& slot = entries[index];
        slot.used = false;
        // Release what the record owns now, not when the slot is reused.
        Record released;
        std::swap(released, slot.record);
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        freeEntries.push_back(index);
        return true;
    }

    template <typename Visit>
    void forEach(Visit visit) {
        for (Slot& slot : entries)
            if (slot.used) visit(slot.record);
    }
};

struct PenRecord {
    int style = 0;  // PS_SOLID, PS_DOT or PS_NULL
    int width = 1;
    ColorRef color = 0;
    bool stock = false;
};

struct BrushRecord {
    bool hollow = false;
    ColorRef color = 0;
    bool stock = false;
};

// A line of text shaped in a font: its glyphs (one run per font that has them) placed with the
// baseline at y = baseline.
struct ShapedLine {
    QList<QGlyphRun> runs;
    qreal baseline = 0;
};

struct FontRecord {
    LogFont description;
    QFont font;
    std::shared_ptr<QFontMetrics> metrics;  // made with the font; shared so records stay movable
    // The widths of texts measured in this font (measureTextWidth) and the glyphs of lines drawn
    // in it (drawTextLine); shared like the metrics.
    std::shared_ptr<QHash<QString, int>> widths = std::make_shared<QHash<QString, int>>();
    std::shared_ptr<QHash<QString, ShapedLine>> shapedLines = std::make_shared<QHash<QString, ShapedLine>>();
    bool stock = false;
};

struct BitmapRecord {
    std::unique_ptr<std::uint32_t[]> pixels;  // owned storage the image wraps (stable address)
    QImage image;                             // Format_RGB32 over pixels
    bool isDib = false;                       // the caller may write any top byte
    bool stock = false;                       // the placeholder of fresh memory contexts
    DcHandle selectedInto;                    // the memory context holding it, if any
};

enum class DcKind {
    Memory,   // draws into its selected bitmap
    Painter,  // draws through a painter someone else began (a paint event)
    Scratch,  // draws nothing; measures text
};

// Everything a device context holds, in one record.
struct DcRecord {
    DcKind kind = DcKind::Memory;
    QPainter* externalPainter = nullptr;      // Painter kind
    std::unique_ptr<QPainter> ownPainter;     // Memory kind, begun lazily on the bitmap
    int width = 0;                            // drawing bounds (the bitmap or the target)
    int height = 0;

    PenHandle pen;
    BrushHandle brush;
    FontHandle font;
    BitmapHandle bitmap;
    ColorRef textColor = 0x000000;
    ColorRef bkColor = 0xFFFFFF;
    int bkMode = 2;  // OPAQUE
    int polyFillMode = 1;  // ALTERNATE
    int stretchMode = 3;  // COLORONCOLOR
    Point currentPosition;
    long long dotPhase = 0;  // where a dotted pen's pattern continues on the next lineTo

    // What was last handed to the painter, so unchanged state is not set again.
    std::uint64_t appliedPenKey = ~std::uint64_t(0);
    std::uint64_t appliedBrushKey = ~std::uint64_t(0);
    std::uint64_t appliedFont = ~std::uint64_t(0);

    // The pixels of the selected bitmap as directPixelsFor found them, and for which bitmap.
    std::uint64_t pixelsOfBitmap = 0;
    std::uint32_t* pixels = nullptr;
    std::size_t pixelStride = 0;
};

ObjectTable<PenRecord>& penTable();
ObjectTable<BrushRecord>& brushTable();
ObjectTable<FontRecord>& fontTable();
ObjectTable<BitmapRecord>& bitmapTable();
ObjectTable<DcRecord>& dcTable();

// The records behind handles; a stale handle falls back to the stock default of its kind
// (black pen, white brush, GUI font), so drawing with a deleted object stays harmless.
const PenRecord& resolvePen(PenHandle pen);
const BrushRecord& resolveBrush(BrushHandle brush);
FontRecord& resolveFont(FontHandle font);

// The width of a line of text in the font: horizontalAdvance of its metrics, kept per font and
// text. The viewport measures and draws the same few labels on every paint, and shaping a text
// costs microseconds where a look-up costs nanoseconds. The kept widths are bounded.
int measureTextWidth(const FontRecord& font, const QString& text);

// Draws one line of text with its baseline at the point, as QPainter::drawText does, from glyphs
// shaped once per font and text: the viewport draws the same labels on every paint, and their
// shaping cost more than their pixels. Kept lines are bounded like the widths.
void drawTextLine(QPainter& painter, const FontRecord& font, QPoint baseline, const QString& text);

// The stock handles a fresh context starts with.
PenHandle defaultPen();
BrushHandle defaultBrush();
FontHandle defaultFont();
BitmapHandle placeholderBitmap();

// Ends the painter a memory context holds on its bitmap (it is begun again when needed).
void suspendPainter(DcRecord& dc);
// Ends every painter active on a bitmap, so that someone else may paint on its image.
void suspendPaintersOn(BitmapHandle bitmap);

// The painter that draws for a context (begun on its bitmap when needed), or null when the
// context has nothing to draw on.
QPainter* painterFor(DcRecord& dc);
// The image a memory context draws into, for writing pixels directly; null for other kinds.
QImage* directImageFor(DcRecord& dc);
// The pixels of that image (one uint32 each, stride of them to a row); bits is null when there is
// no such image. Found once per selected bitmap and kept in the context: the pixels of a bitmap
// stay where they are from its creation to its deletion (it wraps its own storage), and every
// primitive of a paint asks for them, thousands of polygons and lines.
struct DirectPixels {
    std::uint32_t* bits = nullptr;
    std::size_t stride = 0;
};
DirectPixels directPixelsFor(DcRecord& dc);
// True when the painter still holds what was last handed to it (a memory context's own painter).
bool isAppliedStateTrusted(const DcRecord& dc);
// Hands a pen colour (cosmetic, 1 pixel) or no pen to the painter, unless it already has it.
void applyPainterPen(DcRecord& dc, QPainter& painter, bool none, ColorRef color);
// Hands a solid brush colour or no brush to the painter, unless it already has it.
void applyPainterBrush(DcRecord& dc, QPainter& painter, bool none, ColorRef color);

// Makes a context record of the given kind with the default state and adds it.
DcHandle addDc(DcRecord record);

}  // namespace bh
