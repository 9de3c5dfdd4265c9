/*
 * Exercises the status-line services in two ways: without windows, where only the application
 * state should change, and with a real main window whose child labels are read back through their
 * window texts. Both fixtures reset the application state before and after each test, so every
 * test starts clean. The window fixture stores its children's handles in the shared UI handles and
 * then creates the starter project, so the labels already carry its text when a test begins. The
 * progress tests post messages to that window and count how many `reportProgress` dispatches.
 */
#include <gtest/gtest.h>

#include <string>

#include "chrome/windowText.h"
#include "platform/messageLoop.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/newProject.h"
#include "shell/applicationReset.h"
#include "shell/inspector.h"
#include "shell/statusLine.h"

namespace bh {
namespace {

// The expected status texts: a leading marker character, two spaces, then the words, matched
// exactly.
const std::wstring kUnsaved = L"\u25CF  Unsaved changes";
const std::wstring kReady = L"\u25CF  Ready";

// Without any window, the services change only the application state.
class StatusLineStateTest : public testing::Test {
protected:
    void SetUp() override { resetApplicationState(); }
    void TearDown() override { resetApplicationState(); }
};

// Marking the project dirty twice keeps the same text, and clearing the flag switches it to the
// ready text. With no window handles, `refreshAllPanels` is expected to do nothing and not crash.
TEST_F(StatusLineStateTest, TextAndDirtyState) {
    setStatusText(L"*  Project saved");
    EXPECT_EQ(appState.statusText, L"*  Project saved");
    setDirty(true);
    EXPECT_TRUE(appState.dirty);
    EXPECT_EQ(appState.statusText, kUnsaved);
    setDirty(true);
    EXPECT_EQ(appState.statusText, kUnsaved);
    setDirty(false);
    EXPECT_FALSE(appState.dirty);
    EXPECT_EQ(appState.statusText, kReady);
    refreshAllPanels();  // no window: nothing to do, nothing breaks
    reportProgress(L"\u25CF  Reading");
    EXPECT_EQ(appState.statusText, L"\u25CF  Reading");
}

// Each row is max, current, requested, expected result, and whether a relayout is expected. A
// relayout is expected only when the scroll actually changes. For example, {-20, 10, 30} gives 0:
// a negative maximum leaves only 0, and moving from 10 to 0 asks for a relayout. {100, 40, 40} and
// {0, 0, 5} leave the value where it was, so no relayout is expected.
TEST_F(StatusLineStateTest, InspectorScrollClamps) {
    const struct {
        std::int32_t maxScroll, current, requested, result;
        bool relayout;
    } cases[] = {
        {100, 10, -5, 0, true},   {100, 10, 500, 100, true}, {-20, 10, 30, 0, true},
        {100, 40, 40, 40, false}, {0, 0, 5, 0, false},        {100, 0, 60, 60, true},
    };
    for (const auto& c : cases) {
        appState.inspectorMaxScroll = c.maxScroll;
        appState.inspectorScroll = c.current;
        // The flag is cleared before each case, so it reflects only this case's call.
        appState.inspectorRelayoutPending = false;
        setInspectorScroll(c.requested);
        EXPECT_EQ(appState.inspectorScroll, c.result) << c.requested;
        EXPECT_EQ(appState.inspectorRelayoutPending, c.relayout) << c.requested;
    }
}

// Real windows: a main window with the status-bar labels and the view buttons as children, read
// back through the window texts.
class StatusLineWindowTest : public testing::Test {
protected:
    // The window procedure is static, so it records what it sees in the static counters.
    static LResult mainProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
        if (message == WM_PAINT) {
            ++paints;
            // The begin/end pair validates the update region. Without it the window would keep
            // receiving paint messages and the count would grow without limit.
            PaintStruct ps;
            beginPaint(window, ps);
            endPaint(window, ps);
            return 0;
        }
        if (message == WM_APP) {
            ++appMessages;
            return 0;
        }
        return defWindowProc(window, message, wParam, lParam);
    }

    void SetUp() override {
        resetApplicationState();
        // The function-local static registers the class only once per process. A second
        // registration of the same class name would fail in later tests.
        static const bool registered = [] {
            WindowClass wc;
            wc.proc = &mainProc;
            wc.className = L"BhStatusLineTestWindow";
            return registerClass(wc) != 0;
        }();
        ASSERT_TRUE(registered);
        main = createWindowEx(0, L"BhStatusLineTestWindow", L"Status", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 900, 300, WindowHandle(), 0, InstanceHandle(), nullptr);
        ASSERT_TRUE(main);
        UiHandles& ui = appState.ui;
        ui.mainWindow = main;
        int y = 0;
        // Eleven children stacked 22 pixels apart, each 20 high, so no two overlap. Even the
        // buttons are STATIC controls, since the tests only read their text.
        for (WindowHandle* label :
             {&ui.statusLabel, &ui.projectLabel, &ui.saveStateLabel, &ui.objectCountLabel, &ui.versionLabel,
              &ui.viewModeLabel, &ui.modeSnapLabel, &ui.viewAngleLabel, &ui.projectionButton,
              &ui.cameraButton, &ui.shadingButton}) {
            *label = createWindowEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, y, 400, 20, main, 0,
                                    InstanceHandle(), nullptr);
            y += 22;
        }
        // A standalone edit control, used only by the number-field test.
        field = createWindowEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 420, 0, 100, 24, main, 0,
                               InstanceHandle(), nullptr);
        // Runs after the handles are stored, so the project's first status updates land in the
        // real labels.
        newProject();
    }
    void TearDown() override {
        // Destroying the main window also takes its child labels and the edit field with it.
        destroyWindow(main);
        resetApplicationState();
    }

    // The zeroed buffer means a failed or empty read yields an empty string. Text beyond 511
    // characters is cut off.
    static std::wstring text(WindowHandle window) {
        wchar_t buffer[512] = {};
        getWindowText(window, buffer, 512);
        return buffer;
    }

    static inline int paints = 0;
    static inline int appMessages = 0;
    WindowHandle main;
    WindowHandle field;
};

// The starter project has three objects and twelve triangles, an active camera named "Camera", and
// a view at yaw -35 and pitch 24. The status and save-state labels are read before
// `refreshStatusBar`, because `newProject` already filled them.
TEST_F(StatusLineWindowTest, StarterProjectLabels) {
    EXPECT_EQ(text(appState.ui.statusLabel), kReady);
    EXPECT_EQ(text(appState.ui.saveStateLabel), L"Saved");
    refreshStatusBar();
    const UiHandles& ui = appState.ui;
    EXPECT_EQ(text(ui.viewModeLabel), L"View: Lit / Select  F1  Frustum");
    EXPECT_EQ(text(ui.modeSnapLabel), L"Snap: Off  Objects: 3");
    EXPECT_EQ(text(ui.viewAngleLabel), L"Persp  Y -35  P 24  Cam Camera");
    EXPECT_EQ(text(ui.projectLabel), L"Project: Untitled");
    EXPECT_EQ(text(ui.objectCountLabel), L"Objects: 3    Tri: 12");
    EXPECT_EQ(text(ui.versionLabel), L"v65.0");
    EXPECT_EQ(text(ui.projectionButton), L"Perspective");
    EXPECT_EQ(text(ui.cameraButton), L"Camera");
    EXPECT_EQ(text(ui.shadingButton), L"Lit");

    // `setDirty` updates both labels at once, with no refresh call in between.
    setDirty(true);
    EXPECT_EQ(text(ui.statusLabel), kUnsaved);
    EXPECT_EQ(text(ui.saveStateLabel), L"Unsaved");
}

TEST_F(StatusLineWindowTest, LabelsFollowTheState) {
    struct Case {
        const char* what;
        void (*change)();
        WindowHandle UiHandles::*label;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"move tool at frame 12", [] {
             appState.transformTool = TransformTool::Move;
             appState.project.scene.timelineSettings.currentFrame = 12;
         }, &UiHandles::viewModeLabel, L"View: Lit / Move  F12  Frustum"},
        {"frustums hidden, wireframe", [] {
             appState.showFrustums = false;
             appState.project.scene.viewportShadingMode = ShadingMode::Wireframe;
         }, &UiHandles::viewModeLabel, L"View: Wireframe / Select  F1"},
        {"odd tool and shading values", [] {
             // Enum values outside the known range fall back to the default words, Lit and Select.
             appState.transformTool = static_cast<TransformTool>(9);
             appState.project.scene.viewportShadingMode = static_cast<ShadingMode>(9);
         }, &UiHandles::viewModeLabel, L"View: Lit / Select  F1  Frustum"},
        {"edit mesh faces", [] {
             appState.interactionMode = InteractionMode::EditMesh;
             appState.componentMode = ComponentMode::Face;
         }, &UiHandles::modeSnapLabel, L"Snap: Off  Face: 3"},
        {"edit curve with snap", [] {
             appState.interactionMode = InteractionMode::EditCurve;
             appState.snapEnabled = true;
         }, &UiHandles::modeSnapLabel, L"Snap: On  Curve Points: 3"},
        {"camera view", [] { appState.cameraView = true; }, &UiHandles::viewAngleLabel,
         L"Camera  Y -35  P 24  Cam Camera"},
        {"camera view on a light is not in force", [] {
             appState.cameraView = true;
             appState.project.scene.activeCameraId = L"obj-3";
         }, &UiHandles::viewAngleLabel, L"Persp  Y -35  P 24"},
        {"orthographic, rounded angles", [] {
             appState.orthographic = true;
             appState.viewYaw = 10.6;
             appState.viewPitch = -3.2;
         }, &UiHandles::viewAngleLabel, L"Ortho  Y 11  P -3  Cam Camera"},
        {"camera view button", [] { appState.cameraView = true; }, &UiHandles::projectionButton, L"Camera View"},
        {"camera view camera button", [] { appState.cameraView = true; }, &UiHandles::cameraButton, L"Cam View"},
        {"orthographic button", [] { appState.orthographic = true; }, &UiHandles::projectionButton, L"Orthographic"},
        {"material preview button", [] {
             appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview;
         }, &UiHandles::shadingButton, L"Material Preview"},
        {"windows path", [] { appState.projectPath = L"C:\\work\\scene.json"; }, &UiHandles::projectLabel,
         L"Project: scene.json"},
        {"posix path", [] { appState.projectPath = L"/home/u/b.json"; }, &UiHandles::projectLabel,
         L"Project: b.json"},
        {"nothing visible", [] {
             for (SceneObject& o : appState.project.scene.objects) o.visible = false;
         }, &UiHandles::objectCountLabel, L"Objects: 3    Tri: --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `resetApplicationState` also clears the UI handles, so they are saved here and put back.
        // `newProject` then gives each case the same starting project, which keeps the cases
        // independent.
        const UiHandles ui = appState.ui;
        resetApplicationState();
        appState.ui = ui;
        newProject();
        c.change();
        refreshStatusBar();
        EXPECT_EQ(text(appState.ui.*c.label), c.expected);
    }
}

// Doubles are written with two decimals, so 3.14159 becomes "3.14". Integers are written as plain
// signed numbers.
TEST_F(StatusLineWindowTest, NumberFields) {
    const struct {
        double value;
        const wchar_t* text;
    } doubles[] = {{2, L"2.00"}, {-1.5, L"-1.50"}, {3.14159, L"3.14"}, {-0.25, L"-0.25"}};
    for (const auto& d : doubles) {
        setFieldDouble(field, d.value);
        EXPECT_EQ(text(field), d.text);
    }
    setFieldInt(field, -7);
    EXPECT_EQ(text(field), L"-7");
    setFieldInt(field, 120);
    EXPECT_EQ(text(field), L"120");
    setFieldDouble(WindowHandle(), 1.0);  // a null control is skipped
}

// Pending events are drained first so that paints caused by window creation are not counted. The
// counter is then reset, and the repaint requested by `refreshAllPanels` is delivered by the
// second drain.
TEST_F(StatusLineWindowTest, RefreshRepaintsTheMainWindow) {
    processPendingEvents();
    paints = 0;
    refreshAllPanels();
    processPendingEvents();
    EXPECT_GE(paints, 1);
}

// Eleven application messages are queued. One `reportProgress` call handles eight of them and sets
// the label at the same time; the second call handles the remaining three, bringing the total to
// 11.
TEST_F(StatusLineWindowTest, ProgressPumpHandlesAtMostEightMessages) {
    processPendingEvents();
    appMessages = 0;
    for (int i = 0; i < 11; ++i) postMessage(main, WM_APP, 0, 0);
    reportProgress(L"\u25CF  Importing glTF");
    EXPECT_EQ(text(appState.ui.statusLabel), L"\u25CF  Importing glTF");
    EXPECT_EQ(appMessages, 8);
    reportProgress(L"\u25CF  Importing glTF");
    EXPECT_EQ(appMessages, 11);
}

// `reportProgress` handles the queued application message but leaves the quit request in the
// queue. The following peek must find WM_QUIT with exit code 3 still there.
TEST_F(StatusLineWindowTest, ProgressPumpKeepsAQuit) {
    processPendingEvents();
    appMessages = 0;
    postMessage(main, WM_APP, 0, 0);
    postQuitMessage(3);
    reportProgress(L"\u25CF  Importing");
    EXPECT_EQ(appMessages, 1);
    Msg msg;
    ASSERT_TRUE(peekMessage(msg, WindowHandle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
}  // namespace bh
