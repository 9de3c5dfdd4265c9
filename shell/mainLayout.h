// The main window's geometry as a pure function: from the client size and the few state fields
// it depends on, every region rectangle and every child control's visibility, rectangle and
// layout-owned text. The layout pass applies the result to the windows; tests read it directly.
// Nothing here touches a window or the application state.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "scene/uiRecords.h"
#include "shell/controlTable.h"

namespace bh {

// The smallest client size the layout works with; a smaller window clips its right and bottom.
constexpr int kLayoutMinWidth = 1120;
constexpr int kLayoutMinHeight = 720;

// The timeline's rows list and key area start this far below the panel's top: clear of the key
// summaries (80 to 100) and of the camera or light key buttons beside them (78 to 104, and their
// 2-pixel shadow), so that the ruler's numbers are not hidden under them.
constexpr int kTimelineBoxesTop = 106;
// The rows list and key area hold the ruler's band (24) and five rows of 22 inside their border.
constexpr int kTimelineBoxHeight = 24 + 5 * 22 + 1;
// The panel is never lower than what its boxes need with the 12-pixel margin under them.
constexpr int kTimelineMinHeight = kTimelineBoxesTop + kTimelineBoxHeight + 12;

struct LayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int activeRailPanel = 0;
    bool leftToolsOpen = true;
    bool inspectorTransformOpen = true;
    bool inspectorDisplayOpen = true;
    bool inspectorCameraOpen = true;
    bool inspectorKeyframesOpen = true;
    bool inspectorNotesOpen = true;
    int inspectorScroll = 0;
    int interactionMode = 0;  // Object 0, Edit Mesh 1, Edit Curve 2
    int componentMode = 0;    // Vertex 0, Edge 1, Face 2
    int axisConstraint = 0;   // Free 0, X 1, Y 2, Z 3
    bool snapEnabled = false;
    SelectedKind selected = SelectedKind::None;
    int inspectorTrackKind = 0;  // the keyframe inspector's track; 0 shows no key rows
    bool showTimelinePanel = true;
    bool presetBrowserVisible = false;
    bool capsuleBrowserVisible = false;
    std::wstring railPanelDetails;  // the live details text of the shown rail panel
    // Pixels the inspector's Details text needs at a given width; empty where nothing measures.
    std::function<int(int width)> measureDetailsText;
};

// The letters every band of a pass is placed from: the client size after raising it to the
// minimum, the column widths by band of the width, and the edges of the work area, the rail panel,
// the Left Tools block, the viewport column and the timeline. Client coordinates or lengths in
// pixels.
struct LayoutFrame {
    int W = 0;   // client width, at least kLayoutMinWidth
    int H = 0;   // client height, at least kLayoutMinHeight
    int P = 0;   // rail panel width
    int I = 0;   // inspector width
    int WB = 0;  // bottom of the work area (its top is 96)
    int TH = 0;  // timeline height; 0 when the timeline is hidden
    int G = 0;   // gap above the timeline; 0 when it is hidden
    int VH = 0;  // viewport column height
    int VB = 0;  // viewport column bottom
    int TT = 0;  // timeline top
    int TB = 0;  // timeline bottom
    int PR = 0;  // rail panel right edge
    int CL = 0;  // viewport column left edge
    int V = 0;   // viewport column width
    int CR = 0;  // viewport column right edge
    int LT = 0;  // top of the Left Tools block
    int RW = 0;  // width of the timeline's row list; 0 when the timeline is hidden
};

// The letters for the input's client size, Left Tools block and timeline. Pure.
LayoutFrame computeLayoutFrame(const LayoutInput& input);

// The region rectangles of the frame; the timeline's row list and track stay empty when the
// timeline is hidden (no timeline height). Pure.
MainRegions computeMainRegions(const LayoutFrame& frame);

// Height of the inspector's Details label for a text of textHeight pixels: its usual 520, more
// when the text needs more, so that the whole text can be scrolled into view.
int inspectorDetailsLabelHeight(int textHeight);

// What one pass decides for one control. A control the pass leaves alone is not `decided`.
struct ControlPlacement {
    bool decided = false;
    bool visible = false;
    bool placed = false;  // `rect` holds where a visible control goes
    Rect rect;            // client coordinates of the main window
    // For a control taller than the inspector's scroll band: the part of it inside the band, in
    // the control's own coordinates. Everything outside is not shown.
    std::optional<Rect> visiblePart;
    std::optional<std::wstring> text;  // a text the pass sets
};

struct MainLayout {
    int width = 0;   // client size after raising it to the minimum
    int height = 0;
    MainRegions regions;
    int inspectorMaxScroll = 0;
    int inspectorScroll = 0;  // the requested position clamped into 0..inspectorMaxScroll
    int inspectorDetailsHeight = 520;  // the Details label's height
    int inspectorContentWidth = 0;     // width of the inspector's rows, the Details label's too
    std::array<ControlPlacement, kMainControlCount> controls;

    const ControlPlacement& at(MainControl c) const { return controls[controlIndex(c)]; }
    ControlPlacement& at(MainControl c) { return controls[controlIndex(c)]; }
};

// Computes the whole layout for the input. Pure; the same input always gives the same result.
MainLayout computeMainLayout(const LayoutInput& input);

// One header of the inspector's five collapsible sections.
struct InspectorSectionHeader {
    int sectionId = 0;  // 1 Transform, 2 Display, 3 Camera/Light, 4 Keyframes, 5 Notes
    Rect rect;          // client coordinates of the main window
};

// The five section headers for the inspector rectangle, the bottom of its header band, and the
// scroll position, selection and section flags of the input; empty when the inspector has no area.
std::vector<InspectorSectionHeader> computeInspectorSectionHeaders(const Rect& inspectorRect,
                                                                   int inspectorHeaderBottom,
                                                                   const LayoutInput& input);

}  // namespace bh
