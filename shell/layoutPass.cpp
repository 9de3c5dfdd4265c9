// Sections: input from the state, applying a layout, section headers.
#include "shell/layoutPass.h"

#include <algorithm>

#include "animation/keyLookup.h"
#include "chrome/windowText.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/window.h"
#include "platform/windowRegion.h"
#include "scene/appState.h"
#include "scene/objectFactory.h"
#include "shell/mainControls.h"
#include "shell/railPanels.h"
#include "shell/statusLine.h"

namespace bh {

namespace {

// Pixels the Details label's text needs at width, measured with the label's font by the same
// line breaking the drawing uses.
int measureDetailsTextHeight(int width) {
    const UiHandles& ui = appState.ui;
    // A null label, empty text or a width of 0 or less gives 0.
    const int length = ui.inspectorInfoLabel ? getWindowTextLength(ui.inspectorInfoLabel) : 0;
    if (width <= 0 || length <= 0) return 0;
    // The buffer leaves room for the terminator and is cut to the number of characters copied, so
    // no trailing nulls are measured.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = getWindowText(ui.inspectorInfoLabel, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    // Measures on a memory device context with the label's font selected. The previous font is
    // restored before the context is deleted.
    const DcHandle dc = createCompatibleDc(DcHandle{});
    if (!dc) return 0;
    const FontHandle previous = selectObject(dc, ui.uiFont);
    Rect box{0, 0, width, 0};
    // DT_CALCRECT measures without drawing, using word breaking at the fixed width, and returns
    // the height the wrapped text needs.
    const int height = drawText(dc, text, box, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    selectObject(dc, previous);
    deleteDc(dc);
    return height;
}

}  // namespace

LayoutInput buildLayoutInput(int clientWidth, int clientHeight) {
    const Scene& scene = appState.project.scene;
    LayoutInput in;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    in.activeRailPanel = static_cast<int>(appState.activeRailPanel);
    in.leftToolsOpen = appState.leftToolsOpen;
    in.inspectorTransformOpen = appState.inspectorTransformOpen;
    in.inspectorDisplayOpen = appState.inspectorDisplayOpen;
    in.inspectorCameraOpen = appState.inspectorCameraOpen;
    in.inspectorKeyframesOpen = appState.inspectorKeyframesOpen;
    in.inspectorNotesOpen = appState.inspectorNotesOpen;
    in.inspectorScroll = appState.inspectorScroll;
    in.interactionMode = static_cast<int>(appState.interactionMode);
    in.componentMode = static_cast<int>(appState.componentMode);
    in.axisConstraint = static_cast<int>(appState.axisConstraint);
    in.snapEnabled = appState.snapEnabled;
    // With nothing selected, selected stays at its default, which layoutIfDetailsHeightChanged
    // compares against SelectedKind::None.
    if (const SceneObject* object = findObjectById(appState.selectedObjectId)) {
        in.selected = object->kind == ObjectKind::Camera  ? SelectedKind::Camera
                      : object->kind == ObjectKind::Light ? SelectedKind::Light
                                                          : SelectedKind::Other;
    }
    in.inspectorTrackKind = resolveInspectorTrackKind(findObjectById(appState.selectedObjectId));
    in.showTimelinePanel = scene.timelineSettings.showTimelinePanel;
    in.presetBrowserVisible = scene.presetBrowser.visible;
    in.capsuleBrowserVisible = scene.capsuleBrowser.visible;
    // The layout calls this back to measure the Details text at whatever content width it settles
    // on.
    in.measureDetailsText = measureDetailsTextHeight;
    // Rail panel details are filled in only when the active panel is not the Outliner.
    if (in.activeRailPanel != static_cast<int>(RailPanel::Outliner)) {
        in.railPanelDetails = railPanelDetails(in.activeRailPanel);
    }
    return in;
}

// ===== Applying a layout =========================================================================

void moveWindowIfChanged(WindowHandle window, int x, int y, int width, int height) {
    if (!window) return;
    Rect current;
    const WindowHandle parent = getParent(window);
    // The current screen rectangle is converted to the parent's client coordinates for the
    // comparison. A failed call or a missing parent falls through to the move.
    if (getWindowRect(window, current) && parent) {
        Point topLeft{current.left, current.top};
        Point bottomRight{current.right, current.bottom};
        if (screenToClient(parent, topLeft) && screenToClient(parent, bottomRight) && topLeft.x == x &&
            topLeft.y == y && bottomRight.x - topLeft.x == width && bottomRight.y - topLeft.y == height) {
            return;
        }
    }
    moveWindow(window, x, y, width, height, true);
}

void storeLayoutRects(const MainLayout& l) {
    appState.ui.regions = l.regions;
}

namespace {

void applyPlacement(WindowHandle control, const ControlPlacement& p, bool parentShown) {
    // A control whose placement was not decided is left untouched. Its text is set only when it
    // differs, and its rectangle and region only when it is both visible and placed.
    if (!control || !p.decided) return;
    if (p.text && readWindowText(control) != *p.text) setWindowText(control, *p.text);
    if (p.visible && p.placed) {
        moveWindowIfChanged(control, p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top);
        // A null region means the whole window shows, while visiblePart clips it to the part left
        // uncovered.
        setWindowRegion(control, p.visiblePart ? &*p.visiblePart : nullptr);
    }
    // While the main window is hidden every child reads as hidden, so the flag cannot be compared.
    if (!parentShown || isWindowVisible(control) != p.visible) showWindow(control, p.visible ? SW_SHOW : SW_HIDE);
}

}  // namespace

namespace {

LaidOutShelf shelfStateOf(const LayoutInput& in) {
    // The four values the shelf texts depend on, which layoutIfShelfStateChanged compares with the
    // last pass.
    return LaidOutShelf{in.interactionMode, in.componentMode, in.axisConstraint, in.snapEnabled};
}

}  // namespace

void layoutIfSelectedKindChanged(WindowHandle mainWindow) {
    // The client size does not affect the kind or key-row fields, so zero is passed.
    const LayoutInput input = buildLayoutInput(0, 0);
    const bool keyRows = input.inspectorTrackKind != 0;
    const LaidOutFor& last = appState.ui.laidOutFor;
    if (mainWindow && (input.selected != last.selected || keyRows != last.keyRows)) {
        layoutMainWindow(mainWindow);
    }
}

void layoutIfShelfStateChanged(WindowHandle mainWindow) {
    if (mainWindow && !(shelfStateOf(buildLayoutInput(0, 0)) == appState.ui.laidOutFor.shelf)) {
        layoutMainWindow(mainWindow);
    }
}

void layoutIfDetailsHeightChanged(WindowHandle mainWindow) {
    const LaidOutFor& last = appState.ui.laidOutFor;
    // A width of 0 or less means no pass has laid out the Details label yet, so there is nothing
    // to compare.
    if (!mainWindow || last.detailsWidth <= 0) return;
    const bool selected = buildLayoutInput(0, 0).selected != SelectedKind::None;
    // With no selection the text height is taken as 0, whatever the label still holds.
    const int textHeight = selected ? measureDetailsTextHeight(last.detailsWidth) : 0;
    if (inspectorDetailsLabelHeight(textHeight) != last.detailsHeight) layoutMainWindow(mainWindow);
}

void layoutMainWindow(WindowHandle mainWindow) {
    Rect client;
    if (!getClientRect(mainWindow, client)) return;
    const LayoutInput input = buildLayoutInput(client.right - client.left, client.bottom - client.top);
    const MainLayout layout = computeMainLayout(input);
    // The layout's inputs are recorded before any control moves, so the layoutIf… checks compare
    // against this pass.
    LaidOutFor& laidOut = appState.ui.laidOutFor;
    laidOut.selected = input.selected;
    laidOut.keyRows = input.inspectorTrackKind != 0;
    laidOut.shelf = shelfStateOf(input);
    laidOut.detailsHeight = layout.inspectorDetailsHeight;
    laidOut.detailsWidth = layout.inspectorContentWidth;
    storeLayoutRects(layout);
    appState.inspectorMaxScroll = layout.inspectorMaxScroll;
    // Takes back the layout's scroll position, which may differ from the one requested, so
    // setInspectorScroll compares against what was laid out.
    appState.inspectorScroll = layout.inspectorScroll;

    refreshViewButtonLabels();
    UiHandles& ui = appState.ui;
    // Read once before the loop and passed to each control, as applyPlacement explains.
    const bool parentShown = isWindowVisible(mainWindow);
    for (const ControlRow& row : mainControlTable()) {
        applyPlacement(controlHandle(ui, row.control), layout.at(row.control), parentShown);
    }
    // The thumb depends on the new maximum and position, so the scrollbar repaints after every
    // pass.
    invalidateRect(ui.inspectorScrollbar, nullptr, false);

    if (appState.inspectorRelayoutPending) {
        // The whole inspector: a section header moves anywhere from under the header band down
        // to the footer.
        const Rect inspector = layout.regions.inspectorRect;
        // A section toggle or scroll change redraws only the inspector rectangle and clears the
        // pending flag. Every other pass redraws the whole main window with all its children.
        redrawWindow(mainWindow, &inspector, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
        invalidateRect(ui.inspectorScrollbar, nullptr, false);
        appState.inspectorRelayoutPending = false;
    } else {
        redrawWindow(mainWindow, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
    }
}

// ===== Section headers ===========================================================================

std::vector<InspectorSectionHeader> inspectorSectionHeaders() {
    // Uses the region rectangles stored by the last pass, not a new layout, with the header band's
    // bottom as the upper bound.
    const LayoutInput in = buildLayoutInput(0, 0);
    const MainRegions& regions = appState.ui.regions;
    return computeInspectorSectionHeaders(regions.inspectorRect, regions.inspectorHeaderRect.bottom, in);
}

bool isInspectorSectionHeaderShown(const Rect& header) {
    const MainRegions& regions = appState.ui.regions;
    // With the band's bottom at 140 and the inspector's bottom at 700, a header is shown when its
    // bottom is above 141 and its top is below 626.
    return header.bottom > regions.inspectorHeaderRect.bottom + 1 && header.top < regions.inspectorRect.bottom - 74;
}

}  // namespace bh
