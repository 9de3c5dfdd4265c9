// Icon glyphs drawn into a memory surface: colours, filled versus hollow shapes, the direction of
// arcs and the rail glyphs. Checked on a few pixels that tell the glyphs apart.
#include <gtest/gtest.h>

#include <algorithm>

#include "chrome/chromeColor.h"
#include "scene/commandIds.h"
#include "shell/iconGlyphs.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

constexpr ColorRef kBlack = rgb(0, 0, 0);

// True when a pixel within one pixel of (x, y) has the colour: pen pixels of arcs and ellipses
// may fall on either side of the exact point.
bool near(const DrawingCanvas& s, int x, int y, ColorRef colour) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (s.at(x + dx, y + dy) == colour) return true;
        }
    }
    return false;
}

TEST(IconPaint, FilledAndHollowShapes) {
    DrawingCanvas s(80, 40);
    const Rect a{10, 8, 34, 32};  // centre (22, 20)
    const Rect b{46, 8, 70, 32};  // centre (58, 20)
    drawIconGlyph(s.dc, a, kCommandAxisFree, ObjectKind::Empty, L"", false);          // free axis: a filled disc
    drawIconGlyph(s.dc, b, kCommandToggleVisibility, ObjectKind::Empty, L"", false);  // eye: hollow
    const ColorRef freeColour = rgb(180, 202, 230);
    EXPECT_EQ(s.at(22, 20 - 3), blendColor(rgb(15, 21, 30), freeColour, 0.12));  // fill
    EXPECT_TRUE(near(s, 22 - 8, 20, freeColour));                               // outline
    const ColorRef eyeColour = rgb(165, 220, 255);
    EXPECT_TRUE(near(s, 58 - 4, 20, eyeColour));   // the pupil's rim
    EXPECT_EQ(s.at(58, 20), kBlack);               // hollow inside
    EXPECT_TRUE(near(s, 50, 20, eyeColour));       // the eye's left tip
}

TEST(IconPaint, CameraRowKeepsItsColourWithAThickerPen) {
    DrawingCanvas plain(40, 40);
    DrawingCanvas selected(40, 40);
    const Rect r{6, 8, 27, 32};  // the lens reaches 4 pixels beyond the right edge
    drawIconGlyph(plain.dc, r, 0, ObjectKind::Camera, L"", false);
    drawIconGlyph(selected.dc, r, 0, ObjectKind::Camera, L"", true);
    const ColorRef camera = rgb(145, 218, 255);
    EXPECT_TRUE(near(plain, 30, 20 - 6, camera));  // the lens, outside the rectangle
    EXPECT_TRUE(near(selected, 30, 20 - 6, camera));
    // The top edge of the body: one pixel plain, two selected.
    EXPECT_EQ(plain.at(16, 15), camera);
    EXPECT_NE(plain.at(16, 16), camera);
    EXPECT_EQ(selected.at(16, 16), camera);
}

TEST(IconPaint, ArcsRunCounterClockwise) {
    DrawingCanvas s(80, 40);
    const Rect undoRect{10, 8, 34, 32};  // centre (22, 20)
    const Rect redoRect{46, 8, 70, 32};  // centre (58, 20)
    drawIconGlyph(s.dc, undoRect, kCommandUndo, ObjectKind::Empty, L"", false);
    drawIconGlyph(s.dc, redoRect, kCommandRedo, ObjectKind::Empty, L"", false);
    const ColorRef c = rgb(200, 218, 255);
    // Undo: from the left round through the bottom and the right up to the top.
    EXPECT_TRUE(near(s, 22, 30, c));
    EXPECT_TRUE(near(s, 32, 20, c));
    // Redo: from the right straight up to the top; nothing at the bottom or the left.
    EXPECT_TRUE(near(s, 65, 13, c));
    EXPECT_FALSE(near(s, 58, 30, c));
    EXPECT_FALSE(near(s, 51, 27, c));
}

TEST(IconPaint, LettersAndRailGlyphs) {
    DrawingCanvas s(80, 40);
    drawIconGlyph(s.dc, Rect{4, 4, 36, 36}, kCommandAxisX, ObjectKind::Empty, L"", false);
    // The letter X in the X axis's red (235, 78, 78), smoothed over black: inked pixels are shades
    // of that red, centred in the box, with strokes in all four quarters around the centre.
    const auto isRedShade = [](ColorRef c) {
        return getRValue(c) > getGValue(c) && getGValue(c) == getBValue(c) && getRValue(c) * 78 >= getGValue(c) * 200;
    };
    Rect inked{40, 40, 0, 0};
    int quarters[2][2] = {};
    int shades = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const ColorRef c = s.at(x, y);
            if (c == kBlack) continue;
            EXPECT_TRUE(x >= 4 && x < 36 && y >= 4 && y < 36) << x << "," << y;
            EXPECT_TRUE(isRedShade(c)) << x << "," << y;
            if (getRValue(c) < 120) continue;  // faint edge pixels do not count as strokes
            ++shades;
            ++quarters[y < 20][x < 20];
            inked = Rect{std::min(inked.left, x), std::min(inked.top, y), std::max(inked.right, x + 1),
                         std::max(inked.bottom, y + 1)};
        }
    }
    EXPECT_GT(shades, 10);
    EXPECT_NEAR((inked.left + inked.right) / 2.0, 20.0, 2.0);
    EXPECT_NEAR((inked.top + inked.bottom) / 2.0, 20.0, 2.0);
    for (const auto& row : quarters) {
        for (const int strokes : row) EXPECT_GT(strokes, 0);
    }

    const ColorRef white = rgb(255, 255, 255);
    drawRailGlyph(s.dc, Rect{44, 4, 76, 36}, kCommandRailMaterials, white);  // a filled ball of radius 10
    EXPECT_EQ(s.at(60, 14), blendColor(rgb(10, 17, 27), white, 0.14));
    EXPECT_TRUE(near(s, 60, 20, white));  // the line across it

    DrawingCanvas none(20, 20);
    drawRailGlyph(none.dc, Rect{0, 0, 20, 20}, kCommandRailHistory + 1, white);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(none.at(x, y), kBlack);
    }
}

}  // namespace
}  // namespace bh
