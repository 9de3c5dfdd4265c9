// The main window on the offscreen platform: start-up creates every control as the control table
// says and lays them out exactly as the pure layout computes, at every band; closing asks about
// unsaved changes through the modal dialog; the workspace file is read at start and written at the
// end; the window's own keys, search field, Left Tools header, inspector scrolling and timeline
// drag endings; and a few pixels of the painted chrome.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "chrome/modalDialog.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "platform/messageLoop.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "platform/windowRegion.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/applicationReset.h"
#include "shell/controlTable.h"
#include "shell/layoutPass.h"
#include "shell/mainControls.h"
#include "shell/mainLayout.h"
#include "shell/mainWindow.h"
#include "shell/statusLine.h"
#include "shell/workspaceFile.h"
#include "tests/shell/rectPrinting.h"
#include "tests/shell/shellFixtures.h"
#include "tests/shell/studioWindowFixture.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

using C = MainControl;

Rect clientRectOf(WindowHandle window) {
    Rect r;
    getWindowRect(window, r);
    Point topLeft{r.left, r.top};
    Point bottomRight{r.right, r.bottom};
    screenToClient(getParent(window), topLeft);
    screenToClient(getParent(window), bottomRight);
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::uint32_t pixelAt(const PixelImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFFu;
}

constexpr std::uint32_t rgbHex(int r, int g, int b) {
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

class MainWindowTest : public StudioWindowTest {
protected:
    void resize(int width, int height) {
        moveWindow(main, 0, 0, width, height, true);
        processPendingEvents();
    }

    // Every control stands where the pure layout puts it, shown or hidden as it says.
    void expectLayoutApplied(const char* what) {
        Rect client;
        getClientRect(main, client);
        const MainLayout expected = computeMainLayout(buildLayoutInput(client.right, client.bottom));
        for (const ControlRow& row : mainControlTable()) {
            const ControlPlacement& p = expected.at(row.control);
            if (!p.decided) continue;
            const WindowHandle h = control(row.control);
            ASSERT_EQ(isWindowVisible(h), p.visible) << what << ": control #" << controlIndex(row.control);
            if (!p.visible || !p.placed) continue;
            EXPECT_EQ(clientRectOf(h), p.rect) << what << ": control #" << controlIndex(row.control);
            Rect region;
            if (p.visiblePart) {
                ASSERT_TRUE(getWindowRegion(h, region)) << what << ": control #" << controlIndex(row.control);
                EXPECT_EQ(region, *p.visiblePart);
            } else {
                EXPECT_FALSE(getWindowRegion(h, region)) << what << ": control #" << controlIndex(row.control);
            }
        }
        EXPECT_EQ(appState.ui.regions.inspectorRect, expected.regions.inspectorRect) << what;
        EXPECT_EQ(appState.inspectorMaxScroll, expected.inspectorMaxScroll) << what;
    }

    void selectFirstObject() {
        ASSERT_FALSE(appState.project.scene.objects.empty());
        appState.selectedObjectId = appState.project.scene.objects.front().id;
        layoutMainWindow(main);
        processPendingEvents();
    }
};

// ===== Start-up ==================================================================================

TEST_F(MainWindowTest, StartupCreatesEveryControlFromTheTable) {
    const MainLayout layout = computeMainLayout(buildLayoutInput(kMainWindowWidth, kMainWindowHeight));
    // Texts the refresh of the status bar and of the inspector write at start-up.
    const std::set<C> refreshed = {
        C::statusLabel,      C::projectLabel,  C::saveStateLabel, C::objectCountLabel, C::versionLabel,
        C::viewModeLabel,    C::modeSnapLabel, C::viewAngleLabel, C::projectionButton, C::cameraButton,
        C::shadingButton,    C::typeField,     C::nameEdit,       C::positionEditX,    C::positionEditY,
        C::positionEditZ,    C::rotationEditX, C::rotationEditY,  C::rotationEditZ,    C::scaleEditX,
        C::scaleEditY,       C::scaleEditZ,    C::colorEditR,     C::colorEditG,       C::colorEditB,
        C::intensityEdit,    C::rangeFovEdit,  C::rangeFovCaption, C::inspectorInfoLabel, C::visibleButton,
        C::lockButton,
        // the timeline panel and the keyframe inspector
        C::timelineTitleLabel, C::timelineFrameLabel, C::timelineFrameEdit, C::timelineStartEdit,
        C::timelineEndEdit, C::timelineFpsEdit, C::focusSelectedButton, C::transformKeysLabel,
        C::cameraLightKeysLabel, C::keyInspectorSummaryLabel, C::keyInspectorValuesLabel,
        // the preset and capsule browsers
        C::presetBrowserStatusLabel, C::presetBrowserDescriptionLabel, C::presetFilterButton,
        C::capsuleBrowserStatusLabel, C::capsuleBrowserDescriptionLabel, C::capsuleFilterButton};
    std::set<std::uint64_t> seen;
    for (const ControlRow& row : mainControlTable()) {
        const WindowHandle h = control(row.control);
        const std::string name = "control #" + std::to_string(controlIndex(row.control));
        ASSERT_TRUE(isWindow(h)) << name;
        EXPECT_TRUE(seen.insert(h.value).second) << name;
        if (row.kind == ControlKind::HoverTipWindow) {
            EXPECT_FALSE(isWindowVisible(h));
            EXPECT_EQ(getParent(h), main);  // owned by the main window
            continue;
        }
        EXPECT_EQ(getParent(h), main) << name;
        EXPECT_EQ(getDlgCtrlID(h), row.commandId) << name;
        FontHandle expectedFont;
        switch (row.font) {
            case ControlFont::None: break;
            case ControlFont::Ui: expectedFont = appState.ui.uiFont; break;
            case ControlFont::Small: expectedFont = appState.ui.smallFont; break;
            case ControlFont::Bold: expectedFont = appState.ui.boldFont; break;
        }
        if (expectedFont) {
            EXPECT_EQ(static_cast<std::uint64_t>(sendMessage(h, WM_GETFONT, 0, 0)), expectedFont.value) << name;
        }
        const ControlPlacement& p = layout.at(row.control);
        if (p.text) {
            EXPECT_EQ(textOf(h), *p.text) << name;
        } else if (!refreshed.count(row.control)) {
            EXPECT_EQ(textOf(h), row.text) << name;
        }
    }
    EXPECT_EQ(seen.size(), kMainControlCount);
    // The controls people rely on most carry the command ids the dispatcher answers, written out
    // here rather than read from the table, so that a swap in the table shows.
    const struct {
        C control;
        int id;
        const wchar_t* text;
    } commands[] = {
        {C::undoButton, kCommandUndo, L"Undo"},
        {C::redoButton, kCommandRedo, L"Redo"},
        {C::duplicateButton, kCommandDuplicate, L"Duplicate"},
        {C::deleteButton, kCommandDelete, L"Delete"},
        {C::saveButton, kCommandSave, L"Save"},
        {C::snapButton, kCommandToggleSnap, L"Snap"},
        {C::resetTransformButton, kCommandResetTransform, L"Reset Transform"},
        {C::applyInspectorButton, kCommandApplyInspector, L"Apply Inspector"},
        {C::frameSelectedButton, kCommandFrameSelected, L"Frame"},
        {C::resetViewButton, kCommandResetView, L"Reset View"},
    };
    for (const auto& c : commands) {
        EXPECT_EQ(getDlgCtrlID(control(c.control)), c.id) << std::string(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(textOf(control(c.control)), c.text) << c.id;
    }
    EXPECT_EQ(textOf(control(C::outlinerSearchEdit)), L"Search...");
    EXPECT_EQ(textOf(control(C::typeField)), L"Mesh");
    // The document of a new project.
    EXPECT_EQ(appState.project.scene.objects.size(), 3u);
    EXPECT_FALSE(appState.dirty);
}

TEST_F(MainWindowTest, OnlyTheTypeFieldIsReadOnly) {
    // The layout shows the inspector's fields only with a selection.
    selectFirstObject();
    for (C c : {C::typeField, C::nameEdit}) {
        const WindowHandle field = control(c);
        setWindowText(field, L"");
        setFocus(field);
        typeText(L"ab");
        processPendingEvents();
        EXPECT_EQ(textOf(field), c == C::typeField ? L"" : L"ab") << controlIndex(c);
    }
}

TEST_F(MainWindowTest, LayoutFollowsEverySizeBand) {
    expectLayoutApplied("1500 x 860");
    const struct {
        int w, h;
    } sizes[] = {{1120, 720}, {1119, 719}, {1279, 800}, {1280, 800}, {1365, 900},
                 {1366, 900}, {1599, 1000}, {1600, 1000}, {1900, 1100}, {1000, 600}};
    for (const auto& s : sizes) {
        resize(s.w, s.h);
        expectLayoutApplied((std::to_string(s.w) + " x " + std::to_string(s.h)).c_str());
    }
}

TEST_F(MainWindowTest, TallDetailsRowIsCutToTheScrollBand) {
    resize(1120, 720);
    selectFirstObject();
    appState.inspectorScroll = 100000;
    layoutMainWindow(main);
    processPendingEvents();
    expectLayoutApplied("scrolled to the end");
    const WindowHandle details = control(C::inspectorInfoLabel);
    ASSERT_TRUE(isWindowVisible(details));
    Rect region;
    ASSERT_TRUE(getWindowRegion(details, region));
    EXPECT_LT(region.bottom - region.top, 520);
    // Scrolling back hides it again and removes the cut.
    appState.inspectorScroll = 0;
    layoutMainWindow(main);
    processPendingEvents();
    EXPECT_FALSE(isWindowVisible(details));
}

TEST_F(MainWindowTest, StartupReadsTheWorkspaceFileAndTheEndWritesIt) {
    destroyWindow(main);
    processPendingEvents();
    resetApplicationState();
    writeFileBytes(workspaceIniPath(), "activeRailPanel=4\r\nleftToolsOpen=0\r\ntimelineVisible=0\r\n");
    open();
    EXPECT_EQ(appState.activeRailPanel, RailPanel::History);
    EXPECT_FALSE(appState.leftToolsOpen);
    EXPECT_FALSE(appState.project.scene.timelineSettings.showTimelinePanel);
    EXPECT_FALSE(isWindowVisible(control(C::outlinerList)));
    EXPECT_TRUE(isWindowVisible(control(C::railActionButton0)));
    EXPECT_EQ(textOf(control(C::railPanelTitleLabel)), L"HISTORY");
    EXPECT_FALSE(isWindowVisible(control(C::leftToolsSelectButton)));
    EXPECT_FALSE(isWindowVisible(control(C::timelineTitleLabel)));
    expectLayoutApplied("from the workspace file");

    appState.leftToolsOpen = true;
    sendMessage(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(isWindow(main));
    const std::string written = readFileBytes(workspaceIniPath());
    EXPECT_NE(written.find("activeRailPanel=4\n"), std::string::npos);
    EXPECT_NE(written.find("leftToolsOpen=1\n"), std::string::npos);
    EXPECT_NE(written.find("timelineVisible=0\n"), std::string::npos);
}

TEST(MainWindowStartup, FailedRegistrationShowsStartupFailed) {
    ASSERT_TRUE(studioClassesRegistered());  // a second registration of the same classes fails
    EXPECT_EQ(runStudio(InstanceHandle{}, SW_SHOW), 1);
    ASSERT_FALSE(messageBoxRecords().empty());
    const MessageBoxRecord& box = messageBoxRecords().back();
    EXPECT_EQ(box.caption, L"Startup Failed");
    EXPECT_EQ(box.text, L"Could not register Brimholt Studio window classes.");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(box.owner);
}

// ===== Closing ===================================================================================

TEST_F(MainWindowTest, CleanProjectClosesAtOnce) {
    const int loopsBefore = unscriptedLoopCount();
    sendMessage(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(isWindow(main));
    EXPECT_EQ(unscriptedLoopCount(), loopsBefore);
    Msg msg;
    EXPECT_EQ(getMessage(msg, WindowHandle{}, 0, 0), 0);  // the loop ends with code 0
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(MainWindowTest, UnsavedChangesAskFirst) {
    struct Case {
        const char* name;
        int button;  // kDialogFirstButton, kDialogSecondButton, or 0 to close the dialog window
        bool closes;
    };
    const Case cases[] = {
        {"keep editing", kDialogSecondButton, false},
        {"close the dialog", 0, false},
        {"exit without saving", kDialogFirstButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appState.dirty = true;
        bool asked = false;
        queueNestedLoopAction([&] {
            const ModalDialogState* d = runningModalDialog();
            ASSERT_NE(d, nullptr);
            asked = true;
            EXPECT_EQ(d->title, L"Unsaved changes");
            EXPECT_EQ(d->firstButton, L"Exit Without Saving");
            EXPECT_EQ(d->secondButton, L"Keep Editing");
            EXPECT_TRUE(d->danger);
            EXPECT_EQ(d->message.rfind(L"This project has unsaved changes.\n\nChoose Keep Editing", 0), 0u);
            if (c.button == kDialogFirstButton) clickCentre(d->firstButtonWindow);
            else if (c.button == kDialogSecondButton) clickCentre(d->secondButtonWindow);
            else sendMessage(d->window, WM_CLOSE, 0, 0);
        });
        sendMessage(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(asked);
        EXPECT_EQ(isWindow(main), !c.closes);
        if (!c.closes) {
            EXPECT_TRUE(appState.dirty);
            EXPECT_TRUE(isWindowEnabled(main));
        }
    }
}

TEST_F(MainWindowTest, CloseDuringTheDialogIsRefused) {
    appState.dirty = true;
    int dialogs = 0;
    queueNestedLoopAction([&] {
        ++dialogs;
        // Another close request (from the window manager or a second Exit) while the question is
        // open: the window must survive it and no second question opens.
        appState.dirty = false;
        sendMessage(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(isWindow(main));
        clickCentre(runningModalDialog()->secondButtonWindow);
    });
    sendMessage(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(isWindow(main));
}

// The same through the window manager: its close button pressed while the question is open, and
// then again to ask the first time, whichever answer follows. The main window stays until the
// person chooses to exit, and the program never runs on without it.
TEST_F(MainWindowTest, WindowManagerClosesWhileTheQuestionIsOpenAreRefused) {
    for (const int answer : {kDialogSecondButton, kDialogFirstButton}) {
        SCOPED_TRACE(answer);
        appState.dirty = true;
        int dialogs = 0;
        bool shownMeanwhile = false;
        queueNestedLoopAction([&] {
            ++dialogs;
            requestCloseFromWindowManager(main);
            requestCloseFromWindowManager(main);
        });
        queueNestedLoopAction([&] {  // once the question's loop has taken both requests
            shownMeanwhile = isWindow(main) && isShownOnScreen(main);
            const ModalDialogState* dialog = runningModalDialog();
            ASSERT_NE(dialog, nullptr);
            clickCentre(answer == kDialogFirstButton ? dialog->firstButtonWindow : dialog->secondButtonWindow);
        });
        requestCloseFromWindowManager(main);
        processPendingEvents();
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(shownMeanwhile);
        EXPECT_EQ(unscriptedLoopCount(), 0);  // no second question was opened
        if (answer == kDialogSecondButton) {
            EXPECT_TRUE(isWindow(main));
            EXPECT_TRUE(isShownOnScreen(main));
            EXPECT_TRUE(isWindowEnabled(main));
        } else {
            EXPECT_FALSE(isWindow(main));
        }
    }
}

TEST_F(MainWindowTest, CloseDuringTheImportPumpIsRefused) {
    // A close that reaches the window while a long command pumps messages would destroy the
    // window under that command.
    postMessage(main, WM_CLOSE, 0, 0);
    reportProgress(L"\u25CF  Importing glTF/GLB...");
    EXPECT_TRUE(isWindow(main));
    // Once the command is done, closing works as before.
    sendMessage(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(isWindow(main));
}

// ===== Keys, search field, Left Tools, inspector scrolling, timeline drag endings ================

TEST_F(MainWindowTest, RailAndLeftToolsKeys) {
    setFocus(main);
    struct Step {
        int key;
        unsigned modifiers;
        RailPanel panel;
        bool leftToolsOpen;
        const wchar_t* status;
    };
    const Step steps[] = {
        {VK_F6, 0, RailPanel::Assets, true, L"\u25CF  Left activity rail cycled"},
        {VK_F6, 0, RailPanel::Materials, true, L"\u25CF  Left activity rail cycled"},
        {VK_F7, 0, RailPanel::Materials, false, L"\u25CF  Left Tools collapsed"},
        {VK_F7, 0, RailPanel::Materials, true, L"\u25CF  Left Tools expanded"},
        {'F', kControl, RailPanel::Outliner, true, L"\u25CF  Outliner search focused"},
    };
    for (const Step& s : steps) {
        setFocus(main);
        typeKey(s.key, s.modifiers);
        processPendingEvents();
        EXPECT_EQ(appState.activeRailPanel, s.panel);
        EXPECT_EQ(appState.leftToolsOpen, s.leftToolsOpen);
        EXPECT_EQ(textOf(control(C::statusLabel)), s.status);
        // Each change is written at once.
        const std::string file = readFileBytes(workspaceIniPath());
        EXPECT_NE(file.find("activeRailPanel=" + std::to_string(static_cast<int>(s.panel)) + "\n"), std::string::npos);
        expectLayoutApplied("after a key");
    }
    EXPECT_EQ(getFocus(), control(C::outlinerSearchEdit));

    // From History, and from a value outside the panels, F6 goes on to Outliner and Assets.
    appState.activeRailPanel = RailPanel::History;
    setFocus(main);
    typeKey(VK_F6);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Outliner);
    appState.activeRailPanel = static_cast<RailPanel>(9);
    setFocus(main);
    typeKey(VK_F6);
    EXPECT_EQ(appState.activeRailPanel, RailPanel::Assets);
}

TEST_F(MainWindowTest, SearchFieldPlaceholder) {
    const WindowHandle field = control(C::outlinerSearchEdit);
    setFocus(field);
    processPendingEvents();
    EXPECT_EQ(textOf(field), L"");  // the placeholder leaves on focus
    typeText(L"cube");
    processPendingEvents();
    EXPECT_EQ(appState.outlinerSearchText, L"cube");
    setWindowText(field, L"");
    typeText(L"Search...");
    EXPECT_EQ(appState.outlinerSearchText, L"");  // the placeholder is no filter
    setWindowText(field, L"  ");
    setFocus(main);
    processPendingEvents();
    EXPECT_EQ(textOf(field), L"Search...");  // back when the field is left empty
    EXPECT_EQ(appState.outlinerSearchText, L"");
}

TEST_F(MainWindowTest, LeftToolsHeaderClickToggles) {
    const Rect tools = appState.ui.regions.leftToolsRect;
    clickAt(main, Point{tools.left + 60, tools.top + 4});
    processPendingEvents();
    EXPECT_FALSE(appState.leftToolsOpen);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Left Tools collapsed");
    EXPECT_FALSE(isWindowVisible(control(C::leftToolsSelectButton)));
    // The block is now 50 high; its header strip is its top 44 pixels.
    const Rect closed = appState.ui.regions.leftToolsRect;
    EXPECT_EQ(closed.bottom - closed.top, 50);
    clickAt(main, Point{closed.left + 60, closed.top + 43});
    processPendingEvents();
    EXPECT_TRUE(appState.leftToolsOpen);
    // Below the strip nothing toggles.
    const Rect open = appState.ui.regions.leftToolsRect;
    clickAt(main, Point{open.left + 3, open.top + 50});
    EXPECT_TRUE(appState.leftToolsOpen);
}

TEST_F(MainWindowTest, InspectorScrollsByWheelAndScrollbarRequests) {
    selectFirstObject();
    ASSERT_GT(appState.inspectorMaxScroll, 200);
    const Rect inspector = appState.ui.regions.inspectorRect;
    const Point over{inspector.left + 4, inspector.top + 200};
    turnWheel(main, over, -120);
    processPendingEvents();
    EXPECT_EQ(appState.inspectorScroll, 44);
    turnWheel(main, over, -360);  // the size of the turn does not matter
    EXPECT_EQ(appState.inspectorScroll, 88);
    turnWheel(main, over, 120);
    EXPECT_EQ(appState.inspectorScroll, 44);
    turnWheel(main, Point{600, 300}, -120);  // elsewhere: not the inspector's
    EXPECT_EQ(appState.inspectorScroll, 44);
    expectLayoutApplied("after wheel turns");

    const LParam bar = handleToLParam(control(C::inspectorScrollbar));
    sendMessage(main, WM_VSCROLL, SB_PAGEDOWN, bar);
    EXPECT_EQ(appState.inspectorScroll, 164);
    sendMessage(main, WM_VSCROLL, SB_LINEUP, bar);
    EXPECT_EQ(appState.inspectorScroll, 140);
    sendMessage(main, WM_VSCROLL, makeWParam(SB_THUMBTRACK, 30), bar);
    EXPECT_EQ(appState.inspectorScroll, 30);
    sendMessage(main, WM_VSCROLL, SB_PAGEUP, bar);
    EXPECT_EQ(appState.inspectorScroll, 0);
    sendMessage(main, WM_VSCROLL, makeWParam(SB_THUMBPOSITION, 60000), bar);
    EXPECT_EQ(appState.inspectorScroll, appState.inspectorMaxScroll);
    sendMessage(main, WM_VSCROLL, SB_PAGEUP, 0);  // from no scrollbar: ignored
    EXPECT_EQ(appState.inspectorScroll, appState.inspectorMaxScroll);
}

TEST_F(MainWindowTest, TimelineDragEndings) {
    struct Case {
        bool keyDrag, undoPushed, keyMoved;
        std::size_t undoLeft;
    };
    // One snapshot stands before the press; a press that pushes adds a second. A click on a key
    // that never moved takes its push back.
    const Case cases[] = {
        {true, true, false, 1}, {true, true, true, 2}, {true, false, false, 1}, {false, false, false, 1},
    };
    for (const Case& c : cases) {
        appState.undoStack.assign(1, UndoSnapshot{});
        appState.redoStack.clear();
        appState.timelineKeyDragging = c.keyDrag;
        appState.timelineScrubbing = !c.keyDrag;
        appState.timelineDragUndoPushed = c.undoPushed;
        if (c.undoPushed) appState.timelineDragUndoPush = pushTentativeUndoSnapshot();
        appState.timelineDragKeyMoved = c.keyMoved;
        appState.timelineDragTrackKind = 1;
        appState.timelineDragKeyId = L"tkey-1";
        setCapture(main);
        sendMessage(main, WM_LBUTTONUP, 0, makeLParam(500, 700));
        EXPECT_EQ(appState.undoStack.size(), c.undoLeft);
        EXPECT_FALSE(appState.timelineKeyDragging || appState.timelineScrubbing || appState.timelineDragUndoPushed);
        EXPECT_FALSE(appState.timelineDragUndoPush.pending);
        EXPECT_EQ(appState.timelineDragTrackKind, 0);
        EXPECT_TRUE(appState.timelineDragKeyId.empty());
        EXPECT_NE(getCapture(), main);
    }
    // A full history with a redo step comes back exactly after a click that never moved a key.
    appState.undoStack.clear();
    for (int i = 0; i < static_cast<int>(kMaxUndoSnapshots); ++i) {
        UndoSnapshot snapshot;
        snapshot.selectedObjectId = L"obj-" + std::to_wstring(i);
        appState.undoStack.push_back(snapshot);
    }
    UndoSnapshot redoStep;
    redoStep.selectedObjectId = L"redo";
    appState.redoStack.assign(1, redoStep);
    const std::vector<UndoSnapshot> undoBefore = appState.undoStack;
    const std::vector<UndoSnapshot> redoBefore = appState.redoStack;
    appState.timelineKeyDragging = true;
    appState.timelineDragUndoPushed = true;
    appState.timelineDragUndoPush = pushTentativeUndoSnapshot();
    appState.timelineDragKeyMoved = false;
    setCapture(main);
    sendMessage(main, WM_LBUTTONUP, 0, makeLParam(500, 700));
    EXPECT_TRUE(appState.undoStack == undoBefore);
    EXPECT_TRUE(appState.redoStack == redoBefore);
    // Losing the capture ends a drag and keeps its snapshot.
    appState.undoStack.assign(1, UndoSnapshot{});
    appState.timelineKeyDragging = true;
    appState.timelineDragUndoPushed = true;
    appState.timelineDragTrackKind = 2;
    setCapture(main);
    releaseCapture();
    EXPECT_FALSE(appState.timelineKeyDragging);
    EXPECT_EQ(appState.timelineDragTrackKind, 0);
    EXPECT_EQ(appState.undoStack.size(), 1u);
}

// ===== Painting ==================================================================================

TEST_F(MainWindowTest, ChromeRegionsArePainted) {
    processPendingEvents();
    const PixelImage image = grabWindow(main);
    ASSERT_EQ(image.width, 1500);
    ASSERT_EQ(image.height, 860);
    EXPECT_EQ(pixelAt(image, 1400, 37), rgbHex(24, 34, 50));    // menu bar's bottom line
    EXPECT_EQ(pixelAt(image, 24, 18), rgbHex(49, 132, 255));    // the mark
    EXPECT_EQ(pixelAt(image, 1488, 48), rgbHex(12, 18, 28));    // the shelf's inner panel
    EXPECT_EQ(pixelAt(image, 40, 500), rgbHex(8, 14, 23));      // rail
    EXPECT_EQ(pixelAt(image, 1468, 600), rgbHex(13, 20, 31));   // inspector body, beside its rows
    EXPECT_EQ(pixelAt(image, 700, 826), rgbHex(29, 42, 61));    // the status bar's top line
    EXPECT_EQ(pixelAt(image, 1048, 843), rgbHex(9, 16, 26));    // a status pill, left of its label
    // The Object mode button is active (accent gradient), the Move button is not.
    const Rect object = clientRectOf(control(C::objectModeButton));
    const Rect move = clientRectOf(control(C::moveToolButton));
    const std::uint32_t objectTop = pixelAt(image, object.right - 4, object.top + 1);
    const std::uint32_t moveTop = pixelAt(image, move.right - 4, move.top + 1);
    EXPECT_GT(objectTop & 0xFF, 150u);  // strongly blue
    EXPECT_LT(moveTop & 0xFF, 80u);
}

}  // namespace
}  // namespace bh
