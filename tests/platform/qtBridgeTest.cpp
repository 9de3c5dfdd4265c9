// The contract the window side codes against: device contexts over a painter someone else
// began, the scratch context, and the read-backs of fonts, brushes, colours and bitmaps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "platform/qtBridge.h"

namespace bh {
namespace {

TEST(QtBridge, PainterDcDrawsThroughThePainterAndRestoresItOnClose) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green));
    const DcHandle dc = openPainterDc(painter, 20, 10);
    ASSERT_TRUE(isDc(dc));
    // The default state: white brush, black pen.
    EXPECT_TRUE(rectangle(dc, 2, 2, 8, 8));
    BrushHandle red = createSolidBrush(rgb(255, 0, 0));
    EXPECT_TRUE(fillRect(dc, Rect{10, 1, 13, 4}, red));
    closePainterDc(dc);
    EXPECT_FALSE(isDc(dc));
    // The painter is handed back as it was given.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    painter.end();
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));        // black outline
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));  // white fill
    EXPECT_EQ(image.pixel(8, 8), qRgb(0, 0, 0));        // outside: right/bottom exclusive
    EXPECT_EQ(image.pixel(7, 4), qRgb(0, 0, 0));        // the outline's last column
    EXPECT_EQ(image.pixel(12, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(13, 3), qRgb(0, 0, 0));
    // Drawing on the closed context does nothing and says so.
    EXPECT_FALSE(lineTo(dc, 5, 5));
    deleteObject(red);
}

TEST(QtBridge, PainterDcKeepsItsOwnStateWhenTheWindowUsesThePainterBetweenCalls) {
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const DcHandle dc = openPainterDc(painter, 30, 10);
    const BrushHandle red = createSolidBrush(rgb(255, 0, 0));
    selectObject(dc, red);
    selectObject(dc, getStockPen(NULL_PEN));
    const Point first[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    polygon(dc, first, 4);
    // The window draws something of its own with the same painter.
    painter.setBrush(Qt::blue);
    painter.setPen(Qt::green);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 30));
    const Point second[] = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    polygon(dc, second, 4);
    setTextColor(dc, rgb(255, 255, 255));
    setBkMode(dc, TRANSPARENT);
    TextExtent before;
    getTextExtentPoint32(dc, L"x", before);
    textOut(dc, 21, 0, L"x");
    closePainterDc(dc);
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(15, 5), qRgb(255, 0, 0));
    // The text used the context's font and colour, not the painter's: small and white-ish.
    bool green = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 30; ++x) green = green || qGreen(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 40;
    EXPECT_FALSE(green);
    deleteObject(red);
}

TEST(QtBridge, ScratchDcMeasuresTextAndServesAsReference) {
    const DcHandle scratch = openScratchDc();
    ASSERT_TRUE(isDc(scratch));
    TextExtent extent;
    ASSERT_TRUE(getTextExtentPoint32(scratch, L"Brimholt", extent));
    EXPECT_GT(extent.width, 20);
    EXPECT_GT(extent.height, 8);
    // Drawing on it is harmless.
    EXPECT_TRUE(ellipse(scratch, 0, 0, 10, 10));
    const DcHandle memory = createCompatibleDc(scratch);
    const BitmapHandle bitmap = createCompatibleBitmap(scratch, 4, 4);
    EXPECT_TRUE(bitmap);
    EXPECT_TRUE(selectObject(memory, bitmap));
    EXPECT_TRUE(deleteDc(memory));
    EXPECT_TRUE(deleteObject(bitmap));
    closePainterDc(scratch);  // not a painter context: left alone
    EXPECT_TRUE(isDc(scratch));
    EXPECT_TRUE(deleteDc(scratch));
}

TEST(QtBridge, FontsBrushesAndColoursReadBack) {
    LogFont description;
    description.height = -16;
    description.weight = FW_SEMIBOLD;
    description.faceName = L"Segoe UI";
    const FontHandle font = createFontIndirect(description);
    const QFont qt = qtFontFor(font);
    EXPECT_EQ(qt.pixelSize(), 16);
    EXPECT_EQ(qt.weight(), QFont::DemiBold);
    EXPECT_EQ(qt.families().value(0), QStringLiteral("Open Sans"));
    // A stale or null font reads as the stock GUI font.
    deleteObject(font);
    EXPECT_EQ(qtFontFor(font), qtFontFor(getStockFont(DEFAULT_GUI_FONT)));
    EXPECT_EQ(qtFontFor(FontHandle{}), qtFontFor(getStockFont(DEFAULT_GUI_FONT)));

    ColorRef color = 0;
    const BrushHandle brush = createSolidBrush(rgb(1, 2, 3));
    EXPECT_TRUE(readBrushColor(brush, color));
    EXPECT_EQ(color, rgb(1, 2, 3));
    EXPECT_FALSE(readBrushColor(getStockBrush(NULL_BRUSH), color));
    deleteObject(brush);
    EXPECT_FALSE(readBrushColor(brush, color));
    EXPECT_TRUE(readBrushColor(getStockBrush(WHITE_BRUSH), color));
    EXPECT_EQ(color, rgb(255, 255, 255));

    const DcHandle dc = openScratchDc();
    EXPECT_EQ(readDcTextColor(dc), rgb(0, 0, 0));
    EXPECT_EQ(readDcBkColor(dc), rgb(255, 255, 255));
    EXPECT_FALSE(isDcBkTransparent(dc));
    setTextColor(dc, rgb(10, 20, 30));
    setBkColor(dc, rgb(40, 50, 60));
    EXPECT_EQ(setBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(readDcTextColor(dc), rgb(10, 20, 30));
    EXPECT_EQ(readDcBkColor(dc), rgb(40, 50, 60));
    EXPECT_TRUE(isDcBkTransparent(dc));
    deleteDc(dc);
    EXPECT_FALSE(isDcBkTransparent(dc));
}

TEST(QtBridge, BitmapImageCanBePaintedWhileSelected) {
    const DcHandle dc = createCompatibleDc(DcHandle{});
    const BitmapHandle bitmap = createCompatibleBitmap(dc, 8, 8);
    const BitmapHandle old = selectObject(dc, bitmap);
    const BrushHandle blue = createSolidBrush(rgb(0, 0, 255));
    fillRect(dc, Rect{0, 0, 8, 8}, blue);  // our own painter is now active on the image
    QImage* image = bitmapImage(bitmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(8, 8));
    EXPECT_EQ(image->pixel(3, 3), qRgb(0, 0, 255));
    {
        QPainter other(image);
        ASSERT_TRUE(other.isActive());
        other.fillRect(0, 0, 2, 2, Qt::red);
    }
    // And our context draws on afterwards.
    EXPECT_TRUE(setPixel(dc, 7, 7, rgb(0, 255, 0)) != 0xFFFFFFFFu);
    EXPECT_EQ(image->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image->pixel(7, 7), qRgb(0, 255, 0));
    selectObject(dc, old);
    deleteObject(bitmap);
    EXPECT_EQ(bitmapImage(bitmap), nullptr);
    EXPECT_EQ(bitmapImage(BitmapHandle{}), nullptr);
    deleteObject(blue);
    deleteDc(dc);
}

}  // namespace
}  // namespace bh
