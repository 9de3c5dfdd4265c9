// A test that runs the real main window: a fresh application state and workspace file, the
// window classes, the window shown at its default size; and clicking a control by its table
// name, as a person would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "platform/testing.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "shell/applicationReset.h"
#include "shell/mainControls.h"
#include "shell/mainWindow.h"
#include "shell/workspaceFile.h"
#include "tests/shell/shellFixtures.h"

namespace bh {

class StudioWindowTest : public testing::Test {
protected:
    AppStateRestore restore;
    WindowHandle main;

    void SetUp() override {
        resetApplicationState();
        std::error_code error;
        std::filesystem::remove(workspaceIniPath(), error);
        ASSERT_TRUE(studioClassesRegistered());
        open();
    }

    // Creates the main window and shows it at the size given.
    void open(int width = kMainWindowWidth, int height = kMainWindowHeight) {
        main = createMainWindow(InstanceHandle{});
        ASSERT_TRUE(main);
        moveWindow(main, 0, 0, width, height, true);
        showWindow(main, SW_SHOW);
        processPendingEvents();
    }

    WindowHandle control(MainControl c) { return controlHandle(appState.ui, c); }

    // Clicks the middle of a control that the layout shows.
    void click(MainControl c) {
        const WindowHandle h = control(c);
        ASSERT_TRUE(isWindowVisible(h)) << "control #" << controlIndex(c) << " is hidden";
        clickCentre(h);
        processPendingEvents();
    }

    const SceneObject* objectNamed(const std::wstring& name) const {
        for (const SceneObject& o : appState.project.scene.objects)
            if (o.name == name) return &o;
        return nullptr;
    }
};

}  // namespace bh
