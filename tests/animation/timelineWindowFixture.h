// The real main window on the offscreen platform, 1600 x 1000 so that the timeline's key area
// holds rows 0 to 3, with a new project (cube obj-1 selected, camera obj-2, light obj-3); and the
// points of the key area where a frame's marker or a row lies.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "animation/timelineMouse.h"
#include "platform/messageLoop.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "shell/applicationReset.h"
#include "shell/layoutPass.h"
#include "shell/mainWindow.h"
#include "shell/workspaceFile.h"
#include "tests/animation/animationFixture.h"

namespace bh {

class TimelineWindowTest : public AnimationTest {
protected:
    WindowHandle main;

    void SetUp() override {
        resetApplicationState();
        std::error_code error;
        std::filesystem::remove(workspaceIniPath(), error);
        static const bool registered = registerWindowClasses(InstanceHandle{});
        ASSERT_TRUE(registered);
        main = createMainWindow(InstanceHandle{});
        ASSERT_TRUE(main);
        moveWindow(main, 0, 0, 1600, 1000, true);
        showWindow(main, SW_SHOW);
        processPendingEvents();
        appState.dirty = false;
        appState.undoStack.clear();
        appState.redoStack.clear();
    }

    void TearDown() override {
        if (getCapture()) releaseCapture();
        showWindow(main, SW_HIDE);
        processPendingEvents();
        AnimationTest::TearDown();
    }

    static Rect strip() { return timelineFrameStrip(appState.ui.regions.timelineTrackRect); }
    // The centre of a frame's marker on a row (or the point there when no key sits at the frame).
    static Point marker(std::int32_t frame, int row) {
        return Point{timelineFrameToX(strip(), frame),
                     appState.ui.regions.timelineTrackRect.top + timelineMarkerCentreY(row)};
    }

    void drag(Point from, Point to) {
        pressMouse(main, from);
        moveMouse(main, to);
        releaseMouse(main, to);
        processPendingEvents();
    }
};

}  // namespace bh
