// The modal dialog: its size and placement rules, and (with real windows) the answers it gives.
#include <gtest/gtest.h>

#include <string>

#include "shell/modalDialog.h"
#include "tests/shell/rectPrinting.h"

namespace bh {
namespace {

TEST(ModalDialogGeometry, SizeByMessageLengthAndTitle) {
    struct Case {
        std::wstring title;
        std::size_t messageLength;
        int width, height;
    };
    const Case cases[] = {
        {L"Unsaved changes", 420, 520, 248},
        {L"Unsaved changes", 421, 720, 430},
        {L"Brimholt Studio - Phase 65.5.1", 10, 720, 430},
        {L"brimholt studio", 10, 520, 248},  // the test is case-sensitive
        {L"", 0, 520, 248},
    };
    for (const Case& c : cases) {
        const DialogSize size = chooseDialogSize(c.title, std::wstring(c.messageLength, L'x'));
        EXPECT_EQ(size.width, c.width) << c.messageLength;
        EXPECT_EQ(size.height, c.height) << c.messageLength;
    }
}

TEST(ModalDialogGeometry, CentredOverTheMainWindowNeverBeyondItsCorner) {
    struct Case {
        Rect main;
        DialogSize size;
        Point expected;
    };
    const Case cases[] = {
        {Rect{100, 50, 1600, 910}, {520, 248}, Point{590, 356}},
        {Rect{0, 0, 1501, 861}, {520, 248}, Point{490, 306}},   // halves round toward zero
        {Rect{200, 120, 600, 300}, {520, 248}, Point{200, 120}},  // smaller than the dialog
        {Rect{-300, -40, 500, 400}, {720, 430}, Point{-260, -35}},
    };
    for (const Case& c : cases) {
        const Point p = computeDialogPosition(c.main, c.size);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(ModalDialogGeometry, ControlsForOneAndTwoButtons) {
    const DialogControlRects two = computeDialogControlRects(520, 248, true);
    EXPECT_EQ(two.title, (Rect{34, 22, 486, 52}));
    EXPECT_EQ(two.message, (Rect{34, 66, 486, 176}));
    // The first button is the right-hand one.
    EXPECT_EQ(two.secondButton, (Rect{94, 194, 284, 230}));
    EXPECT_EQ(two.firstButton, (Rect{296, 194, 486, 230}));

    const DialogControlRects one = computeDialogControlRects(720, 430, false);
    EXPECT_EQ(one.firstButton, (Rect{522, 376, 686, 412}));  // 34 from the right edge
    EXPECT_EQ(one.secondButton, Rect{});

    // A client area below 320 x 220 is laid out as 320 x 220.
    const DialogControlRects tiny = computeDialogControlRects(100, 50, true);
    const DialogControlRects floor = computeDialogControlRects(320, 220, true);
    EXPECT_EQ(tiny.firstButton, floor.firstButton);
    EXPECT_EQ(tiny.message, (Rect{34, 66, 286, 154}));  // height max(220 - 138, 88)
}

}  // namespace
}  // namespace bh
