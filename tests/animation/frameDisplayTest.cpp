// Everything that shows the current frame agrees after every command that moves it: the frame
// field and summary of the timeline panel, the inspector's Details text and the status bar, and
// on screen nothing is left of the frame before (the screen equals a paint of the whole window).
#include <gtest/gtest.h>

#include <string>

#include "animation/timelinePanel.h"
#include "chrome/windowText.h"
#include "platform/windowPaint.h"
#include "scene/commandIds.h"
#include "shell/commandDispatcher.h"
#include "shell/mainControls.h"
#include "shell/statusLine.h"
#include "tests/animation/timelineWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

class FrameDisplayTest : public TimelineWindowTest {
protected:
    void SetUp() override {
        TimelineWindowTest::SetUp();
        moveWindow(main, 0, 0, 1920, 1080, true);
        // Keys at 10 and 40: frames past 40 pose the cube as 40 does, so moving among them
        // changes nothing but the frame.
        addTransformKey(cube(), 10, 0);
        addTransformKey(cube(), 40, 10);
        select(cube());
        refreshAllPanels();
        processPendingEvents();
    }

    void click(C c) {
        const WindowHandle h = controlHandle(appState.ui, c);
        ASSERT_TRUE(isWindowVisible(h)) << "control #" << controlIndex(c);
        Rect client;
        getClientRect(h, client);
        clickAt(h, Point{client.right / 2, client.bottom / 2});
        processPendingEvents();
    }

    // The line of the Details text that starts with "Timeline: ".
    static std::wstring detailsTimelineLine() {
        const std::wstring details = readWindowText(appState.ui.inspectorInfoLabel);
        const std::size_t start = details.find(L"\nTimeline: ");
        if (start == std::wstring::npos) return L"";
        const std::size_t end = details.find(L'\n', start + 1);
        return details.substr(start + 1, end == std::wstring::npos ? std::wstring::npos : end - start - 1);
    }

    // What disagrees with the current frame, or is stale on screen; empty when nothing is.
    std::string disagreement() {
        processPendingEvents();
        const TimelineSettings& settings = timeline();
        const std::wstring frameText = describeTimeline(settings);
        std::string out;
        if (readWindowText(appState.ui.timelineFrameEdit) != std::to_wstring(settings.currentFrame))
            out += " frame field";
        if (readWindowText(appState.ui.timelineFrameLabel).rfind(frameText, 0) != 0) out += " timeline summary";
        if (detailsTimelineLine() != L"Timeline: " + frameText) out += " Details";
        const std::wstring viewMode = readWindowText(appState.ui.viewModeLabel);
        if (viewMode.find(L"  F" + std::to_wstring(settings.currentFrame)) == std::wstring::npos)
            out += " status bar";
        const PixelImage shown = grabShownPixels(main);
        redrawWindow(main, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        processPendingEvents();
        if (shown.pixels != grabShownPixels(main).pixels) out += " stale pixels";
        return out;
    }
};

TEST_F(FrameDisplayTest, EveryFrameCommandShowsTheSameFrameEverywhere) {
    setFrame(1);
    refreshAllPanels();
    ASSERT_EQ(disagreement(), "");

    click(C::timelineNextFrameButton);  // step
    EXPECT_EQ(timeline().currentFrame, 2);
    EXPECT_EQ(disagreement(), "") << "step";

    click(C::timelineEndButton);  // jump
    EXPECT_EQ(timeline().currentFrame, 120);
    EXPECT_EQ(disagreement(), "") << "jump to the end";

    clickAt(main, marker(61, 2));  // scrub, the pose as at 120
    EXPECT_EQ(timeline().currentFrame, 61);
    EXPECT_EQ(disagreement(), "") << "scrub";

    drag(marker(61, 2), marker(75, 2));
    EXPECT_EQ(timeline().currentFrame, 75);
    EXPECT_EQ(disagreement(), "") << "scrub drag";

    clickAt(main, marker(40, 1));  // key select, the pose as at 75
    EXPECT_EQ(timeline().currentFrame, 40);
    EXPECT_EQ(cube().transformAnimation.selectedKeyId, L"tkey-40");
    EXPECT_EQ(disagreement(), "") << "key select";

    drag(marker(40, 1), marker(52, 1));  // key drag
    EXPECT_EQ(timeline().currentFrame, 52);
    EXPECT_EQ(disagreement(), "") << "key drag";

    click(C::undoButton);  // undo: the key and the frame go back to 40
    EXPECT_EQ(timeline().currentFrame, 40);
    EXPECT_EQ(disagreement(), "") << "undo";

    click(C::keyInspectorPrevButton);  // the inspector's previous key
    EXPECT_EQ(timeline().currentFrame, 10);
    EXPECT_EQ(disagreement(), "") << "inspector key";

    dispatchCommand(kCommandNextTransformKey);
    EXPECT_EQ(timeline().currentFrame, 40);
    EXPECT_EQ(disagreement(), "") << "next key";

    click(C::timelineStartButton);
    click(C::timelinePrevFrameButton);  // loops round to the end
    EXPECT_EQ(timeline().currentFrame, 120);
    EXPECT_EQ(disagreement(), "") << "step back round the loop";
}

}  // namespace
}  // namespace bh
