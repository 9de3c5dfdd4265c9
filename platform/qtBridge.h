// Internal to the platform layer: what the window side (windows, controls, menus) needs of the
// drawing side (device contexts, pens, brushes, fonts, bitmaps). Qt types are allowed here;
// nothing above platform/ may include this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/handles.h"

namespace bh {

// A device context that draws through a painter already active on a widget (a paint event).
// Width and height are the target's size in logical pixels. The DC starts in the default state
// (black pen, white brush, stock GUI font, black text, white background, opaque mode).
DcHandle openPainterDc(QPainter& painter, int width, int height);
// Ends such a device context: restores the painter and invalidates the handle.
void closePainterDc(DcHandle dc);

// A device context over a small scratch image: measures text and serves as the reference for
// compatible contexts and bitmaps where a window's own context is asked for outside painting.
DcHandle openScratchDc();

// The Qt font for a font handle; the stock GUI font for a null or stale handle.
QFont qtFontFor(FontHandle font);

// The colour of a solid brush; false for a null, hollow or stale brush.
bool readBrushColor(BrushHandle brush, ColorRef& outColor);

// The current text colour, background colour and background mode of a device context.
ColorRef readDcTextColor(DcHandle dc);
ColorRef readDcBkColor(DcHandle dc);
bool isDcBkTransparent(DcHandle dc);

// The image behind a bitmap handle, or null for a stale handle. Valid until the bitmap is deleted.
QImage* bitmapImage(BitmapHandle bitmap);

inline QColor qtColor(ColorRef c) { return QColor(getRValue(c), getGValue(c), getBValue(c)); }

}  // namespace bh
