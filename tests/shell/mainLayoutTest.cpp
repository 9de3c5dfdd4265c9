// The layout as a pure function: region rectangles at the width and height bands, the rules that
// show and hide controls, and the two guarantees over every size from 1120 x 720 up: no two visible
// controls overlap, and the inspector's Details text can be scrolled into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/controlTable.h"
#include "shell/mainLayout.h"
#include "tests/shell/rectPrinting.h"

namespace bh {
namespace {

using C = MainControl;

// Builds an input with only the client size set. Every other field keeps its default, so a test
// that changes one field compares against the default editor state: the Outliner panel, Left Tools
// open, timeline shown and nothing selected.
LayoutInput sized(int w, int h) {
    LayoutInput in;
    in.clientWidth = w;
    in.clientHeight = h;
    return in;
}

// Right and bottom are exclusive edges, so the menu bar at (0, 0, 1500, 38) is 38 pixels tall and
// the rail panel at 82..340 is 258 wide.
int widthOf(const Rect& r) { return r.right - r.left; }
int heightOf(const Rect& r) { return r.bottom - r.top; }

// Prints a rectangle as (left,top,right,bottom) for failure messages, in the same order as the
// Rect initialisers in the expectations.
std::string describe(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + ")";
}

// Controls are reported by their index in the control table, the same index the loops below stream
// on failure.
std::string nameOf(C c) { return "control #" + std::to_string(controlIndex(c)); }

// The part of a control a person can see, in client coordinates.
Rect shownRect(const ControlPlacement& p) {
    // visiblePart is relative to the control's own top-left corner. When it is absent the whole
    // control counts as shown. For example, a control at (1168, 500) with a part of (0, 20, 94,
    // 26) shows (1168, 520, 1262, 526).
    if (!p.visiblePart) return p.rect;
    return Rect{p.rect.left + p.visiblePart->left, p.rect.top + p.visiblePart->top,
                p.rect.left + p.visiblePart->right, p.rect.top + p.visiblePart->bottom};
}

// Rectangles are half-open, so edges that only touch do not count as overlapping: (0,0,10,10) and
// (10,0,20,10) fail on 10 < 10.
bool intersects(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// At 1500 x 860 the 38-pixel menu bar and the 50-pixel shelf stack from the top, and the 34-pixel
// status bar sits at 826. The columns run from 96 to 818, with an 8-pixel gap above the status
// bar. The viewport column stops at 557, 8 pixels above the timeline at 565.
TEST(MainLayoutFrame, DefaultSizeRegions) {
    const MainLayout l = computeMainLayout(sized(1500, 860));
    EXPECT_EQ(l.regions.menuBarRect, (Rect{0, 0, 1500, 38}));
    EXPECT_EQ(l.regions.shelfRect, (Rect{0, 38, 1500, 88}));
    EXPECT_EQ(l.regions.railRect, (Rect{8, 96, 74, 818}));
    EXPECT_EQ(l.regions.railPanelRect, (Rect{82, 96, 340, 818}));
    EXPECT_EQ(l.regions.leftToolsRect, (Rect{82, 568, 340, 818}));
    EXPECT_EQ(l.regions.railPanelContentRect, (Rect{92, 188, 330, 558}));
    EXPECT_EQ(l.regions.viewportColumnRect, (Rect{348, 96, 1144, 557}));
    EXPECT_EQ(l.regions.viewportHeaderRect, (Rect{348, 96, 1144, 140}));
    EXPECT_EQ(l.regions.viewportRect, (Rect{396, 141, 1142, 523}));
    EXPECT_EQ(l.regions.timelineRect, (Rect{348, 565, 1144, 818}));
    EXPECT_EQ(l.regions.timelineRowsRect, (Rect{360, 671, 519, 806}));
    EXPECT_EQ(l.regions.timelineTrackRect, (Rect{527, 671, 1132, 806}));
    EXPECT_EQ(l.regions.inspectorRect, (Rect{1152, 96, 1492, 818}));
    EXPECT_EQ(l.regions.inspectorHeaderRect, (Rect{1152, 96, 1492, 144}));
    EXPECT_EQ(l.regions.statusBarRect, (Rect{0, 826, 1500, 860}));
    // The viewport window control fills the viewport region exactly, and the outliner list fills
    // the rail panel's content rectangle. The window painting and the list therefore need no
    // offsets of their own.
    EXPECT_EQ(l.at(C::viewportWindow).rect, l.regions.viewportRect);
    EXPECT_EQ(l.at(C::outlinerList).rect, l.regions.railPanelContentRect);
}

// Any size below 1120 x 720 is clamped up before any rectangle is computed. The reported width and
// height are the minimum, and the regions and controls match the minimum layout.
TEST(MainLayoutFrame, SizesBelowTheMinimumLayOutAsTheMinimum) {
    const MainLayout small = computeMainLayout(sized(1000, 600));
    const MainLayout minimum = computeMainLayout(sized(1120, 720));
    EXPECT_EQ(small.width, 1120);
    EXPECT_EQ(small.height, 720);
    EXPECT_EQ(small.regions.inspectorRect, minimum.regions.inspectorRect);
    EXPECT_EQ(small.regions.timelineTrackRect, minimum.regions.timelineTrackRect);
    EXPECT_EQ(small.regions.statusBarRect, minimum.regions.statusBarRect);
    // Compares every control slot by index, both visibility and rectangle. Streaming i names the
    // slot that differs.
    for (std::size_t i = 0; i < kMainControlCount; ++i) {
        EXPECT_EQ(small.controls[i].visible, minimum.controls[i].visible) << i;
        EXPECT_EQ(small.controls[i].rect, minimum.controls[i].rect) << i;
    }
}

// Each row pins one width and height band. The rail panel grows 236 to 258 to 284 at widths 1366
// and 1600, and the inspector grows 304 to 340 to 380 at the same widths. The first menu button
// moves from 246 to 330 at 1280. The timeline stays 253 tall, and Left Tools grows with the height
// until it clamps at 306.
TEST(MainLayoutFrame, WidthAndHeightBands) {
    struct Case {
        int w, h;
        int panel, inspector, firstMenuX, timelineHeight, leftToolsHeight;
    };
    // The timeline would take a fifth of the height, 150 to 210; its ruler and five rows need
    // 253 below its buttons and key summaries, so it takes that at every height.
    const Case cases[] = {
        {1119, 719, 236, 304, 246, 253, 250},  // below the minimum: as 1120 x 720
        {1120, 720, 236, 304, 246, 253, 250},
        {1279, 800, 236, 304, 246, 253, 250},
        {1280, 800, 236, 304, 330, 253, 250},
        {1365, 860, 236, 304, 330, 253, 250},
        {1366, 860, 258, 340, 330, 253, 250},
        {1599, 1000, 258, 340, 330, 253, 287},
        {1600, 1000, 284, 380, 330, 253, 287},
        {1600, 1100, 284, 380, 330, 253, 306},  // tall: the Left Tools block clamps at its maximum
        {1920, 1400, 284, 380, 330, 253, 306},
    };
    // Tags every failure inside this loop with the size being checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const MainLayout l = computeMainLayout(sized(c.w, c.h));
        EXPECT_EQ(widthOf(l.regions.railPanelRect), c.panel);
        EXPECT_EQ(widthOf(l.regions.inspectorRect), c.inspector);
        EXPECT_EQ(l.at(C::fileMenuButton).rect.left, c.firstMenuX);
        EXPECT_EQ(heightOf(l.regions.timelineRect), c.timelineHeight);
        EXPECT_EQ(heightOf(l.regions.leftToolsRect), c.leftToolsHeight);
        // The columns always meet with the same gaps.
        EXPECT_EQ(l.regions.viewportColumnRect.left, l.regions.railPanelRect.right + 8);
        // The same 8-pixel gaps hold at every band. At 1500 the column ends at 1144 and the
        // inspector starts at 1152, and the inspector ends at 1492 = 1500 - 8.
        EXPECT_EQ(l.regions.inspectorRect.left, l.regions.viewportColumnRect.right + 8);
        EXPECT_EQ(l.regions.inspectorRect.right, l.width - 8);
    }
}

// With the timeline hidden, its region collapses to zero height and its row and track rectangles
// are empty. The viewport column then reaches 818, the bottom of the other columns. The timeline's
// controls are hidden instead of keeping stale places.
TEST(MainLayoutFrame, HiddenTimelineGivesTheViewportItsHeight) {
    LayoutInput in = sized(1500, 860);
    in.showTimelinePanel = false;
    const MainLayout l = computeMainLayout(in);
    EXPECT_EQ(heightOf(l.regions.timelineRect), 0);
    // Rect{} is the all-zero rectangle, so the hidden timeline leaves no rows or track area for
    // painting or hit testing.
    EXPECT_EQ(l.regions.timelineRowsRect, Rect{});
    EXPECT_EQ(l.regions.timelineTrackRect, Rect{});
    EXPECT_EQ(l.regions.viewportColumnRect.bottom, 818);
    EXPECT_FALSE(l.at(C::timelineTitleLabel).visible);
    EXPECT_FALSE(l.at(C::focusSelectedButton).visible);
}

// At the minimum width the menu buttons start at 246. Help still fits, ending at 1056, while the
// Timeline, Presets and Capsules menu buttons are hidden at this width.
TEST(MainLayoutMenuBar, ButtonsShowWhileTheyClearTheWindowEdge) {
    const MainLayout l = computeMainLayout(sized(1120, 720));
    // From 246: the Help button ends at 1056, well before 1110.
    EXPECT_TRUE(l.at(C::helpMenuButton).visible);
    EXPECT_EQ(l.at(C::helpMenuButton).rect, (Rect{1004, 7, 1056, 31}));
    for (C hidden : {C::timelineMenuButton, C::presetsMenuButton, C::capsulesMenuButton}) {
        EXPECT_FALSE(l.at(hidden).visible);
    }
}

// At 1120 the shelf hides the selection menu, and the axis menu takes a place at 754..860. Snap,
// undo and redo are hidden.
TEST(MainLayoutShelf, NarrowWindowGivesTheSelectionPlaceToTheAxisButton) {
    const MainLayout narrow = computeMainLayout(sized(1120, 720));
    EXPECT_TRUE(narrow.at(C::scaleToolButton).visible);
    EXPECT_FALSE(narrow.at(C::selectionMenuButton).visible);
    EXPECT_TRUE(narrow.at(C::axisMenuButton).visible);
    EXPECT_EQ(narrow.at(C::axisMenuButton).rect, (Rect{754, 46, 860, 82}));
    for (C c : {C::snapButton, C::undoButton, C::redoButton}) EXPECT_FALSE(narrow.at(c).visible);

    // At 1500 every one of these shelf buttons is shown, with redo ending at 1248.
    const MainLayout wide = computeMainLayout(sized(1500, 860));
    for (C c : {C::selectionMenuButton, C::axisMenuButton, C::snapButton, C::undoButton, C::redoButton}) {
        EXPECT_TRUE(wide.at(c).visible);
    }
    EXPECT_EQ(wide.at(C::redoButton).rect, (Rect{1176, 46, 1248, 82}));
    // The text is dereferenced, so the test expects these controls to carry a text at this size.
    EXPECT_EQ(*wide.at(C::shelfModeLabel).text, L"Mode");
    EXPECT_EQ(*wide.at(C::editMeshModeButton).text, L"Mesh");
}

// Each row sets mode, component mode, axis and snap, and names the three shelf texts they must
// produce.
TEST(MainLayoutShelf, TextsFollowTheEditorState) {
    struct Case {
        int mode, component, axis;
        bool snap;
        const wchar_t* selection;
        const wchar_t* axisText;
        const wchar_t* snapText;
    };
    // Read from the rows: mode 0 gives "Object" whatever the component mode. Mode 1 names the
    // component: 0 is Vertex and 2 is Face. Axis values 0 to 3 map to Free, X, Y and Z. Only
    // snapEnabled adds "On".
    const Case cases[] = {
        {0, 2, 0, false, L"Select: Object", L"Axis: Free", L"Snap"},
        {1, 0, 1, true, L"Select: Vertex", L"Axis: X", L"Snap On"},
        {1, 2, 3, false, L"Select: Face", L"Axis: Z", L"Snap"},
        {2, 1, 2, false, L"Select: Points", L"Axis: Y", L"Snap"},
    };
    for (const Case& c : cases) {
        LayoutInput in = sized(1500, 860);
        in.interactionMode = c.mode;
        in.componentMode = c.component;
        in.axisConstraint = c.axis;
        in.snapEnabled = c.snap;
        const MainLayout l = computeMainLayout(in);
        EXPECT_EQ(*l.at(C::selectionMenuButton).text, c.selection);
        EXPECT_EQ(*l.at(C::axisMenuButton).text, c.axisText);
        EXPECT_EQ(*l.at(C::snapButton).text, c.snapText);
    }
}

// The default panel is the Outliner. It shows its header, search field and list, and it hides the
// generic title, description, details and action buttons used by the other panels.
TEST(MainLayoutRailPanel, OutlinerAndOtherPanelsShowTheirOwnControls) {
    LayoutInput in = sized(1500, 860);
    const MainLayout outliner = computeMainLayout(in);
    for (C c : {C::outlinerHeaderLabel, C::outlinerSearchEdit, C::outlinerList}) {
        EXPECT_TRUE(outliner.at(c).visible);
    }
    for (C c : {C::railPanelTitleLabel, C::railPanelDescriptionLabel, C::railPanelDetailsLabel,
                C::railActionButton0, C::railActionButton5}) {
        EXPECT_FALSE(outliner.at(c).visible);
    }

    // Panel 4 is checked against the "HISTORY" title. The details string is passed through
    // unchanged into the details label.
    in.activeRailPanel = 4;
    in.railPanelDetails = L"Undo 0 | Redo 0 | Saved";
    const MainLayout history = computeMainLayout(in);
    for (C c : {C::outlinerHeaderLabel, C::outlinerSearchEdit, C::outlinerList}) {
        EXPECT_FALSE(history.at(c).visible);
    }
    EXPECT_EQ(*history.at(C::railPanelTitleLabel).text, L"HISTORY");
    EXPECT_EQ(*history.at(C::railPanelDetailsLabel).text, L"Undo 0 | Redo 0 | Saved");
    EXPECT_EQ(*history.at(C::railActionButton3).text, L"Reset UI");
}

// With Left Tools open, the number of action buttons shown depends on the window height. Each
// row's comment gives the lowest edge the buttons may reach at that height. With Left Tools
// closed, all six fit even at 720.
TEST(MainLayoutRailPanel, ActionButtonsFitAboveTheLeftTools) {
    struct Case {
        int h;
        bool leftToolsOpen;
        int visibleActions;
    };
    const Case cases[] = {
        {720, true, 1},   // limit 416: only the first fits
        {720, false, 6},
        {800, true, 3},   // limit 496
        {860, true, 5},   // limit 556
        {1100, true, 6},  // limit 740
    };
    // The six buttons in table order. The loop counts how many are visible, not which ones.
    const C actions[] = {C::railActionButton0, C::railActionButton1, C::railActionButton2,
                         C::railActionButton3, C::railActionButton4, C::railActionButton5};
    for (const Case& c : cases) {
        LayoutInput in = sized(1500, c.h);
        in.activeRailPanel = 1;
        in.leftToolsOpen = c.leftToolsOpen;
        const MainLayout l = computeMainLayout(in);
        int visible = 0;
        for (C a : actions) visible += l.at(a).visible ? 1 : 0;
        EXPECT_EQ(visible, c.visibleActions) << c.h << (c.leftToolsOpen ? " open" : " closed");
        // The first button's place does not depend on height or on Left Tools, so only the count
        // varies from case to case.
        EXPECT_EQ(l.at(C::railActionButton0).rect, (Rect{108, 374, 314, 404}));
    }
}

// When open, the grid has two 101-pixel columns, 106..207 and 215..316, with an 8-pixel gap. Reset
// View spans both columns, from 106 to 316. The axis button stays hidden even when the block is
// open.
TEST(MainLayoutLeftTools, GridWhenOpenAndNothingWhenClosed) {
    LayoutInput in = sized(1500, 860);
    const MainLayout open = computeMainLayout(in);
    EXPECT_EQ(open.at(C::leftToolsSelectButton).rect, (Rect{106, 642, 207, 672}));
    EXPECT_EQ(open.at(C::leftToolsMoveButton).rect, (Rect{215, 642, 316, 672}));
    EXPECT_EQ(open.at(C::leftToolsResetViewButton).rect, (Rect{106, 786, 316, 816}));
    EXPECT_FALSE(open.at(C::leftToolsAxisButton).visible);

    // Closed, the block shrinks to 50 pixels and none of its buttons are shown.
    in.leftToolsOpen = false;
    const MainLayout closed = computeMainLayout(in);
    EXPECT_EQ(heightOf(closed.regions.leftToolsRect), 50);
    for (C c : {C::leftToolsSelectButton, C::leftToolsSnapButton, C::leftToolsResetViewButton}) {
        EXPECT_FALSE(closed.at(c).visible);
    }
}

// The viewport header's left-hand row drops buttons that would run into the Camera button.
// Shading, Camera and projection show at every width, Frame Selected shows from 1500, and Reset
// View shows only from 1610.
TEST(MainLayoutViewportHeader, LeftRowStopsBeforeTheRightHandButtons) {
    struct Case {
        int w;
        bool frameShown, resetShown;
    };
    // At 1500 "Reset View" would end at 978, over "Camera" at 948.
    const Case cases[] = {
        {1120, false, false}, {1500, true, false}, {1600, true, false}, {1610, true, true}, {1920, true, true}};
    for (const Case& c : cases) {
        const MainLayout l = computeMainLayout(sized(c.w, 860));
        SCOPED_TRACE(c.w);
        EXPECT_TRUE(l.at(C::shadingButton).visible);
        EXPECT_TRUE(l.at(C::cameraButton).visible);
        EXPECT_TRUE(l.at(C::projectionButton).visible);
        EXPECT_EQ(l.at(C::frameSelectedButton).visible, c.frameShown);
        EXPECT_EQ(l.at(C::resetViewButton).visible, c.resetShown);
        const Rect camera = l.at(C::cameraButton).rect;
        // Every left-hand button that is shown ends at least 6 pixels before Camera starts.
        for (C left : {C::projectionButton, C::orbitNavButton, C::panNavButton, C::dollyNavButton,
                       C::cameraAimNavButton, C::frameSelectedButton, C::resetViewButton}) {
            if (l.at(left).visible) {
                EXPECT_LE(l.at(left).rect.right, camera.left - 6);
            }
        }
    }
    const MainLayout l = computeMainLayout(sized(1500, 860));
    // At 1500, Shading ends at 1134, 10 pixels inside the column's right edge at 1144. Camera ends
    // 6 pixels before Shading. The strip's Mesh mode button sits at 362..390, left of the viewport
    // at 396.
    EXPECT_EQ(l.at(C::shadingButton).rect, (Rect{1042, 104, 1134, 132}));
    EXPECT_EQ(l.at(C::cameraButton).rect, (Rect{948, 104, 1036, 132}));
    EXPECT_EQ(l.at(C::stripEditMeshModeButton).rect, (Rect{362, 328, 390, 354}));
}

// Transform key buttons depend only on width. At 1984 the column is 1214, which is not enough, and
// at 1985 it is 1215. Camera and light buttons need a column over 720 and a selection of their own
// kind. At 1425 a Camera selection shows them, while Light at 1600 shows only the light buttons
// and Other shows neither.
TEST(MainLayoutTimeline, KeyButtonsNeedTheirRoom) {
    struct Case {
        int w;
        SelectedKind selected;
        bool transformKeys, cameraKeys, lightKeys;
    };
    // Column width = W - 770 from 1600 up: transform keys need more than 1214, camera and
    // light keys more than 720 and a matching selection.
    const Case cases[] = {
        {1984, SelectedKind::None, false, false, false},
        {1985, SelectedKind::None, true, false, false},
        {1424, SelectedKind::Camera, false, false, false},  // column 720
        {1425, SelectedKind::Camera, false, true, false},   // column 721
        {1600, SelectedKind::Camera, false, true, false},
        {1600, SelectedKind::Light, false, false, true},
        {1600, SelectedKind::Other, false, false, false},
    };
    for (const Case& c : cases) {
        LayoutInput in = sized(c.w, 860);
        in.selected = c.selected;
        const MainLayout l = computeMainLayout(in);
        SCOPED_TRACE(c.w);
        EXPECT_EQ(l.at(C::keyAddButton).visible, c.transformKeys);
        EXPECT_EQ(l.at(C::applyKeyButton).visible, c.transformKeys);
        EXPECT_EQ(l.at(C::cameraKeyAddButton).visible, c.cameraKeys);
        EXPECT_EQ(l.at(C::applyCameraKeyButton).visible, c.cameraKeys);
        EXPECT_EQ(l.at(C::lightKeyAddButton).visible, c.lightKeys);
    }
}

// At every width the camera or light key buttons stand clear of both key summaries, which stay
// shown at 120 pixels or more: on the button row where it has room after its last button, else
// beside the summaries, which then share what is left. The rows list and key area start below
// all of them.
TEST(MainLayoutTimeline, KeySummariesShowBesideTheKeyButtons) {
    // Starts at 1425, the first width where camera key buttons appear, and sweeps past the 1985
    // threshold for transform keys.
    for (const int w : {1425, 1500, 1600, 1700, 1800, 1920, 1985, 2300, 2600}) {
        for (const SelectedKind kind : {SelectedKind::Camera, SelectedKind::Light}) {
            SCOPED_TRACE(std::to_string(w) + (kind == SelectedKind::Camera ? " camera" : " light"));
            LayoutInput in = sized(w, 860);
            in.selected = kind;
            const MainLayout l = computeMainLayout(in);
            const std::vector<C> buttons = kind == SelectedKind::Camera
                ? std::vector<C>{C::cameraKeyAddButton, C::cameraKeyDeleteButton, C::applyCameraKeyButton}
                : std::vector<C>{C::lightKeyAddButton, C::lightKeyDeleteButton, C::applyLightKeyButton};
            // One summary label serves both camera and light keys, next to the separate
            // transform-keys label.
            const ControlPlacement& summary = l.at(C::cameraLightKeysLabel);
            const ControlPlacement& transform = l.at(C::transformKeysLabel);
            ASSERT_TRUE(summary.visible && transform.visible);
            EXPECT_GE(widthOf(summary.rect), 120);
            EXPECT_FALSE(intersects(summary.rect, transform.rect));
            // Starts from the lower of the two summaries. Each button then raises the mark to its
            // bottom plus 2, so the key area must begin below all of them and their shadows.
            int lowest = std::max(summary.rect.bottom, transform.rect.bottom);
            for (const C b : buttons) {
                ASSERT_TRUE(l.at(b).visible);
                EXPECT_FALSE(intersects(l.at(b).rect, summary.rect));
                EXPECT_FALSE(intersects(l.at(b).rect, transform.rect));
                // Besides the summaries, each key button is checked against every other visible
                // control in the layout.
                for (std::size_t i = 0; i < kMainControlCount; ++i) {
                    const ControlPlacement& other = l.controls[i];
                    if (other.visible && static_cast<C>(i) != b) {
                        EXPECT_FALSE(intersects(l.at(b).rect, other.rect)) << i;
                    }
                }
                lowest = std::max(lowest, l.at(b).rect.bottom + 2);  // and its shadow
            }
            EXPECT_GE(l.regions.timelineTrackRect.top, lowest);
            // The rows list and the key area begin on the same line, so row y positions match on
            // both sides.
            EXPECT_EQ(l.regions.timelineRowsRect.top, l.regions.timelineTrackRect.top);
        }
    }
    // 1920 x 1080: the light key buttons go up to the button row and the summary keeps its place
    // and width.
    LayoutInput in = sized(1920, 1080);
    in.selected = SelectedKind::Light;
    const MainLayout l = computeMainLayout(in);
    // At 1920 x 1080 there is room on the button row, so the light key buttons share the Focus
    // Selected button's top. The summary stays 575 pixels in from the timeline's left edge and 561
    // pixels wide.
    EXPECT_EQ(l.at(C::lightKeyAddButton).rect.top, l.at(C::focusSelectedButton).rect.top);
    EXPECT_EQ(l.at(C::cameraLightKeysLabel).rect.left - l.regions.timelineRect.left, 575);
    EXPECT_EQ(widthOf(l.at(C::cameraLightKeysLabel).rect), 561);
}

TEST(MainLayoutTimeline, RowStaysInsideItsColumn) {
    // The row's fixed offsets reach 762 pixels; a narrower column drops what would cross into
    // the inspector.
    const MainLayout narrow = computeMainLayout(sized(1120, 720));  // column 474 wide
    // At 1120 the column runs 326..800, which is 474 wide, so the limit is 788. The start field
    // fits, but the end field, its caption, the fps field and Focus Selected do not.
    const int limit = narrow.regions.viewportColumnRect.right - 12;
    EXPECT_TRUE(narrow.at(C::timelineStartEdit).visible);
    EXPECT_FALSE(narrow.at(C::timelineEndEdit).visible);
    EXPECT_FALSE(narrow.at(C::timelineEndCaption).visible);  // a caption goes with its field
    EXPECT_FALSE(narrow.at(C::timelineFpsEdit).visible);
    EXPECT_FALSE(narrow.at(C::focusSelectedButton).visible);
    for (std::size_t i = 0; i < kMainControlCount; ++i) {
        const ControlPlacement& p = narrow.controls[i];
        // Only controls lying wholly within the timeline's vertical span are checked, and each
        // must end by limit + 2.
        if (p.visible && p.rect.top >= narrow.regions.timelineRect.top &&
            p.rect.bottom <= narrow.regions.timelineRect.bottom) {
            EXPECT_LE(p.rect.right, limit + 2) << i;
        }
    }
    const MainLayout wide = computeMainLayout(sized(1500, 860));
    // At 1500 the whole row fits, with Focus Selected ending at 1110.
    EXPECT_EQ(wide.at(C::focusSelectedButton).rect, (Rect{992, 609, 1110, 637}));
}

// With nothing selected, the inspector keeps its title and its scrollbar. The scrollbar spans the
// scroll band, 148..722, which is 574 tall. Every field, section label and action button is
// hidden.
TEST(MainLayoutInspector, NoSelectionShowsOnlyTitleAndScrollbar) {
    const MainLayout l = computeMainLayout(sized(1500, 860));
    EXPECT_TRUE(l.at(C::inspectorTitleLabel).visible);
    EXPECT_EQ(l.at(C::inspectorScrollbar).rect, (Rect{1472, 148, 1484, 722}));
    for (C c : {C::typeField, C::nameEdit, C::positionEditX, C::colorEditR, C::rangeFovEdit,
                C::keyInspectorTitleLabel, C::keySelectCurrentButton, C::texturePreviewWindow,
                C::inspectorInfoLabel, C::applyInspectorButton, C::resetTransformButton,
                C::transformSectionLabel}) {
        EXPECT_FALSE(l.at(c).visible) << nameOf(c);
    }
}

// A Light selection shows the transform rows along with intensity and range or field of view.
// Apply and Reset sit at 758..792, below the band's bottom at 722, so scrolling does not move
// them.
TEST(MainLayoutInspector, RowsFollowSelectionKindAndSections) {
    LayoutInput in = sized(1500, 860);
    in.selected = SelectedKind::Light;
    MainLayout l = computeMainLayout(in);
    EXPECT_EQ(l.at(C::typeField).rect, (Rect{1250, 158, 1464, 186}));
    EXPECT_EQ(l.at(C::positionEditX).rect, (Rect{1244, 272, 1310, 300}));
    EXPECT_EQ(l.at(C::scaleEditZ).rect, (Rect{1396, 340, 1462, 368}));
    EXPECT_TRUE(l.at(C::intensityEdit).visible);
    EXPECT_TRUE(l.at(C::rangeFovEdit).visible);
    EXPECT_EQ(l.at(C::applyInspectorButton).rect, (Rect{1168, 758, 1310, 792}));
    EXPECT_EQ(l.at(C::resetTransformButton).rect, (Rect{1322, 758, 1464, 792}));
    // At scroll 0 the button would start at 562 + 200 = 762, past the band's bottom at 722, so it
    // is hidden.
    EXPECT_FALSE(l.at(C::keySelectCurrentButton).visible);  // below the band at the top
    in.inspectorScroll = 200;
    l = computeMainLayout(in);
    // The key frame field appears only when a keyframe track is set. The default track kind hides
    // it, and track kind 2 with a Camera selection shows it.
    EXPECT_FALSE(l.at(C::keyFrameEdit).visible);  // no keyframe track
    EXPECT_TRUE(l.at(C::keySelectCurrentButton).visible);
    EXPECT_EQ(l.at(C::keySelectCurrentButton).rect, (Rect{1168, 562, 1262, 588}));

    in.selected = SelectedKind::Camera;
    in.inspectorTrackKind = 2;
    l = computeMainLayout(in);
    EXPECT_FALSE(l.at(C::intensityEdit).visible);
    EXPECT_TRUE(l.at(C::rangeFovEdit).visible);
    EXPECT_TRUE(l.at(C::keyFrameEdit).visible);

    // An Other selection has no range or field of view row. With Transform closed, its rows are
    // hidden and Display moves up to 306 = 238 + 34 + 34.
    in.selected = SelectedKind::Other;
    in.inspectorTransformOpen = false;
    in.inspectorScroll = 0;
    l = computeMainLayout(in);
    EXPECT_FALSE(l.at(C::rangeFovEdit).visible);
    EXPECT_FALSE(l.at(C::positionEditX).visible);
    EXPECT_TRUE(l.at(C::colorEditR).visible);
    // With Transform closed the Display row moves up by the Transform body.
    EXPECT_EQ(l.at(C::colorEditR).rect.top, 238 + 34 + 34);
}

// The scroll is clamped both ways. The maximum is content minus band plus 28, so 1438 - 574 + 28 =
// 892. A request of 100000 lands on 892, and -40 lands on 0.
TEST(MainLayoutInspector, ScrollIsClampedToTheContent) {
    LayoutInput in = sized(1500, 860);
    in.selected = SelectedKind::Other;
    in.inspectorScroll = 100000;
    MainLayout l = computeMainLayout(in);
    // Content 1438, band 574: 1438 - 574 + 28.
    EXPECT_EQ(l.inspectorMaxScroll, 892);
    EXPECT_EQ(l.inspectorScroll, 892);
    in.inspectorScroll = -40;
    EXPECT_EQ(computeMainLayout(in).inspectorScroll, 0);

    // Closing every section pulls the position back to the new maximum.
    in.inspectorScroll = 892;
    // Closing every section shrinks the content below the band, so the maximum becomes 0. The
    // stored 892 is pulled down to it, not kept past the content.
    in.inspectorTransformOpen = in.inspectorDisplayOpen = in.inspectorCameraOpen = false;
    in.inspectorKeyframesOpen = in.inspectorNotesOpen = false;
    l = computeMainLayout(in);
    EXPECT_EQ(l.inspectorMaxScroll, 0);
    EXPECT_EQ(l.inspectorScroll, 0);
}

// A control whose top rises above the band is hidden as a whole. At scroll 11 the type field would
// start at 158 - 11 = 147, above 148. The name field below it stays visible.
TEST(MainLayoutInspector, ScrolledRowsLeaveTheBand) {
    LayoutInput in = sized(1500, 860);
    in.selected = SelectedKind::Other;
    in.inspectorScroll = 0;
    EXPECT_TRUE(computeMainLayout(in).at(C::typeField).visible);
    in.inspectorScroll = 11;  // the type field's top would be 147, above the band at 148
    const MainLayout l = computeMainLayout(in);
    EXPECT_FALSE(l.at(C::typeField).visible);
    EXPECT_TRUE(l.at(C::nameEdit).visible);
}

// There are five section headers. The first sits at 1164..1470, 12 pixels inside the inspector's
// left edge, and is 26 tall. Each later header starts 34 pixels plus the open body of the section
// above it: 116, 44, 48 and 288.
TEST(MainLayoutInspector, SectionHeadersSpacing) {
    LayoutInput in = sized(1500, 860);
    in.selected = SelectedKind::Other;
    const MainLayout l = computeMainLayout(in);
    auto headers = computeInspectorSectionHeaders(l.regions.inspectorRect, l.regions.inspectorHeaderRect.bottom, in);
    ASSERT_EQ(headers.size(), 5u);
    EXPECT_EQ(headers[0].rect, (Rect{1164, 236, 1470, 262}));
    const int openGaps[] = {34 + 116, 34 + 44, 34 + 48, 34 + 288};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(headers[i + 1].rect.top - headers[i].rect.top, openGaps[i]);

    // Scrolling moves every header up by exactly the scroll amount. Headers are not clamped to the
    // band.
    in.inspectorScroll = 44;
    auto scrolled = computeInspectorSectionHeaders(l.regions.inspectorRect, l.regions.inspectorHeaderRect.bottom, in);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scrolled[i].rect.top, headers[i].rect.top - 44);

    // With the first four sections closed, each of the first four gaps is the 34-pixel header
    // step. Notes stays open, and its body lies below the last header, so it adds no gap here.
    in.inspectorTransformOpen = in.inspectorDisplayOpen = in.inspectorCameraOpen = false;
    in.inspectorKeyframesOpen = false;
    auto closed = computeInspectorSectionHeaders(l.regions.inspectorRect, l.regions.inspectorHeaderRect.bottom, in);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(closed[i + 1].rect.top - closed[i].rect.top, 34);

    // An empty inspector rectangle gives no headers at all.
    EXPECT_TRUE(computeInspectorSectionHeaders(Rect{}, 144, in).empty());
}

// ===== Guarantees over sizes and states ==========================================================

std::vector<LayoutInput> stateVariants(int w, int h) {
    // Sixteen inputs, four selection kinds times four variants. Each variant mixes the rail panel
    // index with Left Tools closed (variant 1), the timeline hidden (variant 2), track kind 1
    // (variants 2 and 3), the preset and capsule browsers, and Keyframes closed (variant 3). Every
    // variant carries a details string.
    std::vector<LayoutInput> states;
    const SelectedKind kinds[] = {SelectedKind::None, SelectedKind::Camera, SelectedKind::Light,
                                  SelectedKind::Other};
    for (SelectedKind kind : kinds) {
        for (int variant = 0; variant < 4; ++variant) {
            LayoutInput in = sized(w, h);
            in.selected = kind;
            in.activeRailPanel = variant;
            in.leftToolsOpen = variant != 1;
            in.showTimelinePanel = variant != 2;
            in.inspectorTrackKind = variant >= 2 ? 1 : 0;
            in.presetBrowserVisible = variant == 1 || variant == 3;
            in.capsuleBrowserVisible = variant >= 2;
            in.inspectorKeyframesOpen = variant != 3;
            in.railPanelDetails = L"details";
            states.push_back(in);
        }
    }
    return states;
}

// The band edges, plus every 37 pixels from 1120 to 1971. The repeated 1120 only checks that width
// twice.
std::vector<int> sweepWidths() {
    std::vector<int> widths = {1120, 1279, 1280, 1365, 1366, 1599, 1600, 1984, 1985, 2560};
    for (int w = 1120; w <= 2000; w += 37) widths.push_back(w);
    return widths;
}

// Every pair of visible controls is compared by the part a person can see. Scroll 100000 exercises
// the clamp at the maximum for each state.
TEST(MainLayoutGuarantees, NoTwoVisibleControlsOverlap) {
    const int heights[] = {720, 721, 800, 860, 1000, 1100, 1400};
    int checked = 0;
    for (int w : sweepWidths()) {
        for (int h : heights) {
            for (LayoutInput in : stateVariants(w, h)) {
                for (int scroll : {0, 137, 100000}) {
                    in.inspectorScroll = scroll;
                    const MainLayout l = computeMainLayout(in);
                    std::vector<std::size_t> shown;
                    for (std::size_t i = 0; i < kMainControlCount; ++i) {
                        if (l.controls[i].visible) shown.push_back(i);
                    }
                    for (std::size_t a = 0; a < shown.size(); ++a) {
                        const Rect ra = shownRect(l.controls[shown[a]]);
                        for (std::size_t b = a + 1; b < shown.size(); ++b) {
                            const Rect rb = shownRect(l.controls[shown[b]]);
                            // On the first overlap the message gives the size, panel, scroll and
                            // both rectangles. The return then ends the whole sweep, so one fault
                            // yields one failure, not thousands.
                            if (intersects(ra, rb)) {
                                ADD_FAILURE() << w << " x " << h << " panel " << in.activeRailPanel
                                              << " scroll " << scroll << ": controls " << shown[a]
                                              << " " << describe(ra) << " and " << shown[b] << " "
                                              << describe(rb) << " overlap";
                                return;
                            }
                        }
                    }
                    ++checked;
                }
            }
        }
    }
    // checked counts layouts that passed without overlap. The check fails if the sweep produced no
    // layouts.
    EXPECT_GT(checked, 0);
}

// The visible part of each shown control must lie within the client rectangle reported by the
// layout. The ASSERT stops at the first control outside it.
TEST(MainLayoutGuarantees, VisibleControlsStayInsideTheClientArea) {
    for (int w : sweepWidths()) {
        for (int h : {720, 860, 1400}) {
            for (const LayoutInput& in : stateVariants(w, h)) {
                const MainLayout l = computeMainLayout(in);
                for (std::size_t i = 0; i < kMainControlCount; ++i) {
                    const ControlPlacement& p = l.controls[i];
                    if (!p.visible) continue;
                    const Rect r = shownRect(p);
                    ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= l.width && r.bottom <= l.height)
                        << w << " x " << h << " control " << i << " " << describe(r);
                }
            }
        }
    }
}

// Rows marked always hidden in the control table must be decided by the layout and hidden, in
// every state at this tall height.
TEST(MainLayoutGuarantees, AlwaysHiddenRowsNeverShow) {
    for (int w : sweepWidths()) {
        for (const LayoutInput& in : stateVariants(w, 1100)) {
            const MainLayout l = computeMainLayout(in);
            for (const ControlRow& row : mainControlTable()) {
                if (row.alwaysHidden) {
                    ASSERT_TRUE(l.at(row.control).decided);
                    ASSERT_FALSE(l.at(row.control).visible) << controlIndex(row.control);
                }
            }
        }
    }
}

// Every pixel row of the Details text is inside the scroll band at some scroll position.
TEST(MainLayoutGuarantees, DetailsTextCanBeScrolledIntoView) {
    // Walks the scroll range in steps of 4. For each position it marks the Details label's rows
    // that fall inside the band. When the label has no visiblePart, it counts as fully shown over
    // rows 0..520.
    for (int w : {1120, 1366, 1600, 1920}) {
        for (int h : {720, 860, 1100}) {
            for (LayoutInput in : stateVariants(w, h)) {
                // With nothing selected the Details label is hidden, so there is nothing to scroll
                // into view.
                if (in.selected == SelectedKind::None) continue;
                in.inspectorScroll = 0;
                // The maximum is read once, at scroll 0, and then bounds the walk for this state.
                const int maxScroll = computeMainLayout(in).inspectorMaxScroll;
                std::vector<bool> seen(520, false);
                for (int s = 0; s <= maxScroll; s += 4) {
                    in.inspectorScroll = s;
                    const MainLayout l = computeMainLayout(in);
                    const ControlPlacement& info = l.at(C::inspectorInfoLabel);
                    if (!info.visible) continue;
                    const Rect part = info.visiblePart.value_or(Rect{0, 0, 0, 520});
                    for (int y = part.top; y < part.bottom; ++y) seen[y] = true;
                }
                int missing = 0;
                for (bool s : seen) missing += s ? 0 : 1;
                // Steps of 4 may skip up to 3 rows at either end.
                EXPECT_LE(missing, 6) << w << " x " << h << " presets " << in.presetBrowserVisible
                                      << " capsules " << in.capsuleBrowserVisible;
            }
        }
    }
}

}  // namespace
}  // namespace bh
