// The chrome's shapes drawn into a memory surface: gradients row by row, rounded panels with
// their borders, glows and key diamonds.
#include <gtest/gtest.h>

#include "chrome/chromeColor.h"
#include "chrome/chromeShapes.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

TEST(ChromeColour, BlendAndDarkenTruncate) {
    EXPECT_EQ(blendColor(rgb(24, 29, 38), rgb(22, 82, 160), 0.08), rgb(23, 33, 47));
    EXPECT_EQ(blendColor(rgb(10, 20, 30), rgb(10, 20, 30), 0.5), rgb(10, 20, 30));
    EXPECT_EQ(blendColor(rgb(0, 255, 100), rgb(255, 0, 100), 1.0), rgb(255, 0, 100));
    EXPECT_EQ(darkenColor(rgb(49, 132, 255), 0.35), rgb(31, 85, 165));
    EXPECT_EQ(darkenColor(rgb(34, 110, 205), 0.25), rgb(25, 82, 153));
}

TEST(ChromeShapes, GradientFillsRowByRow) {
    DrawingCanvas s(12, 8);
    const ColorRef top = rgb(0, 100, 200);
    const ColorRef bottom = rgb(200, 100, 0);
    fillVerticalGradient(s.dc, Rect{2, 2, 10, 6}, top, bottom);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.at(2, 2 + i), blendColor(top, bottom, i / 4.0)) << i;
        EXPECT_EQ(s.at(9, 2 + i), blendColor(top, bottom, i / 4.0)) << i;
    }
    EXPECT_EQ(s.at(1, 3), rgb(0, 0, 0));   // nothing left of the rectangle
    EXPECT_EQ(s.at(10, 3), rgb(0, 0, 0));  // right edge exclusive
    EXPECT_EQ(s.at(5, 6), rgb(0, 0, 0));   // bottom edge exclusive

    // A rectangle without height still gets its one row.
    fillVerticalGradient(s.dc, Rect{0, 7, 4, 7}, top, bottom);
    EXPECT_EQ(s.at(0, 7), top);
}

TEST(ChromeShapes, RoundedPanelHasFillBorderAndRoundCorners) {
    DrawingCanvas s(40, 30);
    fillRoundRect(s.dc, Rect{5, 5, 35, 25}, rgb(13, 20, 31), rgb(31, 45, 64), 10);
    EXPECT_EQ(s.at(20, 15), rgb(13, 20, 31));
    EXPECT_EQ(s.at(20, 5), rgb(31, 45, 64));   // top border
    EXPECT_EQ(s.at(34, 15), rgb(31, 45, 64));  // right border, inside the exclusive edge
    EXPECT_EQ(s.at(5, 5), rgb(0, 0, 0));       // the corner is cut away
    EXPECT_EQ(s.at(35, 15), rgb(0, 0, 0));
}

TEST(ChromeShapes, GlowIsMostTintedAtItsRim) {
    DrawingCanvas s(200, 200, rgb(24, 29, 38));
    const ColorRef colour = rgb(22, 82, 160);
    drawGlow(s.dc, 100, 100, 80, colour);
    EXPECT_EQ(s.at(100, 100), blendColor(rgb(24, 29, 38), colour, 0.08));  // innermost disc
    EXPECT_EQ(s.at(100 + 80, 100), blendColor(rgb(24, 29, 38), colour, 0.12));  // radius 85
    EXPECT_EQ(s.at(100 + 90, 100), rgb(24, 29, 38));                       // beyond the glow
}

TEST(ChromeShapes, KeyDiamondOutlineShowsSelection) {
    DrawingCanvas s(30, 20);
    const ColorRef blue = rgb(49, 132, 255);
    drawKeyDiamond(s.dc, 8, 10, blue, false);
    drawKeyDiamond(s.dc, 22, 10, blue, true);
    EXPECT_EQ(s.at(8, 10), blue);
    EXPECT_EQ(s.at(8, 5), darkenColor(blue, 0.35));  // top corner: the outline
    EXPECT_EQ(s.at(22, 5), rgb(255, 255, 255));
    EXPECT_EQ(s.at(8 + 5, 5), rgb(0, 0, 0));         // outside the diamond
}

// A context that is gone (its canvas released) or never was draws nothing, and a live canvas
// drawn beside it is left exactly as it was.
TEST(ChromeShapes, StaleContextDrawsNothing) {
    DrawingCanvas live(20, 20);
    DcHandle stale;
    {
        DrawingCanvas gone(20, 20);
        stale = gone.dc;
    }
    const ColorRef white = rgb(255, 255, 255);
    for (const DcHandle dc : {stale, DcHandle{12345}, DcHandle{}}) {
        fillVerticalGradient(dc, Rect{0, 0, 10, 10}, white, white);
        fillRoundRect(dc, Rect{0, 0, 10, 10}, white, white, 4);
        drawGlow(dc, 5, 5, 10, white);
        drawKeyDiamond(dc, 5, 5, white, true);
    }
    EXPECT_EQ(live.count(rgb(0, 0, 0)), 20 * 20);
    // The same calls on the live canvas do draw: the calls above were refused, not empty.
    drawKeyDiamond(live.dc, 10, 10, white, true);
    EXPECT_LT(live.count(rgb(0, 0, 0)), 20 * 20);
}

}  // namespace
}  // namespace bh
