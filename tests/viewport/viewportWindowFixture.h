// A real viewport window of 800 x 600 client pixels on the offscreen platform, over a fresh
// default project, for tests that drive it with the mouse and keys like a person would.
#pragma once

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/applicationReset.h"
#include "shell/mainControls.h"
#include "viewport/viewportWindow.h"

namespace bh {

class ViewportWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetPlatformForTest();
        resetApplicationState();
        newProject();
        // The shell registers the class in the program; in this binary the test does.
        static const bool registered = [] {
            WindowClass wc;
            wc.style = CS_DBLCLKS;
            wc.proc = &viewportWindowProc;
            wc.cursor = loadCursor(InstanceHandle(), IDC_CROSS);
            wc.className = kViewportWindowClass;
            return registerClass(wc) != 0;
        }();
        ASSERT_TRUE(registered);
        window = createWindowEx(0, kViewportWindowClass, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                WindowHandle(), 0, InstanceHandle(), nullptr);
        ASSERT_TRUE(window);
        appState.ui.viewportWindow = window;
        setForegroundWindow(window);
        setFocus(window);
        processPendingEvents();
    }
    void TearDown() override {
        resetPlatformForTest();
        resetApplicationState();
    }

    Rect client() const {
        Rect r;
        getClientRect(window, r);
        return r;
    }
    SceneObject& cube() { return *findObjectById(L"obj-1"); }

    // Looking straight along +Z without perspective: a world point (x, y, z) lands on pixel
    // (400 + s x, 336 - s y) with s = 600 / 7 * zoom pixels per unit.
    void useFrontOrthographicView(double zoom = 1.0) {
        appState.viewYaw = 0.0;
        appState.viewPitch = 0.0;
        appState.orthographic = true;
        appState.viewZoom = zoom;
    }

    // A full left-button drag through the window: press, the moves, release.
    void dragLeft(Point from, std::initializer_list<Point> moves, unsigned modifiers = 0) {
        pressMouse(window, from, MouseButton::Left, modifiers);
        Point last = from;
        for (Point p : moves) {
            moveMouse(window, p, modifiers);
            last = p;
        }
        releaseMouse(window, last, MouseButton::Left, modifiers);
        processPendingEvents();
    }

    WindowHandle window;
};

}  // namespace bh
