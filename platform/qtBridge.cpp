/*
 * Gives the window side read access to the drawing side's handle tables. Painter and scratch
 * device contexts become records added to the DC table, and colour, mode, font and bitmap lookups
 * go through the brush, DC and bitmap tables, answering with a default or false when a handle is
 * not found.
 */
#include "platform/qtBridge.h"

#include "platform/deviceContext.h"
#include "platform/gdiTables.h"

namespace bh {

DcHandle openPainterDc(QPainter& painter, int width, int height) {
    // The saved state is what closing the context restores, so the render hints set next stay
    // local to this context: aliased shapes, smoothed text.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    DcRecord record;
    record.kind = DcKind::Painter;
    record.externalPainter = &painter;
    // Negative sizes are clamped to zero, so a collapsed widget gives an empty target rather than
    // a negative one.
    record.width = std::max(width, 0);
    record.height = std::max(height, 0);
    return addDc(std::move(record));
}

void closePainterDc(DcHandle dc) {
    DcRecord* record = dcTable().find(dc.value);
    // Only painter contexts are ended here; a stale handle or a context of another kind is left
    // alone.
    if (!record || record->kind != DcKind::Painter) return;
    deleteDc(dc);
}

DcHandle openScratchDc() {
    DcRecord record;
    record.kind = DcKind::Scratch;
    return addDc(std::move(record));
}

QFont qtFontFor(FontHandle font) { return resolveFont(font).font; }

bool readBrushColor(BrushHandle brush, ColorRef& outColor) {
    const BrushRecord* record = brushTable().find(brush.value);
    if (!record || record->hollow) return false;
    outColor = record->color;
    return true;
}

ColorRef readDcTextColor(DcHandle dc) {
    const DcRecord* record = dcTable().find(dc.value);
    return record ? record->textColor : 0x000000;
}

ColorRef readDcBkColor(DcHandle dc) {
    const DcRecord* record = dcTable().find(dc.value);
    return record ? record->bkColor : 0xFFFFFF;
}

bool isDcBkTransparent(DcHandle dc) {
    const DcRecord* record = dcTable().find(dc.value);
    return record && record->bkMode == TRANSPARENT;
}

QImage* bitmapImage(BitmapHandle bitmap) {
    BitmapRecord* record = bitmapTable().find(bitmap.value);
    if (!record || record->stock) return nullptr;
    // Whoever asks may paint on the image, which needs it free of our own painter.
    suspendPaintersOn(bitmap);
    return &record->image;
}

}  // namespace bh
