// The modal dialog: its size and placement rules, and (with real windows) the answers it gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chrome/chromeColor.h"
#include "chrome/modalDialog.h"
#include "platform/messageLoop.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "scene/commandIds.h"
#include "tests/shell/rectPrinting.h"
#include "tests/shell/shellFixtures.h"

namespace bh {
namespace {

// Short messages get 520 x 248 up to 420 characters, and 421 already gives 720 x 430. The third
// case's title gets the large size with only 10 characters, while the same words in lower case
// stay small. An empty title and message fall to the small size.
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
        // The message is only repeated 'x', so its length alone can choose the size.
        const DialogSize size = chooseDialogSize(c.title, std::wstring(c.messageLength, L'x'));
        EXPECT_EQ(size.width, c.width) << c.messageLength;
        EXPECT_EQ(size.height, c.height) << c.messageLength;
    }
}

// x is main.left + (main width - dialog width) / 2, and y is found the same way from the top and
// height. The first case gives 100 + (1500 - 520) / 2 = 590. The second gives 981 / 2 = 490. In
// the third, the main window is 400 wide, so 200 + (400 - 520) / 2 = 140, which is clamped up to
// the corner at 200. The fourth case shows that negative main coordinates are kept as they are:
// -300 + 40 = -260.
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

// Both layouts keep a 34-pixel side margin and 18 pixels below the buttons. At 520 x 248, each
// button is 190 wide with a 12-pixel gap between them, and the bottom edge sits at 248 - 18 = 230.
TEST(ModalDialogGeometry, ControlsForOneAndTwoButtons) {
    const DialogControlRects two = computeDialogControlRects(520, 248, true);
    EXPECT_EQ(two.title, (Rect{34, 22, 486, 52}));
    EXPECT_EQ(two.message, (Rect{34, 66, 486, 176}));
    // The first button is the right-hand one.
    EXPECT_EQ(two.secondButton, (Rect{94, 194, 284, 230}));
    EXPECT_EQ(two.firstButton, (Rect{296, 194, 486, 230}));

    const DialogControlRects one = computeDialogControlRects(720, 430, false);
    EXPECT_EQ(one.firstButton, (Rect{522, 376, 686, 412}));  // 34 from the right edge
    // Without a second button its rect is left empty.
    EXPECT_EQ(one.secondButton, Rect{});

    // A client area below 320 x 220 is laid out as 320 x 220.
    const DialogControlRects tiny = computeDialogControlRects(100, 50, true);
    const DialogControlRects floor = computeDialogControlRects(320, 220, true);
    EXPECT_EQ(tiny.firstButton, floor.firstButton);
    // At the 320 x 220 floor the message would be 220 - 138 = 82 high, so the 88 minimum wins: 66
    // + 88 = 154. At 248 the height is 110, which gives 176 as above.
    EXPECT_EQ(tiny.message, (Rect{34, 66, 286, 154}));  // height max(220 - 138, 88)
}

// ===== The running dialog, with real windows =====================================================

class ModalDialogRun : public testing::Test {
protected:
    AppStateRestore restore;
    WindowHandle owner;
    void SetUp() override {
        owner = createPlainOwner(100, 50, 1500, 860);
        // The dialog disables and centres over appState.ui.mainWindow, so the owner is stored
        // there before any dialog is shown.
        appState.ui.mainWindow = owner;
    }
};

const std::wstring kExitMessage = L"This project has unsaved changes.";

// Only the first button gives the first answer. A close message, a system close and destroying the
// window all answer as the second button does.
TEST_F(ModalDialogRun, ButtonsAndClosingGiveTheirAnswers) {
    struct Case {
        const char* name;
        std::function<void(const ModalDialogState&)> act;
        int expected;
    };
    const Case cases[] = {
        {"first button", [](const ModalDialogState& d) { clickCentre(d.firstButtonWindow); }, kDialogFirstButton},
        {"second button", [](const ModalDialogState& d) { clickCentre(d.secondButtonWindow); }, kDialogSecondButton},
        {"close message", [](const ModalDialogState& d) { sendMessage(d.window, WM_CLOSE, 0, 0); }, kDialogSecondButton},
        {"system close", [](const ModalDialogState& d) { sendMessage(d.window, WM_SYSCOMMAND, SC_CLOSE, 0); },
         kDialogSecondButton},
        {"destroyed", [](const ModalDialogState& d) { destroyWindow(d.window); }, kDialogSecondButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        // showModalDialog blocks until it has an answer, so the action is queued beforehand and
        // runs inside the dialog's own loop.
        queueNestedLoopAction([&] {
            const ModalDialogState* dialog = runningModalDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(isWindowEnabled(owner));  // the main window waits
            // ran is set before act because act ends the dialog.
            ran = true;
            c.act(*dialog);
        });
        const int answer = showModalDialog(L"Unsaved changes", kExitMessage, L"Exit Without Saving", L"Keep Editing", true);
        EXPECT_TRUE(ran);
        EXPECT_EQ(answer, c.expected);
        // Once the call returns, no dialog is recorded as running and the owner is enabled again,
        // whichever way the dialog ended.
        EXPECT_EQ(runningModalDialog(), nullptr);
        EXPECT_TRUE(isWindowEnabled(owner));
        EXPECT_EQ(unscriptedLoopCount(), 0);  // the answer ended the loop, not the test seam
    }
}

TEST_F(ModalDialogRun, ShowsItsTextsSizeAndPlace) {
    queueNestedLoopAction([&] {
        const ModalDialogState* d = runningModalDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(textOf(d->window), L"Unsaved changes");
        EXPECT_EQ(textOf(d->titleLabel), L"Unsaved changes");
        EXPECT_EQ(textOf(d->messageLabel), kExitMessage);
        EXPECT_EQ(textOf(d->firstButtonWindow), L"Exit Without Saving");
        EXPECT_EQ(textOf(d->secondButtonWindow), L"Keep Editing");
        EXPECT_EQ(getDlgCtrlID(d->firstButtonWindow), kDialogFirstButton);
        EXPECT_EQ(getDlgCtrlID(d->secondButtonWindow), kDialogSecondButton);
        Rect client;
        getClientRect(d->window, client);
        EXPECT_EQ(client, (Rect{0, 0, 520, 248}));
        Rect mainRect, dialogRect;
        getWindowRect(owner, mainRect);
        getWindowRect(d->window, dialogRect);
        // The expected place is worked out from the owner's actual window rect, so this check
        // follows the geometry rules instead of fixed numbers.
        const Point expected = computeDialogPosition(mainRect, DialogSize{520, 248});
        EXPECT_EQ(dialogRect.left, expected.x);
        EXPECT_EQ(dialogRect.top, expected.y);
        // The first button is the right-hand one, 34 pixels from the right edge.
        Rect first;
        getWindowRect(d->firstButtonWindow, first);
        EXPECT_EQ(dialogRect.right - first.right, 34);
        sendMessage(d->window, WM_CLOSE, 0, 0);
    });
    showModalDialog(L"Unsaved changes", kExitMessage, L"Exit Without Saving", L"Keep Editing", true);
}

TEST_F(ModalDialogRun, OneButtonAndTheLargeSize) {
    queueNestedLoopAction([&] {
        const ModalDialogState* d = runningModalDialog();
        ASSERT_NE(d, nullptr);
        // With the second label empty and two buttons not asked for, no second button window is
        // created.
        EXPECT_FALSE(d->secondButtonWindow);
        Rect client;
        getClientRect(d->window, client);
        EXPECT_EQ(client, (Rect{0, 0, 720, 430}));
        clickCentre(d->firstButtonWindow);
    });
    // This title takes the large size even with the short message "Notice", as in the geometry
    // cases.
    EXPECT_EQ(showModalDialog(L"Brimholt Studio - Copyright", L"Notice", L"OK", L"", false), kDialogFirstButton);
}

TEST_F(ModalDialogRun, PaintsItsAccentStrip) {
    // The last argument of showModalDialog picks the strip colour, checked here both ways.
    for (bool danger : {true, false}) {
        queueNestedLoopAction([&] {
            const ModalDialogState* d = runningModalDialog();
            ASSERT_NE(d, nullptr);
            // Pending events are processed first so the dialog has painted before it is grabbed.
            processPendingEvents();
            const PixelImage image = grabWindow(d->window);
            ASSERT_EQ(image.width, 520);
            // Masking with 0xFFFFFF drops the top byte and leaves 0xRRGGBB, the form the expected
            // colours are written in.
            const std::uint32_t strip = image.pixels[static_cast<std::size_t>(100) * image.width + 2] & 0xFFFFFF;
            EXPECT_EQ(strip, danger ? 0xC5494Fu : 0x368FF6u);
            const std::uint32_t headerLine = image.pixels[static_cast<std::size_t>(48) * image.width + 20] & 0xFFFFFF;
            // The header line has the same colour whichever strip is drawn.
            EXPECT_EQ(headerLine, 0x333D4Cu);
            sendMessage(d->window, WM_CLOSE, 0, 0);
        });
        showModalDialog(L"Unsaved changes", kExitMessage, L"Exit Without Saving", L"Keep Editing", danger);
    }
}

// The dialog's buttons are painted as every owner-drawn button of the studio: the first one in the
// accent gradient, the second in the plain one (row 1 of 36, inside the rounded outline).
TEST_F(ModalDialogRun, PaintsItsButtonsAsEveryOwnerDrawnButton) {
    // Reads row 1 at 10 pixels from the right edge. An image too small to hold that pixel gives 0.
    const auto rowOne = [](WindowHandle button) {
        const PixelImage image = grabWindow(button);
        if (image.width < 10 || image.height < 2) return 0u;
        return image.pixels[static_cast<std::size_t>(image.width) + (image.width - 10)] & 0xFFFFFF;
    };
    // Packs the colour as 0xRRGGBB so it compares directly with the masked pixel.
    const auto rrggbb = [](ColorRef c) { return (getRValue(c) << 16) | (getGValue(c) << 8) | getBValue(c); };
    queueNestedLoopAction([&] {
        const ModalDialogState* d = runningModalDialog();
        ASSERT_NE(d, nullptr);
        processPendingEvents();
        // Row 1 of the 36-pixel-high button lies 1/36 of the way down its gradient.
        EXPECT_EQ(rowOne(d->firstButtonWindow), rrggbb(blendColor(rgb(34, 110, 205), rgb(25, 78, 150), 1.0 / 36)));
        EXPECT_EQ(rowOne(d->secondButtonWindow), rrggbb(blendColor(rgb(34, 41, 53), rgb(25, 31, 41), 1.0 / 36)));
        sendMessage(d->window, WM_CLOSE, 0, 0);
    });
    showModalDialog(L"Unsaved changes", kExitMessage, L"Exit Without Saving", L"Keep Editing", false);
}

TEST_F(ModalDialogRun, QuitEndsTheDialogAndIsKeptForTheMainLoop) {
    // The quit arrives inside the dialog's loop, not the main one.
    queueNestedLoopAction([] { postQuitMessage(3); });
    EXPECT_EQ(showModalDialog(L"Unsaved changes", kExitMessage, L"Exit Without Saving", L"Keep Editing", true),
              kDialogSecondButton);
    Msg msg;
    // getMessage returns 0 for the re-posted quit, and the exit code 3 survives in wParam.
    EXPECT_EQ(getMessage(msg, WindowHandle{}, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(ModalDialogRun, ASecondDialogWhileOneRunsAnswersSafely) {
    int inner = 0;
    queueNestedLoopAction([&] {
        // A second dialog asked for while one runs returns the second answer at once, without a
        // loop of its own.
        inner = showModalDialog(L"Other", L"Nested", L"OK", L"", false);
        EXPECT_NE(runningModalDialog(), nullptr);  // the first one still runs
        // The first dialog is still the running one, so this click answers it.
        clickCentre(runningModalDialog()->firstButtonWindow);
    });
    EXPECT_EQ(showModalDialog(L"Unsaved changes", kExitMessage, L"Exit Without Saving", L"Keep Editing", true),
              kDialogFirstButton);
    EXPECT_EQ(inner, kDialogSecondButton);
}

TEST_F(ModalDialogRun, NestedLoopIsMarkedWhileTheDialogRuns) {
    // The flag is set only for the span of the dialog's loop, clear before it and clear again
    // after it.
    EXPECT_FALSE(isNestedLoopRunning());
    queueNestedLoopAction([&] {
        EXPECT_TRUE(isNestedLoopRunning());
        sendMessage(runningModalDialog()->window, WM_CLOSE, 0, 0);
    });
    showModalDialog(L"t", L"m", L"OK", L"", false);
    EXPECT_FALSE(isNestedLoopRunning());
}

}  // namespace
}  // namespace bh
